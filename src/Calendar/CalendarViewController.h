#pragma once
// The calendar report's screen: the header bar with the period's title, the
// content of the view type on show (a month, week or day child screen) and
// the bottom bar with the view segments, today and the filter; the
// navigation bar carries the report's title and, where the report allows
// it, an add button. The screen is passive: it hands every action to its
// presenter. On tablets it keeps the popovers the module opens over it and
// closes them when the data changes or the device turns.

#include "Calendar/CalendarProtocols.h"
#include "Extensions/UIViewController+BarButtons.h"

#include "Parent/ParentViewController.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Report/QuickView/Layout/ReportLayoutProtocols.h"
#include "Report/ReportFooter/ReportFooterPresenter.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <memory>
#include <optional>

namespace plexora {

class CalendarBottomBar;
class CalendarHeaderBar;
class CalendarReportViewController;
class ComponentUIDelegate;
class CustomFilterTitleList;

class CalendarViewController final : public ParentViewController,
                                     public CalendarViewProtocol,
                                     public BaseReportViewControllerProtocol,
                                     public RefreshViewProtocol,
                                     public ContentLoading<CalendarViewController>,
                                     public ErrorHandling<CalendarViewController>,
                                     public RecordPopoverPresenting,
                                     public NavigationTitle<CalendarViewController>,
                                     public ControllerClosingProtocol,
                                     public UIKit::UIPopoverPresentationControllerDelegate {
public:
    CalendarViewController();
    ~CalendarViewController() override;

    const std::shared_ptr<CalendarPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<CalendarPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }
    const std::shared_ptr<CalendarDataSource>& dataSource() const { return m_dataSource; }
    const std::shared_ptr<CalendarReportViewController>& calendarListView() const {
        return m_calendarListView;
    }
    void setCalendarListView(std::shared_ptr<CalendarReportViewController> list) {
        m_calendarListView = std::move(list);
    }
    // Made on first use.
    CalendarHeaderBar& headerBar();
    CalendarBottomBar& bottomBar();

    // --- Life cycle ----------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "CalendarViewController"; }

    // --- CalendarViewProtocol ------------------------------------------------------------------
    Foundation::Date currentDate() const override { return m_currentDate; }
    void setCurrentDate(Foundation::Date date) override { m_currentDate = date; }
    CalendarViewType currentCalendarViewType() const override { return m_currentCalendarViewType; }
    void setCurrentCalendarViewType(CalendarViewType type) override { m_currentCalendarViewType = type; }
    std::shared_ptr<CalendarChildViewProtocol> calendarContentView() const override {
        return m_calendarContentView.lock();
    }
    void loadCalendar(const std::shared_ptr<CalendarDataSource>& dataSource) override;
    void reloadCalendar(const std::shared_ptr<CalendarDataSource>& dataSource,
                        const ReportServiceOperations& operation) override;
    void updateHeader(Foundation::Date date) override;
    void showCalendarView(CalendarViewType type) override;
    void showDatePicker(const std::shared_ptr<UIKit::UIButton>& view) override;
    void showCalendarContentLoader() override { showContentLoader(); }
    void hideCalendarContentLoader() override { hideContentLoader(); }
    void showCalendarActionLoader() override { showActionLoader(); }
    void handleCalendarError(const Base::Error& error) override { handle(error); }

    // --- Loaders and the shared report screen --------------------------------------------------
    void hideAllLoaders() override;
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                         std::function<void()> completion) override {
        ActionLoadingProtocol::completeLoading(message, type, std::move(completion));
    }
    bool showSlowNetworkLabel() override { return true; }
    void refreshView() override;
    void performRecordAction(const ReportAction& action,
                             const RIRavaRodidirov::Reports::Record& record) override;
    void didInteract(const ReportInteraction& interaction) override;
    void updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>&) override {}
    void showActionLoading(const std::optional<std::string>& message) override { showActionLoader(message); }
    void networkFailureReloadData() override {}
    using ActionLoadingProtocol::completeLoading;
    using ActionLoadingProtocol::hideActionLoader;
    void showActionLoader() override { ActionLoadingProtocol::showActionLoader(); }
    void showActionLoader(const std::optional<std::string>& message) override {
        ActionLoadingProtocol::showActionLoader(message);
    }
    using BaseReportViewControllerProtocol::didSelect;

    // --- Buttons and popovers ------------------------------------------------------------------
    void addTapped();
    void searchTapped(UIKit::UIControl& button);
    // Closes a record list or detail popover on a tablet.
    void dismissPopover();
    void recenterPopoverView();
    // On a tablet a close takes away only the popover over the calendar; a
    // second close closes the calendar.
    void closeController() override;
    void presentationControllerDidDismiss(UIKit::UIPresentationController& controller) override;
    // The navigation bar's right items: add (rightmost) where the report
    // allows it, then search with the count of its conditions; the title
    // (the applied custom filter's name, else the report's) opens the
    // report's custom filters. Embedded, the same goes to the host page.
    void updateNavigationBar();

    // --- The title's custom filters --------------------------------------------------------
    // Made on first use.
    const std::shared_ptr<DropDownController>& dropDownController();
    // The host page's title item was tapped: the filters as a sheet.
    void toolbarTitleViewTapped();

private:
    void addHeaderBar();
    void addBottomBar();
    void addContentViewController();
    std::shared_ptr<CalendarChildViewProtocol> contentController();
    void updateBottomBar();
    // The presented navigation controller a popover step acts on; null on phones.
    UIKit::UINavigationController* presentedPopover() const;
    void tellHostHeight();
    // What an embedded calendar sends its host page: its right items and title.
    void configureEmbedPropertiesNavBar();
    std::string navigationTitle() const;

    std::shared_ptr<CalendarDataSource> m_dataSource;
    std::weak_ptr<CalendarChildViewProtocol> m_calendarContentView;
    std::shared_ptr<CalendarPresenterProtocol> m_presenter;
    Foundation::Date m_currentDate;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    CalendarViewType m_currentCalendarViewType = CalendarViewType::Month;
    std::shared_ptr<CalendarHeaderBar> m_headerBar;
    std::shared_ptr<CalendarBottomBar> m_bottomBar;
    std::shared_ptr<CalendarReportViewController> m_calendarListView;
    // Its answers reach the screen, which owns it.
    std::shared_ptr<CustomFilterTitleList> m_titleFilters;
    Foundation::ObserverToken m_orientationObserver;
};

}  // namespace plexora
