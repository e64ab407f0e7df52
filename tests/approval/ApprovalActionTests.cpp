// A task's summary and the approver's actions, as a person uses them on a
// phone: review or recall from the summary's bar, a comment, the server's
// confirmation, and the list and summary following; a refused action shown
// as an error with nothing lost; and each module freed when it goes.

#include "ApprovalFixture.h"

#include "Approval/ApprovalActionController/ApproverActionViewController.h"
#include "Approval/ApprovalColorConstants.h"
#include "Approval/ApprovalSummary/ApprovalSummaryRouter.h"
#include "Approval/ApprovalSummary/iphone/ApprovalSummaryIphoneViewController.h"

#include "Parent/ParentNavigationController.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"

#include "Foundation/RunLoop.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UITextView.h"

#include "support/FaultyCore.h"
#include "support/FileSizeLimit.h"
#include "support/OtherProgramsLock.h"

#include "RIRavaRodidirov/SQLiteStatement.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace approval_tests {

namespace {

bool holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Adds the approver's steps to the fixture: openRow, openAction and comment follow the order of
// the screens, and each expects the screen left by the one before. pendingIDsOnServer asks the
// backend behind the screens, so a test can tell a list that merely looks right from a store that
// is.
class ApprovalActionTest : public ApprovalTest {
protected:
    // Taps the list's row and waits for the summary to load.
    ApprovalSummaryIphoneViewController& openRow(long section, long row) {
        auto& table = *list().tableView();
        EXPECT_TRUE(driver->tapCell(table, section, row));
        driver->advance(1);
        auto summary =
            std::dynamic_pointer_cast<ApprovalSummaryIphoneViewController>(driver->topViewController());
        // The function returns a reference, and gtest's ASSERT macros work only in functions
        // returning void, so this check is an EXPECT. The helper's own pointer ends here, so the
        // reference is good only while the navigation stack keeps the screen.
        EXPECT_TRUE(summary);
        return *summary;
    }
    // barTitle is the text as shown, so a test in another language passes the translated word.
    ApproverActionViewController& openAction(const std::string& barTitle) {
        EXPECT_TRUE(driver->tapText(barTitle));
        driver->advance(1);
        auto action = std::dynamic_pointer_cast<ApproverActionViewController>(driver->topViewController());
        EXPECT_TRUE(action);
        return *action;
    }
    void comment(const std::string& text) {
        // The comment field is recognised by its place: a text view whose grandparent is an
        // ApprovalCommentCell. A failed ASSERT leaves only this helper, so the test itself runs on
        // after it.
        auto* field = dynamic_cast<UIKit::UITextView*>(driver->findView([](const UIKit::UIView& view) {
            return dynamic_cast<const UIKit::UITextView*>(&view) && view.superview() &&
                   dynamic_cast<const ApprovalCommentCell*>(view.superview()->superview());
        }));
        ASSERT_TRUE(field);
        ASSERT_TRUE(driver->typeInto(*field, text));
    }
    // An empty result covers both a summary without a bar and a bar without buttons.
    std::vector<std::string> barTitles(ApprovalSummaryIphoneViewController& summary) {
        std::vector<std::string> titles;
        if (auto bar = summary.bottomBar())
            for (const auto& button : bar->buttons()) titles.push_back(button->titleLabel().text());
        return titles;
    }
    std::vector<std::string> pendingIDsOnServer() {
        std::vector<std::string> ids;
        bool answered = false;
        // backend is asked directly, not through recorder, so this check adds nothing to the calls
        // a test counts.
        backend->fetchRecentApprovalList(
            RR::ApprovalAPIInfo::make(approvals(RR::ComponentType::pendingApprovals)),
            [&](RR::Result<RR::Approval> answer) {
                // Set before the check below it, because a failed ASSERT returns from the lambda;
                // the wait then still ends at once.
                answered = true;
                ASSERT_TRUE(answer);
                for (const auto& task : answer->approvalTasks) ids.push_back(task.recordID);
            });
        // The store's roads answer on the main queue.
        Foundation::RunLoop::main().runUntil([&] { return answered; }, 20);
        EXPECT_TRUE(answered);
        return ids;
    }
};

// Follows one task through the whole path: list, summary, action screen, confirmation, list again,
// and then the completed list with the history the approval left.
TEST_F(ApprovalActionTest, ApprovingWithACommentTakesTheTaskFromPendingIntoCompleted) {
    open(RR::ComponentType::pendingApprovals);
    const auto record = list().approvalData().groupedTasks()[0][0].recordID;
    auto& summary = openRow(0, 0);
    EXPECT_EQ(summary.title(), "Approval summary");
    ASSERT_TRUE(summary.dataSource().approvalSummary());
    EXPECT_EQ(summary.dataSource().approvalSummary()->recordValues.size(), 3u);
    EXPECT_EQ(summary.tableView()->numberOfSections(), 1);  // no history yet
    EXPECT_EQ(barTitles(summary), (std::vector<std::string>{"Review"}));
    // The table gives up 54 points at the bottom to the bar; at the end of the test the same
    // constraint is 0, when no action is offered.
    EXPECT_EQ(summary.tableViewBottomConstraint()->constant(), -54);

    auto& action = openAction("Review");
    EXPECT_EQ(action.title(), "Review");
    auto& rows = *action.tableView();
    ASSERT_EQ(rows.numberOfRows(1), 2);
    // The cells are made through the data source, which gives one for a row whether or not it is
    // on the screen.
    auto approve = std::dynamic_pointer_cast<ApprovalButtonCell>(
        rows.dataSource()->cellForRow(rows, Foundation::IndexPath::forRow(0, 1)));
    auto reject = std::dynamic_pointer_cast<ApprovalButtonCell>(
        rows.dataSource()->cellForRow(rows, Foundation::IndexPath::forRow(1, 1)));
    EXPECT_EQ(approve->titleLabel().text(), "Approve");
    EXPECT_EQ(reject->titleLabel().text(), "Reject");
    EXPECT_EQ(reject->titleLabel().textColor(), *ApprovalColorConstants::approvalButtonDestructiveColor());
    EXPECT_EQ(approve->titleLabel().textColor(),
              *ApprovalColorConstants::approvalSummaryActionButtonTitleColor());

    comment("Go ahead");
    EXPECT_EQ(action.comment(), "Go ahead");
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    // One tap has to reach the service exactly once, with the chosen status and the comment as
    // typed.
    ASSERT_EQ(recorder->actions.size(), 1u);
    EXPECT_EQ(recorder->actions[0].first, RR::ApprovalStatus::approve);
    EXPECT_EQ(recorder->actions[0].second, "Go ahead");
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "The task was approved.");
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    driver->advance(1);

    // Back on the list, without the task; the server agrees.
    EXPECT_EQ(driver->topViewController().get(), &list());
    EXPECT_FALSE(holds(shownRecordIDs(), record));
    EXPECT_FALSE(holds(pendingIDsOnServer(), record));

    // The completed list shows it first, and its summary the history entry,
    // stamped with the clock's time, and no actions.
    open(RR::ComponentType::completedApprovals);
    ASSERT_FALSE(shownRecordIDs().empty());
    EXPECT_EQ(shownRecordIDs().front(), record);
    auto& done = openRow(0, 0);
    // The history is a section of its own: the summary had one section before the approval and has
    // two now, with the entry at section 1, row 0.
    ASSERT_EQ(done.tableView()->numberOfSections(), 2);
    auto& table = *done.tableView();
    auto history = std::dynamic_pointer_cast<ApprovalSummaryHistoryCell>(
        table.dataSource()->cellForRow(table, Foundation::IndexPath::forRow(0, 1)));
    ASSERT_TRUE(history);
    EXPECT_EQ(history->approverTitleLabel().text(), "APPROVED BY");
    EXPECT_EQ(history->submitterLabel().text(), "Alex Morgan");
    EXPECT_EQ(history->actionPeriodlabel().text(), "19 Dec 2026 at 11:30 AM");
    EXPECT_EQ(history->commentsLabel().text(), "Go ahead");
    EXPECT_TRUE(barTitles(done).empty());
    EXPECT_EQ(done.tableViewBottomConstraint()->constant(), 0);
}

TEST_F(ApprovalActionTest, RejectAndRecallEachEndTheTaskWithTheirOwnMessage) {
    struct Case {
        long section, row;  // in the pending list
        std::string bar, choice, message;
        RR::ApprovalStatus status;
        std::vector<std::string> offered;
    };
    // Rows are named by place, not by record. Ending the first case's task takes row 1 out of
    // section 0, where row 0 remains, so section 1 still is the one the second case means.
    const Case cases[] = {
        // A work order Alex approves.
        {0, 1, "Review", "Reject", "The task was rejected.", RR::ApprovalStatus::reject, {"Review"}},
        // Alex's own purchase request, waiting on Priya: his to recall.
        {1, 1, "Recall", "Recall", "The task was recalled.", RR::ApprovalStatus::recall, {"Recall"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        open(RR::ComponentType::pendingApprovals);
        const auto record =
            list().approvalData().groupedTasks()[std::size_t(c.section)][std::size_t(c.row)].recordID;
        auto& summary = openRow(c.section, c.row);
        EXPECT_EQ(barTitles(summary), c.offered);
        openAction(c.bar);
        ASSERT_TRUE(driver->tapRow(c.choice));
        driver->advance(1);
        ASSERT_FALSE(recorder->actions.empty());
        // back() is the newest action, so it does not matter whether earlier rounds' actions are
        // still recorded.
        EXPECT_EQ(recorder->actions.back().first, c.status);
        EXPECT_EQ(recorder->actions.back().second, "");  // no comment: sent empty
        auto alert = driver->alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message, c.message);
        ASSERT_TRUE(driver->tapAlertAction("OK"));
        driver->advance(1);
        EXPECT_FALSE(holds(shownRecordIDs(), record));
        EXPECT_FALSE(holds(pendingIDsOnServer(), record));
    }
}

TEST_F(ApprovalActionTest, AnApprovedTaskStaysGoneWhenTheFilteredListPagesOnAndNoPendingOneIsSkipped) {
    open(RR::ComponentType::pendingApprovals);
    // Tapping the title opens the choice of forms; picking one narrows the list to it.
    list().titleViewTapped();
    driver->advance(1);
    ASSERT_TRUE(driver->tapRow("Work Order"));
    driver->advance(1);
    ASSERT_EQ(shownRecordIDs().size(), 10u) << "the first page of the twelve work orders";
    const auto approved = list().approvalData().groupedTasks()[0][0].recordID;
    openRow(0, 0);
    openAction("Review");
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    driver->advance(1);
    ASSERT_EQ(shownRecordIDs().size(), 9u);

    scrollListToBottom();
    driver->pump();
    // Of twelve work orders ten were held; approving one leaves nine held and eleven on the
    // server. The next page therefore starts at 9 and brings the last two, 9 + 2 = 11. Starting at
    // 10 would pass over the one that moved up into place 9.
    ASSERT_EQ(recorder->pages.size(), 2u);
    EXPECT_EQ(recorder->pages[1].from, 9) << "the next page starts after the nine still held";
    const auto shown = shownRecordIDs();
    EXPECT_FALSE(holds(shown, approved)) << "the approved task does not come back";
    EXPECT_EQ(shown.size(), 11u) << "every other work order, none skipped";
    // The server's own page is compared by identifier, since the count of eleven alone would not
    // notice a wrong task standing in for a skipped one.
    std::vector<std::string> onServer;
    bool answered = false;
    backend->fetchApprovalList(RR::ApprovalAPIInfo::make(approvals(RR::ComponentType::pendingApprovals)),
                               "Add_Work_Order", 1, [&](RR::Result<RR::Approval> answer) {
                                   answered = true;
                                   ASSERT_TRUE(answer);
                                   for (const auto& task : answer->approvalTasks)
                                       onServer.push_back(task.recordID);
                               });
    Foundation::RunLoop::main().runUntil([&] { return answered; }, 20);
    ASSERT_TRUE(answered);
    for (const auto& id : onServer) EXPECT_TRUE(holds(shown, id)) << id << " is shown";
}

TEST_F(ApprovalActionTest, TheCommentRowGrowsWithItsTextAndShrinksBackWhenCleared) {
    open(RR::ComponentType::pendingApprovals);
    openRow(0, 0);
    auto& action = openAction("Review");
    auto& rows = *action.tableView();
    // Here the table itself is asked, which returns the cell on the screen; a fresh one from the
    // data source would not feel the typing.
    auto cell =
        std::dynamic_pointer_cast<ApprovalCommentCell>(rows.cellForRow(Foundation::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    // 40 is the height of the empty row, and clearing the text has to bring back exactly that. The
    // grown height is only compared with it, as it depends on how the text wraps.
    EXPECT_EQ(cell->heightConstraint().constant(), 40);
    EXPECT_FALSE(cell->placeHolderLabel().isHidden());
    comment(
        "The pressure valve was replaced last month, so the drop points at the pump seal; please order the "
        "seal kit with the visit and check the expansion vessel too.");
    EXPECT_GT(cell->heightConstraint().constant(), 40);
    EXPECT_TRUE(cell->placeHolderLabel().isHidden());
    ASSERT_TRUE(driver->clearText(cell->commentTextView()));
    EXPECT_EQ(cell->heightConstraint().constant(), 40);
    EXPECT_FALSE(cell->placeHolderLabel().isHidden());
    // Clearing the view must reach the controller too, or a removed comment would still be sent.
    EXPECT_EQ(action.comment(), "");
}

TEST_F(ApprovalActionTest, ARefusedActionShowsItsErrorAndLosesNothing) {
    open(RR::ComponentType::pendingApprovals);
    const auto record = list().approvalData().groupedTasks()[0][0].recordID;
    openRow(0, 0);
    auto& action = openAction("Review");
    comment("Checked on site");
    // Meanwhile the task went to another approver's hands: this user is no longer its approver.
    backend->setApprovalUser("sam.okafor@fieldservice.example");
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    // The refusal is told on the screen itself and not as an alert; an alert here would be the
    // confirmation of an action that was not taken.
    EXPECT_FALSE(driver->alert());
    const auto texts = driver->visibleTexts();
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Only the task's approver may approve or reject it.") !=
                texts.end());
    // The screen stays with its comment; the task stays in the list and on the server.
    EXPECT_EQ(driver->topViewController().get(), &action);
    EXPECT_EQ(action.comment(), "Checked on site");
    EXPECT_TRUE(holds(shownRecordIDs(), record));
    backend->setApprovalUser("");
    EXPECT_TRUE(holds(pendingIDsOnServer(), record));
}

TEST_F(ApprovalActionTest, AnInfoMessageFollowsTheConfirmationBeforeTheListUpdates) {
    // Set before the action, so that its answer carries a message with a title of its own, which
    // comes as a second alert.
    recorder->info = RR::ApprovalInfo{"The order goes to purchasing next.", "Next step"};
    open(RR::ComponentType::pendingApprovals);
    const auto record = list().approvalData().groupedTasks()[0][0].recordID;
    openRow(0, 0);
    openAction("Review");
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    driver->advance(1);
    auto info = driver->alert();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, "Next step");
    EXPECT_EQ(info->message, "The order goes to purchasing next.");
    // The task leaves the list only after the second OK; at this point the action is confirmed but
    // the list still shows it.
    EXPECT_TRUE(holds(shownRecordIDs(), record));
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    driver->advance(1);
    EXPECT_FALSE(holds(shownRecordIDs(), record));
}

TEST_F(ApprovalActionTest, ASummaryWithoutTheListBelowReloadsAfterTheAction) {
    // As a notification opens it: the summary alone on its navigation stack.
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    // These fields are what the module needs to load the summary by itself, since no list hands it
    // a task.
    ReportModuleArguments arguments;
    arguments.component = approvals(RR::ComponentType::pendingApprovals);
    arguments.recordID = "4101";
    arguments.approvalID = "AP-1001";
    arguments.formLinkName = "Add_Work_Order";
    screen = ModuleRegistry::build(ScreenModule::approvalSummary, arguments);
    auto summary = std::dynamic_pointer_cast<ApprovalSummaryIphoneViewController>(screen);
    ASSERT_TRUE(summary);
    // screen is the navigation's root, so there is no list to go back to and the app must stay on
    // the summary.
    navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    driver->pump();
    EXPECT_EQ(barTitles(*summary), (std::vector<std::string>{"Review"}));
    openAction("Review");
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    driver->advance(1);
    EXPECT_EQ(driver->topViewController(), screen);
    // Fetched twice, once on opening and once after the action: the reload is what brings the
    // history entry and removes the Review button.
    EXPECT_EQ(recorder->summaries, (std::vector<std::string>{"AP-1001", "AP-1001"}));
    // Acted on: the history holds the approval and nothing is offered any more.
    EXPECT_TRUE(barTitles(*summary).empty());
    EXPECT_EQ(summary->dataSource().approvalSummary()->history.size(), 1u);
}

TEST_F(ApprovalActionTest, ActionsFollowTheSummarysButtonsOnlyOnThePendingList) {
    using S = RR::ApprovalStatus;
    using T = ApprovalActionType;
    struct Case {
        RR::ComponentType list;
        std::vector<S> buttons;
        std::vector<T> offered;
    };
    // Approve and reject both fall under one review entry, and recall is its own. The completed
    // list offers nothing although it has buttons, nor does a waiting button on the pending list.
    // With approve given before recall the result still is recall, review, so the order does not
    // follow the buttons.
    const Case cases[] = {
        {RR::ComponentType::completedApprovals, {S::approve, S::recall}, {}},
        {RR::ComponentType::pendingApprovals, {}, {}},
        {RR::ComponentType::pendingApprovals, {S::reject}, {T::review}},
        {RR::ComponentType::pendingApprovals, {S::approve, S::recall}, {T::recall, T::review}},
        {RR::ComponentType::pendingApprovals, {S::waiting}, {}},
    };
    for (const auto& c : cases) {
        RR::ApprovalSummary summary;
        summary.componentType = c.list;
        // The title is the same "b" throughout, so only the status and the list's type can make a
        // difference.
        for (auto status : c.buttons) summary.buttons.push_back({"b", status});
        EXPECT_EQ(offeredActionTypes(summary), c.offered);
    }
    EXPECT_EQ(statuses(T::review), (std::vector<S>{S::approve, S::reject}));
    EXPECT_EQ(statuses(T::recall), (std::vector<S>{S::recall}));
    // The way back from a title: Recall gives recall, while Approve is answered with the review
    // type it belongs to.
    EXPECT_EQ(approvalActionType("Recall"), T::recall);
    EXPECT_EQ(approvalActionType("Approve"), T::review);
}

TEST_F(ApprovalActionTest, BarTitlesAlignOutwardAndHistorySwapsSidesRightToLeft) {
    using T = ApprovalActionType;
    using A = UIKit::NSTextAlignment;
    struct Case {
        bool rightToLeft;
        std::vector<T> types;
        std::vector<A> alignments;
    };
    // Two buttons align towards the outer edges, which trade places when the layout runs right to
    // left; a single button is centred in either direction.
    const Case cases[] = {
        {false, {T::recall, T::review}, {A::left, A::right}},
        {true, {T::recall, T::review}, {A::right, A::left}},
        {false, {T::review}, {A::center}},
        {true, {T::recall}, {A::center}},
    };
    RR::ApprovalRecordHistory entry{"Priya Nair", "18 Dec 2026", "08:00 AM", "", RR::ApprovalStatus::waiting};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rightToLeft ? "right to left" : "left to right");
        // Set before the bar and the cell are made, so both are built under the direction being
        // checked.
        UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(
            c.rightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                          : UIKit::UISemanticContentAttribute::unspecified);
        auto bar = UIKit::UIView::make<ApprovalSummaryBottomBarView>(c.types);
        std::vector<A> shown;
        for (const auto& button : bar->buttons()) shown.push_back(button->titleLabel().textAlignment());
        EXPECT_EQ(shown, c.alignments);

        // A history line of any other status: no title, no image, the labels on the reading side.
        ApprovalSummaryHistoryCell cell(UIKit::UITableViewCellStyle::default_, "history");
        cell.refresh(ApprovalHistoryCellModel(entry));
        EXPECT_EQ(cell.approverTitleLabel().text(), "");
        EXPECT_FALSE(cell.statusIndicator().image());
        EXPECT_EQ(cell.commentsLabel().textAlignment(), c.rightToLeft ? A::right : A::left);
        EXPECT_EQ(cell.actionPeriodlabel().text(), "18 Dec 2026 at 08:00 AM");
    }
    // The attribute is shared by the whole process; left set, it would turn the layout of tests
    // that run afterwards.
    UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(
        UIKit::UISemanticContentAttribute::unspecified);
}

// An application whose user reads Arabic: the summary and the action screen
// speak it and lay out from the right.
TEST_F(ApprovalActionTest, AnArabicApplicationReadsItsApprovalsInArabicFromTheRight) {
    const auto application = RR::Application::minimal("plexora_demo", "field_service");
    // The language is stored under the application's own key before the module is built, so the
    // texts are looked up in it from the start.
    Foundation::UserDefaults::standard().set(Foundation::PropertyListValue("ar"),
                                             ApplicationUtil::languageCodeKey(application));
    ReportModuleArguments arguments;
    arguments.component = approvals(RR::ComponentType::pendingApprovals);
    screen = ModuleRegistry::build(ScreenModule::approvalList, arguments);
    auto stack = UIKit::UIViewController::make<ParentNavigationController>(screen);
    setParentApplication(*stack, application);
    // Words and direction are two settings here: the stored code for the words, and the layout on
    // the navigation controller for the side things start from.
    setLanguageLayout(*stack, RR::Language::Layout::rightToLeft);
    navigation = stack;
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    driver->pump();

    auto& summary = openRow(0, 0);
    EXPECT_EQ(summary.title(), "ملخص الموافقة");
    EXPECT_EQ(barTitles(summary), (std::vector<std::string>{"مراجعة"}));
    EXPECT_EQ(summary.view()->effectiveUserInterfaceLayoutDirection(),
              UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
    // The field names stand on the right, their values to their left.
    auto* name = driver->findView("Problem");
    auto* value = driver->findView("Boiler pressure drop");
    ASSERT_TRUE(name && value);
    // In the mirrored layout the name's left edge lies beyond the value's right edge, so the two
    // stand side by side without overlapping.
    EXPECT_GT(driver->visibleRect(*name).minX(), driver->visibleRect(*value).maxX());

    auto& action = openAction("مراجعة");
    EXPECT_EQ(action.title(), "مراجعة");
    auto* heading = dynamic_cast<UIKit::UILabel*>(driver->findView("تعليق"));
    ASSERT_TRUE(heading) << "the comment's heading";
    EXPECT_EQ(heading->effectiveTextAlignment(), UIKit::NSTextAlignment::right);
    EXPECT_TRUE(driver->findView("اختياري")) << "the comment's placeholder";
}

TEST_F(ApprovalActionTest, SummaryAndActionScreensAreFreedWhenTheyGo) {
    open(RR::ComponentType::pendingApprovals);
    auto& summary = openRow(0, 0);
    // Only weak pointers, plain references and a raw pointer are kept, so the test itself holds
    // none of these objects alive. They are gathered while the screens are up, as there is no way
    // to reach them afterwards.
    std::weak_ptr<UIKit::UIViewController> weakSummary = summary.sharedController();
    std::weak_ptr<ApprovalSummaryPresenterProtcol> weakPresenter = summary.presenter();
    auto* presenter = dynamic_cast<ApprovalSummaryPresenter*>(summary.presenter().get());
    ASSERT_TRUE(presenter);
    std::weak_ptr<ApprovalSummaryInteractor> weakInteractor = presenter->interactorInput();
    std::weak_ptr<ApprovalSummaryRouter> weakRouter = presenter->router();
    auto& action = openAction("Review");
    std::weak_ptr<UIKit::UIViewController> weakAction = action.sharedController();
    // The first back leaves the action screen and the second the summary; the pump after them lets
    // work still queued run, since a queued block could hold the last reference.
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    pump();
    EXPECT_TRUE(weakAction.expired());
    EXPECT_TRUE(weakSummary.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakInteractor.expired());
    EXPECT_TRUE(weakRouter.expired());
}

// --- Under a core that goes wrong ------------------------------------------------------------------

namespace {
// Has to be longer than the time-out of a request, as the tests look for the time-out message
// right after advancing by this much.
constexpr double approvalsPastTheTimeout = 61;
bool showsAny(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
}  // namespace

// An approval that fails, stalls, or answers late or unreadably ends in a
// message that can be dismissed, never a "Loading…" left for good; the
// comment stays. One answered twice is confirmed once.
TEST_F(ApprovalActionTest, AnActionUnderEveryFaultEndsInAMessageAndKeepsTheComment) {
    faults::FaultyCore core;
    const struct {
        faults::Fault fault;
        const char* name;
        const char* told;
    } cases[] = {
        // An answer that could not be read may be that of an action taken.
        {faults::Fault::fail, "fail",
         "The request timed out. The change may already be made; trying again will not make it twice."},
        {faults::Fault::garbage, "garbage",
         "The request timed out. The change may already be made; trying again will not make it twice."},
        {faults::Fault::stall, "stall",
         "The request timed out. The change may already be made; trying again will not make it twice."},
        {faults::Fault::late, "late",
         "The request timed out. The change may already be made; trying again will not make it twice."},
        {faults::Fault::twice, "twice", "The task was approved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a newly opened list and takes whatever task is first, as a round
        // that went through has removed its own.
        open(RR::ComponentType::pendingApprovals);
        openRow(0, 0);
        auto& action = openAction("Review");
        comment("Checked on site");
        // Faults are set by call name and here only after the screens have loaded, so nothing but
        // the approval itself meets one.
        core.set("executeApprovalAction", c.fault);
        ASSERT_TRUE(driver->tapRow("Approve"));
        driver->advance(approvalsPastTheTimeout);
        const auto texts = driver->visibleTexts();
        EXPECT_FALSE(showsAny(texts, "Loading…")) << "a loader past the time-out";
        // Twice is the one case told as a success straight away: an alert shows it, and once that
        // is closed no second one may follow from the repeated answer.
        if (c.fault == faults::Fault::twice) {
            auto alert = driver->alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message, c.told);
            ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
            driver->advance(1);
            EXPECT_FALSE(driver->alert()) << "confirmed once";
        } else {
            EXPECT_TRUE(showsAny(texts, c.told)) << ::testing::PrintToString(texts);
            ASSERT_TRUE(driver->tapButton("Dismiss"));
            driver->advance(1);
            EXPECT_FALSE(showsAny(driver->visibleTexts(), "Dismiss"));
            EXPECT_EQ(action.comment(), "Checked on site");
            // Lets go of an answer held back. In the late case it arrives now and has to be told;
            // in the other cases of this branch no alert may appear.
            core.releaseLate();
            driver->advance(1);
            if (c.fault == faults::Fault::late) {
                // The action's own answer, late, is what was stored: told.
                auto alert = driver->alert();
                ASSERT_TRUE(alert) << "the late answer of an action taken is not told";
                EXPECT_EQ(alert->message, "The task was approved.");
                ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
                driver->advance(1);
            } else {
                EXPECT_FALSE(driver->alert()) << "an action never answered is told as taken";
            }
        }
        core.set("executeApprovalAction", faults::Fault::none);
        // A failed round may leave an alert or a screen open, and later rounds would then fail for
        // that reason alone, so the loop stops at the first.
        if (HasFailure()) break;
    }
}

// An approval answered after the time-out and tried again before the answer
// came: the retry carries the first attempt's key, so the task is acted on
// once, the retry is answered as the first was (not "already been acted on")
// and the late first answer tells nothing twice.
TEST_F(ApprovalActionTest, AnApprovalAnsweredLateAndTriedAgainIsActedOnOnceAndToldAsStored) {
    faults::FaultyCore core;
    open(RR::ComponentType::pendingApprovals);
    // A copy, because the store is asked about this task at the end, when it is long gone from the
    // list.
    const auto task = list().approvalData().groupedTasks()[0][0];
    openRow(0, 0);
    auto& action = openAction("Review");
    comment("Checked on site");
    core.set("executeApprovalAction", faults::Fault::late);
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(approvalsPastTheTimeout);
    EXPECT_TRUE(showsAny(
        driver->visibleTexts(),
        "The request timed out. The change may already be made; trying again will not make it twice."))
        << ::testing::PrintToString(driver->visibleTexts());
    ASSERT_TRUE(driver->tapButton("Dismiss"));
    driver->advance(1);
    EXPECT_EQ(action.comment(), "Checked on site");
    // Lifted while the first answer is still held back, so the retry is answered at once and
    // overtakes it.
    core.set("executeApprovalAction", faults::Fault::none);
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert) << ::testing::PrintToString(driver->visibleTexts());
    EXPECT_EQ(alert->message, "The task was approved.");
    ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
    driver->advance(1);
    // Released only after the retry was confirmed and its alert closed, so an alert found below
    // can come from nothing but the first attempt.
    core.releaseLate();
    driver->advance(1);
    EXPECT_FALSE(driver->alert()) << "the first attempt's late answer told again";
    // Two writes went out and carry one key. The first must not be empty, or two empty keys would
    // pass the comparison.
    ASSERT_EQ(recorder->writeKeys.size(), 2u);
    EXPECT_FALSE(recorder->writeKeys[0].empty());
    EXPECT_EQ(recorder->writeKeys[0], recorder->writeKeys[1]) << "the retry is another write";
    // The store: the task approved, one history entry with the comment.
    std::optional<RR::Result<RR::ApprovalSummary>> stored;
    backend->fetchApprovalSummary(
        task.form.linkName, task.recordID, task.approvalID, approvals(RR::ComponentType::completedApprovals),
        [&](RR::Result<RR::ApprovalSummary> answer) { stored = std::move(answer); });
    Foundation::RunLoop::main().runUntil([&] { return stored.has_value(); }, 20);
    // Two layers to tell apart: the outer optional is empty until an answer comes, and the Result
    // inside says whether it is a value or an error. Both are checked before history is read.
    ASSERT_TRUE(stored && *stored);
    ASSERT_EQ((*stored)->history.size(), 1u) << "acted on more than once";
    EXPECT_EQ((*stored)->history[0].status, RR::ApprovalStatus::approve);
    EXPECT_EQ((*stored)->history[0].comments, "Checked on site");
    EXPECT_FALSE(holds(pendingIDsOnServer(), task.recordID));
}

// The list and the summary: a failed, stalled or unreadable answer is told,
// never an empty list's "No approval tasks" or a blank summary.
TEST_F(ApprovalActionTest, AListOrSummaryThatCannotBeReadIsToldNotShownEmpty) {
    faults::FaultyCore core;
    for (const auto fault : {faults::Fault::fail, faults::Fault::stall, faults::Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Set before the list is opened, because opening it already sends the request.
        core.set("fetchRecentApprovalList", fault);
        open(RR::ComponentType::pendingApprovals);
        driver->advance(approvalsPastTheTimeout);
        const auto texts = driver->visibleTexts();
        EXPECT_FALSE(showsAny(texts, "No approval tasks"));
        EXPECT_FALSE(showsAny(texts, "Loading is taking longer than expected."));
        EXPECT_FALSE(texts.empty());
        // Only the stall has its wording pinned here; for the other two it is enough that
        // something is said and that it is not the empty list's text.
        if (fault == faults::Fault::stall) {
            EXPECT_TRUE(showsAny(texts, "The request timed out. Please try again."))
                << ::testing::PrintToString(texts);
        }
    }
    core.set("fetchRecentApprovalList", faults::Fault::none);

    open(RR::ComponentType::pendingApprovals);
    core.set("fetchApprovalSummary", faults::Fault::stall);
    auto& stalled = openRow(0, 0);
    driver->advance(approvalsPastTheTimeout);
    EXPECT_TRUE(showsAny(driver->visibleTexts(), "The request timed out. Please try again."));
    EXPECT_EQ(stalled.title(), "Approval summary");
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);

    // An answer that arrives and succeeds but has nothing in it, unlike the stall it replaces.
    core.answerWith<RR::ApprovalSummary>("fetchApprovalSummary", RR::ApprovalSummary{});
    openRow(0, 0);
    EXPECT_TRUE(showsAny(driver->visibleTexts(), "No data available.")) << "an empty summary says so";
}

// An approvals file that cannot be read is not a list without tasks.
TEST_F(ApprovalActionTest, AnUnreadableApprovalsFileIsToldNotShownAsNoTasks) {
    // The process number keeps runs that happen at once out of each other's folders; a folder left
    // by an earlier run is removed first.
    const auto folder = fs::temp_directory_path() / ("plx-approval-unreadable-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The file is spoiled in a copy, as the sample application in the resources serves other tests
    // as well.
    fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", folder / "sample",
             fs::copy_options::recursive);
    // The array and the object are never closed, so this is not valid JSON, though the file is
    // there and can be opened.
    std::ofstream(folder / "sample/apps/plexora_demo/field_service/approvals.json", std::ios::trunc)
        << "{\"tasks\": [";
    auto unreadable = std::make_shared<RR::LocalBackend>(folder / "sample", folder / "data");
    RR::ServiceLocator::setBackend(unreadable);
    RR::KQApprovalService::setShared(unreadable);
    open(RR::ComponentType::pendingApprovals);
    driver->advance(1);
    const auto texts = driver->visibleTexts();
    EXPECT_FALSE(showsAny(texts, "No approval tasks")) << ::testing::PrintToString(texts);
    EXPECT_FALSE(texts.empty());
    // The screens go first, then the service, and the folder last, so nothing on the screen still
    // reads from it when it is removed.
    screen.reset();
    driver.reset();
    navigation.reset();
    RR::KQApprovalService::setShared(nullptr);
    fs::remove_all(folder);
}

// A data folder whose disk is full before the approvals were ever read: the
// pending and completed lists say the store's reason, on a phone and a tablet.
TEST_F(ApprovalActionTest, OnAFullDiskTheListsSayTheStoresReason) {
    const auto data = fs::temp_directory_path() / ("plx-approval-full-" + std::to_string(::getpid()));
    fs::remove_all(data);
    // Watches the fixture's store without holding it. The check below proves that nothing else
    // does either, so the store made next is the only one and starts under the size limit.
    std::weak_ptr<RR::LocalBackend> gone = backend;
    RR::ServiceLocator::reset();
    RR::KQApprovalService::setShared(nullptr);
    recorder.reset();
    backend.reset();
    ASSERT_TRUE(gone.expired());
    {
        // The limit of 24 * 1024 = 24,576 bytes stands in for the full disk and lasts as long as
        // this block. The store is made and closed inside it, so it never gets the room it lacks.
        plx::test::FileSizeLimit full(24 * 1024);
        backend =
            std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", data);
        RR::ServiceLocator::setBackend(backend);
        RR::KQApprovalService::setShared(backend);
        // Two lists on two kinds of device make four screens, each opened anew against the same
        // store.
        for (const auto type : {RR::ComponentType::pendingApprovals, RR::ComponentType::completedApprovals})
            for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
                SCOPED_TRACE(std::to_string(int(type)) +
                             (idiom == UIKit::UIUserInterfaceIdiom::pad ? " tablet" : " phone"));
                open(type, idiom);
                driver->advance(1);
                const auto texts = driver->visibleTexts();
                EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
                    return text.find("The approvals store cannot be written") != std::string::npos;
                })) << ::testing::PrintToString(texts);
                EXPECT_FALSE(showsAny(texts, "An error occurred. Please try again."));
                EXPECT_FALSE(showsAny(texts, "No approval tasks"));
            }
        screen.reset();
        driver.reset();
        navigation.reset();
        RR::KQApprovalService::setShared(nullptr);
        RR::ServiceLocator::reset();
        backend.reset();
    }
    fs::remove_all(data);
}

// A store another program holds: both lists say it is in use, in the words
// the report's list says, with the main thread kept from its loop by one
// short wait at most; let go, the list opened again shows its tasks.
TEST_F(ApprovalActionTest, AStoreAnotherProgramHoldsIsSaidAsInUseAndTheTasksShowOnceLetGo) {
    // Shows first that the store has tasks, so that the lists below can only be without them
    // because of the lock.
    open(RR::ComponentType::pendingApprovals);
    driver->advance(1);
    ASSERT_FALSE(shownRecordIDs().empty());
    // Every connection to the store closed, so that the other program can take the whole file.
    screen.reset();
    driver.reset();
    navigation.reset();
    RR::ServiceLocator::reset();
    RR::KQApprovalService::setShared(nullptr);
    recorder.reset();
    DBManager::resetShared();
    std::weak_ptr<RR::LocalBackend> gone = backend;
    backend.reset();
    // If anything still held the backend, its open connection could keep the other program from
    // its lock, and the test would check the wrong thing.
    ASSERT_TRUE(gone.expired());
    // In an optional, so the lock can be given back in the middle of the test by reset.
    std::optional<plx::test::OtherProgramsLock> lock;
    lock.emplace(dataFolder() / RR::LocalBackend::databaseFileName, 120);
    ASSERT_TRUE(lock->holds()) << "no other program holds the store";
    // Taken before the new backend is made, so a wait while it opens the store is counted too.
    const auto waitsBefore = RR::mainThreadStoreWaits();
    backend =
        std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", dataFolder());
    RR::ServiceLocator::setBackend(backend);
    recorder = std::make_shared<ApprovalRequestRecorder>(backend);
    RR::KQApprovalService::setShared(recorder);
    for (const auto type : {RR::ComponentType::pendingApprovals, RR::ComponentType::completedApprovals}) {
        SCOPED_TRACE(type == RR::ComponentType::pendingApprovals ? "pending" : "completed");
        open(type);
        driver->advance(2);
        const auto texts = driver->visibleTexts();
        EXPECT_THAT(texts, ::testing::Contains(::testing::HasSubstr(RR::sqliteBusyMessage)));
        EXPECT_FALSE(showsAny(texts, "An error occurred. Please try again."));
        EXPECT_FALSE(showsAny(texts, "No approval tasks"));
    }
    EXPECT_EQ(RR::mainThreadStoreWaits(), waitsBefore) << "the main thread waited for the lock";
    lock.reset();
    // Opening the list again is what asks the store anew; the screens opened under the lock are
    // not expected to recover by themselves.
    open(RR::ComponentType::pendingApprovals);
    driver->advance(2);
    EXPECT_FALSE(shownRecordIDs().empty()) << ::testing::PrintToString(driver->visibleTexts());
}

}  // namespace approval_tests

namespace approval_tests {

// Another program in a write transaction of the store (the lists still
// read): an approval asked meanwhile waits for it off the main thread, goes
// on once it is let go, and held on says the store is in use in its own
// words, the comment kept for the next try.
TEST_F(ApprovalActionTest, AnApprovalWaitsForAnotherProgramsWriteAndGoesOnOrSaysTheStoreIsInUse) {
    // The other program's write lasts the given time, or less if the returned object goes first.
    const auto writing = [&](double seconds) {
        return plx::test::OtherProgramsWrite(dataFolder() / RR::LocalBackend::databaseFileName, seconds);
    };
    open(RR::ComponentType::pendingApprovals);
    const auto record = list().approvalData().groupedTasks()[0][0].recordID;
    openRow(0, 0);
    auto& action = openAction("Review");
    comment("Checked on site");
    {
        // 600 is far longer than any wait below, so the store stays held for the whole block and
        // the approval has to give up.
        auto other = writing(600);
        ASSERT_TRUE(other.holds());
        const auto waitsBefore = RR::mainThreadStoreWaits();
        ASSERT_TRUE(driver->tapRow("Approve"));
        driver->advance(1);
        const auto saysInUse = [&] {
            const auto shown = driver->visibleTexts();
            return std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
                return text.find(RR::sqliteBusyMessage) != std::string::npos;
            });
        };
        // The approval waits off the main thread, so the main loop is kept running until the words
        // appear, with 20 as the upper bound.
        Foundation::RunLoop::main().runUntil(saysInUse, 20);
        EXPECT_EQ(RR::mainThreadStoreWaits(), waitsBefore) << "the main thread waited for the lock";
        const auto texts = driver->visibleTexts();
        EXPECT_THAT(texts, ::testing::Contains(::testing::HasSubstr(RR::sqliteBusyMessage)));
        EXPECT_FALSE(showsAny(texts, "An error occurred. Please try again."));
        EXPECT_FALSE(driver->alert());
        EXPECT_EQ(driver->topViewController().get(), &action);
        EXPECT_EQ(action.comment(), "Checked on site");
        ASSERT_TRUE(driver->tapText("Dismiss"));
        driver->advance(1);
    }
    // Asked once the other write has ended with the block above; it confirms that giving up stored
    // nothing.
    EXPECT_TRUE(holds(pendingIDsOnServer(), record)) << "a task said to be in use was not acted on";
    {
        // Let go a moment after the tap: the approval goes on and is told.
        auto other = writing(0.5);
        // Without this check a lock that was never taken would let the approval through, and the
        // test would pass without any waiting.
        ASSERT_TRUE(other.holds());
        ASSERT_TRUE(driver->tapRow("Approve")) << ::testing::PrintToString(driver->visibleTexts());
        driver->advance(1);
        // Runs until the confirmation shows, since the approval can go on only when the other
        // write has ended.
        Foundation::RunLoop::main().runUntil([&] { return bool(driver->alert()); }, 20);
        auto alert = driver->alert();
        ASSERT_TRUE(alert) << ::testing::PrintToString(driver->visibleTexts());
        EXPECT_EQ(alert->message, "The task was approved.");
    }
    EXPECT_FALSE(holds(pendingIDsOnServer(), record));
}

}  // namespace approval_tests
