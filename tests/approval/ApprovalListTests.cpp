// The approval list: day sections in server order, rows as they read, the
// form filter and paging, the completed list narrowed to its first form,
// and the module freed when dismissed.

#include "ApprovalFixture.h"

#include "Approval/ApprovalFormList/ApprovalFormListRouter.h"
#include "Approval/ApprovalList/ApprovalListInteractor.h"
#include "Approval/ApprovalList/ApprovalListPresenter.h"

#include "PluginController/Views/ContentLabelViewController.h"
#include "PluginController/Views/NetworkFailureViewController.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScrollView.h"

namespace approval_tests {

namespace {

RR::ApprovalTask dayTask(const std::string& id, double day) {
    RR::ApprovalTask task;
    task.recordID = id;
    task.submittedDate = Foundation::Date{day};
    task.submittedTime = "09:00:00";
    return task;
}

RR::Reports::RecordValue textValue(const std::string& text) {
    return {RR::Column("c", "C", RR::ColumnType{0}, RR::ColumnProperty{}, std::nullopt, std::nullopt,
                       RR::ColumnAccessType::standard),
            RR::Reports::Value{RR::Reports::TextValue{text}}};
}

}  // namespace

TEST_F(ApprovalTest, DaysGroupRunsOfTasksInServerOrderAndRowsReadTheirTimeAndRecord) {
    // Monday, Monday, Tuesday, Monday: a day that comes back starts a second group.
    const double monday = moment("2026-12-14 00:00:00");
    const double tuesday = moment("2026-12-15 00:00:00");
    RR::Approval approval;
    approval.approvalTasks = {dayTask("1", monday), dayTask("2", monday), dayTask("3", tuesday),
                              dayTask("4", monday)};
    ApprovalListDataSource data(approval);
    ASSERT_EQ(data.groupedTasks().size(), 3u);
    EXPECT_EQ(data.groupedTasks()[0].size(), 2u);
    EXPECT_EQ(data.groupedTasks()[1].size(), 1u);
    EXPECT_EQ(data.groupedTasks()[2].size(), 1u);
    EXPECT_EQ(data.sectionTitle(0), "Monday, Dec 14, 2026");
    EXPECT_EQ(data.sectionTitle(2), "Monday, Dec 14, 2026");

    struct Case {
        std::string time;
        std::vector<RR::Reports::RecordValue> values;
        std::string shownTime;
        std::string shownRecord;
    };
    RR::Reports::RecordValue file{textValue("x").column, RR::Reports::Value{RR::Reports::FileValue{}}};
    const Case cases[] = {
        {"14:05:00", {textValue("A"), textValue(""), textValue("B")}, "2:05 PM", "A, B"},
        {"09:12:00", {textValue(""), textValue("Roof leak")}, "9:12 AM", "Roof leak"},
        {"soon", {file}, "soon", ""},
    };
    for (const auto& c : cases) {
        auto task = dayTask("1", monday);
        task.submittedTime = c.time;
        task.recordValues = c.values;
        const ApprovalListViewModel row(task);
        EXPECT_EQ(row.displayTime, c.shownTime) << c.time;
        EXPECT_EQ(row.recordText, c.shownRecord) << c.time;
    }
}

TEST_F(ApprovalTest, PendingTasksShowByDayWithAllFormsAsSubtitle) {
    open(RR::ComponentType::pendingApprovals);
    EXPECT_EQ(recorder->recent, 1);
    EXPECT_TRUE(recorder->pages.empty());
    EXPECT_EQ(list().title(), "Pending Tasks");
    EXPECT_EQ(subtitle(), "All forms");
    EXPECT_TRUE(list().approvalData().getTitleInfo().showsDropDownArrow);

    // The first ten of the user's waiting tasks, newest first: his own
    // requests (which he may recall) among those he approves.
    const auto shown = shownList();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "Saturday, Dec 19, 2026");
    EXPECT_EQ(shown[0].rows, (std::vector<std::string>{
                                 "Work Order 4:40 PM sam.okafor@fieldservice.example",
                                 "Work Order 2:05 PM lena.weiss@fieldservice.example",
                                 "Purchase Request 10:30 AM lena.weiss@fieldservice.example",
                                 "Work Order 9:12 AM tomas.ruiz@fieldservice.example",
                             }));
    EXPECT_EQ(shown[1].title, "Friday, Dec 18, 2026");
    EXPECT_EQ(shown[1].rows.size(), 5u);
    EXPECT_EQ(shown[1].rows[0], "Work Order 5:30 PM sam.okafor@fieldservice.example");
    EXPECT_EQ(shown[1].rows[1], "Purchase Request 3:45 PM alex.morgan@fieldservice.example");
    EXPECT_EQ(shown[2].title, "Thursday, Dec 17, 2026");
    auto& table = *list().tableView();
    auto first = std::dynamic_pointer_cast<ApprovalListTableViewCell>(
        table.dataSource()->cellForRow(table, Foundation::IndexPath::forRow(0, 0)));
    EXPECT_EQ(first->recordValueLabel().text(), "Boiler pressure drop, North Depot, 180.00");
    EXPECT_TRUE(list().approvalData().approval()->hasMore);

    // Scrolling to the bottom of the unfiltered list never pages.
    scrollListToBottom();
    driver->pump();
    EXPECT_TRUE(recorder->pages.empty());
}

TEST_F(ApprovalTest, TheFilterNarrowsToAFormWhosePagesFollowUntilTheLast) {
    open(RR::ComponentType::pendingApprovals);
    list().titleViewTapped();
    driver->advance(1);
    auto filter = std::dynamic_pointer_cast<ApprovalFormListViewController>(driver->topViewController());
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->title(), "Filter by");
    // All forms first and ticked, then the forms in order of first appearance.
    auto& choices = *filter->tableView();
    ASSERT_EQ(choices.numberOfSections(), 2);
    EXPECT_EQ(choices.numberOfRows(0), 1);
    EXPECT_EQ(choices.numberOfRows(1), 3);
    auto allForms = choices.dataSource()->cellForRow(choices, Foundation::IndexPath::forRow(0, 0));
    EXPECT_EQ(allForms->textLabel()->text(), "All forms");
    EXPECT_EQ(allForms->accessoryType(), UIKit::UITableViewCellAccessoryType::checkmark);

    ASSERT_TRUE(driver->tapRow("Work Order"));
    driver->advance(1);
    ASSERT_EQ(recorder->pages.size(), 1u);
    EXPECT_EQ(recorder->pages[0].form, "Add_Work_Order");
    EXPECT_EQ(recorder->pages[0].from, 1);
    EXPECT_EQ(subtitle(), "Work Order");
    EXPECT_EQ(shownRecordIDs().size(), 10u);

    // The next page starts at the count held, and the last page ends paging.
    scrollListToBottom();
    driver->pump();
    ASSERT_EQ(recorder->pages.size(), 2u);
    EXPECT_EQ(recorder->pages[1].from, 10);
    EXPECT_EQ(shownRecordIDs().size(), 12u);
    EXPECT_FALSE(list().approvalData().approval()->hasMore);
    scrollListToBottom();
    driver->pump();
    EXPECT_EQ(recorder->pages.size(), 2u);

    // Back to all forms: the unfiltered list, and paging stops.
    list().titleViewTapped();
    driver->advance(1);
    ASSERT_TRUE(driver->tapRow("All forms"));
    driver->advance(1);
    EXPECT_EQ(recorder->recent, 2);
    EXPECT_FALSE(list().presenter()->interactor()->formLinkName());
    EXPECT_EQ(subtitle(), "All forms");
}

TEST_F(ApprovalTest, TheCompletedListShowsItsFirstFormAndOffersNoAllFormsEntry) {
    open(RR::ComponentType::completedApprovals);
    EXPECT_EQ(recorder->recent, 1);
    ASSERT_EQ(recorder->pages.size(), 1u);
    EXPECT_EQ(recorder->pages[0].form, "Add_Work_Order");
    EXPECT_EQ(recorder->pages[0].from, 1);
    EXPECT_EQ(subtitle(), "Work Order");
    EXPECT_FALSE(list().approvalData().selectedForm());
    // Completed rows lead with their status dot.
    auto& table = *list().tableView();
    auto row = std::dynamic_pointer_cast<ApprovalCompletedListTableViewCell>(
        table.dataSource()->cellForRow(table, Foundation::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->formNameLabel().text(), "Work Order");

    list().titleViewTapped();
    driver->advance(1);
    auto filter = std::dynamic_pointer_cast<ApprovalFormListViewController>(driver->topViewController());
    ASSERT_TRUE(filter);
    auto& choices = *filter->tableView();
    ASSERT_EQ(choices.numberOfSections(), 1);
    EXPECT_EQ(choices.numberOfRows(0), 3);
    EXPECT_EQ(choices.dataSource()->cellForRow(choices, Foundation::IndexPath::forRow(0, 0))->accessoryType(),
              UIKit::UITableViewCellAccessoryType::checkmark);
    // Cancel closes the filter without a fetch.
    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    driver->advance(1);
    EXPECT_EQ(recorder->pages.size(), 1u);
    EXPECT_FALSE(std::dynamic_pointer_cast<ApprovalFormListViewController>(driver->topViewController()));
}

// What a person sees where a row's status indicator stands: nothing on a
// pending row (its 1-point indicator keeps only its place), the status's
// coloured dot on a completed one.
TEST_F(ApprovalTest, PendingRowsShowNoIndicatorAndCompletedRowsTheirStatusDot) {
    for (auto type : {RR::ComponentType::pendingApprovals, RR::ComponentType::completedApprovals}) {
        const bool pending = type == RR::ComponentType::pendingApprovals;
        SCOPED_TRACE(pending ? "pending" : "completed");
        open(type);
        driver->pump();
        auto cell = std::dynamic_pointer_cast<ApprovalListTableViewCell>(
            list().tableView()->cellForRow(Foundation::IndexPath::forRow(0, 0)));
        ASSERT_TRUE(cell);
        const auto where = driver->visibleRect(*cell->contentView().superview()).origin;
        const auto frame = cell->statusIndicator().frame();
        EXPECT_EQ(frame.size.width, pending ? 1 : 11);
        auto shot = driver->snapshot();
        ASSERT_TRUE(shot);
        const double scale = shot->scale();
        const auto& bitmap = shot->bitmap();
        auto pixel = [&](double x, double y) {
            return bitmap.pixel(int((where.x + x) * scale), int((where.y + y) * scale)).hexString();
        };
        const auto behind = pixel(frame.maxX() + 3, frame.midY());
        int inked = 0;
        for (double y = frame.minY() - 1; y <= frame.maxY() + 1; y += 0.5)
            for (double x = frame.minX() - 1; x <= frame.maxX() + 1; x += 0.5) inked += pixel(x, y) != behind;
        if (pending) {
            EXPECT_EQ(inked, 0) << "a pending row shows no indicator";
        } else {
            EXPECT_GT(inked, 20) << "the status dot";
            EXPECT_NE(pixel(frame.midX(), frame.midY()), behind);
        }
    }
}

// However long the submission time, it shows whole and ends beside the row's
// chevron, and the chevrons of all rows stand in one column at the trailing
// edge, in line with the time; the form's name gives way. Phone and tablet,
// both reading directions.
TEST_F(ApprovalTest, ChevronsStandInOneColumnBesideTimesOfAnyLength) {
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        for (const bool rtl : {false, true}) {
            SCOPED_TRACE(std::string(idiom == UIKit::UIUserInterfaceIdiom::pad ? "tablet" : "phone") +
                         (rtl ? ", right to left" : ", left to right"));
            UIKit::PlatformSettings::setLayoutDirection(
                rtl ? UIKit::UIUserInterfaceLayoutDirection::rightToLeft
                    : UIKit::UIUserInterfaceLayoutDirection::leftToRight);
            open(RR::ComponentType::pendingApprovals, idiom);
            driver->pump();
            auto cell = std::dynamic_pointer_cast<ApprovalListTableViewCell>(
                list().tableView()->cellForRow(Foundation::IndexPath::forRow(0, 0)));
            ASSERT_TRUE(cell);
            const auto& content = cell->contentView();
            const double width = content.bounds().width();
            std::optional<double> column;
            for (const char* time : {"4:40 PM", "12:40 PM", "Yesterday, 12:40 PM"}) {
                SCOPED_TRACE(time);
                cell->submittedTimeLabel().setText(time);
                cell->setNeedsLayout();
                cell->layoutIfNeeded();
                const auto chevron =
                    cell->disclosureIndicator().convert(cell->disclosureIndicator().bounds(), &content);
                const auto shown = cell->submittedTimeLabel().frame();
                const auto name = cell->formNameLabel().frame();
                EXPECT_GT(chevron.width(), 0);
                if (!column) column = chevron.minX();
                EXPECT_NEAR(chevron.minX(), *column, 0.5) << "one column whatever the time";
                EXPECT_GE(shown.width() + 0.5, cell->submittedTimeLabel().intrinsicContentSize().width)
                    << "the time whole";
                EXPECT_NEAR(chevron.midY(), shown.midY(), 0.5) << "the chevron in line with the time";
                if (rtl) {
                    EXPECT_NEAR(chevron.minX(), 10, 0.5) << "at the trailing edge";
                    EXPECT_NEAR(shown.minX(), chevron.maxX() + 5, 0.5) << "the time beside it";
                    EXPECT_EQ(cell->submittedTimeLabel().effectiveTextAlignment(),
                              UIKit::NSTextAlignment::left);
                    EXPECT_GE(name.minX(), shown.maxX() + 10 - 0.5) << "the name beside the time";
                } else {
                    EXPECT_NEAR(chevron.maxX(), width - 10, 0.5) << "at the trailing edge";
                    EXPECT_NEAR(shown.maxX(), chevron.minX() - 5, 0.5) << "the time beside it";
                    EXPECT_EQ(cell->submittedTimeLabel().effectiveTextAlignment(),
                              UIKit::NSTextAlignment::right);
                    EXPECT_LE(name.maxX() + 10, shown.minX() + 0.5) << "the name beside the time";
                }
            }
        }
    }
    UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::leftToRight);
}

TEST_F(ApprovalTest, AFailedFetchEmptiesTheListAndItsRetryFetchesAgain) {
    RR::setNetworkAvailable(false);
    open(RR::ComponentType::pendingApprovals);
    EXPECT_TRUE(list().approvalData().groupedTasks().empty());
    EXPECT_TRUE(firstChildOf<NetworkFailureViewController>(list()));
    RR::setNetworkAvailable(true);
    list().networkFailureReloadData();
    driver->pump();
    EXPECT_EQ(recorder->recent, 2);
    EXPECT_FALSE(list().approvalData().groupedTasks().empty());
}

TEST_F(ApprovalTest, RemovedTasksLeaveTheirDaysEmptyAndAnEmptiedListSaysSo) {
    open(RR::ComponentType::pendingApprovals);
    RR::Approval approval;
    approval.approvalTasks = {dayTask("A", moment("2026-12-14 00:00:00")), dayTask("B", moment("2026-12-15 00:00:00"))};
    list().renderedApprovalList(approval);
    driver->pump();
    const auto message = [&]() -> std::optional<std::string> {
        auto* shown = firstChildOf<ContentLabelViewController>(list());
        return shown ? shown->message() : std::nullopt;
    };
    EXPECT_FALSE(message());

    // The first day's only task goes: an empty, untitled section beside the other day's.
    list().removeRecord("A");
    ASSERT_EQ(list().tableView()->numberOfSections(), 2);
    EXPECT_EQ(list().tableView()->numberOfRows(0), 0);
    EXPECT_EQ(list().approvalData().sectionTitle(0), "");
    EXPECT_EQ(list().tableView()->numberOfRows(1), 1);
    EXPECT_FALSE(message());

    // The last task goes too: nothing is left, and the list says so.
    list().removeRecord("B");
    EXPECT_EQ(message(), "No approval tasks");
}

TEST_F(ApprovalTest, TheDismissedListModuleIsFreed) {
    open(RR::ComponentType::pendingApprovals);
    auto& screenList = list();
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    std::weak_ptr<ApprovalListPresenter> weakPresenter = screenList.presenter();
    std::weak_ptr<ApprovalListInteractor> weakInteractor = screenList.presenter()->interactor();
    std::weak_ptr<ApprovalListRouter> weakRouter = screenList.presenter()->router();
    EXPECT_EQ(screenList.presenter()->router()->viewController(), screen);
    screen.reset();
    driver.reset();
    navigation.reset();
    pump();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakInteractor.expired());
    EXPECT_TRUE(weakRouter.expired());
}

}  // namespace approval_tests
