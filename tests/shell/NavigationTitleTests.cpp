/*
 * Tests a navigation title that can open a list of choices. A screen calls setNavigationTitle(),
 * which gives its navigation item plain text, a stack of title rows, or a title view tied to a
 * DropDownController. The controller asks the screen for its rows as data source and reports the
 * choice to it as delegate; the test screen plays both parts and records what it is told. Where
 * the list sits in the title, the rows are attached first, then the title is set, and the driver
 * advances before anything is measured.
 */
#include "ShellFixture.h"

#include "Parent/ParentViewController.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Shell/NavigationTitleView/DropDownTitleView.h"
#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include "Foundation/FileManager.h"
#include "UIKit/FontRegistry.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace plexora;

namespace {

// A screen with a list of views to choose from in its title.
class ViewPickingScreen final : public ParentViewController,
                                public NavigationTitle<ViewPickingScreen>,
                                public DropDownDataSource,
                                public DropDownDelegate {
public:
    long numberOfElements(DropDownView&) override { return long(rows.size()); }
    // The index doubles as the element's identifier, in text form, and the last argument marks the
    // current choice. The index must lie below numberOfElements(), since the row is read without a
    // range check.
    DropDownElement element(DropDownView&, long index) override {
        return DropDownElement(std::to_string(index), rows[std::size_t(index)], std::nullopt, long(index) == selected);
    }
    // Keeps the history as well as the current choice: a choice reported twice would show up as
    // two entries in chosen, and a later reload marks the new row.
    void didSelectIndex(DropDownView&, long index) override {
        chosen.push_back(index);
        selected = index;
    }
    void dropDownViewWillDisappear(DropDownView&) override { ++disappearances; }

    std::vector<std::string> rows;
    // No index equals -1, so no row is marked until one is chosen.
    long selected = -1;
    std::vector<long> chosen;
    int disappearances = 0;
};

// Each test gets a screen and a list of its own, and the fixture holds both until the test ends.
// They are not connected until attachList() is called.
class NavigationTitleTest : public ShellFixture {
protected:
    std::shared_ptr<ViewPickingScreen> screen = UIKit::UIViewController::make<ViewPickingScreen>();
    std::shared_ptr<DropDownController> list = UIKit::UIViewController::make<DropDownController>();

    // The rows are in place before the screen becomes the data source, so even a query made at
    // once sees the new rows. It may be called again in the same test to swap them.
    void attachList(std::vector<std::string> rows, long selected) {
        screen->rows = std::move(rows);
        screen->selected = selected;
        list->setDataSource(screen);
        list->setDelegate(screen);
    }
};

TEST_F(NavigationTitleTest, TitleRowsFollowTheArguments) {
    screen->setNavigationTitle("Orders", std::nullopt);
    // The title view is fetched anew after each call, because setNavigationTitle() may install
    // another one and this raw pointer would not keep the old one alive.
    auto* stack = dynamic_cast<UIKit::UIStackView*>(screen->navigationItem().titleView().get());
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->arrangedSubviews().size(), 1u);
    screen->setNavigationTitle("Orders", std::string(""));
    stack = dynamic_cast<UIKit::UIStackView*>(screen->navigationItem().titleView().get());
    EXPECT_EQ(stack->arrangedSubviews().size(), 2u) << "an empty subtitle still has its row";
    // No list and no subtitle, only the last argument set to true: that alone must give the title
    // its gesture recognizer.
    screen->setNavigationTitle("Orders", std::nullopt, nullptr, true);
    EXPECT_EQ(screen->navigationItem().titleView()->gestureRecognizers().size(), 1u) << "tappable without a subtitle";
    // The short form goes back to plain text, and the title view of the earlier calls has to go,
    // or it would cover the text.
    screen->setNavigationTitle("Plain");
    EXPECT_FALSE(screen->navigationItem().titleView());
    EXPECT_EQ(screen->navigationItem().title(), std::optional<std::string>("Plain"));
}

TEST_F(NavigationTitleTest, ListHeightShowsAtMostFiveRowsAndPeeksTheSixth) {
    struct Case {
        int rows;
        double height;
    };
    // Five rows give 220, which is 44 a row. A sixth adds only 10, enough to show that the list
    // goes on, and twelve rows stay at the same 230. No rows give no height.
    for (const auto& c : {Case{5, 220}, Case{6, 230}, Case{12, 230}, Case{0, 0}}) {
        std::vector<std::string> rows;
        for (int i = 0; i < c.rows; ++i) rows.push_back("Row " + std::to_string(i));
        attachList(rows, -1);
        // The rows change while the data source stays the same object, so the list has to be told
        // to read them again before its height is asked for.
        list->dropDownView()->reloadData();
        EXPECT_EQ(list->defaultHeight(), c.height) << c.rows;
    }
}

TEST_F(NavigationTitleTest, TitleOpensTheListAndAChosenRowBecomesTheTitle) {
    attachList({"All Orders", "My Orders", "Open Orders"}, 0);
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    UIKit::TestDriver driver(navigation);
    screen->setNavigationTitle("All Orders", std::nullopt, list);
    driver.advance(1);
    auto title = list->titleView();
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->arrowImageView()->isHidden());
    EXPECT_EQ(title->titleLabel()->accessibilityIdentifier(), "Navbar Title");

    // The tap goes through the title's own gesture recognizer, so its connection to the list is
    // tested too. Once open, the list is a child of the screen and stands in its default position.
    ASSERT_TRUE(title->tapGesture()->simulateRecognized({1, 1}));
    driver.advance(1);
    EXPECT_EQ(list->parent().get(), screen.get());
    EXPECT_EQ(list->position(), PositionState::default_);
    ASSERT_TRUE(driver.tapRow("Open Orders"));
    driver.advance(1);
    // "Open Orders" is the third row, hence index 2, reported once. The choice also closes the
    // list: it is hidden and no longer has a parent.
    EXPECT_EQ(screen->chosen, std::vector<long>{2});
    EXPECT_EQ(title->titleLabel()->text(), "Open Orders");
    EXPECT_EQ(list->position(), PositionState::hidden);
    EXPECT_FALSE(list->parent());
    // The angle is compared modulo a full turn, so an arrow that went on round to 2π counts as
    // back in place just like one that returned to 0.
    EXPECT_DOUBLE_EQ(std::fmod(title->arrowAngle(), 2 * M_PI), 0) << "open and close turn the arrow back";
}

// However long the title and however little room the bar leaves it, the
// arrow lies after the drawn text and inside the title view; a title that
// does not fit ends in a truncation mark.
TEST_F(NavigationTitleTest, TheArrowFollowsTheDrawnTitleWithinTheBarsRoom) {
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    UIKit::TestDriver driver(navigation);
    // Buttons on both sides squeeze the title, so the longer texts really run short of room.
    screen->navigationItem().setLeftBarButtonItem(UIKit::UIBarButtonItem::withTitle("Menu"));
    screen->navigationItem().setRightBarButtonItems(
        {UIKit::UIBarButtonItem::withTitle("Search"), UIKit::UIBarButtonItem::withTitle("Add")});
    for (const char* text : {"Board", "Work Order Board", "All Work Orders",
                             "Every Open Work Order Of The Northern Service Region"}) {
        SCOPED_TRACE(text);
        attachList({text, "My Orders"}, 0);
        screen->setNavigationTitle(text, std::nullopt, list);
        driver.advance(1);
        auto title = list->titleView();
        ASSERT_TRUE(title);
        // The frames read below are only final once the bar has laid out the title view.
        title->superview()->layoutIfNeeded();
        const auto& label = *title->titleLabel();
        const auto& arrow = *title->arrowImageView();
        ASSERT_FALSE(arrow.isHidden());
        // The text is drawn centred in the label.
        const double drawn = std::min(label.textRect(label.bounds(), 1).width(), label.bounds().width());
        const double textEnd = label.frame().midX() + drawn / 2;
        const auto shown = arrow.frame();
        EXPECT_GE(shown.minX() + 0.5, textEnd + 5) << "the arrow after the drawn text";
        EXPECT_GE(label.frame().minX() + 0.5, 0);
        EXPECT_LE(shown.maxX(), title->bounds().width() + 0.5) << "the arrow inside the title view";
        // Truncation is checked both ways: a text that fits must not be marked as cut, and one
        // that does not fit must be.
        const bool fits = label.intrinsicContentSize().width <= label.bounds().width() + 0.5;
        EXPECT_EQ(label.isTruncated(), !fits);
    }
}

// The title's letters follow the text-size setting: 17 points at the default
// size, smaller and larger with the setting, at most 23 (the accessibility
// sizes would leave a phone's bar no room for a report's name).
TEST_F(NavigationTitleTest, TheTitlesFontFollowsTheTextSizeSetting) {
    const struct {
        UIKit::UIContentSizeCategory category;
        double points;
    } cases[] = {
        {UIKit::UIContentSizeCategory::extraSmall, 14},
        {UIKit::UIContentSizeCategory::large, 17},
        {UIKit::UIContentSizeCategory::extraExtraExtraLarge, 23},
        {UIKit::UIContentSizeCategory::accessibilityExtraExtraExtraLarge, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        // Set before the screen and the title exist, so that they are built under this text size.
        UIKit::PlatformSettings::setContentSizeCategory(c.category);
        // Each size gets a new screen and list in place of the fixture's, so no font chosen for
        // the previous size is carried along.
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(
            UIKit::UIViewController::make<ViewPickingScreen>());
        auto shown = std::static_pointer_cast<ViewPickingScreen>(navigation->viewControllers().front());
        UIKit::TestDriver driver(navigation);
        auto titles = UIKit::UIViewController::make<DropDownController>();
        shown->rows = {"All Work Orders", "My Orders"};
        shown->selected = 0;
        titles->setDataSource(shown);
        titles->setDelegate(shown);
        shown->setNavigationTitle("All Work Orders", std::nullopt, titles);
        driver.advance(1);
        auto title = titles->titleView();
        ASSERT_TRUE(title);
        EXPECT_DOUBLE_EQ(title->titleLabel()->font().pointSize(), c.points);
    }
    // The setting is shared by the whole process, so the default size is put back for the tests
    // that follow.
    UIKit::PlatformSettings::setContentSizeCategory(UIKit::UIContentSizeCategory::large);
}

// The application's own font, whose semibold is a condensed face of a family
// the machine also holds in a wider bold: the title is drawn in the face it
// was measured in, so the picture shows it inside the label, ending before
// the arrow, and a title too long for the bar cut short with a mark.
TEST_F(NavigationTitleTest, TheDrawnTitleEndsBeforeTheArrowInTheApplicationsFont) {
    // Real glyph widths are needed here, as the test compares the measured text with the drawn
    // one. The measurer is swapped only for this scope.
    const UIKit::ScopedTextMeasurer fonts(std::make_shared<UIKit::FreeTypeTextMeasurer>());
    auto& manager = FontManager::shared();
    const auto folder = manager.fontDirectory("1", "DejaVu Sans");
    ASSERT_TRUE(folder);
    // The font is laid where the manager looks for version "1" of this family, under the file name
    // of the weight the title uses, before the family is made current. Overwriting lets the test
    // run again over a file left from before.
    std::filesystem::create_directories(*folder);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
                               std::filesystem::path(*folder) / "SemiBold.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    manager.setCurrentFont("DejaVu Sans");
    manager.setCurrentFontVersion("1");
    // The destructor also runs when an ASSERT leaves the test early, so the custom font does not
    // reach other tests. It is declared after the measurer and therefore cleans up while that is
    // still in place.
    struct Restore {
        ~Restore() {
            FontManager::shared().setCurrentFont("");
            FontManager::shared().setCurrentFontVersion("");
            UIKit::FontRegistry::resetForTesting();
        }
    } restore;
    // If the manager fell back to the system font, everything below would pass or fail on the
    // wrong face.
    ASSERT_FALSE(manager.customFont(17, UIKit::UIFontWeight::semibold).isSystemFont());

    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    UIKit::TestDriver driver(navigation);
    screen->navigationItem().setLeftBarButtonItem(UIKit::UIBarButtonItem::withTitle("Menu"));
    screen->navigationItem().setRightBarButtonItems({UIKit::UIBarButtonItem::withTitle("Add")});
    for (const char* text :
         {"Work Order Board", "All Work Orders", "Every Open Work Order Of The Northern Region"}) {
        SCOPED_TRACE(text);
        attachList({text, "My Orders"}, 0);
        screen->setNavigationTitle(text, std::nullopt, list);
        driver.advance(1);
        auto title = list->titleView();
        ASSERT_TRUE(title);
        const auto& label = *title->titleLabel();
        const auto& arrow = *title->arrowImageView();
        ASSERT_FALSE(arrow.isHidden());
        // Both boxes are converted out of their own views into one common space, the one in which
        // the snapshot is sampled.
        const auto box = label.convert(label.bounds(), nullptr);
        const auto arrowBox = arrow.convert(arrow.bounds(), nullptr);
        const auto shot = driver.snapshot();
        ASSERT_TRUE(shot);
        const double scale = shot->scale();
        const auto& bitmap = shot->bitmap();
        // Positions are in points and the bitmap is in pixels: at a scale of 2, the point (10.5,
        // 20) is the pixel (21, 40).
        auto at = [&](double x, double y) { return bitmap.pixel(int(x * scale), int(y * scale)); };
        // The bar's own colour, beside the label in the title's margin.
        const auto bar = at(box.minX() - 3, box.midY());
        // Between the label's end and the arrow nothing is drawn: the text
        // stops inside its frame.
        int inked = 0;
        // Scans the gap in steps of half a point, keeping half a point away from the label and the
        // arrow so that their soft edges are not counted. With the label ending at 200 and the
        // arrow starting at 205, the columns run from 200.5 to 204.
        for (double x = box.maxX() + 0.5; x < arrowBox.minX() - 0.5; x += 0.5)
            for (double y = box.minY() + 1; y < box.maxY() - 1; y += 0.5)
                if (!(at(x, y) == bar)) ++inked;
        EXPECT_EQ(inked, 0) << "the title drawn past its label " << box.maxX() << " toward the arrow at "
                            << arrowBox.minX();
        // A gap of five points, with half a point allowed for rounding.
        EXPECT_GE(arrowBox.minX(), box.maxX() + 4.5);
        EXPECT_LE(arrowBox.maxX(), title->convert(title->bounds(), nullptr).maxX() + 0.5);
        const bool fits = label.intrinsicContentSize().width <= label.bounds().width() + 0.5;
        EXPECT_EQ(label.isTruncated(), !fits);
        // The check above would also hold if every text fitted. The longest one must really be
        // cut, so that the case of too little room is known to have been tried.
        if (std::string(text).size() > 30) {
            EXPECT_TRUE(label.isTruncated());
        }
    }
}

TEST_F(NavigationTitleTest, ListWithoutRowsCannotBeOpenedAndGivesNoSheet) {
    attachList({}, -1);
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    UIKit::TestDriver driver(navigation);
    screen->setNavigationTitle("Orders", std::nullopt, list);
    driver.advance(1);
    // The navigation bar lays its title view out.
    list->titleView()->setNeedsLayout();
    // layoutIfNeeded() only works when a layout is pending, which is why the view is marked first.
    list->titleView()->layoutIfNeeded();
    EXPECT_TRUE(list->titleView()->arrowImageView()->isHidden());
    // Hiding the arrow is not enough: the tap must be off as well, or it would open an empty list.
    EXPECT_FALSE(list->titleView()->tapGesture()->isEnabled());
    screen->showToolbarActionSheet(list);
    driver.advance(1);
    EXPECT_FALSE(driver.alert());
}

TEST_F(NavigationTitleTest, SheetReportsTheChoiceBeforeTheDisappearance) {
    attachList({"All Orders", "My Orders"}, 0);
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    UIKit::TestDriver driver(navigation);
    driver.advance(1);
    // The title was not set here, so the sheet has to work from the list alone. The step before it
    // brings the screen up, so that there is something to present the sheet on.
    screen->showToolbarActionSheet(list);
    driver.advance(1);
    ASSERT_TRUE(driver.alert());
    // Two actions for the two rows, and one more that is not a row.
    EXPECT_EQ(driver.alert()->actions.size(), 3u);
    ASSERT_TRUE(driver.tapAlertAction("My Orders"));
    driver.advance(1);
    // The sheet reports through the same delegate as the drop-down, with the row's index, and the
    // disappearance is told exactly once.
    EXPECT_EQ(screen->chosen, std::vector<long>{1});
    EXPECT_EQ(screen->disappearances, 1);
}

}  // namespace
