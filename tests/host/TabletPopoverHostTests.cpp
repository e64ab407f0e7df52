// A form's choice list on a tablet, in the popover it opens in: as tall as
// its choices (the list scrolling only when the screen has no room for
// them all), on the side of the field with room, pointing at the field,
// its arrow's tip on the field's edge, and never over the navigation bar,
// left to right and right to left.

#include "BuildPaths.h"
#include "HostScript.h"
#include "SampleHost.h"

#include "Html/View/WebView.h"
#include "Utilities/Translator.h"

#include "UIKit/Keyboard.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "WebKit/WKWebView.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tabletpopover {
namespace {

struct Opening {
    const char* name;
    const char* language;  // empty: the device's own
    int scroll;
    const char* field;
    bool allFit;  // every choice fits in the room on the popover's side
    bool above;   // opens above the field
};

void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

UIKit::CGRect inWindow(const UIKit::UIView& view) {
    return view.convert(view.bounds(), static_cast<const UIKit::UIView*>(nullptr));
}

// Holds the pages' height measurements from its making until it goes (or
// is released): a page the browser measures early or late changes no row
// while a test looks.
struct HeldMeasurements : WebKit::WKWebView::MeasurementHold {
    HeldMeasurements()
        : MeasurementHold(
              [](const std::string& script) { return script == plexora::WebView::maximumHeightScript; }) {}
};

// The sample host on a tablet, in a language of its own ("" reads left to right).
class TabletHost {
public:
    explicit TabletHost(const std::string& language) : m_language(language) {}
    // Runs steps as the sample host reads them; the first run starts the device.
    ::testing::AssertionResult run(const std::string& script) {
        std::string all = script;
        if (!m_started) {
            all = "device tablet\n" + (m_language.empty() ? "" : "language " + m_language + "\n") + script;
            m_started = true;
        }
        auto steps = samplehost::parseScript(all);
        if (!steps.hasValue()) return ::testing::AssertionFailure() << steps.error().text();
        std::ostringstream out;
        if (!m_host.run(*steps, out).hasValue()) return ::testing::AssertionFailure() << out.str();
        return ::testing::AssertionSuccess();
    }
    UIKit::TestDriver& driver() { return *m_host.driver(); }

private:
    static samplehost::HostOptions sampleOptions() {
        samplehost::HostOptions options;
        options.resources = plx::build::resourcesDir();
        return options;
    }

    std::string m_language;
    samplehost::HostOptions m_options = sampleOptions();
    samplehost::SampleHost m_host{m_options};
    bool m_started = false;
};

class TabletChoicePopoverTest : public ::testing::TestWithParam<Opening> {};

TEST_P(TabletChoicePopoverTest, ThePopoverFitsItsChoicesBesideTheFieldAndClearOfTheBar) {
    const Opening& c = GetParam();
    TabletHost host(c.language);
    ASSERT_TRUE(host.run("open plexora_demo/field_catalog every_field\n"));
    // The pages scrolled into view stay at their estimates until the checks
    // are done, however fast the browser measures them.
    HeldMeasurements measuring;
    ASSERT_TRUE(host.run("scroll " + std::to_string(c.scroll) + "\nwait 1\n"));
    auto& driver = host.driver();
    auto navigation = driver.visibleNavigationController();
    ASSERT_TRUE(navigation);
    const UIKit::CGRect bar = inWindow(navigation->navigationBar());

    UIKit::UIView* value = driver.findView([&](const UIKit::UIView& view) {
        return view.accessibilityIdentifier() == c.field && driver.isVisible(view);
    });
    ASSERT_TRUE(value) << c.field;
    // The tap lands on the value's row, the view the popover points at.
    UIKit::UIView* row = value->superview();
    ASSERT_TRUE(row);
    const UIKit::CGRect anchor = inWindow(*row);
    // Where the row is drawn, by hit test rather than by conversion: the
    // edge the arrow must reach.
    auto* window = driver.window().get();
    const auto onRow = [&](UIKit::CGFloat y) {
        auto* hit = window->hitTest({anchor.midX(), y}, nullptr);
        return hit && (hit == row || hit->isDescendant(row));
    };
    EXPECT_TRUE(onRow(anchor.minY() + 1) && !onRow(anchor.minY() - 1))
        << "the row is drawn where its frame says";
    ASSERT_TRUE(driver.tap(*row));
    driver.advance(2);

    UIKit::UIView* popover = driver.findViewByAccessibilityId("choice_pan_view");
    ASSERT_TRUE(popover);
    const UIKit::CGRect frame = inWindow(*popover);
    auto* list = dynamic_cast<UIKit::UITableView*>(driver.findView([&](const UIKit::UIView& view) {
        return dynamic_cast<const UIKit::UITableView*>(&view) && view.isDescendant(popover);
    }));
    ASSERT_TRUE(list);
    const UIKit::CGRect listFrame = inWindow(*list);

    auto presented = driver.presentedController();
    auto placed = std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(
        presented ? presented->presentationController() : nullptr);
    ASSERT_TRUE(placed);
    auto source = placed->sourceView();
    ASSERT_TRUE(source);
    EXPECT_EQ(source.get(), row) << "the popover points at the tapped row";
    // The arrow stands its height (13 pt) off the popover's edge; its tip
    // touches the row's near edge.
    constexpr UIKit::CGFloat arrow = 13;
    if (c.above) {
        EXPECT_EQ(placed->arrowDirection(), UIKit::UIPopoverArrowDirection::down);
        EXPECT_NEAR(frame.maxY() + arrow, anchor.minY(), 0.5) << "the tip reaches the row's top";
    } else {
        EXPECT_EQ(placed->arrowDirection(), UIKit::UIPopoverArrowDirection::up);
        EXPECT_NEAR(frame.minY() - arrow, anchor.maxY(), 0.5) << "the tip reaches the row's bottom";
    }
    EXPECT_GE(frame.minY(), bar.maxY()) << "clear of the navigation bar";
    EXPECT_FALSE(frame.intersects(anchor)) << "the field stays in sight";
    EXPECT_EQ(frame.maxY() <= anchor.minY(), c.above);
    EXPECT_NEAR(frame.midX(), anchor.midX(), 1) << "pointing at the field";
    EXPECT_NEAR(listFrame.maxY(), frame.maxY(), 0.5) << "no room under the last choice";
    if (c.allFit) {
        EXPECT_LE(list->contentSize().height, list->bounds().height() + 0.5) << "every choice shows";
        EXPECT_LT(frame.height(), 300) << frame.height();
    } else {
        EXPECT_GT(list->contentSize().height, list->bounds().height())
            << "the list scrolls in the room there is";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Openings, TabletChoicePopoverTest,
    ::testing::Values(
        Opening{"three choices, below the field", "", 900, "Value: Priority", true, false},
        Opening{"three choices, right to left", "ar", 900, "Value: Priority", true, false},
        Opening{"three choices, above a low field", "", 733, "Value: Priority", true, true},
        Opening{"fourteen choices, above a low field", "", 1123, "Value: ERP account", false, true},
        // The user fields load their choices as the picker opens; the
        // page arriving refreshes the row in place, so the popover
        // still has the tapped row to point at.
        Opening{"a user field, below it", "", 1276, "Value: Engineer", true, false},
        Opening{"a user field, above a low field", "", 1076, "Value: Engineer", true, true},
        Opening{"a users field, right to left", "ar", 1400, "Value: Helpers", true, false},
        Opening{"a users field, above it, right to left", "ar", 1200, "Value: Helpers", true, true}));

// The form reached through the application's shell: the person scrolls to a
// low user field and taps it. The form's rows stay where they were while the
// picker opens and its choices arrive (sections scrolled away keep their
// heights), so the popover stands beside the field it points at.
TEST(TabletUserPopoverTest, ATappedLowUserFieldKeepsItsPlaceAndThePopoverPointsAtIt) {
    for (const char* language : {"", "ar"}) {
        SCOPED_TRACE(*language ? language : "left to right");
        TabletHost host(language);
        ASSERT_TRUE(
            host.run("launch field_catalog\nwait 2\ntap \"Every Field\"\nwait 3\n"
                     "scroll to \"Value: Engineer\"\nwait 1\n"));
        // A page measured late would move the rows for reasons of its own.
        HeldMeasurements measuring;
        auto& driver = host.driver();
        UIKit::UIView* value = driver.findView([&](const UIKit::UIView& view) {
            return view.accessibilityIdentifier() == "Value: Engineer" && driver.isVisible(view);
        });
        ASSERT_TRUE(value);
        UIKit::UIView* row = value->superview();
        ASSERT_TRUE(row);
        UIKit::UITableView* form = nullptr;
        for (auto* level = row->superview(); level; level = level->superview())
            if (auto* table = dynamic_cast<UIKit::UITableView*>(level)) form = table;
        ASSERT_TRUE(form) << "the form's own table holds the row";
        const UIKit::CGRect before = inWindow(*row);
        const UIKit::CGSize contentBefore = form->contentSize();
        const UIKit::CGPoint offsetBefore = form->contentOffset();

        ASSERT_TRUE(driver.tap(*row));
        driver.advance(2);

        ASSERT_TRUE(row->window()) << "the tapped row is still on screen";
        const UIKit::CGRect after = inWindow(*row);
        EXPECT_EQ(form->contentSize().height, contentBefore.height) << "the form's rows do not shrink";
        EXPECT_EQ(form->contentOffset().y, offsetBefore.y);
        EXPECT_EQ(after.minY(), before.minY()) << "the row stays where it was tapped";

        auto presented = driver.presentedController();
        auto placed = std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(
            presented ? presented->presentationController() : nullptr);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->sourceView().get(), row);
        UIKit::UIView* popover = driver.findViewByAccessibilityId("choice_pan_view");
        ASSERT_TRUE(popover);
        const UIKit::CGRect frame = inWindow(*popover);
        EXPECT_FALSE(frame.intersects(after)) << "the popover leaves its field in sight";
        constexpr UIKit::CGFloat arrow = 13;
        if (placed->arrowDirection() == UIKit::UIPopoverArrowDirection::down)
            EXPECT_NEAR(frame.maxY() + arrow, after.minY(), 0.5);
        else
            EXPECT_NEAR(frame.minY() - arrow, after.maxY(), 0.5);
        EXPECT_NEAR(frame.midX(), after.midX(), 1) << "pointing at the field";
    }
}

struct PickerOpening {
    const char* name;
    const char* language;  // empty: the device's own
    const char* field;
    const char* pick;  // the pick step's argument, as a script writes it
};

void PrintTo(const PickerOpening& opening, std::ostream* out) {
    *out << opening.name;
}

class TabletPickerPopoverTest : public ::testing::TestWithParam<PickerOpening> {};

// The person scrolls past the rich text row (its page still loading, its row
// at its estimate), taps a date or time field and turns the picker while the
// page measures itself and the row above grows: the field stays where the
// popover's arrow points. The page's measurement is held until the picker
// shows, however fast the browser is.
TEST_P(TabletPickerPopoverTest, APageMeasuredAboveThePickedFieldLeavesTheFieldUnderTheArrow) {
    const PickerOpening& c = GetParam();
    TabletHost host(c.language);
    ASSERT_TRUE(host.run("open plexora_demo/field_catalog every_field\n"));
    HeldMeasurements measuring;
    ASSERT_TRUE(host.run("scroll 700\n"));
    auto& driver = host.driver();
    UIKit::UIView* value = driver.findView([&](const UIKit::UIView& view) {
        return view.accessibilityIdentifier() == c.field && driver.isVisible(view);
    });
    ASSERT_TRUE(value) << c.field;
    UIKit::UIView* row = value->superview();
    ASSERT_TRUE(row);
    UIKit::UITableView* form = nullptr;
    for (auto* level = row->superview(); level; level = level->superview())
        if (auto* table = dynamic_cast<UIKit::UITableView*>(level)) form = table;
    ASSERT_TRUE(form);

    ASSERT_TRUE(host.run(std::string("tap \"") + c.field + "\"\nwait 1\n"));
    auto presented = driver.presentedController();
    auto placed = std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(
        presented ? presented->presentationController() : nullptr);
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->sourceView().get(), row) << "the popover points at the tapped row";
    const UIKit::CGRect before = inWindow(*row);
    const UIKit::CGFloat contentBefore = form->contentSize().height;

    measuring.release();
    // A dump waits, as a person reading does, for the pages to measure themselves.
    ASSERT_TRUE(host.run(std::string("pick \"") + c.pick + "\"\ndump\n"));
    ASSERT_EQ(driver.presentedController(), presented) << "the picker is still open";
    EXPECT_GT(form->contentSize().height, contentBefore) << "the page above measured while the picker showed";
    const UIKit::CGRect after = inWindow(*row);
    EXPECT_EQ(after.minY(), before.minY()) << "the field stays where it was tapped";
    EXPECT_EQ(after.height(), before.height());

    const auto tipInContainer = placed->arrowTip();
    ASSERT_TRUE(tipInContainer);
    const UIKit::CGPoint tip = placed->containerView()->convert(*tipInContainer, driver.window().get());
    if (placed->arrowDirection() == UIKit::UIPopoverArrowDirection::down)
        EXPECT_NEAR(tip.y, after.minY(), 0.5) << "the tip touches the row's top";
    else
        EXPECT_NEAR(tip.y, after.maxY(), 0.5) << "the tip touches the row's bottom";
    EXPECT_GE(tip.x, after.minX());
    EXPECT_LE(tip.x, after.maxX());
    EXPECT_FALSE(inWindow(*presented->view()).intersects(after)) << "the picker leaves its field in sight";
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, TabletPickerPopoverTest,
    ::testing::Values(PickerOpening{"a date", "", "Value: Visit date", "2027-03-14"},
                      PickerOpening{"a date, right to left", "ar", "Value: Visit date", "2027-03-14"},
                      PickerOpening{"a date and time", "", "Value: Arrival", "2027-03-16"},
                      PickerOpening{"a time, right to left", "ar", "Value: Slot", "04 45 30 PM"}));

// The person opens a low field's list with a search (a lookup's, a CRM
// field's cleared of its record), above the field, and types in the search:
// the keyboard rises over the field. The form scrolls the field up to the
// keyboard's edge and the list stands again above it, its arrow on the
// field's top.
TEST(TabletSearchPopoverTest, TheKeyboardOfTheSearchLeavesTheFieldUnderTheArrow) {
    const struct {
        const char* list;
        const char* reach;  // the steps that bring the field low on the screen
        bool deselect;      // its record opened from it and deselected first
        const char* field;
        const char* typed;
    } lists[] = {
        {"a lookup", "scroll 1070\n", false, "Value: Work order", "kitchen"},
        {"a CRM field's", "scroll to \"Asha Verma\"\ntap \"Asha Verma\"\nwait 1\n", true,
         "Value: CRM contact", "kochi"},
    };
    for (const auto& list : lists)
        for (const char* language : {"", "ar"}) {
            SCOPED_TRACE(std::string(list.list) + ", " + (*language ? language : "left to right"));
            TabletHost host(language);
            ASSERT_TRUE(host.run("open plexora_demo/field_catalog every_field\n"));
            HeldMeasurements measuring;
            ASSERT_TRUE(host.run(std::string(list.reach) + "wait 1\n"));
            if (list.deselect) {
                ASSERT_TRUE(host.run("tap \"" + plexora::KQLocalizedString("recordlisting.label.deselect") +
                                     "\"\nwait 1\nscroll to \"" + list.field + "\"\nwait 1\n"));
            }
            auto& driver = host.driver();
            UIKit::UIView* value = driver.findView([&](const UIKit::UIView& view) {
                return view.accessibilityIdentifier() == list.field && driver.isVisible(view);
            });
            ASSERT_TRUE(value);
            UIKit::UIView* row = value->superview();
            ASSERT_TRUE(row);
            ASSERT_TRUE(driver.tap(*row));
            driver.advance(2);
            auto presented = driver.presentedController();
            auto placed = std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(
                presented ? presented->presentationController() : nullptr);
            ASSERT_TRUE(placed);
            ASSERT_EQ(placed->sourceView().get(), row);
            ASSERT_EQ(placed->arrowDirection(), UIKit::UIPopoverArrowDirection::down)
                << "the list opens above";

            UIKit::UIView* search = driver.findView([&](const UIKit::UIView& view) {
                return dynamic_cast<const UIKit::UITextField*>(&view) &&
                       view.isDescendant(presented->view().get());
            });
            ASSERT_TRUE(search);
            ASSERT_TRUE(driver.typeInto(*search, list.typed));
            driver.advance(2);
            ASSERT_EQ(driver.presentedController(), presented) << "the list is still open";
            ASSERT_TRUE(row->window()) << "the field is still on screen";

            const UIKit::CGRect field = inWindow(*row);
            ASSERT_TRUE(UIKit::Keyboard::isVisible()) << "typing shows the keyboard";
            EXPECT_LE(field.maxY(), UIKit::Keyboard::frame().minY() + 0.5)
                << "the field stands clear of the keyboard";
            const auto tipInContainer = placed->arrowTip();
            ASSERT_TRUE(tipInContainer);
            const UIKit::CGPoint tip =
                placed->containerView()->convert(*tipInContainer, driver.window().get());
            EXPECT_NEAR(tip.y, field.minY(), 0.5) << "the tip touches the field's top";
            EXPECT_GE(tip.x, field.minX());
            EXPECT_LE(tip.x, field.maxX());
            EXPECT_FALSE(inWindow(*presented->view()).intersects(field))
                << "the list leaves its field in sight";
        }
}

// The person taps a CRM field's record or, cleared, the field itself: the
// service's answer refreshes the row, and the popover still points at it.
TEST(TabletCrmPopoverTest, TheServicesAnswerLeavesThePopoverOnItsField) {
    for (const char* language : {"", "ar"}) {
        SCOPED_TRACE(*language ? language : "left to right");
        TabletHost host(language);
        ASSERT_TRUE(
            host.run("open plexora_demo/field_catalog every_field\nscroll to \"Asha Verma\"\nwait 1\n"));
        HeldMeasurements measuring;
        auto& driver = host.driver();
        UIKit::UIView* value = driver.findView([&](const UIKit::UIView& view) {
            return view.accessibilityIdentifier() == "Value: CRM contact" && driver.isVisible(view);
        });
        ASSERT_TRUE(value);
        UIKit::UIView* row = value->superview();
        ASSERT_TRUE(row);
        const UIKit::CGRect field = inWindow(*row);
        ASSERT_TRUE(driver.tap(*row));
        driver.advance(2);

        auto presented = driver.presentedController();
        auto placed = std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(
            presented ? presented->presentationController() : nullptr);
        ASSERT_TRUE(placed) << "the record opens in a popover";
        auto source = placed->sourceView();
        ASSERT_TRUE(source && source->window()) << "its source is still on screen";
        EXPECT_EQ(source.get(), row) << "the popover points at the tapped row";
        EXPECT_EQ(inWindow(*source), field) << "the row stays where it was tapped";
        const auto tipInContainer = placed->arrowTip();
        ASSERT_TRUE(tipInContainer);
        const UIKit::CGPoint tip = placed->containerView()->convert(*tipInContainer, driver.window().get());
        if (placed->arrowDirection() == UIKit::UIPopoverArrowDirection::down)
            EXPECT_NEAR(tip.y, field.minY(), 0.5) << "the tip touches the row's top";
        else
            EXPECT_NEAR(tip.y, field.maxY(), 0.5) << "the tip touches the row's bottom";
        EXPECT_GE(tip.x, field.minX());
        EXPECT_LE(tip.x, field.maxX());
    }
}

}  // namespace
}  // namespace tabletpopover
