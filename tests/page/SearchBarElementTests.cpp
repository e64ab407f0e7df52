// A page's search bar element: where its box sits by the bar's alignment,
// the four looks of the box, the no-fill rule, submitting by the button and
// by return, and the taps that focus the field or end editing.

#include "page/PageFakes.h"

#include "Gauge/UIColor+GetColorFrom.h"
#include "OML/Search/PageSearchBarView.h"
#include "OML/Search/SearchBoxView.h"
#include "support/AppFixture.h"

#include "OMLKit/NSXMLParser.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"
#include "UIKit/UITextField.h"

#include <gtest/gtest.h>

namespace searchbarelement {

using namespace plexora;
using pagetests::FakePage;

// The bar of a one-bar page; ids and settings as the attributes say.
OMLKit::PageSearchBar barOf(const std::string& attributes, const std::string& inside = "") {
    // Attributes and inner markup are pasted in as they stand, so they must already be well-formed
    // XML. Going through the real parser means each test covers the way from markup to the bar,
    // not only the bar.
    const auto page = OMLKit::NSXMLParser::parsePage("<page><row><column><searchBar " + attributes + ">" +
                                                     inside + "</searchBar></column></row></page>");
    // A helper that returns a value cannot use gtest's ASSERT macros, so a parse failure is
    // recorded with its message and an empty bar returned. The test goes on from there but is
    // already marked as failed.
    if (!page) {
        ADD_FAILURE() << page.error()->localizedDescription();
        return {};
    }
    const auto* bar = page->rows.at(0).columns.at(0).component->as<OMLKit::PageSearchBar>();
    return bar ? *bar : OMLKit::PageSearchBar{};
}

// Fixes the id to "find", the name that the submit and refresh tests look for in the page's
// records. Since XML forbids repeating an attribute, callers must not pass id or componentId
// again; a test that needs its own ids uses barOf.
OMLKit::PageSearchBar searchBarOf(const std::string& attributes, const std::string& inside = "") {
    return barOf(R"(id="find" componentId="c" )" + attributes, inside);
}

// Gives each test a fake page and a way to put a bar on a screen. The page outlives a single
// show(), so what it records adds up over the cases of a loop.
class SearchBarElementTest : public AppFixture {
protected:
    // The appearance setting is shared by the whole process, not held by a view. Without this
    // reset, the right-to-left case could reach whichever test runs next if its loop ended early.
    void TearDown() override {
        UIKit::UIView::appearance().setSemanticContentAttribute(
            UIKit::UISemanticContentAttribute::unspecified);
        AppFixture::TearDown();
    }

    // The bar on a 400-point-wide screen, at a height when one is given.
    std::shared_ptr<PageSearchBarView> show(const OMLKit::PageSearchBar& model,
                                            std::optional<UIKit::CGFloat> height = std::nullopt) {
        // The bar gets the fixture's page as its delegate, so searches, downloads and keyboard
        // requests end up in that page's lists and counters.
        auto bar = PageParentView::make<PageSearchBarView>(model, page);
        if (height)
            UIKit::NSLayoutConstraint::activate({bar->heightAnchor().constraintEqualToConstant(*height)});
        // Each call replaces the driver and with it the former screen. A test that shows several
        // bars should finish with one before it shows the next; the returned pointer keeps the bar
        // itself alive.
        driver = std::make_unique<UIKit::TestDriver>(pagetests::hostScreen(bar));
        // The size has to be set before the pump, because the frames that tests read afterwards
        // come from the layout done at 400 points.
        driver->resizeWindow({400, 800});
        driver->pump();
        return bar;
    }
    // The box in the bar's coordinates.
    static UIKit::CGRect boxFrame(PageSearchBarView& bar) {
        // A view's frame is given in its direct superview's coordinates, and the box need not be a
        // direct child of the bar. Converting its bounds gives a position that can be compared
        // with the bar's padding.
        return bar.searchBoxView()->convert(bar.searchBoxView()->bounds(), &bar);
    }

    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
    std::unique_ptr<UIKit::TestDriver> driver;
};

// Settings are given values that differ from one another, so a setting that is dropped or read
// into the wrong field shows. A second bar checks the defaults, a third the refusal of a bad type.
TEST(SearchBarMarkup, EverySettingOfTheBarIsRead) {
    using S = OMLKit::PageSearchBar;
    const auto bar = searchBarOf(
        R"(padding="1 2 3 4" hAlign="right" vAlign="middle" type="3" rounded="true" placeholder="Find" text="pump" )"
        R"(textSize="17" buttonTextSize="12px" bgColor="#112233")",
        R"(<textStyle bold="true" color="#ff0000" fillColor="#00ff00"/>)"
        R"(<buttonStyle italic="true" underline="true" color="#ffffff" bgColor="#0000ff"/>)");
    EXPECT_EQ(bar.identifier(), "find");
    EXPECT_EQ(bar.padding, (OMLKit::EdgeInsets{1, 2, 3, 4}));
    EXPECT_EQ(bar.horizontalAlignment, S::HorizontalAlignment::right);
    EXPECT_EQ(bar.verticalAlignment, S::VerticalAlignment::center);
    EXPECT_EQ(bar.searchBarType, S::SearchBarType::third);
    EXPECT_TRUE(bar.rounded);
    EXPECT_EQ(bar.placeholder, "Find");
    EXPECT_EQ(bar.initialText, "pump");
    // A size may be written bare or with a unit: "17" and "12px" are both read as plain numbers.
    EXPECT_EQ(bar.getSearchTextFontSize(), 17);
    EXPECT_EQ(bar.getSearchButtonTitleFontSize(), 12);
    EXPECT_EQ(bar.textStyle, (S::TextStyle{true, false, "#ff0000", "#00ff00"}));
    // The flags are matched by position: bold is not in the markup, italic and underline are,
    // hence false, true, true.
    EXPECT_EQ(bar.buttonStyle, (S::ButtonStyle{false, true, true, "#ffffff", "#0000ff"}));

    const auto plain = barOf(R"(componentId="c2" id="")");
    EXPECT_EQ(plain.identifier(), "c2") << "an empty markup id gives way to the component id";
    EXPECT_EQ(plain.searchBarType, S::SearchBarType::first);
    EXPECT_EQ(plain.getSearchTextFontSize(), S::defaultFontSize);
    // A missing style element leaves the style empty instead of filling in a default one, so views
    // can tell "not styled" from "styled with defaults".
    EXPECT_FALSE(plain.textStyle || plain.buttonStyle);

    // The looks run from 1 to 4. Type 5 fails the whole page rather than falling back to the first
    // look, and the message has to name the attribute.
    const auto wrong =
        OMLKit::NSXMLParser::parsePage(R"(<page><row><column><searchBar type="5"/></column></row></page>)");
    ASSERT_FALSE(wrong.hasValue());
    EXPECT_NE(wrong.error()->localizedDescription().find("type"), std::string::npos);
}

TEST_F(SearchBarElementTest, TheBoxSitsWhereTheBarsAlignmentSays) {
    struct Case {
        const char* alignment;
        UIKit::CGFloat x, width;
        // top, middle or bottom of the area inside the padding
        char vertical;
    };
    // The bar is 400 wide and padded by 10, which leaves 380. A left or right box is 250 wide: it
    // starts at 10, or at 400 - 10 - 250 = 140. A centred box takes the full 380 and so starts at
    // 10 again.
    const Case cases[] = {
        {R"(hAlign="left" vAlign="top")", 10, 250, 't'},
        {R"(hAlign="right" vAlign="top")", 400 - 10 - 250, 250, 't'},
        {R"(hAlign="center" vAlign="middle")", 10, 380, 'm'},
        {R"(hAlign="center" vAlign="bottom")", 10, 380, 'b'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        // With a height of 200 and a padding of 10 the inner area runs from 10 to 190. A top box
        // starts at 10, a middle one has its centre at 100, a bottom one ends at 190.
        auto bar = show(searchBarOf(std::string(R"(padding="10" )") + c.alignment), 200);
        const auto box = boxFrame(*bar);
        EXPECT_DOUBLE_EQ(box.origin.x, c.x);
        EXPECT_DOUBLE_EQ(box.size.width, c.width);
        EXPECT_GT(box.size.height, 0);
        // 180 is the whole inner height, so a box stretched to fill the area fails here. The
        // vertical checks below mean something only because the box is smaller than that.
        EXPECT_LT(box.size.height, 180) << "the box keeps its content height inside a taller bar";
        switch (c.vertical) {
            case 't':
                EXPECT_DOUBLE_EQ(box.origin.y, 10);
                break;
            case 'm':
                EXPECT_DOUBLE_EQ(box.origin.y + box.size.height / 2, 100);
                break;
            default:
                EXPECT_DOUBLE_EQ(box.origin.y + box.size.height, 190);
        }
    }
    // No height is passed here, so the bar must size itself: the box's height plus 10 above and 10
    // below.
    auto natural = show(searchBarOf(R"(padding="10")"));
    EXPECT_DOUBLE_EQ(natural->frame().size.height, boxFrame(*natural).size.height + 20)
        << "without a height of its own the bar is its box and its padding";
}

TEST_F(SearchBarElementTest, TheFourLooksOfTheBox) {
    using Corner = UIKit::UIRectCorner;
    struct Case {
        const char* type;
        bool rightToLeft;
        bool titled;
        bool buttonOutsideContainer;
        Corner corners;
        UIKit::NSTextAlignment alignment;
    };
    // Type 1 appears twice because its rounded corners and text alignment swap sides with the
    // reading direction. Only type 1 has a picture instead of a title, and only type 3 has its
    // button directly in the box.
    const Case cases[] = {
        {"1", false, false, false, Corner::topRight | Corner::bottomRight, UIKit::NSTextAlignment::left},
        {"1", true, false, false, Corner::topLeft | Corner::bottomLeft, UIKit::NSTextAlignment::right},
        {"2", false, true, false, Corner::topRight | Corner::bottomRight, UIKit::NSTextAlignment::left},
        {"3", false, true, true, Corner::allCorners, UIKit::NSTextAlignment::left},
        {"4", false, true, false, Corner::allCorners, UIKit::NSTextAlignment::left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type ") + c.type + (c.rightToLeft ? " right to left" : ""));
        // Set before show(), so that the bar is built and laid out in this direction. Each case
        // sets it, the left-to-right ones too, or the second case would carry over into the third.
        UIKit::UIView::appearance().setSemanticContentAttribute(
            c.rightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                          : UIKit::UISemanticContentAttribute::unspecified);
        auto bar = show(searchBarOf(std::string(R"(hAlign="center" type=")") + c.type + "\""));
        auto& box = *bar->searchBoxView();
        auto& button = *box.searchButton();
        EXPECT_EQ(button.roundingCorners(), c.corners);
        EXPECT_EQ(box.textfield()->textAlignment(), c.alignment);
        // Compares two truths: the button's superview is the box itself exactly when the case says
        // so. For the other types the button has to sit deeper, or the check fails.
        EXPECT_EQ(button.superview() == &box, c.buttonOutsideContainer);
        if (c.titled) {
            EXPECT_EQ(button.currentTitle(), "Search");
            EXPECT_FALSE(button.currentImage());
            EXPECT_EQ(button.titleEdgeInsets().left, 15);
            // The title's width depends on the font, so it is only bounded here, while the picture
            // button below has an exact width of 50.
            EXPECT_LT(button.frame().size.width, 200) << "the field takes the width the title leaves";
            EXPECT_GT(box.textfield()->frame().size.width, button.frame().size.width);
        } else {
            EXPECT_FALSE(button.currentTitle());
            // An assertion rather than an expectation, since the next line reads through the
            // image.
            ASSERT_TRUE(button.currentImage());
            EXPECT_EQ(button.currentImage()->name(), "ic_footer_search");
            EXPECT_DOUBLE_EQ(button.frame().size.width, 50);
        }
        EXPECT_DOUBLE_EQ(button.cornerRadius(), 8);
        EXPECT_NE(button.layer().mask(), nullptr);
        EXPECT_EQ(box.containerShadowView()->shadowProperties().radius, 2);
        EXPECT_EQ(box.textfield()->keyboardType(), UIKit::UIKeyboardType::webSearch);
    }
}

TEST_F(SearchBarElementTest, RoundedBoxesArePillsAtEveryHeight) {
    auto bar = show(searchBarOf(R"(type="2" rounded="true" hAlign="center")"));
    auto& box = *bar->searchBoxView();
    EXPECT_TRUE(box.containerShadowView()->isRounded());
    EXPECT_TRUE(box.searchButton()->isRoundedStyle());
    // A rounded button reports no fixed radius, unlike the 8 points of the plain looks; its shape
    // comes from the rounded style.
    EXPECT_DOUBLE_EQ(box.searchButton()->cornerRadius(), 0);
    // The constraint is put on the box itself and kept, so one and the same box can be made taller
    // while it is on screen.
    const auto height = box.heightAnchor().constraintEqualToConstant(44);
    height->setActive(true);
    // The radius has to be half the height each time: 22 at 44 points, 40 at 80. A radius worked
    // out once, at the first layout, would pass the first round and fail the second.
    for (const UIKit::CGFloat tall : {44.0, 80.0}) {
        SCOPED_TRACE(tall);
        height->setConstant(tall);
        driver->pump();
        auto& container = *box.containerShadowView();
        const auto& path = container.shadowLayer()->path();
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, UIKit::UIBezierPath::roundedRect(container.bounds(), tall / 2));
        // Shape and shadow must share one path; if only one followed the new height, the shadow
        // would no longer fit the box.
        EXPECT_EQ(container.shadowLayer()->shadowPath(), path);
        EXPECT_EQ(container.shadowLayer()->fillColor(), container.viewBGColor());
    }
}

TEST_F(SearchBarElementTest, ABoxWithoutFillTakesTheBarsColourOrLetsThePictureThrough) {
    const std::string background = R"(<bgImage sourceType="url" source="https://example.org/bg.png"/>)";
    struct Case {
        const char* name;
        std::string inside;
        std::optional<UIKit::UIColor> fill;
        float shadowOpacity;
    };
    // A fully transparent fill counts as no fill, so it takes the bar's colour just like a missing
    // one. Only an unfilled box over a picture turns clear, and then it drops its shadow too. The
    // raw string with the x delimiter needs it: its text contains a bracket followed by a quote,
    // which would end a plain raw string.
    const Case cases[] = {
        {"fill", R"(<textStyle fillColor="#00ff00"/>)", getColorFrom("#00ff00"), 0.1F},
        {"no fill", "", getColorFrom("#336699"), 0.1F},
        {"clear fill", R"x(<textStyle fillColor="rgba(0,0,0,0)"/>)x", getColorFrom("#336699"), 0.1F},
        {"no fill over a picture", background, UIKit::UIColor::clear(), 0},
        {"fill over a picture", R"(<textStyle fillColor="#00ff00"/>)" + background, getColorFrom("#00ff00"),
         0.1F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar's colour is the same in each case, so a different box colour can only come from
        // the inner markup.
        auto bar = show(searchBarOf(R"(bgColor="#336699")", c.inside));
        auto& container = *bar->searchBoxView()->containerShadowView();
        EXPECT_EQ(container.viewBGColor(), c.fill);
        EXPECT_FLOAT_EQ(container.shadowProperties().opacity, c.shadowOpacity);
        EXPECT_EQ(bar->containerView()->backgroundColor(), getColorFrom("#336699"));
    }
    // The page is shared by the five cases and two of them have a picture, so the list holds two
    // entries: one download per bar, not one per layout pass.
    EXPECT_EQ(page->urlDownloads,
              (std::vector<std::string>{"https://example.org/bg.png", "https://example.org/bg.png"}))
        << "the bar's picture comes through the page";
}

TEST_F(SearchBarElementTest, TheButtonAndTheFieldTakeTheirStyles) {
    auto styled = show(searchBarOf(R"(type="4" placeholder="Find orders" text="pump")",
                                   R"(<buttonStyle underline="true" color="#ffffff" bgColor="#0000ff"/>)"
                                   R"(<textStyle color="#ff0000"/>)"));
    auto& box = *styled->searchBoxView();
    const auto title = box.searchButton()->attributedTitle(UIKit::UIControlState::normal);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(), "Search");
    const auto attributes = title->attributes(0);
    // The markup also asks for a white title, yet the attributed title holds no colour: the
    // underline is its single attribute.
    ASSERT_EQ(attributes.size(), 1u) << "an underlined title carries the underline alone";
    EXPECT_EQ(*UIKit::attributeValue<double>(attributes, UIKit::NSAttributedStringKey::underlineStyle),
              UIKit::NSUnderlineStyle::single);
    EXPECT_EQ(box.searchButton()->backgroundColor(), getColorFrom("#0000ff"));
    EXPECT_EQ(box.textfield()->text(), "pump");
    EXPECT_EQ(box.textfield()->textColor(), getColorFrom("#ff0000"));
    ASSERT_TRUE(box.textfield()->attributedPlaceholder());
    // The placeholder keeps its own faint black although the text colour is red; the text style
    // applies to what is typed only.
    EXPECT_EQ(UIKit::colorAttribute(box.textfield()->attributedPlaceholder()->attributes(0),
                                    UIKit::NSAttributedStringKey::foregroundColor),
              UIKit::UIColor::black().withAlphaComponent(0.4));

    auto plain = show(searchBarOf(R"(type="2")"));
    auto& plainBox = *plain->searchBoxView();
    // Without an underline the button uses the ordinary title, not an attributed one, so code that
    // reads the title has to handle both.
    EXPECT_FALSE(plainBox.searchButton()->attributedTitle(UIKit::UIControlState::normal));
    EXPECT_EQ(plainBox.searchButton()->title(UIKit::UIControlState::normal), "Search");
    EXPECT_EQ(plainBox.textfield()->text(), "");
    EXPECT_NE(plainBox.textfield()->textColor(), UIKit::UIColor::clear())
        << "without a text colour what is typed stays readable";
}

TEST_F(SearchBarElementTest, TheButtonAndReturnSubmitTheTypedText) {
    auto bar = show(searchBarOf(R"(hAlign="center" type="2")"));
    auto& box = *bar->searchBoxView();
    // The tap is aimed at the box, not the field, so focus has to be passed on. The typing and the
    // return key that follow depend on it.
    ASSERT_TRUE(driver->tap(box));
    EXPECT_TRUE(box.textfield()->isFirstResponder()) << "a tap on the box focuses the field";
    ASSERT_TRUE(driver->typeInto(*box.textfield(), "pump 4"));
    ASSERT_TRUE(driver->tapButton("Search"));
    ASSERT_TRUE(driver->pressReturn());
    ASSERT_TRUE(driver->clearText(*box.textfield()));
    ASSERT_TRUE(driver->pressReturn());
    using Search = std::pair<std::string, std::string>;
    // Three submits in order: button, return, and return on the cleared field. The empty text is
    // sent on as well, so the receiver has to cope with an empty search.
    EXPECT_EQ(page->searches, (std::vector<Search>{{"find", "pump 4"}, {"find", "pump 4"}, {"find", ""}}));
    EXPECT_TRUE(box.textfield()->isFirstResponder()) << "submitting does not end editing";

    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*bar));
    // The bar does not end editing itself but asks its page, which is why the count is read from
    // the page.
    EXPECT_EQ(page->keyboardResigns, 1) << "a tap on the bar asks the page to end editing";

    // The delegate is an empty weak pointer and the bar is never put on a screen, so the two
    // handlers are called directly. Both must cope with a delegate that cannot be locked.
    auto alone = PageParentView::make<PageSearchBarView>(searchBarOf(""), std::weak_ptr<PageDelegate>());
    alone->searchBoxView()->searchButtonClicked();
    alone->resignSearchKeyboard(*alone->keyboardResigningTapGestureRecognizer());
    EXPECT_EQ(page->searches.size(), 3u) << "a bar without a page does nothing";
}

TEST_F(SearchBarElementTest, ARefreshBuildsTheBarAgain) {
    // Marked before the bar is built, so that the page already counts "find" as related when the
    // bar sets itself up; the observer name at the end rests on this.
    page->related.insert("find");
    auto bar = show(searchBarOf(R"(hAlign="center")"));
    const auto before = bar->searchBoxView();
    // Configuring a second time must replace the contents, not add to them: a new box, the old one
    // out of the view tree, and the container back in the bar.
    bar->configure();
    driver->pump();
    EXPECT_NE(bar->searchBoxView(), before);
    EXPECT_EQ(before->superview(), nullptr);
    EXPECT_EQ(bar->containerView()->superview(), bar.get());
    // The recognizer sits on the bar, which survives the rebuild, so one added on each pass would
    // pile up and ask the page to end editing twice per tap.
    EXPECT_EQ(bar->gestureRecognizers().size(), 1u) << "one tap that ends editing, not two";
    EXPECT_GT(boxFrame(*bar).size.height, 0);
    EXPECT_EQ(bar->addedRelationshipObserverName(), "relationship_find");
}

}  // namespace searchbarelement
