// A test program's scratch folder (support/TestMain.cpp) goes with the
// program however it ends: at its exit, from the handler of a signal that
// ends it (a time-out, a stopped script, a reader of its output gone), and,
// for a program killed outright, at the start of the next test program.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scratch_folder {

namespace fs = std::filesystem;

// Run by the tests below as a program of its own: says its scratch folder
// and, told "wait", waits for a line (or its end) before it ends.
TEST(ScratchFolderTest, ChildSaysItsFolderAndEnds) {
    const char* told = std::getenv("PLX_SCRATCH_CHILD");
    if (!told) GTEST_SKIP() << "run by the tests below";
    std::printf("%s\n", fs::temp_directory_path().parent_path().c_str());
    std::fflush(stdout);
    if (std::string(told) == "wait") {
        char c = 0;
        (void)::read(STDIN_FILENO, &c, 1);
    }
}

// This program again, running the test above with `temporary` as its
// temporary folder; ended with the object (its input closed, its output read
// to the end).
class Child {
public:
    Child(const fs::path& temporary, const char* told) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        std::vector<std::string> variables;
        for (char** each = environ; *each; ++each) {
            const std::string variable = *each;
            if (variable.rfind("TMPDIR=", 0) == 0 || variable.rfind("GTEST_", 0) == 0) continue;
            variables.push_back(variable);
        }
        variables.push_back("TMPDIR=" + temporary.string());
        variables.push_back(std::string("PLX_SCRATCH_CHILD=") + told);
        std::vector<char*> env;
        for (auto& variable : variables) env.push_back(variable.data());
        env.push_back(nullptr);
        std::string program = fs::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=ScratchFolderTest.ChildSaysItsFolderAndEnds";
        char* argv[] = {program.data(), filter.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        for (const int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, env.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_input = in[1];
        // gtest's own lines come first; the folder is the line under the temporary folder.
        std::string said;
        for (char c = 0; m_pid > 0;) {
            const auto got = ::read(out[0], &c, 1);
            if (got <= 0) break;
            if (c != '\n') {
                said += c;
                continue;
            }
            if (said.rfind(temporary.string() + "/", 0) == 0) {
                m_folder = said;
                break;
            }
            said.clear();
        }
        // Kept open to the end: a child writing to a pipe nobody reads would be ended by SIGPIPE.
        m_output = out[0];
    }
    ~Child() {
        if (m_input >= 0) ::close(m_input);
        char rest[4096];
        while (m_output >= 0 && ::read(m_output, rest, sizeof rest) > 0) {
        }
        if (m_output >= 0) ::close(m_output);
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    const fs::path& folder() const { return m_folder; }
    // Sends the signal and says how the child ended.
    int endedBy(int signal) {
        ::kill(m_pid, signal);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    fs::path m_folder;
};

class ScratchFolderEnds : public ::testing::Test {
protected:
    void SetUp() override {
        temporary = fs::temp_directory_path() / "scratch-ends";
        fs::remove_all(temporary);
        fs::create_directories(temporary);
    }
    void TearDown() override { fs::remove_all(temporary); }
    std::vector<std::string> left() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temporary))
            names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path temporary;
};

TEST_F(ScratchFolderEnds, AProgramEndedByASignalRemovesItsFolder) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        Child child(temporary, "wait");
        ASSERT_FALSE(child.folder().empty()) << "the child said no folder";
        ASSERT_TRUE(fs::is_directory(child.folder() / "tmp"));
        const int status = child.endedBy(signal);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "ended so: " << status;
        EXPECT_EQ(left(), std::vector<std::string>{});
    }
}

TEST_F(ScratchFolderEnds, AProgramKilledOutrightHasItsFolderRemovedByTheNextOne) {
    Child killed(temporary, "wait");
    ASSERT_FALSE(killed.folder().empty());
    Child living(temporary, "wait");
    ASSERT_FALSE(living.folder().empty());
    ASSERT_EQ(killed.endedBy(SIGKILL) & 0x7f, SIGKILL);
    ASSERT_TRUE(fs::is_directory(killed.folder())) << "nothing ran at the kill";
    {
        Child next(temporary, "exit");
        EXPECT_FALSE(next.folder().empty());
    }
    EXPECT_FALSE(fs::exists(killed.folder())) << "the next program's start left the dead one's folder";
    EXPECT_TRUE(fs::is_directory(living.folder())) << "a living program's folder was taken";
    EXPECT_EQ(left(), std::vector<std::string>{living.folder().filename().string()});
}

}  // namespace scratch_folder
