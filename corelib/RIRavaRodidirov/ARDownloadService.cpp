#include "RIRavaRodidirov/ARDownloadService.h"

#include "RIRavaRodidirov/ARCacher.h"
#include "RIRavaRodidirov/ARCacherDelegate.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace RIRavaRodidirov {

namespace {

namespace fs = std::filesystem;

Base::Error arDownloadError(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

std::string arText(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_integer()) return std::to_string(found->get<long long>());
    return {};
}

std::vector<std::string> splitSetIds(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream stream(text);
    for (std::string id; std::getline(stream, id, ',');) {
        const auto first = id.find_first_not_of(" \t");
        const auto last = id.find_last_not_of(" \t");
        if (first != std::string::npos) ids.push_back(id.substr(first, last - first + 1));
    }
    return ids;
}

ARModel arModelOf(const nlohmann::json& entry) {
    ARModel model;
    model.id = arText(entry, "id");
    model.name = arText(entry, "name");
    model.fileURL = arText(entry, "modelPath");
    model.thumbnailFilePath = arText(entry, "thumbnail");
    if (const auto markers = entry.find("markers"); markers != entry.end() && markers->is_array()) {
        for (const auto& marker : *markers)
            if (marker.is_string()) model.markerFilePaths.push_back(marker.get<std::string>());
    }
    if (const auto camera = entry.find("camera"); camera != entry.end() && camera->is_object()) {
        const auto coordinate = [&](const char* key) {
            const auto found = camera->find(key);
            return found != camera->end() && found->is_number() ? found->get<double>() : 0.0;
        };
        model.details = ARModelDetails{"", ARPosition{coordinate("x"), coordinate("y"), coordinate("z")}};
    }
    return model;
}

// A stable folder name for a model path: FNV-1a in hexadecimal.
std::string arFolderName(const std::string& modelPath) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : modelPath) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<std::string> readSmallFile(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error || size > ARDownloadService::maximumFileBytes) return std::nullopt;
    return localbackend::readFile(file);
}

// The first glTF model of an unpacked archive, by path.
std::optional<fs::path> firstModelFile(const fs::path& folder) {
    std::vector<fs::path> models;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const auto extension = it->path().extension().string();
        if (extension == ".gltf" || extension == ".glb") models.push_back(it->path());
    }
    if (models.empty()) return std::nullopt;
    return *std::min_element(models.begin(), models.end());
}

}  // namespace

ARDownloadService::ARDownloadService(fs::path arFolder, fs::path cacheFolder)
    : m_arFolder(std::move(arFolder)), m_cacheFolder(std::move(cacheFolder)) {}

fs::path ARDownloadService::fileOf(const std::string& relativePath) const {
    if (m_arFolder.empty() || relativePath.empty()) return {};
    fs::path file = m_arFolder;
    std::stringstream stream(relativePath);
    for (std::string part; std::getline(stream, part, '/');) {
        if (!localbackend::isPlainName(part)) return {};
        file /= part;
    }
    // A trailing "/" names no file.
    if (relativePath.back() == '/') return {};
    return file;
}

Result<std::vector<ARSet>> ARDownloadService::sets(const std::string& setIds) const {
    const auto document =
        m_arFolder.empty() ? std::nullopt : localbackend::readSampleObject(m_arFolder / "sets.json");
    if (!document) return Base::makeUnexpected(arDownloadError("This application has no AR sets."));
    const auto list = document->find("sets");
    std::map<std::string, ARSet> known;
    if (list != document->end() && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            ARSet set;
            set.id = arText(entry, "id");
            set.name = arText(entry, "name");
            set.type = arText(entry, "type");
            if (const auto models = entry.find("models"); models != entry.end() && models->is_array()) {
                for (const auto& model : *models)
                    if (model.is_object()) set.models.push_back(arModelOf(model));
            }
            if (!set.id.empty()) known.emplace(set.id, std::move(set));
        }
    }
    std::vector<ARSet> found;
    for (const auto& id : splitSetIds(setIds)) {
        const auto set = known.find(id);
        if (set == known.end())
            return Base::makeUnexpected(arDownloadError("The AR set \"" + id + "\" was not found."));
        found.push_back(set->second);
    }
    if (found.empty()) return Base::makeUnexpected(arDownloadError("No AR set was asked for."));
    return found;
}

Result<std::map<std::string, Foundation::Data>> ARDownloadService::markers(
    const std::vector<ARSet>& sets) const {
    std::map<std::string, Foundation::Data> images;
    for (const auto& set : sets)
        for (const auto& model : set.models)
            for (const auto& path : model.markerFilePaths) {
                if (images.count(path)) continue;
                const auto file = fileOf(path);
                const auto bytes = file.empty() ? std::nullopt : readSmallFile(file);
                if (!bytes)
                    return Base::makeUnexpected(
                        arDownloadError("The AR marker \"" + path + "\" was not found."));
                images.emplace(path, Foundation::Data(bytes->data(), bytes->size()));
            }
    return images;
}

Result<Foundation::Data> ARDownloadService::model(const std::string& modelPath,
                                                  const std::shared_ptr<ARCacherDelegate>& cacher) const {
    const auto archive = fileOf(modelPath);
    const auto bytes =
        archive.empty() || archive.extension() != ".zip" ? std::nullopt : readSmallFile(archive);
    if (!bytes)
        return Base::makeUnexpected(arDownloadError("The AR model \"" + modelPath + "\" was not found."));
    if (!cacher)
        return Base::makeUnexpected(arDownloadError("Nothing unpacks the AR model \"" + modelPath + "\"."));
    if (m_cacheFolder.empty())
        return Base::makeUnexpected(arDownloadError("There is no folder for AR models."));
    const auto destination = m_cacheFolder / arFolderName(modelPath);
    std::error_code error;
    fs::create_directories(destination, error);
    if (error) return Base::makeUnexpected(arDownloadError("The AR model folder could not be made."));
    if (auto unpacked = cacher->unzipFile(archive.string(), destination.string(), true, std::nullopt);
        !unpacked)
        return Base::makeUnexpected(unpacked.error());
    const auto file = firstModelFile(destination);
    if (!file)
        return Base::makeUnexpected(
            arDownloadError("The AR model \"" + modelPath + "\" holds no glTF model."));
    ARCacher::shared().store(modelPath, file->string());
    return Foundation::Data(bytes->data(), bytes->size());
}

}  // namespace RIRavaRodidirov
