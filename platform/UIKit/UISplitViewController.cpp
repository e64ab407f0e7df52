/*
 * Shows one or two child controllers in a container view and keeps its subviews in step with the
 * size class, the display mode and the bounds. shownControllers decides which columns belong on
 * screen, updateShownViews adds or removes their views to match, and layoutContainer gives them
 * frames. Changes to the columns, the preferred mode or the traits run updateShownViews and then
 * ask for layout; layout runs it again, as the automatic mode depends on the bounds. While
 * collapsed, the delegate's answer picks the column that shows.
 */
#include "UIKit/UISplitViewController.h"

#include "Base/WeakCallback.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

namespace {
// These stand in while the matching setting is negative, as automaticDimension is.
constexpr CGFloat kDefaultPrimaryFraction = 0.4;
constexpr CGFloat kDefaultMinimumPrimaryWidth = 320;
constexpr CGFloat kDefaultMaximumPrimaryWidth = 420;
}  // namespace

UISplitViewControllerDelegate::~UISplitViewControllerDelegate() = default;
bool UISplitViewControllerDelegate::collapseSecondary(UISplitViewController&, UIViewController&, UIViewController&) {
    return false;
}
void UISplitViewControllerDelegate::willChangeDisplayMode(UISplitViewController&, UISplitViewControllerDisplayMode) {}

UISplitViewController::UISplitViewController() = default;
UISplitViewController::UISplitViewController(UISplitViewControllerStyle style) : m_style(style) {}
UISplitViewController::~UISplitViewController() = default;

// Without a primary the secondary comes first, so an index does not tell the column.
std::vector<std::shared_ptr<UIViewController>> UISplitViewController::viewControllers() const {
    std::vector<std::shared_ptr<UIViewController>> list;
    if (m_primary) list.push_back(m_primary);
    if (m_secondary) list.push_back(m_secondary);
    return list;
}

void UISplitViewController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers) {
    auto keep = sharedController();
    // A missing entry empties its column; entries after the second are ignored.
    replaceColumn(m_primary, controllers.size() > 0 ? controllers[0] : nullptr);
    replaceColumn(m_secondary, controllers.size() > 1 ? controllers[1] : nullptr);
}

std::shared_ptr<UIViewController> UISplitViewController::viewController(UISplitViewControllerColumn column) const {
    switch (column) {
        case UISplitViewControllerColumn::primary: return m_primary;
        case UISplitViewControllerColumn::secondary: return m_secondary;
        // Only two columns are stored: supplementary and compact give null here and are ignored by
        // setViewController.
        default: return nullptr;
    }
}

void UISplitViewController::setViewController(std::shared_ptr<UIViewController> controller,
                                              UISplitViewControllerColumn column) {
    auto keep = sharedController();
    if (column == UISplitViewControllerColumn::primary) replaceColumn(m_primary, std::move(controller));
    if (column == UISplitViewControllerColumn::secondary) replaceColumn(m_secondary, std::move(controller));
}

void UISplitViewController::replaceColumn(std::shared_ptr<UIViewController>& slot,
                                          std::shared_ptr<UIViewController> controller) {
    // Setting the same controller again keeps its view in place and the delegate's collapse
    // answer.
    if (slot == controller) return;
    if (auto old = slot) {
        old->willMove(nullptr);
        if (auto v = old->viewIfLoaded(); v && v->superview() == viewIfLoaded().get()) v->removeFromSuperview();
        old->removeFromParent();
    }
    slot = std::move(controller);
    // The new child joins before updateShownViews, which may load and insert its view; didMove
    // follows once that is done.
    if (slot) addChild(slot);
    // The answer was about the old pair, so it is cleared before updateShownViews, which can then
    // ask about the new one.
    m_collapseAsked = false;
    m_secondaryCollapsedAway = false;
    updateShownViews();
    if (isViewLoaded()) view()->setNeedsLayout();
    if (slot) slot->didMove(this);
}

void UISplitViewController::showDetailViewController(std::shared_ptr<UIViewController> controller, UIResponder*) {
    if (!controller) return;
    if (isCollapsed()) {
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(m_primary)) {
            nav->pushViewController(std::move(controller), true);
            return;
        }
    }
    // Also taken when collapsed with a primary that is no navigation controller; the new secondary
    // then puts the collapse question to the delegate again.
    setViewController(std::move(controller), UISplitViewControllerColumn::secondary);
}

void UISplitViewController::setPreferredDisplayMode(UISplitViewControllerDisplayMode mode) {
    // Called before the mode is stored, so preferredDisplayMode() still gives the old one. An
    // automatic mode that flips with the bounds does not call it.
    if (auto d = m_delegate.lock(); d && mode != m_preferredDisplayMode) d->willChangeDisplayMode(*this, mode);
    m_preferredDisplayMode = mode;
    updateShownViews();
    if (isViewLoaded()) view()->setNeedsLayout();
}

bool UISplitViewController::isCollapsed() const {
    return traitCollection().horizontalSizeClass == UIUserInterfaceSizeClass::compact;
}

UISplitViewControllerDisplayMode UISplitViewController::displayMode() const {
    // Collapse overrides the preference, and secondaryOnly is reported even when the primary is
    // the column showing.
    if (isCollapsed()) return UISplitViewControllerDisplayMode::secondaryOnly;
    if (m_preferredDisplayMode != UISplitViewControllerDisplayMode::automatic) return m_preferredDisplayMode;
    // Without a view both sides are 0, which counts as side by side, as a square does.
    const CGRect bounds = viewIfLoaded() ? viewIfLoaded()->bounds() : CGRect{};
    // Side by side in landscape, the primary over the secondary in portrait.
    return bounds.width() >= bounds.height() ? UISplitViewControllerDisplayMode::oneBesideSecondary
                                             : UISplitViewControllerDisplayMode::secondaryOnly;
}

void UISplitViewController::setPreferredPrimaryColumnWidthFraction(CGFloat fraction) {
    m_primaryFraction = fraction;
    if (isViewLoaded()) view()->setNeedsLayout();
}

void UISplitViewController::setMaximumPrimaryColumnWidth(CGFloat width) {
    m_maximumPrimaryWidth = width;
    if (isViewLoaded()) view()->setNeedsLayout();
}

void UISplitViewController::setMinimumPrimaryColumnWidth(CGFloat width) {
    m_minimumPrimaryWidth = width;
    if (isViewLoaded()) view()->setNeedsLayout();
}

CGFloat UISplitViewController::primaryColumnWidth() const {
    const CGFloat width = viewIfLoaded() ? viewIfLoaded()->bounds().width() : 0;
    const CGFloat fraction = m_primaryFraction >= 0 ? m_primaryFraction : kDefaultPrimaryFraction;
    const CGFloat maximum = m_maximumPrimaryWidth >= 0 ? m_maximumPrimaryWidth : kDefaultMaximumPrimaryWidth;
    const CGFloat minimum = m_minimumPrimaryWidth >= 0 ? m_minimumPrimaryWidth : kDefaultMinimumPrimaryWidth;
    // The order settles conflicts: the maximum beats the minimum, and the view's own width beats
    // both. By default a width of 1000 gives 400, 1200 gives 480 cut to 420, and 300 gives 120,
    // raised to 320 and cut to 300.
    CGFloat w = width * fraction;
    w = std::min(w, maximum);
    w = std::max(w, std::min(minimum, maximum));
    return std::min(w, width);
}

std::vector<std::shared_ptr<UIViewController>> UISplitViewController::shownControllers() const {
    std::vector<std::shared_ptr<UIViewController>> shown;
    if (isCollapsed()) {
        // One column: the secondary on top unless the delegate took it away.
        if (m_secondary && !m_secondaryCollapsedAway) {
            shown.push_back(m_secondary);
        } else if (m_primary) {
            shown.push_back(m_primary);
        }
        return shown;
    }
    const auto mode = displayMode();
    if (m_primary && mode != UISplitViewControllerDisplayMode::secondaryOnly) shown.push_back(m_primary);
    if (m_secondary) shown.push_back(m_secondary);
    return shown;
}

bool UISplitViewController::showsChildView(const UIViewController& child) const {
    const auto shown = shownControllers();
    return std::any_of(shown.begin(), shown.end(), [&](const auto& c) { return c.get() == &child; }) &&
           UIViewController::showsChildView(child);
}

// Touches only views whose place differs from what shownControllers wants, so repeated calls, as
// from each layout, change nothing more.
void UISplitViewController::updateShownViews() {
    if (!isViewLoaded()) return;
    auto keep = sharedController();
    if (isCollapsed() && !m_collapseAsked && m_primary && m_secondary) {
        // Set before the call, so a delegate that leads back here, say through
        // setPreferredDisplayMode, is not asked twice. With no delegate the secondary shows.
        m_collapseAsked = true;
        auto d = m_delegate.lock();
        m_secondaryCollapsedAway = d && d->collapseSecondary(*this, *m_secondary, *m_primary);
    }
    // The next collapse asks again. The old answer may stay, as it is read only while collapsed.
    if (!isCollapsed()) m_collapseAsked = false;
    const bool onScreen = appearance() == UIViewControllerAppearance::appeared;
    const auto shown = shownControllers();
    for (auto* slot : {&m_primary, &m_secondary}) {
        // A copy keeps the controller alive through the appearance calls below, even if they empty
        // the slot.
        auto c = *slot;
        if (!c) continue;
        const bool wanted = std::find(shown.begin(), shown.end(), c) != shown.end();
        auto cv = c->viewIfLoaded();
        const bool there = cv && cv->superview() == view().get();
        if (wanted && !there) {
            auto v = c->view();
            // The primary goes on top and the secondary to the back, so the primary stays visible
            // in modes where the secondary fills the bounds beneath it.
            if (slot == &m_primary) {
                view()->addSubview(v);
            } else {
                view()->insertSubview(v, 0);
            }
            if (onScreen) {
                c->beginAppearanceTransition(true, false);
                c->endAppearanceTransition();
            } else if (appearance() == UIViewControllerAppearance::appearing) {
                // The split's own end of appearance completes it.
                c->beginAppearanceTransition(true, false);
            }
        } else if (!wanted && there) {
            // The disappearance begins while the view is still in place and ends after it has
            // left.
            if (onScreen) c->beginAppearanceTransition(false, false);
            cv->removeFromSuperview();
            if (onScreen) c->endAppearanceTransition();
        }
    }
}

void UISplitViewController::loadView() {
    // The view must be set first, as updateShownViews does nothing until it is loaded. The
    // callback holds the controller weakly, so the view does not keep its own controller alive.
    setView(makeContainerView(
        Base::weakCallback(weakAs<UISplitViewController>(), &UISplitViewController::layoutContainer)));
    updateShownViews();
}

void UISplitViewController::layoutContainer(UIView& v) {
    // The width decides the columns, so a new size may show or hide one.
    updateShownViews();
    const CGRect bounds = v.bounds();
    const auto mode = displayMode();
    const CGFloat pw = primaryColumnWidth();
    const bool rtl = v.effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    for (auto& c : shownControllers()) {
        auto cv = c->viewIfLoaded();
        if (!cv || cv->superview() != &v) continue;
        if (isCollapsed()) {
            cv->setFrame(bounds);
        } else if (c == m_primary) {
            // In bounds 1000 wide with a 400 column, the primary sits at 0 and the secondary at
            // 400, 600 wide; right to left, the primary sits at 600 and the secondary at 0.
            cv->setFrame({rtl ? bounds.width() - pw : 0, 0, pw, bounds.height()});
        } else if (mode == UISplitViewControllerDisplayMode::oneBesideSecondary && m_primary) {
            cv->setFrame({rtl ? 0 : pw, 0, bounds.width() - pw, bounds.height()});
        } else {
            // Every other mode, or a lone secondary, uses the full bounds.
            cv->setFrame(bounds);
        }
    }
}

void UISplitViewController::traitCollectionDidChange(const UITraitCollection* previous) {
    UIViewController::traitCollectionDidChange(previous);
    // The horizontal size class alone decides collapse, so this is where a change of it swaps the
    // columns. Layout follows because the frames differ even at unchanged bounds.
    updateShownViews();
    if (isViewLoaded()) view()->setNeedsLayout();
}

}  // namespace UIKit
