#pragma once
// The calendar's month content. On a phone calendar without groups: the
// week-days row, an endless pager of scrollable months (six rows with event
// dots) and, under it, the selected date's label and record list, or a
// no-records label, or a loader while a turned-to month loads. On a tablet:
// the week-days row and a pager of months filling the screen, turned by the
// header's arrows.

#include "Calendar/CalendarProtocols.h"
#include "Calendar/Shared/CalendarReportProperty.h"

#include "Parent/ParentViewController.h"

#include <memory>

namespace plexora {

class BaseReportViewControllerProtocol;
class CalendarReportViewController;
class InfiniteDatePageController;
class QuickViewDataSource;
class WeekDaysRowView;

class MonthViewController final : public ParentViewController, public CalendarChildViewProtocol {
public:
    MonthViewController(std::shared_ptr<CalendarDataSource> dataSource, Foundation::Date viewDate);
    ~MonthViewController() override;

    void setPresenter(std::shared_ptr<CalendarChildViewPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    void setBaseReportViewProtocol(std::weak_ptr<BaseReportViewControllerProtocol> host) {
        m_baseReportViewProtocol = std::move(host);
    }

    // --- CalendarChildViewProtocol ----------------------------------------------------------
    void reloadUI(const std::shared_ptr<CalendarDataSource>& dataSource, Foundation::Date viewDate) override;
    const std::shared_ptr<CalendarDataSource>& dataSource() const override { return m_dataSource; }
    void setDataSource(std::shared_ptr<CalendarDataSource> dataSource) override {
        m_dataSource = std::move(dataSource);
    }
    Foundation::Date currentViewDate() const override { return m_currentViewDate; }
    void setCurrentViewDate(Foundation::Date date) override { m_currentViewDate = date; }
    CalendarViewType viewType() const override { return CalendarViewType::Month; }
    std::shared_ptr<CalendarChildViewPresenterProtocol> presenter() const override { return m_presenter; }
    std::shared_ptr<InfiniteDatePageProtocol> pageView() const override;
    std::shared_ptr<CalendarGridViewProtocol> gridView() const override { return m_gridView; }
    void setGridView(std::shared_ptr<CalendarGridViewProtocol> gridView) override {
        m_gridView = std::move(gridView);
    }
    void addCalendarView() override;
    UIKit::UIViewController& contentController() override { return *this; }

    // --- What the month presenter calls -----------------------------------------------------
    void showLoader();
    void stopLoader();
    void showRecordList(const std::shared_ptr<QuickViewDataSource>& dataSource);
    void showNoRecordsLabel();

    // What a person sees under the month.
    const std::shared_ptr<CalendarReportViewController>& recordList() const { return m_recordList; }
    UIKit::UILabel& noContentLabel();
    UIKit::UIButton& recordListDateLabel();
    UIKit::UIActivityIndicatorView& loader();
    WeekDaysRowView& weekDaysRowView();
    const std::shared_ptr<InfiniteDatePageController>& pager() const { return m_pageView; }

    void viewDidLoad() override;
    std::string className() const override { return "MonthViewController"; }

private:
    void createScrollableContentView();
    void clearGridCalendar();
    void clearScrollableCalendar();
    void addWeekDaysHeader();
    void addRecordListVC(const std::shared_ptr<QuickViewDataSource>& dataSource);
    void updateRecordListDateLabel(const QuickViewDataSource& dataSource);
    CalendarReportProperty recordListProperty(const QuickViewDataSource& dataSource) const;
    // Pins a view under the pager, to the container's bottom.
    void placeUnderMonth(UIKit::UIView& view, bool fullWidth);
    bool isPhoneScrollable() const;

    std::shared_ptr<CalendarReportViewController> m_recordList;
    std::shared_ptr<InfiniteDatePageController> m_pageView;
    std::shared_ptr<CalendarGridViewProtocol> m_gridView;
    Foundation::Date m_currentViewDate;
    std::shared_ptr<CalendarDataSource> m_dataSource;
    std::shared_ptr<CalendarChildViewPresenterProtocol> m_presenter;
    std::weak_ptr<BaseReportViewControllerProtocol> m_baseReportViewProtocol;
    std::shared_ptr<WeekDaysRowView> m_weekDaysRowView;
    std::shared_ptr<UIKit::UILabel> m_noContentLabel;
    std::shared_ptr<UIKit::UIButton> m_recordListDateLabel;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_loader;
    std::shared_ptr<UIKit::UIView> m_containerView;
    std::shared_ptr<UIKit::UIScrollView> m_contentScrollView;
};

// The month content's presenter: builds a month page per date for the
// pager, turns a selected date into its record list under the month, and
// tells the calendar presenter of selections, long presses and settled turns.
class MonthControllerPresenter final : public CalendarChildViewPresenterProtocol,
                                       public MonthViewDelegate,
                                       public std::enable_shared_from_this<MonthControllerPresenter> {
public:
    MonthControllerPresenter();
    ~MonthControllerPresenter() override;

    std::shared_ptr<CalendarChildViewProtocol> userInterface() const override {
        return m_userInterface.lock();
    }
    void setUserInterface(std::weak_ptr<CalendarChildViewProtocol> userInterface) override {
        m_userInterface = std::move(userInterface);
    }
    std::shared_ptr<CalendarChildViewDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CalendarChildViewDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }

    std::shared_ptr<UIKit::UIView> view(Foundation::Date date) override;
    void transitionCompleted(TransitionDirection direction, Foundation::Date date,
                             const std::shared_ptr<UIKit::UIView>& contentView) override;
    void monthDidSelect(Foundation::Date date, const std::optional<std::string>& group,
                        const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void monthDidLongPress(Foundation::Date date, const std::optional<std::string>& group) override;
    // Lists the records of the screen's current date again.
    void refreshRecordList();

    // --- The group grid's questions ---------------------------------------------------------
    // A group's month at the screen's date.
    CalendarViewModel viewModel(int groupIndex) const override;
    bool isEmptyGrid() const override;
    UIKit::CGFloat contentViewHeight() const override;

private:
    void createRecordListDataSource(Foundation::Date date);

    std::weak_ptr<CalendarChildViewDelegate> m_delegate;
    // The month screen holds this presenter; it is held weakly back.
    std::weak_ptr<CalendarChildViewProtocol> m_userInterface;
};

}  // namespace plexora
