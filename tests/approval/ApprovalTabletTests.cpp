// The approvals on a tablet: the list and the selected task's summary side
// by side, the summary as rounded cards with review and recall cards, the
// action in a popover over the split screen, and the card corners by a
// row's place in its section.

#include "ApprovalFixture.h"
#include "support/FaultyCore.h"

#include "UIKit/UIPopoverPresentationController.h"

#include "Approval/ApprovalActionController/ApproverActionViewController.h"
#include "Approval/ApprovalList/ApprovalListPresenter.h"
#include "Approval/ApprovalSummary/ipad/ApprovalSummaryIpadViewController.h"
#include "Parent/CornerViewConstructor.h"
#include "Parent/ParentSplitViewController.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UISplitViewController.h"
#include "UIKit/UITextView.h"

namespace approval_tests {

class ApprovalTabletTest : public ApprovalTest {
protected:
    ApprovalSplitViewController& split() { return dynamic_cast<ApprovalSplitViewController&>(*screen); }
    std::shared_ptr<ApprovalSummaryIpadViewController> shownSummary() {
        return std::dynamic_pointer_cast<ApprovalSummaryIpadViewController>(split().approvalSummaryController());
    }
    // The cards of the summary: each section's rows as their texts read.
    std::vector<std::string> cardTitles(ApprovalSummaryIpadViewController& summary) {
        std::vector<std::string> titles;
        for (const auto& [section, content] : summary.dataSource().approvalSummaryDict()) {
            switch (content.index()) {
                case 0: titles.push_back("values"); break;
                case 1: titles.push_back("history"); break;
                default: titles.push_back(plexora::title(std::get<2>(content).front())); break;
            }
        }
        return titles;
    }
};

TEST_F(ApprovalTabletTest, TheListAndTheFirstTasksSummaryShowSideBySideAsCards) {
    open(RR::ComponentType::pendingApprovals, UIKit::UIUserInterfaceIdiom::pad);
    ASSERT_TRUE(dynamic_cast<ApprovalSplitViewController*>(screen.get()));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    const auto& first = list().approvalData().groupedTasks()[0][0];
    ASSERT_EQ(recorder->summaries.size(), 1u);
    EXPECT_EQ(recorder->summaries[0], first.approvalID);
    auto summary = shownSummary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(cardTitles(*summary), (std::vector<std::string>{"values", "Review"}));
    EXPECT_EQ(list().tableView()->indexPathForSelectedRow(), Foundation::IndexPath::forRow(0, 0));
    EXPECT_TRUE(driver->isVisible(*list().tableView()));
    EXPECT_TRUE(driver->isVisible(*summary->tableView()));
    // The record card of three values rounds its first row's top and its last row's bottom.
    const auto corners = [&](long row) {
        auto cell = summary->tableView()->cellForRow(Foundation::IndexPath::forRow(row, 0));
        std::string shown;
        if (!cell) return shown;
        for (const auto& view : cell->contentView().subviews())
            if (auto* corner = dynamic_cast<CornerView*>(view.get()); corner && corner->alpha() == 1)
                shown += std::to_string(corner->tag());
        return shown;
    };
    EXPECT_EQ(corners(0), "12");
    EXPECT_EQ(corners(1), "");
    EXPECT_EQ(corners(2), "34");

    // A work order a first level already approved: its history card, headed.
    auto& table = *list().tableView();
    ASSERT_TRUE(driver->tapCell(table, 0, 1));
    driver->advance(1);
    summary = shownSummary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(cardTitles(*summary), (std::vector<std::string>{"values", "history", "Review"}));
    EXPECT_EQ(summary->dataSource().title(1), "Approval history");

    // Alex's own request, waiting on Priya: the recall card alone.
    ASSERT_TRUE(driver->tapCell(table, 1, 1));
    driver->advance(1);
    summary = shownSummary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(cardTitles(*summary), (std::vector<std::string>{"values", "Recall"}));
}

TEST_F(ApprovalTabletTest, ApprovingInThePopoverMovesTheSummaryToTheNextTask) {
    open(RR::ComponentType::pendingApprovals, UIKit::UIUserInterfaceIdiom::pad);
    const auto groups = list().approvalData().groupedTasks();
    const auto first = groups[0][0];
    const auto second = groups[0][1];
    auto summary = shownSummary();
    ASSERT_TRUE(summary);
    auto& cards = *summary->tableView();
    ASSERT_TRUE(driver->tapCell(cards, 1, 0));  // the review card
    driver->advance(1);
    auto popover = driver->presentedController();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
    // No arrow: the popover stands in the middle of the split screen.
    ASSERT_TRUE(popover->popoverPresentationController());
    EXPECT_EQ(popover->popoverPresentationController()->arrowDirection(),
              UIKit::UIPopoverArrowDirection::unknown);
    const auto shownAt = popover->view()->convert(popover->view()->bounds(), nullptr);
    const auto window = screen->view()->window()->bounds();
    EXPECT_NEAR(shownAt.midX(), window.midX(), 1);
    EXPECT_NEAR(shownAt.midY(), window.midY(), 1);
    // The action titles read as actions, not as disabled grey.
    auto* approve = driver->findView("Approve");
    ASSERT_TRUE(approve);
    EXPECT_EQ(dynamic_cast<UIKit::UILabel&>(*approve).textColor().hexString(), "#007AFF");
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    EXPECT_EQ(recorder->actions.size(), 1u);
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "The task was approved.");
    ASSERT_TRUE(driver->tapAlertAction("OK"));
    driver->advance(1);
    EXPECT_EQ(list().approvalData().initialTask()->recordID, second.recordID);
    EXPECT_EQ(recorder->summaries.back(), second.approvalID);
    for (const auto& group : list().approvalData().groupedTasks())
        for (const auto& task : group) EXPECT_NE(task.recordID, first.recordID);
}

// A refused action on a tablet keeps the popover and the comment typed in
// it, as the phone keeps its screen: the person dismisses the message and
// sends again without typing it anew.
TEST_F(ApprovalTabletTest, AFailedActionInThePopoverKeepsTheTypedComment) {
    faults::FaultyCore core;
    open(RR::ComponentType::pendingApprovals, UIKit::UIUserInterfaceIdiom::pad);
    auto summary = shownSummary();
    ASSERT_TRUE(summary);
    ASSERT_TRUE(driver->tapCell(*summary->tableView(), 1, 0));  // the review card
    driver->advance(1);
    const auto popover = driver->presentedController();
    ASSERT_TRUE(popover);
    auto action = std::dynamic_pointer_cast<ApproverActionViewController>(driver->topViewController());
    ASSERT_TRUE(action);
    auto* field = dynamic_cast<UIKit::UITextView*>(driver->findView([](const UIKit::UIView& view) {
        return dynamic_cast<const UIKit::UITextView*>(&view) && view.superview() &&
               dynamic_cast<const ApprovalCommentCell*>(view.superview()->superview());
    }));
    ASSERT_TRUE(field);
    ASSERT_TRUE(driver->typeInto(*field, "Checked on site"));
    for (const auto fault : {faults::Fault::fail, faults::Fault::stall}) {
        SCOPED_TRACE(fault == faults::Fault::fail ? "fail" : "stall");
        core.set("executeApprovalAction", fault);
        ASSERT_TRUE(driver->tapRow("Approve"));
        driver->advance(fault == faults::Fault::stall ? 61 : 1);
        ASSERT_TRUE(driver->tapButton("Dismiss")) << ::testing::PrintToString(driver->visibleTexts());
        driver->advance(1);
        EXPECT_EQ(driver->presentedController(), popover) << "the popover went with the comment";
        EXPECT_EQ(action->comment(), "Checked on site");
    }
    core.set("executeApprovalAction", faults::Fault::none);
    ASSERT_TRUE(driver->tapRow("Approve"));
    driver->advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "The task was approved.");
    ASSERT_EQ(recorder->actions.size(), 1u);
}

TEST_F(ApprovalTabletTest, AnEmptyListLeavesTheSummaryPaneWithItsNoTaskMessage) {
    backend->setApprovalUser("nobody@fieldservice.example");
    open(RR::ComponentType::pendingApprovals, UIKit::UIUserInterfaceIdiom::pad);
    EXPECT_TRUE(list().approvalData().groupedTasks().empty());
    auto summary = shownSummary();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(recorder->summaries.empty());
    EXPECT_EQ(summary->tableView()->numberOfSections(), 0);
    const auto texts = driver->visibleTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "No approval tasks"), 2);
}

TEST_F(ApprovalTabletTest, CardCornersFollowTheRowsPlaceInItsSection) {
    struct Case {
        long row, rowCount;
        bool top, bottom;
    };
    const Case cases[] = {
        {0, 1, true, true},    // a one-row card: all four
        {0, 3, true, false},   // first of three: the top ones
        {1, 3, false, false},  // middle: none
        {2, 3, false, true},   // last: the bottom ones
    };
    auto content = UIKit::UIView::make<UIKit::UIView>(UIKit::CGRect{0, 0, 300, 60});
    for (const auto& c : cases) {
        // The same content view each time, as a reused cell's: its four corners are found again.
        CornerViewConstructor corners(*content);
        corners.showCorners(c.row, c.rowCount);
        EXPECT_EQ(content->subviews().size(), 4u);
        EXPECT_EQ(corners.topLeft().alpha() == 1, c.top) << c.row << "/" << c.rowCount;
        EXPECT_EQ(corners.topRight().alpha() == 1, c.top) << c.row << "/" << c.rowCount;
        EXPECT_EQ(corners.bottomLeft().alpha() == 1, c.bottom) << c.row << "/" << c.rowCount;
        EXPECT_EQ(corners.bottomRight().alpha() == 1, c.bottom) << c.row << "/" << c.rowCount;
        EXPECT_EQ(corners.topLeft().tag(), 1);
        EXPECT_EQ(corners.bottomRight().tag(), 4);
    }
    // Right to left, the top-left corner stays at the physical left.
    content->setSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
    CornerViewConstructor corners(*content);
    content->layoutIfNeeded();
    EXPECT_EQ(corners.topLeft().frame().origin.x, 0);
    EXPECT_EQ(corners.topRight().frame().origin.x, 290);
}

// On screen a card's corner is round: the background shows at the very
// corner, the card's own colour a few points in, where a square notch
// would still be background.
TEST_F(ApprovalTabletTest, ACardsCornersShowRoundOnScreen) {
    open(RR::ComponentType::pendingApprovals, UIKit::UIUserInterfaceIdiom::pad);
    auto summary = shownSummary();
    ASSERT_TRUE(summary);
    driver->pump();
    auto first = summary->tableView()->cellForRow(Foundation::IndexPath::forRow(0, 0));
    auto last = summary->tableView()->cellForRow(Foundation::IndexPath::forRow(2, 0));
    ASSERT_TRUE(first && last);
    auto shot = driver->snapshot();
    ASSERT_TRUE(shot);
    const double scale = shot->scale();
    auto pixel = [&](UIKit::UIView& view, double x, double y) {
        const auto origin = driver->visibleRect(view).origin;
        return shot->bitmap().pixel(int((origin.x + x) * scale), int((origin.y + y) * scale)).hexString();
    };
    auto& top = first->contentView();
    auto& bottom = last->contentView();
    const auto card = pixel(top, top.bounds().width() / 2, top.bounds().height() / 2);
    const double w = top.bounds().width(), h = bottom.bounds().height();
    const struct {
        const char* corner;
        UIKit::UIView& view;
        double x, y;  // the very corner, and a few points in along the diagonal
        double inX, inY;
    } corners[] = {
        {"top left", top, 0.5, 0.5, 5, 5},
        {"top right", top, w - 0.5, 0.5, w - 5, 5},
        {"bottom left", bottom, 0.5, h - 0.5, 5, h - 5},
        {"bottom right", bottom, w - 0.5, h - 0.5, w - 5, h - 5},
    };
    for (const auto& c : corners) {
        EXPECT_NE(pixel(c.view, c.x, c.y), card) << c.corner << ": the background at the corner";
        EXPECT_EQ(pixel(c.view, c.inX, c.inY), card) << c.corner << ": the card inside the curve";
    }
}

TEST_F(ApprovalTabletTest, TheDismissedSplitModuleIsFreed) {
    open(RR::ComponentType::pendingApprovals, UIKit::UIUserInterfaceIdiom::pad);
    std::weak_ptr<UIKit::UIViewController> weakSplit = screen;
    std::weak_ptr<ApprovalListViewController> weakList = split().approvalListViewController();
    std::weak_ptr<ApprovalListPresenter> weakPresenter = list().presenter();
    std::weak_ptr<UIKit::UIViewController> weakSummary = split().approvalSummaryController();
    screen.reset();
    driver.reset();
    navigation.reset();
    pump();
    EXPECT_TRUE(weakSplit.expired());
    EXPECT_TRUE(weakList.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakSummary.expired());
}

}  // namespace approval_tests
