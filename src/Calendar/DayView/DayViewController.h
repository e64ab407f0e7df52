#pragma once
// The calendar's day content: an endless pager of day timelines, one day
// module per page built from the calendar report's events of that date;
// the content presenter also answers the group grid's questions about a
// grouped calendar's days.

#include "Calendar/CalendarProtocols.h"
#include "Calendar/DayView/DayEventModel.h"

#include "Parent/ParentViewController.h"

#include <memory>

namespace plexora {

class InfiniteDatePageController;

class DayViewController final : public ParentViewController, public CalendarChildViewProtocol {
public:
    DayViewController(std::shared_ptr<CalendarDataSource> dataSource, Foundation::Date viewDate);
    ~DayViewController() override;

    void setPresenter(std::shared_ptr<CalendarChildViewPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }

    const std::shared_ptr<CalendarDataSource>& dataSource() const override { return m_dataSource; }
    void setDataSource(std::shared_ptr<CalendarDataSource> dataSource) override {
        m_dataSource = std::move(dataSource);
    }
    Foundation::Date currentViewDate() const override { return m_currentViewDate; }
    void setCurrentViewDate(Foundation::Date date) override { m_currentViewDate = date; }
    CalendarViewType viewType() const override { return CalendarViewType::Day; }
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
    std::string className() const override { return "DayViewController"; }

private:
    std::shared_ptr<CalendarDataSource> m_dataSource;
    Foundation::Date m_currentViewDate;
    std::shared_ptr<InfiniteDatePageController> m_pageView;
    std::shared_ptr<CalendarGridViewProtocol> m_gridView;
    std::shared_ptr<CalendarChildViewPresenterProtocol> m_presenter;
};

class DayControllerPresenter final : public CalendarChildViewPresenterProtocol,
                                     public std::enable_shared_from_this<DayControllerPresenter> {
public:
    DayControllerPresenter();
    ~DayControllerPresenter() override;

    // The day screen holds this presenter; it is held weakly back.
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

    // The page of a date: the whole report's events of that day.
    std::shared_ptr<UIKit::UIView> view(Foundation::Date date) override;
    void transitionCompleted(TransitionDirection direction, Foundation::Date date,
                             const std::shared_ptr<UIKit::UIView>& contentView) override;

    // --- The group grid's questions ---------------------------------------------------------
    // A group's day at the screen's date: collapsed on phones, or expanded.
    CalendarViewModel viewModel(int groupIndex) const override { return dayModel(groupIndex); }
    CalendarViewModel expandedViewModel(int groupIndex) const override;
    bool isEmptyGrid() const override;
    bool containsExpandedView() const override;
    UIKit::CGFloat contentViewHeight() const override;
    UIKit::CGFloat expandedViewHeight() const override { return 1600; }

private:
    bool isCollapsibleGrid() const;
    DayViewModel dayModel(int groupIndex) const;

    std::weak_ptr<CalendarChildViewProtocol> m_userInterface;
    std::weak_ptr<CalendarChildViewDelegate> m_delegate;
};

}  // namespace plexora
