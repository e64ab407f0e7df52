// A process that writes through the local backend's public calls and says on
// standard output, one line each and flushed, every write it was told is
// done. The crash-safety tests kill it while it writes, or give it a small
// file-size limit, then compare the database with what it said.
//
//   plx_store_writer SAMPLE_FOLDER DATA_FOLDER TAG SEED [FILE_SIZE_LIMIT]
//   plx_store_writer SAMPLE_FOLDER DATA_FOLDER seed REPORT [FILE_SIZE_LIMIT]
//   plx_store_writer SAMPLE_FOLDER DATA_FOLDER keydeath WRITE_KEY
//   plx_store_writer SAMPLE_FOLDER DATA_FOLDER keyededit RECORD_ID TECHNICIAN
//   plx_store_writer SAMPLE_FOLDER DATA_FOLDER readonly REPORT [FILE_SIZE_LIMIT]
//   plx_store_writer SAMPLE_FOLDER DATA_FOLDER ordered ROAD RECORD_ID STEP...
//   plx_store_writer SAMPLE_FOLDER DATA_FOLDER seedparts REPORT [DIE_AT]
//   plx_store_writer SAMPLE_FOLDER DATA_FOLDER submit TECHNICIAN
//
// "seedparts" says "ready" once its store's tables are made, then seeds as
// "seed" does, and says "part DONE records N" (N the
// records of its form there) inside each part of
// the seed but its last (a trigger on the seed's progress, whose function
// every connection of the process is given); given DIE_AT, it kills itself
// (SIGKILL) inside the part that brings the seed to DIE_AT or past, before
// that part's commit. Every process writing that file's seed must be given
// the function too (this mode, or the tests' own).
// "submit" says "ready" once its store is open, then at a line on its
// standard input submits a work order and says "record ID TECHNICIAN" or
// "failed record: MESSAGE".
//
// The third submits a work order under the write key and kills itself
// (SIGKILL) the moment the key is about to be kept, wherever the store keeps
// it: a trigger on the keys' table calls a function every connection of the
// process is given. It says "submitting KEY" first.
// The second opens a report of the sample field-service application, which
// seeds its records, and says "seeded COUNT"; under a file-size limit the
// write past it kills the writer (SIGXFSZ), wherever the seed is.
// Lines: "record ID TECHNICIAN", "offline TECHNICIAN", "sent TECHNICIAN",
// "deleted ID", "draft ID TECHNICIAN", "comment ID TEXT", "edited ID[,ID…]
// TECHNICIAN" (an edit or a bulk edit), "draftdeleted ID", "seeded REPORT
// COUNT", "failed WHAT: MESSAGE", "end". A write whose outcome a kill could
// hide is announced first ("editing …", "draftdeleting ID", "deleting ID"), so the test
// takes either outcome of the last one.
// The fourth edits one work order's technician as the edit screen sends it,
// under a key of its attempt made in this process (whose clock, as the sample
// host's, starts at the same instant every run), and says "edited ID
// TECHNICIAN" or "failed edited: MESSAGE".
// The sixth changes one work order on one ordered road (edit: its
// Technician through the edit form; bulk: the same through a bulk edit of
// it; kanban: its card moved to a Status), as a person does: it opens the
// record's screen (the form, the report's page, the board), then sends the
// change under a key of its attempt. Each STEP is SECONDS:VALUE, the wall
// clock moved SECONDS from the system's first (a device's clock set ahead
// or back), or "wait", a line read from standard input. It says "ready"
// once its backend is open, then "wrote ROAD VALUE" or "failed ROAD: MESSAGE"
// for each change.
// TAG starts every technician name it types, so each run's values are its own.
// Given "diesafter N" in place of FILE_SIZE_LIMIT, it kills itself (SIGKILL)
// once its write numbered N (from 0) is made, before it says so.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Foundation/Clock.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "Promise/Promise.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/resource.h>

using namespace RIRavaRodidirov;

namespace {

void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

const Component& workOrderForm() {
    static const Component component(Application::minimal("plexora_demo", "field_service"), "Add_Work_Order",
                                     "Add Work Order", ComponentType::form, false, {}, std::nullopt,
                                     std::nullopt, std::nullopt);
    return component;
}

Reports::ReportInfo workOrders() {
    Reports::ReportInfo info;
    info.appOwner = "plexora_demo";
    info.appLinkName = "field_service";
    info.linkName = "All_Work_Orders";
    return info;
}

std::optional<Form> workOrder(LocalBackend& backend, const std::string& technician, std::size_t padding) {
    const auto definition = backend.formDefinition(workOrderForm());
    if (!definition) return std::nullopt;
    auto form = FormDocument::parse(*definition);
    if (!form) return std::nullopt;
    form->setField(form->getField("Technician")->setValueFor(TextFieldValue{technician}));
    form->setField(form->getField("Problem")->setValueFor(TextFieldValue{std::string(padding, 'x')}));
    return *form;
}

template <class T>
std::optional<Result<T>> settled(Promises::Promise<T> promise) {
    std::optional<Result<T>> answer;
    promise.then([&](const T& value) { answer.emplace(value); }).catch_([&](const Base::Error& error) {
        answer.emplace(Base::makeUnexpected(error));
    });
    Foundation::RunLoop::main().runUntilIdle();
    return answer;
}

// A trigger made in the data folder's store by a connection of its own
// (which waits for the others' writes); says why not.
bool triggerMade(const char* data, const char* sql) {
    sqlite3* db = nullptr;
    const auto file = std::string(data) + "/" + LocalBackend::databaseFileName;
    const bool made = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_busy_timeout(db, 10000) == SQLITE_OK &&
                      sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!made) say(std::string("failed trigger: ") + sqlite3_errmsg(db));
    sqlite3_close(db);
    return made;
}

}  // namespace

// Opens the report (its first open seeds it) and says its count.
int seedReport(const char* sample, const char* data, const std::string& report) {
    Foundation::setMainThread();
    setNetworkAvailable(true);
    LocalBackend backend(sample, data);
    auto info = workOrders();
    info.linkName = report;
    std::optional<Result<int>> answer;
    backend.fetchTotalRecordsCount(info, {}, [&](Result<int> result) { answer = std::move(result); });
    Foundation::RunLoop::main().runUntilIdle();
    if (!answer) {
        say("failed seed: no answer");
    } else if (!*answer) {
        say("failed seed: " + answer->error()->localizedDescription());
    } else {
        say("seeded " + std::to_string(**answer));
    }
    return 0;
}

namespace {

long long seedDiesAt = 0;

// "part DONE records N": the records of the seed's form the part's transaction sees.
void sayPart(sqlite3_context* context, int, sqlite3_value** argv) {
    const long long done = sqlite3_value_int64(argv[0]);
    long long records = -1;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(context),
                           "SELECT count(*) FROM records WHERE form = (SELECT form FROM records WHERE seq = "
                           "(SELECT first_seq FROM seed_progress LIMIT 1))",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        records = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    say("part " + std::to_string(done) + " records " + std::to_string(records));
    if (seedDiesAt > 0 && done >= seedDiesAt) std::raise(SIGKILL);
}

}  // namespace

// Seeds the report saying each part, and perhaps dies in one.
int seedInParts(const char* sample, const char* data, const std::string& report, long long diesAt) {
    seedDiesAt = diesAt;
    sqlite3_auto_extension(
        reinterpret_cast<void (*)()>(+[](sqlite3* db, char**, const sqlite3_api_routines*) {
            return sqlite3_create_function_v2(db, "plx_part", 1, SQLITE_UTF8, nullptr, sayPart, nullptr,
                                              nullptr, nullptr);
        }));
    // The store's tables made, then the trigger beside them; another
    // process opening the file at the same moment may hold it a moment.
    Foundation::setMainThread();
    for (int attempt = 0;; ++attempt) {
        LocalBackend backend(sample, data);
        auto opened = backend.formRecords("plexora_demo", "field_service", "Add_Work_Order");
        if (opened) break;
        if (attempt == 20 || !isStoreBusy(opened.error())) {
            say("failed open: " + opened.error()->localizedDescription());
            return 1;
        }
    }
    if (!triggerMade(data,
                     "CREATE TRIGGER IF NOT EXISTS plx_seed_part AFTER UPDATE OF done ON seed_progress "
                     "BEGIN SELECT plx_part(new.done); END"))
        return 1;
    say("ready");
    return seedReport(sample, data, report);
}

// Submits one work order once told to.
int submitWhenTold(const char* sample, const char* data, const std::string& technician) {
    Foundation::setMainThread();
    setNetworkAvailable(true);
    LocalBackend backend(sample, data);
    auto form = workOrder(backend, technician, 0);
    if (!form) {
        say("failed form: the work order cannot be read");
        return 1;
    }
    say("ready");
    char line[64];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    // On the store roads, asked again once the file is let go, as a form's submission is.
    std::optional<Result<std::string>> record;
    auto road = std::make_shared<Base::UniqueFunction<void(StoreAnswer<std::string>)>>(
        [&](StoreAnswer<std::string> answer) { answer(backend.submitRecord(*form)); });
    askedWhenStoreFree<std::string>(std::string(data) + "/" + LocalBackend::databaseFileName, road,
                                    [&](Result<std::string> answered) { record = std::move(answered); });
    Foundation::RunLoop::main().runUntil([&] { return record.has_value(); }, 60);
    if (!record) record = Base::makeUnexpected(Base::makeError<Base::GenericError>("no answer"));
    say(*record ? "record " + **record + " " + technician
                : "failed record: " + record->error()->localizedDescription());
    return 0;
}

// Reads what each store holds and tries one write to each, on a data
// folder that may not take writes (a file-size limit stands for a disk with
// that much left: writes past it fail instead of ending the writer). Says,
// in this order, "count N" for the report, "approvals N" for the pending
// approvals, "drafts N" and "offline N" for the work order's drafts and
// offline entries, "comments N" for the first work order's thread,
// "cached yes|no" and "offlinelist yes|no" for the application's cached and
// offline section lists; then the writes: "record ID", "draft ID",
// "offline stored", "comment ID", "offlinelist stored"; or "failed WHAT:
// MESSAGE" for each.
int readAndTry(const char* sample, const char* data, const std::string& report) {
    Foundation::setMainThread();
    setNetworkAvailable(true);
    LocalBackend backend(sample, data);
    auto info = workOrders();
    info.linkName = report;
    std::optional<Result<int>> count;
    backend.fetchTotalRecordsCount(info, {}, [&](Result<int> result) { count = std::move(result); });
    std::optional<Result<Approval>> approvals;
    backend.fetchRecentApprovalList(
        ApprovalAPIInfo{"plexora_demo", "field_service", ApprovalListType::pending, std::nullopt},
        [&](Result<Approval> result) { approvals = std::move(result); });
    Foundation::RunLoop::main().runUntilIdle();
    auto tell = [](const std::string& what, const auto& answer, auto&& shown) {
        if (!answer)
            say("failed " + what + ": no answer");
        else if (!*answer)
            say("failed " + what + ": " + answer->error()->localizedDescription());
        else
            say(what + " " + shown(**answer));
    };
    tell("count", count, [](int total) { return std::to_string(total); });
    tell("approvals", approvals,
         [](const Approval& list) { return std::to_string(list.approvalTasks.size()); });
    auto form = workOrder(backend, "Read only", 0);
    if (!form) {
        say("failed form: the work order cannot be read");
        return 0;
    }
    const std::optional drafts = backend.drafts(*form);
    tell("drafts", drafts, [](const DraftPreview& preview) { return std::to_string(preview.drafts.size()); });
    const std::optional entries = backend.offlineEntries(*form);
    tell("offline", entries, [](const auto& list) { return std::to_string(list.size()); });
    const CommentScope scope{"plexora_demo", "field_service", "All_Work_Orders"};
    auto records = backend.formRecords("plexora_demo", "field_service", "Add_Work_Order");
    const std::string first = records && !records->empty() ? records->front().first : std::string("1");
    tell("comments", settled(backend.getComments(scope, first, std::nullopt, std::nullopt)),
         [](const CommentsList& list) { return std::to_string(list.totalCount); });
    const auto application = Application::minimal("plexora_demo", "field_service");
    say(std::string("cached ") +
        (backend.fetchSectionListFromCache(application, std::nullopt) ? "yes" : "no"));
    tell("offlinelist", settled(backend.sectionListAvailableInOffline(application)),
         [](const std::optional<SectionList>& list) { return std::string(list ? "yes" : "no"); });

    auto id = backend.submitRecord(*form);
    say(id ? "record " + *id : "failed record: " + id.error()->localizedDescription());
    auto draft = backend.saveDraft(*form);
    say(draft ? "draft " + std::to_string(*draft) : "failed draft: " + draft.error()->localizedDescription());
    tell("offline", settled(backend.submitForm(*form)), [](const auto&) { return std::string("stored"); });
    tell("comment", settled(backend.addComment(scope, first, "Read only", std::nullopt)),
         [](const auto&) { return std::string("stored"); });
    // Listed once online, so that the cached list is kept too.
    std::optional<Result<SectionList>> listed;
    backend.fetchSectionList(
        application, std::nullopt, [&](Result<SectionList> list) { listed = std::move(list); }, true);
    Foundation::RunLoop::main().runUntilIdle();
    auto offline = backend.makeAvailableOffline(application);
    say(offline ? std::string("offlinelist stored")
                : "failed offlinelist: " + offline.error()->localizedDescription());
    return 0;
}

// Dies at the write key of a submitted record.
int dieAtTheKey(const char* sample, const char* data, const std::string& key) {
    Foundation::setMainThread();
    setNetworkAvailable(true);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* db, char**,
                                                            const sqlite3_api_routines*) {
        return sqlite3_create_function_v2(
            db, "plx_die", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context*, int, sqlite3_value**) { std::raise(SIGKILL); }, nullptr, nullptr, nullptr);
    }));
    LocalBackend backend(sample, data);
    auto form = workOrder(backend, "keyed", 40);
    if (!form) {
        say("failed form: the work order cannot be read");
        return 1;
    }
    // The backend made the keys' table (its stores open off this thread: a
    // read waits for them); the trigger goes beside it.
    if (auto opened = backend.formRecords(form->appOwnerName, form->appLinkName, form->linkName); !opened) {
        say("failed open: " + opened.error()->localizedDescription());
        return 1;
    }
    if (!triggerMade(data,
                     "CREATE TRIGGER plx_die_at_key BEFORE INSERT ON write_keys BEGIN SELECT plx_die(); END"))
        return 1;
    form->writeKey = key;
    say("submitting " + key);
    auto record = backend.submitRecord(*form);
    say(record ? "record " + *record + " keyed" : "failed record: " + record.error()->localizedDescription());
    return 0;
}

int editUnderItsKey(const char* sample, const char* data, const std::string& recordID,
                    const std::string& technician) {
    Foundation::setMainThread();
    Foundation::setCurrentClock(std::make_shared<Foundation::ManualClock>());
    setNetworkAvailable(true);
    LocalBackend backend(sample, data);
    auto form = workOrder(backend, technician, 0);
    if (!form) {
        say("failed form: the work order cannot be read");
        return 1;
    }
    form->writeKey =
        writeattempts::keyFor(WriteIdentity("update", WriteBody{recordID}, WriteBody{technician}));
    auto edited = backend.updateFormRecord(*form, recordID);
    say(edited ? "edited " + recordID + " " + technician
               : "failed edited: " + edited.error()->localizedDescription());
    return 0;
}

namespace {

template <class T>
std::optional<Result<T>> answered(const std::function<void(CompletionHandler<T>)>& ask) {
    std::optional<Result<T>> answer;
    ask([&](Result<T> result) { answer = std::move(result); });
    Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 60);
    return answer;
}

std::string failureOf(const auto& answer) {
    if (!answer) return "no answer";
    if (!*answer) return answer->error()->localizedDescription();
    return {};
}

// One change of the record on the road, the record's screen read first.
std::string changeOnRoad(const std::string& road, const std::string& recordID, const std::string& value) {
    const FormInfo form("Add_Work_Order", "Add Work Order", "field_service", "plexora_demo", std::nullopt,
                        std::nullopt);
    auto& forms = KQFormAPIService::shared();
    auto withValue = [&](Form sent) {
        sent.replace({sent.getField("Technician")->setValueFor(TextFieldValue{value})});
        sent.writeKey = writeattempts::keyFor(WriteIdentity(road, WriteBody{recordID}, WriteBody{value}));
        return sent;
    };
    if (road == "edit") {
        auto opened = answered<WorkFlowChangeSet>([&](auto done) {
            forms.fetchForRecordID(recordID, "All_Work_Orders", form, {}, std::move(done));
        });
        if (auto failed = failureOf(opened); !failed.empty()) return failed;
        const auto sent = withValue((*opened)->alteredForm());
        return failureOf(answered<SubmitResponse>(
            [&](auto done) { forms.updateRecord(recordID, "All_Work_Orders", sent, std::move(done)); }));
    }
    if (road == "bulk") {
        ListReportAPIConfiguration page;
        page.fetchMode = {1, 50};
        auto listed = answered<ListReport>([&](auto done) {
            ServiceLocator::defaultBackend()->fetchListReport(workOrders(), page, std::move(done), false);
        });
        if (auto failed = failureOf(listed); !failed.empty()) return failed;
        auto chosen = answered<Form>([&](auto done) {
            forms.fetchForBulkEditingRecordsIn(workOrders(), "Add_Work_Order", std::move(done));
        });
        if (auto failed = failureOf(chosen); !failed.empty()) return failed;
        const auto sent = withValue(**chosen);
        return failureOf(answered<SubmitResponse>(
            [&](auto done) { forms.updateRecords({recordID}, "All_Work_Orders", sent, std::move(done)); }));
    }
    auto board = workOrders();
    board.linkName = "Work_Order_Board";
    auto shown = answered<Reports::KanbanReport>(
        [&](auto done) { ServiceLocator::defaultBackend()->fetchKanbanReport(board, {}, std::move(done)); });
    if (auto failed = failureOf(shown); !failed.empty()) return failed;
    const auto key =
        writeattempts::keyFor(WriteIdentity("kanban move", WriteBody{recordID}, WriteBody{value}));
    return failureOf(answered<bool>([&](auto done) {
        ServiceLocator::defaultBackend()->updateKanbanRecord(board, recordID, "Status", value,
                                                             std::move(done), key);
    }));
}

int orderedSteps(const char* sample, const char* data, const std::string& road, const std::string& recordID,
                 const std::vector<std::string>& steps) {
    Foundation::setMainThread();
    setNetworkAvailable(true);
    ServiceLocator::setDefaultBackendFolders(sample, data);
    (void)ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_service", "Add_Work_Order");
    say("ready");
    for (const auto& step : steps) {
        if (step == "wait") {
            std::string line;
            std::getline(std::cin, line);
            continue;
        }
        const auto colon = step.find(':');
        const auto shift = std::chrono::seconds(std::strtoll(step.c_str(), nullptr, 10));
        const auto value = step.substr(colon + 1);
        writeattempts::setWallClock([shift] {
            return std::chrono::duration_cast<std::chrono::microseconds>(
                       (std::chrono::system_clock::now() + shift).time_since_epoch())
                .count();
        });
        const auto failed = changeOnRoad(road, recordID, value);
        say(failed.empty() ? "wrote " + road + " " + value : "failed " + road + ": " + failed);
    }
    ServiceLocator::reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: plx_store_writer SAMPLE DATA TAG SEED [FILE_SIZE_LIMIT]\n", stderr);
        return 2;
    }
    const std::string tag = argv[3];
    if (tag == "seed") {
        if (argc > 5) {
            const rlim_t limit = std::strtoull(argv[5], nullptr, 10);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        return seedReport(argv[1], argv[2], argv[4]);
    }
    if (tag == "keydeath") return dieAtTheKey(argv[1], argv[2], argv[4]);
    if (tag == "seedparts")
        return seedInParts(argv[1], argv[2], argv[4], argc > 5 ? std::strtoll(argv[5], nullptr, 10) : 0);
    if (tag == "submit") return submitWhenTold(argv[1], argv[2], argv[4]);
    if (tag == "keyededit" && argc > 5) return editUnderItsKey(argv[1], argv[2], argv[4], argv[5]);
    if (tag == "ordered" && argc > 5)
        return orderedSteps(argv[1], argv[2], argv[4], argv[5],
                            std::vector<std::string>(argv + 6, argv + argc));
    if (tag == "readonly") {
        if (argc > 5) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = std::strtoull(argv[5], nullptr, 10);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        return readAndTry(argv[1], argv[2], argv[4]);
    }
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)));
    const long long diesAfter =
        argc > 6 && std::string(argv[5]) == "diesafter" ? std::strtoll(argv[6], nullptr, 10) : -1;
    // A full disk: writes past the limit fail with EFBIG instead of a signal.
    const bool full = argc > 5 && diesAfter < 0;
    if (full) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = std::strtoull(argv[5], nullptr, 10);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
    }
    Foundation::setMainThread();
    setNetworkAvailable(true);
    LocalBackend backend(argv[1], argv[2]);
    const std::size_t padding = full ? 4000 : 40;

    std::vector<std::string> made;
    std::vector<int> drafts;
    int failures = 0;
    auto failed = [&](const std::string& what, const Base::Error& error) {
        say("failed " + what + ": " + error->localizedDescription());
        ++failures;
    };
    if (!full) {
        // A report's first open seeds it; a kill may land inside the seed.
        static const char* reports[] = {"All_Work_Orders", "Site_Map", "Visit_Calendar", "Work_Order_Board",
                                        "Work_Order_Notes"};
        auto info = workOrders();
        info.linkName = reports[random() % std::size(reports)];
        say("seeding " + info.linkName);
        std::optional<Result<int>> count;
        backend.fetchTotalRecordsCount(info, {}, [&](Result<int> result) { count = std::move(result); });
        Foundation::RunLoop::main().runUntilIdle();
        if (count && *count) say("seeded " + info.linkName + " " + std::to_string(**count));
        if (count && !*count) failed("seeded", count->error());
    }
    const int writes = full ? 400 : 2000;
    for (int n = 0; n < writes && failures < 12; ++n) {
        const std::string technician = tag + "-" + std::to_string(n);
        // A write made, said.
        auto done = [&](const std::string& line) {
            if (n == diesAfter) std::raise(SIGKILL);
            say(line);
        };
        auto form = workOrder(backend, technician, padding);
        if (!form) {
            std::fputs("the sample work order form cannot be read\n", stderr);
            return 2;
        }
        // A full disk takes the writes that add: records, entries, drafts.
        static constexpr int adding[] = {0, 1, 4};
        const int kind = full ? adding[n % 3] : int(random() % 10);
        switch (kind) {
            case 0: {
                auto id = backend.submitRecord(*form);
                if (!id) {
                    failed("record", id.error());
                    break;
                }
                made.push_back(*id);
                done("record " + *id + " " + technician);
                break;
            }
            case 1: {
                auto stored = settled(backend.submitForm(*form));
                if (stored && *stored) done("offline " + technician);
                if (stored && !*stored) failed("offline", stored->error());
                break;
            }
            case 2: {
                // The oldest entry, perhaps one a killed run left half sent.
                auto entries = backend.offlineEntries(*form);
                if (!entries || entries->empty()) break;
                const auto& [entryID, entryForm] = entries->front();
                const auto typedValue = entryForm.getField("Technician")->getValue();
                const auto* typed = typedValue.as<TextFieldValue>();
                const std::string sentTechnician = typed ? typed->value : std::string();
                auto sent = settled(backend.submitFailedEntry(OfflineRecord{entryID}, entryForm));
                if (sent && *sent) done("sent " + sentTechnician);
                if (sent && !*sent) failed("sent", sent->error());
                break;
            }
            case 3: {
                if (made.empty()) break;
                const auto id = made[random() % made.size()];
                say("deleting " + id);
                std::optional<Result<Reports::DeleteResponse>> answer;
                backend.deleteRecords({id}, workOrders(), [&](auto result) { answer = std::move(result); });
                Foundation::RunLoop::main().runUntilIdle();
                if (answer && *answer) {
                    done("deleted " + id);
                    std::erase(made, id);
                }
                if (answer && !*answer) failed("deleted", answer->error());
                break;
            }
            case 5: {
                if (made.empty()) break;
                const auto id = made[random() % made.size()];
                const CommentScope scope{"plexora_demo", "field_service", "All_Work_Orders"};
                auto added = settled(backend.addComment(scope, id, "note-" + technician, std::nullopt));
                if (added && *added) done("comment " + id + " note-" + technician);
                if (added && !*added) failed("comment", added->error());
                break;
            }
            case 6:
            case 7: {
                // An edit of one record, or a bulk edit of two.
                if (made.empty()) break;
                std::vector<std::string> ids{made[random() % made.size()]};
                if (kind == 7 && made.size() > 1) {
                    const auto other = made[random() % made.size()];
                    if (other != ids.front()) ids.push_back(other);
                }
                std::string joined;
                for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
                say("editing " + joined + " " + technician);
                RIRavaRodidirov::Result<Base::Unit> edited = Base::Unit{};
                if (ids.size() == 1) {
                    edited = backend.updateFormRecord(*form, ids.front());
                } else if (auto bulk = backend.updateFormRecords(*form, "All_Work_Orders", ids); !bulk) {
                    edited = Base::makeUnexpected(bulk.error());
                }
                if (edited) done("edited " + joined + " " + technician);
                if (!edited) failed("edited", edited.error());
                break;
            }
            case 8: {
                // A draft applied, changed and saved again over itself.
                if (drafts.empty()) break;
                const int id = drafts[random() % drafts.size()];
                auto applied = backend.draft(*form, id);
                if (!applied) {
                    failed("applied", applied.error());
                    break;
                }
                applied->setField(applied->getField("Technician")->setValueFor(TextFieldValue{technician}));
                say("editing draft " + std::to_string(id) + " " + technician);
                auto saved = backend.saveDraft(*applied);
                if (saved) say("draft " + std::to_string(*saved) + " " + technician);
                if (!saved) failed("draft", saved.error());
                break;
            }
            case 9: {
                if (drafts.empty()) break;
                const int id = drafts[random() % drafts.size()];
                say("draftdeleting " + std::to_string(id));
                auto deleted = backend.deleteDraft(*form, id);
                if (deleted) {
                    done("draftdeleted " + std::to_string(id));
                    std::erase(drafts, id);
                }
                if (!deleted) failed("draftdeleted", deleted.error());
                break;
            }
            default: {
                auto draft = backend.saveDraft(*form);
                if (draft) {
                    done("draft " + std::to_string(*draft) + " " + technician);
                    drafts.push_back(*draft);
                }
                if (!draft) failed("draft", draft.error());
                break;
            }
        }
    }
    say("end");
    return 0;
}
