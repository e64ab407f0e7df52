#pragma once
// The one tool tip of the process: a bubble with an arrow pointing at a view
// (the reference, usually the sender of the request) inside a host view (the
// source view). Every request reuses the shared instance, so showing a tool
// tip takes it away from wherever it was. It hides on a timer, on a tap in
// the host when asked, or when told; it follows its reference when the
// reference's bounds change and when the host's scroll handler calls
// refresh(). Main thread only.

#include "ToolTip/PopUpType.h"

#include "Foundation/Forward.h"
#include "UIKit/BoundsObservation.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class PopView : public UIKit::UIView {
public:
    using Completion = std::function<void()>;
    using ConstraintPointer = std::shared_ptr<UIKit::NSLayoutConstraint>;

    static constexpr UIKit::UIEdgeInsets defaultReferenceEdgeInsets{0, 15, 0, -15};

    PopView();
    ~PopView() override;

    // --- The shared tool tip ------------------------------------------------
    // Hides what shows, then shows the text pointing at sender inside
    // sourceView. Dropped while a hide is fading out. hideDelay: none keeps
    // it, 0 starts hiding at once, else hides after that many seconds.
    static void showPop(std::optional<std::string> text, const std::shared_ptr<UIKit::UIView>& sender,
                        const std::shared_ptr<UIKit::UIView>& sourceView, PopUpType popUpType = PopUpType::center,
                        PopUpAdjustType popUpAdjustType = PopUpAdjustType::auto_,
                        PopUpAppearanceType popUpAppearanceType = PopUpAppearanceType::custom,
                        std::optional<double> hideDelay = std::nullopt, bool hideOnTap = false,
                        std::optional<UIKit::CGFloat> verticalOffset = std::nullopt,
                        UIKit::UIEdgeInsets referenceEdgeInsets = defaultReferenceEdgeInsets,
                        std::optional<UIKit::UIColor> customColor = std::nullopt);
    // The same, except that it hides the tip when it shows for this sender.
    static void showPopIfHidden(std::optional<std::string> text, const std::shared_ptr<UIKit::UIView>& sender,
                                const std::shared_ptr<UIKit::UIView>& sourceView,
                                PopUpType popUpType = PopUpType::center,
                                PopUpAdjustType popUpAdjustType = PopUpAdjustType::auto_,
                                PopUpAppearanceType popUpAppearanceType = PopUpAppearanceType::custom,
                                std::optional<double> hideDelay = std::nullopt, bool hideOnTap = false,
                                std::optional<UIKit::CGFloat> verticalOffset = std::nullopt,
                                UIKit::UIEdgeInsets referenceEdgeInsets = defaultReferenceEdgeInsets,
                                std::optional<UIKit::UIColor> customColor = std::nullopt);
    // Fades (when animated) and removes the tip, detaches the tap
    // recogniser, then calls completion; nothing at all during a fade-out.
    static void hide(bool animated, Completion completion = nullptr);
    // Re-places the tip and lays its host out; nothing when not in a host.
    static void refresh();
    // In a host and visible, or fading in.
    static bool isPopShowing();
    // The shared instance, made on first use.
    static const std::shared_ptr<PopView>& shared();

    // --- The instance ---------------------------------------------------------
    void tapped(UIKit::UIGestureRecognizer& recognizer);
    void refreshView();
    void showPop(std::optional<double> hideDelay);
    // Without the tap recogniser handling and without the fade-out guard.
    void hideView(bool animated, Completion completion = nullptr);
    void hidePop(Foundation::Timer& timer);
    void hidePop(double delay, bool animated, Completion completion);
    // The placement pass: colours, constants, which layout and arrow image.
    void adjustForType();
    void checkAndConfigure();
    void configure();

    // --- State ----------------------------------------------------------------
    bool didRemoveFromSuperView() const { return m_didRemoveFromSuperView; }
    std::shared_ptr<UIKit::UIView> sourceView() const { return m_sourceView.lock(); }
    std::shared_ptr<UIKit::UIView> referenceView() const { return m_referenceView.lock(); }
    void setReferenceView(const std::shared_ptr<UIKit::UIView>& view);
    bool hasObserver() const { return m_hasObserver; }
    const std::shared_ptr<Foundation::Timer>& timer() const { return m_timer; }
    UIKit::UIEdgeInsets referenceEdgeInsets() const { return m_referenceEdgeInsets; }
    std::optional<UIKit::CGFloat> arrowImageViewCustomYOffset() const { return m_arrowImageViewCustomYOffset; }
    PopUpType popUpType() const { return m_popUpType; }
    PopUpAdjustType popUpAdjustType() const { return m_popUpAdjustType; }
    PopUpAppearanceType popUpAppearanceType() const { return m_popUpAppearanceType; }
    // Whether the tip hangs below its reference (else it rises above it).
    bool isHanging() const;

    UIKit::UIView& backGround();
    UIKit::UIImageView& arrowImageView();
    UIKit::UILabel& textLabel();
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture();

    void tintColorDidChange() override;
    void willMoveToSuperview(UIKit::UIView* newSuperview) override;

private:
    static void configurePop(std::optional<std::string> text, const std::shared_ptr<UIKit::UIView>& sender,
                             const std::shared_ptr<UIKit::UIView>& sourceView, PopUpType popUpType,
                             PopUpAdjustType popUpAdjustType, PopUpAppearanceType popUpAppearanceType,
                             std::optional<double> hideDelay, bool hideOnTap,
                             std::optional<UIKit::CGFloat> verticalOffset, UIKit::UIEdgeInsets referenceEdgeInsets,
                             std::optional<UIKit::UIColor> customColor);
    static void detachTapGesture();
    void adjustForAppearance();
    void applyColors();
    void applyLook();
    void finishRemoval(const Completion& completion);
    void makeShowTimeConstraints(UIKit::UIView& host);
    UIKit::CGRect referenceRect(const UIKit::UIView& host) const;
    void setArrowImage(bool hanging);

    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    std::shared_ptr<Foundation::Timer> m_timer;
    Completion m_timerCompletion;
    bool m_didRemoveFromSuperView = true;
    std::weak_ptr<UIKit::UIView> m_sourceView;
    std::shared_ptr<UIKit::UIView> m_backGround;
    ConstraintPointer m_leadingConstraint, m_trailingConstraint, m_maximumWidthConstraint;
    UIKit::UIEdgeInsets m_referenceEdgeInsets = defaultReferenceEdgeInsets;
    ConstraintPointer m_arrowImageViewCenterXAnchorConstraint;
    ConstraintPointer m_backGroundCenterXAnchorConstraint;
    ConstraintPointer m_topAnchorHangingConstraint, m_arrowImageViewHangingConstraint;
    std::vector<ConstraintPointer> m_hangingConstraints;
    ConstraintPointer m_topAnchorRisingConstraint, m_arrowImageViewRisingConstraint;
    std::vector<ConstraintPointer> m_risingConstraints;
    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
    std::optional<UIKit::CGFloat> m_arrowImageViewCustomYOffset;
    PopUpType m_popUpType = PopUpType::center;
    PopUpAdjustType m_popUpAdjustType = PopUpAdjustType::auto_;
    PopUpAppearanceType m_popUpAppearanceType = PopUpAppearanceType::custom;
    bool m_hasObserver = false;
    std::weak_ptr<UIKit::UIView> m_referenceView;
    UIKit::NSKeyValueObservation m_boundsObservation;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::vector<ConstraintPointer> m_textMarginConstraints;
};

}  // namespace plexora
