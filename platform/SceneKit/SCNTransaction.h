#pragma once
// Groups scene changes into one animation. The stand-in draws no frames in
// between: the changes take effect at once, and the completion runs when
// the animation would have ended, on the main run loop's clock.

#include <functional>

namespace SceneKit {

class SCNTransaction {
public:
    static void begin();
    static void commit();
    // Seconds; the current (innermost) transaction's.
    static double animationDuration();
    static void setAnimationDuration(double seconds);
    static void setCompletionBlock(std::function<void()> completion);
    // How many transactions are open.
    static int depth();
};

}  // namespace SceneKit
