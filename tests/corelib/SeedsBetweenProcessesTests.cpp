// Two processes on one data folder and one report's seed: a second open while
// the first seeds, at each of its parts, and after it died in one; a record
// submitted while it seeds. Every open answers the whole seed's records, the
// file holds each record once, and every record of a kept column has its key
// and folded text, or that column is listed to have them made from a number
// at or below the record's: nothing is said left to make only when it is so.

#include "BuildPaths.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"

#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace seeds_between_processes {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

constexpr int kSeeded = 6000;
// A part of the report's seed: about 10,000 values of its 11 columns.
constexpr int kPart = 10000 / 11;

// A writer process (tests/helpers/StoreWriter.cpp), spawned and exec'd, its
// standard input and output piped to this test.
class Writer {
public:
    explicit Writer(const std::vector<std::string>& arguments) {
        const auto program = (fs::read_symlink("/proc/self/exe").parent_path() / "plx_store_writer").string();
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (auto& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const int failed = ::posix_spawn(&m_child, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
        if (failed != 0) {
            ADD_FAILURE() << "the writer did not start: " << std::strerror(failed);
            m_child = -1;
        }
    }
    ~Writer() {
        if (m_in >= 0) ::close(m_in);
        if (m_out >= 0) ::close(m_out);
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Its next line; none once it ended.
    std::optional<std::string> line() {
        for (;;) {
            if (const auto newline = m_pending.find('\n'); newline != std::string::npos) {
                auto said = m_pending.substr(0, newline);
                m_pending.erase(0, newline + 1);
                m_said.push_back(said);
                return said;
            }
            char buffer[4096];
            const auto got = m_out >= 0 ? ::read(m_out, buffer, sizeof buffer) : 0;
            if (got <= 0) return std::nullopt;
            m_pending.append(buffer, std::size_t(got));
        }
    }
    // Reads up to the line that starts with `start`; false if it ended first.
    bool until(const std::string& start) {
        while (const auto said = line())
            if (said->rfind(start, 0) == 0) return true;
        return false;
    }
    void tell(const std::string& text) {
        const std::string line = text + "\n";
        EXPECT_EQ(::write(m_in, line.data(), line.size()), ssize_t(line.size()));
    }
    // Every line to its end, and how it ended.
    int end() {
        while (line()) {
        }
        int status = 0;
        if (m_child > 0) ::waitpid(m_child, &status, 0);
        m_child = -1;
        return status;
    }
    const std::vector<std::string>& said() const { return m_said; }
    pid_t pid() const { return m_child; }

private:
    pid_t m_child = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_pending;
    std::vector<std::string> m_said;
};

bool endedWell(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first column of the first row of a query on the file, as text.
std::string firstOf(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    std::string out = "(none)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        out = sqlite3_errmsg(db);
    else if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Records of the work orders' kept columns ("keyed_columns", "keys") without
// their key (or folded text), their column not listed to have it made from
// their number or before.
std::string unlistedMissing(const std::string& columns, const std::string& kind, const std::string& made,
                            const std::string& column) {
    return "SELECT count(*) FROM " + columns +
           " k JOIN records r ON r.owner = k.owner AND r.app = k.app AND r.form = k.form "
           "WHERE k.form = 'Add_Work_Order' AND NOT EXISTS (SELECT 1 FROM " +
           made + " c WHERE c.seq = r.seq AND c." + column +
           " = k.id) AND NOT EXISTS (SELECT 1 FROM keys_to_make t WHERE t.kind = '" + kind +
           "' AND t.id = k.id AND t.next_seq <= r.seq)";
}
// Kept columns whose keys, texts or group counts are not the form's records'.
constexpr const char* kColumnsShort = R"sql(
    SELECT (SELECT count(*) FROM keyed_columns k WHERE k.form = 'Add_Work_Order' AND (
            (SELECT count(*) FROM column_keys c WHERE c.keyed = k.id) <> (SELECT count(*) FROM records
                WHERE form = 'Add_Work_Order')
            OR (SELECT coalesce(sum(records), 0) FROM group_counts g WHERE g.keyed = k.id) <>
                (SELECT count(*) FROM records WHERE form = 'Add_Work_Order')))
        + (SELECT count(*) FROM searched_columns s WHERE s.form = 'Add_Work_Order' AND
            (SELECT count(*) FROM value_folds f WHERE f.searched = s.id) <> (SELECT count(*) FROM records
                WHERE form = 'Add_Work_Order')))sql";

class SeedsBetweenProcessesTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        root = fs::temp_directory_path() / ("plx-seeds-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        sample = root / "sample";
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", sample, fs::copy_options::recursive);
        // The work orders' report seeds more records, in several parts.
        const auto path = sample / "apps/plexora_demo/field_service/reports/All_Work_Orders.json";
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find("\"count\": 300");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen("\"count\": 300"), "\"count\": " + std::to_string(kSeeded));
        std::ofstream(path) << text;
    }
    void TearDown() override {
        fs::remove_all(root);
        RuntimeFixture::TearDown();
    }

    // A writer seeding the report, saying its parts; dying in one when told.
    std::vector<std::string> seeding(const fs::path& data, int diesAt = 0) const {
        std::vector<std::string> arguments{sample.string(), data.string(), "seedparts", "All_Work_Orders"};
        if (diesAt) arguments.push_back(std::to_string(diesAt));
        return arguments;
    }

    // The store as the processes left it, then once a later open made what was listed.
    void expectEveryRecordOnceAndKeyed(const fs::path& data, int records) {
        const auto file = data / LocalBackend::databaseFileName;
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM records WHERE form = 'Add_Work_Order'"),
                  std::to_string(records));
        EXPECT_EQ(
            firstOf(file, "SELECT count(DISTINCT record_id) FROM records WHERE form = 'Add_Work_Order'"),
            std::to_string(records));
        EXPECT_EQ(firstOf(file,
                          "SELECT count(*) FROM records WHERE form = 'Add_Work_Order' AND record_id "
                          "BETWEEN '4400000002000001' AND '4400000002006000'"),
                  std::to_string(kSeeded))
            << "the seed's own records";
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM seed_progress"), "0");
        EXPECT_NE(firstOf(file, "SELECT count(*) FROM keyed_columns WHERE form = 'Add_Work_Order'"), "0");
        EXPECT_EQ(firstOf(file, unlistedMissing("keyed_columns", "keys", "column_keys", "keyed")), "0")
            << "keys missing, and not listed to be made";
        EXPECT_EQ(firstOf(file, unlistedMissing("searched_columns", "texts", "value_folds", "searched")), "0")
            << "texts missing, and not listed to be made";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DROP TRIGGER IF EXISTS plx_seed_part", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        LocalBackend backend(sample, data);
        auto definition = backend.reportDefinition("plexora_demo", "field_service", "All_Work_Orders");
        ASSERT_TRUE(definition) << definition.error()->localizedDescription();
        {
            Reports::ReportRecordStore store(file);
            store.keepKeysOf({"plexora_demo", "field_service"}, *definition);
            store.waitForKeys();
        }
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
        EXPECT_EQ(firstOf(file, kColumnsShort), "0") << "a kept column keys or counts part of the records";
    }

    fs::path root;
    fs::path sample;
};

// Two processes started together on an empty data folder, each opening the
// report: whichever made the file first, both answer the whole seed.
TEST_F(SeedsBetweenProcessesTest, TwoProcessesStartedTogetherOnAnEmptyFolderBothAnswerTheWholeSeed) {
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const auto data = root / ("together-" + std::to_string(pair));
        Writer first({sample.string(), data.string(), "seed", "All_Work_Orders"});
        Writer second({sample.string(), data.string(), "seed", "All_Work_Orders"});
        EXPECT_TRUE(endedWell(first.end()));
        EXPECT_TRUE(endedWell(second.end()));
        const std::vector<std::string> whole{"seeded " + std::to_string(kSeeded)};
        EXPECT_EQ(first.said(), whole);
        EXPECT_EQ(second.said(), whole);
        expectEveryRecordOnceAndKeyed(data, kSeeded);
    }
}

// A second process opens the report as the first begins its seed, at its
// first part, half way and at its last parts: it waits for the first's seed
// and answers all of it; neither takes the other's parts nor undoes them.
TEST_F(SeedsBetweenProcessesTest, ASecondOpenWhileTheFirstSeedsWaitsForItsSeedAndAnswersAllOfIt) {
    struct Case {
        const char* name;
        int startAt;  // the first's part at which the second opens; 0: as it starts
    };
    for (const auto& c : {Case{"as the first begins", 0}, Case{"at its first part", kPart},
                          Case{"half way", 3 * kPart}, Case{"at its last parts", 6 * kPart}}) {
        SCOPED_TRACE(c.name);
        const auto data = root / ("data-" + std::to_string(c.startAt));
        Writer first(seeding(data));
        ASSERT_TRUE(first.until("ready"));
        if (c.startAt) {
            ASSERT_TRUE(first.until("part " + std::to_string(c.startAt) + " "));
        }
        Writer second(seeding(data));
        EXPECT_TRUE(endedWell(first.end()));
        EXPECT_TRUE(endedWell(second.end()));
        const std::string whole = "seeded " + std::to_string(kSeeded);
        EXPECT_EQ(first.said().back(), whole);
        EXPECT_EQ(second.said().back(), whole);
        expectEveryRecordOnceAndKeyed(data, kSeeded);
    }
}

// A seed whose process died inside a part (its lease dropped with it) is
// gone on from its last committed part by the next process to open the
// report: after the death, or while that process waited for it.
TEST_F(SeedsBetweenProcessesTest, ASeedWhoseProcessDiedIsGoneOnFromByTheNextOpen) {
    struct Case {
        const char* name;
        bool waiting;  // the second opened before the first died
    };
    for (const auto& c : {Case{"opened after the death", false}, Case{"waiting as it died", true}}) {
        SCOPED_TRACE(c.name);
        const auto data = root / (c.waiting ? "waiting" : "after");
        Writer first(seeding(data, 4 * kPart));
        std::optional<Writer> second;
        if (c.waiting) {
            ASSERT_TRUE(first.until("part " + std::to_string(kPart) + " "));
            second.emplace(seeding(data));
        }
        const int died = first.end();
        EXPECT_TRUE(WIFSIGNALED(died) && WTERMSIG(died) == SIGKILL) << died;
        if (!second) {
            EXPECT_EQ(firstOf(data / LocalBackend::databaseFileName, "SELECT done FROM seed_progress"),
                      std::to_string(3 * kPart));
            second.emplace(seeding(data));
        }
        EXPECT_TRUE(endedWell(second->end()));
        EXPECT_EQ(second->said().back(), "seeded " + std::to_string(kSeeded));
        // It went on from the first's last part: its own first is the one the first died in.
        const auto parts = std::find_if(second->said().begin(), second->said().end(),
                                        [](const std::string& line) { return line.rfind("part ", 0) == 0; });
        ASSERT_NE(parts, second->said().end());
        EXPECT_EQ(parts->rfind("part " + std::to_string(4 * kPart) + " ", 0), 0u)
            << ::testing::PrintToString(second->said());
        expectEveryRecordOnceAndKeyed(data, kSeeded);
    }
}

// A seed whose process is stopped (alive, its lease held) inside a part: a
// second open waits a bound, then answers that the report is being
// prepared, never hanging; the first, let go on, finishes its seed whole.
TEST_F(SeedsBetweenProcessesTest, AnOpenWaitingForAStoppedSeedSaysItIsBeingPreparedAndTheSeedGoesOnAfter) {
    const auto data = root / "stopped";
    Writer first(seeding(data));
    ASSERT_TRUE(first.until("part " + std::to_string(2 * kPart) + " "));
    ASSERT_EQ(::kill(first.pid(), SIGSTOP), 0);
    Writer second({sample.string(), data.string(), "seed", "All_Work_Orders"});
    EXPECT_TRUE(endedWell(second.end()));
    ASSERT_EQ(second.said().size(), 1u) << ::testing::PrintToString(second.said());
    EXPECT_EQ(second.said().front().rfind("failed seed: ", 0), 0u) << second.said().front();
    EXPECT_NE(second.said().front().find("is being prepared by another program"), std::string::npos)
        << second.said().front();
    ASSERT_EQ(::kill(first.pid(), SIGCONT), 0);
    EXPECT_TRUE(endedWell(first.end()));
    EXPECT_EQ(first.said().back(), "seeded " + std::to_string(kSeeded));
    expectEveryRecordOnceAndKeyed(data, kSeeded);
}

// A work order submitted by another process while the report seeds is made
// between two of the seed's parts (it waits for one part, not the seed), and
// keeps its keys as the seed's records do, whenever its store kept the
// report's columns.
TEST_F(SeedsBetweenProcessesTest, ARecordSubmittedWhileAnotherProcessSeedsIsMadeBetweenItsPartsAndKeyed) {
    for (const int at : {kPart, 2 * kPart}) {
        SCOPED_TRACE("submitted at part " + std::to_string(at));
        const auto data = root / ("submit-" + std::to_string(at));
        // Its store open first, so that it writes at once when told.
        Writer submitter({sample.string(), data.string(), "submit", "During_Seed"});
        ASSERT_TRUE(submitter.until("ready"));
        Writer first(seeding(data));
        ASSERT_TRUE(first.until("part " + std::to_string(at) + " "))
            << ::testing::PrintToString(first.said());
        submitter.tell("go");
        EXPECT_TRUE(submitter.until("record ")) << ::testing::PrintToString(submitter.said());
        EXPECT_TRUE(endedWell(submitter.end()));
        EXPECT_TRUE(endedWell(first.end()));
        EXPECT_EQ(first.said().back(), "seeded " + std::to_string(kSeeded + 1));
        // A later part of the seed saw the record: it waited for a part, not the seed.
        bool seenBetween = false;
        for (int done = at + kPart; done < kSeeded; done += kPart)
            seenBetween = seenBetween || std::count(first.said().begin(), first.said().end(),
                                                    "part " + std::to_string(done) + " records " +
                                                        std::to_string(done + 1)) > 0;
        EXPECT_TRUE(seenBetween) << ::testing::PrintToString(first.said());
        expectEveryRecordOnceAndKeyed(data, kSeeded + 1);
    }
}

}  // namespace seeds_between_processes
