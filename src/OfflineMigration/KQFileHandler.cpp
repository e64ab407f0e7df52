#include "OfflineMigration/KQFileHandler.h"

#include "OfflineMigration/LegacyKeyedArchive.h"
#include "SectionList/Utils/FolderName.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/FileManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace plexora {

namespace fs = std::filesystem;

namespace {

std::string baseFolder(bool inCaches) {
    const auto urls = Foundation::FileManager::defaultManager().urls(
        inCaches ? Foundation::SearchPathDirectory::cachesDirectory
                 : Foundation::SearchPathDirectory::documentDirectory);
    return urls.empty() ? std::string() : urls.front();
}

// Past any store the legacy model wrote (its records with their media): a
// file grown larger is damaged, and is refused unread.
constexpr std::uintmax_t maxArchiveBytes = 256 * 1024 * 1024;

// The file read once, into bytes of its size; none when it is missing or empty.
Base::Expected<std::optional<Foundation::Data>, Base::Error> contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::optional<Foundation::Data>();
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(0, std::ios::beg);
    if (end <= 0 || !in) return std::optional<Foundation::Data>();
    if (static_cast<std::uintmax_t>(end) > maxArchiveBytes)
        return Base::makeUnexpected(Base::makeError<LegacyArchiveError>(
            path + " holds " + std::to_string(static_cast<long long>(end)) + " bytes, more than any store"));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::optional<Foundation::Data>();
    return std::optional<Foundation::Data>(Foundation::Data(std::move(bytes)));
}

// An archive that cannot be decoded is moved aside under a name of its own,
// so that nothing written later replaces the records it may still hold.
void keepAside(const std::string& path) {
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string aside = path + ".unreadable" + (attempt ? "-" + std::to_string(attempt) : "");
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        if (ec) RIRavaRodidirov::printOnDebug("Could not keep " + path + " aside: " + ec.message());
        return;
    }
}

}  // namespace

Base::Expected<LegacyValue, Base::Error> KQFileHandler::readArchive(const std::string& path,
                                                                    const std::string& key) {
    Base::Expected<LegacyValue, Base::Error> result{LegacyValue()};
    auto data = contents(path);
    if (!data) {
        result = Base::makeUnexpected(data.error());
    } else if (*data) {
        result = LegacyKeyedArchive::decode(**data, key);
    }
    if (!result) {
        RIRavaRodidirov::printOnDebug(result.error()->localizedDescription());
        keepAside(path);
    }
    RIRavaRodidirov::printOnDebug("Done");
    return result;
}

namespace {

LegacyValue valueOrNull(Base::Expected<LegacyValue, Base::Error> read) {
    return read ? std::move(read).value() : LegacyValue();
}

}  // namespace

std::string KQFileHandler::recordFolder(bool unsynced) {
    return baseFolder(false) + (unsynced ? "/unsyncedRecords" : "/OfflineRecords");
}

LegacyValue KQFileHandler::readResponseFromFileWithKey(const std::string& key, const std::string& fileName,
                                                       bool andOfflineMode) {
    // A file name is one path component; anything else would leave the folder.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
        return LegacyValue();
    }
    return valueOrNull(readArchive(recordFolder(andOfflineMode) + "/" + fileName, key));
}

LegacyValue KQFileHandler::readResponseFromFileWithKey(const std::string& key, const std::string& fileName,
                                                       bool fromCaches, bool) {
    const std::string path = archiveFilePathWithFileName(fileName, fromCaches);
    if (path.empty()) return LegacyValue();
    return valueOrNull(readArchive(path, key));
}

bool KQFileHandler::writeResponseToFileWithobject(const LegacyValue& object, const std::string& key,
                                                  const std::string& filename, bool inCaches, bool archived) {
    const std::string path = archived ? filename : archiveFilePathWithFileName(filename, inCaches);
    if (path.empty()) return false;
    auto data = LegacyKeyedArchive::encode(object, key);
    if (!data) return false;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(data.value().bytes()),
                  static_cast<std::streamsize>(data.value().count()));
        if (!out) return false;
    }
    std::error_code renamed;
    fs::rename(temporary, path, renamed);
    if (!renamed) return true;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

std::string KQFileHandler::archiveFilePathWithFileName(const std::string& fileName, bool inCaches) {
    const std::string base = baseFolder(inCaches);
    // Every part names a folder or the file below the base: a "." or ".."
    // part would leave it, and the last part must be a file name.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto slash = fileName.find('/', start);
        parts.push_back(
            fileName.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (base.empty() || parts.back().empty()) return {};
    for (const auto& part : parts) {
        if (!part.empty() && !isFolderName(part)) return {};
    }
    const fs::path path = fs::path(base) / fs::path(fileName).relative_path();
    // The file's own folder, so that a name "a/b" is written into "a".
    std::error_code ec;
    if (!fs::exists(path.parent_path(), ec)) fs::create_directories(path.parent_path(), ec);
    return path.string();
}

}  // namespace plexora
