/*
 * Builds one week page and passes its taps on. createModule returns nothing but the view, so the
 * view has to keep the presenter alive, and through it the router; the links back to the view and
 * out to the delegate are weak, so no ownership cycle forms. setView replaces the presenter's
 * placeholder week with the real one and shows it at once.
 */
#include "Calendar/WeekView/WeekRouter.h"

#include "Calendar/CalendarProtocols.h"

namespace plexora {

std::shared_ptr<WeekView> WeekRouter::createModule(const WeekViewModel& viewModel,
                                                   const std::weak_ptr<WeekViewDelegate>& delegate) {
    auto router = std::make_shared<WeekRouter>();
    auto view = UIKit::UIView::make<WeekView>(WeekDataSource{viewModel});
    router->m_view = view;
    auto presenter = std::make_shared<WeekPresenter>(viewModel);
    presenter->setDelegate(delegate);
    presenter->setView(view);
    view->setPresenter(presenter);
    presenter->setRouter(router);
    return view;
}

WeekPresenter::WeekPresenter(WeekViewModel viewModel)
    : m_viewModel(std::move(viewModel)), m_dataSource{WeekViewModel::placeholder()} {}

WeekPresenter::~WeekPresenter() = default;

void WeekPresenter::setView(std::weak_ptr<WeekViewProtocol> view) {
    m_view = std::move(view);
    m_dataSource = WeekDataSource{m_viewModel};
    if (auto shown = m_view.lock()) shown->refreshUI(m_dataSource);
}

void WeekPresenter::recordIDsTapped(const std::vector<std::string>& recordIDs, Foundation::Date selectedDate,
                                    const std::shared_ptr<UIKit::UIView>& sourceView) {
    // With no ids, or once the delegate is gone, the tap is dropped.
    if (recordIDs.empty()) return;
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    std::optional<std::string> group;
    // The group name is read from the week on screen; a view that is gone or shows no group sends
    // none.
    if (auto shown = m_view.lock(); shown && shown->dataSource().viewModel.groupModel)
        group = shown->dataSource().viewModel.groupModel->groupName;
    // One id opens that single event; two or more go out together with the selected day.
    if (recordIDs.size() == 1) {
        delegate->eventTapped(recordIDs.front(), group, sourceView);
    } else {
        delegate->eventsTapped(recordIDs, selectedDate, group, sourceView);
    }
}

void WeekPresenter::addNewEvent(Foundation::Date viewDate) {
    if (auto delegate = m_delegate.lock()) delegate->addNewEvent(viewDate);
}

}  // namespace plexora
