/*
 * Each setter here stores its value first and then runs the change handler, so the handler already
 * reads the new state through the getters. The single-button setters go through the list setters,
 * which gives one store and one call per change. Old and new values are not compared, so setting
 * the same title twice runs the handler twice.
 */
#include "UIKit/UINavigationItem.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace UIKit {

UINavigationItem::UINavigationItem() = default;
UINavigationItem::UINavigationItem(std::string title) : m_title(std::move(title)) {}
UINavigationItem::~UINavigationItem() = default;

void UINavigationItem::changed() {
    // The handler runs from a copy because it may call setChangeHandler itself, which would
    // otherwise destroy the function while it is still executing. With no handler set, a change is
    // just stored.
    if (m_onChange) {
        auto handler = m_onChange;
        handler(*this);
    }
}

void UINavigationItem::setTitle(std::optional<std::string> title) {
    m_title = std::move(title);
    changed();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
    m_titleView = std::move(view);
    changed();
}

void UINavigationItem::setPrompt(std::optional<std::string> prompt) {
    m_prompt = std::move(prompt);
    changed();
}

void UINavigationItem::setHidesBackButton(bool hides, bool) {
    m_hidesBackButton = hides;
    changed();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::leftBarButtonItem() const {
    return m_leftItems.empty() ? nullptr : m_leftItems.front();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated) {
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    // A null item leaves the list empty, so passing null removes all the left buttons rather than
    // storing a null entry.
    if (item) items.push_back(std::move(item));
    setLeftBarButtonItems(std::move(items), animated);
}

void UINavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    m_leftItems = std::move(items);
    changed();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::rightBarButtonItem() const {
    return m_rightItems.empty() ? nullptr : m_rightItems.front();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated) {
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    if (item) items.push_back(std::move(item));
    setRightBarButtonItems(std::move(items), animated);
}

void UINavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool) {
    m_rightItems = std::move(items);
    changed();
}

}  // namespace UIKit
