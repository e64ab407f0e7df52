#pragma once
// Thumbnails of AR models by model id, for the cells that show them: one
// download at a time per model, the image kept once it came. A failed
// download is forgotten, so a later ask tries again.

#include "Foundation/Data.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace plexora {

class ARThumbnailDownloads {
public:
    // The thumbnail, once downloaded.
    std::optional<Foundation::Data> data(const std::string& modelId) const;
    // Marks the model's download as running; false when one runs or is done.
    bool begin(const std::string& modelId);
    // The end of a download: the image, or none after a failure.
    void finished(const std::string& modelId, const std::optional<Foundation::Data>& data);

private:
    // None while the download runs.
    std::unordered_map<std::string, std::optional<Foundation::Data>> m_entries;
};

}  // namespace plexora
