#include "UIKit/UIToolbar.h"

#include "UIKit/UIBarButtonItem.h"

namespace UIKit {

UIToolbar::UIToolbar() : UIView(CGRect{0, 0, 0, defaultHeight}) {}
UIToolbar::UIToolbar(CGRect frame) : UIView(frame) {}
UIToolbar::~UIToolbar() = default;

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    m_items = std::move(items);
    for (auto& item : m_items) {
        if (item) item->setPlacedView(sharedView());
    }
    setNeedsLayout();
}

std::shared_ptr<UIBarButtonItem> UIToolbar::item(const std::string& title) const {
    for (auto& item : m_items) {
        if (item && item->title() == title) return item;
    }
    return nullptr;
}

CGSize UIToolbar::sizeThatFits(CGSize size) const { return {size.width, defaultHeight}; }

std::vector<std::string> UIToolbar::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    std::string titles;
    for (auto& item : m_items) {
        if (!item || item->isSpace()) continue;
        if (!titles.empty()) titles += ",";
        titles += item->title();
    }
    attributes.push_back("items=" + titles);
    return attributes;
}

}  // namespace UIKit
