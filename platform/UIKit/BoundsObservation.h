#pragma once
// Observing a view's (or layer's) "bounds": each change reports the old and
// the new rectangle until the token is invalidated or destroyed. Setting the
// same rectangle again reports nothing.

#include "UIKit/Geometry.h"
#include "UIKit/KeyValueObservation.h"

#include <cstddef>
#include <functional>

namespace UIKit {

class CALayer;
class UIView;

using BoundsObserver = std::function<void(const CGRect& oldBounds, const CGRect& newBounds)>;

[[nodiscard]] NSKeyValueObservation observeBounds(CALayer& layer, BoundsObserver observer);
[[nodiscard]] NSKeyValueObservation observeBounds(const UIView& view, BoundsObserver observer);
// Live observations of the bounds (the platform's observation info).
std::size_t boundsObserverCount(const CALayer& layer);
std::size_t boundsObserverCount(const UIView& view);

// Called by the layer when its bounds change.
void notifyBoundsObservers(CALayer& layer, const CGRect& oldBounds, const CGRect& newBounds);

}  // namespace UIKit
