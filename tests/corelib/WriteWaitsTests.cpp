// Every write road a person takes, asked while another program holds the
// store's write lock (a plain BEGIN IMMEDIATE of its own connection): let go
// while the write waits, the write goes on and is made; held on, the write
// says the store is in use. Neither fails at once as busy.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Approval.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "support/OtherProgramsLock.h"
#include "support/RuntimeFixture.h"

#include "Foundation/RunLoop.h"
#include "Promise/Promise.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace write_waits {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

// Runs one table of write roads through three asks each: alone, against a lock let go after half a
// second, and against one held for 600. A road pairs its write with an optional step that readies
// what it acts on and an optional look at the store afterwards. Every answer, from a callback or a
// promise, is turned into one string, and the main loop is run until it comes. The roads share the
// test's locals by reference, so each ask must be readied before its write.
const fs::path sampleFolder = fs::path(plx::build::resourcesDir()) / "sample-app";
// A work order of the sample's seeded report, on its board too.
constexpr const char* workOrder = "4400000002000002";

plx::test::OtherProgramsWrite writingProgram(const fs::path& file, double seconds) {
    return plx::test::OtherProgramsWrite(file, seconds);
}

// What a road's answer says: "made", or its error's text.
using Said = std::function<void(std::string)>;
// Only success or failure is told apart: the value inside a success is dropped, so a road whose
// success can still carry a refusal must look for it first, as the submit does.
template <class T>
std::string saidOf(const Result<T>& result) {
    return result ? std::string("made") : result.error()->localizedDescription();
}
template <class T>
void sayWhenSettled(Promises::Promise<T> promise, Said said) {
    // Runs on fulfilment and on rejection alike. The callback holds the promise itself, to read
    // the settled result from it.
    promise.ensure([promise, said] { said(saidOf(Result<T>(*promise.result()))); });
}

class WriteWaitsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        // The process id keeps test processes running side by side out of each other's folder.
        // What an earlier process with the same id left there is removed next.
        root = fs::temp_directory_path() / ("plx-writewaits-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The folders are given before the default backend is asked for, so that its store lies
        // under this test's root, where the lock is later taken.
        ServiceLocator::setDefaultBackendFolders(sampleFolder, root / "data");
        backend = ServiceLocator::defaultBackend();
    }
    void TearDown() override {
        // The fixture's own hold on the backend goes first, then the locator's, and only then are
        // the files removed.
        backend.reset();
        ServiceLocator::reset();
        fs::remove_all(root);
        RuntimeFixture::TearDown();
    }
    // Parses the definition afresh on each call, so no two asks share a form. The technician's
    // text tells entries apart; an empty one serves where the form only says whose drafts or
    // offline entries are meant.
    Form workOrderForm(const std::string& technician) {
        const Component component(Application::minimal("plexora_demo", "field_service"), "Add_Work_Order",
                                  "Add Work Order", ComponentType::form, false, {}, std::nullopt,
                                  std::nullopt, std::nullopt);
        auto form = FormDocument::parse(*backend->formDefinition(component));
        EXPECT_TRUE(form);
        form->setField(form->getField("Technician")->setValueFor(TextFieldValue{technician}));
        return *form;
    }
    static Reports::ReportInfo board() {
        Reports::ReportInfo report;
        report.appOwner = "plexora_demo";
        report.appLinkName = "field_service";
        report.linkName = "Work_Order_Board";
        return report;
    }
    static Component pendingApprovals() {
        return Component(Application::minimal("plexora_demo", "field_service"), "kq_pending", "Pending Tasks",
                         ComponentType::pendingApprovals, false, {}, std::nullopt, std::nullopt,
                         std::nullopt);
    }
    // The summaries of the tasks waiting for the signed-in user, as the
    // approval screen opens them.
    std::vector<ApprovalSummary> pendingSummaries() {
        std::vector<ApprovalTask> tasks;
        bool listed = false;
        KQApprovalAPIService::fetchRecentApprovalList(ApprovalAPIInfo::make(pendingApprovals()),
                                                      [&](Result<Approval> answer) {
                                                          // A failed listing leaves the tasks empty but still
                                                          // counts as an answer, so the wait ends and the
                                                          // caller's count of summaries shows the lack.
                                                          if (answer) tasks = answer->approvalTasks;
                                                          listed = true;
                                                      });
        Foundation::RunLoop::main().runUntil([&] { return listed; }, 60);
        std::vector<ApprovalSummary> summaries;
        for (const auto& task : tasks) {
            std::optional<Result<ApprovalSummary>> summary;
            KQApprovalAPIService::fetchApprovalSummary(
                task.form.linkName, task.recordID, task.approvalID, pendingApprovals(),
                [&](Result<ApprovalSummary> answer) { summary = answer; });
            Foundation::RunLoop::main().runUntil([&] { return summary.has_value(); }, 60);
            // A summary without buttons offers nothing to act on, and would later read as already
            // acted on, so it is left out.
            if (summary && *summary && !(**summary).buttons.empty()) summaries.push_back(**summary);
        }
        return summaries;
    }
    // An entry kept on the device to send, as the offline entries list holds it.
    std::pair<OfflineRecord, Form> keptEntry(const std::string& technician) {
        // Empty while the answer is awaited, then true or false: a failure ends the wait as well
        // as a success does.
        std::optional<bool> kept;
        backend->submitForm(workOrderForm(technician))
            .then([&](const SubmitResponse&) { kept = true; })
            .catch_([&](const Base::Error&) { kept = false; });
        Foundation::RunLoop::main().runUntil([&] { return kept.has_value(); }, 60);
        EXPECT_TRUE(kept.value_or(false));
        auto entries = backend->offlineEntries(workOrderForm(""));
        EXPECT_TRUE(entries && !entries->empty());
        if (!entries || entries->empty()) return {OfflineRecord{"0"}, workOrderForm(technician)};
        // The last entry listed is taken as the one just kept.
        return {OfflineRecord{entries->back().first}, entries->back().second};
    }
    // The road's answer, the main loop run until it comes.
    std::string asked(const std::function<void(Said)>& road) {
        std::optional<std::string> said;
        road([&](std::string text) { said = std::move(text); });
        Foundation::RunLoop::main().runUntil([&] { return said.has_value(); }, 60);
        // Silence becomes a text of its own, which is not "made", so a road that never answers
        // fails that check instead of blocking the test.
        return said.value_or("no answer");
    }
    fs::path root;
    std::shared_ptr<LocalBackend> backend;
};

TEST_F(WriteWaitsTest, EveryWriteRoadWaitsForAnotherProgramsLockAndGoesOnOrSaysTheStoreIsInUse) {
    const CommentScope comments{"plexora_demo", "field_service", "All_Work_Orders"};
    // Numbers the texts written, so that each ask writes something other than the one before.
    int made = 0;
    // Readied before each ask, while nobody else holds the file: what the
    // write acts on (a task to act on, an entry to send, a draft to delete).
    auto summaries = pendingSummaries();
    // Approval and rejection each take a new task for each of their three asks: 2 x 3 = 6.
    ASSERT_GE(summaries.size(), 6u) << "two roads act on three tasks each";
    std::size_t nextTask = 0;
    ApprovalSummary task;
    std::pair<OfflineRecord, Form> entry;
    int draft = 0;
    // A road without a ready step does nothing before its ask; one without a stored check is
    // judged by its answer alone.
    struct Road {
        const char* name;
        std::function<void(Said)> write;
        std::function<void()> ready = [] {};
        // Whether the last ask's write is in the store, where a row says.
        std::function<bool()> stored = nullptr;
    };
    // Whether the task asked of is acted on, as its summary read again says.
    auto taskActed = [&] {
        std::optional<bool> done;
        // Acted on means that the summary no longer offers buttons. A summary that can't be read
        // counts as not acted on.
        KQApprovalAPIService::fetchApprovalSummary(
            task.formLinkName, task.recordID, task.approvalID, pendingApprovals(),
            [&](Result<ApprovalSummary> answer) { done = answer && answer->buttons.empty(); });
        Foundation::RunLoop::main().runUntil([&] { return done.has_value(); }, 60);
        return done.value_or(false);
    };
    // Taken anew before each draft is saved, so the comparison covers that one ask and not the
    // drafts of earlier ones.
    std::size_t draftsBefore = 0;
    auto draftCount = [&] {
        const auto listed = backend->drafts(workOrderForm(""));
        return listed ? listed->drafts.size() : 0u;
    };
    auto acted = [&](ApprovalStatus status) {
        // The status is copied because the parameter is gone once this returns. The task is held
        // by reference, so each ask acts on the one readied last.
        return [&, status](Said said) {
            KQApprovalAPIService::executeApprovalAction(
                status, "Noted " + std::to_string(++made), task,
                [said](Result<ApprovalAction> result) { said(saidOf(result)); });
        };
    };
    // Moves on at every ask, the held one too, so no ask depends on what the last one did to its
    // task. Past the end, at() throws.
    auto nextSummary = [&] { task = summaries.at(nextTask++); };
    const Road roads[] = {
        {"a submit",
         [&](Said said) {
             KQFormAPIService::shared().submit(
                 workOrderForm("Submitted " + std::to_string(++made)), [said](Result<SubmitResponse> result) {
                     // The call can succeed and still carry a failure in its response, which must
                     // not read as "made".
                     said(result && result->failure() ? "refused" : saidOf(result));
                 });
         }},
        {"an offline entry kept",
         [&](Said said) {
             sayWhenSettled(backend->submitForm(workOrderForm("Kept " + std::to_string(++made))), said);
         }},
        {"a comment",
         [&](Said said) {
             sayWhenSettled(
                 backend->addComment(comments, workOrder, "Note " + std::to_string(++made), std::nullopt),
                 said);
         }},
        {"a kanban move",
         [&](Said said) {
             // The three roads before this one make three asks each and leave the counter at 9, so
             // the asks here get 10, 11 and 12: Open, Closed, Open. Each ask thus sets another
             // status than the one before.
             backend->updateKanbanRecord(board(), workOrder, "Status", ++made % 2 ? "Closed" : "Open",
                                         [said](Result<bool> result) { said(saidOf(result)); });
         }},
        {"an approval", acted(ApprovalStatus::approve), nextSummary, taskActed},
        {"a rejection", acted(ApprovalStatus::reject), nextSummary, taskActed},
        {"a kept entry sent",
         [&](Said said) { sayWhenSettled(backend->submitFailedEntry(entry.first, entry.second), said); },
         [&] { entry = keptEntry("Sent " + std::to_string(++made)); },
         [&] {
             // A sent entry leaves the offline list, so its id must be missing there. A list that
             // can't be read does not count as sent.
             const auto entries = backend->offlineEntries(workOrderForm(""));
             return entries && std::none_of(entries->begin(), entries->end(),
                                            [&](const auto& kept) { return kept.first == entry.first.id; });
         }},
        {"a draft saved",
         [&](Said said) {
             KQFormAPIService::shared().saveInDrafts(
                 workOrderForm("Draft " + std::to_string(++made)),
                 [said](Result<SaveDraftResponse> result) { said(saidOf(result)); });
         },
         [&] { draftsBefore = draftCount(); }, [&] { return draftCount() > draftsBefore; }},
        {"a draft deleted",
         [&](Said said) {
             KQFormAPIService::shared().deleteDraft(
                 draft, workOrderForm(""),
                 [said](Result<SingleDraftDeletionResponse> result) { said(saidOf(result)); });
         },
         [&] {
             // The draft to delete is saved here, before the lock is taken, as this save is a
             // write to the same store.
             auto saved = backend->saveDraft(workOrderForm("To delete " + std::to_string(++made)));
             ASSERT_TRUE(saved);
             draft = *saved;
         },
         [&] { return !backend->draft(workOrderForm(""), draft); }},
    };
    const auto file = root / "data" / LocalBackend::databaseFileName;
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        road.ready();
        // Shows first that the road works by itself, so that a failure in the next two asks points
        // to the lock.
        EXPECT_EQ(asked(road.write), "made") << "with nobody else on the file";
        if (road.stored) {
            EXPECT_TRUE(road.stored()) << "with nobody else on the file";
        }
        // The ask before may have used up its task, entry or draft, so a new one is readied, again
        // ahead of the lock.
        road.ready();
        {
            // Let go while the write waits: it goes on.
            auto other = writingProgram(file, 0.5);
            // Without the lock really held the write would pass without waiting and the ask would
            // prove nothing.
            ASSERT_TRUE(other.holds());
            EXPECT_EQ(asked(road.write), "made");
        }
        if (road.stored) {
            EXPECT_TRUE(road.stored()) << "once let go";
        }
        road.ready();
        {
            // Far longer than the 60 that an ask is waited for, so the lock can't run out first:
            // the road has to give up by itself.
            auto other = writingProgram(file, 600);
            ASSERT_TRUE(other.holds());
            const auto asking = std::chrono::steady_clock::now();
            // Matched as a part, so a road may put words of its own around the message.
            EXPECT_THAT(asked(road.write), ::testing::HasSubstr(sqliteBusyMessage));
            // The time is printed for the reader only; no check depends on it.
            std::cout << road.name << ": said the store is in use after "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - asking)
                             .count()
                      << " ms\n";
        }
        // Read after the block, once the other program's writer is out of scope. The task must
        // still offer its buttons, the entry still be listed, the draft count not have grown and
        // the draft to delete still be there.
        if (road.stored) {
            EXPECT_FALSE(road.stored()) << "a write said to be in use is not made in part";
        }
    }
}

}  // namespace write_waits
