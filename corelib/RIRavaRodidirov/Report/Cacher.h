#pragma once
// The core's file cache: downloaded files by their source URL (with the
// local copy's path) and stored files by name. Thread-safe.

#include "Foundation/Data.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace RIRavaRodidirov {

class ComponentProtocol;

class Cacher {
public:
    static Cacher& shared();

    std::optional<Foundation::Data> readData(const std::string& sourceUrl) const;
    std::optional<Foundation::Data> readDataWithFileName(const std::string& fileName) const;
    // The local copy of a downloaded file, or none.
    std::optional<std::string> fileUrl(const std::string& sourceUrl) const;

    void store(const std::string& sourceUrl, Foundation::Data data, std::optional<std::string> localUrl = {});
    void storeWithFileName(const std::string& fileName, Foundation::Data data);
    void clear();

private:
    struct Entry {
        Foundation::Data data;
        std::optional<std::string> localUrl;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Entry> m_bySource;
    std::map<std::string, Foundation::Data> m_byName;
};

// Which reports have an offline copy; the offline store installs the answer.
class OfflineReports {
public:
    static bool isReportSavedInOffline(const ComponentProtocol& component);
    // Marks a report as saved (or not) for the default lookup.
    static void setSaved(const std::string& appLinkName, const std::string& reportLinkName, bool saved);
    static void reset();
};

}  // namespace RIRavaRodidirov
