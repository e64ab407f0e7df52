/*
 * Shows one child screen at a time behind a tab bar and keeps three things in step:
 * m_selectedIndex, the bar's selected item and the child view in the container. Changes by code
 * and by tap meet in select, which swaps the views; only simulateTapTab asks and tells the
 * delegate. The bar is made on first use, and its handler leads back to simulateTapTab through a
 * weak reference. layoutContainer gives the bar and the screen their frames.
 */
#include "UIKit/UITabBarController.h"

#include "Base/WeakCallback.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

UITabBarControllerDelegate::~UITabBarControllerDelegate() = default;
bool UITabBarControllerDelegate::shouldSelect(UITabBarController&, UIViewController&) { return true; }
void UITabBarControllerDelegate::didSelect(UITabBarController&, UIViewController&) {}

UITabBarController::UITabBarController() = default;
UITabBarController::~UITabBarController() = default;

const std::shared_ptr<UITabBar>& UITabBarController::tabBarPtr() {
    // The bar may be asked for before the view is loaded, so it is made here and loadView only
    // adds it.
    if (!m_tabBar) {
        m_tabBar = UIView::make<UITabBar>();
        m_tabBar->setTapHandler(
            Base::weakCallback(weakAs<UITabBarController>(), &UITabBarController::simulateTapTab));
    }
    return m_tabBar;
}

UITabBar& UITabBarController::tabBar() { return *tabBarPtr(); }

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    // noSelection is the largest size_t, so the range check also covers it and an empty list.
    return m_selectedIndex < m_viewControllers.size() ? m_viewControllers[m_selectedIndex] : nullptr;
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool) {
    auto keep = sharedController();
    auto previous = selectedViewController();
    // Only children missing from the new list are detached; one in both keeps its parent and is
    // not told of a move.
    for (auto& old : m_viewControllers) {
        if (std::find(controllers.begin(), controllers.end(), old) != controllers.end()) continue;
        old->willMove(nullptr);
        if (auto v = old->viewIfLoaded(); v && v->superview() == viewIfLoaded().get()) v->removeFromSuperview();
        old->removeFromParent();
    }
    std::vector<std::shared_ptr<UIViewController>> added;
    for (auto& c : controllers) {
        if (c && c->parent().get() != this) {
            addChild(c);
            added.push_back(c);
        }
    }
    m_viewControllers = std::move(controllers);
    reorderChildren(m_viewControllers);
    // didMove waits until the list and the child order are final, so a child that asks its parent
    // sees the new tabs.
    for (auto& c : added) c->didMove(this);
    // The selection stays on the same screen when it is still there.
    size_t index = m_viewControllers.empty() ? noSelection : 0;
    if (previous) {
        auto it = std::find(m_viewControllers.begin(), m_viewControllers.end(), previous);
        if (it != m_viewControllers.end()) index = size_t(it - m_viewControllers.begin());
    }
    // Cleared so that select sees no old screen and installs the chosen one even when its index is
    // unchanged, as when tabs around it were replaced.
    m_selectedIndex = noSelection;
    refreshTabBar();
    if (index != noSelection) select(index);
}

void UITabBarController::setSelectedIndex(size_t index) {
    if (index >= m_viewControllers.size()) return;
    select(index);
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller) {
    auto it = std::find(m_viewControllers.begin(), m_viewControllers.end(), controller);
    if (it != m_viewControllers.end()) select(size_t(it - m_viewControllers.begin()));
}

bool UITabBarController::showsChildView(const UIViewController& child) const {
    return selectedViewController().get() == &child && UIViewController::showsChildView(child);
}

void UITabBarController::select(size_t index) {
    auto keep = sharedController();
    auto from = selectedViewController();
    m_selectedIndex = index;
    auto to = selectedViewController();
    tabBar().setSelectedItem(to ? to->tabBarItemPtr() : nullptr);
    // Before the view loads only the index and the bar change; loadView then inserts the selected
    // screen.
    if (from == to || !isViewLoaded()) return;
    const bool onScreen = appearance() == UIViewControllerAppearance::appeared;
    if (to) to->loadViewIfNeeded();
    // Both transitions begin before either ends: the old screen starts to leave, the views swap,
    // then the old one ends before the new.
    if (from && onScreen) from->beginAppearanceTransition(false, false);
    if (from) {
        if (auto fv = from->viewIfLoaded(); fv && fv->superview() == view().get()) fv->removeFromSuperview();
    }
    if (to) {
        auto tv = to->view();
        tv->setFrame(view()->bounds());
        // Index 0 puts the screen behind the tab bar, which stays on top.
        view()->insertSubview(tv, 0);
        if (onScreen) to->beginAppearanceTransition(true, false);
    }
    if (from && onScreen) from->endAppearanceTransition();
    if (to && onScreen) to->endAppearanceTransition();
    view()->setNeedsLayout();
}

bool UITabBarController::simulateTapTab(size_t index) {
    if (index >= m_viewControllers.size()) return false;
    auto keep = sharedController();
    auto target = m_viewControllers[index];
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->shouldSelect(*this, *target)) return false;
    if (index == m_selectedIndex) {
        // A second tap on the selected tab goes back to the stack's root.
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(target)) nav->popToRootViewController(true);
    } else {
        select(index);
    }
    // Also told after a second tap on the selected tab, but not after setSelectedIndex.
    if (delegate) delegate->didSelect(*this, *target);
    return true;
}

void UITabBarController::refreshTabBar() {
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (auto& c : m_viewControllers) items.push_back(c->tabBarItemPtr());
    tabBar().setItems(std::move(items));
    if (auto selected = selectedViewController()) tabBar().setSelectedItem(selected->tabBarItemPtr());
}

void UITabBarController::loadView() {
    setView(makeContainerView(
        Base::weakCallback(weakAs<UITabBarController>(), &UITabBarController::layoutContainer)));
    view()->addSubview(tabBarPtr());
    if (auto selected = selectedViewController()) {
        auto sv = selected->view();
        sv->setFrame(view()->bounds());
        view()->insertSubview(sv, 0);
    }
}

void UITabBarController::layoutContainer(UIView& v) {
    const CGRect bounds = v.bounds();
    const UIEdgeInsets safe = v.safeAreaInsets();
    auto selected = selectedViewController();
    // A pushed screen that asks for it hides the tab bar.
    bool hideBar = false;
    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(selected)) {
        for (auto& c : nav->viewControllers()) hideBar = hideBar || c->hidesBottomBarWhenPushed();
        // With only the root on the stack the flag is ignored: nothing has been pushed.
        hideBar = hideBar && nav->viewControllers().size() > 1;
    }
    m_tabBar->setHidden(hideBar);
    const CGFloat barHeight = UITabBar::defaultHeight + safe.bottom;
    // Hidden, the bar still gets its frame, so it is in place when it comes back.
    m_tabBar->setFrame({0, bounds.height() - barHeight, bounds.width(), barHeight});
    if (selected) {
        if (auto sv = selected->viewIfLoaded(); sv && sv->superview() == &v) {
            sv->setFrame(bounds);
            // Starts from the controller's own insets on each pass, so the 49 added below does not
            // pile up.
            UIEdgeInsets extra = selected->additionalSafeAreaInsets();
            if (!hideBar) extra.bottom += UITabBar::defaultHeight;
            sv->setAdditionalSafeAreaInsets(extra);
        }
    }
}

UIViewController* UITabBarController::childForStatusBarStyle() const { return selectedViewController().get(); }

}  // namespace UIKit
