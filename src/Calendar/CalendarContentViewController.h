#pragma once
// What the calendar's month, week and day contents share: the calendar's
// data source and the date they show, their presenter, and the endless date
// pager or the group grid they host. Week and day fill themselves with the
// pager of their view type; the month lays its own views around it.

#include "Calendar/CalendarProtocols.h"

#include "Parent/ParentViewController.h"

#include <memory>

namespace plexora {

class InfiniteDatePageController;

class CalendarContentViewController : public ParentViewController, public CalendarChildViewProtocol {
public:
    ~CalendarContentViewController() override;

    void setPresenter(std::shared_ptr<CalendarChildViewPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }

    const std::shared_ptr<CalendarDataSource>& dataSource() const override { return m_dataSource; }
    void setDataSource(std::shared_ptr<CalendarDataSource> dataSource) override {
        m_dataSource = std::move(dataSource);
    }
    Foundation::Date currentViewDate() const override { return m_currentViewDate; }
    void setCurrentViewDate(Foundation::Date date) override { m_currentViewDate = date; }
    CalendarViewType viewType() const override { return m_viewType; }
    std::shared_ptr<CalendarChildViewPresenterProtocol> presenter() const override { return m_presenter; }
    std::shared_ptr<InfiniteDatePageProtocol> pageView() const override;
    std::shared_ptr<CalendarGridViewProtocol> gridView() const override { return m_gridView; }
    void setGridView(std::shared_ptr<CalendarGridViewProtocol> gridView) override {
        m_gridView = std::move(gridView);
    }
    // The pager of the view type over the whole view.
    void addCalendarView() override;
    UIKit::UIViewController& contentController() override { return *this; }
    const std::shared_ptr<InfiniteDatePageController>& pager() const { return m_pageView; }

    void viewDidLoad() override;

protected:
    CalendarContentViewController(std::shared_ptr<CalendarDataSource> dataSource, Foundation::Date viewDate,
                                  CalendarViewType viewType);

    std::shared_ptr<CalendarDataSource> m_dataSource;
    Foundation::Date m_currentViewDate;
    std::shared_ptr<InfiniteDatePageController> m_pageView;
    std::shared_ptr<CalendarGridViewProtocol> m_gridView;
    std::shared_ptr<CalendarChildViewPresenterProtocol> m_presenter;

private:
    CalendarViewType m_viewType;
};

}  // namespace plexora
