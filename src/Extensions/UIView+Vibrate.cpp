/*
 * Plays the error haptic and adds a keyframe shake to the view's layer, leaving frame and
 * constraints untouched.
 */
#include "Extensions/UIView+Vibrate.h"

#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIFeedbackGenerator.h"
#include "UIKit/UIView.h"

namespace plexora {

void vibrate(UIKit::UIView& view) {
    view.layer().removeAnimation("shake");
    UIKit::UINotificationFeedbackGenerator().notificationOccurred(UIKit::UINotificationFeedbackType::error);
    UIKit::CAKeyframeAnimation shaking("transform.translation.x");
    shaking.setTimingFunction(UIKit::CAMediaTimingFunctionName::linear);
    shaking.setDuration(0.6);
    // Nine values over 0.6 seconds make eight steps of 0.075; ending on 0 avoids a jump back.
    shaking.values = {-5.0, 5.0, -5.0, 5.0, -2.5, 2.5, -2.5, 2.5, 0.0};
    view.layer().add(shaking, "shake");
}

}  // namespace plexora
