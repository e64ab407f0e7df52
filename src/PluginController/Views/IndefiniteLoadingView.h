#pragma once
// The spinner of the action card: a coloured arc turning round a grey track.
// Its endings hide the rings and show a filled circle that draws a tick, or
// an image that pops in or shakes; a fixed pause later the view stops,
// hides itself when asked and calls the completion, exactly once.
//
// A later start or ending takes over from an earlier ending still waiting
// out its pause: the earlier one then leaves the view alone and only calls
// its completion.

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>

namespace plexora {

enum class ImageAnimationType { vibrate = 0, pop = 1 };

class IndefiniteLoadingViewDelegate {
public:
    virtual ~IndefiniteLoadingViewDelegate();
    // The controller whose theme colours the spinner, if any.
    virtual std::shared_ptr<UIKit::UIViewController> themeHandler() const = 0;
};

// The theme of a handler: its ThemeHandlingProtocol answer when it adopts
// it, else the theme mixin's look-up.
std::optional<RIRavaRodidirov::ThemeInfo> handlerTheme(UIKit::UIViewController& handler);

class IndefiniteLoadingView : public UIKit::UIView {
public:
    using Completion = std::function<void()>;

    IndefiniteLoadingView();
    explicit IndefiniteLoadingView(UIKit::CGRect frame);
    ~IndefiniteLoadingView() override;

    std::shared_ptr<IndefiniteLoadingViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<IndefiniteLoadingViewDelegate> delegate);
    bool isAnimating() const { return m_isAnimating; }
    void setIsAnimating(bool on) { m_isAnimating = on; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool on) { m_hidesWhenStopped = on; }
    // Black in dark mode under the second preset theme, white otherwise (and
    // always white before system version 13); made anew at each read.
    UIKit::UIColor imageViewTintColor() const;

    void startAnimating();
    // Ends with a drawn tick; the completion comes 1.3 s after the call.
    void completeAnimating(Completion completion);
    // Ends with the image; the completion comes 1.0 s after its movement.
    void completeAnimating(std::shared_ptr<UIKit::UIImage> image, ImageAnimationType animationType,
                           Completion completion);

    UIKit::CAShapeLayer& outerRingLayer() const { return *m_outerRingLayer; }
    UIKit::CAShapeLayer& innerRingLayer() const { return *m_innerRingLayer; }
    UIKit::CAShapeLayer& tickLayer() const { return *m_tickLayer; }
    UIKit::UIImageView& imageView() const { return *m_imageView; }

    void layoutSubviews() override;
    void tintColorDidChange() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override;

private:
    void commonInit();
    void configureRingLayer(UIKit::CAShapeLayer& layer, UIKit::CGFloat length);
    void configureTickLayer();
    void animateImageViewAlpha(Completion followUp);
    void animateTick();
    void popImageView(Completion followUp);
    void vibrateImageView(Completion followUp);
    void vibrateStep(int step, unsigned ending, Completion followUp);
    bool isCurrent(unsigned ending) const { return ending == m_ending; }
    void complete(Completion completion, double delay, unsigned ending);
    // Each start or ending takes a new number; pending steps of an older
    // one see that they are stale.
    unsigned beginEnding();
    // An ending's start: the rings give way to the image view.
    unsigned beginCompleting();

    std::weak_ptr<IndefiniteLoadingViewDelegate> m_delegate;
    bool m_isAnimating = false;
    bool m_hidesWhenStopped = false;
    std::shared_ptr<UIKit::CAShapeLayer> m_outerRingLayer;
    std::shared_ptr<UIKit::CAShapeLayer> m_innerRingLayer;
    std::shared_ptr<UIKit::CAShapeLayer> m_tickLayer;
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    unsigned m_ending = 0;
    // Between an ending's start and its stop: a layout pass then leaves the
    // ending on screen instead of bringing the rings back.
    bool m_completing = false;
};

}  // namespace plexora
