#include "Report/ReportActionFactory.h"

#include "Dispatcher/PageComponentBarItems.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"

namespace plexora {

ReportHeaderActionPresenter::~ReportHeaderActionPresenter() = default;

std::vector<std::shared_ptr<SwipeActionModel>> ReportActionFactory::Swipe::swipeActions(
    const std::optional<UIKit::UIFont>& titleFont) const {
    std::vector<std::shared_ptr<SwipeActionModel>> models;
    models.reserve(m_actions.size());
    for (const auto& action : m_actions)
        models.push_back(std::make_shared<SwipeActionModel>(action, titleFont));
    return models;
}

ReportActionFactory::Header::Header(std::weak_ptr<ReportHeaderActionPresenter> presenter)
    : m_presenter(std::move(presenter)) {}

void ReportActionFactory::Header::refreshActions() {
    auto presenter = m_presenter.lock();
    if (!presenter) {
        m_actions.clear();
        return;
    }
    const auto all = presenter->headerActions(presenter->presentedRecord());
    const std::size_t most = presenter->isReadingOfflineCopy() ? 1 : 2;
    m_actions = ReportActionUtility::displayableActions(all, most, true, true);
}

std::vector<PageComponentBarButtonItem> ReportActionFactory::Header::pageComponentBarButtonItems() const {
    std::vector<PageComponentBarButtonItem> items;
    std::weak_ptr<ReportHeaderActionPresenter> presenter = m_presenter;
    auto actions = m_actions;
    for (std::size_t i = m_actions.size(); i-- > 0;) {
        PageComponentBarButtonItem item(
            m_actions[i].icon(), [presenter, actions](PageComponentBarButtonItem& tapped) {
                auto owner = presenter.lock();
                if (owner && tapped.tag >= 0 && std::size_t(tapped.tag) < actions.size()) {
                    owner->didPerformHeaderAction(actions[std::size_t(tapped.tag)], nullptr);
                }
            });
        item.tag = long(i);
        items.push_back(std::move(item));
    }
    return items;
}

void ReportActionFactory::Header::headerMenuActionTapped(
    long tag, const std::shared_ptr<UIKit::UIBarButtonItem>& sender) {
    auto presenter = m_presenter.lock();
    if (!presenter || tag < 0 || std::size_t(tag) >= m_actions.size()) return;
    presenter->didPerformHeaderAction(m_actions[std::size_t(tag)], sender);
}

}  // namespace plexora
