#include "UIKit/UIBarButtonItem.h"

#include "UIKit/UIMenu.h"
#include "UIKit/UIView.h"

namespace UIKit {

namespace {
const char* systemTitle(UIBarButtonSystemItem item) {
    switch (item) {
        case UIBarButtonSystemItem::done: return "Done";
        case UIBarButtonSystemItem::cancel: return "Cancel";
        case UIBarButtonSystemItem::edit: return "Edit";
        case UIBarButtonSystemItem::save: return "Save";
        case UIBarButtonSystemItem::undo: return "Undo";
        case UIBarButtonSystemItem::redo: return "Redo";
        default: return "";
    }
}

// What the platform reads out for the items that show a symbol, not a title.
const char* systemAccessibilityLabel(UIBarButtonSystemItem item) {
    switch (item) {
        case UIBarButtonSystemItem::add:
            return "Add";
        case UIBarButtonSystemItem::trash:
            return "Delete";
        default:
            return "";
    }
}
}  // namespace

UIBarButtonItem::UIBarButtonItem() = default;
UIBarButtonItem::~UIBarButtonItem() = default;

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withTitle(std::string title, UIBarButtonItemStyle style,
                                                            Handler handler) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->setTitle(std::move(title));
    item->m_style = style;
    item->m_handler = std::move(handler);
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withImage(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style,
                                                            Handler handler) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->setImage(std::move(image));
    item->m_style = style;
    item->m_handler = std::move(handler);
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withSystemItem(UIBarButtonSystemItem systemItem, Handler handler) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->m_systemItem = systemItem;
    item->setTitle(systemTitle(systemItem));
    item->setAccessibilityLabel(systemAccessibilityLabel(systemItem));
    if (systemItem == UIBarButtonSystemItem::done || systemItem == UIBarButtonSystemItem::save) {
        item->m_style = UIBarButtonItemStyle::done;
    }
    item->m_handler = std::move(handler);
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withCustomView(std::shared_ptr<UIView> view) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->m_customView = std::move(view);
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withPrimaryAction(std::shared_ptr<UIAction> action) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->setPrimaryAction(std::move(action));
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withMenu(std::string title, std::shared_ptr<UIMenu> menu) {
    auto item = std::make_shared<UIBarButtonItem>();
    item->setTitle(std::move(title));
    item->m_menu = std::move(menu);
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::flexibleSpace() {
    return withSystemItem(UIBarButtonSystemItem::flexibleSpace);
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::fixedSpace(CGFloat width) {
    auto item = withSystemItem(UIBarButtonSystemItem::fixedSpace);
    item->m_width = width;
    return item;
}

bool UIBarButtonItem::isSpace() const {
    return m_systemItem == UIBarButtonSystemItem::flexibleSpace || m_systemItem == UIBarButtonSystemItem::fixedSpace;
}

void UIBarButtonItem::setTargetAction(std::weak_ptr<void> target, Handler call) {
    m_target = std::move(target);
    m_hasTarget = true;
    m_targetCall = std::move(call);
}

void UIBarButtonItem::clearTarget() {
    m_target.reset();
    m_hasTarget = false;
    m_targetCall = nullptr;
}

bool UIBarButtonItem::hasTarget() const { return m_hasTarget && !m_target.expired(); }

void UIBarButtonItem::setPrimaryAction(std::shared_ptr<UIAction> action) {
    m_primaryAction = std::move(action);
    if (m_primaryAction) {
        if (!m_primaryAction->title.empty()) setTitle(m_primaryAction->title);
        if (m_primaryAction->image) setImage(m_primaryAction->image);
    }
}

bool UIBarButtonItem::tap() {
    if (!isEnabled() || m_hidden || isSpace()) return false;
    auto keep = std::static_pointer_cast<UIBarButtonItem>(shared_from_this());
    if (m_primaryAction) return m_primaryAction->perform(this);
    bool ran = false;
    if (m_hasTarget && m_targetCall && !m_target.expired()) {
        auto call = m_targetCall;
        call(*this);
        ran = true;
    }
    if (m_handler) {
        auto handler = m_handler;
        handler(*this);
        ran = true;
    }
    return ran;
}

}  // namespace UIKit
