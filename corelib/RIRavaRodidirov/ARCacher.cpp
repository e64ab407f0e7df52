/*
 * Guards one process-wide map from model path to local file with a mutex, so stores and lookups
 * may come from different threads.
 */
#include "RIRavaRodidirov/ARCacher.h"

namespace RIRavaRodidirov {

ARCacher& ARCacher::shared() {
    static ARCacher cacher;
    return cacher;
}

std::optional<std::string> ARCacher::localFileURL(const std::string& modelPath) const {
    std::lock_guard lock(m_mutex);
    auto found = m_files.find(modelPath);
    if (found == m_files.end()) return std::nullopt;
    // The string is copied into the result before the lock is released.
    return found->second;
}

void ARCacher::store(const std::string& modelPath, std::string localFile) {
    std::lock_guard lock(m_mutex);
    m_files[modelPath] = std::move(localFile);
}

void ARCacher::removeAll() {
    std::lock_guard lock(m_mutex);
    m_files.clear();
}

}  // namespace RIRavaRodidirov
