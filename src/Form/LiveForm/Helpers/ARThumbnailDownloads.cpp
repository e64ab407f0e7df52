/*
 * Tracks each model's download through its map entry, which begin reserves and finished fills or
 * erases.
 */
#include "Form/LiveForm/Helpers/ARThumbnailDownloads.h"

namespace plexora {

std::optional<Foundation::Data> ARThumbnailDownloads::data(const std::string& modelId) const {
    const auto found = m_entries.find(modelId);
    // None stands for both an unknown model and a running download; begin tells them apart.
    return found == m_entries.end() ? std::nullopt : found->second;
}

bool ARThumbnailDownloads::begin(const std::string& modelId) {
    // try_emplace leaves an existing entry alone, so a finished image is not lost.
    return m_entries.try_emplace(modelId).second;
}

void ARThumbnailDownloads::finished(const std::string& modelId, const std::optional<Foundation::Data>& data) {
    if (data)
        m_entries[modelId] = data;
    else
        m_entries.erase(modelId);
}

}  // namespace plexora
