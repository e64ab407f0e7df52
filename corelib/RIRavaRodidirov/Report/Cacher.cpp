#include "RIRavaRodidirov/Report/Cacher.h"

#include "RIRavaRodidirov/Component.h"

#include <set>
#include <utility>

namespace RIRavaRodidirov {

Cacher& Cacher::shared() {
    static auto* cacher = new Cacher();
    return *cacher;
}

std::optional<Foundation::Data> Cacher::readData(const std::string& sourceUrl) const {
    std::lock_guard lock(m_mutex);
    auto it = m_bySource.find(sourceUrl);
    if (it == m_bySource.end()) return std::nullopt;
    return it->second.data;
}

std::optional<Foundation::Data> Cacher::readDataWithFileName(const std::string& fileName) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(fileName);
    if (it == m_byName.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Cacher::fileUrl(const std::string& sourceUrl) const {
    std::lock_guard lock(m_mutex);
    auto it = m_bySource.find(sourceUrl);
    if (it == m_bySource.end()) return std::nullopt;
    return it->second.localUrl;
}

void Cacher::store(const std::string& sourceUrl, Foundation::Data data, std::optional<std::string> localUrl) {
    std::lock_guard lock(m_mutex);
    m_bySource[sourceUrl] = Entry{std::move(data), std::move(localUrl)};
}

void Cacher::storeWithFileName(const std::string& fileName, Foundation::Data data) {
    std::lock_guard lock(m_mutex);
    m_byName[fileName] = std::move(data);
}

void Cacher::clear() {
    std::lock_guard lock(m_mutex);
    m_bySource.clear();
    m_byName.clear();
}

namespace {

struct SavedReports {
    std::mutex mutex;
    std::set<std::pair<std::string, std::string>> saved;
};

SavedReports& savedReports() {
    static auto* made = new SavedReports();
    return *made;
}

}  // namespace

bool OfflineReports::isReportSavedInOffline(const ComponentProtocol& component) {
    auto& s = savedReports();
    std::lock_guard lock(s.mutex);
    return s.saved.count({component.appLinkName(), component.linkName()}) > 0;
}

void OfflineReports::setSaved(const std::string& appLinkName, const std::string& reportLinkName, bool saved) {
    auto& s = savedReports();
    std::lock_guard lock(s.mutex);
    if (saved) {
        s.saved.insert({appLinkName, reportLinkName});
    } else {
        s.saved.erase({appLinkName, reportLinkName});
    }
}

void OfflineReports::reset() {
    auto& s = savedReports();
    std::lock_guard lock(s.mutex);
    s.saved.clear();
}

}  // namespace RIRavaRodidirov
