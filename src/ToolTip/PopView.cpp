/*
 * Shows one shared tip beside a reference view and moves it when that view's bounds change. The
 * static showPop first runs hideView; its completion stores the settings in configurePop, and the
 * member showPop then adds the tip to the source view, constrains it and fades it in.
 * adjustForType passes the measured sizes to placeToolTip and switches between a hanging layout,
 * below the reference, and a rising one, above it. While a hide is under way
 * m_didRemoveFromSuperView is false, and the static showPop and hide ignore calls.
 */
#include "ToolTip/PopView.h"

#include "Extensions/UIView+Layout.h"
#include "ToolTip/ToolTipPlacement.h"
#include "Utilities/PlexoraIcon.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Timer.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <algorithm>

namespace plexora {

using UIKit::CGFloat;
using UIKit::NSLayoutConstraint;

namespace {

constexpr double kFadeDuration = 0.3;

// Accepts null, because the constraints that tie the tip to its host are reset whenever it leaves
// its superview.
void setActive(const PopView::ConstraintPointer& constraint, bool active) {
    if (constraint) constraint->setActive(active);
}

}  // namespace

PopView::PopView() = default;

PopView::~PopView() {
    // Ends the bounds observation.
    setReferenceView(nullptr);
}

const std::shared_ptr<PopView>& PopView::shared() {
    // Made once and kept for the life of the process.
    static auto* instance = new std::shared_ptr<PopView>(UIKit::UIView::make<PopView>());
    return *instance;
}

// --- Class operations ----------------------------------------------------------

void PopView::showPop(std::optional<std::string> text, const std::shared_ptr<UIKit::UIView>& sender,
                      const std::shared_ptr<UIKit::UIView>& sourceView, PopUpType popUpType,
                      PopUpAdjustType popUpAdjustType, PopUpAppearanceType popUpAppearanceType,
                      std::optional<double> hideDelay, bool hideOnTap, std::optional<CGFloat> verticalOffset,
                      UIKit::UIEdgeInsets referenceEdgeInsets, std::optional<UIKit::UIColor> customColor) {
    const auto& view = shared();
    // During a fade-out the request is dropped, not queued.
    if (!view->m_didRemoveFromSuperView) return;
    // Settings change only after the old tip has left its host, so the outgoing tip never takes on
    // the new text or look. The lambda copies the arguments, as it may run after this call has
    // returned.
    view->hideView(true, [=] {
        detachTapGesture();
        configurePop(text, sender, sourceView, popUpType, popUpAdjustType, popUpAppearanceType, hideDelay, hideOnTap,
                     verticalOffset, referenceEdgeInsets, customColor);
    });
}

void PopView::showPopIfHidden(std::optional<std::string> text, const std::shared_ptr<UIKit::UIView>& sender,
                              const std::shared_ptr<UIKit::UIView>& sourceView, PopUpType popUpType,
                              PopUpAdjustType popUpAdjustType, PopUpAppearanceType popUpAppearanceType,
                              std::optional<double> hideDelay, bool hideOnTap, std::optional<CGFloat> verticalOffset,
                              UIKit::UIEdgeInsets referenceEdgeInsets, std::optional<UIKit::UIColor> customColor) {
    const auto& view = shared();
    auto reference = view->referenceView();
    // Works as a toggle: a second call for the view the tip already points at hides it, while
    // another sender goes through showPop, which moves the tip there.
    if (!view->isHidden() && view->superview() && reference && reference == sender) {
        hide(true);
        return;
    }
    showPop(std::move(text), sender, sourceView, popUpType, popUpAdjustType, popUpAppearanceType, hideDelay,
            hideOnTap, verticalOffset, referenceEdgeInsets, std::move(customColor));
}

void PopView::hide(bool animated, Completion completion) {
    const auto& view = shared();
    // A call that arrives during a fade-out ends here, and its completion is not run.
    if (!view->m_didRemoveFromSuperView) return;
    view->hideView(animated, [completion = std::move(completion)] {
        detachTapGesture();
        if (completion) completion();
    });
}

void PopView::refresh() {
    const auto& view = shared();
    if (view->superview()) view->refreshView();
}

bool PopView::isPopShowing() {
    const auto& view = shared();
    return view->superview() && !view->isHidden();
}

void PopView::configurePop(std::optional<std::string> text, const std::shared_ptr<UIKit::UIView>& sender,
                           const std::shared_ptr<UIKit::UIView>& sourceView, PopUpType popUpType,
                           PopUpAdjustType popUpAdjustType, PopUpAppearanceType popUpAppearanceType,
                           std::optional<double> hideDelay, bool hideOnTap, std::optional<CGFloat> verticalOffset,
                           UIKit::UIEdgeInsets referenceEdgeInsets, std::optional<UIKit::UIColor> customColor) {
    const auto& view = shared();
    view->m_sourceView = sourceView;
    if (hideOnTap && sourceView) {
        // A recogniser belongs to one view at a time.
        detachTapGesture();
        sourceView->addGestureRecognizer(view->tapGesture());
    }
    // The native look has fixed colours and leaves the tint alone. For the custom look the given
    // colour wins, then the source view's tint; with neither, the tint is cleared and the
    // inherited one applies.
    if (popUpAppearanceType == PopUpAppearanceType::custom) {
        view->setTintColor(customColor ? customColor
                                       : (sourceView ? std::optional(sourceView->tintColor()) : std::nullopt));
    }
    view->m_arrowImageViewCustomYOffset = verticalOffset;
    view->m_referenceEdgeInsets = referenceEdgeInsets;
    view->m_popUpType = popUpType;
    view->m_popUpAdjustType = popUpAdjustType;
    view->m_popUpAppearanceType = popUpAppearanceType;
    // Has to follow the removal of the earlier tip, since willMoveToSuperview clears the reference
    // view when the tip leaves its host.
    view->setReferenceView(sender);
    // The text goes in before the show, whose layout pass measures the bubble around it.
    view->textLabel().setText(std::move(text));
    view->showPop(hideDelay);
}

void PopView::detachTapGesture() {
    // Reads the member instead of calling tapGesture(), so that detaching does not create a
    // recogniser.
    const auto& gesture = shared()->m_tapGesture;
    if (gesture && gesture->view()) gesture->view()->removeGestureRecognizer(gesture.get());
}

// --- Parts ---------------------------------------------------------------------

UIKit::UIView& PopView::backGround() {
    if (!m_backGround) {
        m_backGround = UIKit::UIView::make();
        m_backGround->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_backGround;
}

UIKit::UIImageView& PopView::arrowImageView() {
    if (!m_arrowImageView) {
        m_arrowImageView = UIKit::UIView::make<UIKit::UIImageView>();
        m_arrowImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_arrowImageView;
}

UIKit::UILabel& PopView::textLabel() {
    if (!m_textLabel) m_textLabel = toolTipTextLabel();
    return *m_textLabel;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& PopView::tapGesture() {
    if (!m_tapGesture) {
        m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>();
        // A tap that the recogniser accepts is cancelled for the view it landed on, so hiding the
        // tip does not also press a control underneath.
        m_tapGesture->setCancelsTouchesInView(true);
        m_tapGesture->addTarget(std::static_pointer_cast<PopView>(sharedView()), &PopView::tapped);
    }
    return m_tapGesture;
}

// --- Showing and hiding -----------------------------------------------------------

void PopView::tapped(UIKit::UIGestureRecognizer&) { hide(true); }

void PopView::refreshView() {
    // Updates the constants first, so that the host's layout pass right after it moves the tip to
    // its new place.
    adjustForType();
    if (auto host = sourceView()) host->layoutIfNeeded();
}

void PopView::showPop(std::optional<double> hideDelay) {
    // Needs the source view to be stored already, because adjustForAppearance sets up no
    // constraints without one.
    checkAndConfigure();
    auto host = sourceView();
    // The source view may be gone by now, and a tip that is not hidden is already on show.
    // finishRemoval and configure both leave the tip hidden, which lets a regular show pass.
    if (!host || !isHidden()) return;
    // The parts are configured once; each show takes the look it asks for.
    applyLook();
    // Comes before the constraints, which link the tip to the host and need both in one view tree.
    host->addSubview(sharedView());
    makeShowTimeConstraints(*host);
    setHidden(false);
    // Set once the layout is done, so that the animation changes just the opacity.
    setAlpha(0);
    auto self = std::static_pointer_cast<PopView>(sharedView());
    UIKit::UIView::animate(kFadeDuration, [self] { self->setAlpha(1); });
    // A delay of 0 starts the fade-out at once; without a delay the tip stays until something
    // hides it.
    if (hideDelay) hidePop(*hideDelay, true, nullptr);
}

// Runs on each show, with the tip already in the host. The order matters: the side limits and
// width cap come first, a layout pass then gives real sizes, and adjustForType uses those sizes to
// fill in the position constraints, which start at 0.
void PopView::makeShowTimeConstraints(UIKit::UIView& host) {
    const UIKit::CGRect hostFrame = host.frame();
    m_leadingConstraint = leadingAnchor().constraintGreaterThanOrEqualTo(host.leadingAnchor(), m_referenceEdgeInsets.left);
    m_trailingConstraint = trailingAnchor().constraintLessThanOrEqualTo(host.trailingAnchor(), m_referenceEdgeInsets.right);
    // The width cap stays on the bubble when the tip leaves its host, so the
    // previous host's cap is dropped here rather than piling up.
    setActive(m_maximumWidthConstraint, false);
    // The shorter side is the limit, so a host of 400 by 800 and one of 800 by 400 both cap the
    // bubble at 400.
    m_maximumWidthConstraint = backGround().widthAnchor().constraintLessThanOrEqualToConstant(
        std::min(hostFrame.width(), hostFrame.height()));
    NSLayoutConstraint::activate({m_leadingConstraint, m_trailingConstraint, m_maximumWidthConstraint});
    // Gives the bubble's width and the tip's height for the placement pass.
    layoutIfNeeded();

    m_arrowImageViewCenterXAnchorConstraint =
        arrowImageView().centerXAnchor().constraintEqualTo(host.leadingAnchor(), 0);
    m_topAnchorHangingConstraint = topAnchor().constraintEqualTo(host.topAnchor(), 0);
    NSLayoutConstraint::activate({m_arrowImageViewCenterXAnchorConstraint, m_topAnchorHangingConstraint});
    // Left inactive here: together with the hanging one, both at 0, it would force the tip's top
    // and bottom onto the same line. adjustForType turns on the one that fits.
    m_topAnchorRisingConstraint = bottomAnchor().constraintEqualTo(host.topAnchor(), 0);
    adjustForType();
    host.layoutIfNeeded();
}

void PopView::hideView(bool animated, Completion completion) {
    // Stops a pending auto-hide, so that it does not start a second hide during this one.
    if (m_timer) m_timer->invalidate();
    // Already out of sight, so there is nothing to fade and the completion runs before this call
    // returns. For a tip not on show, showPop therefore displays the new one within the same call.
    if (!superview() && isHidden()) {
        m_didRemoveFromSuperView = false;
        finishRemoval(completion);
        return;
    }
    // Lowered before the fade starts, which turns away static showPop and hide calls until
    // finishRemoval raises it again.
    m_didRemoveFromSuperView = false;
    if (!animated) {
        finishRemoval(completion);
        return;
    }
    // The strong reference keeps the tip alive until the fade and its completion have run.
    auto self = std::static_pointer_cast<PopView>(sharedView());
    UIKit::UIView::animate(
        kFadeDuration,
        [self] {
            if (auto* parent = self->superview()) parent->layoutIfNeeded();
            self->setAlpha(0);
        },
        [self, completion = std::move(completion)](bool) {
            // Restores full opacity in the same callback that hides the tip, so it does not
            // reappear in between.
            self->setAlpha(1);
            self->finishRemoval(completion);
        });
}

void PopView::finishRemoval(const Completion& completion) {
    setHidden(true);
    removeFromSuperview();
    // Raised before the completion runs, so that a completion which calls the static showPop or
    // hide is not turned away.
    m_didRemoveFromSuperView = true;
    if (completion) completion();
}

void PopView::hidePop(double delay, bool, Completion completion) {
    // Just one auto-hide can be pending; a new delay replaces the earlier one.
    if (m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
    // Kept in a member because the timer callback receives nothing but the timer and picks the
    // completion up from here.
    m_timerCompletion = std::move(completion);
    // The fade is always used.
    if (delay == 0) {
        hideView(true, m_timerCompletion);
        return;
    }
    // Weak, so that a waiting timer does not keep the tip alive.
    std::weak_ptr<PopView> weak = std::static_pointer_cast<PopView>(sharedView());
    m_timer = Foundation::Timer::scheduledTimer(
        delay, false,
        Base::weakCallback(weak, [](PopView& self, Foundation::Timer& fired) { self.hidePop(fired); }));
}

void PopView::hidePop(Foundation::Timer& timer) {
    timer.invalidate();
    m_timer.reset();
    hideView(true, m_timerCompletion);
}

void PopView::willMoveToSuperview(UIKit::UIView* newSuperview) {
    if (!newSuperview) {
        // The platform drops the constraints that tie the tip to its host.
        m_topAnchorRisingConstraint.reset();
        m_topAnchorHangingConstraint.reset();
        m_arrowImageViewCenterXAnchorConstraint.reset();
        // Also ends the bounds observation, so the old reference view no longer moves the tip.
        // Being added to a host passes a superview that is not null, which keeps the reference set
        // by configurePop.
        setReferenceView(nullptr);
    }
    UIKit::UIView::willMoveToSuperview(newSuperview);
}

// --- Reference view -------------------------------------------------------------

void PopView::setReferenceView(const std::shared_ptr<UIKit::UIView>& view) {
    // The reference is held weakly: the tip does not keep it alive, and it may have gone since it
    // was set.
    auto current = m_referenceView.lock();
    if (current && m_hasObserver && UIKit::boundsObserverCount(*current) > 0) {
        m_hasObserver = false;
        m_boundsObservation.invalidate();
    }
    m_referenceView = view;
    // Null just ends the earlier observation and starts no new one.
    if (!view) return;
    m_hasObserver = true;
    std::weak_ptr<PopView> weak = std::static_pointer_cast<PopView>(sharedView());
    m_boundsObservation = UIKit::observeBounds(*view, [weak](const UIKit::CGRect&, const UIKit::CGRect&) {
        // Puts the refresh off to a later turn of the main queue, so it does not run inside the
        // bounds change that caused it. The tip may have been hidden or destroyed by then, hence
        // the second check of pointer and superview.
        Dispatch::DispatchQueue::main().asyncAfter(0, [weak] {
            auto self = weak.lock();
            if (self && self->superview()) self->refreshView();
        });
    });
}

// --- Configuration -----------------------------------------------------------------

void PopView::checkAndConfigure() {
    // True on the first show, when nothing has been added yet. Later shows normally find the parts
    // in place, because hiding removes the tip from its host but not the parts from the tip.
    if (subviews().empty() || !backGround().superview() || !textLabel().superview() || !arrowImageView().superview()) {
        configure();
        return;
    }
    auto host = sourceView();
    // From here on the parts are complete; they are rebuilt only if the tip still sits in a host
    // other than the requested one.
    if (!superview() || !host || superview() == host.get()) return;
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    configure();
}

void PopView::configure() {
    // The member showPop goes on only with a hidden tip, so a freshly built one must start that
    // way.
    setHidden(true);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    layer().setShadowColor(UIKit::UIColor::black());
    // Made on first use by their accessors.
    backGround();
    arrowImageView();
    textLabel();
    // Order sets the drawing order: the text is a sibling of the bubble, not its child, and must
    // come after it to be drawn on top.
    addSubview(m_backGround);
    addSubview(m_arrowImageView);
    addSubview(m_textLabel);
    adjustForAppearance();
}

// Gives bubble and arrow the same colour. It runs again on each placement and tint change; the
// native look stays white through both.
void PopView::applyColors() {
    const bool native = m_popUpAppearanceType == PopUpAppearanceType::native;
    const UIKit::UIColor color = native ? UIKit::UIColor::white() : tintColor();
    backGround().setBackgroundColor(color);
    arrowImageView().setTintColor(color);
}

void PopView::applyLook() {
    const bool native = m_popUpAppearanceType == PopUpAppearanceType::native;
    layer().setShadowRadius(native ? 6 : 4);
    layer().setShadowOpacity(native ? 0.2f : 0.15f);
    layer().setShadowOffset(native ? UIKit::CGSize(0, 0) : UIKit::CGSize(0, 2));
    backGround().layer().setCornerRadius(native ? 13 : 5);
    textLabel().setTextColor(native ? UIKit::UIColor::black() : UIKit::UIColor::white());
    applyColors();
    // Still empty when adjustForAppearance makes its first call, which then creates the
    // constraints with the right margins itself. The order is leading, trailing, top, bottom.
    // Trailing and bottom are measured inwards from the far edge, hence the minus: a margin of 10
    // becomes 10 and -10.
    if (m_textMarginConstraints.size() == 4) {
        const ToolTipMetrics metrics = toolTipMetrics(m_popUpAppearanceType);
        m_textMarginConstraints[0]->setConstant(metrics.textMarginX);
        m_textMarginConstraints[1]->setConstant(-metrics.textMarginX);
        m_textMarginConstraints[2]->setConstant(metrics.textMarginY);
        m_textMarginConstraints[3]->setConstant(-metrics.textMarginY);
    }
}

// A hanging tip has its arrow on top and uses the plain image; a rising one has it at the bottom
// and uses the inverted image.
void PopView::setArrowImage(bool hanging) {
    const bool native = m_popUpAppearanceType == PopUpAppearanceType::native;
    const char* name = hanging ? (native ? "ic_pointer_native_popup" : "ic_pointer_popup")
                               : (native ? "ic_pointer_native_popup_inverted" : "ic_pointer_popup_inverted");
    auto image = UIKit::UIImage::named(name, frameworkBundle());
    arrowImageView().setImage(image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
}

void PopView::adjustForAppearance() {
    if (!sourceView()) return;
    const ToolTipMetrics metrics = toolTipMetrics(m_popUpAppearanceType, m_arrowImageViewCustomYOffset);
    applyLook();
    // Must come before the constraints, since the arrow's size is taken from its image below.
    setArrowImage(true);

    auto& bubble = backGround();
    auto& arrow = arrowImageView();
    auto& text = textLabel();
    // Each set holds the links of one layout: hanging has the arrow above the bubble, rising the
    // bubble above the arrow. They contradict each other, so just one may be active at a time.
    m_hangingConstraints.clear();
    m_risingConstraints.clear();
    std::vector<ConstraintPointer> always = horizontalEdgesEqual(bubble, *this);
    m_hangingConstraints.push_back(bubble.bottomAnchor().constraintEqualTo(bottomAnchor()));
    m_risingConstraints.push_back(bubble.topAnchor().constraintEqualTo(topAnchor()));
    // The bubble follows the arrow: 0 centres it on the arrow, and adjustForType later shifts it
    // sideways by the placement's offset while the arrow stays on its target.
    m_backGroundCenterXAnchorConstraint = bubble.centerXAnchor().constraintEqualTo(arrow.centerXAnchor(), 0);
    m_backGroundCenterXAnchorConstraint->setActive(true);
    m_hangingConstraints.push_back(arrow.bottomAnchor().constraintEqualTo(bubble.topAnchor()));
    m_risingConstraints.push_back(arrow.topAnchor().constraintEqualTo(bubble.bottomAnchor()));
    // This and the rising counterpart are created inactive; adjustForType switches on the one for
    // the chosen side.
    m_arrowImageViewHangingConstraint = arrow.topAnchor().constraintEqualTo(topAnchor(), metrics.arrowGap);
    m_arrowImageViewRisingConstraint = arrow.bottomAnchor().constraintEqualTo(bottomAnchor(), -metrics.arrowGap);
    // With no image there is no size to fix, and the arrow gets no size constraint.
    if (const auto& image = arrow.image())
        always = joinedConstraints({always, sizeEqualToConstant(arrow, image->size())});
    m_textMarginConstraints = {
        text.leadingAnchor().constraintEqualTo(bubble.leadingAnchor(), metrics.textMarginX),
        text.trailingAnchor().constraintEqualTo(bubble.trailingAnchor(), -metrics.textMarginX),
        text.topAnchor().constraintEqualTo(bubble.topAnchor(), metrics.textMarginY),
        text.bottomAnchor().constraintEqualTo(bubble.bottomAnchor(), -metrics.textMarginY),
    };
    always.insert(always.end(), m_textMarginConstraints.begin(), m_textMarginConstraints.end());
    NSLayoutConstraint::activate(always);
    // Hanging is the starting layout, so that the first layout pass can measure the tip before a
    // side is chosen.
    NSLayoutConstraint::activate(m_hangingConstraints);
}

UIKit::CGRect PopView::referenceRect(const UIKit::UIView& host) const {
    auto reference = referenceView();
    // An empty rectangle stands for a reference that is gone or not in a view tree.
    if (!reference || !reference->superview()) return {};
    // A frame is given in the superview's coordinates, so the conversion starts there. A reference
    // at y 10 inside a container at y 100 of the host comes out at y 110.
    return reference->superview()->convert(reference->frame(), &host);
}

// Before a show has made the vertical constraints the answer is true, which matches the layout
// that adjustForAppearance starts with.
bool PopView::isHanging() const {
    return m_topAnchorHangingConstraint ? m_topAnchorHangingConstraint->isActive()
                                        : !(m_topAnchorRisingConstraint && m_topAnchorRisingConstraint->isActive());
}

// The single place that positions the tip, used by the first show and by each refresh. It changes
// constants and switches existing constraints instead of making new ones, so it can run any number
// of times during a show.
void PopView::adjustForType() {
    applyColors();
    auto host = sourceView();
    if (!host) return;
    const UIKit::CGRect reference = referenceRect(*host);
    const ToolTipMetrics metrics = toolTipMetrics(m_popUpAppearanceType, m_arrowImageViewCustomYOffset);
    if (m_leadingConstraint) m_leadingConstraint->setConstant(m_referenceEdgeInsets.left);
    if (m_trailingConstraint) m_trailingConstraint->setConstant(m_referenceEdgeInsets.right);
    // Both are distances from the host's top. A reference from y 100 to y 140 puts the top of a
    // hanging tip at 140, and the bottom of a rising one at 100.
    if (m_topAnchorHangingConstraint) m_topAnchorHangingConstraint->setConstant(reference.maxY());
    if (m_topAnchorRisingConstraint) m_topAnchorRisingConstraint->setConstant(reference.minY());
    if (m_arrowImageViewHangingConstraint) m_arrowImageViewHangingConstraint->setConstant(metrics.arrowGap);
    if (m_arrowImageViewRisingConstraint) m_arrowImageViewRisingConstraint->setConstant(-metrics.arrowGap);

    ToolTipPlacementInput input;
    input.reference = reference;
    input.host = host->frame();
    // Width and height come from the last layout pass, which is why makeShowTimeConstraints lays
    // the tip out before calling this method.
    input.bubbleWidth = backGround().frame().width();
    input.height = frame().height();
    input.type = m_popUpType;
    input.adjust = m_popUpAdjustType;
    input.arrowInset = metrics.arrowInset;
    const ToolTipPlacement placement = placeToolTip(input);
    if (m_arrowImageViewCenterXAnchorConstraint)
        m_arrowImageViewCenterXAnchorConstraint->setConstant(placement.arrowX);
    // Null until adjustForAppearance has built the layout; there are no sides to switch before
    // that.
    if (!m_backGroundCenterXAnchorConstraint) return;
    m_backGroundCenterXAnchorConstraint->setConstant(placement.bubbleOffset);

    const bool hangs = placement.hangs;
    // Switch off before on so that the two layouts never pull at once.
    NSLayoutConstraint::deactivate(hangs ? m_risingConstraints : m_hangingConstraints);
    NSLayoutConstraint::activate(hangs ? m_hangingConstraints : m_risingConstraints);
    // The same off-before-on order holds for the two pairs below. With both vertical constraints
    // active, the tip would be stretched or squeezed between the reference's two edges.
    setActive(hangs ? m_topAnchorRisingConstraint : m_topAnchorHangingConstraint, false);
    setActive(hangs ? m_topAnchorHangingConstraint : m_topAnchorRisingConstraint, true);
    setActive(hangs ? m_arrowImageViewRisingConstraint : m_arrowImageViewHangingConstraint, false);
    setActive(hangs ? m_arrowImageViewHangingConstraint : m_arrowImageViewRisingConstraint, true);
    // The arrow has to turn with the side, as a refresh can move the tip from below the reference
    // to above it.
    setArrowImage(hangs);
}

void PopView::tintColorDidChange() {
    applyColors();
    UIKit::UIView::tintColorDidChange();
}

}  // namespace plexora
