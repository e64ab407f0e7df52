#include "RIRavaRodidirov/Report/OfflineDownload.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Base/WeakCallback.h"

#include <algorithm>

namespace RIRavaRodidirov {

ProgressUpdateDelegate::~ProgressUpdateDelegate() = default;
Downloader::~Downloader() = default;

std::shared_ptr<OfflineReportDownloader> OfflineReportDownloader::start(
    const Component& report, std::weak_ptr<ProgressUpdateDelegate> progress, int totalRecords) {
    auto downloader = std::make_shared<OfflineReportDownloader>(report, std::move(progress), totalRecords);
    downloader->fetchNextPage();
    return downloader;
}

OfflineReportDownloader::OfflineReportDownloader(Component report,
                                                 std::weak_ptr<ProgressUpdateDelegate> progress,
                                                 int totalRecords)
    : m_report(std::move(report)), m_progress(std::move(progress)), m_total(std::max(totalRecords, 0)) {}

OfflineReportDownloader::~OfflineReportDownloader() = default;

void OfflineReportDownloader::pause() {
    m_paused = true;
}

void OfflineReportDownloader::resume() {
    if (!m_paused) return;
    m_paused = false;
    fetchNextPage();
}

void OfflineReportDownloader::cancel() {
    // Nothing was kept yet: the copy is only written after the last page.
    m_cancelled = true;
    m_finished = true;
}

void OfflineReportDownloader::fetchNextPage() {
    if (m_paused || m_finished || m_fetching) return;
    m_fetching = true;
    ListReportAPIConfiguration configuration;
    configuration.fetchMode = {m_downloaded + 1, pageSize};
    KQReportService::shared()->fetchListReport(
        Reports::reportInfo(m_report), configuration,
        Base::weakCallback(weak_from_this(),
                           [](OfflineReportDownloader& self, Result<ListReport> page) {
                               self.m_fetching = false;
                               if (self.m_finished) return;
                               if (!page) return self.finish(page.error());
                               self.pageArrived(int(page->records.size()));
                           }),
        false);
}

void OfflineReportDownloader::pageArrived(int count) {
    m_downloaded += count;
    if (auto progress = m_progress.lock())
        progress->didUpdateProgress(std::min(m_downloaded, m_total), m_total);
    if (count < pageSize || m_downloaded >= m_total) {
        auto backend = ServiceLocator::defaultBackend();
        if (!backend) {
            return finish(
                Base::makeError<Base::GenericError>(std::string("No offline store is configured.")));
        }
        m_fetching = true;
        backend->keepReportOffline(
            m_report, true,
            Base::weakCallback(weak_from_this(), [](OfflineReportDownloader& self, Result<Base::Unit> saved) {
                self.m_fetching = false;
                // A cancel made while the copy was written wins: it goes again.
                if (self.m_cancelled) {
                    if (auto again = saved ? ServiceLocator::defaultBackend() : nullptr)
                        again->keepReportOffline(self.m_report, false, [](Result<Base::Unit>) {});
                    return;
                }
                self.finish(saved ? Base::Error{} : saved.error());
            }));
        return;
    }
    fetchNextPage();
}

void OfflineReportDownloader::finish(const Base::Error& error) {
    if (m_finished) return;
    m_finished = true;
    if (auto progress = m_progress.lock()) progress->didFinishDownload(error);
}

}  // namespace RIRavaRodidirov
