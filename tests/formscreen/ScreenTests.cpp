// The form screen's own rules: the registry's form entry, an empty screen,
// the footer each form and device gets, the cell pool of the column tables
// and the column count a section cell reads from its reuse identifier.

#include "FormScreenFixture.h"

#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/PlaceholderFieldCell.h"
#include "Form/LiveForm/Column/ColumnView.h"
#include "Form/LiveForm/Column/DequeueManager.h"
#include "Form/LiveForm/Column/SectionColumnViewCell.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"

#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace formscreen;
using ::testing::Contains;
using ::testing::Not;

namespace {

// Each test opens form screens in a simulated UIKit, or calls one helper class directly, and
// checks what a person would see: rows, footers, frames and visible texts. Forms come from JSON,
// from the fixture's helpers or from the sample applications, and reach the navigation stack
// through openScreen or the fixture. The device idiom and screen size are process-wide settings,
// so tests that loop over devices set them anew at the start of a round. Such rounds usually end
// by emptying the stack and settling, which keeps one round's texts out of the next.
class ScreenTest : public FormScreenFixture {
protected:
    // A screen built from a form, pushed over a plain first screen.
    std::shared_ptr<plexora::FormViewController> openScreen(const Form& form) {
        // The router's result has a more general type, and the cast gives null if it built some
        // other kind of screen.
        auto screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(form, plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        return screen;
    }
};

const std::string submitAndReset =
    R"([{"displayName": "Send", "type": "submit", "linkName": "send"},
        {"displayName": "Clear", "type": "reset", "linkName": "clear"}])";
const std::string submitOnly = R"([{"displayName": "Send", "type": "submit", "linkName": "send"}])";
// The draft button's own name is "Keep", yet the footer cases look for "Save as Draft", so the
// title on screen can't have come from this list.
const std::string withDraft =
    R"([{"displayName": "Send", "type": "submit", "linkName": "send"},
        {"displayName": "Clear", "type": "reset", "linkName": "clear"},
        {"displayName": "Keep", "type": "saveDraft", "linkName": "keep"}])";

TEST_F(ScreenTest, TheRegistryBuildsTheScreenForAComponentAndTheStandInWithout) {
    ASSERT_TRUE(plexora::ModuleRegistry::isRegistered(plexora::ScreenModule::form));
    // The same arguments object serves both builds. Only its component changes between them, so
    // that alone decides which screen comes back.
    plexora::FormModuleArguments arguments;
    // Without a component: the "not available" screen, never a developer screen.
    auto unavailable = std::dynamic_pointer_cast<plexora::UnavailableScreenViewController>(
        plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
    ASSERT_TRUE(unavailable);
    // Only the name of the call to use is looked for, which leaves the rest of the sentence free
    // to change.
    EXPECT_NE(unavailable->reason().find("FormRouter.createFormModule"), std::string::npos);

    arguments.component = *sampleComponent("field_service", "Add_Work_Order");
    auto screen = plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments);
    EXPECT_TRUE(std::dynamic_pointer_cast<plexora::FormViewController>(screen));
}

TEST_F(ScreenTest, WithoutAPresenterAPhoneShowsNoRowsAndATabletOnePlainCell) {
    // The phone round must come first: it runs on the device the fixture starts with, and nothing
    // in the loop switches back from the tablet.
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        if (tablet) useTablet();
        // Made directly instead of through the router, so that no form and no presenter are
        // attached.
        auto screen =
            UIKit::UIViewController::make<plexora::FormViewController>(UIKit::UITableViewStyle::grouped);
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
        navigation->setViewControllers({screen}, false);
        show(navigation);
        auto& table = *screen->tableView();
        EXPECT_EQ(table.numberOfSections(), 1);
        // The table still reports one section in both rounds. Only the row count differs: 0 on the
        // phone, 1 on the tablet.
        EXPECT_EQ(table.numberOfRows(0), tablet ? 1 : 0);
        EXPECT_EQ(table.tableFooterView(), nullptr);
        if (tablet) {
            auto cell = table.cellForRow(Foundation::IndexPath(0, 0));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->reuseIdentifier(), "cell");
        }
    }
}

TEST_F(ScreenTest, TheFooterFollowsTheButtonsTheDraftsAndTheDevice) {
    struct Case {
        const char* name;
        bool tablet;
        std::string buttons;
        // Whether the form offers drafts at all. It is independent of the button list, so a
        // saveDraft button can be listed while this is false.
        bool drafts;
        // "none", "normal" or "modern"
        std::string footer;
        // Titles that must be visible once the table is scrolled to its end. Apart from the draft
        // title, an extra one would go unnoticed.
        std::vector<std::string> shown;
    };
    // The modern footer appears in one combination only: a tablet, two buttons and no drafts.
    // Taking away one button or turning drafts on brings back the normal footer, and the phone has
    // the normal one whenever it has buttons.
    const Case cases[] = {
        {"phone without buttons", false, "[]", false, "none", {}},
        {"tablet without buttons", true, "[]", false, "none", {}},
        {"phone, two buttons", false, submitAndReset, false, "normal", {"Send", "Clear"}},
        {"tablet, two buttons", true, submitAndReset, false, "modern", {"Send", "Clear"}},
        {"tablet, one button", true, submitOnly, false, "normal", {"Send"}},
        {"tablet with drafts", true, withDraft, true, "normal", {"Send", "Clear", "Save as Draft"}},
        {"phone with drafts", false, withDraft, true, "normal", {"Send", "Clear", "Save as Draft"}},
        // A draft button of a form that offers no drafts keeps out of sight.
        {"phone, drafts off", false, withDraft, false, "normal", {"Send", "Clear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A tablet case leaves its settings behind. Without this reset "phone, two buttons", which
        // follows a tablet case, would run as a tablet and get the modern footer.
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        UIKit::PlatformSettings::setMainScreenSize({390, 844});
        if (c.tablet) useTablet();
        Form form = textForm({"name"}, c.buttons);
        // Set before the screen is built, so the footer is made with the flag already in place.
        form.isDraftsEnabled = c.drafts;
        auto screen = openScreen(form);
        ASSERT_TRUE(screen);
        auto& table = *screen->tableView();
        const auto footer = table.tableFooterView();
        if (c.footer == "none") {
            EXPECT_EQ(footer, nullptr);
            continue;
        }
        ASSERT_TRUE(footer);
        // This compares identity, not looks: the table must hold the very view the screen exposes.
        // The casts give both branches of the conditional one common type.
        EXPECT_EQ(footer, c.footer == "modern"
                              ? std::static_pointer_cast<UIKit::UIView>(screen->footerModernView())
                              : std::static_pointer_cast<UIKit::UIView>(screen->footerView()));
        EXPECT_EQ(footer->frame().width(), table.frame().width());
        // The footer lies below the last row, and texts() is meant to see its titles, so the table
        // goes to its end first.
        scrollToEnd(table);
        const auto seen = texts();
        for (const auto& title : c.shown) {
            EXPECT_THAT(seen, Contains(title));
        }
        // The "drafts off" case gives this check its weight, since its list does contain a
        // saveDraft button.
        if (!c.drafts) {
            EXPECT_THAT(seen, Not(Contains("Save as Draft")));
        }
        // Takes the old screen away before the next case, whose visible texts must be its own.
        navigation->setViewControllers({}, false);
        settle();
    }
}

TEST_F(ScreenTest, ThePoolHandsOutHeldCellsThenTheOldestThenNewOnes) {
    plexora::DequeueManager pool;
    // Kept in a variable because the same class is registered a second time further down.
    const auto plain = plexora::FieldCellClasses::named("SingleLineCell");
    pool.register_(plain, "singleLine", false);
    // The last argument marks the identifier as held: one cell is kept for it instead of a queue
    // of returned ones.
    pool.register_(plexora::FieldCellClasses::named("NotesCell"), "notes_remarks", true);

    // A held identifier answers its one live cell every time.
    auto held = pool.dequeueReusableCell("notes_remarks");
    ASSERT_TRUE(held);
    // Nothing was handed back in between, so a pooled identifier would have produced a second cell
    // here.
    EXPECT_EQ(pool.dequeueReusableCell("notes_remarks"), held);

    // Handed-back cells come out first in, first out; then fresh ones.
    auto first = pool.dequeueReusableCell("singleLine");
    // The first cell is still out, so the pool has to make another.
    auto second = pool.dequeueReusableCell("singleLine");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // The order of this list is the order of return: first, then second. A last-in, first-out pool
    // would fail the next two checks.
    pool.queueReusableCells(
        {plexora::QueuePair(first, "singleLine"), plexora::QueuePair(second, "singleLine")});
    EXPECT_EQ(pool.dequeueReusableCell("singleLine"), first);
    EXPECT_EQ(pool.dequeueReusableCell("singleLine"), second);
    // Both returned cells are out again, so the queue is empty and a third cell must be made.
    auto fresh = pool.dequeueReusableCell("singleLine");
    EXPECT_TRUE(fresh && fresh != first && fresh != second);

    // Registering again empties the pool; unregistering forgets the identifier.
    pool.queueReusableCell(fresh, "singleLine");
    pool.register_(plain, "singleLine", false);
    // The test still owns the old cell, so a new one can't happen to get the same address, and the
    // comparison proves that the queue was emptied.
    EXPECT_NE(pool.dequeueReusableCell("singleLine"), fresh);
    // Passing no class is how an identifier is unregistered. Asking for it afterwards gives null.
    pool.register_(std::nullopt, "singleLine", false);
    EXPECT_EQ(pool.dequeueReusableCell("singleLine"), nullptr);
    // A cell handed back under an unknown identifier is dropped, not pooled.
    pool.queueReusableCell(first, "nobody");
    EXPECT_EQ(pool.dequeueReusableCell("nobody"), nullptr);
}

TEST_F(ScreenTest, ASectionCellReadsItsColumnCountFromItsIdentifier) {
    // The count is the number after the last underscore, and that part must be a number
    // throughout: "contact_section_3" gives 3, while "contact_2x" falls back to 1. A missing
    // identifier, no number or nothing after the underscore also gives 1.
    const std::pair<std::optional<std::string>, int> cases[] = {
        {std::nullopt, 1},      {"contact_section_3", 3}, {"contact_section_1", 1},
        {"contact_section", 1}, {"contact_", 1},          {"contact_2x", 1},
    };
    for (const auto& [identifier, columns] : cases) {
        SCOPED_TRACE(identifier.value_or("none"));
        EXPECT_EQ(plexora::SectionColumnViewCellHelper::count(identifier), columns);
    }
}

// Columns share the screen less the strip's two 40-point insets, but are
// never narrower than 467 points; a lone column spans the whole strip.
TEST_F(ScreenTest, ColumnsShareTheWidthLessTheInsetsButNeverNarrowerThan467) {
    struct Case {
        const char* name;
        UIKit::CGFloat screenWidth;
        std::vector<int> fieldColumns;  // the column of each field, from 1
        // The expected width of each column from the first on. A 0 stands for a column without
        // fields, which must be hidden.
        std::vector<UIKit::CGFloat> widths;
    };
    // On 1200 points, 1200 - 80 = 1120 leaves 560 for each of two columns. On 1000 points the
    // share would be 920 / 2 = 460, so the minimum of 467 applies. With fields in the second
    // column only, the first still exists at width 0 and the second gets all of 1180 - 80 = 1100.
    const Case cases[] = {
        {"two columns, wide screen", 1200, {1, 2, 1}, {560, 560}},
        {"two columns, narrow screen", 1000, {1, 2}, {467, 467}},
        {"one column", 1180, {1, 1}, {1100}},
        {"second column only", 1180, {2, 2}, {0, 1100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The width varies by case, so idiom and size are set by hand instead of with useTablet().
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        UIKit::PlatformSettings::setMainScreenSize({c.screenWidth, 820});
        // The section comes first and has no leading comma. Each generated field brings its own,
        // which keeps the list valid JSON.
        std::string fields = R"({"type": "section", "linkName": "details", "displayName": "Details"})";
        for (std::size_t i = 0; i < c.fieldColumns.size(); ++i)
            fields += R"(, {"type": "singleLine", "linkName": "f)" + std::to_string(i) +
                      R"(", "displayName": "F)" + std::to_string(i) + R"(", "column": )" +
                      std::to_string(c.fieldColumns[i]) + "}";
        auto screen = openScreen(parseForm(
            R"({"linkName": "order", "displayName": "Order", "appLinkName": "demo", "appOwnerName": "owner",
                "buttons": [], "fields": [)" +
            fields + "]}"));
        ASSERT_TRUE(screen);
        auto cell = std::dynamic_pointer_cast<plexora::SectionColumnViewCell>(
            screen->tableView()->cellForRow(Foundation::IndexPath(0, 0)));
        ASSERT_TRUE(cell);
        const auto columns = cell->columnViews();
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(columns.size(), c.widths.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(columns[i]->frame().width(), c.widths[i]);
            EXPECT_EQ(columns[i]->isHidden(), c.widths[i] == 0);
        }
        navigation->setViewControllers({}, false);
        settle();
    }
}

}  // namespace

// The sample forms as a person first sees them: the first section's title and
// first row below the navigation bar and apart from each other, and each
// footer button's title once.
TEST_F(ScreenTest, TheSampleFormsStartBelowTheBarAndShowEachFooterTitleOnce) {
    struct Case {
        const char* application;
        const char* form;
        const char* title;
        const char* firstHeader;  // none when the form's first section has no title
        const char* firstRow;
    };
    // The second form's first section has no title, so for it only the first row is compared with
    // the bar.
    const Case cases[] = {
        {"field_catalog", "every_field", "Every Field", "Contact", "Customer name"},
        {"field_service", "Add_Work_Order", "Add Work Order", nullptr, "Technician"},
    };
    // Finds the first visible text that starts with the prefix, so a label may go on after the
    // given words. It returns a copy, which stays valid once the driver's list is gone.
    const auto find = [this](const std::string& prefix) -> std::optional<UIKit::VisibleText> {
        for (auto& item : driver->visibleTextItems())
            if (item.text.rfind(prefix, 0) == 0) return item;
        return std::nullopt;
    };
    for (const bool tablet : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.form) + (tablet ? " on a tablet" : " on a phone"));
            UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
            UIKit::PlatformSettings::setMainScreenSize({390, 844});
            if (tablet) useTablet();
            auto screen = openForm(c.application, c.form, c.title);
            ASSERT_TRUE(screen);
            auto& bar = navigation->navigationBar();
            // Converting to a null view gives window coordinates, so that the bar can be compared
            // with the frames of the visible texts.
            const double barBottom = bar.convert(bar.bounds(), nullptr).maxY();
            auto row = find(c.firstRow);
            ASSERT_TRUE(row);
            // Touching the bar is allowed, overlapping it is not.
            EXPECT_GE(row->frame.minY(), barBottom);
            if (c.firstHeader) {
                auto header = find(c.firstHeader);
                ASSERT_TRUE(header);
                EXPECT_GE(header->frame.minY(), barBottom);
                EXPECT_LE(header->frame.maxY(), row->frame.minY()) << "the section title over its first row";
            }
            scrollToEnd(*screen->tableView());
            const auto seen = texts();
            // Counting, instead of just looking for the title, also catches a button drawn twice.
            for (const char* button : {"Submit", "Reset"})
                EXPECT_EQ(std::count(seen.begin(), seen.end(), button), 1) << button;
            navigation->setViewControllers({}, false);
            settle();
        }
    }
}

// The first field takes the focus once the form has faded in, unless the
// person scrolled the form meanwhile: the first field then shown may start
// above the screen, and focusing it would take the form back there.
TEST_F(ScreenTest, TheFirstFieldTakesTheFocusAfterTheFadeUnlessThePersonScrolledMeanwhile) {
    std::string fields = R"({"type": "address", "linkName": "site", "displayName": "Site", "subFields": [
        {"type": "addressLine1", "linkName": "l1", "displayName": "Street"},
        {"type": "addressLine2", "linkName": "l2", "displayName": "Street 2"},
        {"type": "city", "linkName": "city", "displayName": "City"},
        {"type": "postalCode", "linkName": "zip", "displayName": "Postal code"}]})";
    // Thirty more rows make the form taller than the screen, so that there is something to scroll.
    for (int i = 1; i <= 30; ++i)
        fields += R"(, {"type": "singleLine", "linkName": "l)" + std::to_string(i) +
                  R"(", "displayName": "Line )" + std::to_string(i) + R"("})";
    const Form form = parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                                    "appOwnerName": "owner", "buttons": [], "fields": [)" +
                                fields + "]}");
    for (const bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled ? "scrolled while fading in" : "left at its top");
        auto screen = openScreen(form);
        auto& table = *screen->tableView();
        if (scrolled) {
            // The scroll has to happen before the clock moves on, while the form is still fading
            // in.
            ASSERT_TRUE(driver->scroll(table, {0, 150}));
        }
        // Read after the scroll and before the clock advances, so a later jump back to the first
        // field would show as a difference.
        const auto offset = table.contentOffset();
        driver->advance(1);
        auto* street = driver->findTextInput("Street");
        ASSERT_TRUE(street);
        // Street is the first input inside the address field. It has the focus in the untouched
        // round and must not have it in the scrolled one.
        EXPECT_EQ(street->isFirstResponder(), !scrolled);
        if (scrolled) {
            EXPECT_EQ(table.contentOffset(), offset) << "the form stays where the person left it";
        }
        navigation->setViewControllers({}, false);
        settle();
    }
}
