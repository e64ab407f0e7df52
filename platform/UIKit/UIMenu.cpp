#include "UIKit/UIMenu.h"

namespace UIKit {

std::shared_ptr<UIAction> UIAction::make(std::string title, std::shared_ptr<UIImage> image, std::string identifier,
                                         UIMenuElementAttributes attributes, UIMenuElementState state, Handler handler) {
    auto action = std::make_shared<UIAction>();
    action->title = std::move(title);
    action->image = std::move(image);
    action->identifier = std::move(identifier);
    action->attributes = attributes;
    action->state = state;
    action->handler = std::move(handler);
    return action;
}

UIAction::~UIAction() = default;

bool UIAction::perform(void* sender) {
    if (has(attributes, UIMenuElementAttributes::disabled) || !handler) return false;
    auto keep = weak_from_this().lock();
    m_sender = sender;
    auto run = handler;
    run(*this);
    m_sender = nullptr;
    return true;
}

std::shared_ptr<UIMenu> UIMenu::make(std::string title, std::vector<UIMenuElement> children,
                                     std::shared_ptr<UIImage> image, UIMenuOptions options, std::string identifier) {
    auto menu = std::make_shared<UIMenu>();
    menu->title = std::move(title);
    menu->children = std::move(children);
    menu->image = std::move(image);
    menu->options = options;
    menu->identifier = std::move(identifier);
    return menu;
}

UIMenu::~UIMenu() = default;

std::shared_ptr<UIAction> UIMenu::action(const std::string& wanted) const {
    for (const auto& child : children) {
        if (auto* a = std::get_if<std::shared_ptr<UIAction>>(&child)) {
            if (*a && (*a)->title == wanted) return *a;
        } else if (auto* m = std::get_if<std::shared_ptr<UIMenu>>(&child); m && *m) {
            if (auto found = (*m)->action(wanted)) return found;
        }
    }
    return nullptr;
}

std::vector<std::string> UIMenu::titles() const {
    std::vector<std::string> result;
    for (const auto& child : children) {
        if (auto* a = std::get_if<std::shared_ptr<UIAction>>(&child)) {
            if (*a && !has((*a)->attributes, UIMenuElementAttributes::hidden)) result.push_back((*a)->title);
        } else if (auto* m = std::get_if<std::shared_ptr<UIMenu>>(&child); m && *m) {
            result.push_back((*m)->title);
        }
    }
    return result;
}

}  // namespace UIKit
