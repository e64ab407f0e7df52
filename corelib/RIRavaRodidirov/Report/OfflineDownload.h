#pragma once
// Saving a report for offline use: the records are fetched page by page
// through the report service, progress told after each page, and the copy
// is kept only once every page has arrived. A paused download waits between
// pages; a cancelled one keeps nothing.

#include "RIRavaRodidirov/Component.h"

#include "Base/Error.h"

#include <memory>
#include <optional>

namespace RIRavaRodidirov {

class ProgressUpdateDelegate {
public:
    virtual ~ProgressUpdateDelegate();
    // After each page: how many records have been saved of how many.
    virtual void didUpdateProgress(int downloaded, int total) = 0;
    // Once: no error when the copy was kept, else why not.
    virtual void didFinishDownload(const Base::Error& error) = 0;
};

class Downloader {
public:
    virtual ~Downloader();
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void cancel() = 0;
};

class OfflineReportDownloader final : public Downloader,
                                      public std::enable_shared_from_this<OfflineReportDownloader> {
public:
    static constexpr int pageSize = 200;

    // Starts at once; answers on the main queue.
    static std::shared_ptr<OfflineReportDownloader> start(const Component& report,
                                                          std::weak_ptr<ProgressUpdateDelegate> progress,
                                                          int totalRecords);
    OfflineReportDownloader(Component report, std::weak_ptr<ProgressUpdateDelegate> progress,
                            int totalRecords);
    ~OfflineReportDownloader() override;

    void pause() override;
    void resume() override;
    void cancel() override;

    bool isPaused() const { return m_paused; }
    bool isCancelled() const { return m_cancelled; }
    int downloaded() const { return m_downloaded; }

private:
    void fetchNextPage();
    void pageArrived(int count);
    void finish(const Base::Error& error);

    Component m_report;
    std::weak_ptr<ProgressUpdateDelegate> m_progress;
    int m_total;
    int m_downloaded = 0;
    bool m_paused = false;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_fetching = false;
};

}  // namespace RIRavaRodidirov
