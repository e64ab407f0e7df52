/*
 * Unpacks a ZIP archive in three passes. The first reads only the archive's directory and plans
 * each entry, refusing the whole archive for a bad name, a link, an unsupported method or a size
 * over the limits. The second writes the contents into a staging folder beside the destination and
 * counts the bytes that really come out. The third makes the folders and renames the files into
 * place. The closers and the staging folder's destructor clean up on every return, so no path has
 * to do it by hand.
 */
#include "Utilities/ZipArchiveExtractor.h"

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace plexora {

namespace {

namespace fs = std::filesystem;

// Names the archive by its last part only: /tmp/x/pack.zip appears as "pack.zip".
Base::Error refusal(const std::string& archive, const std::string& why) {
    return Base::makeError<Base::GenericError>("The archive \"" + fs::path(archive).filename().string() +
                                               "\" cannot be unpacked: " + why);
}

struct ArchiveCloser {
    // zip_discard closes the archive without writing anything back, which suits one opened
    // read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The entry's name as relative parts, or none when it names a place outside
// the destination (absolute, a drive, a ".." part) or nothing.
std::optional<fs::path> safeRelativePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    // A drive name has no leading slash, so "C:file" would pass the test above; any name with a
    // colon in second place is refused.
    if (name.size() > 1 && name[1] == ':') return std::nullopt;
    fs::path relative;
    std::string part;
    // Judges the part collected so far. Empty parts and "." are dropped, so "a//./b" becomes a/b,
    // while ".." refuses the name even where it would stay inside, as in "a/../b".
    auto flush = [&]() -> bool {
        if (part == "..") return false;
        if (!part.empty() && part != ".") relative /= part;
        part.clear();
        return true;
    };
    for (char c : name) {
        if (c == '\0') return std::nullopt;
        // A backslash separates parts too; otherwise "..\x" would count as one ordinary name and
        // its ".." would go unseen.
        if (c == '/' || c == '\\') {
            if (!flush()) return std::nullopt;
        } else {
            part += c;
        }
    }
    // The last part has no separator after it and is judged here; without this call "a/.." would
    // be accepted as "a".
    if (!flush()) return std::nullopt;
    return relative;
}

bool isLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return false;
    // For entries made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 shifts down to
    // 0xA1FF, octal 120777, a symbolic link.
    const auto mode = static_cast<mode_t>(attributes >> 16);
    return S_ISLNK(mode);
}

// Compares whole components rather than characters, so /data/app2/x is not inside /data/app. A
// path equal to the root counts as inside, which is why unzip tests for that case separately.
bool inside(const fs::path& root, const fs::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

// The index finds the data in the archive, relative places it under the staging folder, and target
// is its resolved place in the destination.
struct PlannedEntry {
    zip_uint64_t index = 0;
    fs::path relative;
    fs::path target;
    bool isFolder = false;
};

// A private folder (0700) beside the destination, where entries are written
// until all of them succeeded; removed with what it holds when it goes.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& destination) {
        // The folder is a sibling because fs::rename does not copy between filesystems. For
        // /data/app the pattern is /data/.app.unzip-XXXXXX.
        std::string pattern =
            (destination.parent_path() / ("." + destination.filename().string() + ".unzip-XXXXXX")).string();
        // mkdtemp fills in the X characters in place, so it needs a writable string. On failure
        // m_path stays empty, which unzip checks before writing.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~StagingFolder() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

}  // namespace

ZipArchiveExtractor::Result ZipArchiveExtractor::unzip(const std::string& archivePath,
                                                       const std::string& destination, bool overwrite,
                                                       const std::optional<std::string>& password,
                                                       const ZipExtractionLimits& limits) {
    int error = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
    if (!archive) return Base::makeUnexpected(refusal(archivePath, "it is not a readable ZIP archive."));
    if (password && zip_set_default_password(archive.get(), password->c_str()) != 0)
        return Base::makeUnexpected(refusal(archivePath, "the password cannot be used."));

    std::error_code ec;
    const bool destinationExisted = fs::exists(destination, ec);
    fs::create_directories(destination, ec);
    // Links in the destination's own path are resolved here, so that inside() compares it with
    // targets resolved the same way.
    const fs::path root = fs::weakly_canonical(destination, ec);
    if (ec || !fs::is_directory(root))
        return Base::makeUnexpected(refusal(archivePath, "the destination is not a folder."));
    // A refused archive leaves no trace, not even the folder made for it.
    auto refused = [&](const std::string& why) {
        // fs::remove deletes a folder only when it is empty, so it cannot take files with it.
        if (!destinationExisted) fs::remove(root, ec);
        return Base::makeUnexpected(refusal(archivePath, why));
    };

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<zip_uint64_t>(count) > limits.maximumEntries)
        return refused("it has too many entries.");

    // Every entry is checked before anything is written.
    std::vector<PlannedEntry> plan;
    std::uint64_t declaredTotal = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return refused("an entry cannot be read.");
        const std::string name = stat.name;
        const auto relative = safeRelativePath(name);
        if (!relative) return refused("the entry \"" + name + "\" leads outside its folder.");
        if (isLink(archive.get(), index)) return refused("the entry \"" + name + "\" is a link.");
        // A method libzip cannot undo is refused here, before anything is written: an entry
        // opened with one fails anyway, and libzip leaks what it made for it.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
            !zip_encryption_method_supported(stat.encryption_method, 0))
            return refused("the entry \"" + name + "\" is encrypted in a way that cannot be read.");
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
            return refused("the entry \"" + name + "\" is compressed in a way that cannot be read.");
        // Names such as "./" stand for the destination itself and leave nothing to make.
        if (relative->empty()) continue;
        // Follows links already present in the destination: if "out" there points to /other, the
        // entry "out/x" resolves to /other/x and is refused.
        const fs::path target = fs::weakly_canonical(root / *relative, ec);
        if (ec || !inside(root, target) || target == root)
            return refused("the entry \"" + name + "\" leads outside its folder.");
        // Read from the original name, because the relative path no longer has the trailing
        // separator.
        const bool folder = name.back() == '/' || name.back() == '\\';
        if (!folder) {
            const std::uint64_t size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
            const std::uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
            declaredTotal += size;
            if (declaredTotal > limits.maximumTotalBytes) return refused("it unpacks to too many bytes.");
            // Files of up to 4096 bytes are exempt, as tiny ones can pack very tightly. A packed
            // size of 0 counts as 1: 10000 bytes declared from 0 is a ratio of 10000, refused if
            // maximumRatio is lower.
            if (size > 4096 &&
                static_cast<double>(size) >
                    limits.maximumRatio * static_cast<double>(std::max<std::uint64_t>(packed, 1)))
                return refused("the entry \"" + name + "\" is compressed beyond reason.");
        }
        plan.push_back({index, *relative, target, folder});
    }

    const StagingFolder staging(root);
    if (staging.path().empty()) return refused("no private folder can be made beside the destination.");
    std::uint64_t written = 0;
    std::vector<char> buffer(64 * 1024);
    std::vector<const PlannedEntry*> unpacked;
    for (const auto& entry : plan) {
        const fs::path staged = staging.path() / entry.relative;
        if (entry.isFolder) {
            fs::create_directories(staged, ec);
            if (ec) return refused("a folder cannot be made.");
            continue;
        }
        // Without overwrite, a file already there is kept and its entry is never opened, so it
        // adds nothing to the byte count.
        if (!overwrite && fs::exists(entry.target, ec)) continue;
        fs::create_directories(staged.parent_path(), ec);
        if (ec) return refused("the entry \"" + entry.relative.string() + "\" cannot be made.");
        // A name the archive holds twice: the later entry wins, as it would in place.
        const bool again = fs::exists(staged, ec);
        std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive.get(), entry.index, 0));
        if (!file) return refused("an entry cannot be opened (wrong password?).");
        std::ofstream out(staged, std::ios::binary | std::ios::trunc);
        if (!out) return refused("a file cannot be written.");
        zip_int64_t read = 0;
        while ((read = zip_fread(file.get(), buffer.data(), buffer.size())) > 0) {
            written += static_cast<std::uint64_t>(read);
            // The sizes in the archive's directory may lie: count what comes out.
            if (written > limits.maximumTotalBytes) return refused("it unpacks to too many bytes.");
            // Written only after the count has passed, so the staged contents never exceed
            // maximumTotalBytes, even within one 64 KiB block.
            out.write(buffer.data(), read);
        }
        if (read < 0) return refused("an entry is damaged.");
        // Closing flushes what is still buffered, so a write error such as a full disk may show
        // only in the test that follows.
        out.close();
        if (!out) return refused("a file cannot be written.");
        // Each staged path is listed once, since a second rename would find its source gone. The
        // pointers stay valid because the plan no longer grows.
        if (!again) unpacked.push_back(&entry);
    }

    // Every entry came out whole: only now does anything reach the destination.
    for (const auto& entry : plan) {
        // Folders come from the plan, so those that hold no files are made too.
        if (!entry.isFolder) continue;
        fs::create_directories(entry.target, ec);
        if (ec) return Base::makeUnexpected(refusal(archivePath, "a folder cannot be made."));
    }
    for (const auto* entry : unpacked) {
        fs::create_directories(entry->target.parent_path(), ec);
        // A link planted at the target since the check is replaced, not followed.
        if (fs::is_symlink(entry->target, ec)) fs::remove(entry->target, ec);
        // On POSIX systems a rename replaces an existing file in one step, so a reader opening it
        // gets either the old contents or the new.
        fs::rename(staging.path() / entry->relative, entry->target, ec);
        if (ec) return Base::makeUnexpected(refusal(archivePath, "a file cannot be moved into place."));
    }
    return Base::Unit{};
}

}  // namespace plexora
