// The cached application list of the local backend: the applications of the
// sample folder whose section lists the cache holds, in folder order.

#include "RIRavaRodidirov/LocalBackend.h"

#include "RIRavaRodidirov/SectionList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace RIRavaRodidirov {

namespace fs = std::filesystem;

namespace {

// A missing or unreadable folder gives an empty list, since the error_code overloads report
// failure without throwing.
std::vector<fs::path> appListFolders(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) folders.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes repeated calls agree.
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace

// Walks apps/<owner>/<app> and keeps each application for which fetchSectionListFromCache has a
// list. The argument is ignored.
std::optional<std::vector<Application>> LocalBackend::fetchAppListFromCache(
    const std::optional<std::string>&) {
    if (m_sampleAppFolder.empty()) return std::nullopt;
    std::vector<Application> applications;
    for (const auto& owner : appListFolders(m_sampleAppFolder / "apps")) {
        for (const auto& app : appListFolders(owner)) {
            const auto minimal = Application::minimal(owner.filename().string(), app.filename().string());
            if (auto list = fetchSectionListFromCache(minimal, std::nullopt))
                applications.push_back(list->application());
        }
    }
    // Finding no cached application is answered as none, the same as having no sample folder, so a
    // caller does not get an empty list.
    if (applications.empty()) return std::nullopt;
    return applications;
}

}  // namespace RIRavaRodidirov
