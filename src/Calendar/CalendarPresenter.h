#pragma once
// The calendar report's presenter: starts the first fetch, turns every load
// result into a new data source the screen shows, moves the calendar's date
// (today, next, previous, a picked or tapped day) and view type and decides
// after each move whether the month must be fetched again, the screen only
// reloaded, or nothing done; keeps the records and group of the last tap;
// opens the add form (with the start, end and group values of a pressed day)
// and runs the record-tap action of a tapped event through the shared
// report actions; a submitted form refetches the month.

#include "Calendar/CalendarProtocols.h"

#include "Report/Actions/ReportActionListing.h"
#include "Report/ReportFooter/ReportFooterPresenter.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"
#include "Report/ReportLoading/ReportLoadPresenter.h"
#include "Report/ReportLoading/ReportModuleWiring.h"
#include "Report/Search/SearchModel.h"

#include "RIRavaRodidirov/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

class CalendarDataSource;
class CalendarInteractor;
class CalendarRouter;

class CalendarPresenter final : public CalendarPresenterProtocol,
                                public CalendarInteractorOutputProtocol,
                                public CalendarChildViewDelegate,
                                public CalendarDatePickerDelegate,
                                public ReportDataLoadOutput,
                                public ReportLoadPresenter,
                                public ReportActionListing,
                                public ReportFooterPresenter,
                                public ReportModuleWiring,
                                public SearchModuleDelegate {
public:
    CalendarPresenter(std::weak_ptr<CalendarViewProtocol> view,
                      std::shared_ptr<CalendarInteractor> interactor, std::shared_ptr<CalendarRouter> router,
                      std::optional<RIRavaRodidirov::Reports::ChildReport> report,
                      RIRavaRodidirov::Component component);
    ~CalendarPresenter() override;

    // --- Module parts ----------------------------------------------------------------------
    const std::shared_ptr<CalendarInteractor>& interactor() const { return m_interactor; }
    const std::shared_ptr<CalendarRouter>& router() const { return m_router; }
    std::shared_ptr<CalendarViewProtocol> view() const { return m_view.lock(); }
    const std::shared_ptr<CalendarDataSource>& dataSource() const { return m_dataSource; }
    Foundation::Date recordsMonth() const { return m_recordsMonth; }
    const RIRavaRodidirov::Reports::RecordList& records() const { return m_state.records; }

    // --- CalendarPresenterProtocol ---------------------------------------------------------
    void viewHasLoaded() override;
    // Shows a report the caller already fetched, at the date given; the
    // screen then fetches nothing when it loads.
    void showPreloaded(RIRavaRodidirov::Reports::ChildReport report, Foundation::Date initialDate);
    void bottomBarSegmentTapped(CalendarViewType viewType) override;
    void todayTapped() override;
    void headerTapped(const std::shared_ptr<UIKit::UIButton>& view) override;
    void refresh(Foundation::Date date) override;
    void nextTapped() override;
    void previousTapped() override;
    void performAddAction() override;
    void performSearchAction(UIKit::UIView& sender) override;
    void performFilterAction(UIKit::UIView& sender) override {
        ReportFooterPresenter::performFilterAction(sender);
    }
    // An applied search: the month is fetched again under it.
    void didApply(const SearchModel& searchModel) override;
    void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    void didRemoveCustomFilter() override;
    void didPerformRecordAction(const ReportAction& action,
                                const RIRavaRodidirov::Reports::Record& record) override;
    void didInteract(const ReportInteraction& interaction) override {
        RecordListingInteraction::didInteract(interaction);
    }
    using ReportFooterPresenter::didApply;

    // --- CalendarInteractorOutputProtocol --------------------------------------------------
    Foundation::Date currentDate() const override;
    const std::optional<RIRavaRodidirov::Reports::CalendarGroup>& currentCalendarGroup() const override {
        return m_currentCalendarGroup;
    }
    void setCurrentCalendarGroup(std::optional<RIRavaRodidirov::Reports::CalendarGroup> group) override {
        m_currentCalendarGroup = std::move(group);
    }
    void dataLoaded(const Base::Error& error) override;
    void updateRecordCount(std::optional<int>) override {}

    // --- The contents ----------------------------------------------------------------------
    void viewDidChange(CalendarViewType type, Foundation::Date date) override;
    void viewTransitionCompled(CalendarViewType type, Foundation::Date date) override;
    // Returns the expanded group of a grouped day to its summary.
    void dayViewCollapseTapped() override;
    void didSelectDate(Foundation::Date date) override { refresh(date); }
    void monthDidSelect(Foundation::Date date, const std::optional<std::string>& group,
                        const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void monthDidLongPress(Foundation::Date date, const std::optional<std::string>& group) override;
    void eventTapped(const std::string& recordID, const std::optional<std::string>& group,
                     const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void eventsTapped(const std::vector<std::string>& recordIDs, Foundation::Date eventsDate,
                      const std::optional<std::string>& group,
                      const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void addNewEvent(Foundation::Date viewDate) override;
    void addNewEvent(Foundation::Date startTime, Foundation::Date endTime,
                     const std::optional<std::string>& group) override;
    // The add form with the start, end and group values filled in.
    void performAddAction(Foundation::Date startTime, Foundation::Date endTime,
                          const std::optional<std::string>& group);
    // The query string of the add form for a time range and group.
    std::optional<std::string> addQueryString(Foundation::Date startTime, Foundation::Date endTime,
                                              const std::optional<std::string>& group) const;
    void didTapEvent(const RIRavaRodidirov::Reports::Record& record,
                     const std::shared_ptr<UIKit::UIView>& sourceView);

    // --- Groups and records ----------------------------------------------------------------
    std::optional<RIRavaRodidirov::Reports::CalendarGroup> group(const std::string& name) const;
    std::pair<std::optional<RIRavaRodidirov::Reports::CalendarGroup>,
              std::vector<RIRavaRodidirov::Reports::Record>>
    records(const std::string& groupName, Foundation::Date date) const;
    std::optional<RIRavaRodidirov::Reports::Record> record(
        const Foundation::IndexPath& indexPath) const override;
    std::vector<ReportAction> headerActions(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) const;
    std::vector<ReportAction> footerActions(const std::optional<RIRavaRodidirov::Reports::Record>&) const {
        return {};
    }
    bool canAddRecord() const;

    // --- Loads -----------------------------------------------------------------------------
    void handleViewForLoadedState(const ReportServiceOperations& operation) override;
    void handleViewForNoDataState(const ReportServiceOperations& operation) override;
    void formSubmissionCompleted(bool executesTasksOnDismissal) override;

    // --- The shared report presenter -------------------------------------------------------
    std::shared_ptr<ReportLoadingView> reportView() const override { return m_view.lock(); }
    std::shared_ptr<ReportLoadInteractor> reportInteractor() const override;
    std::shared_ptr<ReportRouterProtocol> reportRouter() const override;
    ReportPresenterState& state() override { return m_state; }
    const RIRavaRodidirov::Component& component() const override { return m_component; }
    std::optional<RIRavaRodidirov::Reports::ChildReport::Kind> reportKind() const override {
        return RIRavaRodidirov::Reports::ChildReport::Kind::calendar;
    }
    void refreshData() override {}
    void loadMoreData() override {}

    // --- Report actions --------------------------------------------------------------------
    ReportActionRouter* actionRouter() const override;
    ReportActionInteractor* actionInteractor() const override;
    void showActionLoader(const std::optional<std::string>& message) override;
    bool hideActionLoader(std::function<void()> then) override;

protected:
    const std::optional<RIRavaRodidirov::ListReport>& footerReport() const override;
    ReportFooterInteractorProtocol* footerInteractor() const override;
    ReportFooterRouterProtocol* footerRouter() const override;
    std::shared_ptr<ReportFooterViewProtocol> footerView() const override;

private:
    // The loader a fetch shows: the action loader on tablets and grouped
    // calendars, else the content loader, except in the month view.
    void showLoader(CalendarViewType viewType);
    void refetch(const ReportServiceOperations& operation);
    bool isGroupedReport() const;
    // Where a tap on events finds their records: the named group's events
    // (the group becomes the current one), else the whole calendar's.
    const RIRavaRodidirov::Reports::CalendarEventsDictionary& tappedEvents(
        const RIRavaRodidirov::Reports::CalendarConfiguration& calendar,
        const std::optional<std::string>& groupName);

    std::weak_ptr<CalendarViewProtocol> m_view;
    std::shared_ptr<CalendarInteractor> m_interactor;
    std::shared_ptr<CalendarRouter> m_router;
    ReportPresenterState m_state;
    std::optional<RIRavaRodidirov::Reports::CalendarGroup> m_currentCalendarGroup;
    RIRavaRodidirov::Component m_component;
    std::shared_ptr<CalendarDataSource> m_dataSource;
    Foundation::Date m_recordsMonth;
};

}  // namespace plexora
