#pragma once
// The calendar's month content. On a phone calendar without groups: the
// week-days row, an endless pager of scrollable months (six rows with event
// dots) and, under it, the selected date's label and record list, or a
// no-records label, or a loader while a turned-to month loads. On a tablet:
// the week-days row and a pager of months filling the screen, turned by the
// header's arrows.

#include "Calendar/CalendarContentPresenter.h"
#include "Calendar/CalendarContentViewController.h"
#include "Calendar/Shared/CalendarReportProperty.h"

#include <memory>

namespace plexora {

class BaseReportViewControllerProtocol;
class CalendarReportViewController;
class QuickViewDataSource;
class WeekDaysRowView;

class MonthViewController final : public CalendarContentViewController {
public:
    MonthViewController(std::shared_ptr<CalendarDataSource> dataSource, Foundation::Date viewDate);
    ~MonthViewController() override;

    void setBaseReportViewProtocol(std::weak_ptr<BaseReportViewControllerProtocol> host) {
        m_baseReportViewProtocol = std::move(host);
    }

    // --- CalendarChildViewProtocol ----------------------------------------------------------
    void reloadUI(const std::shared_ptr<CalendarDataSource>& dataSource, Foundation::Date viewDate) override;
    // The week-days row and the pager inside the month's own scroll view.
    void addCalendarView() override;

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
class MonthControllerPresenter final : public CalendarContentPresenter,
                                       public MonthViewDelegate,
                                       public std::enable_shared_from_this<MonthControllerPresenter> {
public:
    MonthControllerPresenter();
    ~MonthControllerPresenter() override;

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
    UIKit::CGFloat contentViewHeight() const override;

private:
    void createRecordListDataSource(Foundation::Date date);
};

}  // namespace plexora
