#include "UIKit/UIBarItem.h"

namespace UIKit {

UIBarItem::UIBarItem() = default;
UIBarItem::~UIBarItem() = default;

Attributes UIBarItem::titleTextAttributes(UIControlState state) const {
    if (auto it = m_titleAttributes.find(state); it != m_titleAttributes.end()) return it->second;
    if (auto it = m_titleAttributes.find(UIControlState::normal); it != m_titleAttributes.end()) return it->second;
    return {};
}

void UIBarItem::setTitleTextAttributes(Attributes attributes, UIControlState state) {
    m_titleAttributes[state] = std::move(attributes);
}

}  // namespace UIKit
