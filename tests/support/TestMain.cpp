#include "support/IntendedBreaks.h"

#include "Foundation/FileManager.h"
#include "UIKit/NSLayoutConstraint.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

// Under the address sanitizer each allocation keeps the stack that made it and the one that freed
// it: 8 frames instead of 30 took up to a tenth off a screen program's time, and a report still
// gives the bad access's own stack whole. ASAN_OPTIONS, as always, overrides it.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "malloc_context_size=8";
}

// Each test program keeps its files in a scratch folder of its own: ctest runs programs (and
// the real-threads runs of one program) side by side, and a shared sandbox would let one run's
// stores and caches show up in another's. The folder is also the program's temporary folder
// (TMPDIR, which std::filesystem::temp_directory_path reads), so what a test or the library
// writes "to /tmp" (snapshots, the private fonts folder, the browser's profile) goes with it
// when the program ends; each screen test's fixture (AppFixture) has its own folder inside it.
// The folder goes at exit, after the program's static objects: the shared browser, one of them,
// writes to its profile inside the folder until its destructor has stopped it.
// A program ended by a signal runs no exit handler: SIGTERM, SIGINT, SIGHUP and SIGPIPE (a
// time-out, a stopped script, a reader of its output gone) remove the folder from the handler; what SIGKILL
// leaves, the next test program's start removes, the folder's name telling whose it was (the process and its
// start).
namespace {
std::filesystem::path& scratchFolder() {
    static std::filesystem::path folder;
    return folder;
}

constexpr const char* scratchPrefix = "plexora-test-";
pid_t scratchOwner = 0;
// The folder's path for the signal handler, which may not allocate.
char scratchPath[4096];

// When the process started, in clock ticks since the boot; empty when there is no such process.
std::string startOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return {};
    // The fields after the program's name, which may hold spaces; the start is the 22nd field.
    const auto named = line.rfind(')');
    if (named == std::string::npos) return {};
    std::istringstream fields(line.substr(named + 2));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index)
        if (index == 22) return field;
    return {};
}

// Removes the folders of test programs that ended without removing theirs: named
// "plexora-test-PID-START-XXXXXX", each whose process is gone or is another by now.
void removeDeadOwnersFolders(const std::filesystem::path& temporary) {
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(temporary, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const auto name = entry->path().filename().string();
        if (name.rfind(scratchPrefix, 0) != 0) continue;
        std::istringstream parts(name.substr(std::strlen(scratchPrefix)));
        std::string pid, start;
        if (!std::getline(parts, pid, '-') || !std::getline(parts, start, '-')) continue;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (startOf(static_cast<pid_t>(std::stol(pid))) == start) continue;
        std::error_code ignored;
        std::filesystem::remove_all(entry->path(), ignored);
    }
}

// Removes the folder `at` (opened in `parent`) and what it holds, with calls a signal handler may
// make: the stack's buffers, no allocation. Whether the folder went.
bool removeTreeAt(int parent, const char* at, int depth) {
    const int folder = ::openat(parent, at, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        // A pass reads the whole folder, removing what it can; the next reads what is left.
        for (bool removed = true; removed;) {
            removed = false;
            ::lseek(folder, 0, SEEK_SET);
            alignas(8) char entries[4096];
            for (long got; (got = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;) {
                for (long offset = 0; offset < got;) {
                    struct Entry {
                        unsigned long long ino;
                        long long off;
                        unsigned short reclen;
                        unsigned char type;
                        char name[1];
                    };
                    const auto* entry = reinterpret_cast<const Entry*>(entries + offset);
                    offset += entry->reclen;
                    if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0) continue;
                    if (::unlinkat(folder, entry->name, 0) == 0 ||
                        (depth < 64 && removeTreeAt(folder, entry->name, depth + 1)))
                        removed = true;
                }
            }
        }
        ::close(folder);
    }
    return ::unlinkat(parent, at, AT_REMOVEDIR) == 0;
}

// Leaves errno as it found it: the thread sanitizer holds the signal raised
// here until the handler returns, and reads a changed errno as a fault.
void removeScratchAndEnd(int signal) {
    const int interrupted = errno;
    if (::getpid() == scratchOwner) removeTreeAt(AT_FDCWD, scratchPath, 0);
    ::signal(signal, SIG_DFL);
    errno = interrupted;
    ::raise(signal);
}
}  // namespace

// A required constraint the engine has to break is a fault of the layout that
// asked for it, wherever it happens: each test fails on it, unless the break
// is one of the few below, each with the reason it is let pass. A test
// reading the engine's messages itself sets a handler of its own meanwhile.
struct IntendedBreak {
    const char* constraint;  // a part of the message that names it
    const char* reason;
};
constexpr IntendedBreak intendedBreaks[] = {
    // The table tests' plain rows (of the platform's own class) pin their
    // content between margins at the required level, and a row is laid out
    // once at the height the table held for it before it was measured.
    {"UITableViewCell.height (bounds)", "a plain test row laid out before its table measured it"},
    {"UIView.top == UIView.bottom; UIView.minY (autoresizing)",
     "a plain test row's content under the row above, before the table measured it"},
    // A view tied to a share of its stack is held at its frame until the
    // stack first arranges it.
    {"(placed by its superview)", "an arranged view tied to a share of a stack not yet arranged"},
    // Screens whose mends are under way elsewhere (the layout trial lists
    // them by script); each goes from here with its mend.
    {"UIGridViewCell.height (bounds)",
     "the grid's cells, a 44-point label in rows the grid tests keep shorter"},
    {"UIView(focus_accessibility).leading",
     "the media and AR cells' 310-point box in a cell narrower than it"},
    {"ApprovalCommentCell.height (bounds)", "the approval comment row, laid out before it was measured"},
    {"(choice_selected).trailing", "the choice and calling-code rows' tick, before the row has its width"},
    {"ChoiceSelectionCell(choice).trailing",
     "the choice and calling-code rows' label, right to left, before the row has its width"},
    {"ARListCollectionViewHeader.height (autoresizing)",
     "the AR list's set header, at a height set before its label"},
    // Made on purpose: a swipe cell given no room for its actions.
    {"conflicts with UIView.right == UIView.right - ", "a swipe cell's degenerate sizes, on purpose"},
    {"conflicts with UIView.left == UIView.left - ", "a swipe cell's degenerate sizes, on purpose"},
};

const char* intendedBreak(const std::string& message) {
    for (const auto& intended : intendedBreaks)
        if (message.find(intended.constraint) != std::string::npos) return intended.reason;
    return nullptr;
}

class BrokenConstraintsFail final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        UIKit::setLayoutDiagnosticHandler([](const std::string& message) {
            if (intendedBreak(message)) return;
            ADD_FAILURE() << "the layout broke a required constraint: " << message;
        });
    }
    void OnTestEnd(const ::testing::TestInfo&) override { UIKit::setLayoutDiagnosticHandler(nullptr); }
};

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new BrokenConstraintsFail);
    std::error_code ec;
    const auto temporary = std::filesystem::temp_directory_path(ec);
    removeDeadOwnersFolders(temporary);
    scratchOwner = ::getpid();
    std::string pattern =
        (temporary / (scratchPrefix + std::to_string(scratchOwner) + "-" + startOf(scratchOwner) + "-XXXXXX"))
            .string();
    if (pattern.size() >= sizeof scratchPath || !::mkdtemp(pattern.data())) {
        std::perror("plexora tests: no scratch folder");
        return 1;
    }
    const std::filesystem::path scratch = scratchFolder() = pattern;
    std::memcpy(scratchPath, pattern.c_str(), pattern.size() + 1);
    // A test's forked child exits through the same handlers; the folder is the parent's.
    std::atexit([] {
        if (::getpid() != scratchOwner) return;
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder(), ignored);
    });
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        struct sigaction ending {};
        ending.sa_handler = removeScratchAndEnd;
        sigemptyset(&ending.sa_mask);
        ending.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &ending, nullptr);
    }
    const auto ownTemporary = scratch / "tmp";
    std::filesystem::create_directories(ownTemporary, ec);
    ::setenv("TMPDIR", ownTemporary.c_str(), 1);
    Foundation::FileManager::setSandboxRoot((scratch / "sandbox").string());
    return RUN_ALL_TESTS();
}
