#include "UIKit/UIToolbar.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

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

// An empty background image on a bar that is not translucent leaves the bar
// opaque in its tint (white, or black for the black style, without one), as
// the platform does; the rest of a bar's chrome is not drawn here.
void UIToolbar::renderContent(CGContext& context) const {
    UIView::renderContent(context);
    const bool emptyImage =
        m_backgroundImage && (m_backgroundImage->size().width <= 0 || m_backgroundImage->size().height <= 0);
    if (!emptyImage || m_translucent || backgroundColor()) return;
    context.setFillColor(
        m_barTintColor.value_or(m_barStyle == UIBarStyle::black ? UIColor::black() : UIColor::white()));
    context.fill(bounds());
}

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
