#include "OfflineMigration/KQFileHandler.h"

#include "OfflineMigration/LegacyKeyedArchive.h"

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

std::optional<Foundation::Data> contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return std::nullopt;
    return Foundation::Data(std::move(bytes));
}

LegacyValue readArchive(const std::string& path, const std::string& key) {
    LegacyValue result;
    if (auto data = contents(path)) {
        auto decoded = LegacyKeyedArchive::decode(*data, key);
        if (decoded) {
            result = std::move(decoded).value();
        } else {
            RIRavaRodidirov::printOnDebug(decoded.error()->localizedDescription());
        }
    }
    RIRavaRodidirov::printOnDebug("Done");
    return result;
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
    return readArchive(recordFolder(andOfflineMode) + "/" + fileName, key);
}

LegacyValue KQFileHandler::readResponseFromFileWithKey(const std::string& key, const std::string& fileName,
                                                       bool fromCaches, bool) {
    return readArchive(archiveFilePathWithFileName(fileName, fromCaches), key);
}

bool KQFileHandler::writeResponseToFileWithobject(const LegacyValue& object, const std::string& key,
                                                  const std::string& filename, bool inCaches, bool archived) {
    const std::string path = archived ? filename : archiveFilePathWithFileName(filename, inCaches);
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
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

std::string KQFileHandler::archiveFilePathWithFileName(const std::string& fileName, bool inCaches) {
    const std::string base = baseFolder(inCaches);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto slash = fileName.find('/', start);
        parts.push_back(
            fileName.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (parts.size() >= 2) {
        const std::string folder = base + "/" + parts[1];
        std::error_code ec;
        if (!fs::exists(folder, ec)) fs::create_directory(folder, ec);
    }
    return (fs::path(base) / fs::path(fileName).relative_path()).string();
}

}  // namespace plexora
