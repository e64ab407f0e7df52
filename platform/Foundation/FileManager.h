#pragma once
// Files and the application's sandbox folders. The sandbox root (under which
// Documents, Library/Caches, Library/Application Support, Library/Preferences
// and tmp live) is chosen by the host or a test; by default it is a folder
// under the system's temporary directory. Folders are made when first asked
// for.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/Data.h"
#include "Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Foundation {

class FileError final : public Base::ErrorBase {
public:
    enum class Code { noSuchFile, fileExists, notADirectory, permissionDenied, invalidArgument, io };
    FileError(Code code, std::string path, std::string detail = {})
        : m_code(code), m_path(std::move(path)), m_detail(std::move(detail)) {}
    Code code() const { return m_code; }
    const std::string& path() const { return m_path; }
    std::string localizedDescription() const override;

private:
    Code m_code;
    std::string m_path;
    std::string m_detail;
};

enum class SearchPathDirectory { documentDirectory, cachesDirectory, applicationSupportDirectory, libraryDirectory };
enum class SearchPathDomainMask { userDomainMask = 1 };

struct FileAttributes {
    std::uint64_t size = 0;
    Date modificationDate;
    bool isDirectory = false;
};

using FileResult = Base::Expected<Base::Unit, Base::Error>;

class FileManager {
public:
    static FileManager& defaultManager();
    static FileManager& default_() { return defaultManager(); }

    // The folder the sandbox lives in; an empty path restores the default:
    // $XDG_DATA_HOME/plexora-sandbox (~/.local/share without it), made 0700,
    // refused when it is a link or another user's, and then a fresh private
    // folder made with mkdtemp. A chosen folder is held to the same: made
    // 0700 when missing, closed when open, and refused (false, the root a
    // fresh private folder) when it is a link, a file or another user's.
    static bool setSandboxRoot(const std::string& path);
    static std::string sandboxRoot();

    std::string documentsDirectory() const;
    std::string cachesDirectory() const;
    std::string applicationSupportDirectory() const;
    std::string libraryDirectory() const;
    std::string preferencesDirectory() const;
    std::string temporaryDirectory() const;
    // The user domain's folders for the kind (one entry).
    std::vector<std::string> urls(SearchPathDirectory directory,
                                  SearchPathDomainMask domain = SearchPathDomainMask::userDomainMask) const;

    bool fileExists(const std::string& path) const;
    bool fileExists(const std::string& path, bool* isDirectory) const;
    FileResult createDirectory(const std::string& path, bool withIntermediateDirectories = true) const;
    // Names of the entries, sorted, without "." and "..".
    Base::Expected<std::vector<std::string>, Base::Error> contentsOfDirectory(const std::string& path) const;
    // Removes a file or a whole folder.
    FileResult removeItem(const std::string& path) const;
    // Fails when the destination exists, as the platform does.
    FileResult moveItem(const std::string& from, const std::string& to) const;
    FileResult copyItem(const std::string& from, const std::string& to) const;
    Base::Expected<FileAttributes, Base::Error> attributesOfItem(const std::string& path) const;

    std::optional<Data> contents(const std::string& path) const;
    // Writes atomically, replacing any file there; makes missing parent folders.
    bool createFile(const std::string& path, const Data& contents) const;
    // Temporary file in the same folder, then renamed over the target: a
    // reader sees the old or the new contents, never a mix. flushToDisk also
    // syncs before the rename, so the file survives a power loss.
    FileResult writeAtomically(const std::string& path, const Data& contents, bool flushToDisk = true) const;
};

// The platform's search function: the user domain's folder for the kind.
std::vector<std::string> NSSearchPathForDirectoriesInDomains(SearchPathDirectory directory,
                                                             SearchPathDomainMask domain, bool expandTilde);

}  // namespace Foundation
