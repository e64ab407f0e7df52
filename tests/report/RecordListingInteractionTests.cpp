/*
 * Row interactions go into a TestPresenter, and the tests read back what it recorded in `choices`:
 * the action, the menu position and the view it came from. The fixture first gives the presenter's
 * state a report with one record and a chosen set of tap actions, because an interaction is
 * resolved against that state. The last test needs no presenter and calls ReportActionUtility
 * directly for the display limit and the permission filter.
 */
#include "ReportPresenterFakes.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "UIKit/UITableViewCell.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using plexora::ReportAction;
using plexora::ReportInteraction;
using MenuKind = Reports::MenuItem::Kind;
using Reports::MenuPosition;

// Sets only the kind and the name. Two items built from the same arguments compare equal, which is
// how the tests check an action against a freshly made one.
Reports::MenuItem item(MenuKind kind, const std::string& name) {
    Reports::MenuItem made;
    made.kind = kind;
    made.name = name;
    return made;
}

class RecordListingInteractionTest : public ::testing::Test {
protected:
    std::shared_ptr<TestPresenter> presenter = std::make_shared<TestPresenter>();
    std::shared_ptr<UIKit::UITableViewCell> cell = std::make_shared<UIKit::UITableViewCell>();

    // An empty list leaves the rowTap key out of the map instead of storing an empty entry. The
    // report and records are replaced on each call but `choices` is not cleared, so counts add up
    // across loads on one presenter.
    void loadWithTapActions(std::vector<Reports::MenuItem> items) {
        auto report = childReport();
        Reports::DataBlock block;
        if (!items.empty()) block.menuActions[MenuPosition::rowTap] = std::move(items);
        report.baseReport = Reports::BaseReport{{block}, std::nullopt};
        presenter->state().report = report;
        // Only row 0 has a record; the tests use other indexes to stand for rows without one.
        presenter->state().records = {record("r0", {})};
    }
    void tap() { presenter->didInteract(ReportInteraction::onTap({0, 0}, cell)); }
    // The offline marks and the network flag are set through static and free functions, so they
    // would outlast the fixture and leak into later tests, also when an ASSERT ends a test early.
    void TearDown() override {
        RIRavaRodidirov::OfflineReports::reset();
        RIRavaRodidirov::setNetworkAvailable(true);
    }
};

TEST_F(RecordListingInteractionTest, TapChoosesTheOnlyActionOrTheMoreMenu) {
    loadWithTapActions({item(MenuKind::viewRecord, "View")});
    tap();
    ASSERT_EQ(presenter->choices.size(), 1u);
    EXPECT_EQ(presenter->choices[0].action, ReportAction::menuItem(item(MenuKind::viewRecord, "View")));
    EXPECT_EQ(presenter->choices[0].position, MenuPosition::rowTap);
    EXPECT_EQ(presenter->choices[0].sourceView, cell->contentViewPtr());

    // Same presenter as before, so the new choice is the second one, at index 1. With two
    // candidates neither is picked, and the tap leads to the menu.
    loadWithTapActions({item(MenuKind::viewRecord, "View"), item(MenuKind::edit, "Edit")});
    tap();
    ASSERT_EQ(presenter->choices.size(), 2u);
    EXPECT_EQ(presenter->choices[1].action, ReportAction::more(0));
}

TEST_F(RecordListingInteractionTest, TapDoesNothingWithoutAnAllowedTapAction) {
    struct Case {
        const char* name;
        std::vector<Reports::MenuItem> items;
        std::optional<OMLKit::EmbedProperties> embed;
        bool loaded;
    };
    // Each case breaks one condition: the first has a valid action but no report, the second has a
    // report but no rowTap entry, the third has a single action that the embed setting filters
    // out.
    const std::vector<Case> cases{
        {"no report", {item(MenuKind::viewRecord, "View")}, std::nullopt, false},
        {"no tap entry", {}, std::nullopt, true},
        {"edit hidden by the embedding page", {item(MenuKind::edit, "Edit")},
         OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{{"kq_MobileViewEditRecord", "false"}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter = std::make_shared<TestPresenter>();
        loadWithTapActions(c.items);
        // Has to follow the load, which would otherwise put a report back.
        if (!c.loaded) presenter->state().report.reset();
        presenter->embed = c.embed;
        tap();
        EXPECT_TRUE(presenter->choices.empty());
    }
}

TEST_F(RecordListingInteractionTest, CustomActionIsChosenDirectlyButNotOffline) {
    loadWithTapActions({item(MenuKind::customAction, "Approve")});
    tap();
    ASSERT_EQ(presenter->choices.size(), 1u);
    EXPECT_TRUE(presenter->choices[0].action.isCustomAction());

    RIRavaRodidirov::OfflineReports::setSaved("crm", "orders_report", true);
    RIRavaRodidirov::setNetworkAvailable(false);
    tap();
    // The count is still 1 from the online tap, so the offline tap added nothing.
    EXPECT_EQ(presenter->choices.size(), 1u) << "the offline filter drops the custom action";
}

TEST_F(RecordListingInteractionTest, LongPressOverflowAndSwipesActOnTheRowsRecord) {
    // No tap actions are loaded, which shows that long press, overflow and swipes do not depend on
    // a rowTap entry.
    loadWithTapActions({});
    auto sender = std::make_shared<UIKit::UIView>();
    auto swipe = ReportAction::menuItem(item(MenuKind::delete_, "Delete"));
    presenter->didInteract(ReportInteraction::longPress({0, 0}, cell));
    presenter->didInteract(ReportInteraction::overflowMenu({0, 0}, sender));
    presenter->didInteract(ReportInteraction::leftSwipeAction(swipe, {0, 0}));
    presenter->didInteract(ReportInteraction::rightSwipeAction(swipe, {0, 0}));
    ASSERT_EQ(presenter->choices.size(), 4u);
    EXPECT_EQ(presenter->choices[0].action, ReportAction::more(0));
    EXPECT_EQ(presenter->choices[0].position, MenuPosition::longPress);
    EXPECT_EQ(presenter->choices[0].sourceView, cell->contentViewPtr());
    EXPECT_EQ(presenter->choices[1].position, MenuPosition::overflowMenu);
    // The overflow menu keeps the sender itself as source view, while a long press uses the cell's
    // content view and a swipe has none.
    EXPECT_EQ(presenter->choices[1].sourceView, sender);
    EXPECT_EQ(presenter->choices[2].action, swipe);
    EXPECT_EQ(presenter->choices[2].position, MenuPosition::leftSwipe);
    EXPECT_EQ(presenter->choices[2].sourceView, nullptr);
    EXPECT_EQ(presenter->choices[3].position, MenuPosition::rightSwipe);

    presenter->choices.clear();
    // Index 5 and index 9 lie past the single record and -1 lies before it, so both ends of the
    // range are covered.
    presenter->didInteract(ReportInteraction::longPress({5, 0}, cell));
    presenter->didInteract(ReportInteraction::leftSwipeAction(swipe, {-1, 0}));
    presenter->didInteract(ReportInteraction::onTap({9, 0}, cell));
    EXPECT_TRUE(presenter->choices.empty()) << "rows without a record do nothing";
}

TEST(ReportActionUtility, DisplayableActionsAndPermissionFilter) {
    using plexora::ReportActionUtility;
    auto actions = ReportActionUtility::reportActions(
        {item(MenuKind::viewRecord, "a"), item(MenuKind::edit, "b"), item(MenuKind::delete_, "c")});
    EXPECT_EQ(ReportActionUtility::displayableActions({actions[0]}, 1, {.customActions = true}),
              (std::vector{actions[0]}));
    // The menu takes up one of the allowed places. With three actions, a limit of 1 leaves room
    // for the menu alone, more(0), and a limit of 2 gives the first action followed by more(1). A
    // single action under a limit of 1 needs no menu.
    EXPECT_EQ(ReportActionUtility::displayableActions(actions, 1, {.customActions = true}),
              (std::vector{ReportAction::more(0)}));
    EXPECT_EQ(ReportActionUtility::displayableActions(actions, 2, {.customActions = true}),
              (std::vector{actions[0], ReportAction::more(1)}));
    ReportAction::Permissions noExport;
    noExport.export_ = false;
    auto kept = ReportActionUtility::filterMenuItems(
        {item(MenuKind::export_, "file"), item(MenuKind::print, "p")}, noExport);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].kind, MenuKind::print);
}

}  // namespace
