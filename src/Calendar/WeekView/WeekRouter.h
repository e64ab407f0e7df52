#pragma once
// One week as a small module: the week view, its presenter, which passes
// taps on chips and long presses on days on to the calendar with the
// week's group, and the router that built them.

#include "Calendar/WeekView/WeekView.h"

#include <memory>

namespace plexora {

class GridMonthViewDelegate;
// The week reports what the grid month does: taps on events and a day to add on.
using WeekViewDelegate = GridMonthViewDelegate;

class WeekRouter final {
public:
    // The week view of the model, reporting to the delegate (held weakly).
    static std::shared_ptr<WeekView> createModule(const WeekViewModel& viewModel,
                                                  const std::weak_ptr<WeekViewDelegate>& delegate);
    // Held weakly: the view holds its presenter, which holds this router.
    std::shared_ptr<WeekViewProtocol> view() const { return m_view.lock(); }

private:
    std::weak_ptr<WeekViewProtocol> m_view;
};

class WeekPresenter final : public WeekPresenterProtocol {
public:
    explicit WeekPresenter(WeekViewModel viewModel);
    ~WeekPresenter() override;

    void setRouter(std::shared_ptr<WeekRouter> router) { m_router = std::move(router); }
    void setDelegate(std::weak_ptr<WeekViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Shows the presenter's week on the view.
    void setView(std::weak_ptr<WeekViewProtocol> view);

    void recordIDsTapped(const std::vector<std::string>& recordIDs, Foundation::Date selectedDate,
                         const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void addNewEvent(Foundation::Date viewDate) override;

private:
    WeekViewModel m_viewModel;
    std::weak_ptr<WeekViewDelegate> m_delegate;
    WeekDataSource m_dataSource;
    std::shared_ptr<WeekRouter> m_router;
    std::weak_ptr<WeekViewProtocol> m_view;
};

}  // namespace plexora
