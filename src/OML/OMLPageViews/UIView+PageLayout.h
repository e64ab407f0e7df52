#pragma once
// View helpers of the markup page: dropping every constraint of a view tree
// before a page is drawn again, and side borders chosen by insets.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

namespace plexora {

// Subviews first, depth first, then the view's own constraints.
void clearConstraints(UIKit::UIView& view);

// The insets choose the sides: a side is drawn when its inset is above 0,
// always borderWidth thick. All four sides set the layer's border; fewer
// add line views tagged top 1, right 2, bottom 3, left 4, replacing the
// lines of those sides drawn before.
void setBorder(UIKit::UIView& view, UIKit::UIEdgeInsets insets, UIKit::CGFloat borderWidth,
               const UIKit::UIColor& borderColor);

}  // namespace plexora
