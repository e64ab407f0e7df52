// The local backend's approval server: who may act on a task, a task acted
// on only once, every action kept in the task's history, and names from
// outside never reaching a path.

#include "ApprovalFixture.h"
#include "Foundation/RunLoop.h"

namespace approval_tests {

namespace {

RR::Result<RR::ApprovalSummary> fetchSummary(RR::LocalBackend& backend, const std::string& approvalID,
                                             const std::string& recordID, const std::string& form,
                                             const RR::Component& component) {
    std::optional<RR::Result<RR::ApprovalSummary>> answer;
    backend.fetchApprovalSummary(form, recordID, approvalID, component,
                                 [&](RR::Result<RR::ApprovalSummary> result) { answer = std::move(result); });
    // The store's roads answer on the main queue.
    Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 20);
    return std::move(*answer);
}

RR::Result<RR::ApprovalAction> act(RR::LocalBackend& backend, RR::ApprovalStatus status,
                                   const RR::ApprovalSummary& summary) {
    std::optional<RR::Result<RR::ApprovalAction>> answer;
    backend.executeApprovalAction(status, "note", summary,
                                  [&](RR::Result<RR::ApprovalAction> result) { answer = std::move(result); });
    Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 20);
    return std::move(*answer);
}

std::string message(const Base::Error& error) { return error->localizedDescription(); }

}  // namespace

TEST_F(ApprovalTest, OnlyTheApproverReviewsAndOnlyTheSubmitterRecallsAWaitingTask) {
    const auto pending = approvals(RR::ComponentType::pendingApprovals);
    // AP-1001 waits on Alex, from Sam; AP-1016 is Alex's own, waiting on Priya.
    const auto review = fetchSummary(*backend, "AP-1001", "4101", "Add_Work_Order", pending);
    const auto own = fetchSummary(*backend, "AP-1016", "4116", "Purchase_Request", pending);
    ASSERT_TRUE(review);
    ASSERT_TRUE(own);
    EXPECT_EQ(review->buttons, (std::vector<RR::ApprovalButton>{{"Approve", RR::ApprovalStatus::approve},
                                                                 {"Reject", RR::ApprovalStatus::reject}}));
    EXPECT_EQ(own->buttons, (std::vector<RR::ApprovalButton>{{"Recall", RR::ApprovalStatus::recall}}));

    struct Case {
        std::string user;
        const RR::ApprovalSummary* summary;
        RR::ApprovalStatus status;
        std::string refusal;  // empty: done
    };
    const std::string sam = "sam.okafor@fieldservice.example";
    const Case cases[] = {
        {sam, &*review, RR::ApprovalStatus::approve, "Only the task's approver may approve or reject it."},
        {approver, &*review, RR::ApprovalStatus::recall, "Only the task's submitter may recall it."},
        {approver, &*own, RR::ApprovalStatus::approve, "Only the task's approver may approve or reject it."},
        {approver, &*review, RR::ApprovalStatus::waiting,
         "An approval task can only be approved, rejected or recalled."},
        {approver, &*review, RR::ApprovalStatus::reject, ""},
        {approver, &*review, RR::ApprovalStatus::approve, "This approval task has already been acted on."},
        {approver, &*own, RR::ApprovalStatus::recall, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary->approvalID + " " + std::to_string(static_cast<int>(c.status)) + " by " + c.user);
        backend->setApprovalUser(c.user);
        const auto answer = act(*backend, c.status, *c.summary);
        if (c.refusal.empty()) {
            EXPECT_TRUE(answer);
        } else {
            ASSERT_FALSE(answer);
            EXPECT_EQ(message(answer.error()), c.refusal);
        }
    }
    // One history entry each for the two actions done, nothing for the refusals.
    backend->setApprovalUser("");
    const auto rejected = fetchSummary(*backend, "AP-1001", "4101", "Add_Work_Order", pending);
    ASSERT_TRUE(rejected);
    ASSERT_EQ(rejected->history.size(), 1u);
    EXPECT_EQ(rejected->history[0].status, RR::ApprovalStatus::reject);
    EXPECT_EQ(rejected->history[0].comments, "note");
    EXPECT_TRUE(rejected->buttons.empty());
}

TEST_F(ApprovalTest, SummariesAreRefusedToStrangersAndForTheWrongRecord) {
    const auto pending = approvals(RR::ComponentType::pendingApprovals);
    EXPECT_FALSE(fetchSummary(*backend, "AP-1001", "9999", "Add_Work_Order", pending));
    EXPECT_FALSE(fetchSummary(*backend, "AP-0000", "4101", "Add_Work_Order", pending));
    backend->setApprovalUser("nobody@fieldservice.example");
    const auto stranger = fetchSummary(*backend, "AP-1001", "4101", "Add_Work_Order", pending);
    ASSERT_FALSE(stranger);
    EXPECT_EQ(message(stranger.error()), "This approval task is not yours to see.");
    // An application name that would climb out of the sample folder reads no file: no tasks.
    RR::ApprovalAPIInfo outside{"plexora_demo", "../../field_service", RR::ApprovalListType::pending, std::nullopt};
    std::optional<RR::Result<RR::Approval>> answer;
    backend->setApprovalUser("");
    backend->fetchRecentApprovalList(outside, [&](RR::Result<RR::Approval> result) { answer = std::move(result); });
    Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 20);
    ASSERT_TRUE(answer && *answer);
    EXPECT_TRUE((*answer)->approvalTasks.empty());
}

}  // namespace approval_tests
