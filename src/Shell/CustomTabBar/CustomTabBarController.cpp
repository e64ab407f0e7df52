/*
 * Hosts the screens of the tabs in one container above the bar, with a separator line coloured per
 * tab. setCustomTabsInfo replaces all tabs and shows the initial one; after that, taps arrive from
 * the bar as didSelectTabBar and refreshSelected, while other code puts screens in through the two
 * setViewController overloads. The view has to be loaded before tabs are set: until setUpView has
 * made the container nothing can be placed, and viewDidLoad does not catch up on it. Banner taps
 * take a separate path, through didTappedBanner to the tab delegate.
 */
#include "Shell/CustomTabBar/CustomTabBarController.h"

#include "Extensions/UIView+Layout.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/OfflineEntriesActions.h"
#include "Shell/ComponentList/SectionListColorConstant.h"
#include "Shell/OneColumnLayout/OneColumnViewController.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

CustomTabBarControllerDelegate::~CustomTabBarControllerDelegate() = default;
BannerViewDelegate::~BannerViewDelegate() = default;

void CustomTabBarControllerDelegate::showOfflineEntries() {
    // The plexora:: prefix reaches the free function; the bare name would find this member, which
    // takes no screen.
    plexora::showOfflineEntries(entriesScreen());
}

void CustomTabBarControllerDelegate::showFailedEntries() {
    plexora::showFailedEntries(entriesScreen());
}

// --- BannerView ----------------------------------------------------------------------

BannerView::BannerView() {
    // The action captures a plain this: the banner owns the recognizer, and an owning pointer in
    // the action would close a cycle.
    m_tap = std::make_shared<UIKit::UITapGestureRecognizer>(
        [this](UIKit::UIGestureRecognizer&) { offlineHandler(); });
    addGestureRecognizer(m_tap);
}

BannerView::~BannerView() = default;

std::string BannerView::className() const {
    return "BannerView";
}

void BannerView::setMessage(std::string message) {
    m_message = std::move(message);
    contentLabel().setText(m_message);
}

UIKit::UILabel& BannerView::contentLabel() {
    if (!m_contentLabel) {
        m_contentLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_contentLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_contentLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(m_contentLabel);
        fillSuperView(*m_contentLabel);
    }
    return *m_contentLabel;
}

void BannerView::offlineHandler() {
    if (auto target = delegate()) target->didTappedBanner(m_bannerButtonType);
}

// --- CustomTabBarController ----------------------------------------------------------

std::vector<std::shared_ptr<CustomTabBarItem>> tabBarItems(const std::vector<CustomTabInfo>& tabs) {
    // Keeps the order, so an index in the bar is also an index into the tab list.
    std::vector<std::shared_ptr<CustomTabBarItem>> items;
    for (const auto& tab : tabs) items.push_back(tab.tabBarItem);
    return items;
}

// An empty controller and an empty bar fill both members until tabs arrive, because
// setViewController uses the bar without a null check.
CustomTabBarController::CustomTabBarController()
    : m_contentViewController(UIKit::UIViewController::make<UIKit::UIViewController>()),
      m_customTabBar(UIKit::UIView::make<CustomTabBar>(std::vector<std::shared_ptr<CustomTabBarItem>>{}, 0)) {}

CustomTabBarController::~CustomTabBarController() = default;

// Made on demand because changeSeperatorType can run before setUpView, which later adds this same
// view with the colour already set.
const std::shared_ptr<UIKit::UIView>& CustomTabBarController::sepetarorView() {
    if (!m_sepetarorView) m_sepetarorView = UIKit::UIView::make();
    return m_sepetarorView;
}

void CustomTabBarController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setUpView();
}

void CustomTabBarController::setUpView() {
    auto& root = *view();
    m_containerView = UIKit::UIView::make();
    m_bannerContainerView = UIKit::UIView::make();
    m_tabBarView = UIKit::UIView::make();
    // The separator comes last and so lies over the others; the call also makes sure
    // m_sepetarorView exists for the constraints below.
    for (const auto& part : {m_containerView, m_bannerContainerView, m_tabBarView, sepetarorView()}) {
        root.addSubview(part);
        adjustWidthToSuperView(*part);
    }
    auto guide = root.safeAreaLayoutGuide();
    // The bar is 54 points high above the safe-area bottom, a half-point line on its top edge.
    UIKit::NSLayoutConstraint::activate({
        m_containerView->topAnchor().constraintEqualTo(root.topAnchor()),
        m_tabBarView->topAnchor().constraintEqualTo(m_containerView->bottomAnchor()),
        m_bannerContainerView->bottomAnchor().constraintEqualTo(root.bottomAnchor()),
        m_containerView->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -54),
        m_tabBarView->bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
        m_bannerContainerView->topAnchor().constraintEqualTo(root.bottomAnchor()),
        m_sepetarorView->topAnchor().constraintEqualTo(guide->bottomAnchor(), -54),
        m_sepetarorView->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -53.5),
    });
    // None of the parts covers the strip under the safe area, so the root's own colour continues
    // the bar down to the screen edge.
    root.setBackgroundColor(SectionListColorConstant::tabBarItemBackgroundColor());
}

void CustomTabBarController::didTappedBanner(BannerButtonType type) {
    auto target = tabBarDelegate();
    if (!target) return;
    if (type == BannerButtonType::failed) {
        target->showFailedEntries();
    } else {
        target->showOfflineEntries();
    }
}

// Screens pile up in the container: after tabs A, B, A both views are in it, and the third call
// just brings A's back to the front. That is how a tab keeps its state across switches. With a
// null controller, or before the container is made, the call does nothing.
void CustomTabBarController::showInContent(const std::shared_ptr<UIKit::UIViewController>& controller) {
    if (!controller || !m_containerView) return;
    auto shown = controller->view();
    if (shown->superview() == m_containerView.get()) {
        m_containerView->bringSubviewToFront(shown.get());
        return;
    }
    addChild(controller);
    shown->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_containerView->addSubview(shown);
    fillSuperView(*shown);
    controller->didMove(this);
}

void CustomTabBarController::changeSeperatorType(SeperatorType type) {
    auto separator = sepetarorView();
    UIKit::UIView::animate(0.25, [separator, type] {
        separator->setBackgroundColor(type == SeperatorType::dark ? SectionListColorConstant::tabBarSeperatorDarkColor()
                                                                  : SectionListColorConstant::tabBarSeperatorDullColor());
    });
}

void CustomTabBarController::setCustomTabsInfo(std::vector<CustomTabInfo> tabs) {
    m_customTabsInfo.clear();
    if (m_tabBarView) {
        // Walks a copy, since removing a subview changes the list it is taken from.
        for (const auto& subview : std::vector<std::shared_ptr<UIKit::UIView>>(m_tabBarView->subviews())) {
            subview->removeFromSuperview();
        }
    }
    m_customTabsInfo = std::move(tabs);
    // The screens of the tabs before (the settings that asked for the reload
    // among them) leave the window: under the new ones they would still be
    // read out and reached.
    removeChildViewControllers();
    configureInitialView();
}

// Clearing an earlier bar is left to setCustomTabsInfo; called alone, this adds a new bar over the
// present one. The listener hears of the tab last, once content, bar and separator are set.
void CustomTabBarController::configureInitialView() {
    // An empty tab list shows nothing: the presenter sends empty applications elsewhere.
    if (m_customTabsInfo.empty()) return;
    // An index outside the list falls back to the first tab: with three tabs, -1 and 3 both become
    // 0.
    if (m_initalSelectedIndex < 0 || m_initalSelectedIndex >= long(m_customTabsInfo.size())) m_initalSelectedIndex = 0;
    const auto& tab = m_customTabsInfo[std::size_t(m_initalSelectedIndex)];
    showInContent(tab.viewController);
    m_contentViewController = tab.viewController;
    m_customTabBar = UIKit::UIView::make<CustomTabBar>(tabBarItems(m_customTabsInfo), m_initalSelectedIndex);
    m_customTabBar->setDelegate(sharedAs<CustomTabBarController>());
    if (m_tabBarView) {
        m_tabBarView->addSubview(m_customTabBar);
        fillSuperView(*m_customTabBar);
    }
    changeSeperatorType(tab.seperatorType);
    if (auto listener = tabBarDelegate()) listener->didSelect(tab.tabBarItem);
}

// Compares item pointers, not keys, so an item from a replaced list gives null. The result points
// into m_customTabsInfo and is good only until that list changes.
const CustomTabInfo* CustomTabBarController::tabOf(const std::shared_ptr<CustomTabBarItem>& item) const {
    for (const auto& tab : m_customTabsInfo) {
        if (tab.tabBarItem == item) return &tab;
    }
    return nullptr;
}

void CustomTabBarController::didSelectTabBar(CustomTabBar&, const std::shared_ptr<CustomTabBarItem>& item) {
    const auto* tab = tabOf(item);
    if (!tab) return;
    // A copy, because the listener calls below could replace m_customTabsInfo and leave tab
    // dangling.
    const auto chosen = *tab;
    m_selectedItem = item;
    // At this moment selectedItem() already gives the new tab, while contentViewController() still
    // gives the old screen.
    if (auto listener = tabBarDelegate()) listener->didChangeComponent();
    changeSeperatorType(chosen.seperatorType);
    showInContent(chosen.viewController);
    m_contentViewController = chosen.viewController;
    if (auto listener = tabBarDelegate()) listener->didSelect(item);
}

// Arrives after didSelectTabBar on a repeat tap, so the tab's screen is already in front. The More
// tab is only rewound; another tab is rewound and refreshed if its root screen is a
// RefreshViewProtocol, and otherwise keeps its stack.
void CustomTabBarController::refreshSelected(const std::shared_ptr<CustomTabBarItem>& item, CustomTabBar&) {
    const auto* tab = tabOf(item);
    if (!tab) return;
    auto* navigation = dynamic_cast<ParentNavigationController*>(tab->viewController.get());
    if (item->key == moreTabKey) {
        if (navigation) navigation->popToRootViewController(true);
        return;
    }
    if (!navigation) return;
    auto stack = navigation->viewControllers();
    if (stack.empty()) return;
    if (auto* refreshing = dynamic_cast<RefreshViewProtocol*>(stack.front().get())) {
        navigation->popToRootViewController(true);
        refreshing->refreshView();
    }
}

// Shows a screen under a tab without storing it there: a later tap on that tab brings back the
// tab's own screen. The tab is found by key; with a null or unknown item the other overload
// decides where the screen goes.
void CustomTabBarController::setViewController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                               const std::shared_ptr<CustomTabBarItem>& item) {
    const CustomTabInfo* tab = nullptr;
    for (const auto& candidate : m_customTabsInfo) {
        if (item && candidate.tabBarItem->key == item->key) {
            tab = &candidate;
            break;
        }
    }
    if (!tab) {
        setViewController(controller);
        return;
    }
    const auto chosen = *tab;
    changeSeperatorType(chosen.seperatorType);
    removeChildViewControllers();
    showInContent(controller);
    m_contentViewController = controller;
    m_customTabBar->setSelectedItem(chosen.tabBarItem);
    m_selectedItem = chosen.tabBarItem;
}

// Places a screen that has no tab of its own. If the last tab is More, and both it and the given
// controller are navigation controllers, the given root screen moves into the More stack: More
// [list, a] and given [s, t] end as [list, s], and t is not carried over. Otherwise, or when the
// given stack is empty, the controller is shown as it is and no tab is highlighted.
void CustomTabBarController::setViewController(const std::shared_ptr<UIKit::UIViewController>& controller) {
    removeChildViewControllers();
    if (!m_customTabsInfo.empty() && m_customTabsInfo.back().tabBarItem->key == moreTabKey) {
        const auto& more = m_customTabsInfo.back();
        auto moreNavigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(more.viewController);
        auto* given = dynamic_cast<UIKit::UINavigationController*>(controller.get());
        auto givenStack = given ? given->viewControllers() : std::vector<std::shared_ptr<UIKit::UIViewController>>{};
        if (moreNavigation && !givenStack.empty()) {
            auto screen = givenStack.front();
            // The More list's back button leads back; the shell's left item is not wanted here.
            InstanceCarrier& carrier = holder(*screen);
            carrier.setReservedCustomBarButtonItem(nullptr);
            carrier.setReservedLeftBarButtonItem(nullptr);
            // Emptied before the push, because a screen belongs to one navigation controller at a
            // time; the local pointer keeps it alive in between.
            given->setViewControllers({}, false);
            moreNavigation->popToRootViewController(true);
            // A hidden bar would leave the pushed screen without its back button.
            if (moreNavigation->isNavigationBarHidden()) moreNavigation->setNavigationBarHidden(false, false);
            moreNavigation->pushViewController(screen, false);
            auto listener = tabBarDelegate();
            auto root = moreNavigation->viewControllers();
            if (listener && listener->getSelectedEnvironment() && !root.empty()) {
                if (auto* list = dynamic_cast<OneColumnViewController*>(root.front().get())) {
                    list->setDelegate(std::dynamic_pointer_cast<OneColumnViewControllerDelegate>(listener));
                }
            }
            showInContent(moreNavigation);
            m_contentViewController = moreNavigation;
            m_customTabBar->setSelectedItem(more.tabBarItem);
            m_selectedItem = more.tabBarItem;
            return;
        }
    }
    showInContent(controller);
    m_contentViewController = controller;
    m_customTabBar->deSelectAll();
}

// Matches by pointer and does nothing for a tab without a navigation controller. It only brings
// the rewound screen to the front; highlight, separator and contentViewController() stay as they
// were.
void CustomTabBarController::popToRootViewForTabBarItem(const std::shared_ptr<CustomTabBarItem>& item) {
    for (const auto& tab : m_customTabsInfo) {
        if (tab.tabBarItem != item) continue;
        auto* navigation = dynamic_cast<UIKit::UINavigationController*>(tab.viewController.get());
        if (!navigation) continue;
        navigation->popToRootViewController(true);
        showInContent(tab.viewController);
        return;
    }
}

// Empties the container but not the tabs: m_customTabsInfo still owns the controllers of the
// present tabs, so showInContent can add them again with their stacks. The loop walks a copy
// because removeFromParent shortens the list of children.
void CustomTabBarController::removeChildViewControllers() {
    for (const auto& child : std::vector<std::shared_ptr<UIKit::UIViewController>>(children())) {
        child->willMove(nullptr);
        // viewIfLoaded avoids loading a view just to remove it.
        if (auto shown = child->viewIfLoaded()) shown->removeFromSuperview();
        child->removeFromParent();
    }
}

std::string CustomTabBarController::className() const { return "CustomTabBarController"; }

}  // namespace plexora
