/*
 * Loads one month of a calendar report and turns the answer into records for the quick view
 * presenter. The first fetch and the refresh both empty the summary stores and meet in fetch(),
 * whose promise ends in loaded() on success or in the calendar presenter's dataLoaded() on
 * failure. The held report is the shared state: a refresh reuses its hierarchy and query items, so
 * it does nothing until a report has been loaded or set. Both presenters are held weakly and must
 * be locked before use.
 */
#include "Calendar/CalendarInteractor.h"

#include "Calendar/CalendarEventLookup.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ReportLoading/ReportServicePromises.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::ChildReport;
using Ops = ReportServiceOperations;
namespace Dates = RR::Reports::CalendarDates;

CalendarInteractor::CalendarInteractor() : m_summaryStores(SummaryStores::fresh()) {}

CalendarInteractor::~CalendarInteractor() = default;

void CalendarInteractor::resetStores() {
    // Summaries cached for an earlier month never outlive a reload.
    m_summaryStores = SummaryStores::fresh();
}

Foundation::Date CalendarInteractor::openingMonth(const RR::ComponentProtocol& component) {
    const auto* core = dynamic_cast<const RR::Component*>(&component);
    // A component of another type, one without calendar info and one without an initial date all
    // fall through to the present moment.
    if (core && core->calendarInfo() && core->calendarInfo()->initialDate)
        return *core->calendarInfo()->initialDate;
    return Foundation::Date::now();
}

void CalendarInteractor::fetchOnlineReport(const RR::ComponentProtocol& component, bool) {
    resetStores();
    const Foundation::Date month = openingMonth(component);
    if (const auto* core = dynamic_cast<const RR::Component*>(&component)) m_component = *core;
    RR::ReportAPIConfiguration configuration;
    if (auto info = component.openUrlInfo()) configuration.queryString = info->queryString;
    fetch(component, month, std::move(configuration), Ops{Ops::Default{}});
}

void CalendarInteractor::refreshOnlineReport(const Ops& after, bool) {
    auto presenter = m_presenter.lock();
    // Checked before resetStores(), so a refresh that cannot run leaves the summary stores as they
    // were.
    if (!m_report || !presenter) return;
    resetStores();
    RR::ReportAPIConfiguration configuration;
    configuration.reportHierarchy = m_report->hierarchy;
    // A filter written by setCustomFilter() reaches the request through these query items.
    configuration.queryItems = m_report->queryItems;
    // loaded() fills in a missing component, so the second branch serves a report that came
    // through setReport() without one.
    if (m_report->component) {
        fetch(*m_report->component, presenter->currentDate(), std::move(configuration), after);
    } else if (m_component) {
        fetch(*m_component, presenter->currentDate(), std::move(configuration), after);
    }
}

void CalendarInteractor::fetch(const RR::ComponentProtocol& component, Foundation::Date month,
                               RR::ReportAPIConfiguration configuration, const Ops& after) {
    // The month is sent one lower than monthInt() gives it: 3 goes out as 2, while the year is
    // unchanged.
    RR::Reports::CalendarReportAPIConfiguration asked(Dates::monthInt(month) - 1, Dates::yearInt(month),
                                                      std::move(configuration));
    std::weak_ptr<CalendarInteractor> weak = weak_from_this();
    ReportServicePromises::fetchCalendarReport(component, asked)
        .tap(Base::weakCallback(
            weak, [after](CalendarInteractor& self, const Promises::Promise<ChildReport>::Result& result) {
                if (result.hasValue()) {
                    self.loaded(result.value(), after);
                } else if (auto presenter = self.m_presenter.lock()) {
                    presenter->dataLoaded(result.error());
                }
            }));
}

void CalendarInteractor::loaded(ChildReport report, const Ops& after) {
    if (!report.component && m_component)
        report.component = std::make_shared<const RR::Component>(*m_component);
    m_report = std::move(report);
    auto presenter = m_presenter.lock();
    std::vector<RR::Reports::Record> records;
    // This pointer leads into m_report, so it is taken after the assignment and m_report must stay
    // in place while it is used.
    const auto* calendar = RR::Reports::calendarConfiguration(*m_report);
    if (after.is<Ops::Default>()) {
        if (calendar) records = CalendarEventLookup::allRecords(calendar->events);
    } else if (presenter) {
        const auto& group = presenter->currentCalendarGroup();
        if (group) {
            // Only the name of the presenter's group is used: that group was copied from an
            // earlier report, and its records must come from the new one.
            records = getGroupAndRecords(group->name, presenter->currentDate()).second;
        } else if (calendar) {
            records =
                CalendarEventLookup::records(calendar->events, Dates::startOfDate(presenter->currentDate()));
        }
    }
    if (auto target = m_quickViewPresenter.lock())
        target->onlineReport(m_report, RR::Reports::RecordList(std::move(records)), {},
                             m_report->totalRecords, after, nullptr);
}

std::pair<std::optional<RR::Reports::CalendarGroup>, std::vector<RR::Reports::Record>>
CalendarInteractor::getGroupAndRecords(const std::string& name, Foundation::Date date) const {
    const auto* calendar = m_report ? RR::Reports::calendarConfiguration(*m_report) : nullptr;
    if (!calendar) return {};
    for (const auto& group : calendar->groups) {
        // The first group of that name wins; an unknown name gives no group and no records.
        if (group.name == name)
            return {group, CalendarEventLookup::records(group.events, Dates::startOfDate(date))};
    }
    return {};
}

void CalendarInteractor::setCustomFilter(std::optional<RR::Reports::CustomFilter> filter) {
    if (!m_report) return;
    // A report without query items gets an empty set first, so the filter has a place to be
    // stored.
    if (!m_report->queryItems) m_report->queryItems.emplace();
    m_report->queryItems->selectedCustomFilter = std::move(filter);
}

Promises::Promise<int> CalendarInteractor::getAbsoluteRecordCount() {
    return Promises::Promise<int>::error(Base::makeError<Base::GenericError>(std::string()));
}

}  // namespace plexora
