#pragma once
// An arrow appended to a path: the shaft from start to end and a closed
// triangular head at the end, symmetric about the shaft, reaching
// `pointerLineLength` back along it with its sides `arrowAngle` off it.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

namespace plexora {

// Ends that coincide have no direction: only the shaft is appended.
void addArrow(UIKit::UIBezierPath& path, UIKit::CGPoint start, UIKit::CGPoint end,
              UIKit::CGFloat pointerLineLength, UIKit::CGFloat arrowAngle);

}  // namespace plexora
