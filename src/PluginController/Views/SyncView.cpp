/*
 * Builds the refresh strip and holds the collapse routine it shares with the syncing bar. One
 * zero-height constraint drives opening and closing: show deactivates it, and hide hands it to
 * collapseStrip, which activates it and hides the strip. During an animated collapse that
 * constraint also records whether the strip was opened again, so its active state has to be kept
 * in step with visibility.
 */
#include "PluginController/Views/SyncView.h"

#include "Utilities/PlatformVersion.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using UIKit::UIView;

namespace {

// The report footer's height, which the strip matches.
constexpr UIKit::CGFloat stripHeight = 54;

}  // namespace

SyncView::SyncView() : SyncView(UIKit::CGRect{}) {}

SyncView::SyncView(UIKit::CGRect frame) : UIView(frame) { configure(); }

SyncView::~SyncView() = default;

std::string SyncView::className() const { return "SyncView"; }

void SyncView::configure() {
    m_contentView = UIView::make();
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_refreshingLabel = UIView::make<UIKit::UILabel>();
    m_refreshingLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_refreshingLabel->setNumberOfLines(0);
    m_refreshingLabel->setFont(UIKit::UIFont::systemFont(14));
    m_seperator = UIView::make(UIKit::CGRect{});
    m_seperator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_seperator->setBackgroundColor(UIKit::UIColor::hex("#E6E6E6", UIKit::UIColor::lightGray()));
    m_activityIndicator = versionedActivityIndicator();
    // Made but not activated. A hidden view still takes part in layout, so a new strip keeps its
    // height until the first hide.
    m_hideConstraint = heightAnchor().constraintEqualToConstant(0);

    setHidden(true);
    setBackgroundColor(UIKit::UIColor::hex("#F8F8F8", UIKit::UIColor::white()));
    addSubview(m_contentView);
    addSeperator();
    m_contentView->addSubview(m_refreshingLabel);
    m_contentView->addSubview(m_activityIndicator);
    m_activityIndicator->startAnimating();

    auto safeArea = safeAreaLayoutGuide();
    // The strip collapses to no height while its content keeps its 54
    // points, so the content's bottom gives way and the content rides down
    // with the strip's top instead of breaking a required constraint.
    auto aboveInset = m_contentView->bottomAnchor().constraintEqualTo(safeArea->bottomAnchor());
    // One below required, so 999. While the strip is open this still holds and sets its height:
    // with a bottom inset of 34 points, 54 + 34 = 88.
    aboveInset->setPriority(UIKit::LayoutPriority::required - 1);
    // Centring with a limit at each side lets the content be as wide as spinner, 15-point gap and
    // text need, until it meets the safe area and the text has to wrap.
    UIKit::NSLayoutConstraint::activate({
        m_activityIndicator->centerYAnchor().constraintEqualTo(m_contentView->centerYAnchor()),
        m_activityIndicator->leadingAnchor().constraintEqualTo(m_contentView->leadingAnchor()),
        m_refreshingLabel->centerYAnchor().constraintEqualTo(m_contentView->centerYAnchor()),
        m_refreshingLabel->leadingAnchor().constraintEqualTo(m_activityIndicator->trailingAnchor(), 15),
        m_refreshingLabel->trailingAnchor().constraintEqualTo(m_contentView->trailingAnchor()),
        m_contentView->topAnchor().constraintEqualTo(topAnchor()),
        m_contentView->centerXAnchor().constraintEqualTo(centerXAnchor()),
        m_contentView->leadingAnchor().constraintGreaterThanOrEqualTo(safeArea->leadingAnchor()),
        aboveInset,
        m_contentView->trailingAnchor().constraintLessThanOrEqualTo(safeArea->trailingAnchor()),
        m_contentView->heightAnchor().constraintEqualToConstant(stripHeight),
    });
}

// Pinned to the strip's own edges, not the safe area, so the line spans the full width while the
// content stays inside the insets. configure already calls this once, after making the view.
void SyncView::addSeperator() {
    addSubview(m_seperator);
    UIKit::NSLayoutConstraint::activate({
        m_seperator->leftAnchor().constraintEqualTo(leftAnchor()),
        m_seperator->rightAnchor().constraintEqualTo(rightAnchor()),
        m_seperator->topAnchor().constraintEqualTo(topAnchor()),
        m_seperator->heightAnchor().constraintEqualToConstant(0.5),
    });
}

void SyncView::show(std::optional<std::string> text, bool) {
    // A strip hidden before takes its height again.
    m_hideConstraint->setActive(false);
    setHidden(false);
    m_refreshingLabel->setText(std::move(text));
    m_activityIndicator->startAnimating();
    // Asks for a layout in the next pass instead of forcing one, as nothing is animated here.
    if (auto* parent = superview()) parent->setNeedsLayout();
}

void SyncView::hide(bool animated) {
    // The spinner stops at once, even when the collapse itself is animated.
    m_activityIndicator->stopAnimating();
    collapseStrip(*this, m_hideConstraint, animated);
}

// The constraint passed in must be the strip's own zero-height one, and the same one that its show
// deactivates; the check at the end of the animation depends on that.
void collapseStrip(UIView& strip, const std::shared_ptr<UIKit::NSLayoutConstraint>& hideConstraint, bool animated) {
    hideConstraint->setActive(true);
    auto* parent = strip.superview();
    // With no superview there is nothing to lay out, so an animated call takes the immediate path
    // as well.
    if (!animated || !parent) {
        strip.setHidden(true);
        if (parent) parent->layoutIfNeeded();
        return;
    }
    // Weak references let the strip and its superview be freed while the animation is still
    // pending.
    std::weak_ptr<UIView> weakParent = parent->sharedView();
    std::weak_ptr<UIView> weakStrip = strip.sharedView();
    std::weak_ptr<UIKit::NSLayoutConstraint> weakConstraint = hideConstraint;
    // Activating the constraint moves nothing until layout runs. Laying out the superview inside
    // the animation block is what makes the height change gradual.
    UIView::animate(0.2, Base::weakCallback(weakParent, [](UIView& view) { view.layoutIfNeeded(); }),
                    [weakStrip, weakConstraint](bool) {
                        auto view = weakStrip.lock();
                        auto constraint = weakConstraint.lock();
                        // An inactive constraint means the strip was shown again meanwhile. With a
                        // hide at 0 s and a show at 0.1 s, the completion at 0.2 s leaves the
                        // strip visible.
                        if (view && constraint && constraint->isActive()) view->setHidden(true);
                    });
}

}  // namespace plexora
