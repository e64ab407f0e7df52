/*
 * Keeps the items and the selected one for a bar whose taps belong to its owner. With a tap
 * handler set, tapItem only reports the index; without one it selects the item itself.
 */
#include "UIKit/UITabBar.h"

#include "UIKit/UITabBarItem.h"

namespace UIKit {

UITabBar::UITabBar() : UIView(CGRect{0, 0, 0, defaultHeight}) {}
UITabBar::~UITabBar() = default;

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items, bool) {
    m_items = std::move(items);
    auto selected = m_selectedItem.lock();
    bool stillThere = false;
    for (auto& item : m_items) stillThere = stillThere || item == selected;
    // m_selectedItem is weak, yet an item no longer in the bar must not stay selected while others
    // keep it alive.
    if (!stillThere) m_selectedItem.reset();
    setNeedsLayout();
}

bool UITabBar::tapItem(size_t index) {
    if (index >= m_items.size() || isHidden() || !m_items[index]->isEnabled()) return false;
    if (m_onTap) {
        // Called through a copy, since the handler may replace m_onTap while it runs.
        auto handler = m_onTap;
        handler(index);
    } else {
        m_selectedItem = m_items[index];
    }
    return true;
}

CGSize UITabBar::sizeThatFits(CGSize size) const { return {size.width, defaultHeight}; }

std::vector<std::string> UITabBar::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    std::string titles;
    auto selected = m_selectedItem.lock();
    for (auto& item : m_items) {
        if (!titles.empty()) titles += ",";
        titles += item == selected ? "[" + item->title() + "]" : item->title();
        if (item->badgeValue()) titles += "(" + *item->badgeValue() + ")";
    }
    attributes.push_back("items=" + titles);
    return attributes;
}

}  // namespace UIKit
