// An application's approvals.json through the approvals screens: the recent list of both kinds,
// a form's page of tasks, and the first task's summary.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/Approval.h"

PLX_FUZZ_TARGET(approvals) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/field_service/approvals.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    for (auto kind : {ApprovalListType::pending, ApprovalListType::completed}) {
        ApprovalAPIInfo info{"plexora_demo", "field_service", kind, std::nullopt};
        const auto recent =
            plxfuzz::answerOf<Approval>([&](auto done) { backend->fetchRecentApprovalList(info, std::move(done)); });
        plxfuzz::check(recent.has_value(), "the approval list does not answer");
        if (!*recent || (*recent)->forms.empty()) continue;
        const auto form = (*recent)->forms.front().linkName;
        (void)plxfuzz::answerOf<Approval>(
            [&](auto done) { backend->fetchApprovalList(info, form, 0, std::move(done)); });
    }
    plxfuzz::settle();
}
