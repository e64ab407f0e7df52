#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButton.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

namespace plexora {

ChoiceSelectionBarButtonItem::ChoiceSelectionBarButtonItem() = default;
ChoiceSelectionBarButtonItem::~ChoiceSelectionBarButtonItem() = default;

std::shared_ptr<ChoiceSelectionBarButtonItem> ChoiceSelectionBarButtonItem::make(
    std::shared_ptr<UIKit::UIImage> image, Action action) {
    auto item = std::make_shared<ChoiceSelectionBarButtonItem>();
    item->m_image = std::move(image);
    item->m_action = std::move(action);
    item->m_button = UIKit::UIView::make<ChoiceSelectionBarButton>(item);
    return item;
}

std::shared_ptr<ChoiceSelectionBarButtonItem> ChoiceSelectionBarButtonItem::make(std::string title,
                                                                                 Style style, Action action) {
    auto item = std::make_shared<ChoiceSelectionBarButtonItem>();
    item->m_title = std::move(title);
    item->m_style = style;
    item->m_action = std::move(action);
    item->m_button = UIKit::UIView::make<ChoiceSelectionBarButton>(item);
    return item;
}

void ChoiceSelectionBarButtonItem::setBadge(std::string badge) {
    m_badge = std::move(badge);
    if (m_button) m_button->showBadge(m_badge);
}

}  // namespace plexora
