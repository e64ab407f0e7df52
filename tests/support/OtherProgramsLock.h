#pragma once
// Another program holding a store's file: a python3 process with SQLite's
// exclusive lock, for the given seconds or until it is ended. Every
// connection of this process to the file must be closed first, so that it
// can take the whole file.

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plx::test {

class OtherProgramsLock {
public:
    OtherProgramsLock(const std::filesystem::path& file, double seconds) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script =
            "import sqlite3,sys,time\n"
            "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
            "c.execute('PRAGMA locking_mode=EXCLUSIVE'); c.execute('BEGIN EXCLUSIVE')\n"
            "c.execute('CREATE TABLE IF NOT EXISTS zz_lock (x)')\n"
            "print('locked', flush=True); time.sleep(float(sys.argv[2])); c.execute('ROLLBACK')\n";
        const std::string path = file.string(), held = std::to_string(seconds);
        std::vector<char*> argv{const_cast<char*>("python3"),      const_cast<char*>("-c"),
                                const_cast<char*>(script.c_str()), const_cast<char*>(path.c_str()),
                                const_cast<char*>(held.c_str()),   nullptr};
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
    ~OtherProgramsLock() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    OtherProgramsLock(const OtherProgramsLock&) = delete;
    OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;
    bool holds() const { return m_locked; }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

}  // namespace plx::test
