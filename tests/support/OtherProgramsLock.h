#pragma once
// Another program holding a store's file: a python3 process with SQLite's
// exclusive lock, for the given seconds or until it is ended. Every
// connection of this process to the file must be closed first, so that it
// can take the whole file. OtherProgramsLogLock holds instead every lock of
// the file's log (its write, checkpoint and recovery locks and its read
// slots): a store already in the log's mode can then be neither read nor
// written, and SQLite retries each read for seconds before it gives up.

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plx::test {

// A python3 process spawned (never forked) running `script` with `arguments`,
// held until it says its first line; ended with the object.
class OtherProgram {
public:
    OtherProgram(const std::string& script, std::vector<std::string> arguments) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>("-c"),
                                const_cast<char*>(script.c_str())};
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string said;
        for (char c = 0; m_pid > 0 && said.size() < 16 && c != '\n';) {
            const auto got = ::read(out[0], &c, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            said += c;
        }
        m_locked = said == "locked\n";
        ::close(out[0]);
    }
    ~OtherProgram() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    // It said "locked".
    bool holds() const { return m_locked; }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

class OtherProgramsLock : public OtherProgram {
public:
    OtherProgramsLock(const std::filesystem::path& file, double seconds)
        : OtherProgram(
              "import sqlite3,sys,time\n"
              "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
              "c.execute('PRAGMA locking_mode=EXCLUSIVE'); c.execute('BEGIN EXCLUSIVE')\n"
              "c.execute('CREATE TABLE IF NOT EXISTS zz_lock (x)')\n"
              "print('locked', flush=True); time.sleep(float(sys.argv[2])); c.execute('ROLLBACK')\n",
              {file.string(), std::to_string(seconds)}) {}
};

// Another program in a write transaction of the file (a plain BEGIN
// IMMEDIATE, the lists still read) for `seconds`, then rolled back; its
// process lives on until ended. `journal` sets the file's journal first.
class OtherProgramsWrite : public OtherProgram {
public:
    OtherProgramsWrite(const std::filesystem::path& file, double seconds, const char* journal = nullptr)
        : OtherProgram(
              "import sqlite3, sys, time\n"
              "c = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)\n"
              "if len(sys.argv) > 3: c.execute('PRAGMA journal_mode=' + sys.argv[3])\n"
              "c.execute('BEGIN IMMEDIATE')\n"
              "print('locked', flush=True)\n"
              "time.sleep(float(sys.argv[2])); c.execute('ROLLBACK'); time.sleep(600)\n",
              journal ? std::vector<std::string>{file.string(), std::to_string(seconds), journal}
                      : std::vector<std::string>{file.string(), std::to_string(seconds)}) {}
};

// The log's eight lock bytes at 120 of its index file, each taken as SQLite
// takes them (a record lock), retried while a reader of this process holds
// one for a moment; its own connection keeps the index file there.
class OtherProgramsLogLock : public OtherProgram {
public:
    explicit OtherProgramsLogLock(const std::filesystem::path& file)
        : OtherProgram(
              "import fcntl,os,sqlite3,sys,time\n"
              "c = sqlite3.connect(sys.argv[1])\n"
              "c.execute('SELECT count(*) FROM sqlite_master').fetchall()\n"
              "fd = os.open(sys.argv[1] + '-shm', os.O_RDWR)\n"
              "held = set(); t0 = time.time()\n"
              "while len(held) < 8 and time.time() - t0 < 30:\n"
              "    for b in set(range(120, 128)) - held:\n"
              "        try: fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, b, os.SEEK_SET); held.add(b)\n"
              "        except OSError: pass\n"
              "    time.sleep(0.001)\n"
              "print('locked' if len(held) == 8 else 'partial', flush=True); time.sleep(600)\n",
              {file.string()}) {}
};

}  // namespace plx::test
