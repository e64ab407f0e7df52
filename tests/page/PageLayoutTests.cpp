// The page root, its rows and columns as a person sees them laid out, the
// element base with its loader, relationship refreshes and tap action, and
// the page's view helpers.

#include "page/PageFakes.h"

#include "Html/PageWebViewHelper.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/BaseView.h"
#include "OML/OMLPageViews/PageColumnView.h"
#include "OML/OMLPageViews/PageDSPView.h"
#include "OML/OMLPageViews/PagePanelView.h"
#include "OML/OMLPageViews/PageRowView.h"
#include "OML/OMLPageViews/PageView.h"
#include "OML/OMLPageViews/PageViewHelper.h"
#include "OML/OMLPageViews/PanelRowView.h"
#include "OML/OMLPageViews/TextView.h"
#include "OML/OMLPageViews/UIView+PageLayout.h"
#include "support/AppFixture.h"

#include "Extensions/UIColor+Utilities.h"
#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace pagelayout {

using namespace plexora;
using pagetests::FakePage;

// Parses markup for a test. ADD_FAILURE records a parse error without stopping the test, so an
// empty page is returned instead of dereferencing the failed result, and the caller goes on with a
// page that has no rows.
OMLKit::Page pageOf(const std::string& markup) {
    auto page = OMLKit::NSXMLParser::parsePage(markup);
    if (!page) ADD_FAILURE() << page.error()->localizedDescription();
    return page ? *page : OMLKit::Page{};
}

class PageLayoutTest : public AppFixture {
protected:
    // Shows the page at phone width and lays it out.
    std::shared_ptr<PageView> show(const std::string& markup) {
        // The content is built first, then hosted, and the pump runs the layout, so frames can be
        // read as soon as this returns. The driver keeps the screen, and with it the view, alive;
        // a second call replaces the driver and lets the earlier screen go.
        auto view = UIKit::UIView::make<PageView>(pageOf(markup), page);
        view->configure();
        driver = std::make_unique<UIKit::TestDriver>(pagetests::hostScreen(view));
        driver->pump();
        return view;
    }
    // The row must be a PageRowView, as the reference cast throws otherwise, while an arranged
    // view that is not a column comes back as a null entry. The pointers are borrowed and hold
    // only as long as the row does.
    static std::vector<PageColumnView*> columnsOf(UIKit::UIView& row) {
        std::vector<PageColumnView*> columns;
        for (const auto& view : dynamic_cast<PageRowView&>(row).stackView()->arrangedSubviews())
            columns.push_back(dynamic_cast<PageColumnView*>(view.get()));
        return columns;
    }

    // Owned by the fixture because elements are handed their page as a weak pointer; without this
    // owner they would act as if they had no page.
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
    std::unique_ptr<UIKit::TestDriver> driver;
};

// Three columns of 30% leave a tenth of the row unclaimed, which shows where the rest goes. The
// first row has the id "r", so a test can make the page relate it.
const char* threeColumns(bool card) {
    return card ? R"(<page cardLayout="true"><row id="r">
                     <column width="30%"><report componentId="a"/></column>
                     <column width="30%"><report componentId="b"/></column>
                     <column width="30%"><report componentId="c"/></column>
                   </row><row><column/></row></page>)"
                : R"(<page><row id="r">
                     <column width="30%"><report componentId="a"/></column>
                     <column width="30%"><report componentId="b"/></column>
                     <column width="30%"><report componentId="c"/></column>
                   </row><row><column/></row></page>)";
}

TEST_F(PageLayoutTest, PercentageColumnsShareTheRowLessTheCardSpacing) {
    struct Case {
        bool card;
        double spacing;
        double firstWidth;  // of a 390-point row
    };
    // Three cards have two gaps of 10 between them, and each column gives up a third of those 20
    // points: 117 - 6.67 = 110.33. Plain columns have no gaps and keep the full 117.
    for (const auto& c : {Case{true, 10, 390 * 0.3 - 20.0 / 3}, Case{false, 0, 390 * 0.3}}) {
        SCOPED_TRACE(c.card ? "card" : "plain");
        auto view = show(threeColumns(c.card));
        ASSERT_EQ(view->stackView()->arrangedSubviews().size(), 2u);
        EXPECT_EQ(view->stackView()->spacing(), c.spacing);
        auto& row = *view->stackView()->arrangedSubviews()[0];
        EXPECT_DOUBLE_EQ(row.frame().size.width, 390);
        const auto columns = columnsOf(row);
        ASSERT_EQ(columns.size(), 3u);
        EXPECT_NEAR(columns[0]->frame().size.width, c.firstWidth, 0.01);
        EXPECT_NEAR(columns[1]->frame().size.width, c.firstWidth, 0.01);
        // With cards this is 390 - 220.67 - 20 = 149.33, and without them 390 - 234 = 156, so the
        // last column is wider than the 30% it asks for.
        EXPECT_NEAR(columns[2]->frame().size.width, 390 - 2 * c.firstWidth - 2 * c.spacing, 0.01)
            << "the last column takes the rest";
        EXPECT_NEAR(columns[2]->frame().maxX(), 390, 0.01);
    }
}

TEST_F(PageLayoutTest, CardColumnsAreShadowedCardsAndPlainOnesBorderedBoxes) {
    for (bool card : {true, false}) {
        SCOPED_TRACE(card ? "card" : "plain");
        auto view = show(threeColumns(card));
        auto* column = columnsOf(*view->stackView()->arrangedSubviews()[0])[0];
        // The title comes first and the frame second. Many tests here reach the frame as subview
        // 1, so a change to this order breaks them all.
        ASSERT_EQ(column->subviews().size(), 2u) << "title and frame";
        auto& frame = *column->subviews()[1];
        if (card) {
            // Shadow and rounded corners are looked for on two different views: the frame casts
            // the shadow, and the one view inside it has the corners. A layer that clips its
            // content to its corners would cut off its own shadow too.
            EXPECT_EQ(frame.layer().shadowRadius(), 4);
            ASSERT_EQ(frame.subviews().size(), 1u);
            EXPECT_EQ(frame.subviews()[0]->layer().cornerRadius(), 5);
        } else {
            EXPECT_EQ(frame.layer().borderWidth(), 1);
            EXPECT_EQ(frame.layer().borderColor(), hexString("#DFDFDF", 1));
            EXPECT_TRUE(frame.layer().masksToBounds());
            // The box is the stack of the column's content itself, not a view around it.
            EXPECT_TRUE(dynamic_cast<UIKit::UIStackView*>(&frame));
        }
    }
    // In a row of a height of its own, down to a row inside its column, the
    // box stays a view around the stack, as a squeezed column gives way there.
    auto view = show(R"(<page><row id="held" height="30"><column><row id="inner"><column>
                        <report componentId="a"/></column></row></column></row></page>)");
    auto* outer = columnsOf(*view->stackView()->arrangedSubviews()[0])[0];
    // The way down from the outer column is its frame, the stack inside that frame, and the row
    // that comes first in the stack. In a row without a height the frame would itself be the
    // stack, and this path would be one step too long.
    auto* innerRow = dynamic_cast<PageRowView*>(outer->subviews()[1]->subviews()[0]->subviews()[0].get());
    ASSERT_TRUE(innerRow);
    for (auto* column : {outer, columnsOf(*innerRow)[0]}) {
        auto& box = *column->subviews()[1];
        EXPECT_EQ(box.layer().borderWidth(), 1);
        EXPECT_FALSE(dynamic_cast<UIKit::UIStackView*>(&box));
        ASSERT_EQ(box.subviews().size(), 1u);
        EXPECT_TRUE(dynamic_cast<UIKit::UIStackView*>(box.subviews()[0].get()));
    }
}

TEST_F(PageLayoutTest, TitlesOfARowEndAtOneHeight) {
    auto view = show(R"(<page><row>
        <column width="50%"><report componentId="a"><title text="Open orders" size="20"/></report></column>
        <column><report componentId="b"/></column>
      </row></page>)");
    const auto columns = columnsOf(*view->stackView()->arrangedSubviews()[0]);
    ASSERT_EQ(columns.size(), 2u);
    // Only the first column has a title, so its strip sets the height, and the empty strip beside
    // it has to grow to match.
    const auto titled = columns[0]->titleView()->frame();
    EXPECT_GT(titled.size.height, 20) << "the title label with 10 points above and below";
    EXPECT_DOUBLE_EQ(columns[1]->titleView()->frame().size.height, titled.size.height);
    EXPECT_TRUE(driver->findView("Open orders"));
}

// A column is as tall as its title and its framed element: an untitled one
// gives its title no room unless a titled column beside it does, and no
// element is drawn above its row.
TEST_F(PageLayoutTest, AColumnHoldsItsTitleAndItsElement) {
    const std::string panel =
        R"(<panel><panelRow><panelColumn padding="12"><element type="Text" id="t" value="Open"/></panelColumn>)"
        R"(</panelRow></panel>)";
    struct Case {
        const char* name;
        const char* firstTitle;
        bool card;
    };
    for (const Case& c : {Case{"untitled cards", "", true}, Case{"untitled boxes", "", false},
                          Case{"a titled card beside an untitled one", R"(<title text="Today"/>)", true}}) {
        SCOPED_TRACE(c.name);
        // The first 7 characters of the panel markup are its opening tag, so the title lands just
        // inside the panel. If that tag gets an attribute, both numbers have to change with it.
        auto view = show(std::string("<page") + (c.card ? R"( cardLayout="true")" : "") + R"(><row>)" +
                         R"(<column width="50%">)" + panel.substr(0, 7) + c.firstTitle + panel.substr(7) +
                         "</column><column>" + panel + "</column></row></page>");
        auto& row = *view->stackView()->arrangedSubviews()[0];
        const auto columns = columnsOf(row);
        ASSERT_EQ(columns.size(), 2u);
        const UIKit::CGFloat title = columns[0]->titleView()->frame().size.height;
        // The first character tells an empty title from a given one. A titled strip is its label
        // plus 10 points above and 10 below; an untitled one is 0 high, and its subviews are not
        // read, as it need not have a label.
        EXPECT_EQ(title,
                  *c.firstTitle ? columns[0]->titleView()->subviews()[0]->frame().size.height + 20 : 0);
        // Together these checks leave no gap and no overlap: the frame starts where the title ends
        // and ends where the column ends, and the column is as high as the row. The untitled
        // column must also begin its frame at the height of its neighbour's title.
        for (auto* column : columns) {
            auto& frame = *column->subviews()[1];
            EXPECT_EQ(column->titleView()->frame().size.height, title);
            EXPECT_EQ(frame.frame().minY(), title);
            EXPECT_GT(frame.frame().size.height, 12 + 12) << "the panel's text and padding";
            EXPECT_EQ(frame.frame().maxY(), column->frame().size.height);
            EXPECT_EQ(column->frame().size.height, row.frame().size.height);
        }
    }
}

TEST_F(PageLayoutTest, WhatAColumnShows) {
    struct Case {
        const char* name;
        std::string column;
        std::size_t arranged;  // in the column's stack
        bool element;
    };
    // Where a column has both rows and a component, the two rows fill the stack and no element
    // view is made for the snippet. Without rows the stack holds the component's element alone.
    const std::vector<Case> cases{
        {"rows win over a component",
         R"(<column><row><column/></row><row><column/></row><snippet componentId="s">x</snippet></column>)",
         2, false},
        {"an empty row list shows neither", R"(<column><snippet componentId="s">x</snippet></column>)", 1,
         true},
        {"a snippet shows its element", R"(<column><snippet componentId="s">x</snippet></column>)", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = show("<page><row>" + c.column + "</row></page>");
        auto* column = columnsOf(*view->stackView()->arrangedSubviews()[0])[0];
        // In this plain layout the frame is the content stack itself, so the search has to count
        // the view it starts from; otherwise it would find a stack further down with another
        // number of views.
        auto* stack = column->subviews()[1]->firstDescendant<UIKit::UIStackView>();
        ASSERT_TRUE(stack);
        EXPECT_EQ(stack->arrangedSubviews().size(), c.arranged);
        EXPECT_EQ(bool(column->elementView()), c.element);
    }
}

// A column alone in its row shows its title as a label of its own, 10
// points below the column's top and 10 above its frame, as the strip holding
// it did; beside another column the strip stays, lined up with the other's.
TEST_F(PageLayoutTest, ATitleAloneInItsRowSitsWhereItsStripHeldIt) {
    for (bool card : {false, true}) {
        SCOPED_TRACE(card ? "card" : "plain");
        auto view =
            show(std::string(card ? R"(<page cardLayout="true">)" : "<page>") +
                 R"(<row><column><report componentId="a"><title text="Open orders"/></report></column></row>
                            <row><column width="50%"><report componentId="b"><title text="Beside"/></report></column>
                            <column><report componentId="c"/></column></row></page>)");
        auto* alone = columnsOf(*view->stackView()->arrangedSubviews()[0])[0];
        // The kind of the title view tells the two forms apart: a column alone in its row has the
        // bare label here, while columns side by side have a strip, even the one without a title.
        auto* label = dynamic_cast<UIKit::UILabel*>(alone->titleView().get());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "Open orders");
        EXPECT_EQ(label->frame().minY(), 10);
        // The 10 points are added outside the label here. In the strip form below they lie inside
        // the strip, so there the frame starts right at the strip's bottom edge.
        EXPECT_EQ(alone->subviews()[1]->frame().minY(), label->frame().maxY() + 10);
        EXPECT_EQ(label->frame().width(), alone->bounds().width());
        for (auto* beside : columnsOf(*view->stackView()->arrangedSubviews()[1])) {
            EXPECT_FALSE(dynamic_cast<UIKit::UILabel*>(beside->titleView().get())) << "a strip of its own";
            EXPECT_EQ(beside->subviews()[1]->frame().minY(), beside->titleView()->frame().maxY());
        }
    }
}

TEST_F(PageLayoutTest, AComponentWhoseModelIsNotOfItsKindShowsOnlyItsFrame) {
    OMLKit::PageColumn pageColumn;
    OMLKit::PageColumnComponentProperties component;
    component.kind = OMLKit::PageComponentKind::snippet;
    // The kind says snippet but the model is a form, so the column finds nothing it can build an
    // element from. It must still come up with its title and its frame.
    component.model = OMLKit::PageForm{};
    component.title = OMLKit::TitleProperties{.text = "Visits"};
    pageColumn.component = component;
    auto column = UIKit::UIView::make<PageColumnView>(pageColumn, false, page);
    column->configure();
    EXPECT_FALSE(column->elementView());
    EXPECT_EQ(column->subviews().size(), 2u);
    // A title no other column lines up with is its label alone.
    auto* title = dynamic_cast<UIKit::UILabel*>(column->titleView().get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Visits");
}

TEST_F(PageLayoutTest, OneComponentPagesFillThePageWithTheirOnlyColumn) {
    struct Case {
        const char* name;
        std::string rows;
        std::size_t subviews;
    };
    // The page fills itself only when it has exactly one column. With two, neither is drawn: the
    // page adds no subview and shows its background, just as it does with none.
    const std::vector<Case> cases{
        {"one column fills the page", "<row><column><report componentId=\"a\"/></column></row>", 1},
        {"no column shows the background only", "", 0},
        {"two columns show the background only",
         "<row><column><report componentId=\"a\"/></column><column><report "
         "componentId=\"b\"/></column></row>",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = show("<page oneComponent=\"true\" bgColor=\"#102030\">" + c.rows + "</page>");
        EXPECT_EQ(view->subviews().size(), c.subviews);
        EXPECT_EQ(view->backgroundColor(), hexString("#102030", 1));
        if (c.subviews) {
            EXPECT_DOUBLE_EQ(view->subviews()[0]->frame().size.width, 390);
        }
    }
}

TEST_F(PageLayoutTest, OneByOneStacksEveryColumnWhateverItsRow) {
    auto view =
        show(R"(<page oneByOne="true"><row><column width="50%"/><column/></row><row><column/></row></page>)");
    // Rows of two columns and one column give three arranged views, with no row views in between.
    // Each is the full 390 points wide, so the 50% asked for by the first has no effect here.
    ASSERT_EQ(view->stackView()->arrangedSubviews().size(), 3u);
    for (const auto& column : view->stackView()->arrangedSubviews()) {
        EXPECT_TRUE(dynamic_cast<PageColumnView*>(column.get()));
        EXPECT_DOUBLE_EQ(column->frame().size.width, 390);
    }
}

// A panel row's columns side by side inside the screen: a share of the row
// or a width in points as given, the one flexible column the rest, in
// either reading direction and on a tablet's window.
TEST_F(PageLayoutTest, APanelRowsFlexibleColumnTakesWhatItsOtherColumnsLeave) {
    struct Case {
        const char* name;
        std::vector<std::string> widths;  // "" for the flexible column
    };
    const std::vector<Case> cases{
        {"a share, then the flexible one", {"30%", ""}},
        {"the flexible one, then a share", {"", "30%"}},
        {"points, then the flexible one", {"120", ""}},
        {"a share, points and the flexible one", {"25%", "80", ""}},
        {"a share and two flexible ones", {"30%", "", ""}},
    };
    struct Look {
        const char* name;
        bool rightToLeft;
        UIKit::CGSize window;
    };
    const std::vector<Look> looks{
        {"phone", false, {390, 844}}, {"right to left", true, {390, 844}}, {"tablet", false, {820, 1180}}};
    for (const auto& look : looks) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(look.name) + ": " + c.name);
            // Created anew for each case and before the direction is set, so that right to left
            // ends with its case and does not reach the tablet cases after it.
            UIKit::ScopedPlatformSettings settings;
            if (look.rightToLeft)
                UIKit::PlatformSettings::setLayoutDirection(
                    UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
            std::string columns;
            // An empty width leaves the attribute out altogether, which is what makes a column
            // flexible.
            for (std::size_t i = 0; i < c.widths.size(); ++i)
                columns += "<panelColumn" + (c.widths[i].empty() ? "" : " width=\"" + c.widths[i] + "\"") +
                           "><element type=\"Text\" value=\"c" + std::to_string(i) + "\"/></panelColumn>";
            auto view = show("<page><row><column><panel><panelRow>" + columns +
                             "</panelRow></panel></column></row></page>");
            // The page was first laid out at phone width, so the new size needs a second pump
            // before any frame is read.
            driver->resizeWindow(look.window);
            driver->pump();
            // Searches depth first for the panel's row and gives null when there is none. A search
            // is needed because the row's depth varies: a panel may be drawn as its row or as a
            // panel view around it.
            std::function<PanelRowView*(UIKit::UIView&)> findRow = [&](UIKit::UIView& v) -> PanelRowView* {
                if (auto* row = dynamic_cast<PanelRowView*>(&v)) return row;
                for (const auto& sub : v.subviews())
                    if (auto* row = findRow(*sub)) return row;
                return nullptr;
            };
            PanelRowView* row = findRow(*view);
            ASSERT_TRUE(row);
            const auto& arranged = row->arrangedSubviews();
            ASSERT_EQ(arranged.size(), c.widths.size());
            // Converting to a null view gives window coordinates. The row and its columns each
            // have frames relative to their own parent, so only then can their edges be compared
            // with each other and with the screen.
            const UIKit::CGRect rowFrame = row->convert(row->bounds(), nullptr);
            const double screenWidth = driver->window()->bounds().width();
            ASSERT_GT(rowFrame.width(), 0);
            // The widths each column should show, worked out from the row's.
            std::vector<double> expected;
            // Adds up what the fixed columns claim. For "25%", "80" and a flexible column in a row
            // 400 points wide, 100 + 80 = 180 is taken and 220 is left. The conversion to a number
            // stops at the percent sign, so "25%" reads as 25.
            double taken = 0;
            for (const auto& width : c.widths) {
                double w = 0;
                if (width.ends_with("%"))
                    w = rowFrame.width() * std::stod(width) / 100;
                else if (!width.empty())
                    w = std::stod(width);
                expected.push_back(w);
                taken += w;
            }
            // The flexible columns share the rest equally.
            const auto flexible = double(std::count(c.widths.begin(), c.widths.end(), ""));
            // Two flexible columns beside a 30% one get 35% of the row each. The division is
            // reached only for an empty width, so the count of flexible columns is at least one
            // here.
            for (std::size_t i = 0; i < c.widths.size(); ++i)
                if (c.widths[i].empty()) expected[i] = (rowFrame.width() - taken) / flexible;
            // Walks along the row from its leading edge. From right to left that is the row's
            // right side, and each column's left side is then where the next must begin.
            double edge = look.rightToLeft ? rowFrame.maxX() : rowFrame.minX();
            for (std::size_t i = 0; i < arranged.size(); ++i) {
                SCOPED_TRACE("column " + std::to_string(i));
                const UIKit::CGRect frame = arranged[i]->convert(arranged[i]->bounds(), nullptr);
                EXPECT_GE(frame.minX(), -0.5);
                EXPECT_LE(frame.maxX(), screenWidth + 0.5);
                EXPECT_NEAR(frame.width(), expected[i], 0.5);
                // Side by side from the leading edge, with no gap or overlap.
                EXPECT_NEAR(look.rightToLeft ? frame.maxX() : frame.minX(), edge, 0.5);
                edge = look.rightToLeft ? frame.minX() : frame.maxX();
            }
        }
    }
}

TEST_F(PageLayoutTest, ARowOfPointsHeightIsThatHigh) {
    // The unit is dropped from the number: "120px" gives a height of 120 points.
    auto view = show(R"(<page><row height="120px"><column/></row><row><column/></row></page>)");
    EXPECT_DOUBLE_EQ(view->stackView()->arrangedSubviews()[0]->frame().size.height, 120);
}

// A stopped loader holds its element at least as large as itself; an element
// that never loads makes none, yet keeps that room, and one that did load
// keeps its one loader when configured again.
TEST_F(PageLayoutTest, AnElementKeepsItsLoadersRoomWhetherOrNotItsLoaderWasMade) {
    auto view = show(R"(<page><row id="empty"/><row id="tall"><column/></row></page>)");
    ASSERT_EQ(view->stackView()->arrangedSubviews().size(), 2u);
    auto& row = dynamic_cast<PageRowView&>(*view->stackView()->arrangedSubviews()[0]);
    // Counts the indicators that are really among the row's direct subviews, without asking the
    // row for its loader, so the first check can tell that none was added.
    const auto loaders = [&row] {
        int count = 0;
        for (const auto& child : row.subviews())
            count += dynamic_cast<UIKit::UIActivityIndicatorView*>(child.get()) != nullptr;
        return count;
    };
    EXPECT_EQ(loaders(), 0) << "a row that never loads makes no loader";
    // The row has no columns to give it a height, so these 20 points are the room kept for a
    // loader that does not exist yet.
    EXPECT_DOUBLE_EQ(row.frame().size.height, 20);

    row.showLoader();
    driver->pump();
    EXPECT_EQ(loaders(), 1);
    EXPECT_TRUE(row.activityIndicator().isAnimating());
    EXPECT_EQ(row.subviews().front().get(), &row.activityIndicator()) << "behind the row's content";
    // The loader is 20 points square and centred across the row: (390 - 20) / 2 = 185. The row is
    // no higher than the loader, which puts its top at 0.
    EXPECT_EQ(row.activityIndicator().frame(), (UIKit::CGRect{185, 0, 20, 20}));
    EXPECT_DOUBLE_EQ(row.frame().size.height, 20);

    row.hideLoader();
    row.configure();
    driver->pump();
    EXPECT_EQ(loaders(), 1) << "configured again, the row keeps its one loader";
    EXPECT_FALSE(row.activityIndicator().isAnimating());
    EXPECT_DOUBLE_EQ(row.frame().size.height, 20);
}

// A panel of one row that nothing refreshes is drawn as that row, on the
// panel's background: it lies, sizes and keeps a loader's room just as the
// panel view around it would, which a panel the page relates (or of two
// rows) still is, in every layout and at every width.
TEST_F(PageLayoutTest, APanelOfOneRowIsDrawnAsThatRowWhereNothingRefreshesIt) {
    const std::string text = R"(<element type="Text" id="t" value="Ninety minutes on site, parts ordered"/>)";
    struct Case {
        const char* name;
        std::string panel;
        bool asRow;  // unrelated
        const char* background;
    };
    // A panel is drawn as its row when it has one row and no column with a share of the width; two
    // rows or a width of 50% keep the panel view. A panel without a colour is white, while one
    // whose colour cannot be read has no background at all, written as a null pointer.
    const std::vector<Case> cases{
        {"one row",
         R"(<panel id="p" componentId="c"><panelRow><panelColumn padding="8">)" + text +
             "</panelColumn></panelRow></panel>",
         true, "#FFFFFF"},
        {"a colour of its own",
         R"(<panel id="p" componentId="c" bgColor="#336699"><panelRow>)"
         R"(<panelColumn hAlign="right">)" +
             text + "</panelColumn></panelRow></panel>",
         true, "#336699"},
        {"a colour that does not read",
         R"(<panel id="p" componentId="c" bgColor="dusk"><panelRow>)"
         R"(<panelColumn>)" +
             text + "</panelColumn></panelRow></panel>",
         true, nullptr},
        {"a row of points",
         R"(<panel id="p" componentId="c"><panelRow height="90"><panelColumn vAlign="bottom">)" + text +
             "</panelColumn></panelRow></panel>",
         true, "#FFFFFF"},
        {"an empty row, as small as the loader", R"(<panel id="p" componentId="c"><panelRow/></panel>)", true,
         "#FFFFFF"},
        {"two rows",
         R"(<panel id="p" componentId="c"><panelRow><panelColumn>)" + text +
             R"(</panelColumn></panelRow><panelRow><panelColumn/></panelRow></panel>)",
         false, "#FFFFFF"},
        {"a column of a share of the row",
         R"(<panel id="p" componentId="c"><panelRow><panelColumn width="50%">)" + text +
             "</panelColumn></panelRow></panel>",
         false, "#FFFFFF"},
    };
    struct Shown {
        // All in window coordinates, since an element and its text sit at different depths in the
        // two drawings and their own frames would not compare.
        UIKit::CGRect element, text, frame, column;
        // Borrowed, not owned: it is good only until the next page is shown, which lets this
        // screen go. The loop below therefore finishes with the view of the first drawing before
        // it makes the second, and afterwards compares only the copied rectangles.
        UIKit::UIView* view = nullptr;
        bool bordered = false;
    };
    const auto shown = [&](const std::string& markup) {
        auto view = show(markup);
        auto* column = columnsOf(*view->stackView()->arrangedSubviews()[0])[0];
        Shown out;
        out.view = column->elementView().get();
        if (!out.view) return out;
        const auto& frame = *column->subviews().back();
        out.frame = frame.convert(frame.bounds(), nullptr);
        out.bordered = frame.layer().borderWidth() == 1 && frame.layer().masksToBounds();
        out.column = column->convert(column->bounds(), nullptr);
        out.element = out.view->convert(out.view->bounds(), nullptr);
        // The panel with an empty row has no text. Its rectangle then stays zero in both drawings
        // and still compares equal.
        if (auto* label = out.view->firstDescendant<TextView>())
            out.text = label->convert(label->bounds(), nullptr);
        return out;
    };
    // A page row of a height of its own holds its column at that height.
    const char* const rows[] = {"<row>", R"(<row height="150">)"};
    for (const auto& c : cases) {
        for (const char* layout : {"<page>", R"(<page cardLayout="true">)"}) {
            for (const char* title : {"", R"(<title text="Visits"/>)"}) {
                for (const char* row : rows) {
                    // A stack of one holds the panel at its page row's height, which a row of points inside
                    // it cannot also have.
                    if (row != rows[0] && c.panel.find(R"(panelRow height=")") != std::string::npos) continue;
                    SCOPED_TRACE(std::string(c.name) + ", " + layout + title + row);
                    auto panel = c.panel;
                    // The first closing bracket ends the panel's opening tag, so the title becomes
                    // the panel's first child.
                    panel.insert(panel.find('>') + 1, title);
                    const std::string markup =
                        std::string(layout) + row + "<column>" + panel + "</column></row></page>";
                    // The pass before may have left the panel related, which would make this
                    // drawing a panel view.
                    page->related.clear();
                    const auto drawn = shown(markup);
                    ASSERT_TRUE(drawn.view);
                    EXPECT_EQ(dynamic_cast<PanelRowView*>(drawn.view) != nullptr, c.asRow)
                        << drawn.view->className();
                    EXPECT_EQ(dynamic_cast<PagePanelView*>(drawn.view) != nullptr, !c.asRow);
                    const auto& background = drawn.view->backgroundColor();
                    EXPECT_EQ(background ? hexString(*background) : "none",
                              c.background ? c.background : "none");
                    if (!c.asRow) continue;
                    // Relating the panel is the only change between the two drawings, so a
                    // rectangle that differs comes from drawing the panel as its row.
                    page->related = {"p"};
                    const auto related = shown(markup);
                    ASSERT_TRUE(dynamic_cast<PagePanelView*>(related.view))
                        << "a panel its page refreshes stays one";
                    EXPECT_EQ(drawn.element, related.element);
                    EXPECT_EQ(drawn.text, related.text);
                    EXPECT_EQ(drawn.frame, related.frame);
                    EXPECT_EQ(drawn.column, related.column);
                    EXPECT_EQ(drawn.bordered, related.bordered) << "the plain layout's box";
                    EXPECT_GE(drawn.element.size.height, 20) << "the loader's room";
                }
            }
        }
    }
    page->related.clear();
}

TEST_F(PageLayoutTest, ThePageAndItsElementsAreFreedWhenTheScreenGoes) {
    // "r" is the first row of the markup below, so that row observes its notifications while the
    // page is shown.
    page->related = {"r"};
    std::weak_ptr<UIKit::UIView> weakView, weakRow;
    {
        auto view = show(threeColumns(true));
        weakView = view;
        weakRow = view->stackView()->arrangedSubviews()[0];
        // The screen goes with the driver and the test's own pointer with the end of the block. A
        // view that is still alive after that is held by a cycle or by its observation.
        driver.reset();
    }
    EXPECT_TRUE(weakView.expired());
    EXPECT_TRUE(weakRow.expired()) << "an observed row keeps nothing alive";
}

// --- Relationship refreshes ----------------------------------------------------------

class RelationshipTest : public PageLayoutTest {
protected:
    // Makes a row with one default column. PageParentView::make hands back an element that is
    // already configured, so the tests can read its observer and its content without calling
    // configure first.
    std::shared_ptr<PageRowView> row(const std::string& id, std::weak_ptr<PageDelegate> delegate) {
        OMLKit::PageRow model;
        model.identifier = id;
        model.columns.resize(1);
        return PageParentView::make<PageRowView>(model, false, delegate);
    }
    // Uses the same function for the name as the elements do, which turns "notes" into
    // "relationship_notes". Observers have run by the time this returns, so the tests check the
    // result right after it.
    static void post(const std::string& id, Foundation::AnyObject object) {
        Foundation::NotificationCenter::defaultCenter().post(
            Foundation::Notification::Name(relationshipNotificationName(id)), std::move(object));
    }
};

TEST_F(RelationshipTest, OnlyElementsThePageRelatesObserve) {
    struct Case {
        const char* name;
        std::string id;
        bool delegate;
        bool observes;
    };
    page->related = {"orders"};
    // To observe, an element needs an id, a page, and a page that relates this id. Each case after
    // the first lacks one of these.
    for (const auto& c : {Case{"related", "orders", true, true}, Case{"unrelated", "other", true, false},
                          Case{"no id", "", true, false}, Case{"no page", "orders", false, false}}) {
        SCOPED_TRACE(c.name);
        auto view = row(c.id, c.delegate ? std::weak_ptr<PageDelegate>(page) : std::weak_ptr<PageDelegate>());
        EXPECT_EQ(view->hasRelationship(), c.observes);
        EXPECT_EQ(view->addedRelationshipObserverName().has_value(), c.observes);
        // Posted in the silent cases too, to show that nobody listens there. An element that does
        // listen hides its content while the loader turns.
        post(c.id, Foundation::AnyObject::of(PageNotificationActionType::showLoader()));
        EXPECT_EQ(view->activityIndicator().isAnimating(), c.observes);
        EXPECT_EQ(view->stackView()->isHidden(), c.observes);
    }
}

TEST_F(RelationshipTest, LoaderAndUpdateNotificationsRebuildTheRow) {
    page->related = {"orders"};
    auto view = row("orders", page);
    post("orders", Foundation::AnyObject::of(PageNotificationActionType::showLoader()));
    EXPECT_TRUE(view->activityIndicator().isAnimating());
    post("orders", Foundation::AnyObject::of(std::string("not an action")));
    EXPECT_TRUE(view->activityIndicator().isAnimating()) << "anything else changes nothing";
    post("orders", Foundation::AnyObject::of(PageNotificationActionType::hideLoader()));
    EXPECT_FALSE(view->activityIndicator().isAnimating());
    EXPECT_FALSE(view->stackView()->isHidden());

    // The loader runs again before the update is posted, so the checks at the end show that an
    // update stops it and brings the content back without a notification to hide it.
    post("orders", Foundation::AnyObject::of(PageNotificationActionType::showLoader()));
    auto node = OMLKit::XMLNode::node(R"(<row id="orders"><column/><column/><column/></row>)");
    ASSERT_TRUE(node);
    // The row was made with one column and the new markup has three, so both the model and the
    // views in the stack have to change.
    post("orders", Foundation::AnyObject::of(PageNotificationActionType::update(*node)));
    EXPECT_EQ(view->pageRow().columns.size(), 3u);
    EXPECT_EQ(view->stackView()->arrangedSubviews().size(), 3u) << "built again from the new markup";
    EXPECT_FALSE(view->activityIndicator().isAnimating());
    EXPECT_FALSE(view->stackView()->isHidden());
}

TEST_F(RelationshipTest, ConfiguringAgainKeepsOneObservation) {
    page->related = {"orders"};
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // The centre is shared and may hold observers of other objects, so the test counts from here
    // rather than from zero.
    const auto before = center.observerCount();
    auto view = row("orders", page);
    EXPECT_EQ(center.observerCount(), before + 1);
    view->configure();
    view->configure();
    EXPECT_EQ(center.observerCount(), before + 1);
}

// A snippet refreshed by its page takes the new markup's HTML; markup of
// another kind changes nothing.
TEST_F(RelationshipTest, ASnippetTakesItsRefreshedMarkup) {
    page->related = {"notes"};
    auto snippet = PageParentView::make<PageDSPView>(
        OMLKit::PageDSP{"notes", "c", "<p>old</p>", std::nullopt, {}}, std::weak_ptr<PageDelegate>(page));
    EXPECT_EQ(snippet->addedRelationshipObserverName(), "relationship_notes");
    post("notes", Foundation::AnyObject::of(PageNotificationActionType::showLoader()));
    EXPECT_TRUE(snippet->activityIndicator().isAnimating());
    // The order matters: the second pass posts a row to the snippet and expects the HTML that the
    // first pass put there to stay.
    for (const auto& [markup, html] :
         {std::pair<std::string, std::string>{R"(<snippet id="notes">new notes</snippet>)", "new notes"},
          {R"(<row id="notes"/>)", "new notes"}}) {
        SCOPED_TRACE(markup);
        auto node = OMLKit::XMLNode::node(markup);
        ASSERT_TRUE(node);
        post("notes", Foundation::AnyObject::of(PageNotificationActionType::update(*node)));
        EXPECT_EQ(snippet->pageDSP().html, html);
        EXPECT_FALSE(snippet->activityIndicator().isAnimating());
        EXPECT_EQ(snippet->addedRelationshipObserverName(), "relationship_notes") << "still observed once";
    }
}

// --- The element base -------------------------------------------------------------------

BaseViewHandler handler(std::optional<std::string> bgColor, bool action) {
    BaseViewHandler handler;
    handler.base.bgColor = std::move(bgColor);
    // In UIKit's order of top, left, bottom and right, this is 4 points above and below and 8 on
    // each side.
    handler.base.insets = {4, 8, 4, 8};
    if (action)
        handler.action.action = OMLKit::PageActionProperties{
            .type = OMLKit::PageActionProperties::ActionType::url, .url = "https://example.org"};
    return handler;
}

TEST_F(PageLayoutTest, BaseElementsPlaceTheirContentAndRunTheirAction) {
    auto element = PageParentView::make<BaseView>(handler("#ff0000", true), page, BaseView::Options{});
    // The screen pins only the top and the sides, so the height is set here. 40 less 4 above and
    // below leaves content 32 high, and 390 less 8 on each side leaves it 374 wide.
    UIKit::NSLayoutConstraint::activate({element->heightAnchor().constraintEqualToConstant(40)});
    driver = std::make_unique<UIKit::TestDriver>(pagetests::hostScreen(element));
    driver->pump();
    const auto content = element->contentView()->frame();
    EXPECT_EQ(content, (UIKit::CGRect{{8, 4}, {390 - 16, 32}}));
    EXPECT_EQ(element->contentView()->backgroundColor(), hexString("#ff0000", 1));
    ASSERT_TRUE(driver->tap(*element->contentView()));
    ASSERT_EQ(page->taps.size(), 1u);
    EXPECT_EQ(page->taps[0].url, "https://example.org");
    element->configure();
    ASSERT_TRUE(driver->tap(*element->contentView()));
    EXPECT_EQ(page->taps.size(), 2u) << "configuring again adds no second tap";

    // Without an action the content has no gesture recognizer at all, rather than one that runs
    // nothing.
    auto still = PageParentView::make<BaseView>(handler("#ff0000", false), page, BaseView::Options{});
    EXPECT_TRUE(still->contentView()->gestureRecognizers().empty());
}

TEST_F(PageLayoutTest, RgbBackgroundsShowOnlyInRecordLayoutsAndGreysInvertInDark) {
    struct Case {
        std::string text;
        bool plain;    // configure shows it
        bool dynamic;  // dynamicBgColor has it
    };
    // The first two texts are the same grey, since hexadecimal cc is 204. Configuring shows only
    // the hexadecimal form, while dynamicBgColor reads both. "grey" is read by neither and ends as
    // clear.
    for (const auto& c :
         {Case{"#cccccc", true, true}, Case{"204,204,204", false, true}, Case{"grey", false, false}}) {
        SCOPED_TRACE(c.text);
        auto element = PageParentView::make<BaseView>(handler(c.text, false), page, BaseView::Options{});
        EXPECT_EQ(element->contentView()->backgroundColor() != UIKit::UIColor::clear(), c.plain);
        const auto& color = element->dynamicBgColor();
        if (!c.dynamic) {
            EXPECT_EQ(color, UIKit::UIColor::clear());
            continue;
        }
        UIKit::UITraitCollection dark, light;
        dark.userInterfaceStyle = UIKit::UIUserInterfaceStyle::dark;
        light.userInterfaceStyle = UIKit::UIUserInterfaceStyle::light;
        // 204 / 255 = 0.8 in light, and the dark look inverts it to 1 - 0.8 = 0.2. One colour
        // object gives both values, depending on the traits it is resolved with.
        EXPECT_NEAR(components(color.resolvedColor(light)).r, 0.8, 0.001);
        EXPECT_NEAR(components(color.resolvedColor(dark)).r, 0.2, 0.001);
    }
    auto red = PageParentView::make<BaseView>(handler("#ff0000", false), page, BaseView::Options{});
    UIKit::UITraitCollection dark;
    dark.userInterfaceStyle = UIKit::UIUserInterfaceStyle::dark;
    EXPECT_EQ(components(red->dynamicBgColor().resolvedColor(dark)).r, 1) << "a colour is not inverted";
}

TEST_F(PageLayoutTest, AnElementWithoutAPageShowsAndAsksNothing) {
    auto element = PageParentView::make<BaseView>(handler("#ff0000", true), std::weak_ptr<PageDelegate>(),
                                                  BaseView::Options{});
    driver = std::make_unique<UIKit::TestDriver>(pagetests::hostScreen(element));
    UIKit::NSLayoutConstraint::activate({element->heightAnchor().constraintEqualToConstant(40)});
    driver->pump();
    // The tap itself succeeds as it would with a page, but the action has no page to go to. Having
    // no page also means that the element observes nothing.
    EXPECT_TRUE(driver->tap(*element->contentView()));
    EXPECT_TRUE(page->taps.empty());
    EXPECT_FALSE(element->addedRelationshipObserverName());
}

// --- Helpers --------------------------------------------------------------------------------

TEST(PageViewHelpers, SideBordersFollowTheInsets) {
    struct Case {
        UIKit::UIEdgeInsets insets;
        std::vector<long> lines;  // tags of line views
        bool layerBorder;
    };
    const auto red = *hexString("#ff0000", 1);
    // An inset only turns its side on: top and bottom give the lines tagged 1 and 3, left and
    // right those tagged 2 and 4. A side with a zero inset gets no line.
    for (const auto& c : {Case{{1, 0, 1, 0}, {1, 3}, false}, Case{{0, 2, 0, 2}, {2, 4}, false},
                          Case{{0, 0, 0, 0}, {}, false}}) {
        auto view = UIKit::UIView::make();
        setBorder(*view, c.insets, 3, red);
        // The second call must first take away the lines of the one before, or each tag would show
        // up twice.
        setBorder(*view, c.insets, 3, red);
        std::vector<long> tags;
        for (const auto& line : view->subviews()) {
            tags.push_back(line->tag());
            EXPECT_EQ(line->backgroundColor(), red);
        }
        std::sort(tags.begin(), tags.end());
        EXPECT_EQ(tags, c.lines) << "drawing again replaces the lines";
        // As long as a side is missing, the border is made of line views and the layer's own
        // border stays at 0.
        EXPECT_EQ(view->layer().borderWidth(), 0);
    }
    auto boxed = UIKit::UIView::make();
    setBorder(*boxed, {1, 0, 0, 0}, 2, red);
    // With all four sides on, the border moves to the layer, and its width is the 2 passed in, not
    // the insets of 1. The line drawn for the single side before is not removed, which is the one
    // subview counted below.
    setBorder(*boxed, {1, 1, 1, 1}, 2, red);
    EXPECT_EQ(boxed->layer().borderWidth(), 2);
    EXPECT_EQ(boxed->layer().borderColor(), red);
    EXPECT_EQ(boxed->subviews().size(), 1u) << "earlier lines stay";
}

TEST_F(PageLayoutTest, HelperTextsAndPanels) {
    EXPECT_EQ(PageWebViewHelper::getFontFaceCssHtmlString(),
              "body{font-family: -apple-system, BlinkMacSystemFont, sans-serif;}");
    // No title and a title without text are treated alike: both give a view without a label, which
    // is what lets an untitled strip shrink to nothing.
    EXPECT_TRUE(PageViewHelper::titleView(std::nullopt)->subviews().empty());
    EXPECT_TRUE(PageViewHelper::titleView(OMLKit::TitleProperties{})->subviews().empty());

    auto panel = PageViewHelper::getARErrorPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->identifier(), "error_panel");
    // The error text sits one level down: the outer column centres a row of its own, and that
    // row's column holds the element. A missing row or column makes at() throw, which fails the
    // test instead of reading past the end.
    const auto& outer = panel->rows.at(0).columns.at(0);
    EXPECT_EQ(outer.horizontalAlignment, OMLKit::PanelColumn::HorizontalAlignment::center);
    const auto& text = outer.rows->at(0).columns.at(0).element->text;
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isError);
    EXPECT_FALSE(text->errorMessage.empty());
    EXPECT_NE(text->errorMessage, "ar.page.unavailable") << "the localised text, not its key";
}

}  // namespace pagelayout

namespace pagelayout {

TEST_F(PageLayoutTest, TheSampleDashboardPageDraws) {
    std::ifstream file(plx::build::resourcesDir() +
                       "/sample-app/apps/plexora_demo/field_service/pages/Dashboard.xml");
    // The extra parentheses around the first iterator keep the line from being parsed as the
    // declaration of a function. A file that cannot be opened reads as an empty text, so the
    // assert below covers that case as well.
    const std::string markup((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(markup.empty());
    auto view = show(markup);
    ASSERT_EQ(view->stackView()->arrangedSubviews().size(), 4u);
    const auto columns = columnsOf(*view->stackView()->arrangedSubviews()[1]);
    ASSERT_EQ(columns.size(), 2u);
    // Half of 390 is 195, and the two columns split the one gap of 10 between them, which leaves
    // 190 each. Their shares add up to the whole row, so the last column has no extra rest to
    // take.
    EXPECT_NEAR(columns[0]->frame().size.width, 390 * 0.5 - 5, 0.01);
    EXPECT_NEAR(columns[1]->frame().size.width, 390 * 0.5 - 5, 0.01);
    // The last row is the week's chart, across the page.
    const auto chartRow = columnsOf(*view->stackView()->arrangedSubviews()[3]);
    ASSERT_EQ(chartRow.size(), 1u);
    // The chart is found by its class name, so the test needs no declaration of the view's type.
    EXPECT_NE(chartRow[0]->findDescendant([](UIKit::UIView& v) { return v.className() == "PageChartView"; }),
              nullptr);
    // Saving a picture is optional: with the variable set to a folder, the page is written there
    // as dashboard.png, and without it the test only checks the layout.
    if (const char* folder = std::getenv("PLX_PAGE_SNAPSHOTS"))
        driver->saveSnapshot(std::string(folder) + "/dashboard.png");
}

}  // namespace pagelayout
