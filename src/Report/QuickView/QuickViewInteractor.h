#pragma once
// The report listing's interactor: loads a list report page by page from the
// server or the offline copy, a single record of it, refreshes and the total
// count, hands every answer to the listing presenter and the record detail
// presenter sharing it, and rewrites the loaded report's query (search,
// filter, sort, group, hidden columns) for the next refresh.
//
// First loads, refreshes and query rewrites are numbered: an answer (list,
// count or a page) that belongs to an older number is dropped, so a late page
// of an old query never overwrites a new search or a refresh. A page is asked
// only while the loaded rows are those of the report's query and no first
// load, refresh or other page is out; it joins the rows it was asked after.
// The count of a load is told only once its list came: a failed list leaves
// no total standing over rows of another query.

#include "Report/Actions/ReportActionInteractor.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryStore.h"
#include "Report/QueryElement.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterInteractor.h"
#include "Report/ReportFooter/ReportFooterInteractor.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/Data.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plexora {

// The host of an embedded report (a page's component view): whether its
// query string goes out again on refreshes and further pages.
class ReportInteractorDataSource {
public:
    virtual ~ReportInteractorDataSource();
    virtual bool retainQueryOnRefresh() const = 0;
};

class QuickViewInteractorProtocol : public ReportLoadInteractor,
                                    public virtual ReportFooterInteractorProtocol,
                                    public virtual CustomFilterInteractorProtocol {
public:
    ~QuickViewInteractorProtocol() override;

    virtual const std::optional<RIRavaRodidirov::ListReport>& report() const = 0;
    // The query rewrites; each answers the query items after the change, or
    // none without a report.
    virtual void hideColumn(const RIRavaRodidirov::Column& column) = 0;
    virtual std::optional<RIRavaRodidirov::Reports::ReportQueryItems> updateQueryItems(
        const QueryElement& element) = 0;
    virtual std::optional<RIRavaRodidirov::Reports::ReportQueryItems> removeQueryElement(
        const QueryElement& element) = 0;
    virtual std::optional<RIRavaRodidirov::Reports::ReportQueryItems> removeQueryElements(
        const QueryElement& containing) = 0;
    // False from a query rewrite until a list of the rewritten query came:
    // the rows held are then those of an older query.
    virtual bool rowsMatchQuery() const { return true; }
};

class QuickViewInteractor final : public QuickViewInteractorProtocol,
                                  public ReportFooterInteractor,
                                  public CustomFilterInteractor,
                                  public ReportActionInteractor,
                                  public std::enable_shared_from_this<QuickViewInteractor> {
public:
    static constexpr int pageSize = 50;
    // How many rows a refresh after `after` asks for from the first.
    int refreshedRows(const ReportServiceOperations& after) const;

    QuickViewInteractor();
    ~QuickViewInteractor() override;

    Kind interactorKind() const override { return Kind::listing; }

    void fetchOnlineReport(const RIRavaRodidirov::ComponentProtocol& component,
                           bool shouldCacheResponse) override;
    void fetchOnlineRecord(const std::string& recordID,
                           const std::optional<RIRavaRodidirov::Reports::ReportHierarchy>& hierarchy,
                           const RIRavaRodidirov::ComponentProtocol& component,
                           bool shouldCacheResponse) override;
    void refreshOnlineReport(const ReportServiceOperations& after, bool shouldCacheResponse) override;
    void loadMoreOnlineRecords() override;
    // -1 without a report.
    Promises::Promise<int> getAbsoluteRecordCount() override;

    void fetchOfflineReport(const RIRavaRodidirov::ComponentProtocol& component) override;
    void refreshOfflineReport(const ReportServiceOperations& after) override;
    void loadMoreOfflineRecords() override;

    const std::optional<RIRavaRodidirov::ListReport>& report() const override { return m_report; }
    const std::optional<RIRavaRodidirov::ListReport>& actionReport() const override { return m_report; }
    void setReport(std::optional<RIRavaRodidirov::ListReport> report);

    void hideColumn(const RIRavaRodidirov::Column& column) override;
    std::optional<RIRavaRodidirov::Reports::ReportQueryItems> updateQueryItems(
        const QueryElement& element) override;
    std::optional<RIRavaRodidirov::Reports::ReportQueryItems> removeQueryElement(
        const QueryElement& element) override;
    std::optional<RIRavaRodidirov::Reports::ReportQueryItems> removeQueryElements(
        const QueryElement& containing) override;
    bool rowsMatchQuery() const override { return !m_rewrittenSinceListed; }
    // The footer's and the custom filter's rewrites, numbered like the others.
    std::optional<RIRavaRodidirov::Reports::ReportQueryItems> applyFooterOperation(
        const ReportFooterOperation& operation) override;
    std::optional<RIRavaRodidirov::Reports::ReportQueryItems> clearFooterOperation(
        const ReportFooterOperation& operation) override;
    void applyCustomFilter(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    void removeCustomFilter() override;

    std::shared_ptr<ReportInteractorDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<ReportInteractorDataSource> dataSource) {
        m_dataSource = std::move(dataSource);
    }
    std::shared_ptr<ReportDataLoadOutputProtocol> quickViewPresenter() const {
        return m_quickViewPresenter.lock();
    }
    void setQuickViewPresenter(std::weak_ptr<ReportDataLoadOutputProtocol> presenter) {
        m_quickViewPresenter = std::move(presenter);
    }
    // The record page over the listing shows this record now: the listing
    // marks its row again.
    void detailShows(const RIRavaRodidirov::Reports::Record& record);
    std::shared_ptr<ReportDataLoadOutputProtocol> detailViewPresenter() const {
        return m_detailViewPresenter.lock();
    }
    void setDetailViewPresenter(std::weak_ptr<ReportDataLoadOutputProtocol> presenter) {
        m_detailViewPresenter = std::move(presenter);
    }
    const std::shared_ptr<DatablockSummaryStore>& datablockStore() const { return m_summaryStores.datablock; }
    const std::shared_ptr<CustomSummaryStore>& customSummaryStore() const { return m_summaryStores.custom; }
    SummaryStores summaryStores() const override { return m_summaryStores; }
    // A detail screen of another report screen pages with that screen's
    // caches, until it loads the report itself.
    void useStores(const SummaryStores& stores);

    // The shared delivery: online answers reach the detail presenter first
    // and the listing when the detail presenter is done with them; offline
    // answers reach both in turn.
    void onlineReport(const RIRavaRodidirov::ListReport& report, const ReportServiceOperations& loadedAfter);
    void offlineReport(const RIRavaRodidirov::ListReport& report, const ReportServiceOperations& loadedAfter);

private:
    // One record asked by its id: delivered online as the only record there is.
    void onlineRecord(const RIRavaRodidirov::ListReport& report, const ReportServiceOperations& loadedAfter);
    std::optional<RIRavaRodidirov::ListReport>& footerReport() override { return m_report; }
    std::optional<RIRavaRodidirov::ListReport>& customFilterReport() override { return m_report; }
    void resetStores();
    bool sendQueryString() const;
    bool retainsQueryOfHost() const override {
        auto source = dataSource();
        return source && source->retainQueryOnRefresh();
    }
    std::optional<std::string> queryStringOf(const RIRavaRodidirov::ComponentProtocol& component) const;
    RIRavaRodidirov::ReportAPIConfiguration refreshConfiguration(bool withBaseReport) const;
    void deliverError(const Base::Error& error);
    void deliverCount(std::optional<int> count);
    // Starts a new first load or refresh; answers of earlier ones are dropped.
    unsigned beginGeneration();
    // The report's query changed: answers asked under the old one are dropped
    // and no page is asked until a list of the new one came.
    void queryRewritten();
    // The query items the person changes (made when the report has none),
    // after queryRewritten; they no longer come from an address.
    RIRavaRodidirov::Reports::ReportQueryItems& rewrittenQueryItems();
    // A list of the current number came (or failed); answers the count held
    // for it, to tell after the list (none when it failed).
    std::optional<std::optional<int>> listAnswered(bool listed);
    bool mayAskPage() const;
    void requestCount(const RIRavaRodidirov::ComponentProtocol& component,
                      const RIRavaRodidirov::ReportAPIConfiguration& configuration, unsigned generation);
    // The online or the offline delivery to the presenters.
    using Delivery = void (QuickViewInteractor::*)(const RIRavaRodidirov::ListReport&,
                                                   const ReportServiceOperations&);
    // A list of this number: kept (with `asked` when it names no component) and delivered.
    void handleReportPromise(Promises::Promise<RIRavaRodidirov::ListReport> promise,
                             std::shared_ptr<const RIRavaRodidirov::Component> asked,
                             const ReportServiceOperations& after, unsigned generation, Delivery deliver);
    // A further page: `add` puts it into the kept list, which is delivered as loaded more.
    void handlePagePromise(
        Promises::Promise<RIRavaRodidirov::ListReport> promise,
        std::function<void(RIRavaRodidirov::ListReport& report, const RIRavaRodidirov::ListReport& page)> add,
        Delivery deliver);

    std::weak_ptr<ReportInteractorDataSource> m_dataSource;
    std::weak_ptr<ReportDataLoadOutputProtocol> m_quickViewPresenter;
    std::weak_ptr<ReportDataLoadOutputProtocol> m_detailViewPresenter;
    std::optional<RIRavaRodidirov::ListReport> m_report;
    std::optional<std::string> m_recordID;
    SummaryStores m_summaryStores;
    unsigned m_generation = 0;
    enum class ListAnswer { none, pending, listed, failed };
    ListAnswer m_listAnswer = ListAnswer::none;
    bool m_rewrittenSinceListed = false;
    bool m_pageInFlight = false;
    // A count of the current number that came before its list.
    std::optional<std::optional<int>> m_heldCount;
};

}  // namespace plexora
