#include "Foundation/FileManager.h"

#include "FileManagerTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using Foundation::Data;
using Foundation::FileError;
using Foundation::FileManager;
using Foundation::SearchPathDirectory;

namespace {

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
        ASSERT_EQ(urls.size(), 1u) << relative;
        EXPECT_EQ(urls[0], sandbox.path(relative));
        bool isDirectory = false;
        EXPECT_TRUE(files.fileExists(urls[0], &isDirectory) && isDirectory) << relative;
        EXPECT_EQ(Foundation::NSSearchPathForDirectoriesInDomains(kind, Foundation::SearchPathDomainMask::userDomainMask,
                                                                  true),
                  urls);
    }
    EXPECT_EQ(files.temporaryDirectory(), sandbox.path("tmp"));
}

TEST(FileManager, ItemsAreMadeMovedCopiedAndRemoved) {
    plx_test::TempSandbox sandbox;
    auto& files = FileManager::defaultManager();
    std::string folder = files.cachesDirectory() + "/kq-fonts/3/Lato";
    ASSERT_TRUE(files.createDirectory(folder));
    ASSERT_TRUE(files.createFile(folder + "/regular.ttf", Data::fromString("font")));
    ASSERT_TRUE(files.createFile(folder + "/response.json", Data::fromString("{}")));

    auto names = files.contentsOfDirectory(folder);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"regular.ttf", "response.json"}));
    auto attributes = files.attributesOfItem(folder + "/regular.ttf");
    ASSERT_TRUE(attributes);
    EXPECT_EQ(attributes->size, 4u);
    EXPECT_FALSE(attributes->isDirectory);
    EXPECT_GT(attributes->modificationDate.timeIntervalSince1970, 1.5e9);

    std::string copy = files.cachesDirectory() + "/copy";
    ASSERT_TRUE(files.copyItem(files.cachesDirectory() + "/kq-fonts", copy));
    EXPECT_EQ(files.contents(copy + "/3/Lato/regular.ttf"), Data::fromString("font"));
    std::string moved = files.documentsDirectory() + "/moved.ttf";
    ASSERT_TRUE(files.moveItem(folder + "/regular.ttf", moved));
    EXPECT_FALSE(files.fileExists(folder + "/regular.ttf"));
    EXPECT_EQ(files.contents(moved), Data::fromString("font"));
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
        ASSERT_FALSE(c.result) << c.name;
        EXPECT_EQ(codeOf(c.result.error()), c.code) << c.name;
        EXPECT_FALSE(c.result.error()->localizedDescription().empty()) << c.name;
    }
    EXPECT_EQ(files.contents(docs + "/b.txt"), Data::fromString("b"));
    EXPECT_FALSE(files.contentsOfDirectory(docs + "/a.txt"));
    EXPECT_FALSE(files.attributesOfItem(docs + "/none"));
    EXPECT_FALSE(files.contents(docs));
}

TEST(FileManager, AtomicWritesReplaceWholeAndLeaveNoTemporaries) {
    plx_test::TempSandbox sandbox;
    auto& files = FileManager::defaultManager();
    std::string path = files.documentsDirectory() + "/nested/state.bin";
    ASSERT_TRUE(files.writeAtomically(path, Data::fromString(std::string(4096, 'a'))));
    ASSERT_TRUE(files.writeAtomically(path, Data::fromString("short")));
    EXPECT_EQ(files.contents(path), Data::fromString("short"));
    EXPECT_EQ(*files.contentsOfDirectory(files.documentsDirectory() + "/nested"), std::vector<std::string>{"state.bin"});
}
