#pragma once
// The local backend's AR downloads for one application: its AR sets in
// ar/sets.json, their marker images and their model archives beside it. A
// model archive is a ZIP holding one glTF model; the download unpacks it
// through the caller's cacher delegate into a folder of the data folder and
// keeps the model file in the AR cache under the model's path, where the AR
// viewer reads it.
//
// sets.json: {"sets": [{"id", "name", "type", "models": [{"id", "name",
// "modelPath", "thumbnail", "markers": [paths], "camera": {"x", "y", "z"}}]}]}
// Paths are relative to the ar folder, plain names joined by "/".

#include "RIRavaRodidirov/Services.h"

#include "Foundation/Data.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

class ARCacherDelegate;
struct ARSet;

class ARDownloadService {
public:
    // Larger archives and markers are refused unread.
    static constexpr std::uintmax_t maximumFileBytes = 64ull << 20;

    // arFolder: the application's ar folder; cacheFolder: where archives are unpacked.
    ARDownloadService(std::filesystem::path arFolder, std::filesystem::path cacheFolder);

    // The sets of the comma-separated identifiers, in the order asked; an
    // identifier the application does not know fails the call.
    Result<std::vector<ARSet>> sets(const std::string& setIds) const;
    // Every marker image of the sets' models, by its path.
    Result<std::map<std::string, Foundation::Data>> markers(const std::vector<ARSet>& sets) const;
    // The archive of a model path, unpacked by the cacher; its model file
    // goes into the AR cache under the path. Answers the archive's bytes.
    Result<Foundation::Data> model(const std::string& modelPath,
                                   const std::shared_ptr<ARCacherDelegate>& cacher) const;

private:
    // The file of a relative path inside the ar folder; empty for a path
    // that is not plain names joined by "/".
    std::filesystem::path fileOf(const std::string& relativePath) const;

    std::filesystem::path m_arFolder;
    std::filesystem::path m_cacheFolder;
};

}  // namespace RIRavaRodidirov
