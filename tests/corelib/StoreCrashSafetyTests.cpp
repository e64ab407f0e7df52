// The local backend's stores when writing goes wrong: a writer process killed
// at random points, a full disk, a data folder that cannot be written, and
// record IDs that must never come back. What the writer was told is done must
// be in the database after it is reopened, and nothing it was told failed.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Foundation/RunLoop.h"
#include "Promise/Promise.h"
#include "support/RuntimeFixture.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace store_crash_safety {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

const fs::path crashSampleFolder = fs::path(plx::build::resourcesDir()) / "sample-app";

class CrashScratch {
public:
    CrashScratch() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = fs::temp_directory_path() /
                 ("plx-crash-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~CrashScratch() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Runs the writer beside this test program; each line it says goes to
// `onLine`, and the writer is killed (SIGKILL) as soon as that answers false.
// With `ended`, how the writer ended goes there instead of being checked.
std::vector<std::string> runWriter(const std::vector<std::string>& arguments,
                                   const std::function<bool(const std::string&)>& onLine,
                                   int* ended = nullptr) {
    const auto writer = fs::read_symlink("/proc/self/exe").parent_path() / "plx_store_writer";
    int out[2];
    if (::pipe(out) != 0) return {};
    // Spawned, never forked: this program's threads may hold a lock a fork would inherit taken.
    std::string program = writer.string();
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv{program.data()};
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t child = -1;
    const int failed = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ::close(out[0]);
        ::close(out[1]);
        ADD_FAILURE() << "the writer did not start: " << std::strerror(failed);
        return {};
    }
    ::close(out[1]);
    std::vector<std::string> lines;
    std::string pending;
    char buffer[4096];
    bool killed = false;
    for (;;) {
        const auto got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, std::size_t(got));
        std::size_t newline;
        // Lines said after the kill was sent still count: the writer may
        // finish a write or two before the signal lands.
        while ((newline = pending.find('\n')) != std::string::npos) {
            lines.push_back(pending.substr(0, newline));
            pending.erase(0, newline + 1);
            if (!onLine(lines.back()) && !killed) {
                ::kill(child, SIGKILL);
                killed = true;
            }
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (ended) {
        *ended = status;
    } else if (!killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer ended badly: " << status;
    }
    return lines;
}

std::string integrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        answer.clear();
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* into, int, char** values, char**) {
                *static_cast<std::string*>(into) += values[0] ? values[0] : "";
                return 0;
            },
            &answer, nullptr);
    }
    sqlite3_close(db);
    return answer;
}

// What the writers said they finished, and the check of a reopened store
// against it.
struct Reported {
    std::map<std::string, std::string> records;  // ID to technician
    std::set<std::string> everRecorded;
    std::set<std::string> deleted;
    std::set<std::string> offline;
    std::set<std::string> sent;
    std::map<int, std::string> drafts;
    // Comments by record, and the reports whose seed was said done.
    std::map<std::string, std::multiset<std::string>> comments;
    std::set<std::string> seeded;
    // Writes announced but not said done, which a kill may have let through.
    std::map<std::string, std::set<std::string>> recordMayBe;
    std::set<std::string> recordMayBeGone;
    std::map<int, std::set<std::string>> draftMayBe;
    std::set<int> draftMayBeGone;
    std::set<int> deletedDrafts;
    int failures = 0;

    static std::vector<std::string> ids(const std::string& joined) {
        std::vector<std::string> out;
        std::istringstream parts(joined);
        for (std::string id; std::getline(parts, id, ',');) out.push_back(id);
        return out;
    }

    void take(const std::string& line) {
        std::istringstream words(line);
        std::string kind, first, second;
        words >> kind >> first >> second;
        if (kind == "record") {
            EXPECT_TRUE(everRecorded.insert(first).second) << "record ID " << first << " handed out twice";
            records[first] = second;
        } else if (kind == "deleting") {
            recordMayBeGone.insert(first);
        } else if (kind == "deleted") {
            records.erase(first);
            deleted.insert(first);
            recordMayBeGone.erase(first);
        } else if (kind == "offline") {
            offline.insert(first);
        } else if (kind == "sent") {
            sent.insert(first);
        } else if (kind == "draft") {
            drafts[std::stoi(first)] = second;
            draftMayBe.erase(std::stoi(first));
        } else if (kind == "comment") {
            comments[first].insert(second);
        } else if (kind == "editing" && first == "draft") {
            std::string technician;
            words >> technician;
            draftMayBe[std::stoi(second)].insert(technician);
        } else if (kind == "editing") {
            for (const auto& id : ids(first)) recordMayBe[id].insert(second);
        } else if (kind == "edited") {
            for (const auto& id : ids(first)) {
                records[id] = second;
                recordMayBe.erase(id);
            }
        } else if (kind == "draftdeleting") {
            draftMayBeGone.insert(std::stoi(first));
        } else if (kind == "draftdeleted") {
            drafts.erase(std::stoi(first));
            deletedDrafts.insert(std::stoi(first));
        } else if (kind == "seeded") {
            seeded.insert(first);
        } else if (kind == "failed") {
            ++failures;
        }
    }
};

class StoreCrashSafetyTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
    }
    void TearDown() override {
        ServiceLocator::reset();
        RuntimeFixture::TearDown();
    }

    Form workOrder(LocalBackend& backend, const std::string& technician) {
        const Component component(Application::minimal("plexora_demo", "field_service"), "Add_Work_Order",
                                  "Add Work Order", ComponentType::form, false, {}, std::nullopt,
                                  std::nullopt, std::nullopt);
        auto form = FormDocument::parse(*backend.formDefinition(component));
        EXPECT_TRUE(form);
        form->setField(form->getField("Technician")->setValueFor(TextFieldValue{technician}));
        return *form;
    }

    // Reopens the store and compares it with what was reported done.
    void expectHeld(const Reported& reported, const fs::path& data, bool exactly) {
        EXPECT_EQ(integrityOf(data / LocalBackend::databaseFileName), "ok");
        LocalBackend backend(crashSampleFolder, data);
        const auto form = workOrder(backend, "");
        auto records = backend.formRecords("plexora_demo", "field_service", "Add_Work_Order");
        ASSERT_TRUE(records) << records.error()->localizedDescription();
        std::map<std::string, std::string> held;
        std::map<std::string, int> byTechnician;
        for (const auto& [id, values] : *records) {
            for (const auto& [column, value] : values)
                if (column == "Technician") {
                    held[id] = value;
                    ++byTechnician[value];
                }
        }
        for (const auto& [id, technician] : reported.records) {
            // A delete a kill may have let through.
            if (!held.count(id) && reported.recordMayBeGone.count(id)) continue;
            const auto found = held.count(id) ? held[id] : "<lost>";
            const auto mayBe = reported.recordMayBe.find(id);
            if (mayBe != reported.recordMayBe.end() && mayBe->second.count(found)) continue;
            EXPECT_EQ(found, technician) << "record " << id;
        }
        const CommentScope scope{"plexora_demo", "field_service", "All_Work_Orders"};
        for (const auto& [id, texts] : reported.comments) {
            if (reported.deleted.count(id) || (!held.count(id) && reported.recordMayBeGone.count(id)))
                continue;
            auto page = backend.getComments(scope, id, std::nullopt, std::nullopt).wait();
            ASSERT_TRUE(page.hasValue()) << "the comments of " << id;
            std::multiset<std::string> stored;
            for (const auto& comment : page.value().comments) stored.insert(comment.comment);
            for (const auto& text : texts)
                EXPECT_EQ(stored.count(text), texts.count(text)) << "comment " << text << " on " << id;
        }
        for (const auto& report : reported.seeded) {
            Reports::ReportInfo info;
            info.appOwner = "plexora_demo";
            info.appLinkName = "field_service";
            info.linkName = report;
            std::optional<Result<int>> count;
            backend.fetchTotalRecordsCount(info, {}, [&](Result<int> result) { count = std::move(result); });
            Foundation::RunLoop::main().runUntilIdle();
            EXPECT_TRUE(count && *count) << "the seeded report " << report << " no longer opens";
        }
        for (const auto& id : reported.deleted) EXPECT_EQ(held.count(id), 0u) << "deleted record " << id;
        auto entries = backend.offlineEntries(form);
        ASSERT_TRUE(entries);
        std::map<std::string, int> entryTechnicians;
        for (const auto& [id, entry] : *entries) {
            const auto typedValue = entry.getField("Technician")->getValue();
            const auto* typed = typedValue.as<TextFieldValue>();
            ++entryTechnicians[typed ? typed->value : ""];
        }
        for (const auto& technician : reported.offline) {
            SCOPED_TRACE("offline entry of " + technician);
            EXPECT_LE(byTechnician[technician], 1) << "an entry sent twice made two records";
            EXPECT_GE(entryTechnicians[technician] + byTechnician[technician], 1) << "the entry was lost";
            if (reported.sent.count(technician)) {
                EXPECT_EQ(entryTechnicians[technician], 0) << "sent, yet still kept";
                EXPECT_EQ(byTechnician[technician], 1);
            }
        }
        auto drafts = backend.drafts(form);
        ASSERT_TRUE(drafts);
        std::map<int, std::string> heldDrafts;
        for (const auto& draft : drafts->drafts) {
            for (const auto& content : draft.content)
                if (content.count("Technician")) heldDrafts[draft.draftId] = content.at("Technician");
        }
        for (const auto& [id, technician] : reported.drafts) {
            if (!heldDrafts.count(id) && reported.draftMayBeGone.count(id)) continue;
            const auto found = heldDrafts.count(id) ? heldDrafts[id] : "<lost>";
            const auto mayBe = reported.draftMayBe.find(id);
            if (mayBe != reported.draftMayBe.end() && mayBe->second.count(found)) continue;
            EXPECT_EQ(found, technician) << "draft " << id;
        }
        for (const auto id : reported.deletedDrafts)
            EXPECT_EQ(heldDrafts.count(id), 0u) << "deleted draft " << id;
        if (exactly) {
            // Nothing that was said to fail was written after all.
            EXPECT_EQ(held.size(), reported.records.size());
            EXPECT_EQ(entries->size(), reported.offline.size());
            EXPECT_EQ(heldDrafts.size(), reported.drafts.size());
        }
    }

    CrashScratch scratch;
};

// A few dozen kills at random points of a writer that seeds a report,
// submits records, keeps and sends offline entries (the oldest first, so an
// entry a kill left half sent is sent again), deletes, edits and bulk-edits
// records, comments on them, and saves, applies and deletes drafts.
TEST_F(StoreCrashSafetyTest, KilledWhileWritingTheStoreHoldsEveryReportedWriteOnceAndStaysIntact) {
    const auto data = scratch.path() / "data";
    std::mt19937 random(49);
    Reported reported;
    constexpr int kills = 30;
    // Whether a run reports a send before its kill depends on how far the
    // runs before it got past theirs (and so on the machine's speed): a run
    // after the counted ones is killed on the send or delete itself, once
    // the writer reports the kind still missing.
    for (int run = 0; run < kills || (run < 3 * kills && (reported.sent.empty() || reported.deleted.empty()));
         ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int after = 1 + int(random() % 20);
        const bool onTheEvent = run >= kills;
        int seen = 0;
        runWriter(
            {crashSampleFolder.string(), data.string(), "r" + std::to_string(run), std::to_string(random())},
            [&](const std::string& line) {
                reported.take(line);
                if (onTheEvent) return reported.sent.empty() || reported.deleted.empty();
                return ++seen < after;
            });
        EXPECT_EQ(reported.failures, 0);
        expectHeld(reported, data, false);
        if (HasFailure()) break;
    }
    EXPECT_GT(reported.sent.size(), 0u) << "the kills should have left entries to send";
    EXPECT_GT(reported.deleted.size(), 0u);
}

// The kill the test above once met under load: its first run's writer goes
// on past the line it is killed at until the signal lands, and it lands just
// after a delete is made, before the writer says so. The store holds what
// was made: the record is gone, and the check takes that outcome of a
// delete announced and not said done.
TEST_F(StoreCrashSafetyTest, AWriterKilledAsADeleteIsMadeLeavesTheRecordGoneAndTheCheckTakesIt) {
    const auto data = scratch.path() / "data";
    Reported reported;
    int ended = 0;
    // The first run's writer of the test above, killed once its write numbered 15 (the delete) is made.
    const auto lines = runWriter(
        {crashSampleFolder.string(), data.string(), "r0", "2034685613", "diesafter", "15"},
        [&](const std::string& line) {
            reported.take(line);
            return true;
        },
        &ended);
    ASSERT_TRUE(WIFSIGNALED(ended) && WTERMSIG(ended) == SIGKILL) << "the writer was not killed: " << ended;
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "deleting 4500000000000301");
    ASSERT_EQ(reported.records.count("4500000000000301"), 1u) << "said made, and edited since";
    expectHeld(reported, data, false);
    LocalBackend backend(crashSampleFolder, data);
    auto records = backend.formRecords("plexora_demo", "field_service", "Add_Work_Order");
    ASSERT_TRUE(records);
    for (const auto& [id, values] : *records) EXPECT_NE(id, "4500000000000301") << "the delete was made";
}

// A full disk (a file-size limit on the writer): every write either fails
// with a message or is there after a restart, and none is both.
TEST_F(StoreCrashSafetyTest, OnAFullDiskEveryWriteFailsHonestlyOrIsKept) {
    const auto data = scratch.path() / "data";
    Reported reported;
    {
        // The tables exist before the limit, as on a device that filled up.
        LocalBackend backend(crashSampleFolder, data);
        auto draft = backend.saveDraft(workOrder(backend, "before"));
        auto record = backend.submitRecord(workOrder(backend, "before"));
        ASSERT_TRUE(draft && record);
        reported.drafts[*draft] = "before";
        reported.records[*record] = "before";
    }
    const auto size = fs::file_size(data / LocalBackend::databaseFileName);
    const auto lines =
        runWriter({crashSampleFolder.string(), data.string(), "full", "7", std::to_string(size + 96 * 1024)},
                  [&](const std::string& line) {
                      reported.take(line);
                      return true;
                  });
    EXPECT_GT(reported.failures, 0) << "the limit was never reached";
    EXPECT_GT(reported.records.size(), 1u);
    for (const auto& line : lines) {
        // "failed record: The report store query failed: database or disk is full"
        if (line.rfind("failed", 0) == 0) {
            EXPECT_GT(line.size(), line.find(": ") + 10) << line;
        }
    }
    expectHeld(reported, data, true);
}

// A sample report's seed cut off at writes all through it (the writer is
// killed by the file-size limit it crosses: while its rows spill to the
// file, at the commit): the next open finds no half-seeded report taken for
// complete, seeds it again whole, and its records are those of a seed that
// was never cut off.
TEST_F(StoreCrashSafetyTest, ASeedCutOffAtAnyWriteIsRedoneWholeOnTheNextOpen) {
    const auto sample = scratch.path() / "sample";
    fs::copy(crashSampleFolder, sample, fs::copy_options::recursive);
    constexpr int records = 8000;
    {
        std::ofstream report(sample / "apps/plexora_demo/field_service/reports/Seeded.json");
        report << R"({"linkName": "Seeded", "displayName": "Seeded", "form": "Seeded_Form", "columns": [)";
        for (int c = 0; c < 20; ++c)
            report << (c ? "," : "") << R"({"linkName": "F)" << c << R"(", "displayName": "F)" << c
                   << R"(", "type": )" << (c % 4 == 3 ? 5 : 0) << "}";
        report << R"(], "seed": {"count": )" << records
               << R"(, "seed": 11, "values": {"F0": ["Boiler", "Door", "Roof"]}}})";
    }
    Reports::ReportInfo info;
    info.appOwner = "plexora_demo";
    info.appLinkName = "field_service";
    info.linkName = "Seeded";
    // The first page as a person reads it: each record's ID and values. And
    // the first pages sorted by a generated text, grouped by a drawn one and
    // searched, whose keys and texts the seed writes with each part: each
    // record's ID, each group's size, the total.
    const auto sortedDown = [] {
        ReportAPIConfiguration made;
        Reports::ReportQueryItems items;
        items.sortedColumns = std::vector<Reports::SortableColumn>{Reports::SortableColumn(
            "F1", "F1", *columnTypeFromRaw(0), {}, {}, Reports::SortOrderType::descending)};
        items.groupedColumns = std::vector<Reports::SortableColumn>{Reports::SortableColumn(
            "F0", "F0", *columnTypeFromRaw(0), {}, {}, Reports::SortOrderType::ascending)};
        items.searchedColumns = std::vector<SearchableColumn>{
            SearchableColumn("F2", "F2", {}, *columnTypeFromRaw(0), {},
                             SearchCondition(*searchOperatorFromRaw(26), {ConditionValue("7", "7")},
                                             SearchCondition::ValueType::applied),
                             std::nullopt, ColumnAccessType::standard)};
        made.queryItems = items;
        return made;
    }();
    auto firstPage = [&](const fs::path& data) {
        LocalBackend backend(sample, data);
        ListReportAPIConfiguration configuration;
        configuration.fetchMode = {1, 50};
        std::optional<Result<ListReport>> answer;
        backend.fetchListReport(
            info, configuration, [&](auto result) { answer = std::move(result); }, false);
        // A seed this large answers once it is done, on the main queue.
        Foundation::RunLoop::main().runUntilIdle();
        std::vector<std::string> rows;
        if (!answer || !*answer) {
            rows.push_back(answer ? "failed: " + answer->error()->localizedDescription() : "no answer");
            return rows;
        }
        configuration.moreInfo = sortedDown;
        std::optional<Result<ListReport>> ordered;
        backend.fetchListReport(
            info, configuration, [&](auto result) { ordered = std::move(result); }, false);
        Foundation::RunLoop::main().runUntilIdle();
        if (!ordered || !*ordered) {
            rows.push_back(ordered ? "failed: " + ordered->error()->localizedDescription() : "no answer");
            return rows;
        }
        std::string sorted = "sorted, total " + std::to_string((*ordered)->totalRecords.value_or(-1)) + ":";
        for (const auto& group : (*ordered)->groups)
            sorted += " [" + std::to_string(group.recordCount.value_or(-1)) + "]";
        for (const auto& record : (*ordered)->records) sorted += " " + record.recordID;
        rows.push_back(sorted);
        for (const auto& record : (*answer)->records) {
            std::string row = record.recordID;
            for (int c = 0; c < 20; ++c) {
                const auto* value = record.recordValue("F" + std::to_string(c));
                row +=
                    "|" + (value ? value->value.string(value->column, ReportViewType::listing, std::nullopt)
                                 : std::string("<none>"));
            }
            rows.push_back(row);
        }
        return rows;
    };
    auto seed = [&](const fs::path& data, std::optional<std::uintmax_t> limit, int* ended) {
        std::vector<std::string> arguments{sample.string(), data.string(), "seed", "Seeded"};
        if (limit) arguments.push_back(std::to_string(*limit));
        return runWriter(
            arguments, [](const std::string&) { return true; }, ended);
    };
    auto schemaOnly = [&](const fs::path& data) {
        { LocalBackend made(sample, data); }
        return fs::file_size(data / LocalBackend::databaseFileName);
    };

    const auto whole = scratch.path() / "whole";
    const auto before = schemaOnly(whole);
    EXPECT_EQ(seed(whole, std::nullopt, nullptr),
              std::vector<std::string>{"seeded " + std::to_string(records)});
    const auto seededSize = fs::file_size(whole / LocalBackend::databaseFileName);
    ASSERT_GT(seededSize, before + 3 * 1024 * 1024) << "the rows should spill to the file before the commit";
    const auto expected = firstPage(whole);
    ASSERT_EQ(expected.size(), 51u) << expected.front();

    for (const double share : {0.05, 0.3, 0.6, 0.9, 0.999}) {
        SCOPED_TRACE("cut off at " + std::to_string(share) + " of the seeded file");
        const auto data = scratch.path() / ("cut-" + std::to_string(int(share * 1000)));
        schemaOnly(data);
        int ended = 0;
        const auto said = seed(data, before + std::uintmax_t(double(seededSize - before) * share), &ended);
        EXPECT_TRUE(WIFSIGNALED(ended) && WTERMSIG(ended) == SIGXFSZ)
            << "the writer was not cut off: " << ended << " " << (said.empty() ? "" : said.front());
        // Opening it rolls the cut-off seed back, then seeds it again.
        EXPECT_EQ(firstPage(data), expected);
        EXPECT_EQ(integrityOf(data / LocalBackend::databaseFileName), "ok");
        LocalBackend reopened(sample, data);
        std::optional<Result<int>> count;
        reopened.fetchTotalRecordsCount(info, {}, [&](Result<int> result) { count = std::move(result); });
        Foundation::RunLoop::main().runUntilIdle();
        ASSERT_TRUE(count && *count);
        EXPECT_EQ(**count, records);
    }
}

// A writer killed as a submitted record's key is kept (after the record's
// own write, before its commit): after the restart the record is there with
// its key or neither is, so the person's retry under the same key leaves one
// record and is answered with it.
TEST_F(StoreCrashSafetyTest, AWriterKilledAtARecordsKeyLeavesOneRecordAfterTheRetry) {
    const auto data = scratch.path() / "data";
    const std::string key = "9c1f0e2a-key-of-one-submit";
    int ended = 0;
    const auto said = runWriter(
        {crashSampleFolder.string(), data.string(), "keydeath", key}, [](const std::string&) { return true; },
        &ended);
    ASSERT_EQ(said, std::vector<std::string>{"submitting " + key});
    ASSERT_TRUE(WIFSIGNALED(ended) && WTERMSIG(ended) == SIGKILL) << "the writer was not killed: " << ended;
    const auto file = data / LocalBackend::databaseFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TRIGGER plx_die_at_key", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(integrityOf(file), "ok");

    LocalBackend backend(crashSampleFolder, data);
    auto retry = workOrder(backend, "keyed");
    retry.writeKey = key;
    const auto first = backend.submitRecord(retry);
    const auto again = backend.submitRecord(retry);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(*again, *first) << "a retry under the same key is answered with the first record";
    auto records = backend.formRecords("plexora_demo", "field_service", "Add_Work_Order");
    ASSERT_TRUE(records);
    std::vector<std::string> keyed;
    for (const auto& [id, values] : *records)
        for (const auto& [column, value] : values)
            if (column == "Technician" && value == "keyed") keyed.push_back(id);
    EXPECT_EQ(keyed, std::vector<std::string>{*first}) << "the submit was stored once";
}

// Two processes on one data folder: changes are ordered as the store took
// them, not by when either process asked nor by what it had read. A change
// this process asked before the other process's edit but that reached the
// store after it is after it (the other process had not seen it: nothing
// orders them but the store); a change asked after is made; and a process
// started later (its clock set back to the same start, as the sample host's
// is) orders after.
TEST_F(StoreCrashSafetyTest, ChangesOfTwoProcessesAreOrderedAsTheStoreTookThemAndALaterProcessOrdersAfter) {
    const auto data = scratch.path() / "data";
    std::string recordID;
    {
        LocalBackend backend(crashSampleFolder, data);
        ASSERT_TRUE(backend.submitRecord(workOrder(backend, "Made")));
        auto records = backend.formRecords("plexora_demo", "field_service", "Add_Work_Order");
        ASSERT_TRUE(records && !records->empty());
        recordID = records->front().first;
    }
    auto technician = [&] {
        LocalBackend backend(crashSampleFolder, data);
        auto values = backend.formRecords("plexora_demo", "field_service", "Add_Work_Order");
        for (const auto& [id, columns] : values ? *values : std::vector<LocalBackend::FormRecord>{})
            for (const auto& [column, value] : columns)
                if (id == recordID && column == "Technician") return value;
        return std::string("<none>");
    };
    auto editHere = [&](const std::string& text, const std::string& key) {
        LocalBackend backend(crashSampleFolder, data);
        auto form = workOrder(backend, text);
        form.writeKey = key;
        return bool(backend.updateFormRecord(form, recordID));
    };
    auto editThere = [&](const std::string& text) {
        return runWriter({crashSampleFolder.string(), data.string(), "keyededit", recordID, text},
                         [](const std::string&) { return true; });
    };
    auto keyOf = [&](const std::string& text) {
        return writeattempts::keyFor(WriteIdentity("update", WriteBody{recordID}, WriteBody{text}));
    };
    const auto older = keyOf("Mine, asked first");
    EXPECT_EQ(editThere("Theirs"), std::vector<std::string>{"edited " + recordID + " Theirs"});
    EXPECT_TRUE(editHere("Mine, asked first", older)) << "answered as made";
    EXPECT_EQ(technician(), "Mine, asked first") << "taken after theirs";
    EXPECT_TRUE(editHere("Mine, asked after", keyOf("Mine, asked after")));
    EXPECT_EQ(technician(), "Mine, asked after");
    EXPECT_EQ(editThere("Theirs again"), std::vector<std::string>{"edited " + recordID + " Theirs again"});
    EXPECT_EQ(technician(), "Theirs again");
}

// A data folder that cannot be made: every write says why, none succeeds.
TEST_F(StoreCrashSafetyTest, ADataFolderThatCannotBeWrittenFailsEveryWriteWithAMessage) {
    std::ofstream(scratch.path() / "file") << "not a folder";
    LocalBackend backend(crashSampleFolder, scratch.path() / "file" / "data");
    const auto form = workOrder(backend, "Ann");
    auto record = backend.submitRecord(form);
    ASSERT_FALSE(record);
    EXPECT_THAT(record.error()->localizedDescription(), ::testing::HasSubstr("not open"));
    auto draft = backend.saveDraft(form);
    ASSERT_FALSE(draft);
    EXPECT_THAT(draft.error()->localizedDescription(), ::testing::HasSubstr("cannot be written to"));
    auto offline = backend.submitForm(form).wait();
    ASSERT_FALSE(offline.hasValue());
    EXPECT_THAT(offline.error()->localizedDescription(), ::testing::HasSubstr("cannot be written to"));
}

// Deleting the newest records gives their IDs to nobody: a new record, now
// or after a restart, never takes a deleted one's ID or its comments.
TEST_F(StoreCrashSafetyTest, ADeletedRecordsIDAndCommentsNeverComeBack) {
    const auto data = scratch.path() / "data";
    auto backend = std::make_shared<LocalBackend>(crashSampleFolder, data);
    Reports::ReportInfo report;
    report.appOwner = "plexora_demo";
    report.appLinkName = "field_service";
    report.linkName = "All_Work_Orders";
    const CommentScope scope{"plexora_demo", "field_service", "All_Work_Orders"};
    std::set<std::string> seen;
    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        auto newest = backend->submitRecord(workOrder(*backend, "newest"));
        ASSERT_TRUE(newest);
        EXPECT_TRUE(seen.insert(*newest).second);
        ASSERT_TRUE(backend->addComment(scope, *newest, "Check the valve", std::nullopt).wait().hasValue());
        std::optional<Result<Reports::DeleteResponse>> deleted;
        backend->deleteRecords({*newest}, report, [&](auto result) { deleted = std::move(result); });
        pump();
        ASSERT_TRUE(deleted && *deleted);
        auto left = backend->getComments(scope, *newest, std::nullopt, std::nullopt).wait();
        ASSERT_TRUE(left.hasValue());
        EXPECT_TRUE(left.value().comments.empty()) << "the record's comments went with it";

        auto next = backend->submitRecord(workOrder(*backend, "next"));
        ASSERT_TRUE(next);
        EXPECT_TRUE(seen.insert(*next).second) << "a deleted record's ID was handed out again";
        std::optional<Result<bool>> copied;
        backend->duplicateRecords({*next}, report, [&](auto result) { copied = std::move(result); });
        pump();
        ASSERT_TRUE(copied && *copied && **copied);
        backend = std::make_shared<LocalBackend>(crashSampleFolder, data);
    }
    auto records = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
    ASSERT_TRUE(records);
    std::set<std::string> ids;
    for (const auto& record : *records) EXPECT_TRUE(ids.insert(record.first).second) << record.first;
}

}  // namespace store_crash_safety

namespace store_crash_safety {

// A data folder with 24 KiB left (a file-size limit on the writer stands for
// the disk: the log's shared index needs more): every store still reads what
// it holds (the report's count, the approvals, the drafts, the offline
// entries, a record's comments, the cached and the offline section lists),
// each write is refused saying why, and nothing stored is lost.
TEST_F(StoreCrashSafetyTest, AStoreThatCannotBeWrittenStillShowsWhatItHoldsAndRefusesOnlyWrites) {
    const auto sample = scratch.path() / "sample";
    fs::copy(crashSampleFolder, sample, fs::copy_options::recursive);
    const auto data = scratch.path() / "data";
    // The writer's lines as what each read or write said, by its first word.
    auto run = [&](std::optional<std::uintmax_t> limit) {
        std::vector<std::string> arguments{sample.string(), data.string(), "readonly", "All_Work_Orders"};
        if (limit) arguments.push_back(std::to_string(*limit));
        std::vector<std::pair<std::string, std::string>> said;
        for (const auto& line : runWriter(arguments, [](const std::string&) { return true; })) {
            const bool failed = line.rfind("failed ", 0) == 0;
            const auto rest = failed ? line.substr(7) : line;
            const auto cut = rest.find_first_of(" :");
            said.emplace_back(rest.substr(0, cut), failed ? line : rest.substr(cut + 1));
        }
        return said;
    };
    const std::vector<std::string> reads{"count",    "approvals", "drafts",     "offline",
                                         "comments", "cached",    "offlinelist"};
    const std::vector<std::string> writes{"record", "draft", "offline", "comment", "offlinelist"};
    const auto first = run(std::nullopt);
    ASSERT_EQ(first.size(), reads.size() + writes.size()) << ::testing::PrintToString(first);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].first, i < reads.size() ? reads[i] : writes[i - reads.size()]);
        EXPECT_EQ(first[i].second.rfind("failed", 0), std::string::npos) << first[i].second;
    }

    // What the first run's writes left, read as the next run reads it.
    const auto held = run(std::nullopt);
    ASSERT_EQ(held.size(), first.size()) << ::testing::PrintToString(held);
    EXPECT_EQ(std::stoi(held[0].second), std::stoi(first[0].second) + 1);
    EXPECT_EQ(held[2].second, std::to_string(std::stoi(first[2].second) + 1)) << "drafts";
    EXPECT_EQ(held[5].second, "yes") << "the cached section list";
    EXPECT_EQ(held[6].second, "yes") << "the offline section list";

    const auto full = run(std::uintmax_t{24} * 1024);
    ASSERT_EQ(full.size(), first.size()) << ::testing::PrintToString(full);
    for (std::size_t i = reads.size(); i < full.size(); ++i) {
        SCOPED_TRACE(full[i].first);
        EXPECT_EQ(full[i].second.rfind("failed ", 0), 0u) << full[i].second;
        EXPECT_NE(full[i].second.find("cannot be written"), std::string::npos) << full[i].second;
    }

    // The full disk showed all the second run stored, and its refused writes
    // left nothing: the next run reads the same.
    const auto after = run(std::nullopt);
    ASSERT_EQ(after.size(), first.size()) << ::testing::PrintToString(after);
    for (std::size_t i = 0; i < reads.size(); ++i)
        EXPECT_EQ(full[i], after[i]) << "what the store holds is not shown, or a refused write was kept: "
                                     << reads[i];
    for (const std::size_t i : {0, 2, 3, 4})
        EXPECT_EQ(std::stoi(after[i].second), std::stoi(held[i].second) + 1)
            << "the second run's write was lost: " << reads[i];
    EXPECT_EQ(integrityOf(data / LocalBackend::databaseFileName), "ok");
}

}  // namespace store_crash_safety
