/*
 * Provides a private folder tree for the program's data and the common file operations on
 * arbitrary paths. The root of the tree is held in one process-wide variable under a mutex; it is
 * set explicitly or picked at the first request, and the folder getters create their subfolders
 * below it. The operations turn system error codes into FileError values, or into a bare false or
 * empty result in the simpler calls. Whole files are written to a temporary sibling that is then
 * renamed over the target.
 */
#include "Foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace Foundation {

namespace {

// Guards g_root. It is not recursive, so the helpers that run under it, such as defaultRoot(),
// must not call sandboxRoot().
std::mutex g_rootMutex;
// Empty means that no root is chosen yet; the next sandboxRoot() call then picks one.
std::string g_root;

// The folder exists as a folder of this user (a link is not followed) and
// only the user may enter it; made so when missing.
bool isPrivateFolder(const fs::path& path) {
    std::error_code ec;
    // The error is not looked at: if the parent is missing, mkdir fails next.
    fs::create_directories(path.parent_path(), ec);
    // The mode is given at creation, so a new folder does not start out open to others. One that
    // exists already is no failure here; the checks below decide about it.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    // lstat describes the link itself, so a link to a folder is not a directory here and is
    // refused.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    // The mask covers the rights of group and others. A folder with 0755 leaves 055 and is
    // narrowed to 0700; one with 0700 leaves 0 and needs no change.
    return (info.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

// The sandbox holds the database, the user defaults and the caches: a
// folder of the user's data home, private to the user; where that cannot be
// had (no home, or someone else's folder in its place), a fresh private one.
std::string freshPrivateFolder();

// Takes XDG_DATA_HOME, else .local/share under HOME; a value that is not an absolute path is
// passed over. If the folder in the chosen place is refused, the other variable is not tried and a
// fresh folder is used.
std::string defaultRoot() {
    fs::path dataHome;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        dataHome = xdg;
    } else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) {
        dataHome = fs::path(home) / ".local" / "share";
    }
    if (!dataHome.empty() && isPrivateFolder(dataHome / "plexora-sandbox"))
        return (dataHome / "plexora-sandbox").string();
    return freshPrivateFolder();
}

// The name differs at each call, so data kept in such a folder is not found again by the next run.
// An empty result means that no folder could be made.
std::string freshPrivateFolder() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string made = (tmp / "plexora-sandbox-XXXXXX").string();
    // mkdtemp replaces the six X in place, which is why it gets the string's own buffer, and
    // creates the folder for the user alone.
    if (::mkdtemp(made.data())) return made;
    return {};
}

// Comparing with std::errc matches by meaning, so codes from the system and the generic category
// both work. What has no case of its own, such as a full disk, becomes io.
FileError::Code codeFor(const std::error_code& ec) {
    if (ec == std::errc::no_such_file_or_directory) return FileError::Code::noSuchFile;
    if (ec == std::errc::file_exists) return FileError::Code::fileExists;
    if (ec == std::errc::not_a_directory) return FileError::Code::notADirectory;
    if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        return FileError::Code::permissionDenied;
    return FileError::Code::io;
}

Base::Error fileError(const std::error_code& ec, const std::string& path) {
    return Base::makeError<FileError>(codeFor(ec), path, ec.message());
}

Base::Error fileError(FileError::Code code, const std::string& path, std::string detail = {}) {
    return Base::makeError<FileError>(code, path, std::move(detail));
}

FileResult ok() { return Base::Unit{}; }

// A folder of the sandbox, made when missing.
std::string sandboxFolder(const char* relative) {
    // The argument must not start with a slash, since joining an absolute path would discard the
    // root.
    fs::path path = fs::path(FileManager::sandboxRoot()) / relative;
    std::error_code ec;
    // A failure is not reported here; the path is returned all the same, and the caller meets the
    // error on using it.
    fs::create_directories(path, ec);
    return path.string();
}

Date toDate(fs::file_time_type time) {
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before it is taken as seconds since 1970. The double keeps the fraction.
    auto system = std::chrono::file_clock::to_sys(time);
    auto since = std::chrono::duration<double>(system.time_since_epoch());
    return Date{since.count()};
}

// The name lies in the target's own folder, because a rename is a single step only within one file
// system.
std::string temporarySibling(const fs::path& target) {
    // The counter separates calls within the process and the process id separates processes. The
    // random part helps when an id is used again and an old temporary file is still there.
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    // At most 64 bytes of the name, cut at a character's start: a name the
    // file system just takes must not fail on its temporary sibling.
    std::string stem = target.filename().string();
    if (stem.size() > 64) {
        // If byte 64 continues a character that began at byte 63, the cut moves back to 63 and
        // that character is left out whole.
        std::size_t cut = 64;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return (target.parent_path() / ("." + stem + ".tmp-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(counter++) + "-" + std::to_string(random() % 100000)))
        .string();
}

}  // namespace

std::string FileError::localizedDescription() const {
    std::string what;
    switch (m_code) {
        case Code::noSuchFile: what = "No such file or folder"; break;
        case Code::fileExists: what = "An item with that name already exists"; break;
        case Code::notADirectory: what = "Not a folder"; break;
        case Code::permissionDenied: what = "Permission denied"; break;
        case Code::invalidArgument: what = "Invalid path"; break;
        case Code::io: what = "The file could not be used"; break;
    }
    // Gives, for example, "Not a folder: /a/b", followed by the system's message in brackets when
    // there is one.
    std::string text = what + ": " + m_path;
    if (!m_detail.empty()) text += " (" + m_detail + ")";
    return text;
}

FileManager& FileManager::defaultManager() {
    static FileManager manager;
    return manager;
}

// An empty path withdraws the choice, and the next sandboxRoot() picks the default. False means
// that the root is now a different folder from the one asked for. Nothing is moved, and paths
// handed out earlier still point below the former root.
bool FileManager::setSandboxRoot(const std::string& path) {
    std::lock_guard lock(g_rootMutex);
    if (path.empty() || isPrivateFolder(path)) {
        g_root = path;
        return true;
    }
    // Never a folder others may read or a link to one: the stores go to a
    // fresh private folder instead.
    g_root = freshPrivateFolder();
    return false;
}

std::string FileManager::sandboxRoot() {
    std::lock_guard lock(g_rootMutex);
    // Chosen under the lock, so two threads asking first at the same time get one root. It is
    // returned as a copy because setSandboxRoot() may change it later.
    if (g_root.empty()) g_root = defaultRoot();
    return g_root;
}

std::string FileManager::documentsDirectory() const { return sandboxFolder("Documents"); }
std::string FileManager::cachesDirectory() const { return sandboxFolder("Library/Caches"); }
std::string FileManager::applicationSupportDirectory() const { return sandboxFolder("Library/Application Support"); }
std::string FileManager::libraryDirectory() const { return sandboxFolder("Library"); }
std::string FileManager::preferencesDirectory() const { return sandboxFolder("Library/Preferences"); }
std::string FileManager::temporaryDirectory() const { return sandboxFolder("tmp"); }

// The domain has no effect: a known directory gives one path, and the call creates that folder if
// needed.
std::vector<std::string> FileManager::urls(SearchPathDirectory directory, SearchPathDomainMask) const {
    switch (directory) {
        case SearchPathDirectory::documentDirectory: return {documentsDirectory()};
        case SearchPathDirectory::cachesDirectory: return {cachesDirectory()};
        case SearchPathDirectory::applicationSupportDirectory: return {applicationSupportDirectory()};
        case SearchPathDirectory::libraryDirectory: return {libraryDirectory()};
    }
    return {};
}

std::vector<std::string> NSSearchPathForDirectoriesInDomains(SearchPathDirectory directory,
                                                             SearchPathDomainMask domain, bool) {
    return FileManager::defaultManager().urls(directory, domain);
}

bool FileManager::fileExists(const std::string& path) const { return fileExists(path, nullptr); }

bool FileManager::fileExists(const std::string& path, bool* isDirectory) const {
    std::error_code ec;
    // Follows links, so a link whose target is gone counts as missing here, while removeItem() can
    // still see and remove it.
    auto status = fs::status(path, ec);
    bool exists = !ec && fs::exists(status);
    // Written whenever the pointer is given, and false when nothing exists at the path.
    if (isDirectory) *isDirectory = exists && fs::is_directory(status);
    return exists;
}

// With intermediate folders, a folder that is already there counts as success; without them, it is
// a fileExists error.
FileResult FileManager::createDirectory(const std::string& path, bool withIntermediateDirectories) const {
    if (path.empty()) return Base::makeUnexpected(fileError(FileError::Code::invalidArgument, path));
    std::error_code ec;
    if (withIntermediateDirectories) {
        if (fs::exists(path, ec) && !fs::is_directory(path, ec))
            return Base::makeUnexpected(fileError(FileError::Code::fileExists, path));
        fs::create_directories(path, ec);
        if (ec) return Base::makeUnexpected(fileError(ec, path));
        if (!fs::is_directory(path, ec)) return Base::makeUnexpected(fileError(FileError::Code::fileExists, path));
        return ok();
    }
    if (!fs::create_directory(path, ec)) {
        // False without an error code means that the folder was there before.
        if (!ec) return Base::makeUnexpected(fileError(FileError::Code::fileExists, path));
        return Base::makeUnexpected(fileError(ec, path));
    }
    return ok();
}

Base::Expected<std::vector<std::string>, Base::Error> FileManager::contentsOfDirectory(const std::string& path) const {
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) return Base::makeUnexpected(fileError(ec, path));
    std::vector<std::string> names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    // The file system lists entries in no fixed order, so sorting makes the result repeatable. The
    // order is by bytes, which puts "Z" before "a". Names starting with a dot are included.
    std::sort(names.begin(), names.end());
    return names;
}

FileResult FileManager::removeItem(const std::string& path) const {
    std::error_code ec;
    // The link itself is examined, so a dangling link can be removed. The test is needed because
    // remove_all reports no error for a missing path.
    if (!fs::exists(fs::symlink_status(path, ec))) return Base::makeUnexpected(fileError(FileError::Code::noSuchFile, path));
    fs::remove_all(path, ec);
    if (ec) return Base::makeUnexpected(fileError(ec, path));
    return ok();
}

FileResult FileManager::moveItem(const std::string& from, const std::string& to) const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) return Base::makeUnexpected(fileError(FileError::Code::noSuchFile, from));
    // A POSIX rename silently replaces an existing file, so an occupied target is turned down
    // first.
    if (fs::exists(fs::symlink_status(to, ec))) return Base::makeUnexpected(fileError(FileError::Code::fileExists, to));
    fs::rename(from, to, ec);
    // A rename cannot cross file systems. The item is then copied, with links kept as links, and
    // the source is deleted after the copy has succeeded; a failed copy leaves the source in
    // place.
    if (ec == std::errc::cross_device_link) {
        ec.clear();
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (!ec) fs::remove_all(from, ec);
    }
    if (ec) return Base::makeUnexpected(fileError(ec, to));
    return ok();
}

// Missing parent folders of the target are not created; the copy then fails. Links are copied as
// links and not as the files they point to.
FileResult FileManager::copyItem(const std::string& from, const std::string& to) const {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) return Base::makeUnexpected(fileError(FileError::Code::noSuchFile, from));
    if (fs::exists(fs::symlink_status(to, ec))) return Base::makeUnexpected(fileError(FileError::Code::fileExists, to));
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) return Base::makeUnexpected(fileError(ec, to));
    return ok();
}

Base::Expected<FileAttributes, Base::Error> FileManager::attributesOfItem(const std::string& path) const {
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return Base::makeUnexpected(fileError(FileError::Code::noSuchFile, path));
    FileAttributes attributes;
    attributes.isDirectory = fs::is_directory(status);
    // file_size reports an error for a folder, so size keeps its default there.
    if (!attributes.isDirectory) {
        attributes.size = fs::file_size(path, ec);
        if (ec) return Base::makeUnexpected(fileError(ec, path));
    }
    auto time = fs::last_write_time(path, ec);
    if (ec) return Base::makeUnexpected(fileError(ec, path));
    attributes.modificationDate = toDate(time);
    return attributes;
}

std::optional<Data> FileManager::contents(const std::string& path) const {
    std::error_code ec;
    // Turns away folders and also pipes, which could block on opening.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in blocks, not a character at a time: a bundle's tables are read
    // whole at the first screen. The size is a hint; a file still growing
    // is read to its end.
    std::vector<std::uint8_t> bytes;
    if (const auto size = fs::file_size(path, ec); !ec) bytes.reserve(size);
    char block[1 << 14];
    // The last, short block sets the fail state but still has bytes to append. For 20000 bytes the
    // rounds bring 16384, 3616 and then 0, which ends the loop. An empty file gives empty data,
    // not a null result.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.insert(bytes.end(), block, block + in.gcount());
    // Reaching the end sets the fail bit and not the bad bit, so this catches real read errors.
    if (in.bad()) return std::nullopt;
    return Data(std::move(bytes));
}

// Replaces an existing file and creates missing parent folders, as writeAtomically() does; the
// reason for a failure is lost.
bool FileManager::createFile(const std::string& path, const Data& contents) const {
    return writeAtomically(path, contents).hasValue();
}

// The content goes into a temporary sibling, which is renamed over the target once it is complete,
// so a reader opens either the old file or the whole new one. If the path is a link, the link
// itself is replaced and its target stays as it was.
FileResult FileManager::writeAtomically(const std::string& path, const Data& contents, bool flushToDisk) const {
    if (path.empty()) return Base::makeUnexpected(fileError(FileError::Code::invalidArgument, path));
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (fs::is_directory(target, ec)) return Base::makeUnexpected(fileError(FileError::Code::fileExists, path));
    std::string temporary = temporarySibling(target);
    // O_EXCL makes the open fail if the name is already taken, so another file is not overwritten.
    // The mode comes from here, less the umask, and not from the file being replaced.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Base::makeUnexpected(fileError(std::error_code(errno, std::generic_category()), path));
    const std::uint8_t* p = contents.bytes();
    std::size_t left = contents.count();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A signal interrupted the call before anything was written, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is saved first, because close and unlink may change it.
            auto err = std::error_code(errno, std::generic_category());
            ::close(fd);
            ::unlink(temporary.c_str());
            return Base::makeUnexpected(fileError(err, path));
        }
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The flush comes before the rename, so that after a power cut the name does not lead to
    // content that had not reached the disk.
    int failed = flushToDisk && ::fsync(fd) != 0 ? errno : 0;
    // Some file systems report a failed write only on close. An earlier fsync error is kept, as it
    // came first.
    if (::close(fd) != 0 && !failed) failed = errno;
    if (failed) {
        auto err = std::error_code(failed, std::generic_category());
        ::unlink(temporary.c_str());
        return Base::makeUnexpected(fileError(err, path));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        auto err = std::error_code(errno, std::generic_category());
        ::unlink(temporary.c_str());
        return Base::makeUnexpected(fileError(err, path));
    }
    return ok();
}

}  // namespace Foundation
