/*
 * Exercises the file manager against real files: where its folders lie, how it picks and protects
 * its root, and what its operations return on success and failure. Each test first creates a
 * TempSandbox, then works through the shared default manager, so the paths it asks for lie below
 * that sandbox. The root test goes further and redirects environment variables and the umask,
 * which are process-wide too and are put back before it ends.
 */
#include "Foundation/FileManager.h"

#include "FileManagerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using Foundation::Data;
using Foundation::FileError;
using Foundation::FileManager;
using Foundation::SearchPathDirectory;

namespace {

// An error of another type is reported as io. No case here expects io, so such an error shows up
// as a mismatch.
FileError::Code codeOf(const Base::Error& error) {
    auto file = Base::errorAs<FileError>(error);
    return file ? file->code() : FileError::Code::io;
}

}  // namespace

TEST(FileManager, SandboxFoldersLiveUnderTheChosenRoot) {
    plx_test::TempSandbox sandbox;
    auto& files = FileManager::defaultManager();
    const std::vector<std::pair<SearchPathDirectory, std::string>> cases = {
        {SearchPathDirectory::documentDirectory, "Documents"},
        {SearchPathDirectory::cachesDirectory, "Library/Caches"},
        {SearchPathDirectory::applicationSupportDirectory, "Library/Application Support"},
        {SearchPathDirectory::libraryDirectory, "Library"},
    };
    for (const auto& [kind, relative] : cases) {
        auto urls = files.urls(kind);
        // Must stop the test on failure, because urls[0] is read right after.
        ASSERT_EQ(urls.size(), 1u) << relative;
        EXPECT_EQ(urls[0], sandbox.path(relative));
        bool isDirectory = false;
        // The call fills isDirectory, and && reads it only afterwards. It starts as false, so a
        // manager that left it alone would fail the check.
        EXPECT_TRUE(files.fileExists(urls[0], &isDirectory) && isDirectory) << relative;
        EXPECT_EQ(Foundation::NSSearchPathForDirectoriesInDomains(kind, Foundation::SearchPathDomainMask::userDomainMask,
                                                                  true),
                  urls);
    }
    EXPECT_EQ(files.temporaryDirectory(), sandbox.path("tmp"));
}

namespace {

// Sets an environment variable for the scope and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
        // Copied into a string, because the setenv call that follows may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable was not set at all, which differs from being set to
        // an empty text, so it is unset again.
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object. The callers pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Uses lstat, so a link is measured itself and not the folder it leads to. The mask keeps the nine
// permission bits. If lstat fails, the zeroed struct gives 0, which cannot pass for 0700.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

// The root holds the database, the user defaults and the caches: the
// user's own folder, closed to others, and never a folder someone else put
// there or a link to one, whether it is the default under the data home or
// the folder a host chose (the sample host's --data).
TEST(FileManager, TheRootIsAPrivateFolderOfTheUser) {
    namespace fs = std::filesystem;
    // Declared before the two environment overrides, so it is destroyed after them. It is also
    // created while TMPDIR still has its old value, so the scratch folder itself lies outside the
    // redirected one.
    plx_test::TempSandbox scratch;
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (scratch.root() / "data").string());
    const ScopedEnvironment temporary("TMPDIR", (scratch.root() / "tmp").string());
    fs::create_directories(scratch.root() / "tmp");
    // One way of arriving at a root: the function selects it and returns the folder the manager
    // settled on, which need not be the expected one.
    struct Road {
        const char* name;
        fs::path expected;
        std::function<fs::path()> root;
    };
    const fs::path chosen = scratch.root() / "host-data" / "sandbox";
    const Road roads[] = {
        {"the default root", scratch.root() / "data" / "plexora-sandbox",
         [] {
             // With no folder chosen, the manager falls back to its default under XDG_DATA_HOME.
             FileManager::setSandboxRoot({});
             return fs::path(FileManager::sandboxRoot());
         }},
        {"a host's chosen root", chosen,
         [chosen] {
             FileManager::setSandboxRoot(chosen.string());
             return fs::path(FileManager::sandboxRoot());
         }},
    };
    // Under this mask a plainly created folder gets 0777 & ~022 = 0755. The 0700 checked below
    // must therefore come from the manager and not from a strict mask of the caller.
    const auto previousMask = ::umask(022);
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const auto& expected = road.expected;
        EXPECT_EQ(road.root(), expected);
        EXPECT_EQ(modeOf(expected), 0700u);
        // Left open by someone, it is closed again.
        fs::permissions(expected, fs::perms::all);
        // Selecting the same root again must keep the folder and tighten it from 0777 to 0700.
        EXPECT_EQ(road.root(), expected);
        EXPECT_EQ(modeOf(expected), 0700u);

        struct Case {
            const char* name;
            // False when this user cannot set the case up.
            std::function<bool()> plant;
        };
        // Each entry puts something at the expected path that the manager must not adopt. The
        // lambdas refer to this iteration's road and are used only within it.
        const Case refused[] = {
            {"a link to another folder",
             [&] {
                 fs::create_directories(scratch.root() / "elsewhere");
                 // The link leads to a real folder of the same user, so only a check that does not
                 // follow links can tell it apart.
                 fs::create_directory_symlink(scratch.root() / "elsewhere", expected);
                 return true;
             }},
            {"a file",
             [&] {
                 std::ofstream(expected) << "x";
                 return true;
             }},
            {"another user's folder",
             [&] {
                 // Only root can give a folder away.
                 fs::create_directories(expected);
                 // The effective user is root when chown is reached, so the new owner is certain
                 // to be someone else.
                 return ::geteuid() == 0 && ::chown(expected.c_str(), 65534, 65534) == 0;
             }},
        };
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            // Clears what the previous step left at the path. For a link, remove_all deletes the
            // link and leaves its target.
            fs::remove_all(expected);
            // Skipping is necessary here: without the chown, the folder planted would be the
            // user's own, and the manager would rightly accept it.
            if (!c.plant()) continue;
            const auto root = road.root();
            EXPECT_NE(root, expected);
            // TMPDIR points to this folder, so the replacement can be found and checked without
            // touching the machine's own temporary folder.
            EXPECT_EQ(root.parent_path(), scratch.root() / "tmp") << "a fresh folder of its own instead";
            EXPECT_EQ(modeOf(root), 0700u);
            fs::remove_all(root);
        }
        fs::remove_all(expected);
    }
    ::umask(previousMask);
    // The last root selected was a replacement folder that is already deleted. Pointing back to
    // the scratch folder gives its destructor an existing root to work with before it restores the
    // earlier one.
    FileManager::setSandboxRoot(scratch.root().string());
}

TEST(FileManager, ItemsAreMadeMovedCopiedAndRemoved) {
    plx_test::TempSandbox sandbox;
    auto& files = FileManager::defaultManager();
    std::string folder = files.cachesDirectory() + "/kq-fonts/3/Lato";
    // None of the three levels below the caches folder exists yet, so the call without a second
    // argument has to create the parents as well.
    ASSERT_TRUE(files.createDirectory(folder));
    ASSERT_TRUE(files.createFile(folder + "/regular.ttf", Data::fromString("font")));
    ASSERT_TRUE(files.createFile(folder + "/response.json", Data::fromString("{}")));

    auto names = files.contentsOfDirectory(folder);
    ASSERT_TRUE(names);
    // The comparison depends on order and on bare names: "regular.ttf" sorts before
    // "response.json" because g comes before s.
    EXPECT_EQ(*names, (std::vector<std::string>{"regular.ttf", "response.json"}));
    auto attributes = files.attributesOfItem(folder + "/regular.ttf");
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->size, 4u);
    EXPECT_FALSE(attributes->isDirectory);
    // The lower bound rejects a zero or unset date without tying the test to the clock's exact
    // value.
    EXPECT_GT(attributes->modificationDate.timeIntervalSince1970, 1.5e9);

    std::string copy = files.cachesDirectory() + "/copy";
    // Copies a whole tree. The file checked next lies two folders below the copied one.
    ASSERT_TRUE(files.copyItem(files.cachesDirectory() + "/kq-fonts", copy));
    EXPECT_EQ(files.contents(copy + "/3/Lato/regular.ttf"), Data::fromString("font"));
    std::string moved = files.documentsDirectory() + "/moved.ttf";
    // The copy was made before this move, so it still holds its own regular.ttf.
    ASSERT_TRUE(files.moveItem(folder + "/regular.ttf", moved));
    EXPECT_FALSE(files.fileExists(folder + "/regular.ttf"));
    EXPECT_EQ(files.contents(moved), Data::fromString("font"));
    // The folder still contains response.json deep inside, so the removal has to be recursive.
    ASSERT_TRUE(files.removeItem(files.cachesDirectory() + "/kq-fonts"));
    EXPECT_FALSE(files.fileExists(folder));
}

TEST(FileManager, FailuresSayWhatWentWrong) {
    plx_test::TempSandbox sandbox;
    auto& files = FileManager::defaultManager();
    std::string docs = files.documentsDirectory();
    ASSERT_TRUE(files.createFile(docs + "/a.txt", Data::fromString("a")));
    ASSERT_TRUE(files.createFile(docs + "/b.txt", Data::fromString("b")));

    struct Case {
        const char* name;
        Foundation::FileResult result;
        FileError::Code code;
    };
    // The operations run while this list is being built, in the order written, and the loop below
    // only inspects their results. Both a.txt and b.txt must survive each refused step, since
    // later entries use them again.
    const std::vector<Case> cases = {
        {"move onto an existing file", files.moveItem(docs + "/a.txt", docs + "/b.txt"), FileError::Code::fileExists},
        {"copy onto an existing file", files.copyItem(docs + "/a.txt", docs + "/b.txt"), FileError::Code::fileExists},
        {"move a missing file", files.moveItem(docs + "/none", docs + "/c.txt"), FileError::Code::noSuchFile},
        {"remove a missing file", files.removeItem(docs + "/none"), FileError::Code::noSuchFile},
        {"folder without its parent", files.createDirectory(docs + "/x/y", false), FileError::Code::noSuchFile},
        {"folder over a file", files.createDirectory(docs + "/a.txt", true), FileError::Code::fileExists},
        {"write over a folder", files.writeAtomically(docs, Data::fromString("x")), FileError::Code::fileExists},
    };
    for (const auto& c : cases) {
        // Stops here on an unexpected success, because error() is read next.
        ASSERT_FALSE(c.result) << c.name;
        EXPECT_EQ(codeOf(c.result.error()), c.code) << c.name;
        EXPECT_FALSE(c.result.error()->localizedDescription().empty()) << c.name;
    }
    // The refused move and copy must not have touched their destination either.
    EXPECT_EQ(files.contents(docs + "/b.txt"), Data::fromString("b"));
    EXPECT_FALSE(files.contentsOfDirectory(docs + "/a.txt"));
    EXPECT_FALSE(files.attributesOfItem(docs + "/none"));
    EXPECT_FALSE(files.contents(docs));
}

TEST(FileManager, AtomicWritesReplaceWholeAndLeaveNoTemporaries) {
    plx_test::TempSandbox sandbox;
    auto& files = FileManager::defaultManager();
    std::string path = files.documentsDirectory() + "/nested/state.bin";
    // The nested folder does not exist yet, so the write has to create it. The long content goes
    // first: if the second write only overwrote the start of the file, 4091 old bytes would remain
    // after "short".
    ASSERT_TRUE(files.writeAtomically(path, Data::fromString(std::string(4096, 'a'))));
    ASSERT_TRUE(files.writeAtomically(path, Data::fromString("short")));
    EXPECT_EQ(files.contents(path), Data::fromString("short"));
    // An exact list, so a temporary file left beside the target would fail the test.
    EXPECT_EQ(*files.contentsOfDirectory(files.documentsDirectory() + "/nested"), std::vector<std::string>{"state.bin"});
}
