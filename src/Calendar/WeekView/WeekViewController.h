#pragma once
// The calendar's week content: an endless pager of weeks, one week
// module per page built from the calendar report's events containing the date;
// the content presenter also answers the group grid's questions about a
// grouped calendar's weeks.

#include "Calendar/CalendarProtocols.h"
#include "Calendar/WeekView/WeekViewModel.h"

#include "Parent/ParentViewController.h"

#include <memory>

namespace plexora {

class InfiniteDatePageController;

class WeekViewController final : public ParentViewController, public CalendarChildViewProtocol {
public:
    WeekViewController(std::shared_ptr<CalendarDataSource> dataSource, Foundation::Date viewDate);
    ~WeekViewController() override;

    void setPresenter(std::shared_ptr<CalendarChildViewPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }

    const std::shared_ptr<CalendarDataSource>& dataSource() const override { return m_dataSource; }
    void setDataSource(std::shared_ptr<CalendarDataSource> dataSource) override {
        m_dataSource = std::move(dataSource);
    }
    Foundation::Date currentViewDate() const override { return m_currentViewDate; }
    void setCurrentViewDate(Foundation::Date date) override { m_currentViewDate = date; }
    CalendarViewType viewType() const override { return CalendarViewType::Week; }
    std::shared_ptr<CalendarChildViewPresenterProtocol> presenter() const override { return m_presenter; }
    std::shared_ptr<InfiniteDatePageProtocol> pageView() const override;
    std::shared_ptr<CalendarGridViewProtocol> gridView() const override { return m_gridView; }
    void setGridView(std::shared_ptr<CalendarGridViewProtocol> gridView) override {
        m_gridView = std::move(gridView);
    }
    void addCalendarView() override;
    UIKit::UIViewController& contentController() override { return *this; }
    const std::shared_ptr<InfiniteDatePageController>& pager() const { return m_pageView; }

    void viewDidLoad() override;
    std::string className() const override { return "WeekViewController"; }

private:
    std::shared_ptr<CalendarDataSource> m_dataSource;
    Foundation::Date m_currentViewDate;
    std::shared_ptr<InfiniteDatePageController> m_pageView;
    std::shared_ptr<CalendarGridViewProtocol> m_gridView;
    std::shared_ptr<CalendarChildViewPresenterProtocol> m_presenter;
};

class WeekControllerPresenter final : public CalendarChildViewPresenterProtocol,
                                      public std::enable_shared_from_this<WeekControllerPresenter> {
public:
    WeekControllerPresenter();
    ~WeekControllerPresenter() override;

    // The week screen holds this presenter; it is held weakly back.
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

    // The page of the week holding a date, with the whole report's events.
    std::shared_ptr<UIKit::UIView> view(Foundation::Date date) override;
    void transitionCompleted(TransitionDirection direction, Foundation::Date date,
                             const std::shared_ptr<UIKit::UIView>& contentView) override;

    // --- The group grid's questions ---------------------------------------------------------
    // A group's week at the screen's date.
    CalendarViewModel viewModel(int groupIndex) const override;
    bool isEmptyGrid() const override;
    UIKit::CGFloat contentViewHeight() const override;

private:
    std::weak_ptr<CalendarChildViewProtocol> m_userInterface;
    std::weak_ptr<CalendarChildViewDelegate> m_delegate;
};

}  // namespace plexora
