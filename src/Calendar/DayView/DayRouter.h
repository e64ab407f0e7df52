#pragma once
// One day as a small module: the day view, its presenter, which passes taps
// on blocks, the collapse button and a dragged new event's range on to the
// calendar with the day's group, and the router that built them.

#include "Calendar/DayView/DayView.h"

#include <memory>

namespace plexora {

class DayViewDelegate;

class DayRouter final {
public:
    // The day view of the model, reporting to the delegate (held weakly).
    static std::shared_ptr<DayView> createModule(const DayViewModel& viewModel,
                                                 const std::weak_ptr<DayViewDelegate>& delegate);
    // Held weakly: the view holds its presenter, which holds this router.
    std::shared_ptr<DayViewProtocol> view() const { return m_view.lock(); }

private:
    std::weak_ptr<DayViewProtocol> m_view;
};

class DayPresenter final : public DayPresenterProtocol {
public:
    explicit DayPresenter(DayViewModel viewModel);
    ~DayPresenter() override;

    void setRouter(std::shared_ptr<DayRouter> router) { m_router = std::move(router); }
    void setDelegate(std::weak_ptr<DayViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<DayViewProtocol> view() const { return m_view.lock(); }
    // Shows the presenter's day on the view.
    void setView(std::weak_ptr<DayViewProtocol> view);

    void itemDidSelect(const std::optional<std::vector<EventModel>>& events,
                       const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void showLessTapped() override;
    void addNewEvent(Foundation::Date startTime, Foundation::Date endTime) override;

private:
    // The group of the day the view shows now (a grid cell may have replaced it).
    std::optional<std::string> shownGroup() const;

    std::shared_ptr<DayRouter> m_router;
    DayViewModel m_viewModel;
    DayViewDataSource m_dataSource;
    std::weak_ptr<DayViewDelegate> m_delegate;
    std::weak_ptr<DayViewProtocol> m_view;
};

}  // namespace plexora
