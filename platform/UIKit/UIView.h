#pragma once
// The view tree: geometry, appearance, layout pass, hit testing, coordinate
// conversion, tint and trait propagation, and the block-based animations.
//
// Views are reference types owned by std::shared_ptr (UIView::make<T>(…)).
// A superview owns its subviews; a subview knows its superview without
// owning it, so views may build their subviews inside constructors.

#include "Base/HeapOptional.h"
#include "Base/OutOfLine.h"
#include "UIKit/Geometry.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIResponder.h"
#include "UIKit/UITraitCollection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class CALayer;
class CGContext;
class NSLayoutConstraint;
class UILayoutGuide;
class UIEvent;
class UIGestureRecognizer;
class UIView;
class UIWindow;

enum class UIViewTintAdjustmentMode { automatic, normal, dimmed };

enum class UIViewContentMode {
    scaleToFill, scaleAspectFit, scaleAspectFill, redraw, center, top, bottom,
    left, right, topLeft, topRight, bottomLeft, bottomRight,
};

enum class UIViewAutoresizing : unsigned {
    none = 0,
    flexibleLeftMargin = 1u << 0,
    flexibleWidth = 1u << 1,
    flexibleRightMargin = 1u << 2,
    flexibleTopMargin = 1u << 3,
    flexibleHeight = 1u << 4,
    flexibleBottomMargin = 1u << 5,
};
constexpr UIViewAutoresizing operator|(UIViewAutoresizing a, UIViewAutoresizing b) {
    return UIViewAutoresizing(unsigned(a) | unsigned(b));
}
constexpr bool has(UIViewAutoresizing set, UIViewAutoresizing flag) { return (unsigned(set) & unsigned(flag)) != 0; }

using UILayoutPriority = float;
namespace LayoutPriority {
constexpr UILayoutPriority required = 1000;
constexpr UILayoutPriority defaultHigh = 750;
constexpr UILayoutPriority defaultLow = 250;
constexpr UILayoutPriority fittingSizeLevel = 50;
}  // namespace LayoutPriority

enum class NSLayoutConstraintAxis { horizontal = 0, vertical = 1 };

constexpr CGFloat UIViewNoIntrinsicMetric = -1;
// Targets for systemLayoutSizeFitting.
constexpr CGSize UILayoutFittingCompressedSize{0, 0};
constexpr CGSize UILayoutFittingExpandedSize{1e6, 1e6};

// Animation options (a bit set, raw values as the platform's).
enum class UIViewAnimationOptions : unsigned long {
    none = 0,
    layoutSubviews = 1ul << 0,
    allowUserInteraction = 1ul << 1,
    beginFromCurrentState = 1ul << 2,
    repeat = 1ul << 3,
    autoreverse = 1ul << 4,
    curveEaseInOut = 0ul << 16,
    curveEaseIn = 1ul << 16,
    curveEaseOut = 2ul << 16,
    curveLinear = 3ul << 16,
    transitionFlipFromLeft = 1ul << 20,
    transitionFlipFromRight = 2ul << 20,
    transitionCurlUp = 3ul << 20,
    transitionCurlDown = 4ul << 20,
    transitionCrossDissolve = 5ul << 20,
    transitionFlipFromTop = 6ul << 20,
    transitionFlipFromBottom = 7ul << 20,
};
constexpr UIViewAnimationOptions operator|(UIViewAnimationOptions a, UIViewAnimationOptions b) {
    return UIViewAnimationOptions((unsigned long)a | (unsigned long)b);
}
constexpr bool has(UIViewAnimationOptions set, UIViewAnimationOptions flag) {
    return ((unsigned long)set & (unsigned long)flag) == (unsigned long)flag;
}

enum class AnimationKind { basic, spring, transition, keyframes, propertyAnimator };

// What a test reads back: "faded over 0.3 s".
struct AnimationRecord {
    AnimationKind kind = AnimationKind::basic;
    double duration = 0;
    double delay = 0;
    UIViewAnimationOptions options = UIViewAnimationOptions::none;
    double dampingRatio = 0;     // spring only
    double initialVelocity = 0;  // spring only
    std::weak_ptr<UIView> transitionView;  // transition only
};

// App-wide defaults applied to every view (the appearance proxy).
struct UIViewAppearance {
    UISemanticContentAttribute semanticContentAttribute() const;
    void setSemanticContentAttribute(UISemanticContentAttribute attribute) const;
};

// What changed about a view that constraint layout may need to hear.
enum class LayoutChange {
    movedToSuperview,    // joined a (new) superview
    geometry,            // frame, bounds, centre or transform
    placement,           // autoresizing, its mask, or hugging and compression priorities
    layoutPassStarting,  // a layoutIfNeeded pass starts at this view
    layoutPassFinished,  // and ends there
    subtreeLaidOut,      // a pass laid out this view and every view below it
};

// Constraint-based layout plugs in here: the layout engine, written in its
// own module, positions subviews during the layout pass and answers fitting
// sizes. Without one installed, views lay out by frames alone.
class UIViewLayoutEngine {
public:
    virtual ~UIViewLayoutEngine();
    // Runs inside UIView::layoutSubviews before the view's own code.
    virtual void layoutSubviews(UIView& view) = 0;
    // The size that fits `target` under the view's constraints, or nullopt
    // to fall back to sizeThatFits.
    virtual std::optional<CGSize> fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal,
                                              UILayoutPriority vertical) = 0;
    virtual void updateConstraints(UIView& view);
    // A view leaves its superview: drop constraints that reach outside it.
    virtual void viewWillLeaveSuperview(UIView& view);
    virtual void intrinsicContentSizeDidChange(UIView& view);
    virtual void viewDidChange(UIView& view, LayoutChange change);
};

class UIView : public UIResponder {
public:
    template <typename T = UIView, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    UIView();
    explicit UIView(CGRect frame);
    ~UIView() override;

    std::shared_ptr<UIView> sharedView();
    std::shared_ptr<const UIView> sharedView() const;

    // --- Tree -----------------------------------------------------------
    UIView* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_subviews; }
    void addSubview(std::shared_ptr<UIView> view);
    void insertSubview(std::shared_ptr<UIView> view, size_t index);
    void insertSubviewAbove(std::shared_ptr<UIView> view, const UIView* sibling);
    void insertSubviewBelow(std::shared_ptr<UIView> view, const UIView* sibling);
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    void exchangeSubview(size_t index1, size_t index2);
    void removeFromSuperview();
    // The window this view is in, or null.
    UIWindow* window() const;
    bool isDescendant(const UIView* view) const;
    // First match, depth first, this view included.
    UIView* viewWithTag(long tag);
    // First descendant (or self) of type T, depth first.
    template <typename T>
    T* firstDescendant() {
        return static_cast<T*>(findDescendant([](UIView& v) { return dynamic_cast<T*>(&v) != nullptr; }));
    }
    UIView* findDescendant(const std::function<bool(UIView&)>& predicate);

    // --- Geometry ---------------------------------------------------------
    // Frame is derived from center, bounds and transform.
    CGRect frame() const;
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const;
    // The bounds origin is the scroll offset for scroll views.
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const;
    void setCenter(CGPoint center);
    CGAffineTransform transform() const;
    void setTransform(const CGAffineTransform& transform);
    UIViewAutoresizing autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(UIViewAutoresizing mask);
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on);
    bool translatesAutoresizingMaskIntoConstraints() const { return m_translatesAutoresizing; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool on);

    CGPoint convert(CGPoint point, const UIView* to) const;
    CGPoint convert(CGPoint point, std::nullptr_t) const { return convert(point, static_cast<const UIView*>(nullptr)); }
    CGPoint convertFrom(CGPoint point, const UIView* from) const;
    CGRect convert(const CGRect& rect, const UIView* to) const;
    CGRect convertFrom(const CGRect& rect, const UIView* from) const;

    // --- Appearance -------------------------------------------------------
    CALayer& layer() const { return *m_layer; }
    std::shared_ptr<CALayer> layerPtr() const { return m_layer; }
    double alpha() const;
    void setAlpha(double alpha);
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    const std::optional<UIColor>& backgroundColor() const { return m_backgroundColor.get(); }
    virtual void setBackgroundColor(std::optional<UIColor> color);
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    UIViewContentMode contentMode() const { return m_contentMode; }
    void setContentMode(UIViewContentMode mode) { m_contentMode = mode; }
    long tag() const { return m_tag; }
    void setTag(long tag) { m_tag = tag; }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
    bool isExclusiveTouch() const { return m_exclusiveTouch; }
    void setExclusiveTouch(bool on) { m_exclusiveTouch = on; }

    // The effective tint: own, else the superview's, else the system blue
    // (grey when dimmed).
    UIColor tintColor() const;
    void setTintColor(std::optional<UIColor> color);
    bool hasOwnTintColor() const { return m_tintColor != nullptr; }
    UIViewTintAdjustmentMode tintAdjustmentMode() const;
    void setTintAdjustmentMode(UIViewTintAdjustmentMode mode);
    // Called when the effective tint changes, also through an ancestor.
    virtual void tintColorDidChange();

    // --- Accessibility ----------------------------------------------------
    const std::string& accessibilityIdentifier() const { return extras().accessibilityIdentifier; }
    void setAccessibilityIdentifier(std::string id);
    const std::string& accessibilityLabel() const { return extras().accessibilityLabel; }
    void setAccessibilityLabel(std::string label);
    const std::string& accessibilityHint() const { return extras().accessibilityHint; }
    void setAccessibilityHint(std::string hint);
    const std::string& accessibilityValue() const { return extras().accessibilityValue; }
    void setAccessibilityValue(std::string value);
    bool isAccessibilityElement() const { return extras().isAccessibilityElement; }
    void setIsAccessibilityElement(bool on);
    // First descendant (or self) with the identifier.
    UIView* viewWithAccessibilityIdentifier(const std::string& id);

    // --- Direction --------------------------------------------------------
    UISemanticContentAttribute semanticContentAttribute() const { return m_semanticContentAttribute; }
    virtual void setSemanticContentAttribute(UISemanticContentAttribute attribute);
    // The view's attribute, then the app-wide appearance default, then the
    // application's direction.
    UIUserInterfaceLayoutDirection effectiveUserInterfaceLayoutDirection() const;
    // A frame for a subview, laid out from the left, as this view's direction
    // places it: mirrored across the view's width right to left (a bar's
    // leading and trailing buttons).
    CGRect placedForLayoutDirection(const CGRect& frame) const;
    static UIUserInterfaceLayoutDirection userInterfaceLayoutDirection(UISemanticContentAttribute attribute);
    static const UIViewAppearance& appearance();

    // --- Traits -----------------------------------------------------------
    virtual UITraitCollection traitCollection() const;
    UIUserInterfaceStyle overrideUserInterfaceStyle() const { return m_overrideStyle; }
    void setOverrideUserInterfaceStyle(UIUserInterfaceStyle style);
    // previous is null the first time the view's traits are known.
    virtual void traitCollectionDidChange(const UITraitCollection* previous);
    // Re-reads traits of this subtree and calls traitCollectionDidChange where they differ.
    void updateTraitsIfNeeded();

    // --- Layout -----------------------------------------------------------
    virtual void layoutSubviews();
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Lays out from the highest ancestor that needs it, top down.
    void layoutIfNeeded();
    void setNeedsDisplay();
    bool needsDisplay() const { return m_needsDisplay; }
    // Calls draw(_:) for every shown view of this subtree that needs
    // display (every view once, then after setNeedsDisplay, and after a
    // change of size with the redraw content mode); answers whether any
    // view drew, since drawing may change layout.
    bool displayIfNeeded();

    // --- Drawing ----------------------------------------------------------
    // The view's own drawing, into UIGraphicsGetCurrentContext(); what it
    // draws is kept as commands and painted when the layer renders.
    virtual void draw(CGRect rect);
    // What the stand-in's own views show (text, images, bars), painted when
    // the layer renders rather than at display, so only rendering pays for
    // laying out glyphs.
    virtual void renderContent(CGContext& context) const;
    virtual void updateConstraints();
    void setNeedsUpdateConstraints();
    void updateConstraintsIfNeeded();

    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();
    virtual CGSize intrinsicContentSize() const;
    void invalidateIntrinsicContentSize();
    // Asks the layout engine first, then sizeThatFits. Cells override.
    virtual CGSize systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontal = LayoutPriority::fittingSizeLevel,
                                           UILayoutPriority vertical = LayoutPriority::fittingSizeLevel);
    UILayoutPriority contentHuggingPriority(NSLayoutConstraintAxis axis) const;
    void setContentHuggingPriority(UILayoutPriority priority, NSLayoutConstraintAxis axis);
    UILayoutPriority contentCompressionResistancePriority(NSLayoutConstraintAxis axis) const;
    void setContentCompressionResistancePriority(UILayoutPriority priority, NSLayoutConstraintAxis axis);

    static void setLayoutEngine(std::shared_ptr<UIViewLayoutEngine> engine);
    static UIViewLayoutEngine* layoutEngine();

    // Safe area: the window's insets carried down the tree.
    UIEdgeInsets safeAreaInsets() const;
    // The safe area this view hands its subviews; a scroll view keeps back
    // what its content inset already makes room for.
    virtual UIEdgeInsets safeAreaInsetsForSubviews() const;
    CGRect safeAreaFrame() const;  // bounds inset by safeAreaInsets
    virtual void safeAreaInsetsDidChange();
    // Extra insets a view controller adds to its root view's safe area.
    UIEdgeInsets additionalSafeAreaInsets() const { return extras().additionalSafeArea; }
    void setAdditionalSafeAreaInsets(UIEdgeInsets insets);
    // What this view's safe area is found from (its place, its superview,
    // the window's insets) may have changed: the next layout pass finds it
    // again. A layout pass walks only to the views marked for it.
    void safeAreaMayChange();
    // Likewise for each subview (this view's bounds, or the part of its
    // safe area it hands them, may have changed).
    void subviewsSafeAreaMayChange();

    UIEdgeInsets layoutMargins() const;
    void setLayoutMargins(UIEdgeInsets margins);
    NSDirectionalEdgeInsets directionalLayoutMargins() const;
    void setDirectionalLayoutMargins(NSDirectionalEdgeInsets margins);
    bool preservesSuperviewLayoutMargins() const { return m_preservesSuperviewMargins; }
    void setPreservesSuperviewLayoutMargins(bool on);
    bool insetsLayoutMarginsFromSafeArea() const { return m_insetsMarginsFromSafeArea; }
    void setInsetsLayoutMarginsFromSafeArea(bool on);
    // Margins as layout guides see them: own margins, widened by the
    // superview's where preserved, plus the safe area where inset from it.
    UIEdgeInsets effectiveLayoutMargins() const;
    virtual void layoutMarginsDidChange();

    // --- Touches ----------------------------------------------------------
    virtual UIView* hitTest(CGPoint point, const UIEvent* event);
    virtual bool pointInside(CGPoint point, const UIEvent* event) const;

    void addGestureRecognizer(std::shared_ptr<UIGestureRecognizer> recognizer);
    void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        if (m_recognizersWaiting) const_cast<UIView*>(this)->addWaitingRecognizers();
        return extras().gestureRecognizers;
    }

    // --- Hooks ------------------------------------------------------------
    virtual void willMoveToSuperview(UIView* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(UIWindow* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(UIView* subview);
    virtual void willRemoveSubview(UIView* subview);

    // --- Responder --------------------------------------------------------
    UIResponder* next() const override;
    UIWindow* responderWindow() const override;
    // The controller whose root view this is; set by the controller module.
    UIResponder* viewDelegate() const { return m_viewDelegate; }
    void setViewDelegate(UIResponder* controller) { m_viewDelegate = controller; }
    // Resigns the first responder within this view's subtree.
    bool endEditing(bool force);
    bool containsFirstResponder() const;

    // --- Dump -------------------------------------------------------------
    // Extra "key=value" pairs for the tree dump (text, state, …).
    virtual std::vector<std::string> debugAttributes() const;
    std::string className() const override;

    // --- Animations -------------------------------------------------------
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;
    static void animate(double duration, Animations animations, Completion completion = nullptr);
    static void animate(double duration, double delay, UIViewAnimationOptions options, Animations animations,
                        Completion completion = nullptr);
    static void animate(double duration, double delay, double dampingRatio, double initialVelocity,
                        UIViewAnimationOptions options, Animations animations, Completion completion = nullptr);
    static void transition(const std::shared_ptr<UIView>& view, double duration, UIViewAnimationOptions options,
                           Animations animations, Completion completion = nullptr);
    // Replaces `from` with `to` in from's superview.
    static void transition(const std::shared_ptr<UIView>& from, const std::shared_ptr<UIView>& to, double duration,
                           UIViewAnimationOptions options, Completion completion = nullptr);
    static void animateKeyframes(double duration, double delay, UIViewAnimationOptions options,
                                 Animations animations, Completion completion = nullptr);
    // Inside animateKeyframes: runs at once.
    static void addKeyframe(double relativeStartTime, double relativeDuration, Animations animations);
    static void performWithoutAnimation(const Animations& actions);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    // True while an animation block runs.
    static bool isInsideAnimationBlock();
    static std::optional<AnimationRecord> lastAnimation();
    static const std::vector<AnimationRecord>& animationLog();
    static void clearAnimationLog();

    // --- Constraint layout (defined in UIView+Layout.cpp) --------------------
    NSLayoutXAxisAnchor leadingAnchor() const;
    NSLayoutXAxisAnchor trailingAnchor() const;
    NSLayoutXAxisAnchor leftAnchor() const;
    NSLayoutXAxisAnchor rightAnchor() const;
    NSLayoutXAxisAnchor centerXAnchor() const;
    NSLayoutYAxisAnchor topAnchor() const;
    NSLayoutYAxisAnchor bottomAnchor() const;
    NSLayoutYAxisAnchor centerYAnchor() const;
    NSLayoutYAxisAnchor firstBaselineAnchor() const;
    NSLayoutYAxisAnchor lastBaselineAnchor() const;
    NSLayoutDimension widthAnchor() const;
    NSLayoutDimension heightAnchor() const;
    std::shared_ptr<UILayoutGuide> safeAreaLayoutGuide() const;
    std::shared_ptr<UILayoutGuide> layoutMarginsGuide() const;
    std::shared_ptr<UILayoutGuide> readableContentGuide() const;
    // Guides added by code (spacers), in order.
    std::vector<std::shared_ptr<UILayoutGuide>> layoutGuides() const;
    void addLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide);
    void removeLayoutGuide(const UILayoutGuide* guide);
    // The active constraints installed on this view (their common ancestor).
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints() const;
    void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void addConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    void removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void removeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraintsAffectingLayout(NSLayoutConstraintAxis axis) const;

protected:
    // Subclasses that own their layers (shape views, gradient views).
    explicit UIView(std::shared_ptr<CALayer> layer, CGRect frame = {});
    // A view whose own recognisers (a scroll view's pan) wait until its
    // recognisers are first read or changed, as most such views are never
    // touched: addOwnRecognizers adds them then, before anything else.
    void addRecognizersWhenAsked() { m_recognizersWaiting = true; }
    virtual void addOwnRecognizers();

private:
    friend class UIWindow;
    friend class CALayer;

    void commonInit(CGRect frame);
    void attach(std::shared_ptr<UIView> view, size_t index);
    void detachFromSuperview(bool notifyHooks);
    void moveToWindow(UIWindow* newWindow, bool willPhase);
    void boundsSizeDidChange(CGSize oldSize);
    void notifyLayoutEngine(LayoutChange change);
    void layoutBelowIfNeeded();
    // Marks the ancestors as having a view below them marked for the pass.
    void markWalkAbove();
    // Marks the ancestors as having a view below them that needs display.
    void markDisplayAbove();
    bool waitsForWalk() const {
        return m_walkBelow || m_needsLayout || m_needsUpdateConstraints || m_safeAreaCheck;
    }
    void notifyTintChange();
    void updateSafeAreaIfNeeded();
    bool keepsSafeArea() const;
    void forgetKeptSafeAreas();
    CGPoint toSuperSpace(CGPoint p) const;
    CGPoint fromSuperSpace(CGPoint p) const;
    const UIView* rootView() const;
    bool hasWindowAncestorOrSelf() const;
    void resignFirstResponderInSubtree();
    void addWaitingRecognizers();

    // What few views are given (accessibility, gestures, extra safe area, margins),
    // kept apart and made on the first value that differs from its default:
    // a page holds tens of thousands of views that set none of it.
    struct Extras {
        std::string accessibilityIdentifier, accessibilityLabel, accessibilityHint, accessibilityValue;
        bool isAccessibilityElement = false;
        std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers;
        UIEdgeInsets additionalSafeArea{};
        UIEdgeInsets layoutMargins{8, 8, 8, 8};
    };
    const Extras& extras() const { return m_extras.get(); }

    // Read together on every walk up the tree (each change of a text marks
    // its ancestors for layout and looks for the window): kept side by side.
    UIView* m_superview = nullptr;
    bool m_isWindow = false;
    bool m_needsLayout = true;
    std::vector<std::shared_ptr<UIView>> m_subviews;
    std::shared_ptr<CALayer> m_layer;
    UIResponder* m_viewDelegate = nullptr;

    // Colours apart (null: none), as most views set neither.
    Base::HeapOptional<UIColor> m_backgroundColor;
    std::unique_ptr<UIColor> m_tintColor;
    long m_tag = 0;
    // Modes and switches in a byte or a bit each: a page holds tens of
    // thousands of views.
    UIViewTintAdjustmentMode m_tintAdjustmentMode : 8 = UIViewTintAdjustmentMode::automatic;
    UIViewAutoresizing m_autoresizingMask : 8 = UIViewAutoresizing::none;
    UIViewContentMode m_contentMode : 8 = UIViewContentMode::scaleToFill;
    UISemanticContentAttribute m_semanticContentAttribute : 8 = UISemanticContentAttribute::unspecified;
    UIUserInterfaceStyle m_overrideStyle : 8 = UIUserInterfaceStyle::unspecified;
    bool m_opaque : 1 = true;
    bool m_userInteractionEnabled : 1 = true;
    bool m_multipleTouchEnabled : 1 = false;
    bool m_exclusiveTouch : 1 = false;
    bool m_autoresizesSubviews : 1 = true;
    bool m_translatesAutoresizing : 1 = true;
    bool m_needsDisplay : 1 = true;
    bool m_needsUpdateConstraints : 1 = true;
    // The next layout pass finds this view's safe area again.
    bool m_safeAreaCheck : 1 = true;
    // A view below waits for the next layout pass (marked for layout, for
    // constraints or for its safe area); the pass walks only such branches.
    // Set on every ancestor of such a view.
    bool m_walkBelow : 1 = false;
    // Likewise a view below needs display (shown or hidden).
    bool m_displayBelow : 1 = false;
    bool m_preservesSuperviewMargins : 1 = false;
    bool m_insetsMarginsFromSafeArea : 1 = true;
    // Its own recognisers are not added yet (see addRecognizersWhenAsked).
    bool m_recognizersWaiting : 1 = false;
    UILayoutPriority m_hugging[2] = {LayoutPriority::defaultLow, LayoutPriority::defaultLow};
    UILayoutPriority m_compression[2] = {LayoutPriority::defaultHigh, LayoutPriority::defaultHigh};
    // The insets last told to safeAreaInsetsDidChange, and those found for
    // this view in the current layout pass (while the generation is the
    // current one): apart, made with the first that is not zero, as most
    // views lie inside the safe area.
    struct SafeAreas {
        UIEdgeInsets last{}, kept{};
    };
    mutable std::unique_ptr<SafeAreas> m_safeAreas;
    mutable std::uint64_t m_keptSafeAreaGeneration = 0;
    // The traits last told to traitCollectionDidChange (null: none yet), one
    // of the few sets views are in, held once for all of them.
    const UITraitCollection* m_lastTraits = nullptr;
    // The tint and dimming last told to tintColorDidChange; null while they
    // are the system blue, undimmed, as for nearly every view.
    std::unique_ptr<std::pair<UIColor, bool>> m_lastTint;
    Base::OutOfLine<Extras> m_extras;
};

}  // namespace UIKit
