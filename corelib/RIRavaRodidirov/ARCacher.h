#pragma once
// The core library's cache of AR downloads: the local file of each model
// downloaded, under the model's path. Downloads fill it; the AR viewer reads
// the file from here rather than the bytes it was handed.

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace RIRavaRodidirov {

class ARCacher {
public:
    static ARCacher& shared();

    // The local file kept for a model path, or none.
    std::optional<std::string> localFileURL(const std::string& modelPath) const;
    void store(const std::string& modelPath, std::string localFile);
    void removeAll();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
};

}  // namespace RIRavaRodidirov
