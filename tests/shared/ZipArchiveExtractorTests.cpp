// The checked ZIP extractor: archives made here with the same library, good
// ones unpacked as they are, and every archive that would write outside its
// folder, through a link or beyond the limits refused with nothing written.
#include "Utilities/ZipArchiveExtractor.h"
#include "support/Reproducers.h"

#include <zip.h>

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <optional>
#include <sstream>

namespace zipextractortest {

namespace fs = std::filesystem;
using plexora::ZipArchiveExtractor;
using plexora::ZipExtractionLimits;

// One entry to be written by archive(). The tests fill it by position, so the order of the fields
// matters. The name goes into the archive as it stands, with dots, slashes and backslashes.
struct ArchiveEntry {
    std::string name;
    std::string content;
    // The content is then the path the link points to.
    bool isLink = false;
    // Encrypted (AES-256) with this password.
    std::optional<std::string> password = std::nullopt;
};

// Gives each test a folder of its own, with the archives at its top and the extraction target
// "out" beneath. Files that escape by one level therefore land in the root, where a test can look
// for them and teardown removes them.
class ZipExtractorTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time in separate
        // processes apart. Remains of an earlier run under the same name are cleared first.
        m_root = fs::temp_directory_path() /
                 ("plx-zip-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "out");
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Writes the entries with libzip, in order, and returns the archive's path. Failures are
    // reported as expectations, so the helper can still return a value.
    std::string archive(const std::vector<ArchiveEntry>& entries) {
        const std::string path = (m_root / ("archive" + std::to_string(++m_made) + ".zip")).string();
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(zip, nullptr);
        for (const auto& entry : entries) {
            // libzip does not copy the buffer and reads it when the archive is closed, so the
            // bytes must outlive this loop. A list keeps its strings in place while it grows; a
            // vector could move them and leave the source with a stale pointer.
            auto& kept = m_contents.emplace_back(entry.content);
            zip_source_t* source = zip_source_buffer(zip, kept.data(), kept.size(), 0);
            const zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(index, 0) << entry.name;
            if (entry.password) {
                EXPECT_EQ(zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                                  entry.password->c_str()),
                          0);
            }
            if (entry.isLink) {
                // For Unix entries the upper 16 bits of the attributes hold the file mode. A link
                // with all permissions is 0xA1FF, stored as 0xA1FF0000.
                zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                                 static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
            }
        }
        // The file is written here, not by the calls above, so errors in reading the sources or
        // encrypting them show up in this result.
        EXPECT_EQ(zip_close(zip), 0);
        return path;
    }
    fs::path out() const { return m_root / "out"; }
    // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
    // proves that the file exists.
    std::string read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts regular files at any depth; folders add nothing, so an empty folder left behind does
    // not show in this number. The folder itself must exist, or the iterator throws.
    std::size_t filesUnder(const fs::path& folder) const {
        std::size_t files = 0;
        for (const auto& item : fs::recursive_directory_iterator(folder)) files += item.is_regular_file();
        return files;
    }
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
    // Numbers the archives from 1, so that several made in one test do not overwrite each other.
    int m_made = 0;
    // Holds the contents of the entries until the test ends; see archive() for why it is a list.
    std::list<std::string> m_contents;
};

TEST_F(ZipExtractorTest, AModelArchiveUnpacksWithItsFolders) {
    // The first entry, with a slash at the end and no content, is a folder. The textures folder
    // has no entry of its own and must be made for the file inside it.
    const auto zip =
        archive({{"model/", ""}, {"model/scene.gltf", "{\"asset\":{}}"}, {"model/textures/a.png", "PNG"}});
    const auto result = ZipArchiveExtractor::unzip(zip, out().string(), true, std::nullopt);
    ASSERT_TRUE(result.hasValue()) << result.error()->localizedDescription();
    EXPECT_EQ(read(out() / "model/scene.gltf"), "{\"asset\":{}}");
    EXPECT_EQ(read(out() / "model/textures/a.png"), "PNG");
}

TEST_F(ZipExtractorTest, ArchivesThatReachOutsideTheFolderAreRefusedAndWriteNothing) {
    struct Case {
        const char* name;
        std::vector<ArchiveEntry> entries;
        const char* why;
    };
    // Where a harmless entry comes first, it must not be written either: the whole archive is
    // refused, not just the entry at fault. In the deeper case two folders down and three up end
    // one level above the target.
    const Case cases[] = {
        {"zip slip", {{"good.txt", "ok"}, {"../escaped.txt", "evil"}}, "leads outside"},
        {"deeper slip", {{"a/b/../../../escaped.txt", "evil"}}, "leads outside"},
        {"absolute", {{"/tmp/plx-absolute.txt", "evil"}}, "leads outside"},
        {"backslashes", {{"..\\escaped.txt", "evil"}}, "leads outside"},
        {"drive", {{"C:/escaped.txt", "evil"}}, "leads outside"},
        {"link", {{"good.txt", "ok"}, {"link", "/etc/passwd", true}}, "is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result =
            ZipArchiveExtractor::unzip(archive(c.entries), out().string(), true, std::nullopt);
        ASSERT_FALSE(result.hasValue());
        EXPECT_THAT(result.error()->localizedDescription(), ::testing::HasSubstr(c.why));
        // The cases share one target folder, so a file left by one of them also fails those after
        // it.
        EXPECT_EQ(filesUnder(out()), 0u);
        EXPECT_FALSE(fs::exists(root() / "escaped.txt"));
    }
    EXPECT_FALSE(fs::exists("/tmp/plx-absolute.txt"));
}

TEST_F(ZipExtractorTest, TooManyEntriesTooManyBytesOrABombAreRefused) {
    ZipExtractionLimits limits;
    // Three entries against a limit of two.
    limits.maximumEntries = 2;
    auto refused = ZipArchiveExtractor::unzip(archive({{"a", "1"}, {"b", "2"}, {"c", "3"}}), out().string(),
                                              true, std::nullopt, limits);
    ASSERT_FALSE(refused.hasValue());
    EXPECT_THAT(refused.error()->localizedDescription(), ::testing::HasSubstr("too many entries"));

    // Back to the defaults, so that the entry limit set above plays no part in the next refusal.
    limits = {};
    limits.maximumTotalBytes = 10;
    // Each entry of 6 bytes fits under 10, but the two together make 12: the limit is on the sum.
    refused = ZipArchiveExtractor::unzip(archive({{"a", "123456"}, {"b", "123456"}}), out().string(), true,
                                         std::nullopt, limits);
    ASSERT_FALSE(refused.hasValue());
    EXPECT_THAT(refused.error()->localizedDescription(), ::testing::HasSubstr("too many bytes"));

    // Four mebibytes of zeros shrink to a few kilobytes. This passes no limits of its own, so the
    // defaults have to refuse the ratio.
    refused = ZipArchiveExtractor::unzip(archive({{"zeros.bin", std::string(4 << 20, '\0')}}), out().string(),
                                         true, std::nullopt);
    ASSERT_FALSE(refused.hasValue());
    EXPECT_THAT(refused.error()->localizedDescription(), ::testing::HasSubstr("compressed beyond reason"));
    EXPECT_EQ(filesUnder(out()), 0u);
}

TEST_F(ZipExtractorTest, WithoutOverwriteAFileAlreadyThereIsKept) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // extractor runs.
    std::ofstream(out() / "a.txt") << "mine";
    const auto zip = archive({{"a.txt", "theirs"}, {"b.txt", "new"}});
    // A file that is kept does not count as a failure: the call succeeds and still unpacks the
    // entries that are new.
    ASSERT_TRUE(ZipArchiveExtractor::unzip(zip, out().string(), false, std::nullopt).hasValue());
    EXPECT_EQ(read(out() / "a.txt"), "mine");
    EXPECT_EQ(read(out() / "b.txt"), "new");
    ASSERT_TRUE(ZipArchiveExtractor::unzip(zip, out().string(), true, std::nullopt).hasValue());
    EXPECT_EQ(read(out() / "a.txt"), "theirs");
}

// Refusals that only unpacking finds (a damaged entry, a file where a folder
// must be, a wrong password for a later entry, more bytes than announced)
// leave the folder as it was: nothing new, nothing replaced, no scratch left.
TEST_F(ZipExtractorTest, AnArchiveRefusedWhileUnpackingLeavesTheFolderAsItWas) {
    // Copies a stored sample into the test's root and returns its path. Overwriting is allowed
    // because the damaged archive is copied twice in this test.
    const auto copy = [&](const std::string& name) {
        fs::copy_file(plxtest::reproducerPath(name), root() / name, fs::copy_options::overwrite_existing);
        return (root() / name).string();
    };
    ZipExtractionLimits small;
    // Either entry of 4 bytes fits under 6, but the two together make 8.
    small.maximumTotalBytes = 6;
    struct Case {
        const char* name;
        std::string archive;
        std::optional<std::string> password;
        ZipExtractionLimits limits;
        const char* why;
    };
    // In the password case "right" opens keep.txt and fails on b.txt, so the refusal comes after
    // one entry could already be read. Having keep.txt in the archive as well as in the folder
    // makes a premature replacement visible.
    const Case cases[] = {
        {"a damaged entry",
         copy("zip-damaged-entry-refused-but-files-left.zip"),
         std::nullopt,
         {},
         "damaged"},
        {"a file and then a child of it",
         copy("zip-file-then-child-refused-but-files-left.zip"),
         std::nullopt,
         {},
         "cannot be made"},
        {"a wrong password for a later entry",
         archive({{"keep.txt", "theirs", false, "right"}, {"b.txt", "new", false, "other"}}),
         "right",
         {},
         "wrong password"},
        {"more bytes than the limit", archive({{"keep.txt", "1234"}, {"b.txt", "5678"}}), std::nullopt, small,
         "too many bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back for each case, so a file replaced in one turn cannot affect the next.
        std::ofstream(out() / "keep.txt", std::ios::trunc) << "mine";
        const auto result = ZipArchiveExtractor::unzip(c.archive, out().string(), true, c.password, c.limits);
        ASSERT_FALSE(result.hasValue());
        EXPECT_THAT(result.error()->localizedDescription(), ::testing::HasSubstr(c.why));
        // The one file is keep.txt; anything more would be a leftover of the extraction.
        EXPECT_EQ(filesUnder(out()), 1u);
        EXPECT_EQ(read(out() / "keep.txt"), "mine");
        // Lists the folders next to the target. The archives in the root are plain files and are
        // passed over.
        std::vector<std::string> beside;
        for (const auto& item : fs::directory_iterator(root()))
            if (item.is_directory()) beside.push_back(item.path().filename().string());
        EXPECT_EQ(beside, std::vector<std::string>{"out"}) << "no scratch folder is left";
    }
    // Refused into a folder that was not there, not even the folder stays.
    const auto result = ZipArchiveExtractor::unzip(copy("zip-damaged-entry-refused-but-files-left.zip"),
                                                   (root() / "new").string(), true, std::nullopt);
    ASSERT_FALSE(result.hasValue());
    EXPECT_FALSE(fs::exists(root() / "new"));
}

// An entry in a method libzip cannot undo (this one's encryption is none it
// knows) is refused while the archive is checked, before anything is written:
// opening it with a password would fail anyway, and leak what libzip made.
TEST_F(ZipExtractorTest, AnEntryInAMethodThatCannotBeReadIsRefusedBeforeAnythingIsWritten) {
    // The fuzz input's first byte is the harness's options (a password); the archive follows.
    const std::string input = plxtest::reproducer("zip-leak-8ae7227a");
    // Makes sure something remains once the first byte is cut off.
    ASSERT_GT(input.size(), 1u);
    std::ofstream(root() / "unknown-method.zip", std::ios::binary) << input.substr(1);
    std::ofstream(out() / "keep.txt") << "mine";
    // A password is given, so the refusal cannot be put down to a missing one.
    const auto result = ZipArchiveExtractor::unzip((root() / "unknown-method.zip").string(), out().string(),
                                                   true, std::string("secret"));
    ASSERT_FALSE(result.hasValue());
    EXPECT_THAT(result.error()->localizedDescription(),
                ::testing::HasSubstr("encrypted in a way that cannot be read"));
    // The file that was there before is still the single one, with its text unchanged although
    // overwriting was allowed.
    EXPECT_EQ(filesUnder(out()), 1u);
    EXPECT_EQ(read(out() / "keep.txt"), "mine");
}

TEST_F(ZipExtractorTest, WhatIsNotAnArchiveIsAClearError) {
    // The file exists and can be opened, so it is its content that is refused, through the result
    // and with a readable message.
    std::ofstream(root() / "not.zip") << "plain text";
    const auto result =
        ZipArchiveExtractor::unzip((root() / "not.zip").string(), out().string(), true, std::nullopt);
    ASSERT_FALSE(result.hasValue());
    EXPECT_THAT(result.error()->localizedDescription(), ::testing::HasSubstr("not a readable ZIP archive"));
}

}  // namespace zipextractortest
