// The order of a record's changes on every ordered road (a record edit, a
// bulk edit, a kanban move) when the device's clock is moved: a process run
// with the clock a day ahead, then one with it set right, and one process
// whose clock is set back while it runs, each store every later change.
// The writers are processes of their own (the store writer, its wall clock
// moved): this program's own clock and turns stay as they are.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace change_order {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

const fs::path sampleFolder = fs::path(plx::build::resourcesDir()) / "sample-app";
// A work order of the sample's seeded report, on its board too.
constexpr const char* workOrder = "4400000002000002";
const std::string aDayAhead = std::to_string(24 * 60 * 60);

// The store writer in its ordered mode, spawned (never forked) with pipes to
// its standard input and output; ended with the object.
class Writer {
public:
    Writer(const fs::path& data, const std::string& road, const std::vector<std::string>& steps) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        std::string program =
            (fs::read_symlink("/proc/self/exe").parent_path() / "plx_store_writer").string();
        std::vector<std::string> arguments{program,  sampleFolder.string(), data.string(), "ordered", road,
                                           workOrder};
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        for (const int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~Writer() {
        if (m_in >= 0) ::close(m_in);
        if (m_out >= 0) ::close(m_out);
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Its next line, or empty when it ended or said nothing in a minute.
    std::string line() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            if (const auto end = m_pending.find('\n'); end != std::string::npos) {
                auto said = m_pending.substr(0, end);
                m_pending.erase(0, end + 1);
                return said;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd ready{m_out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, int(left.count())) <= 0) return {};
            char buffer[512];
            const auto got = ::read(m_out, buffer, sizeof buffer);
            if (got <= 0) return {};
            m_pending.append(buffer, std::size_t(got));
        }
    }
    // Every line to its end.
    std::vector<std::string> lines() {
        std::vector<std::string> said;
        for (auto next = line(); !next.empty(); next = line()) said.push_back(next);
        return said;
    }
    // Lets a "wait" step go on.
    void goOn() { (void)!::write(m_in, "\n", 1); }

private:
    pid_t m_pid = -1;
    int m_in = -1, m_out = -1;
    std::string m_pending;
};

// The work order's stored value of the column, read from the file itself.
std::string stored(const fs::path& data, const char* column) {
    sqlite3* db = nullptr;
    std::string value = "<none>";
    const auto file = data / "plexora_core.sqlite";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A writer still open may be copying its log into the file.
        sqlite3_busy_timeout(db, 10000);
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT v.value FROM record_values v JOIN records r ON r.seq = v.seq "
                           "WHERE r.record_id = ? AND v.column_name = ?",
                           -1, &read, nullptr);
        sqlite3_bind_text(read, 1, workOrder, -1, SQLITE_STATIC);
        sqlite3_bind_text(read, 2, column, -1, SQLITE_STATIC);
        const int stepped = sqlite3_step(read);
        if (stepped == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        else if (stepped != SQLITE_DONE)
            value = std::string("<") + sqlite3_errmsg(db) + ">";
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return value;
}

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

class ChangeOrderTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("plx-order-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        RuntimeFixture::TearDown();
    }
    fs::path root;
};

struct Road {
    const char* name;
    const char* column;
    // Values in turn: written ahead, then right, then ahead and right in one process.
    const char* values[4];
};

const Road roads[] = {
    {"edit", "Technician", {"Ahead", "Now", "Ahead again", "Right again"}},
    {"bulk", "Technician", {"Ahead", "Now", "Ahead again", "Right again"}},
    {"kanban", "Status", {"On Hold", "Closed", "Open", "In Progress"}},
};

TEST_F(ChangeOrderTest, AClockRunAheadThenSetRightLeavesEveryLaterChangeStoredOnEveryRoad) {
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const auto data = root / road.name;
        const std::string ahead = aDayAhead + ":";
        {
            Writer first(data, road.name, {ahead + road.values[0]});
            EXPECT_EQ(first.lines(), (std::vector<std::string>{
                                         "ready", std::string("wrote ") + road.name + " " + road.values[0]}));
        }
        EXPECT_EQ(stored(data, road.column), road.values[0]);
        // A restart with the clock set right.
        {
            Writer second(data, road.name, {std::string("0:") + road.values[1]});
            EXPECT_EQ(second.lines().back(), std::string("wrote ") + road.name + " " + road.values[1]);
        }
        EXPECT_EQ(stored(data, road.column), road.values[1]) << "the later change is kept";
        // One process whose clock is set back while it runs.
        {
            Writer third(data, road.name, {ahead + road.values[2], std::string("0:") + road.values[3]});
            EXPECT_EQ(third.lines().size(), 3u);
        }
        EXPECT_EQ(stored(data, road.column), road.values[3])
            << "the change after the clock went back is kept";
    }
}

// A process started before another ran ahead still orders its change after
// that one's: it read the record the other wrote first.
TEST_F(ChangeOrderTest, AProcessBesideOneWhoseClockRunsAheadOrdersWhatItChangesAfterReadingAfter) {
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const auto data = root / road.name;
        {
            Writer first(data, road.name, {std::string("0:") + road.values[2]});
            ASSERT_EQ(first.lines().size(), 2u);
        }
        Writer beside(data, road.name, {"wait", std::string("0:") + road.values[1]});
        ASSERT_EQ(beside.line(), "ready");
        {
            Writer ahead(data, road.name, {aDayAhead + ":" + road.values[0]});
            EXPECT_EQ(ahead.lines().back(), std::string("wrote ") + road.name + " " + road.values[0]);
        }
        EXPECT_EQ(stored(data, road.column), road.values[0]);
        beside.goOn();
        EXPECT_EQ(beside.line(), std::string("wrote ") + road.name + " " + road.values[1]);
        EXPECT_EQ(stored(data, road.column), road.values[1]);
    }
}

// A file an earlier version wrote while its clock ran a day ahead holds
// wall-clock turns and no clock of its own: it opens with its turns in
// order, a change older than a field's stays unmade, and a later one is made.
TEST_F(ChangeOrderTest, AStoreFromBeforeKeepsItsOrderAndTakesLaterChangesAfterIt) {
    const auto data = root / "before";
    {
        Writer made(data, "edit", {"0:Made"});
        ASSERT_EQ(made.lines().back(), "wrote edit Made");
    }
    const auto file = data / "plexora_core.sqlite";
    const long long aheadTurn =
        std::chrono::duration_cast<std::chrono::microseconds>(
            (std::chrono::system_clock::now() + std::chrono::hours(24)).time_since_epoch())
            .count();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_TRUE(run(db, "DROP TABLE turn_clock"));
        EXPECT_TRUE(run(db, ("UPDATE field_turns SET turn = " + std::to_string(aheadTurn)).c_str()));
        EXPECT_TRUE(run(db, "UPDATE write_keys SET turn = 0"));
        sqlite3_close(db);
    }
    {
        Reports::ReportRecordStore store(file);
        EXPECT_EQ(store.latestTurn(), aheadTurn) << "the clock starts at the file's latest turn";
        Reports::RecordEditOptions older;
        older.turn = aheadTurn - 1;
        ASSERT_TRUE(store.update({"plexora_demo", "field_service"}, "Add_Work_Order", {workOrder},
                                 {{"Technician", "Held request"}}, std::nullopt, older));
        EXPECT_EQ(stored(data, "Technician"), "Made") << "an older change leaves the field";
    }
    {
        Writer later(data, "edit", {"0:Now"});
        EXPECT_EQ(later.lines().back(), "wrote edit Now");
    }
    EXPECT_EQ(stored(data, "Technician"), "Now");
}

// Two connections on one file (two processes' stores) order their changes
// as the file took them, whatever either last read; an attempt whose key
// another store keeps (an offline entry's send) takes its first turn again
// when retried, so it never overwrites a change made after it.
TEST_F(ChangeOrderTest, ChangesAreOrderedAsTheFileTookThemAndARetryTakesItsFirstTurn) {
    const auto data = root / "connections";
    {
        Writer made(data, "edit", {"0:Made"});
        ASSERT_EQ(made.lines().back(), "wrote edit Made");
    }
    const auto file = data / "plexora_core.sqlite";
    const Reports::ReportRecordStore::Scope scope{"plexora_demo", "field_service"};
    Reports::ReportRecordStore first(file);
    Reports::ReportRecordStore second(file);
    auto edit = [&](Reports::ReportRecordStore& store, const char* value, const std::string& attempt = {}) {
        Reports::RecordEditOptions options;
        options.ordered = true;
        options.attempt = attempt;
        return bool(store.update(scope, "Add_Work_Order", {workOrder}, {{"Technician", value}}, std::nullopt,
                                 options));
    };
    struct Step {
        Reports::ReportRecordStore* store;
        const char* value;
        std::string attempt;
        const char* stored;
        const char* why;
    };
    const Step steps[] = {
        {&first, "First", "", "First", "a change is made"},
        {&second, "Second", "", "Second", "the other connection's later change, unread, is after it"},
        {&first, "First again", "", "First again", "and this one's after that"},
        {&first, "Sent", "send-1", "Sent", "an attempt's first time takes the next turn"},
        {&second, "After the send", "", "After the send", "a change after it"},
        {&first, "Sent", "send-1", "After the send", "the attempt retried loses to the change made since"},
        {&second, "Sent", "send-1", "After the send", "from any connection"},
        {&second, "Sent later", "send-2", "Sent later", "another attempt is a new change"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        ASSERT_TRUE(edit(*step.store, step.value, step.attempt));
        EXPECT_EQ(stored(data, "Technician"), step.stored);
    }
    const long long latest = first.latestTurn();
    EXPECT_EQ(second.latestTurn(), latest) << "one clock, the file's";
    ASSERT_TRUE(edit(second, "Last"));
    EXPECT_EQ(first.latestTurn(), latest + 1) << "each change one turn past the latest";
}

}  // namespace change_order
