#pragma once
// A stacked screen whose height follows its content tells its host.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

namespace plexora {

class ViewControllerHeightUpdateDelegate {
public:
    virtual ~ViewControllerHeightUpdateDelegate();
    virtual void didUpdateHeight(UIKit::UIViewController& controller, UIKit::CGFloat height) = 0;
};

}  // namespace plexora
