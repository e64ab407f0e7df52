// The local backend's AR downloads for markup pages: each application's ar
// folder, served by ARDownloadService, its archives unpacked into the data
// folder (ar_cache/<owner>/<app>).

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/ARDownloadService.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

namespace RIRavaRodidirov {

// Builds a new service for the page's application on each call. With data folder /d, owner o and
// app a, archives unpack into /d/ar_cache/o/a.
ARDownloadService LocalBackend::arDownloads(const Reports::PageInfo& page) const {
    const auto owner = page.appOwner.value_or("");
    const auto app = page.appLinkName.value_or("");
    const auto folder = applicationFolder(owner, app);
    // Owner and app become path components, so names that are not plain get no cache folder. An
    // empty application folder stays an empty path, because appending "ar" to it would name a
    // folder relative to the working directory.
    if (folder.empty() || m_dataFolder.empty() || !localbackend::isPlainName(owner) ||
        !localbackend::isPlainName(app))
        return ARDownloadService(folder.empty() ? std::filesystem::path() : folder / "ar", {});
    return ARDownloadService(folder / "ar", m_dataFolder / "ar_cache" / owner / app);
}

void LocalBackend::fetchARSetDetails(const std::string& setIds, const Reports::PageInfo& page,
                                     CompletionHandler<std::vector<ARSet>> completionHandler) {
    // The network check comes before the folders are looked at, so an offline caller gets the
    // offline error whatever is on disk.
    if (!isNetworkAvailable())
        return completionHandler(
            Result<std::vector<ARSet>>(Base::makeUnexpected(localbackend::offlineError())));
    completionHandler(arDownloads(page).sets(setIds));
}

void LocalBackend::downloadARMarkerDetails(
    const std::string&, const std::vector<ARSet>& sets, const Reports::PageInfo& page,
    std::shared_ptr<ARCacherDelegate>,
    CompletionHandler<std::map<std::string, Foundation::Data>> completionHandler) {
    // Markers depend on the sets and the page alone; the first argument and the delegate are not
    // used here.
    if (!isNetworkAvailable()) {
        return completionHandler(Result<std::map<std::string, Foundation::Data>>(
            Base::makeUnexpected(localbackend::offlineError())));
    }
    completionHandler(arDownloads(page).markers(sets));
}

void LocalBackend::downloadARModelAssets(const std::string& filePath, const std::string& modelAssetUrl,
                                         const Reports::PageInfo& page,
                                         std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                         CompletionHandler<Foundation::Data> completionHandler) {
    if (!isNetworkAvailable())
        return completionHandler(
            Result<Foundation::Data>(Base::makeUnexpected(localbackend::offlineError())));
    // The sample serves archives by path; a model without one names its archive by its asset address.
    const auto& path = filePath.empty() ? modelAssetUrl : filePath;
    // The service gets the delegate as well as the path. The handler is called before this method
    // returns, as in the two methods above.
    auto answer = arDownloads(page).model(path, cacherDelegate);
    completionHandler(std::move(answer));
}

}  // namespace RIRavaRodidirov
