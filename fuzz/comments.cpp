// An application's comments.json through a record's comment screen: the thread of the first
// records of the report the sample seeds, its replies, and a new comment.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"

#include "Promise/Promise.h"

PLX_FUZZ_TARGET(comments) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/field_service/comments.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    const CommentScope notes{"plexora_demo", "field_service", "Work_Order_Notes"};
    auto definition = backend->reportDefinition(notes.owner, notes.appLinkName, notes.reportLinkName);
    if (!definition) return;
    auto records = backend->formRecords(notes.owner, notes.appLinkName, definition->formLinkName);
    if (!records || records->empty()) return;
    const auto& record = records->front().first;
    auto thread = plxfuzz::settledAnswer(backend->getComments(notes, record, std::nullopt, std::nullopt));
    if (thread && !thread->comments.empty())
        (void)plxfuzz::settledAnswer(
            backend->getCommentsForReplies(notes, record, thread->comments.front().id, std::nullopt, 1));
    (void)plxfuzz::settledAnswer(backend->addComment(notes, record, "hello", std::nullopt));
    plxfuzz::settle();
}
