#pragma once
// How the parts of the calendar module talk: the screen as its presenter
// drives it, the presenter as the screen, the bars and the interactor call
// it, the delegate protocols the month, week and day contents report to, and
// the contracts every content controller, content presenter and the endless
// date pager share.

#include "Calendar/CalendarGridProtocols.h"
#include "Calendar/Shared/CalendarConstants.h"

#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"
#include "Report/ReportFooter/ReportFooterViewProtocol.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Foundation/Date.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class CalendarDataSource;
class CalendarChildViewPresenterProtocol;

// --- What the contents report ------------------------------------------------------------

class MonthViewDelegate {
public:
    virtual ~MonthViewDelegate();
    virtual void monthDidSelect(Foundation::Date date, const std::optional<std::string>& group,
                                const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void monthDidLongPress(Foundation::Date date, const std::optional<std::string>& group) = 0;
};

// Also what the week view reports.
class GridMonthViewDelegate {
public:
    virtual ~GridMonthViewDelegate();
    virtual void eventTapped(const std::string& recordID, const std::optional<std::string>& group,
                             const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void eventsTapped(const std::vector<std::string>& recordIDs, Foundation::Date eventsDate,
                              const std::optional<std::string>& group,
                              const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void addNewEvent(Foundation::Date viewDate) = 0;
};

class DayViewDelegate {
public:
    virtual ~DayViewDelegate();
    virtual void eventTapped(const std::string& recordID, const std::optional<std::string>& group,
                             const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void eventsTapped(const std::vector<std::string>& recordIDs, Foundation::Date eventsDate,
                              const std::optional<std::string>& group,
                              const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void dayViewCollapseTapped() = 0;
    virtual void addNewEvent(Foundation::Date startTime, Foundation::Date endTime,
                             const std::optional<std::string>& group) = 0;
};

class CalendarChildViewDelegate : public DayViewDelegate,
                                  public GridMonthViewDelegate,
                                  public MonthViewDelegate {
public:
    ~CalendarChildViewDelegate() override;
    using DayViewDelegate::addNewEvent;
    using GridMonthViewDelegate::addNewEvent;
    using GridMonthViewDelegate::eventsTapped;
    using GridMonthViewDelegate::eventTapped;
    // A page turn ended: the header shows its date.
    virtual void viewDidChange(CalendarViewType type, Foundation::Date date) = 0;
    // Page turns settled on a date (the name is spelt as the contents know it).
    virtual void viewTransitionCompled(CalendarViewType type, Foundation::Date date) = 0;
};

class CalendarDatePickerDelegate {
public:
    virtual ~CalendarDatePickerDelegate();
    virtual void didSelectDate(Foundation::Date date) = 0;
};

// --- The presenter -------------------------------------------------------------------------

class CalendarPresenterProtocol : public virtual CustomFilterPresenterProtocol {
public:
    virtual ~CalendarPresenterProtocol();
    virtual void viewHasLoaded() = 0;
    virtual void bottomBarSegmentTapped(CalendarViewType viewType) = 0;
    virtual void todayTapped() = 0;
    virtual void headerTapped(const std::shared_ptr<UIKit::UIButton>& view) = 0;
    virtual void refresh(Foundation::Date date) = 0;
    virtual void nextTapped() = 0;
    virtual void previousTapped() = 0;
    virtual void performAddAction() = 0;
    // The search button: the search screen, or first the modify, clear and
    // cancel menu while a search stands.
    virtual void performSearchAction(UIKit::UIView& sender) = 0;
    virtual void performFilterAction(UIKit::UIView& sender) = 0;
    // An action chosen in a record list of the calendar, as a row tap.
    virtual void didPerformRecordAction(const ReportAction& action,
                                        const RIRavaRodidirov::Reports::Record& record) = 0;
    virtual void didInteract(const ReportInteraction& interaction) = 0;
};

class CalendarInteractorOutputProtocol {
public:
    virtual ~CalendarInteractorOutputProtocol();
    virtual Foundation::Date currentDate() const = 0;
    virtual const std::optional<RIRavaRodidirov::Reports::CalendarGroup>& currentCalendarGroup() const = 0;
    virtual void setCurrentCalendarGroup(std::optional<RIRavaRodidirov::Reports::CalendarGroup> group) = 0;
    virtual void dataLoaded(const Base::Error& error) = 0;
};

// --- The contents and the pager --------------------------------------------------------------

enum class TransitionDirection { Next, Previous, Same };

class InfinitePageInputProtocol {
public:
    virtual ~InfinitePageInputProtocol();
    // The page content for a date.
    virtual std::shared_ptr<UIKit::UIView> view(Foundation::Date date) = 0;
};

class InfinitePageOutputProtocol {
public:
    virtual ~InfinitePageOutputProtocol();
    virtual void transitionsBegin(TransitionDirection direction, Foundation::Date date) = 0;
    virtual void transitionAnimationCompleted(TransitionDirection direction, Foundation::Date date) = 0;
    virtual void transitionCompleted(TransitionDirection direction, Foundation::Date date,
                                     const std::shared_ptr<UIKit::UIView>& contentView) = 0;
};

// The endless pager as its content controller reaches it.
class InfiniteDatePageProtocol {
public:
    virtual ~InfiniteDatePageProtocol();
    virtual Foundation::Date currentDate() const = 0;
    virtual void refresh(Foundation::Date date) = 0;
    virtual void selectMonthViewDate(Foundation::Date date) = 0;
};

// A month, week or day content controller of the calendar screen.
class CalendarChildViewProtocol {
public:
    virtual ~CalendarChildViewProtocol();
    virtual void configureUI();
    virtual void reloadUI(const std::shared_ptr<CalendarDataSource>& dataSource, Foundation::Date viewDate);
    // Takes the controller off the calendar screen.
    virtual void clear();
    virtual const std::shared_ptr<CalendarDataSource>& dataSource() const = 0;
    virtual void setDataSource(std::shared_ptr<CalendarDataSource> dataSource) = 0;
    virtual Foundation::Date currentViewDate() const = 0;
    virtual void setCurrentViewDate(Foundation::Date date) = 0;
    virtual CalendarViewType viewType() const = 0;
    virtual std::shared_ptr<CalendarChildViewPresenterProtocol> presenter() const = 0;
    virtual std::shared_ptr<InfiniteDatePageProtocol> pageView() const = 0;
    virtual void addCalendarView() = 0;
    // The group grid when one is shown.
    virtual std::shared_ptr<CalendarGridViewProtocol> gridView() const = 0;
    virtual void setGridView(std::shared_ptr<CalendarGridViewProtocol> gridView) = 0;
    // Adds the group grid over the whole safe area.
    virtual void addMultipleGridsCalendar();
    // The controller itself.
    virtual UIKit::UIViewController& contentController() = 0;
};

class CalendarChildViewPresenterProtocol : public CalendarGridViewInputProtocols,
                                           public InfinitePageInputProtocol,
                                           public InfinitePageOutputProtocol {
public:
    ~CalendarChildViewPresenterProtocol() override;
    virtual std::shared_ptr<CalendarChildViewProtocol> userInterface() const = 0;
    virtual void setUserInterface(std::weak_ptr<CalendarChildViewProtocol> userInterface) = 0;
    virtual std::shared_ptr<CalendarChildViewDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<CalendarChildViewDelegate> delegate) = 0;
    // Lays the content out.
    virtual void viewHasLoaded();
    // The grid's questions every content answers alike.
    CalendarViewType calendarViewType() const override;
    int numberOfItems() const override;
    int maxNumberOfItemsPerRow() const override;
    UIKit::CGFloat expandedViewHeight() const override { return 0; }
    bool containsExpandedView() const override { return false; }
    CalendarViewModel expandedViewModel(int index) const override;
    void transitionsBegin(TransitionDirection, Foundation::Date) override {}
    // Tells the delegate the page's date.
    void transitionAnimationCompleted(TransitionDirection direction, Foundation::Date date) override;
};

// --- The screen -------------------------------------------------------------------------------

class CalendarViewProtocol : public ReportLoadingView, public ReportFooterViewProtocol {
public:
    ~CalendarViewProtocol() override;
    virtual Foundation::Date currentDate() const = 0;
    virtual void setCurrentDate(Foundation::Date date) = 0;
    virtual CalendarViewType currentCalendarViewType() const = 0;
    virtual void setCurrentCalendarViewType(CalendarViewType type) = 0;
    virtual std::shared_ptr<CalendarChildViewProtocol> calendarContentView() const = 0;
    virtual void loadCalendar(const std::shared_ptr<CalendarDataSource>& dataSource) = 0;
    virtual void reloadCalendar(const std::shared_ptr<CalendarDataSource>& dataSource,
                                const ReportServiceOperations& operation) = 0;
    virtual void updateHeader(Foundation::Date date) = 0;
    virtual void showCalendarView(CalendarViewType type) = 0;
    virtual void showDatePicker(const std::shared_ptr<UIKit::UIButton>& view) = 0;
    virtual void showCalendarContentLoader() = 0;
    virtual void hideCalendarContentLoader() = 0;
    virtual void showCalendarActionLoader() = 0;
    virtual void handleCalendarError(const Base::Error& error) = 0;
};

}  // namespace plexora
