/*
 * Draws the spinner with two ring layers, and its endings with an image view that carries a tick
 * layer. Layout supplies the paths and sizes, and restarts the rotation while the view is
 * animating and not ending. Both endings go through beginCompleting, run their movement as a chain
 * of callbacks and finish in complete. Starts and endings share the counter m_ending: a delayed
 * step keeps the number it began with and compares it before touching the view. The callbacks hold
 * the view weakly, so an ending does not keep it alive.
 */
#include "PluginController/Views/IndefiniteLoadingView.h"

#include "Constants/HelperColorConstants.h"
#include "Extensions/CALayer+Persistence.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Utilities/PlatformVersion.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <numbers>

namespace plexora {

using UIKit::CGFloat;
using UIKit::UIColor;

namespace {

constexpr CGFloat outerRingWidth = 2.0;
constexpr CGFloat innerRingWidth = 2.0;
// Both lengths are end angles in radians for an arc that starts at 0: 1.5 is about 86 degrees, and
// two pi closes the circle.
constexpr CGFloat outerRingLength = 1.5;
constexpr CGFloat innerRingLength = 2 * std::numbers::pi;
// Used as the duration of one turn in seconds, so a larger value turns more slowly.
constexpr double loaderSpeed = 0.8;
const char* const rotationKey = "rotation";
// Serves both as the key path being animated and as the name the animation is stored under.
const char* const strokeEndKey = "strokeEnd";

std::shared_ptr<UIKit::CAShapeLayer> ringLayer(std::optional<UIColor> stroke, CGFloat width) {
    auto layer = UIKit::CAShapeLayer::layer();
    layer->setStrokeColor(std::move(stroke));
    // A shape layer fills with black by default, which would turn the ring into a disc.
    layer->setFillColor(UIColor::clear());
    layer->setLineWidth(width);
    layer->setLineCap(UIKit::CAShapeLayerLineCap::round);
    return layer;
}

// Gives nothing as soon as one link is missing (delegate, handler or theme), and the caller then
// falls back to the tint colour.
std::optional<UIColor> themeColourOf(const std::shared_ptr<IndefiniteLoadingViewDelegate>& delegate) {
    if (!delegate) return std::nullopt;
    auto handler = delegate->themeHandler();
    if (!handler) return std::nullopt;
    auto current = handlerTheme(*handler);
    if (!current) return std::nullopt;
    return getThemeColour(*current, false);
}

}  // namespace

IndefiniteLoadingViewDelegate::~IndefiniteLoadingViewDelegate() = default;

std::optional<RIRavaRodidirov::ThemeInfo> handlerTheme(UIKit::UIViewController& handler) {
    if (auto* adopter = dynamic_cast<ThemeHandlingProtocol*>(&handler)) return adopter->theme();
    return theme(handler);
}

IndefiniteLoadingView::IndefiniteLoadingView() : UIView() { commonInit(); }

IndefiniteLoadingView::IndefiniteLoadingView(UIKit::CGRect frame) : UIView(frame) { commonInit(); }

IndefiniteLoadingView::~IndefiniteLoadingView() = default;

std::string IndefiniteLoadingView::className() const { return "IndefiniteLoadingView"; }

// Runs from both constructors, before a delegate can be set, so the first colours come from the
// tint alone. The order of adding is the drawing order: track, arc, then the image view over both.
void IndefiniteLoadingView::commonInit() {
    m_innerRingLayer = ringLayer(HelperColorConstants::actionLoadingInnerRingColor(), innerRingWidth);
    m_outerRingLayer = ringLayer(tintColor(), outerRingWidth);
    // The endless rotation survives a trip to the background.
    makePersistent(*m_outerRingLayer);
    m_tickLayer = UIKit::CAShapeLayer::layer();
    m_tickLayer->setStrokeColor(imageViewTintColor());
    m_tickLayer->setFillColor(UIColor::clear());
    m_tickLayer->setLineWidth(outerRingWidth);
    m_tickLayer->setLineCap(UIKit::CAShapeLayerLineCap::butt);
    m_tickLayer->setLineJoin(UIKit::CAShapeLayerLineJoin::round);
    m_tickLayer->setHidden(true);
    // A rasterised layer is drawn at scale 1 unless told otherwise and would look blurred. On a
    // screen of scale 2 this gives 4.
    const double scale = UIKit::UIScreen::main().scale() * 2;
    m_tickLayer->setRasterizationScale(scale);
    m_tickLayer->setContentsScale(scale);
    m_tickLayer->setShouldRasterize(true);

    m_imageView = UIView::make<UIKit::UIImageView>();
    m_imageView->setClipsToBounds(true);
    m_imageView->setContentMode(UIKit::UIViewContentMode::center);
    m_imageView->setTintColor(imageViewTintColor());
    m_imageView->setHidden(true);
    m_imageView->setBackgroundColor(tintColor());

    layer().addSublayer(m_innerRingLayer);
    layer().addSublayer(m_outerRingLayer);
    addSubview(m_imageView);
    fillSuperView(*m_imageView);
    // As part of the image view's layer the tick lies above the disc and vanishes whenever the
    // image view is hidden.
    m_imageView->layer().addSublayer(m_tickLayer);
}

void IndefiniteLoadingView::setDelegate(std::weak_ptr<IndefiniteLoadingViewDelegate> delegate) {
    m_delegate = std::move(delegate);
}

UIColor IndefiniteLoadingView::imageViewTintColor() const {
    if (!isSystemVersionAtLeast(13)) return UIColor::white();
    std::weak_ptr<IndefiniteLoadingViewDelegate> weakDelegate = m_delegate;
    // Runs when the colour is resolved, which may be after this view is gone, so it captures the
    // weak delegate and not the view.
    return UIColor([weakDelegate](const UIKit::UITraitCollection& traits) {
        if (traits.userInterfaceStyle != UIKit::UIUserInterfaceStyle::dark) return UIColor::white();
        auto delegate = weakDelegate.lock();
        if (!delegate) return UIColor::white();
        auto handler = delegate->themeHandler();
        if (!handler) return UIColor::white();
        auto current = handlerTheme(*handler);
        if (current && current->themeColour == RIRavaRodidirov::ThemeColor::charcoal) return UIColor::black();
        return UIColor::white();
    });
}

// Only equality is ever tested, so wrapping round does no harm. If an ending took 2 and a start
// then takes 3, the steps still holding 2 are stale.
unsigned IndefiniteLoadingView::beginEnding() { return ++m_ending; }

void IndefiniteLoadingView::configureRingLayer(UIKit::CAShapeLayer& ring, CGFloat length) {
    const auto frameSize = frame().size;
    const CGFloat m = std::min(bounds().size.width, bounds().size.height);
    // The line is 2 wide and centred on the path, so a radius 1 short of the edge keeps it inside:
    // for a 40 by 40 view the radius is 19 and the stroke covers 18 to 20. In a square view the
    // arc's centre is also the layer's position, about which it rotates.
    ring.setPath(UIKit::UIBezierPath::arc({m / 2, m / 2}, m / 2 - 1, 0, length, true));
    ring.setBounds({0, 0, frameSize.width, frameSize.height});
    ring.setPosition({m / 2, m / 2});
}

void IndefiniteLoadingView::configureTickLayer() {
    const auto frameSize = frame().size;
    const CGFloat m = std::min(bounds().size.width, bounds().size.height);
    UIKit::UIBezierPath path;
    // Points are fractions of the shorter side, with y growing downwards. At 40 they are (10,
    // 18.8), (16.4, 26) and (31.2, 12.4): a short stroke down, then a long one up.
    path.move({0.25 * m, 0.47 * m});
    path.addLine({0.41 * m, 0.65 * m});
    path.addLine({0.78 * m, 0.31 * m});
    m_tickLayer->setPath(path);
    m_tickLayer->setBounds({0, 0, frameSize.width, frameSize.height});
    m_tickLayer->setPosition({m / 2, m / 2});
}

void IndefiniteLoadingView::layoutSubviews() {
    UIView::layoutSubviews();
    configureRingLayer(*m_innerRingLayer, innerRingLength);
    configureRingLayer(*m_outerRingLayer, outerRingLength);
    configureTickLayer();
    const CGFloat m = std::min(bounds().size.width, bounds().size.height);
    m_imageView->layer().setCornerRadius(m / 2);
    // A view merely marked by setIsAnimating gets its rotation here. During an ending this must
    // not run, as startAnimating would take a new number and make that ending stale.
    if (m_isAnimating && !m_completing) startAnimating();
}

// Can be called repeatedly: the old rotation is removed before a new one is added. It leaves the
// view's own hidden flag alone, so a view hidden by an earlier ending has to be shown by its
// owner.
void IndefiniteLoadingView::startAnimating() {
    beginEnding();
    m_completing = false;
    m_imageView->setHidden(true);
    m_tickLayer->setHidden(true);
    m_outerRingLayer->setHidden(false);
    m_innerRingLayer->setHidden(false);
    m_isAnimating = true;
    m_outerRingLayer->removeAnimation(rotationKey);
    UIKit::CABasicAnimation rotation("transform.rotation");
    rotation.byValue = 2 * std::numbers::pi;
    rotation.setDuration(loaderSpeed);
    rotation.setRepeatCount(UIKit::HUGE_REPEAT);
    m_outerRingLayer->add(rotation, rotationKey);
}

// The rotation stays on the hidden ring, and isAnimating keeps its value, until complete runs with
// the current number.
unsigned IndefiniteLoadingView::beginCompleting() {
    const unsigned ending = beginEnding();
    m_completing = true;
    m_outerRingLayer->setHidden(true);
    m_innerRingLayer->setHidden(true);
    m_imageView->setHidden(false);
    return ending;
}

void IndefiniteLoadingView::completeAnimating(Completion completion) {
    const unsigned ending = beginCompleting();
    // Clears the picture of an earlier image ending, which would otherwise show behind the tick.
    m_imageView->setImage(nullptr);
    std::weak_ptr<UIView> weak = sharedView();
    animateImageViewAlpha(
        Base::weakCallback<IndefiniteLoadingView>(weak, [ending](IndefiniteLoadingView& self) {
            if (!self.isCurrent(ending)) return;
            self.m_tickLayer->setStrokeColor(self.imageViewTintColor());
            self.m_tickLayer->setHidden(false);
            self.animateTick();
        }));
    // Counted from the call, not from the end of the drawing: 0.1 s of fade and 0.4 s of tick
    // leave about 0.8 s with the tick complete.
    complete(std::move(completion), 1.3, ending);
}

void IndefiniteLoadingView::completeAnimating(std::shared_ptr<UIKit::UIImage> image, ImageAnimationType animationType,
                                              Completion completion) {
    const unsigned ending = beginCompleting();
    m_tickLayer->setHidden(true);
    m_imageView->setImage(std::move(image));
    m_imageView->setTintColor(imageViewTintColor());
    // No follow-up, so the fade runs alongside the movement, whereas the tick waits for its fade
    // to end.
    animateImageViewAlpha(nullptr);
    std::weak_ptr<UIView> weak = sharedView();
    // The pause starts only after the movement, so the completion comes after about 0.3 + 1.0 =
    // 1.3 s for a pop and 4 * 0.1 + 1.0 = 1.4 s for a shake.
    auto followUp = [weak, ending, completion = std::move(completion)]() mutable {
        if (auto self = std::static_pointer_cast<IndefiniteLoadingView>(weak.lock())) {
            self->complete(std::move(completion), 1.0, ending);
        } else if (completion) {
            // With the view gone there is nothing to wait for, but the caller is still told.
            completion();
        }
    };
    if (animationType == ImageAnimationType::pop) {
        popImageView(std::move(followUp));
    } else {
        vibrateImageView(std::move(followUp));
    }
}

void IndefiniteLoadingView::animateImageViewAlpha(Completion followUp) {
    m_imageView->setAlpha(0);
    std::weak_ptr<UIView> imageView = m_imageView;
    UIView::animate(0.1, Base::weakCallback(imageView, [](UIView& view) { view.setAlpha(1); }),
                    [followUp = std::move(followUp)](bool) {
                        if (followUp) followUp();
                    });
}

void IndefiniteLoadingView::animateTick() {
    m_tickLayer->removeAnimation(strokeEndKey);
    UIKit::CABasicAnimation stroke(strokeEndKey);
    // The layer's own strokeEnd stays at its default of 1, so the tick remains whole once the
    // animation is removed.
    stroke.setDuration(0.4);
    stroke.fromValue = 0.0;
    stroke.toValue = 1.0;
    stroke.setRemovedOnCompletion(true);
    m_tickLayer->add(stroke, strokeEndKey);
}

// The follow-up must not be empty, here and in vibrateStep, since it is called without a test. It
// ignores the finished flag and so also runs after an interrupted animation.
void IndefiniteLoadingView::popImageView(Completion followUp) {
    m_imageView->setTransform(UIKit::CGAffineTransform::makeScale(0, 0));
    std::weak_ptr<UIView> imageView = m_imageView;
    UIView::animate(
        0.3,
        Base::weakCallback(imageView,
                           [](UIView& view) { view.setTransform(UIKit::CGAffineTransform::identity()); }),
        [followUp = std::move(followUp)](bool) { followUp(); });
}

// m_ending is still the number of the ending that called this, as beginCompleting took it in the
// same call.
void IndefiniteLoadingView::vibrateImageView(Completion followUp) { vibrateStep(0, m_ending, std::move(followUp)); }

// Each step moves the image for 0.1 s and its completion calls the next: 2, -2, 2, -2, then back
// to 0. A stale shake stops moving the image but still walks to the end, because followUp carries
// the caller's completion.
void IndefiniteLoadingView::vibrateStep(int step, unsigned ending, Completion followUp) {
    static constexpr CGFloat offsets[] = {2, -2, 2, -2};
    // Must come before offsets is read, which has entries for steps 0 to 3 only.
    if (step == 4) {
        if (isCurrent(ending)) m_imageView->setTransform(UIKit::CGAffineTransform::makeTranslation(0, 0));
        followUp();
        return;
    }
    std::weak_ptr<UIView> weak = sharedView();
    const CGFloat offset = offsets[step];
    UIView::animate(
        0.1,
        Base::weakCallback<IndefiniteLoadingView>(
            weak,
            [ending, offset](IndefiniteLoadingView& self) {
                if (self.isCurrent(ending))
                    self.m_imageView->setTransform(UIKit::CGAffineTransform::makeTranslation(offset, 0));
            }),
        [weak, step, ending, followUp = std::move(followUp)](bool) mutable {
            if (auto self = std::static_pointer_cast<IndefiniteLoadingView>(weak.lock())) {
                self->vibrateStep(step + 1, ending, std::move(followUp));
            } else {
                followUp();
            }
        });
}

void IndefiniteLoadingView::complete(Completion completion, double delay, unsigned ending) {
    std::weak_ptr<UIView> weak = sharedView();
    Dispatch::DispatchQueue::main().asyncAfter(delay, [weak, ending, completion = std::move(completion)] {
        auto self = std::static_pointer_cast<IndefiniteLoadingView>(weak.lock());
        if (self && self->isCurrent(ending)) {
            if (self->m_hidesWhenStopped) self->setHidden(true);
            self->m_isAnimating = false;
            self->m_completing = false;
            self->m_outerRingLayer->removeAnimation(rotationKey);
        }
        // Outside the test, so a stale ending still reports. It comes after the state is reset: a
        // completion that calls startAnimating would otherwise have its new rotation removed
        // again.
        if (completion) completion();
    });
}

void IndefiniteLoadingView::tintColorDidChange() {
    UIView::tintColorDidChange();
    // commonInit makes the image view after the three layers, so once it exists they do too.
    if (!m_imageView) return;  // during construction
    m_imageView->setTintColor(imageViewTintColor());
    m_tickLayer->setStrokeColor(imageViewTintColor());
    auto themeColour = themeColourOf(delegate());
    m_imageView->setBackgroundColor(themeColour ? *themeColour : tintColor());
    m_outerRingLayer->setStrokeColor(themeColour ? *themeColour : tintColor());
}

void IndefiniteLoadingView::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIView::traitCollectionDidChange(previous);
    if (!m_imageView) return;
    // Layer colours do not follow a change of appearance by themselves as view colours do, so they
    // are set again.
    m_innerRingLayer->setStrokeColor(HelperColorConstants::actionLoadingInnerRingColor());
    m_tickLayer->setStrokeColor(imageViewTintColor());
}

}  // namespace plexora
