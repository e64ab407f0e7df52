#include "support/IntendedBreaks.h"

#include "Foundation/FileManager.h"
#include "UIKit/NSLayoutConstraint.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Each test program keeps its files in a scratch folder of its own: ctest runs programs (and
// the real-threads runs of one program) side by side, and a shared sandbox would let one run's
// stores and caches show up in another's. The folder is also the program's temporary folder
// (TMPDIR, which std::filesystem::temp_directory_path reads), so what a test or the library
// writes "to /tmp" (snapshots, the private fonts folder, the browser's profile) goes with it
// when the program ends; each screen test's fixture (AppFixture) has its own folder inside it.
// The folder goes at exit, after the program's static objects: the shared browser, one of them,
// writes to its profile inside the folder until its destructor has stopped it.
namespace {
std::filesystem::path& scratchFolder() {
    static std::filesystem::path folder;
    return folder;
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
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "plexora-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("plexora tests: no scratch folder");
        return 1;
    }
    const std::filesystem::path scratch = scratchFolder() = pattern;
    // A test's forked child exits through the same handlers; the folder is the parent's.
    static const pid_t owner = ::getpid();
    std::atexit([] {
        if (::getpid() != owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder(), ignored);
    });
    const auto temporary = scratch / "tmp";
    std::filesystem::create_directories(temporary, ec);
    ::setenv("TMPDIR", temporary.c_str(), 1);
    Foundation::FileManager::setSandboxRoot((scratch / "sandbox").string());
    return RUN_ALL_TESTS();
}
