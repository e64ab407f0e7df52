#pragma once
// This test program again, spawned and exec'd, for a test whose subject is what a process leaves
// at its end (a file, a half-written write): never a fork of this process, whose threads may hold
// a lock the copy would inherit taken and wait on for ever.

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace plx::test {

struct SecondProcessEnd {
    bool started = false;
    bool exited = false;
    int code = 0;    // its exit code, when it exited
    int signal = 0;  // the signal that ended it, when one did
};

// Runs the tests `filter` names in a process of their own, with `environment` ("NAME=value")
// added to this one's, and waits for its end.
inline SecondProcessEnd runThisProgramAgain(const std::string& filter,
                                            const std::vector<std::string>& environment) {
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filtered = "--gtest_filter=" + filter, brief = "--gtest_brief=1";
    char* argv[] = {self.data(), filtered.data(), brief.data(), nullptr};
    SecondProcessEnd end;
    pid_t child = -1;
    // This very program, even when a build has put another in its place since it started.
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) != 0) return end;
    end.started = true;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

}  // namespace plx::test
