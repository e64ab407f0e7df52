#pragma once
// The calendar's interactor: fetches one month of the calendar report (the
// component's calendar date's month first, then the month of the date the
// calendar shows, with the report's current query), keeps the last report,
// and hands the presenter the records to show: the whole month after the
// first fetch, the shown day's (or its group's) after a refresh.

#include "Calendar/CalendarProtocols.h"

#include "Report/Actions/ReportActionInteractor.h"
#include "Report/ReportFooter/ReportFooterInteractor.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <memory>
#include <optional>

namespace plexora {

class CalendarInteractor final : public ReportLoadInteractor,
                                 public ReportFooterInteractor,
                                 public ReportActionInteractor,
                                 public std::enable_shared_from_this<CalendarInteractor> {
public:
    CalendarInteractor();
    ~CalendarInteractor() override;

    Kind interactorKind() const override { return Kind::calendar; }

    void fetchOnlineReport(const RIRavaRodidirov::ComponentProtocol& component,
                           bool shouldCacheResponse) override;
    void refreshOnlineReport(const ReportServiceOperations& after, bool shouldCacheResponse) override;
    // A calendar has no separate count: always rejected.
    Promises::Promise<int> getAbsoluteRecordCount() override;

    const std::optional<RIRavaRodidirov::Reports::ChildReport>& report() const { return m_report; }
    // The month the first fetch asks for: the component's date, else today.
    static Foundation::Date openingMonth(const RIRavaRodidirov::ComponentProtocol& component);
    void setReport(std::optional<RIRavaRodidirov::Reports::ChildReport> report) {
        m_report = std::move(report);
    }
    // The custom filter the next refreshes ask with (none: the report's own records).
    void setCustomFilter(std::optional<RIRavaRodidirov::Reports::CustomFilter> filter);
    const std::optional<RIRavaRodidirov::ListReport>& actionReport() const override { return m_report; }
    void setPresenter(std::weak_ptr<CalendarInteractorOutputProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    void setQuickViewPresenter(std::weak_ptr<ReportDataLoadOutputProtocol> presenter) {
        m_quickViewPresenter = std::move(presenter);
    }
    SummaryStores summaryStores() const override { return m_summaryStores; }

    // The group of that name in the held report and its records on the date.
    std::pair<std::optional<RIRavaRodidirov::Reports::CalendarGroup>,
              std::vector<RIRavaRodidirov::Reports::Record>>
    getGroupAndRecords(const std::string& name, Foundation::Date date) const;

protected:
    std::optional<RIRavaRodidirov::ListReport>& footerReport() override { return m_report; }

private:
    void fetch(const RIRavaRodidirov::ComponentProtocol& component, Foundation::Date month,
               RIRavaRodidirov::ReportAPIConfiguration configuration, const ReportServiceOperations& after);
    void loaded(RIRavaRodidirov::Reports::ChildReport report, const ReportServiceOperations& after);
    void resetStores();

    std::weak_ptr<CalendarInteractorOutputProtocol> m_presenter;
    std::optional<RIRavaRodidirov::Reports::ChildReport> m_report;
    std::weak_ptr<ReportDataLoadOutputProtocol> m_quickViewPresenter;
    SummaryStores m_summaryStores;
    // The component of the first fetch; a refresh asks for the same report.
    std::optional<RIRavaRodidirov::Component> m_component;
};

}  // namespace plexora
