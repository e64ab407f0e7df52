// A page's list element: its records in a grid of template panels inside a
// child screen of the page, the grid's column widths, the texts filled from
// each record, the element growing to the grid's content, and the grid
// rebuilt or let go with the element.

#include "page/PageFakes.h"

#include "OML/List/ListGridCollectionViewCell.h"
#include "OML/List/ListGridLayout.h"
#include "OML/List/ListGridViewController.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/PageListView.h"
#include "OML/OMLPageViews/TextView.h"
#include "support/AppFixture.h"

#include "Extensions/UIColor+Utilities.h"
#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

namespace listelement {

using namespace plexora;
using pagetests::FakePage;

// The element's value, "Name", is a key: the grid shows the record's value with that key in its
// place, so a record of key "Other" leaves the text empty.
const char* nameTemplate =
    R"(<panel><panelRow><panelColumn padding="4"><element type="Text" value="Name" size="14px"/></panelColumn></panelRow></panel>)";

// Both arguments go into the markup unescaped. The id "people" is fixed: the refresh test names
// its relationship and its notification after it.
std::string listMarkup(const std::string& attributes, const std::string& inside) {
    return "<list id=\"people\" componentId=\"c\" " + attributes + ">" + inside + "</list>";
}

std::string records(const std::vector<std::string>& values) {
    std::string out = "<records>";
    for (const auto& value : values) out += "<record>" + value + "</record>";
    return out + "</records>";
}

// The list is parsed as the component of a whole page, then copied out, because the page ends with
// this function. A parse error is recorded with ADD_FAILURE, as ASSERT macros need a function
// returning void. A component of another kind gives an empty list model.
OMLKit::PageList listOf(const std::string& markup) {
    const auto page =
        OMLKit::NSXMLParser::parsePage("<page><row><column>" + markup + "</column></row></page>");
    if (!page) {
        ADD_FAILURE() << page.error()->localizedDescription();
        return {};
    }
    const auto* list = page->rows.at(0).columns.at(0).component->as<OMLKit::PageList>();
    return list ? *list : OMLKit::PageList{};
}

// Walks the tree depth first, a text before those nested inside it, so the order follows the
// subviews. The pointers are borrowed: they last only as long as the views.
std::vector<TextView*> textsIn(UIKit::UIView& view) {
    std::vector<TextView*> found;
    for (const auto& sub : view.subviews()) {
        if (auto* text = dynamic_cast<TextView*>(sub.get())) found.push_back(text);
        const auto inner = textsIn(*sub);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

class ListElementTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        screen = UIKit::UIViewController::make();
        screen->view()->setBackgroundColor(UIKit::UIColor::white());
        page->parent = screen;
    }
    void TearDown() override {
        // The driver goes first, as it was made on the screen; then the page's link to the screen
        // and the fixture's own.
        driver.reset();
        page->parent.reset();
        screen.reset();
        AppFixture::TearDown();
    }
    // The element on the page's screen, 375 points wide.
    std::shared_ptr<PageListView> show(const OMLKit::PageList& model) {
        auto list = PageParentView::make<PageListView>(model, page);
        auto& view = *screen->view();
        list->setTranslatesAutoresizingMaskIntoConstraints(false);
        view.addSubview(list);
        // Top, leading and trailing are pinned but no bottom or height, so the element's height
        // has to come from its own height constraint.
        UIKit::NSLayoutConstraint::activate(
            {list->topAnchor().constraintEqualTo(view.topAnchor()),
             list->leadingAnchor().constraintEqualTo(view.leadingAnchor()),
             list->trailingAnchor().constraintEqualTo(view.trailingAnchor())});
        // One driver serves the whole test: a second show() adds its element to the same screen.
        // The window is 1600 points high so that the small grids lie wholly inside it and
        // cellForItem finds their cells.
        if (!driver) {
            driver = std::make_unique<UIKit::TestDriver>(screen);
            driver->resizeWindow({375, 1600});
        }
        driver->pump();
        return list;
    }
    // Needs an element that has built its grid; one made without a page or without a screen has no
    // controller to dereference.
    static UIKit::UICollectionView& gridOf(PageListView& list) {
        return *list.listGridViewController()->collectionView();
    }

    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
    std::shared_ptr<UIKit::UIViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(ListElementTest, RecordsShowTwoToALineInTheirTemplateAndTheListGrowsToThem) {
    auto list = show(listOf(listMarkup(
        R"(columns="2")",
        nameTemplate + records({R"(<value key="Name">Ann</value>)", R"(<value key="Name">Bo</value>)",
                                R"(<value key="Name">Cy</value>)"}))));
    ASSERT_TRUE(list->listGridViewController());
    auto& grid = gridOf(*list);
    ASSERT_EQ(grid.numberOfSections(), 1);
    ASSERT_EQ(grid.numberOfItems(0), 3);
    std::vector<UIKit::CGRect> frames;
    std::vector<std::string> shown;
    for (long item = 0; item < 3; ++item) {
        auto cell = std::dynamic_pointer_cast<ListGridCollectionViewCell>(
            grid.cellForItem(UIKit::IndexPath(item, 0)));
        ASSERT_TRUE(cell) << "item " << item << " is on screen";
        frames.push_back(cell->frame());
        const auto texts = textsIn(*cell->panelView());
        ASSERT_EQ(texts.size(), 1u);
        const auto text = texts[0]->textLabel()->attributedText();
        shown.push_back(text.string());
        EXPECT_TRUE(text.attributes(0).empty()) << "a record's value is plain text";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    // Two columns share 375 points: 187.5 each, less the 5 points between them, gives 182.5.
    const UIKit::CGFloat width = 375.0 / 2 - 5;
    EXPECT_DOUBLE_EQ(frames[0].size.width, width);
    EXPECT_DOUBLE_EQ(frames[0].origin.y, frames[1].origin.y) << "two to a line";
    EXPECT_DOUBLE_EQ(frames[2].origin.y, frames[0].maxY() + 5) << "lines 5 points apart";
    EXPECT_GT(frames[0].size.height, 14) << "an item is as tall as its panel";
    // The content ends at the bottom of the last line, with no line spacing after it.
    EXPECT_DOUBLE_EQ(grid.contentSize().height, frames[2].maxY());
    EXPECT_DOUBLE_EQ(list->heightConstraint()->constant(), grid.contentSize().height);
    EXPECT_DOUBLE_EQ(list->frame().size.height, grid.contentSize().height)
        << "the page scrolls, not the grid";
    EXPECT_EQ(list->backgroundColor(), hexString("#efefef", 1));
}

TEST_F(ListElementTest, ItemsTakeAShareOfTheGridsWidth) {
    struct Case {
        int columns;
        UIKit::CGFloat width;
    };
    // The widths follow 375 / n - 5 * (n - 1): three columns give 125 - 10 = 115, one gives 375
    // and two give 187.5 - 5 = 182.5.
    for (const auto& c : {Case{3, 115}, Case{1, 375}, Case{2, 182.5}}) {
        SCOPED_TRACE(c.columns);
        auto layout = std::make_shared<ListGridLayout>(c.columns);
        auto grid = UIKit::UIView::make<UIKit::UICollectionView>(UIKit::CGRect(0, 0, 375, 600), layout);
        // Nothing lays this grid out, so the layout is prepared by hand. It takes the width from
        // the grid it was made with, which must therefore stay in scope.
        layout->prepare();
        EXPECT_DOUBLE_EQ(layout->estimatedItemSize().width, c.width);
        EXPECT_DOUBLE_EQ(layout->estimatedItemSize().height, 1);
        EXPECT_EQ(layout->minimumLineSpacing(), 5);
        EXPECT_EQ(layout->minimumInteritemSpacing(), 5);
    }
}

TEST_F(ListElementTest, ValuesThatAreNoTextShowEmpty) {
    // Three ways to have no text: a number, a value under another key and a bool. Each record
    // still gets its item and its text view, holding an empty string.
    auto list = show(
        listOf(listMarkup("", nameTemplate + records({R"(<value key="Name" type="number">42</value>)",
                                                      R"(<value key="Other">x</value>)",
                                                      R"(<value key="Name" type="bool">true</value>)"}))));
    auto& grid = gridOf(*list);
    for (long item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        auto cell = std::dynamic_pointer_cast<ListGridCollectionViewCell>(
            grid.cellForItem(UIKit::IndexPath(item, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(textsIn(*cell->panelView()).at(0)->textLabel()->attributedText().string(), "");
    }
}

TEST_F(ListElementTest, ListsWithoutRecordsOrTemplateShowEmptyItems) {
    auto none = show(listOf(listMarkup("", nameTemplate)));
    EXPECT_EQ(gridOf(*none).numberOfSections(), 1);
    EXPECT_EQ(gridOf(*none).numberOfItems(0), 0);

    auto bare = show(listOf(listMarkup("", records({R"(<value key="Name">Ann</value>)"}))));
    auto& grid = gridOf(*bare);
    ASSERT_EQ(grid.numberOfItems(0), 1);
    // The cell comes from the controller itself and not from the grid, so the check does not
    // depend on the item being on screen.
    auto cell = std::dynamic_pointer_cast<ListGridCollectionViewCell>(
        bare->listGridViewController()->cellForItem(grid, UIKit::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->panelView()) << "without a template a record has nothing to show";
}

TEST_F(ListElementTest, TheGridBelongsToThePageScreenOnceAndGoesWithTheElement) {
    const auto model = listOf(listMarkup("", nameTemplate + records({R"(<value key="Name">Ann</value>)"})));
    auto list = show(model);
    // Held weakly, since a strong pointer in the test would keep the first controller alive and
    // hide whether configure() lets it go.
    std::weak_ptr<ListGridViewController> first = list->listGridViewController();
    list->configure();
    driver->pump();
    EXPECT_TRUE(first.expired()) << "a second build throws the first grid away";
    ASSERT_EQ(screen->children().size(), 1u);
    EXPECT_EQ(screen->children()[0], list->listGridViewController());

    std::weak_ptr<ListGridViewController> second = list->listGridViewController();
    std::weak_ptr<PageListView> element = list;
    // Both owners have to go before the check: the superview's reference first, then the test's
    // own. The pump lets pending work finish.
    list->removeFromSuperview();
    list.reset();
    driver->pump();
    EXPECT_TRUE(screen->children().empty());
    EXPECT_TRUE(second.expired() && element.expired()) << "the element and its grid are freed";

    for (const bool withPage : {false, true}) {
        SCOPED_TRACE(withPage ? "a page without a screen" : "no page");
        // The temporary FakePage lives until the end of this statement, so it is there while the
        // element is built but has no parent screen. After the statement the weak pointer is
        // expired. In the other round it is empty from the start.
        auto alone = PageParentView::make<PageListView>(
            model, withPage ? std::weak_ptr<PageDelegate>(std::make_shared<FakePage>())
                            : std::weak_ptr<PageDelegate>());
        EXPECT_FALSE(alone->listGridViewController());
        EXPECT_EQ(alone->backgroundColor(), hexString("#efefef", 1)) << "an empty grey view";
    }
}

TEST_F(ListElementTest, ARelationshipRefreshBuildsTheGridFromTheNewRecords) {
    page->related.insert("people");
    auto list = show(listOf(listMarkup("", nameTemplate + records({R"(<value key="Name">Ann</value>)"}))));
    // The update carries a parsed list node, not a page. It changes the columns to 2 and the
    // records from one to two, so the checks show that the model and the grid were both renewed.
    auto node = OMLKit::XMLNode::node(listMarkup(
        R"(columns="2")",
        nameTemplate + records({R"(<value key="Name">Ann</value>)", R"(<value key="Name">Bo</value>)"})));
    ASSERT_TRUE(node);
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name(relationshipNotificationName("people")),
        Foundation::AnyObject::of(PageNotificationActionType::update(*node)));
    driver->pump();
    EXPECT_EQ(list->pageList().numberOfColumns, 2);
    EXPECT_EQ(gridOf(*list).numberOfItems(0), 2);
    EXPECT_EQ(screen->children().size(), 1u);
    EXPECT_FALSE(list->activityIndicator().isAnimating());
}

}  // namespace listelement
