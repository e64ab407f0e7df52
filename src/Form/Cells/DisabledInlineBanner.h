#pragma once
// The small dark banner a disabled field slides into its input area in
// regular view mode: "this field cannot be changed". It is parked outside
// the trailing edge of its source view while hidden, shakes when shown (or
// tapped again while showing) and hides on a tap, a swipe or its timer.

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIVisualEffectView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class DisabledInlineBanner : public UIKit::UIVisualEffectView {
public:
    // Attached to the source view and parked hidden. Make it with make().
    static std::shared_ptr<DisabledInlineBanner> make(const std::shared_ptr<UIKit::UIView>& sourceView);
    DisabledInlineBanner();
    ~DisabledInlineBanner() override;

    void show(bool animated, std::optional<double> autoHideAfter);
    void hide(bool animated);
    // Moves the banner into another source view, parked and hidden.
    void configure(const std::shared_ptr<UIKit::UIView>& sourceView);
    void removeFromSuperview();

    const std::shared_ptr<UIKit::UILabel>& textLabel();
    bool isHiding() const { return m_isHiding; }
    bool canHide() const { return m_canHide; }
    bool isShown() const;

private:
    void configure();
    void shake();
    // Lays the source view out over 0.3 seconds, then runs the completion.
    void animateSlide(std::function<void(DisabledInlineBanner&)> completion);
    void timerAction();
    void stopTimer();
    void hideAction(UIKit::UIGestureRecognizer& recognizer);

    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_showConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_hideConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_edgeConstraints;
    std::shared_ptr<Foundation::Timer> m_timer;
    bool m_isHiding = false;
    bool m_canHide = true;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
};

}  // namespace plexora
