// The store trial: two or three actor processes (plx_store_actor, spawned)
// on one data folder, each doing what a person does on the field-service
// application's work orders (opens that seed a report in parts, sorted,
// grouped and searched pages, the board, submits, record and bulk edits,
// deletes, kanban moves, comments, offline entries and their sends), a step
// waited for or left running beside the next; actors killed (SIGKILL) and
// ended (exit) from a thread of their own at random moments, and their wall
// clocks moved ahead and back. Generated and shrunk by rapidcheck's stateful
// testing.
//
// After every step the store file is read with plain SQL, apart from the
// store's code, and judged by its own reading of what the store must hold:
// every record keyed and folded for every kept column unless that column is
// listed as left to make up to it; keys ordered as the texts collate, one key
// a value; every group count and record count true; a seed whole, going on
// with its committed parts, or not begun. And against a ledger of what the
// actors were told: every record written once, none lost, each field holding
// the last change made (by order: a change sent after another was told made
// comes after it, whatever the clocks say), every comment once, every
// offline entry kept or sent, once.
//
// A fixed number of sequences a run from a fixed seed (PLX_TRIAL_SEED explores
// others); the seed is printed, and RC_PARAMS="seed=<seed>" replays a run.
// PLX_STORE_TRIAL_RECORDS sets the seeded report's size (CI: a few
// thousand); PLX_STORE_TRIAL_OPEN=all takes the roads of faults still open
// too (or names them).

#include "BuildPaths.h"
#include "support/TrialSeed.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <sqlite3.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Drives spawned actor processes through sequences of steps on one shared SQLite folder, and fails
// a sequence when the store holds something its own rules or the ledger cannot explain. A command
// is drawn against the Model, then run on System, which writes the step to an ActorProcess pipe
// and queues it as asked. The answer, read back in the order asked, stamps the step's Change
// objects, which the ledger's records share by pointer. System::check then takes a read of the
// store and compares it with both. A sequence closes with System::finish, which checks again once
// the actors have ended.
extern char** environ;

namespace storetrial {

namespace fs = std::filesystem;

// Sizes the per-actor arrays of System and Model and bounds the actor numbers the commands draw. A
// sequence starts with two or three actors up, so the third slot may stay empty until a Start
// fills it.
constexpr int actorCount = 3;
// Starts each technician text the trial writes, which is how the checks tell the trial's records
// from seeded ones. The SQL patterns 't:%' and the "sent t:" test in told spell it out by hand, so
// a change here must be made there too.
constexpr const char* trialMark = "t:";
// How long an actor may take over one step before the wait is a fault.
constexpr int stepWaitMs = 30000;
// How long one may take to end: a sanitizer's report of a fault at the end takes a while to write.
constexpr int endWaitMs = 120000;
// How long a fresh process may take to say it is ready: a sanitized program's start is the step a
// loaded machine stretches most.
constexpr int startWaitMs = 120000;

// The roads of faults still open, each taken only when PLX_STORE_TRIAL_OPEN names it (or is
// "all") until it is mended; none is open now.
bool openRoad(const char* name) {
    const char* open = std::getenv("PLX_STORE_TRIAL_OPEN");
    if (!open) return false;
    const std::string named = open;
    // A plain substring test, so one variable can name several roads in whatever separator is
    // handy. A road whose name is part of another's is opened by the longer name as well.
    return named == "all" || named.find(name) != std::string::npos;
}

// The seeded report's size: PLX_STORE_TRIAL_RECORDS, else drawn for each sequence (a seed of
// 6,000 runs long enough for a second actor to meet it).
std::optional<int> givenSeedCount() {
    const char* given = std::getenv("PLX_STORE_TRIAL_RECORDS");
    if (!given || !*given) return std::nullopt;
    // atoi gives 0 for text that is no number, and the floor turns that, like 0 or a negative
    // size, into a report of one record.
    return std::max(1, std::atoi(given));
}

// --- Texts, folded and collated as the store documents them -----------------

std::string foldOf(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString unicode = nfc->normalize(icu::UnicodeString::fromUTF8(text), status);
    unicode.foldCase();
    status = U_ZERO_ERROR;
    // Folding case can leave a text that is no longer in composed form, so it is composed again
    // before it is compared. ICU calls do nothing when handed a status that already holds an
    // error, hence the reset just before. "Straße" and "STRASSE" both end as "strasse", while
    // "Ünal" and "ünal" both keep their accent.
    unicode = nfc->normalize(unicode, status);
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// Built once and kept for the process. Secondary strength ignores case but not accents: "Chen" and
// "chen" compare equal, "unal" and "ünal" do not. checkStore uses it to judge the order of the
// store's keys.
const icu::Collator& collator() {
    static const icu::Collator* made = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto* collator = icu::Collator::createInstance(icu::Locale::getRoot(), status);
        collator->setStrength(icu::Collator::SECONDARY);
        return collator;
    }();
    return *made;
}

int collate(const std::string& a, const std::string& b) {
    UErrorCode status = U_ZERO_ERROR;
    return collator().compareUTF8(a, b, status);
}

// --- One actor process --------------------------------------------------------

class ActorProcess {
public:
    ActorProcess(const fs::path& sample, const fs::path& data, long long clockShift) {
        // The actor program is looked for beside the running test binary, whatever the working
        // directory, so both must be built into one folder.
        const auto program = fs::read_symlink("/proc/self/exe").parent_path() / "plx_store_actor";
        int in[2], out[2];
        // Close-on-exec keeps these pipe ends out of actors spawned later. If another actor
        // inherited a write end, closing it here would not end the input, and an output would not
        // reach its end when its own actor died. Returning early leaves m_pid at -1, which
        // started() reports.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<std::string> arguments{program.string(), sample.string(), data.string()};
        // These pointers lead into the strings of arguments, so that vector must stay as it is
        // until the spawn is done.
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment{"PLX_ACTOR_CLOCK_SHIFT=" + std::to_string(clockShift)};
        // An inherited shift is dropped, so that the child sees one entry of that name, the one
        // set above. 22 is the length of "PLX_ACTOR_CLOCK_SHIFT=" with its equals sign; comparing
        // that far spares variables that merely start alike.
        for (char** at = environ; *at; ++at)
            if (std::strncmp(*at, "PLX_ACTOR_CLOCK_SHIFT=", 22) != 0) environment.emplace_back(*at);
        // Collected after the environment is complete: a growing vector moves its strings, and
        // pointers taken earlier would dangle.
        std::vector<char*> envp;
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        // Spawned, never forked: this program's threads may hold a lock a fork would inherit taken.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copies made by dup2 do not carry close-on-exec, so the child keeps its standard
        // input and output while the original pipe ends close as the program starts.
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const int failed =
            ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
        // After a failed spawn the content of the pid is not specified. The value -1 marks "no
        // process", and the tests for m_pid > 0 before each kill matter because kill(-1) would
        // signal every process this user may signal.
        if (failed != 0) m_pid = -1;
    }
    // The last resort for an actor whose sequence was broken off by a failure: it is killed and
    // waited for, so neither a running process nor a zombie is left. After reap, m_pid is -1 and
    // this part is skipped.
    ~ActorProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_in >= 0) ::close(m_in);
        if (m_out >= 0) ::close(m_out);
    }
    ActorProcess(const ActorProcess&) = delete;
    ActorProcess& operator=(const ActorProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // False when the actor is gone (its input closed).
    bool send(const std::string& line) {
        if (m_in < 0) return false;
        const std::string whole = line + "\n";
        // Writing to a pipe whose reader is gone raises SIGPIPE, which would end the whole trial.
        // Ignored, the write returns -1 instead and send answers false.
        std::signal(SIGPIPE, SIG_IGN);
        return ::write(m_in, whole.data(), whole.size()) == ssize_t(whole.size());
    }
    // The next line it says within `ms` (0: only what was said already);
    // none when it said nothing more in that time or ended.
    std::optional<std::string> line(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            // One read may bring several lines. They wait in m_pending and are handed out one a
            // call, before the pipe is looked at, so lines said before an actor died are still
            // delivered after its output closed.
            if (const auto newline = m_pending.find('\n'); newline != std::string::npos) {
                std::string got = m_pending.substr(0, newline);
                m_pending.erase(0, newline + 1);
                return got;
            }
            if (m_out < 0) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd watched{m_out, POLLIN, 0};
            // The time left is held at 0 or more because a negative timeout makes poll wait
            // without limit. With ms at 0 this takes what is already in the pipe and returns at
            // once.
            if (::poll(&watched, 1, int(std::max<long long>(0, left.count()))) <= 0) return std::nullopt;
            char buffer[4096];
            const auto got = ::read(m_out, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(m_out);
                // End of output is recorded here and the loop goes round to return none. A piece
                // of a line without its newline stays in m_pending and is not handed out: an actor
                // killed after writing "3 ro" leaves step 3 unanswered.
                m_out = -1;
                continue;
            }
            m_pending.append(buffer, std::size_t(got));
        }
    }
    // Looks at no pipe itself: it turns true once line() has met the end of output and its whole
    // lines have been taken. A caller waiting for the end must therefore go on calling line().
    bool ended() const { return m_out < 0 && m_pending.find('\n') == std::string::npos; }
    void kill() {
        if (m_pid > 0) ::kill(m_pid, SIGKILL);
    }
    // How it ended (waitpid's status), after its output closed.
    int reap() {
        // Closing the input first lets an actor still reading steps see the end of input and
        // return. The wait below has no time limit, so callers should have seen ended() turn true
        // before.
        if (m_in >= 0) {
            ::close(m_in);
            m_in = -1;
        }
        int status = 0;
        if (m_pid > 0) ::waitpid(m_pid, &status, 0);
        // Forgets the pid, since after the wait the system may give the same number to another
        // process and the destructor would kill that one.
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_pending;
};

// --- The roads -------------------------------------------------------------------

enum class Road {
    open,
    sort,
    group,
    search,
    board,
    submit,
    edit,
    bulk,
    remove,
    move,
    comment,
    offline,
    send
};
// Gives the word a road has in the step lines of sort and group and in the figures. Road::remove
// reads "delete", as the actor's verb does. The return after the switch serves a value outside the
// enumeration.
const char* roadName(Road road) {
    switch (road) {
        case Road::open:
            return "open";
        case Road::sort:
            return "sort";
        case Road::group:
            return "group";
        case Road::search:
            return "search";
        case Road::board:
            return "board";
        case Road::submit:
            return "submit";
        case Road::edit:
            return "edit";
        case Road::bulk:
            return "bulk";
        case Road::remove:
            return "delete";
        case Road::move:
            return "move";
        case Road::comment:
            return "comment";
        case Road::offline:
            return "offline";
        case Road::send:
            return "send";
    }
    return "?";
}
const std::vector<Road> roads = {Road::open,    Road::sort,    Road::group, Road::search, Road::board,
                                 Road::submit,  Road::edit,    Road::bulk,  Road::remove, Road::move,
                                 Road::comment, Road::offline, Road::send};
// The columns a move may send a card to. The text chosen is also the value checkLedger then
// expects in the record's Status field.
const std::vector<std::string> boardColumns = {"Open", "In Progress", "On Hold", "Closed"};
// Drawn from for sort and group steps, and read again by checkStore, which judges key order and
// group counts for these columns.
const std::vector<std::string> orderedColumns = {"Technician", "Status", "Site", "Priority"};

// --- The ledger: what the actors were told -------------------------------------

// One change of one field (or a record's making or deletion): when it was
// sent and when told made, in the ledger's ticks.
struct Change {
    // A change is pending until its step is answered, then made or refused. It becomes unknown
    // when the actor ended without answering: the write may have reached the store or not, and
    // both outcomes must pass.
    enum class State { pending, made, refused, unknown };
    int actor = 0;
    long long sent = 0;
    // The highest value stands for "not told yet". As no tick is greater, a change still under way
    // cannot count as overtaken, and its value stays allowed.
    long long done = LLONG_MAX;
    State state = State::pending;
    std::string value;
    bool made() const { return state == State::made; }
    // True for pending and unknown changes too, so the checks let their values appear without
    // asking for them.
    bool mayBeMade() const { return state != State::refused; }
};

// What the ledger knows of one record: its changes by field, in the order sent. They are held by
// shared pointer so that an answer, which reaches the step, also settles the record's copy. A
// comment is found by its text, which carries the step's number and so is not repeated.
struct Record {
    std::string id;
    std::vector<std::shared_ptr<Change>> technician;
    std::vector<std::shared_ptr<Change>> status;
    std::vector<std::shared_ptr<Change>> deletes;
    std::map<std::string, std::shared_ptr<Change>> comments;
};

// The values a field may hold: those of changes that may be made and that no
// change made was sent after (told made before it was sent).
std::set<std::string> mayHold(const std::vector<std::shared_ptr<Change>>& changes) {
    // Two changes whose times overlap may have landed in either order, so both values pass. Say A
    // is sent at 1 and told made at 2, and B is sent at 3 and told made at 4: 3 > 2, so A is
    // overtaken and B alone remains. Had A been told at 4 and B sent at 2 and told at 3, the
    // result would hold both. An unknown change overtakes nothing.
    std::set<std::string> values;
    for (const auto& change : changes) {
        if (!change->mayBeMade()) continue;
        const bool overtaken = std::any_of(changes.begin(), changes.end(), [&](const auto& later) {
            return later->made() && later->sent > change->done;
        });
        if (!overtaken) values.insert(change->value);
    }
    return values;
}

// A step sent to an actor and not yet answered.
struct Asked {
    // Matched with the number at the head of the answer. Numbers of steps start at 1, which leaves
    // 0 for the quit line.
    long long number = 0;
    Road road = Road::open;
    std::string line;
    std::vector<std::shared_ptr<Change>> changes;
    std::string technician;
};

// Counts kept across the sequences of a test for the closing report. They include the runs
// repeated while rapidcheck shrinks a failing sequence.
struct Figures {
    int sequences = 0;
    int steps = 0;
    int processes = 0;
    int kills = 0;
    int exits = 0;
    int clockMoves = 0;
    int leftRunning = 0;
    int overlapped = 0;
    int checks = 0;
    long long seeded = 0;
    std::map<std::string, int> roads;
};

std::string show(const std::set<std::string>& values) {
    std::string out = "{";
    // The text starts as "{", of length 1, so a greater length means a value is already there and
    // a comma is due: {"a", "b"}.
    for (const auto& value : values) out += (out.size() > 1 ? ", " : "") + ("\"" + value + "\"");
    return out + "}";
}

// --- The system: the actors, the folder and the ledger ------------------------

class System {
public:
    System(const fs::path& root, int seedCount, Figures& figures)
        : m_root(root), m_seedCount(seedCount), m_figures(figures) {
        // The folder's name is the same for each sequence of a run, so what an earlier one left
        // must go before the actors meet a fresh store.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        // The sample application is copied because its report file is rewritten below; the built
        // resources stay as they are for later sequences and other tests.
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", root / "app",
                 fs::copy_options::recursive);
        // The report seeds as many records as asked, in parts.
        const auto report = root / "app/apps/plexora_demo/field_service/reports/All_Work_Orders.json";
        std::ifstream in(report);
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        // Edits the report as text: the first run of digits after the first "count" is replaced.
        // With 2000 asked, "count": 40 becomes "count": 2000 and the rest of the file is kept byte
        // for byte. The file must hold that key with a number after it.
        const auto at = json.find("\"count\"");
        const auto digits = json.find_first_of("0123456789", at);
        const auto end = json.find_first_not_of("0123456789", digits);
        json.replace(digits, end - digits, std::to_string(m_seedCount));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before an actor is started on it.
        std::ofstream(report) << json;
    }
    ~System() {
        // The actors go first, since a living one could still write into the folder while it is
        // being removed. Left to the members' own destruction, they would end after the removal.
        for (auto& actor : m_actors) actor.reset();
        fs::remove_all(m_root);
    }
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    fs::path storeFile() const { return m_root / "data" / "plexora_core.sqlite"; }

    // --- Steps

    void start(int actor, long long clockShift) {
        // The slot may still hold an actor told to end from its own thread, which the model lets a
        // Start replace. It is waited for and judged by the ending it was given, so one slot does
        // not run two processes.
        if (m_actors[actor]) end(actor, endWaitMs);
        m_actors[actor] = std::make_unique<ActorProcess>(m_root / "app", m_root / "data", clockShift);
        if (!m_actors[actor]->started()) fail("actor " + std::to_string(actor) + " could not be spawned");
        ++m_figures.processes;
        // Reset after the old actor has been judged, since end() reads the expected ending of the
        // process it takes down.
        m_expectedEnd[actor] = Ending::none;
        // No step is sent before the actor has said it is ready. The longer start limit applies
        // here, so a slow start is not charged to the first step.
        const auto ready = m_actors[actor]->line(startWaitMs);
        if (!ready || *ready != "ready") fail("actor " + std::to_string(actor) + " did not start");
    }

    // An actor gone (ended from a thread of its own) takes no more steps.
    void ask(int actor, Road road, int pick, bool wait) {
        if (!m_actors[actor]) return;
        Asked asked;
        asked.number = ++m_numbers;
        asked.road = road;
        // Taken before the line is written, so the send time of a change comes before whatever
        // answer follows it. mayHold depends on that order.
        const long long tick = ++m_tick;
        // Makes a change, lists it in the step and returns the same pointer, so that the record or
        // entry it concerns can hold it too. told and end() then settle both through the step.
        auto change = [&](const std::string& value) {
            auto made = std::make_shared<Change>();
            made->actor = actor;
            made->sent = tick;
            made->value = value;
            asked.changes.push_back(made);
            return made;
        };
        // Returns a pointer into m_records, good until a record is appended. ask reads no answers
        // before it has finished with the pointer, and answers are what append.
        auto target = [&](int offset) -> Record* {
            if (m_records.empty()) return nullptr;
            // Among the newest few, so that actors meet on the same records.
            const std::size_t among = std::min<std::size_t>(m_records.size(), 4);
            // Counts back from the newest record. With 10 records and pick 5, offset 0 gives 5 % 4
            // = 1 and so index 8, and offset 1 gives index 7. With a single record both offsets
            // give that record.
            return &m_records[m_records.size() - 1 - std::size_t(pick + offset) % among];
        };
        const std::string unique = std::to_string(asked.number);
        // Some names fold to others: a search and a group read them alike.
        static const char* names[] = {"Straße", "STRASSE", "Chen", "ünal", "Ünal", "chen"};
        // The step's number makes the text unlike those of other steps, so a record can be found
        // by it and a second writing shows. Step 17 with pick 2 types "t:Chen 17".
        const std::string technician = trialMark + std::string(names[pick % 6]) + " " + unique;
        std::string line;
        switch (road) {
            case Road::open:
                line = "open All_Work_Orders";
                break;
            case Road::sort:
            case Road::group:
                line = std::string(roadName(road)) + " " +
                       orderedColumns[std::size_t(pick) % orderedColumns.size()];
                break;
            case Road::search:
                // Lower-case words that the names typed match only by folding: "strasse" for an
                // odd pick and "chen" for an even one. The number of rows answered is not
                // compared; told looks at whether the search was refused.
                line = "search Technician " + std::string(pick % 2 ? "strasse" : "chen");
                break;
            case Road::board:
                line = "board";
                break;
            case Road::submit:
                line = "submit " + technician;
                asked.technician = technician;
                asked.changes.push_back(change(technician));
                break;
            case Road::offline:
                line = "offline " + technician;
                asked.technician = technician;
                // The entry has no record ID yet, so the ledger files it by its technician. It
                // stays here until a send told done lets checkLedger turn it into a record.
                m_entries[technician] = change(technician);
                break;
            case Road::send:
                line = "send";
                break;
            case Road::edit:
            case Road::bulk: {
                Record* first = target(0);
                // With no record in the ledger yet the step becomes a submit, as it does for
                // delete, move and comment. The call takes a number of its own and this one goes
                // unused, which does no harm: answers are matched by equality, not by counting.
                if (!first) return ask(actor, Road::submit, pick, wait);
                // No read first: the change is ordered by the store, not by what its process last read.
                Record* second = road == Road::bulk ? target(1) : nullptr;
                line = std::string(road == Road::edit ? "edit " : "bulk ") + first->id;
                first->technician.push_back(change(technician));
                // With one record in the ledger both targets are the same, and the bulk step goes
                // out with one ID. The actor then makes it as a single record's update. Adding the
                // ID twice would also give the record two changes for one write.
                if (second && second != first) {
                    line += "," + second->id;
                    // A change of its own for the second record, with the same send tick. told can
                    // then mark one record's change refused when that record was gone, and leave
                    // the other made.
                    second->technician.push_back(change(technician));
                }
                line += " " + technician;
                asked.technician = technician;
                // A bulk edit puts one technician on two records, so this text is exempt from the
                // rule that a technician typed once is on one record at most.
                if (road == Road::bulk) m_bulkTechnicians.insert(technician);
                break;
            }
            case Road::remove: {
                Record* record = target(0);
                if (!record) return ask(actor, Road::submit, pick, wait);
                line = "delete " + record->id;
                record->deletes.push_back(change(""));
                break;
            }
            case Road::move: {
                Record* record = target(0);
                if (!record) return ask(actor, Road::submit, pick, wait);
                // Dividing by 3 first makes the column vary apart from the record, which also
                // comes from pick. Pick 6 gives 2, "On Hold"; pick 0 gives "Open"; pick 18 gives 6
                // % 4 = 2, "On Hold" again.
                const auto& column = boardColumns[std::size_t(pick / 3) % boardColumns.size()];
                line = "move " + record->id + " " + column;
                record->status.push_back(change(column));
                break;
            }
            case Road::comment: {
                Record* record = target(0);
                if (!record) return ask(actor, Road::submit, pick, wait);
                // Holds the step's number so that a comment written twice can be told from two
                // comments.
                const std::string text = "note " + unique;
                line = "comment " + record->id + " " + text;
                record->comments[text] = change(text);
                break;
            }
        }
        asked.line = line;
        ++m_figures.roads[roadName(road)];
        // Counts the other actors that have a step without a read answer at this moment. One step
        // sent beside two busy actors adds 2.
        for (int other = 0; other < actorCount; ++other)
            if (other != actor && !m_asked[other].empty()) ++m_figures.overlapped;
        // A failed send settles the changes as refused, not unknown: the store must then not show
        // their values. The step is not queued, as no answer can come for it.
        if (!m_actors[actor]->send(std::to_string(asked.number) + " " + line)) {
            // Never read: the actor is gone.
            for (auto& made : asked.changes) made->state = Change::State::refused;
            if (road == Road::offline) m_entries.erase(technician);
            return;
        }
        m_asked[actor].push_back(std::move(asked));
        if (wait)
            awaitAll(actor);
        else
            ++m_figures.leftRunning;
    }

    void awaitAll(int actor) {
        // A pass reads one answer, so the time limit is per step and not for the whole queue. When
        // the actor turns out to have ended, end() empties its queue and its slot, which stops the
        // loop.
        while (m_actors[actor] && !m_asked[actor].empty()) {
            if (!take(actor, stepWaitMs)) {
                if (m_actors[actor]->ended()) {
                    end(actor, 0);
                } else {
                    fail("actor " + std::to_string(actor) + " waited more than " +
                         std::to_string(stepWaitMs / 1000) + " s on \"" + m_asked[actor].front().line + "\"");
                }
            }
        }
    }

    void pause(int actor, int micros) {
        if (!m_actors[actor]) return;
        // Queued like a step and not waited for, so the delay falls in the actor, just before
        // whatever is sent to it next.
        control(actor, "pause " + std::to_string(micros));
    }

    void clock(int actor, long long shift) {
        if (!m_actors[actor]) return;
        ++m_figures.clockMoves;
        // The shift counts from the true time, not from the last shift, so 0 puts the clock right
        // again. Steps sent earlier still run under the old one.
        control(actor, "clock " + std::to_string(shift));
    }

    // SIGKILL now, from this program.
    void kill(int actor) {
        if (!m_actors[actor]) return;
        ++m_figures.kills;
        m_actors[actor]->kill();
        // Set before end() is called, which judges the exit status against it. Answers the actor
        // had written before the signal are still read there and count as told.
        m_expectedEnd[actor] = Ending::killed;
        end(actor, stepWaitMs);
    }

    // SIGKILL or exit(0) from a thread of the actor's own, a while from now, the steps
    // sent after it going on meanwhile.
    void endLater(int actor, bool killed, int micros) {
        if (!m_actors[actor]) return;
        ++(killed ? m_figures.kills : m_figures.exits);
        // Recorded before the command goes out, because the actor may be gone by the time the next
        // call reads from it, and end() must already know which ending to accept.
        m_expectedEnd[actor] = killed ? Ending::killed : Ending::exited;
        control(actor, std::string(killed ? "die " : "exit ") + std::to_string(micros));
    }

    // Every actor ends (quits, answering what it was asked first), then one more
    // opens the report: it shows every record.
    void finish() {
        for (int actor = 0; actor < actorCount; ++actor) quit(actor);
        // With the actors gone no write is under way, so what the store holds now must agree with
        // the ledger before a fresh process gets the chance to go on with unfinished work.
        check();
        start(0, 0);
        ask(0, Road::open, 0, true);
        ask(0, Road::board, 0, true);
        check();
        quit(0);
        check();
    }

    // An actor ends once it has answered every step: it returns from main, its store's queues
    // perhaps still seeding or making keys.
    void quit(int actor) {
        if (!m_actors[actor]) return;
        // An actor already told to end is not asked to quit as well; it is just waited for and
        // judged by the ending it was given.
        if (m_expectedEnd[actor] == Ending::none) {
            awaitAll(actor);
            // awaitAll may have found the actor ended and emptied its slot, and there would be
            // nothing to send to.
            if (!m_actors[actor]) return;
            // Number 0 belongs to no step, and the actor answers nothing to a quit, so the line is
            // not entered in the queue of asked steps.
            m_actors[actor]->send("0 quit");
            m_expectedEnd[actor] = Ending::quit;
        }
        end(actor, endWaitMs);
    }

    // --- The store, read with SQL, against its rules and the ledger

    void check() {
        // Answers are drained before the store is read, so a write told made has to be visible. A
        // step answered after the draining is still pending in the ledger, and its value is
        // allowed but not demanded.
        ++m_figures.checks;
        // What was said before the read is in what it reads.
        for (int actor = 0; actor < actorCount; ++actor)
            while (m_actors[actor] && take(actor, 0)) {
            }
        // Until an actor has made the store there is nothing to judge.
        if (!fs::exists(storeFile())) return;
        sqlite3* opened = nullptr;
        // Opened to write, so that it may recover a log a killed actor left, yet it writes nothing:
        // no statement may, and its close copies no log into the file.
        const int status = sqlite3_open_v2(storeFile().c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        // Takes the handle before the status is looked at: SQLite usually hands one back even from
        // a failed open, and it has to be closed as well.
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, sqlite3_close_v2);
        if (status != SQLITE_OK) fail("the store cannot be read");
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        exec(db.get(), "PRAGMA query_only = 1");
        // Steps left running go on writing during the check, so a lock met here is waited for, up
        // to 10 seconds, before SQLite reports it busy.
        sqlite3_busy_timeout(db.get(), 10000);
        std::vector<std::string> faults;
        // One read: every table the check reads, made.
        exec(db.get(), "BEGIN");
        // The tables appear while an actor sets up the store, and a check may fall before they are
        // all there. The rules are applied once the whole list exists. Comments and offline
        // entries have tables outside this list, and checkLedger looks for those itself.
        bool made = true;
        for (const char* table : {"records", "record_values", "record_counts", "keyed_columns", "column_keys",
                                  "key_walk", "group_counts", "keys_to_make", "searched_columns",
                                  "value_folds", "search_texts", "seeded_reports", "seed_progress"})
            made = made && hasTable(db.get(), table);
        if (made) checkStore(db.get(), faults);
        exec(db.get(), "COMMIT");
        // The faults of one check are said together, since one broken rule often shows in several
        // tables.
        if (!faults.empty()) {
            std::string said;
            for (const auto& fault : faults) said += "\n  " + fault;
            fail("the store after the step:" + said);
        }
    }

private:
    // The ending System expects of an actor, with none while it has no orders to end. A killed
    // actor may have died of SIGKILL; the others must have exited with status 0.
    enum class Ending { none, quit, killed, exited };

    // Said as found too: a shrunk sequence whose run goes otherwise keeps no word of it.
    [[noreturn]] void fail(const std::string& what) {
        std::cerr << "store trial: " << what << '\n';
        // RC_FAIL throws. Rapidcheck takes that as the failure to shrink, the kept cases catch it
        // themselves, and in both the System's destructor ends the actors left.
        RC_FAIL(what);
    }

    void control(int actor, const std::string& command) {
        Asked asked;
        asked.number = ++m_numbers;
        asked.line = command;
        // A control line has no road, and board serves as a neutral one: told changes nothing in
        // the ledger for it, and the step carries no changes. The figures by road do not count it,
        // as ask does that.
        asked.road = Road::board;
        if (m_actors[actor]->send(std::to_string(asked.number) + " " + command))
            m_asked[actor].push_back(std::move(asked));
    }

    // Reads one answer of the actor within `ms`; false when none came.
    bool take(int actor, int ms) {
        auto said = m_actors[actor]->line(ms);
        if (!said) return false;
        const auto space = said->find(' ');
        // For "12 record 7" the number is 12 and the answer "record 7".
        const long long number = std::atoll(said->substr(0, space).c_str());
        const std::string answer = space == std::string::npos ? std::string() : said->substr(space + 1);
        auto& asked = m_asked[actor];
        // An actor works through its input one line at a time, so its answers must come in the
        // order of the queue. A line with another number, or one nobody asked for, means the two
        // sides have lost step, and the ledger could no longer be relied on.
        if (asked.empty() || asked.front().number != number)
            fail("actor " + std::to_string(actor) + " answered \"" + *said + "\" out of turn");
        Asked step = std::move(asked.front());
        asked.pop_front();
        told(actor, step, answer);
        return true;
    }

    void told(int actor, const Asked& step, const std::string& answer) {
        // The time of the answer is the moment it is read here, which can be later than the write
        // itself. That leans to the lenient side: two changes may seem to overlap and both pass,
        // but none is judged overtaken too soon.
        const long long tick = ++m_tick;
        const bool failed = answer.rfind("failed", 0) == 0;
        for (auto& change : step.changes) {
            change->done = tick;
            change->state = failed ? Change::State::refused : Change::State::made;
        }
        // A refused write is an answer the ledger can hold, its changes marked refused above. A
        // refused read has no such excuse, except for the one below.
        if (failed && (step.road == Road::open || step.road == Road::board || step.road == Road::sort ||
                       step.road == Road::group || step.road == Road::search)) {
            // A seed another process is writing is shown as being prepared, never as an error.
            if (answer.find("prepared") == std::string::npos)
                fail("actor " + std::to_string(actor) + " was told \"" + answer + "\" on \"" + step.line +
                     "\"");
        }
        if (step.road == Road::submit && !failed) {
            Record record;
            // "record 57" gives the ID 57. From here on the record can be the target of later
            // steps and is looked for in each check.
            record.id = answer.substr(answer.find(' ') + 1);
            record.technician = step.changes;
            m_records.push_back(std::move(record));
        }
        if (step.road == Road::offline && !failed) m_entries[step.technician]->state = Change::State::made;
        if (step.road == Road::offline) m_entries[step.technician]->done = tick;
        if (step.road == Road::offline && failed) m_entries.erase(step.technician);
        // "edited " is 7 characters long, so a longer answer goes on with a list: "edited 12,15"
        // names records 12 and 15, while a plain "edited" has 6.
        if (step.road == Road::bulk && !failed && answer.size() > 7) {
            // The records gone meanwhile were left as they were.
            std::stringstream gone(answer.substr(7));
            // Ticks are not used twice, so the changes of these records that were settled at this
            // tick are the ones this answer brought. The loop above had marked them made.
            for (std::string id; std::getline(gone, id, ',');)
                for (auto& record : m_records)
                    if (record.id == id)
                        for (auto& change : record.technician)
                            if (change->done == tick) change->state = Change::State::refused;
        }
        // "sent t:Chen 17" gives the technician after its first 5 characters; "sent none" does not
        // match. The record's ID is not told, so checkLedger finds it in the store by this text.
        if (step.road == Road::send && answer.rfind("sent t:", 0) == 0)
            m_sent.emplace(answer.substr(5), tick);
    }

    // Waits for the actor to end (at most `ms`, then kills it), takes what it said,
    // and judges how it ended.
    void end(int actor, int ms) {
        // Refers to the slot itself, so the reset near the end empties it and later steps for this
        // actor are passed over.
        auto& process = m_actors[actor];
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        bool hung = false;
        while (!process->ended()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0 && !hung) {
                process->kill();
                // Overstaying is a fault unless the actor was to be killed anyway; then the signal
                // sent here just does that work. The expected ending is changed so that the death
                // by this signal is accepted when it is judged.
                hung = m_expectedEnd[actor] != Ending::killed;
                m_expectedEnd[actor] = Ending::killed;
            }
            // Reading is what lets ended() turn true, so the wait is spent in take, and answers
            // said on the way are still entered in the ledger. Once the time is up it goes on in
            // slices of one second until the killed process's output closes.
            take(actor, left.count() > 0 ? int(left.count()) : 1000);
        }
        if (hung) fail("actor " + std::to_string(actor) + " did not end");
        while (take(actor, 0)) {
        }
        const int status = process->reap();
        // What it was asked and did not answer may or may not be made; if made, before it ended.
        const long long ended = ++m_tick;
        for (auto& asked : m_asked[actor]) {
            for (auto& change : asked.changes) {
                // The end tick closes the time in which these changes can have landed. If a bulk
                // edit sent at 5 is cut off at 7, and an edit sent at 9 is told made, then 9 > 7
                // and the bulk edit's value is no longer allowed.
                change->state = Change::State::unknown;
                change->done = ended;
            }
            if (asked.road == Road::offline) {
                m_entries[asked.technician]->state = Change::State::unknown;
                m_entries[asked.technician]->done = ended;
            }
        }
        m_asked[actor].clear();
        process.reset();
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool cleanExit = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // An actor to be killed may also have exited with status 0, having ended by itself before
        // the signal came. For the others a crash, a sanitizer's non-zero status or a stray signal
        // is a fault.
        const bool sound = m_expectedEnd[actor] == Ending::killed ? killed || cleanExit : cleanExit;
        if (!sound) {
            const std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                        : "status " + std::to_string(WEXITSTATUS(status));
            fail("actor " + std::to_string(actor) + " ended by " + how + " after " +
                 (m_expectedEnd[actor] == Ending::exited ? "exit from a thread" : "its steps"));
        }
    }

    static void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    static bool hasTable(sqlite3* db, const char* name) {
        bool found = false;
        rows(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {name},
             [&](sqlite3_stmt*) { found = true; });
        return found;
    }
    static void rows(sqlite3* db, const std::string& sql, const std::vector<std::string>& params,
                     const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* statement = nullptr;
        // A statement that cannot be prepared is a fault of the check, not of the store, and is
        // said as such. Passing over it would make the rule it serves appear to hold.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            const std::string error = sqlite3_errmsg(db);
            sqlite3_finalize(statement);
            std::cerr << "store trial: the check's SQL \"" << sql << "\": " << error << '\n';
            RC_FAIL("the check's SQL \"" + sql + "\": " + error);
        }
        // Values are bound as text, numbers among them. SQLite turns such a text into a number
        // when the column it is compared with has numeric affinity; against a bare integer
        // expression a text would compare as greater.
        for (std::size_t n = 0; n < params.size(); ++n)
            sqlite3_bind_text(statement, int(n + 1), params[n].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) each(statement);
        sqlite3_finalize(statement);
    }
    static std::string text(sqlite3_stmt* row, int column) {
        // Read by length and not up to a zero byte, so a value is compared whole. A NULL gives the
        // empty text, so callers that must tell the two apart ask for the column's type.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
        return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(row, column))) : std::string();
    }
    static long long number(sqlite3* db, const std::string& sql,
                            const std::vector<std::string>& params = {}) {
        // Stays -1 when the query gives no row. A count(*) does give one, so -1 can mean "no such
        // row" for next_seq and done, where the callers test for it.
        long long out = -1;
        rows(db, sql, params, [&](sqlite3_stmt* row) { out = sqlite3_column_int64(row, 0); });
        return out;
    }

    // The form as an SQL condition, used on records, keyed_columns and searched_columns alike. Its
    // column names carry no table alias, so a query that joins another table with columns of these
    // names would be ambiguous.
    static constexpr const char* ofForm =
        "owner = 'plexora_demo' AND app = 'field_service' AND form = 'Add_Work_Order'";

    void checkStore(sqlite3* db, std::vector<std::string>& faults) {
        // Left open at the end on purpose: the queries below add their own " AND seq < ?" and
        // further conditions to it.
        const std::string formRecords = std::string("SELECT seq FROM records WHERE ") + ofForm;
        const long long records = number(db, "SELECT count(*) FROM records WHERE " + std::string(ofForm));
        // The record counts the triggers keep.
        rows(db, "SELECT owner, app, form, records FROM record_counts", {}, [&](sqlite3_stmt* row) {
            // Recounts the records for each form that has a count, not just the trial's. The inner
            // query runs in the same transaction, so both numbers come from one state of the
            // store.
            const long long counted = sqlite3_column_int64(row, 3);
            const long long held =
                number(db, "SELECT count(*) FROM records WHERE owner = ? AND app = ? AND form = ?",
                       {text(row, 0), text(row, 1), text(row, 2)});
            if (counted != held)
                faults.push_back("the count of " + text(row, 2) + " says " + std::to_string(counted) +
                                 ", it holds " + std::to_string(held));
        });
        // Every kept column's keys, for every record up to where they are left to make.
        struct Kept {
            long long id;
            std::string column;
            std::string recipe;
        };
        std::vector<Kept> keyed, searched;
        rows(db, "SELECT id, column_name, recipe FROM keyed_columns WHERE " + std::string(ofForm), {},
             [&](sqlite3_stmt* row) {
                 keyed.push_back({sqlite3_column_int64(row, 0), text(row, 1), text(row, 2)});
             });
        rows(db, "SELECT id, column_name FROM searched_columns WHERE " + std::string(ofForm), {},
             [&](sqlite3_stmt* row) {
                 searched.push_back({sqlite3_column_int64(row, 0), text(row, 1), ""});
             });
        auto leftFrom = [&](const char* kind, long long id) {
            const long long next = number(db, "SELECT next_seq FROM keys_to_make WHERE kind = ? AND id = ?",
                                          {kind, std::to_string(id)});
            // No row means nothing is left to make, and the highest number then asks a key of each
            // record. With next_seq 501, records up to 500 must have their keys and those from 501
            // on may still lack them.
            return next < 0 ? LLONG_MAX : next;
        };
        for (const auto& column : keyed) {
            const auto id = std::to_string(column.id);
            const long long upTo = leftFrom("keys", column.id);
            // Counts the records below the mark that have no key for this column. A gap there
            // would not be filled by the work still listed, so it is a fault even while keys are
            // being made.
            const long long unkeyed = number(db,
                                             "SELECT count(*) FROM (" + formRecords +
                                                 " AND seq < ? AND NOT EXISTS (SELECT 1 FROM column_keys c "
                                                 "WHERE c.seq = records.seq AND c.keyed = ?))",
                                             {std::to_string(upTo), id});
            if (unkeyed > 0)
                faults.push_back("column " + column.column + ": " + std::to_string(unkeyed) + " of " +
                                 std::to_string(records) + " records without a key" +
                                 (upTo == LLONG_MAX ? ", and nothing left to make" : ""));
            // A key whose record is gone, as after a delete that did not take the keys along. This
            // holds at any stage, so the mark does not matter here.
            const long long orphans = number(db,
                                             "SELECT count(*) FROM column_keys c WHERE c.keyed = ? AND NOT "
                                             "EXISTS (SELECT 1 FROM records r "
                                             "WHERE r.seq = c.seq)",
                                             {id});
            if (orphans > 0)
                faults.push_back("column " + column.column + ": " + std::to_string(orphans) +
                                 " keys of no record");
            // The walk holds the column's keys as they are, and all of them once none are left to make.
            const long long strays =
                number(db,
                       "SELECT count(*) FROM key_walk w WHERE w.keyed = ? AND NOT EXISTS "
                       "(SELECT 1 FROM column_keys c WHERE c.seq = w.seq AND c.keyed = "
                       "w.keyed AND c.order_key = w.order_key)",
                       {id});
            if (strays > 0)
                faults.push_back("column " + column.column + ": " + std::to_string(strays) +
                                 " walked keys of no record's key");
            // While keys are left to make, the walk may lag behind them; the demand that each key
            // is walked starts when the list is empty.
            if (upTo == LLONG_MAX) {
                const long long unwalked =
                    number(db,
                           "SELECT count(*) FROM column_keys c WHERE c.keyed = ? AND NOT "
                           "EXISTS (SELECT 1 FROM key_walk w WHERE w.keyed = c.keyed AND "
                           "w.order_key = c.order_key AND w.seq = c.seq)",
                           {id});
                if (unwalked > 0)
                    faults.push_back("column " + column.column + ": " + std::to_string(unwalked) +
                                     " keys not walked, and nothing left to make");
            }
            // Groups the keys by the value they stand for and looks for a value with two different
            // keys. A record without a value counts as holding the empty text, so such records
            // must share one key as well.
            const long long split =
                number(db,
                       "SELECT count(*) FROM (SELECT coalesce(v.value, '') FROM column_keys c LEFT JOIN "
                       "record_values v "
                       "ON v.seq = c.seq AND v.column_name = ? WHERE c.keyed = ? GROUP BY 1 "
                       "HAVING count(DISTINCT c.order_key) > 1)",
                       {column.column, id});
            if (split > 0)
                faults.push_back("column " + column.column + ": " + std::to_string(split) +
                                 " values under two keys");
            // The order and the groups are judged for columns of recipe "t" among those the trial
            // sorts by. Other columns are done at this point, having passed the checks on missing,
            // stray and split keys.
            if (column.recipe != "t" || std::find(orderedColumns.begin(), orderedColumns.end(),
                                                  column.column) == orderedColumns.end())
                continue;
            // Keys order as the texts collate; groups hold the records whose texts fold alike.
            std::optional<std::string> previous;
            long long inversions = 0;
            std::string firstInversion;
            std::map<std::string, long long> folds;
            rows(db,
                 "SELECT coalesce(v.value, '') FROM column_keys c LEFT JOIN record_values v ON v.seq = c.seq "
                 "AND "
                 "v.column_name = ? WHERE c.keyed = ? ORDER BY c.order_key",
                 {column.column, id}, [&](sqlite3_stmt* row) {
                     const std::string value = text(row, 0);
                     // Walks the values in key order and compares each with the one before; a
                     // result above 0 means the later key belongs to an earlier text. Texts that
                     // collate alike give 0 and may come in either order. The increment runs on a
                     // fault alone, so the first pair is the one kept for the message.
                     if (previous && collate(*previous, value) > 0 && inversions++ == 0)
                         firstInversion = "\"" + *previous + "\" before \"" + value + "\"";
                     previous = value;
                     // Builds the group counts anew from the values: "Open" on 40 records and
                     // "open" on 2 make one group of 42.
                     ++folds[foldOf(value)];
                 });
            if (inversions > 0)
                faults.push_back("column " + column.column + ": " + std::to_string(inversions) +
                                 " keys out of order, the first " + firstInversion);
            // Until the column's keys are complete the two sides cannot be expected to agree, so
            // the counts wait.
            if (upTo != LLONG_MAX) continue;
            std::map<std::string, long long> groups;
            // One character stands before the fold in group_id, and substr(1) drops it so that the
            // names match those of folds. Groups counted as 0 are left out because folds has no
            // entry for them.
            rows(db, "SELECT group_id, records FROM group_counts WHERE keyed = ? AND records <> 0", {id},
                 [&](sqlite3_stmt* row) { groups[text(row, 0).substr(1)] = sqlite3_column_int64(row, 1); });
            if (!groups.empty() && groups != folds) {
                std::string differ;
                // Asking groups for a fold it lacks adds it with 0, which is what the message
                // should say; the comparison is already over. No further group is added once the
                // text reaches 200 characters.
                for (const auto& [fold, count] : folds)
                    if (groups[fold] != count && differ.size() < 200)
                        differ += " \"" + fold + "\" " + std::to_string(groups[fold]) + " of " +
                                  std::to_string(count);
                faults.push_back("column " + column.column + ": group counts differ:" + differ);
            }
        }
        for (const auto& column : searched) {
            const auto id = std::to_string(column.id);
            // The same kind of mark as for keys, filed under "texts": a record from this number on
            // may still be without its fold.
            const long long upTo = leftFrom("texts", column.id);
            const long long unfolded = number(db,
                                              "SELECT count(*) FROM (" + formRecords +
                                                  " AND seq < ? AND NOT EXISTS (SELECT 1 FROM value_folds f "
                                                  "WHERE f.seq = records.seq AND f.searched = ?))",
                                              {std::to_string(upTo), id});
            if (unfolded > 0)
                faults.push_back("column " + column.column + ": " + std::to_string(unfolded) + " of " +
                                 std::to_string(records) + " records not folded" +
                                 (upTo == LLONG_MAX ? ", and nothing left to make" : ""));
            if (column.column != "Technician") continue;
            long long wrong = 0;
            std::string firstWrong;
            rows(
                db,
                "SELECT v.value, t.folded, f.text_id IS NULL FROM value_folds f LEFT JOIN record_values v ON "
                "v.seq = f.seq AND v.column_name = ? LEFT JOIN search_texts t ON t.id = f.text_id WHERE "
                "f.searched = ?",
                {column.column, id}, [&](sqlite3_stmt* row) {
                    // Two cases are right. A record without a value has a row that points to no
                    // text; a record with one points to a text equal to its fold, so "t:Chen 17"
                    // must lead to "t:chen 17". A pointer to a text that does not exist reads as
                    // empty and fails the comparison.
                    const bool missingValue = sqlite3_column_type(row, 0) == SQLITE_NULL;
                    const bool pointsNowhere = sqlite3_column_int(row, 2) != 0;
                    const bool right =
                        missingValue ? pointsNowhere : !pointsNowhere && text(row, 1) == foldOf(text(row, 0));
                    if (!right && wrong++ == 0)
                        firstWrong = "\"" + text(row, 0) + "\" folded as \"" + text(row, 1) + "\"";
                });
            if (wrong > 0)
                faults.push_back("column " + column.column + ": " + std::to_string(wrong) +
                                 " folds wrong, the first " + firstWrong);
        }
        // The seed: whole, going on with its committed parts, or not begun.
        const long long seeded =
            number(db, "SELECT count(*) FROM records r WHERE " + std::string(ofForm) +
                           " AND NOT EXISTS (SELECT 1 FROM record_values v WHERE v.seq = r.seq "
                           "AND v.column_name = 'Technician' AND v.value LIKE 't:%')");
        const bool whole =
            number(db, "SELECT count(*) FROM seeded_reports WHERE report = 'All_Work_Orders'") > 0;
        // Is -1 when no seed is under way. With the flag above it gives the three states judged
        // below.
        const long long done = number(db, "SELECT done FROM seed_progress WHERE report = 'All_Work_Orders'");
        // Seeded records are counted as those without a trial technician. The count stays at its
        // full size because steps edit and delete records of the ledger, and a seeded record does
        // not enter it.
        if (whole && seeded != m_seedCount)
            faults.push_back("the report is seeded and holds " + std::to_string(seeded) + " of its " +
                             std::to_string(m_seedCount) + " records");
        // A part and its progress must be committed together. If done says 1000 while the store
        // holds 1500 seeded records, a seed resumed after a kill would start from the wrong place.
        if (!whole && done >= 0 && seeded != done)
            faults.push_back("the seed going on wrote " + std::to_string(done) +
                             " records; the store holds " + std::to_string(seeded));
        if (!whole && done < 0 && seeded != 0 && !m_wasWhole)
            faults.push_back("no seed begun, yet " + std::to_string(seeded) + " seeded records");
        if (m_wasWhole && !whole) faults.push_back("the seeded report is seeded no more");
        // Remembered across checks, since a single read cannot show that a finished seed was
        // undone.
        m_wasWhole = m_wasWhole || whole;
        checkLedger(db, faults);
    }

    void checkLedger(sqlite3* db, std::vector<std::string>& faults) {
        // The records the sends made, found by the technician they were kept with.
        for (auto sent = m_sent.begin(); sent != m_sent.end();) {
            std::vector<std::string> ids;
            rows(
                db,
                "SELECT r.record_id FROM records r JOIN record_values v ON v.seq = r.seq AND v.column_name = "
                "'Technician' WHERE v.value = ? AND " +
                    std::string(ofForm),
                {sent->first}, [&](sqlite3_stmt* row) { ids.push_back(text(row, 0)); });
            // Exactly one record must hold the text: none means the entry was lost in sending, two
            // that it was written twice. No step can have edited the record yet, as targets are
            // taken from m_records and it is added there below.
            if (ids.size() != 1) {
                faults.push_back("the entry of \"" + sent->first + "\" was told sent; " +
                                 std::to_string(ids.size()) + " records hold it");
                ++sent;
                continue;
            }
            Record record;
            record.id = ids.front();
            auto made = std::make_shared<Change>();
            made->value = sent->first;
            // The value dates from when the entry was typed, and the send's answer closes it. An
            // edit of the new record is sent after that answer, so it overtakes this change as it
            // would a submit.
            made->sent = m_entries.count(sent->first) ? m_entries[sent->first]->sent : sent->second;
            made->done = sent->second;
            made->state = Change::State::made;
            record.technician.push_back(made);
            m_records.push_back(std::move(record));
            m_entries.erase(sent->first);
            // erase returns the next element, which is why the loop's head does not advance. The
            // entry moves from the sent list and the entries to the records, and is judged below
            // as one of them.
            sent = m_sent.erase(sent);
        }
        for (const auto& record : m_records) {
            std::optional<std::string> technician, status;
            bool present = false;
            rows(db,
                 "SELECT (SELECT value FROM record_values v WHERE v.seq = r.seq AND v.column_name = "
                 "'Technician'), "
                 "(SELECT value FROM record_values v WHERE v.seq = r.seq AND v.column_name = 'Status') FROM "
                 "records r WHERE r.record_id = ? AND " +
                     std::string(ofForm),
                 {record.id}, [&](sqlite3_stmt* row) {
                     present = true;
                     if (sqlite3_column_type(row, 0) != SQLITE_NULL) technician = text(row, 0);
                     if (sqlite3_column_type(row, 1) != SQLITE_NULL) status = text(row, 1);
                 });
            // A delete told made demands that the record is gone. One refused demands that it is
            // there, unless another may have been made. One pending or unknown accepts both.
            const bool deleted = std::any_of(record.deletes.begin(), record.deletes.end(),
                                             [](const auto& change) { return change->made(); });
            const bool mayBeDeleted = std::any_of(record.deletes.begin(), record.deletes.end(),
                                                  [](const auto& change) { return change->mayBeMade(); });
            if (deleted && present)
                faults.push_back("record " + record.id + " was told deleted and is there");
            if (!present && !mayBeDeleted) faults.push_back("record " + record.id + " was lost");
            if (!present) continue;
            const auto technicians = mayHold(record.technician);
            // A missing value reads as the empty text. Each technician the trial writes has its
            // mark, so that is not in the set, and a field lost by an edit shows as a fault.
            if (!technicians.count(technician.value_or("")))
                faults.push_back("record " + record.id + " holds technician \"" + technician.value_or("") +
                                 "\", the last change made " + show(technicians));
            // A work order starts without a status from the trial, so the empty one stays allowed
            // until a move is told made. From then on it would mean the move was lost.
            auto statuses = mayHold(record.status);
            if (std::none_of(record.status.begin(), record.status.end(),
                             [](const auto& c) { return c->made(); }))
                statuses.insert("");
            if (!statuses.count(status.value_or("")))
                faults.push_back("record " + record.id + " holds status \"" + status.value_or("") +
                                 "\", the last change made " + show(statuses));
            for (const auto& [body, change] : record.comments) {
                if (!hasTable(db, "record_comments")) break;
                const long long held =
                    number(db, "SELECT count(*) FROM record_comments WHERE record_id = ? AND body = ?",
                           {record.id, body});
                // Three faults in one test: a comment written twice, one told made and missing,
                // and one told refused yet there. A pending or unknown comment may be there once
                // or not at all.
                if (held > 1 || (held == 0 && change->made()) || (held == 1 && !change->mayBeMade()))
                    faults.push_back("record " + record.id + " holds the comment \"" + body + "\" " +
                                     std::to_string(held) + " times");
            }
        }
        // Every technician a submit or an entry typed is on one record at most, or in one entry.
        for (const auto& [technician, entry] : m_entries) {
            if (!hasTable(db, "offline_entries")) break;
            // An entry whose send was cut off keeps the ID of the record it made: one write.
            const long long kept =
                number(db,
                       "SELECT count(*) FROM offline_entries e WHERE instr(body, ?) > 0 AND "
                       "NOT EXISTS (SELECT 1 FROM records r WHERE r.record_id = e.record_id AND " +
                           std::string(ofForm) + ")",
                       {"\"" + technician + "\""});
            const long long made =
                number(db,
                       "SELECT count(*) FROM record_values WHERE column_name = 'Technician' "
                       "AND value = ?",
                       {technician});
            // Kept or made, an entry is one write, so 2 means it was doubled, and 0 after it was
            // told kept means it was lost. The search in the entries puts quotes around the text,
            // without which "t:Chen 1" would also be found in "t:Chen 17".
            if (kept + made > 1 || (kept + made == 0 && entry->made()))
                faults.push_back("the entry of \"" + technician + "\" is kept " + std::to_string(kept) +
                                 " times and made " + std::to_string(made) + " times");
        }
        // A technician typed once (all but a bulk edit's) is on one record at most.
        rows(
            db,
            "SELECT value, count(*) FROM record_values WHERE column_name = 'Technician' AND value LIKE 't:%' "
            "GROUP BY value HAVING count(*) > 1",
            {}, [&](sqlite3_stmt* row) {
                if (!m_bulkTechnicians.count(text(row, 0)))
                    faults.push_back("\"" + text(row, 0) + "\", written once, is on " +
                                     std::to_string(sqlite3_column_int64(row, 1)) + " records");
            });
    }

    fs::path m_root;
    int m_seedCount;
    Figures& m_figures;
    // An empty slot is an actor not running; the step methods test for that first and do nothing.
    std::array<std::unique_ptr<ActorProcess>, actorCount> m_actors;
    // Steps sent and not yet answered, oldest first, in the order the actor will answer them.
    std::array<std::deque<Asked>, actorCount> m_asked;
    std::array<Ending, actorCount> m_expectedEnd{};
    // In the order the ledger learned of them, newest last, which is what the choice of a target
    // counts back from.
    std::vector<Record> m_records;
    // Offline entries by technician, and the sends told made (technician, tick).
    std::map<std::string, std::shared_ptr<Change>> m_entries;
    std::map<std::string, long long> m_sent;
    std::set<std::string> m_bulkTechnicians;
    long long m_numbers = 0;
    // One counter for sends, answers and ends, raised by each. It orders them by what this program
    // saw and owes nothing to the clocks the trial shifts.
    long long m_tick = 0;
    bool m_wasWhole = false;
};

// --- The model the steps are drawn from -------------------------------------------

struct Model {
    // Tracks which actors should be running, without a process behind it, so that sequences can be
    // drawn and shrunk before they are run. An actor told to end later stays up here, as its steps
    // may still be answered.
    std::array<bool, actorCount> up{};
    // Told to end from a thread of its own: its later steps may never run.
    std::array<bool, actorCount> ending{};
    int steps = 0;
};

using Command = rc::state::Command<Model, System>;

// Starts an actor or replaces one that is ending. In this and the other commands the member
// initialisers draw random values, so the default constructor belongs inside a rapidcheck
// property. The constructor with arguments sets the members itself and draws nothing, which lets
// the kept cases build commands outside one.
struct Start : Command {
    Start() = default;
    Start(int actor, long long shift) : actor(actor), shift(shift) {}
    int actor = *rc::gen::inRange(0, actorCount);
    long long shift = *rc::gen::element(0LL, 86400LL, -86400LL, 3600LL);
    void checkPreconditions(const Model& model) const override {
        RC_PRE(!model.up[actor] || model.ending[actor]);
    }
    void apply(Model& model) const override {
        model.up[actor] = true;
        model.ending[actor] = false;
        ++model.steps;
    }
    void run(const Model&, System& system) const override {
        system.start(actor, shift);
        system.check();
    }
    void show(std::ostream& os) const override {
        os << "start actor " << actor << (shift ? " with its clock " + std::to_string(shift) + " s off" : "");
    }
};

struct Ask : Command {
    Ask() = default;
    Ask(int actor, Road road, int pick, bool wait) : actor(actor), road(road), pick(pick), wait(wait) {}
    int actor = *rc::gen::inRange(0, actorCount);
    // The weights add up to 25, so an edit comes in 4 of 25 draws and a sort in 1. Steps that
    // change records are favoured, as the ledger has most to say about them.
    Road road = *rc::gen::weightedElement<Road>({{2, Road::open},
                                                 {1, Road::sort},
                                                 {1, Road::group},
                                                 {1, Road::search},
                                                 {1, Road::board},
                                                 {3, Road::submit},
                                                 {4, Road::edit},
                                                 {2, Road::bulk},
                                                 {1, Road::remove},
                                                 {3, Road::move},
                                                 {2, Road::comment},
                                                 {2, Road::offline},
                                                 {2, Road::send}});
    // 60 values spread evenly over the choices made from pick: 6 names, 4 columns to order by, and
    // for a move 60 / 3 = 20, five times round the 4 board columns.
    int pick = *rc::gen::inRange(0, 60);
    bool wait = *rc::gen::arbitrary<bool>();
    // An actor told to end still counts as up here, so a step may meet it dying or find its slot
    // empty; System::ask takes both.
    void checkPreconditions(const Model& model) const override { RC_PRE(model.up[actor]); }
    void apply(Model& model) const override { ++model.steps; }
    void run(const Model&, System& system) const override {
        system.ask(actor, road, pick, wait);
        system.check();
    }
    void show(std::ostream& os) const override {
        os << "actor " << actor << ": " << roadName(road) << " (" << pick << ")"
           << (wait ? "" : ", left running");
    }
};

// One actor opens the report (its first open seeds it) and another, a while
// after, opens it too or writes: both beside the seed.
struct Beside : Command {
    Beside() = default;
    Beside(int actor, int other, Road road, int micros)
        : actor(actor), other(other), road(road), pick(0), micros(micros) {}
    int actor = *rc::gen::inRange(0, actorCount);
    int other = *rc::gen::inRange(0, actorCount);
    Road road = *rc::gen::element(Road::open, Road::open, Road::submit, Road::edit, Road::move, Road::sort);
    int pick = *rc::gen::inRange(0, 60);
    int micros = *rc::gen::element(0, 1000, 50000, 200000, 600000);
    void checkPreconditions(const Model& model) const override {
        // Both must be up and not the same: one actor does its steps in turn, so nothing would run
        // beside the seed.
        RC_PRE(actor != other && model.up[actor] && model.up[other]);
    }
    void apply(Model& model) const override { ++model.steps; }
    void run(const Model& model, System& system) const override {
        // Queues are emptied first. An earlier step still waiting in one of them would move the
        // two starts apart by an unknown time.
        for (int one = 0; one < actorCount; ++one)
            if (model.up[one]) system.awaitAll(one);
        system.ask(actor, Road::open, 0, false);
        // The delay is a step of the other actor, sent right after the open, so it runs while the
        // seed is being written and this program need not sleep.
        system.pause(other, micros);
        system.ask(other, road, pick, false);
        system.awaitAll(actor);
        system.awaitAll(other);
        system.check();
    }
    void show(std::ostream& os) const override {
        os << "actor " << actor << ": open, and actor " << other << " " << micros
           << " µs after: " << roadName(road) << " (" << pick << ")";
    }
};

struct Await : Command {
    void checkPreconditions(const Model& model) const override {
        RC_PRE(std::any_of(model.up.begin(), model.up.end(), [](bool up) { return up; }));
    }
    void apply(Model& model) const override { ++model.steps; }
    void run(const Model& model, System& system) const override {
        for (int other = 0; other < actorCount; ++other)
            if (model.up[other]) system.awaitAll(other);
        system.check();
    }
    void show(std::ostream& os) const override { os << "wait for every actor"; }
};

struct Kill : Command {
    Kill() = default;
    explicit Kill(int actor) : actor(actor) {}
    int actor = *rc::gen::inRange(0, actorCount);
    void checkPreconditions(const Model& model) const override {
        // An actor already told to end is left alone: it may be gone, and the ending recorded for
        // it would be overwritten.
        RC_PRE(model.up[actor] && !model.ending[actor]);
    }
    void apply(Model& model) const override {
        model.up[actor] = false;
        ++model.steps;
    }
    void run(const Model&, System& system) const override {
        system.kill(actor);
        system.check();
    }
    void show(std::ostream& os) const override { os << "kill actor " << actor; }
};

// Orders an ending and lets the sequence go on, so that it falls in the middle of whatever steps
// come next. The delay is drawn from 0 to just under 200 ms.
struct EndLater : Command {
    EndLater() = default;
    EndLater(int actor, bool killed, int micros) : actor(actor), killed(killed), micros(micros) {}
    int actor = *rc::gen::inRange(0, actorCount);
    bool killed = *rc::gen::arbitrary<bool>();
    int micros = *rc::gen::inRange(0, 200000);
    void checkPreconditions(const Model& model) const override {
        RC_PRE(model.up[actor] && !model.ending[actor]);
    }
    void apply(Model& model) const override {
        model.ending[actor] = true;
        ++model.steps;
    }
    void run(const Model&, System& system) const override {
        system.endLater(actor, killed, micros);
        system.check();
    }
    void show(std::ostream& os) const override {
        os << (killed ? "SIGKILL actor " : "exit actor ") << actor << " from a thread of its own in "
           << micros << " µs";
    }
};

struct MoveClock : Command {
    MoveClock() = default;
    MoveClock(int actor, long long shift) : actor(actor), shift(shift) {}
    int actor = *rc::gen::inRange(0, actorCount);
    // Seconds off the true time: none, a day ahead, a day behind or two hours ahead. Ordering
    // changes by the wall clock would let a day-old value win, which the ledger would show.
    long long shift = *rc::gen::element(0LL, 86400LL, -86400LL, 7200LL);
    void checkPreconditions(const Model& model) const override { RC_PRE(model.up[actor]); }
    void apply(Model& model) const override { ++model.steps; }
    void run(const Model&, System& system) const override {
        system.clock(actor, shift);
        system.check();
    }
    void show(std::ostream& os) const override {
        os << "actor " << actor << "'s clock set " << shift << " s off";
    }
};

using Commands = std::vector<std::shared_ptr<const Command>>;

constexpr std::uint64_t kStoreTrialSeed = 20270104;

fs::path scratch(const std::string& name) {
    // The process ID keeps two runs on one machine in folders of their own; the name keeps the
    // tests of one run apart.
    return fs::temp_directory_path() / ("plx-storetrial-" + name + "-" + std::to_string(::getpid()));
}

// The actors up at the start of a sequence: two, or three.
Model startingWith(int actors) {
    Model model;
    // Fills the slots from 0 on, so with two actors the last one is down until a Start brings it
    // up.
    for (int actor = 0; actor < actors; ++actor) model.up[actor] = true;
    return model;
}

void runSequence(const Model& model, int seedCount, const Commands& commands, Figures& figures,
                 const std::string& name) {
    // Declared first so that its destructor clears processes and folder even when a step fails and
    // the lines after it are not reached.
    System system(scratch(name), seedCount, figures);
    // Started together on a fresh folder.
    for (int actor = 0; actor < actorCount; ++actor)
        if (model.up[actor]) system.start(actor, 0);
    // The model passed must match the actors just started, and be the one the commands were drawn
    // from: their preconditions were tested against it.
    rc::state::runAll(commands, model, system);
    system.finish();
}

TEST(StoreTrial, ManyActorsOnOneStoreLoseNoRecordNoKeyAndNoChange) {
    Figures figures;
    auto params = rc::detail::configuration().testParams;
    params.maxSuccess = 24;
    params.maxSize = 40;
    // A seed named in RC_PARAMS has already been read into params and is kept, so a printed run
    // can be replayed. Without one the trial's own seed is set, and rapidcheck does not pick one
    // at random.
    if (const char* given = std::getenv("RC_PARAMS"); !given || !std::strstr(given, "seed="))
        params.seed = plx_test::trialSeed(kStoreTrialSeed);
    std::cerr << "store trial: seed " << params.seed << " (RC_PARAMS=\"seed=" << params.seed
              << "\" replays it)"
              << (std::getenv("PLX_STORE_TRIAL_OPEN")
                      ? std::string(", open roads: ") + std::getenv("PLX_STORE_TRIAL_OPEN")
                      : std::string())
              << "\n";
    rc::detail::TestMetadata metadata;
    metadata.id = metadata.description = "store trial";
    const auto result = rc::detail::checkTestable(
        [&] {
            ++figures.sequences;
            // The upper bound is not included, so this gives 2 or 3 actors.
            const Model model = startingWith(*rc::gen::inRange(2, actorCount + 1));
            // A repeated type is drawn more often: of the 15 places Ask has 8, Beside 2 and the
            // others one each. Preconditions filter what is drawn against the model's state at
            // that point.
            const auto commands = *rc::state::gen::commands(
                model, rc::state::gen::execOneOfWithArgs<Start, Ask, Ask, Ask, Ask, Ask, Ask, Ask, Ask,
                                                         Beside, Beside, Await, Kill, EndLater, MoveClock>());
            figures.steps += static_cast<int>(commands.size());
            const int seedCount = givenSeedCount().value_or(*rc::gen::element(2000, 6000));
            figures.seeded += seedCount;
            runSequence(model, seedCount, commands, figures, "run");
        },
        metadata, params);
    rc::detail::printResultMessage(result, std::cerr);
    std::cerr << "\nstore trial figures: sequences " << figures.sequences << ", steps " << figures.steps
              << ", processes " << figures.processes << ", kills " << figures.kills
              << ", exits from a thread " << figures.exits << ", clock moves " << figures.clockMoves
              << ", steps left running " << figures.leftRunning << ", steps sent beside another actor's "
              << figures.overlapped << ", store checks " << figures.checks << ", records seeded "
              << figures.seeded << "\n  steps by road:";
    for (const auto& [road, count] : figures.roads) std::cerr << ' ' << road << ' ' << count << ';';
    std::cerr << '\n';
    // Giving up for want of valid sequences also counts as failing here, not just a sequence that
    // broke a rule.
    EXPECT_TRUE(result.template is<rc::detail::SuccessResult>());
}

// The shortest sequences the trial found failing, kept as cases; those of faults still open run
// when PLX_STORE_TRIAL_OPEN names their road.
TEST(StoreTrial, KeptSequencesLoseNoRecordNoKeyAndNoChange) {
    struct Case {
        std::string name;
        int actors;
        int seedCount;
        Commands commands;
        // Null for a case that runs in each test run; a name keeps the case out until
        // PLX_STORE_TRIAL_OPEN gives it.
        const char* openRoad = nullptr;
    };
    auto ask = [](int actor, Road road, int pick, bool wait = true) {
        return std::make_shared<const Ask>(actor, road, pick, wait);
    };
    // Picks are chosen for what ask makes of them. In the case of the card moved three times they
    // are 6, 0 and 18, which lead to "On Hold", "Open" and "On Hold"; the one submit before them
    // leaves a single record, so the moves meet on the same card.
    const std::vector<Case> cases = {
        {"a bulk edit cut off by a kill, then an edit from the clock set a day back",
         2,
         2000,
         {ask(0, Road::submit, 0), ask(0, Road::bulk, 0, false), std::make_shared<const Kill>(0),
          std::make_shared<const Start>(0, 3600), std::make_shared<const MoveClock>(0, -86400),
          ask(0, Road::edit, 6)}},
        {"edits and moves from a clock a day ahead, then from another process on time",
         2,
         2000,
         {ask(0, Road::submit, 0), std::make_shared<const MoveClock>(0, 86400), ask(0, Road::edit, 0),
          ask(0, Road::move, 0), ask(1, Road::edit, 0), ask(1, Road::move, 3),
          std::make_shared<const MoveClock>(0, 0), ask(0, Road::bulk, 0)}},
        {"a card moved to On Hold, to Open and to On Hold again, each a new attempt",
         2,
         2000,
         {ask(0, Road::submit, 0), ask(1, Road::move, 6, false), ask(1, Road::move, 0),
          ask(1, Road::move, 18, false)}},
        {"a second process opens 200 ms into a seed of 12,000",
         2,
         12000,
         {std::make_shared<const Beside>(0, 1, Road::open, 200000)}},
        {"a second process submits 50 ms into a seed of 12,000, and both sort",
         2,
         12000,
         {std::make_shared<const Beside>(0, 1, Road::submit, 50000), ask(1, Road::sort, 0),
          ask(0, Road::group, 1)}},
        {"two processes started together on a fresh folder, one opening the board",
         2,
         2000,
         {ask(1, Road::board, 0, false)}},
        {"an exit from a thread of its own while the store makes a seed's keys",
         2,
         2000,
         {ask(0, Road::open, 0), std::make_shared<const EndLater>(0, false, 0)}},
        {"an exit from a thread of its own while the main thread edits a record",
         2,
         2000,
         {ask(0, Road::open, 0), std::make_shared<const EndLater>(0, false, 0), ask(0, Road::edit, 3)}},
        {"an exit from a thread of its own 29 ms on, a submit left running, beside another's writes",
         2,
         2000,
         {ask(0, Road::move, 0, false), ask(0, Road::offline, 0, false), ask(0, Road::remove, 10),
          std::make_shared<const EndLater>(1, false, 29167), ask(1, Road::submit, 12, false)}},
    };
    Figures figures;
    for (const auto& kept : cases) {
        SCOPED_TRACE(kept.name);
        if (kept.openRoad && !openRoad(kept.openRoad)) {
            std::cerr << "store trial: kept case left out while its fault is open (PLX_STORE_TRIAL_OPEN="
                      << kept.openRoad << "): " << kept.name << '\n';
            continue;
        }
        try {
            // The commands are given, so nothing is drawn or shrunk, but a failure is still thrown
            // as rapidcheck's result. Caught here it becomes a failure of this test, and the cases
            // after it still run.
            runSequence(startingWith(kept.actors), kept.seedCount, kept.commands, figures, "kept");
        } catch (const rc::detail::CaseResult& result) {
            ADD_FAILURE() << result.description;
        }
    }
}

}  // namespace storetrial
