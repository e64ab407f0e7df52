/*
 * Drives the calendar screen: it asks the interactor for a month, wraps each loaded report in a
 * new data source and decides what a change of date requires. Requests for another date set it on
 * the screen before refetch(), because the interactor reads it back through currentDate() to
 * choose the month. Results return through handleViewForLoadedState(), which also notes the month
 * on show, and viewTransitionCompled() compares later dates with it. The screen is held weakly, so
 * methods lock it first and do without it when it is gone.
 */
#include "Calendar/CalendarPresenter.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/CalendarEventLookup.h"
#include "Calendar/CalendarInteractor.h"
#include "Calendar/CalendarRouter.h"
#include "Calendar/InfiniteDatePageController.h"
#include "Calendar/MonthView/MonthViewController.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Report/ReportFooter/ReportFooterOperation.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Base/SharedSelf.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::CalendarGroup;
using RR::Reports::MenuPosition;
using RR::Reports::Record;
using Ops = ReportServiceOperations;
namespace Dates = RR::Reports::CalendarDates;

CalendarPresenter::CalendarPresenter(std::weak_ptr<CalendarViewProtocol> view,
                                     std::shared_ptr<CalendarInteractor> interactor,
                                     std::shared_ptr<CalendarRouter> router,
                                     std::optional<RR::Reports::ChildReport> report, RR::Component component)
    : m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_component(std::move(component)),
      m_recordsMonth(Foundation::Date::now()) {
    // A report given here fills only the state. No data source exists yet, so viewHasLoaded()
    // still fetches unless showPreloaded() runs first.
    m_state.report = std::move(report);
}

CalendarPresenter::~CalendarPresenter() = default;

std::shared_ptr<ReportLoadInteractor> CalendarPresenter::reportInteractor() const {
    return m_interactor;
}
std::shared_ptr<ReportRouterProtocol> CalendarPresenter::reportRouter() const {
    return m_router;
}
ReportActionRouter* CalendarPresenter::actionRouter() const {
    return m_router.get();
}
ReportActionInteractor* CalendarPresenter::actionInteractor() const {
    return m_interactor.get();
}
const std::optional<RR::ListReport>& CalendarPresenter::footerReport() const {
    // The footer reads the interactor's report, the one refreshes are built from, and not the copy
    // in m_state.
    return m_interactor->report();
}
ReportFooterInteractorProtocol* CalendarPresenter::footerInteractor() const {
    return m_interactor.get();
}
ReportFooterRouterProtocol* CalendarPresenter::footerRouter() const {
    return m_router.get();
}

std::shared_ptr<ReportFooterViewProtocol> CalendarPresenter::footerView() const {
    return m_view.lock();
}

void CalendarPresenter::performSearchAction(UIKit::UIView& sender) {
    if (!footerReport()) return;
    perform(ReportFooterOperation{ReportFooterOperation::Search{
                Base::sharedSelf(this), SearchModel::ofReport(footerReport(), m_component)}},
            sender);
}

void CalendarPresenter::didApply(const SearchModel& searchModel) {
    // The call names the base class because this class's own refresh(), which takes a date, hides
    // the inherited one.
    ReportFooterPresenter::refresh(ReportFooterOperation{ReportFooterOperation::Search{{}, searchModel}});
}

bool CalendarPresenter::isGroupedReport() const {
    // Before the first load there is no data source, and the calendar counts as ungrouped.
    return m_dataSource && m_dataSource->isGrouped();
}

// --- Loads ---------------------------------------------------------------------------------------

void CalendarPresenter::viewHasLoaded() {
    // A report the caller handed over is already on show.
    if (m_dataSource) return;
    if (auto screen = view()) screen->showCalendarContentLoader();
    m_interactor->fetchOnlineReport(m_component, ResponseCaching::skip);
}

void CalendarPresenter::showPreloaded(RR::Reports::ChildReport report, Foundation::Date initialDate) {
    auto screen = view();
    // Tested before anything is stored, so a report without a calendar configuration leaves the
    // presenter unchanged and viewHasLoaded() still fetches.
    if (!screen || !RR::Reports::calendarConfiguration(report)) return;
    // Later months are fetched for the report's component, as after a fetch.
    if (!report.component) report.component = std::make_shared<const RR::Component>(m_component);
    m_state.report = report;
    // The interactor needs its own copy: refreshOnlineReport() returns at once while it holds no
    // report.
    m_interactor->setReport(report);
    // An existing data source is what makes viewHasLoaded() skip its fetch, so this must run
    // before the screen reports that it has loaded.
    m_dataSource = std::make_shared<CalendarDataSource>(report, initialDate, embedProperties() != nullptr);
    screen->loadCalendar(m_dataSource);
}

void CalendarPresenter::handleViewForNoDataState(const Ops& operation) {
    // A month without records is still a calendar to show, so it takes the same path as a filled
    // one.
    handleViewForLoadedState(operation);
}

void CalendarPresenter::handleViewForLoadedState(const Ops& operation) {
    auto screen = view();
    const auto& loaded = m_state.report;
    if (!screen || !loaded || !RR::Reports::calendarConfiguration(*loaded)) return;
    const bool embedded = embedProperties() != nullptr;
    // The first fetch loads the calendar into the screen; later operations reload the one already
    // there and pass on the operation that caused them.
    if (operation.is<Ops::Default>()) {
        // Without a date of its own the report opens at the month fetched,
        // not today's, which may be another.
        const auto& initial = RR::Reports::calendarConfiguration(*loaded)->initialDate;
        m_dataSource = std::make_shared<CalendarDataSource>(
            *loaded, initial.value_or(CalendarInteractor::openingMonth(m_component)), embedded);
        screen->loadCalendar(m_dataSource);
    } else {
        m_dataSource = std::make_shared<CalendarDataSource>(*loaded, Foundation::Date::now(), embedded);
        screen->reloadCalendar(m_dataSource, operation);
    }
    // Read after the screen has received the new data source. viewTransitionCompled() takes this
    // as the month whose records are held.
    m_recordsMonth = screen->currentDate();
}

// Only the screen hears of the failure; the report, the data source and the records month keep
// their last values.
void CalendarPresenter::dataLoaded(const Base::Error& error) {
    auto screen = view();
    if (!screen) return;
    screen->hideCalendarContentLoader();
    screen->handleCalendarError(error);
}

void CalendarPresenter::formSubmissionCompleted(bool executesTasksOnDismissal) {
    auto screen = view();
    if (!screen) return;
    screen->showCalendarActionLoader();
    // The flag travels inside the operation, which comes back with the loaded report, so it is
    // still known when the reload is handled.
    m_interactor->refreshOnlineReport(Ops{Ops::FormSubmit{executesTasksOnDismissal}}, ResponseCaching::skip);
}

Foundation::Date CalendarPresenter::currentDate() const {
    auto screen = view();
    return screen ? screen->currentDate() : Foundation::Date::now();
}

// --- Moving the date -----------------------------------------------------------------------------

void CalendarPresenter::showLoader(CalendarViewType viewType) {
    auto screen = view();
    if (!screen) return;
    // On a phone an ungrouped month view gets no loader from here; refresh() asks the month
    // controller to show its own.
    if (isPadIdiom() || isGroupedReport()) {
        screen->showCalendarActionLoader();
    } else if (viewType != CalendarViewType::Month) {
        screen->showCalendarContentLoader();
    }
}

void CalendarPresenter::refetch(const Ops& operation) {
    m_interactor->refreshOnlineReport(operation, ResponseCaching::skip);
}

void CalendarPresenter::refresh(Foundation::Date date) {
    auto screen = view();
    if (!screen || !m_dataSource) return;
    screen->updateHeader(date);
    // Must come before refetch(): the interactor asks for the month of the screen's current date,
    // so the other order would fetch the month being left.
    screen->setCurrentDate(date);
    showLoader(screen->currentCalendarViewType());
    refetch(Ops{Ops::Refresh{false}});
    if (!isPadIdiom()) {
        auto content = screen->calendarContentView();
        // The cast gives null when another view type is on show, and then there is no month loader
        // to start.
        if (auto* month =
                content ? dynamic_cast<MonthViewController*>(&content->contentController()) : nullptr)
            month->showLoader();
    }
}

void CalendarPresenter::todayTapped() {
    refresh(Dates::startOfDate(Foundation::Date::now()));
}

void CalendarPresenter::nextTapped() {
    auto screen = view();
    if (!screen) return;
    const auto type = screen->currentCalendarViewType();
    // The size of the step depends on the view type. The stepped date is set at once, and
    // viewTransitionCompled() then decides whether records must be fetched.
    screen->setCurrentDate(InfiniteDatePageController::steppedDate(screen->currentDate(), type, true));
    viewTransitionCompled(type, screen->currentDate());
}

void CalendarPresenter::previousTapped() {
    auto screen = view();
    if (!screen) return;
    const auto type = screen->currentCalendarViewType();
    screen->setCurrentDate(InfiniteDatePageController::steppedDate(screen->currentDate(), type, false));
    viewTransitionCompled(type, screen->currentDate());
}

// Chooses the cheapest step that suits the new date. With March held, a day view moving to a date
// in April fetches again. Moving between two March days reloads from the data source at hand on a
// tablet or in a grouped calendar, and does nothing more on a phone without groups. The month view
// fetches even within the same month, without asking for a loader.
void CalendarPresenter::viewTransitionCompled(CalendarViewType type, Foundation::Date date) {
    auto screen = view();
    if (!screen || !m_dataSource) return;
    screen->updateHeader(date);
    screen->setCurrentDate(date);
    if (!Dates::isInSameMonth(date, m_recordsMonth)) {
        showLoader(type);
        refetch(Ops{Ops::Refresh{false}});
    } else if (type == CalendarViewType::Month) {
        refetch(Ops{Ops::Refresh{false}});
    } else if (isPadIdiom() || isGroupedReport()) {
        screen->reloadCalendar(m_dataSource, Ops{Ops::Refresh{false}});
    }
}

void CalendarPresenter::viewDidChange(CalendarViewType, Foundation::Date date) {
    // Only the header follows here; the screen's current date is not set and no records are
    // requested.
    if (auto screen = view()) screen->updateHeader(date);
}

void CalendarPresenter::bottomBarSegmentTapped(CalendarViewType viewType) {
    auto screen = view();
    if (!screen) return;
    // The time of day is dropped before the switch, so the new view type starts from the beginning
    // of the shown day. No fetch is started here.
    screen->setCurrentDate(Dates::startOfDate(screen->currentDate()));
    screen->setCurrentCalendarViewType(viewType);
    screen->updateHeader(screen->currentDate());
    screen->showCalendarView(viewType);
}

void CalendarPresenter::headerTapped(const std::shared_ptr<UIKit::UIButton>& button) {
    if (auto screen = view()) screen->showDatePicker(button);
}

void CalendarPresenter::didApply(const RR::Reports::CustomFilter& filter) {
    // The filter has to be stored before refresh(), which copies the held report's query items
    // into the request. Without a held report it is not kept.
    m_interactor->setCustomFilter(filter);
    refresh(currentDate());
}

void CalendarPresenter::didRemoveCustomFilter() {
    // An empty filter clears the stored one, so the next request goes out without it.
    m_interactor->setCustomFilter(std::nullopt);
    refresh(currentDate());
}

// --- Groups and records --------------------------------------------------------------------------

std::optional<CalendarGroup> CalendarPresenter::group(const std::string& name) const {
    const auto* calendar = m_state.report ? RR::Reports::calendarConfiguration(*m_state.report) : nullptr;
    if (!calendar) return std::nullopt;
    for (const auto& found : calendar->groups) {
        // Returns a copy, events included, so the caller may keep it after the report is replaced.
        // With duplicate names the first group wins.
        if (found.name == name) return found;
    }
    return std::nullopt;
}

std::pair<std::optional<CalendarGroup>, std::vector<Record>> CalendarPresenter::records(
    const std::string& groupName, Foundation::Date date) const {
    auto found = group(groupName);
    if (!found) return {};
    // The records are read before the group is moved into the result; afterwards its events could
    // no longer be relied on.
    auto dayRecords = CalendarEventLookup::records(found->events, Dates::startOfDate(date));
    return {std::move(found), std::move(dayRecords)};
}

std::optional<Record> CalendarPresenter::record(const Foundation::IndexPath& indexPath) const {
    // The sign is tested before the cast, since a negative row would turn into a huge unsigned
    // number. With two records, rows 0 and 1 are valid and row 2 gives nothing.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= m_state.records.size()) return std::nullopt;
    return m_state.records[std::size_t(indexPath.row)];
}

std::vector<ReportAction> CalendarPresenter::headerActions(const std::optional<Record>&) const {
    const auto& loaded = m_state.report;
    if (!loaded || !loaded->baseReport) return {};
    // The calendar's header offers adding alone; the rest belongs to the listing.
    return ReportActionUtility::addRecordActions(*loaded->baseReport);
}

// --- Report actions ------------------------------------------------------------------------------

void CalendarPresenter::showActionLoader(const std::optional<std::string>&) {
    if (auto screen = view()) screen->showCalendarActionLoader();
}

// Tells the caller whether the screen was still there. If it is gone, the follow-up is not run and
// the result is false; otherwise the loaders are hidden before the follow-up starts, so it may
// show one of its own.
bool CalendarPresenter::hideActionLoader(std::function<void()> then) {
    auto screen = view();
    if (!screen) return false;
    screen->hideAllLoaders();
    // Calling an empty std::function throws, so a missing follow-up is skipped and the result is
    // still true.
    if (then) then();
    return true;
}

void CalendarPresenter::didPerformRecordAction(const ReportAction& action, const Record& chosen) {
    // An action chosen for a record runs as a row tap on that record alone, whatever else the
    // state holds.
    performReportAction(action, MenuPosition::rowTap, {chosen});
}

}  // namespace plexora
