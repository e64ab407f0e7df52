#include "Calendar/DayView/DayRouter.h"

#include "Calendar/CalendarProtocols.h"

namespace plexora {

std::shared_ptr<DayView> DayRouter::createModule(const DayViewModel& viewModel,
                                                 const std::weak_ptr<DayViewDelegate>& delegate) {
    auto router = std::make_shared<DayRouter>();
    auto presenter = std::make_shared<DayPresenter>(viewModel);
    presenter->setRouter(router);
    presenter->setDelegate(delegate);
    auto view = UIKit::UIView::make<DayView>(presenter);
    presenter->setView(view);
    router->m_view = view;
    return view;
}

DayPresenter::DayPresenter(DayViewModel viewModel)
    : m_viewModel(std::move(viewModel)), m_dataSource{DayViewModel::placeholder()} {}

DayPresenter::~DayPresenter() = default;

void DayPresenter::setView(std::weak_ptr<DayViewProtocol> view) {
    m_view = std::move(view);
    m_dataSource = DayViewDataSource{m_viewModel};
    if (auto shown = m_view.lock()) shown->refreshUI(m_dataSource);
}

std::optional<std::string> DayPresenter::shownGroup() const {
    auto shown = m_view.lock();
    if (!shown || !shown->dataSource().viewModel.groupModel) return std::nullopt;
    return shown->dataSource().viewModel.groupModel->groupName;
}

void DayPresenter::itemDidSelect(const std::optional<std::vector<EventModel>>& events,
                                 const std::shared_ptr<UIKit::UIView>& sourceView) {
    auto shown = m_view.lock();
    if (!shown || !events || events->empty()) return;
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    const auto group = shownGroup();
    if (events->size() == 1) {
        delegate->eventTapped(events->front().recordID, group, sourceView);
        return;
    }
    std::vector<std::string> recordIDs;
    for (const auto& event : *events) recordIDs.push_back(event.recordID);
    delegate->eventsTapped(recordIDs, shown->dataSource().viewModel.viewDate, group, sourceView);
}

void DayPresenter::showLessTapped() {
    if (auto delegate = m_delegate.lock()) delegate->dayViewCollapseTapped();
}

void DayPresenter::addNewEvent(Foundation::Date startTime, Foundation::Date endTime) {
    if (auto delegate = m_delegate.lock()) delegate->addNewEvent(startTime, endTime, shownGroup());
}

}  // namespace plexora
