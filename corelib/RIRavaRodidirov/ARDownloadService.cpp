/*
 * Answers three requests from files on disk: the AR sets described in sets.json, the marker images
 * those sets name, and a model archive unpacked for the viewer. The sets from sets() are the input
 * of markers(); markers() and model() both turn relative paths into files through fileOf and read
 * them through readSmallFile, with its size limit. The service itself holds just its two folders:
 * what model() leaves behind goes into the cache folder and the shared ARCacher.
 */
#include "RIRavaRodidirov/ARDownloadService.h"

#include "RIRavaRodidirov/ARCacher.h"
#include "RIRavaRodidirov/ARCacherDelegate.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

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

namespace jr = jsonreading;

// An id or a name: a text, or a whole number written as one.
std::string arText(const nlohmann::json& object, const char* key, const std::string& where) {
    // An "id" of 7 reads as "7", so a caller asking for "7" finds the set whichever way the file
    // writes it.
    const auto* found = jr::find(object, key);
    if (found && found->is_number_integer()) return std::to_string(jr::integer(object, key, where, 0));
    return jr::text(object, key, where);
}

// Splits at commas and trims spaces and tabs: " a1, ,b2" gives "a1" and "b2", since a piece of
// blanks has no first character to keep and is dropped.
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

// Reading faults are not caught here: they reach sets(), which then drops the whole set holding
// the model. The growing text in where, such as "sets[0].models[2].markers[1]", lets the log name
// the exact spot.
ARModel arModelOf(const nlohmann::json& value, const std::string& where) {
    const auto& entry = jr::object(value, where);
    ARModel model;
    model.id = arText(entry, "id", where);
    model.name = arText(entry, "name", where);
    model.fileURL = jr::text(entry, "modelPath", where);
    model.thumbnailFilePath = jr::text(entry, "thumbnail", where);
    const auto& markers = jr::array(entry, "markers", where);
    for (std::size_t i = 0; i < markers.size(); ++i)
        model.markerFilePaths.push_back(
            jr::textValue(markers[i], where + ".markers[" + std::to_string(i) + "]"));
    if (const auto* camera = jr::optionalObject(entry, "camera", where)) {
        const auto at = where + ".camera";
        model.details =
            ARModelDetails{"", ARPosition{jr::number(*camera, "x", at, 0), jr::number(*camera, "y", at, 0),
                                          jr::number(*camera, "z", at, 0)}};
    }
    return model;
}

// A stable folder name for a model path: FNV-1a in hexadecimal.
std::string arFolderName(const std::string& modelPath) {
    // The product wraps modulo 2^64, as FNV-1a expects. Taking the bytes as unsigned char keeps
    // one above 127 from being sign-extended before the xor, which would change the name.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : modelPath) hash = (hash ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The size is checked before reading, so a larger file is never loaded; one of exactly 67108864
// bytes still passes. A missing file gives none as well.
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
    // Directory order is unspecified, so the smallest path is taken: of "b/x.glb" and "a/x.gltf"
    // it is "a/x.gltf" whichever was met first.
    return *std::min_element(models.begin(), models.end());
}

}  // namespace

ARDownloadService::ARDownloadService(fs::path arFolder, fs::path cacheFolder)
    : m_arFolder(std::move(arFolder)), m_cacheFolder(std::move(cacheFolder)) {}

// Gives an empty path as soon as isPlainName refuses a part, so callers must test for empty before
// opening the file.
fs::path ARDownloadService::fileOf(const std::string& relativePath) const {
    if (m_arFolder.empty() || relativePath.empty()) return {};
    fs::path file = m_arFolder;
    std::stringstream stream(relativePath);
    // For "a/b/" getline yields "a" and "b" with no empty last part, so the loop alone would
    // accept it; the check after the loop is needed.
    for (std::string part; std::getline(stream, part, '/');) {
        if (!localbackend::isPlainName(part)) return {};
        file /= part;
    }
    // A trailing "/" names no file.
    if (relativePath.back() == '/') return {};
    return file;
}

Result<std::vector<ARSet>> ARDownloadService::sets(const std::string& setIds) const {
    const auto path = m_arFolder / "sets.json";
    // With no ar folder the path would be a bare "sets.json" in the working directory; the empty
    // optional skips that read and leads to the "no AR sets" answer.
    auto document = m_arFolder.empty()
                        ? Base::Expected<std::optional<nlohmann::json>, Base::Error>(std::nullopt)
                        : localbackend::readSampleDocument(localbackend::SampleDocument::arSets, path);
    if (!document)
        return Base::makeUnexpected(
            arDownloadError("The AR sets cannot be read: " + document.error()->localizedDescription()));
    if (!*document) return Base::makeUnexpected(arDownloadError("This application has no AR sets."));
    std::map<std::string, ARSet> known;
    // Points into document, which has to stay alive and unchanged until the loop below is done.
    const nlohmann::json* list = nullptr;
    try {
        list = &jr::array(**document, "sets", "");
    } catch (const jr::Fault& fault) {
        return Base::makeUnexpected(
            arDownloadError("The AR sets cannot be read: " + localbackend::documentFault(path, fault)));
    }
    // A set that cannot be read is left out, logged; the others still open.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto where = "sets[" + std::to_string(i) + "]";
        try {
            const auto& entry = jr::object((*list)[i], where);
            ARSet set;
            set.id = arText(entry, "id", where);
            set.name = arText(entry, "name", where);
            set.type = jr::text(entry, "type", where);
            const auto& models = jr::array(entry, "models", where);
            for (std::size_t k = 0; k < models.size(); ++k)
                set.models.push_back(arModelOf(models[k], where + ".models[" + std::to_string(k) + "]"));
            // An empty id could not be asked for, as splitSetIds drops empty pieces. emplace keeps
            // the entry already there, so of two sets with one id the first in the file wins.
            if (!set.id.empty()) known.emplace(set.id, std::move(set));
        } catch (const jr::Fault& fault) {
            printOnDebug("LocalBackend: an AR set is left out: " + localbackend::documentFault(path, fault));
        }
    }
    std::vector<ARSet> found;
    // One unknown id fails the whole request, and a set left out above counts as unknown. An id
    // asked for twice gives its set twice, so the set is copied out of known.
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
                // A refused path, a missing file and an oversized one end in the same error, which
                // discards the images gathered so far.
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
    // The data folder is the device's to give: one that takes no folder says
    // why, as a store that cannot be written does.
    if (error)
        return Base::makeUnexpected(Base::makeError<PlexoraError::CommonError>(
            PlexoraError::CommonError::Case::client, PlexoraError::CommonError::unavailableDetail,
            "The AR model folder \"" + destination.string() + "\" could not be made: " + error.message() +
                "."));
    // The cacher works from the archive's path; the bytes read above are for the caller. The same
    // model path gives the same folder each time, so overwriting is on for repeated downloads.
    if (auto unpacked = cacher->unzipFile(archive.string(), destination.string(), true, std::nullopt);
        !unpacked)
        return Base::makeUnexpected(unpacked.error());
    const auto file = firstModelFile(destination);
    if (!file)
        return Base::makeUnexpected(
            arDownloadError("The AR model \"" + modelPath + "\" holds no glTF model."));
    // Stored only once a model file has been found, so a failed call leaves an earlier entry for
    // this path in place.
    ARCacher::shared().store(modelPath, file->string());
    return Foundation::Data(bytes->data(), bytes->size());
}

}  // namespace RIRavaRodidirov
