#pragma once
// The form screens' layout mode of a trait collection: regular only on a
// tablet in a regular-width environment.

#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "UIKit/Forward.h"

namespace plexora {

FormViewMode formViewMode(const UIKit::UITraitCollection& traits);

}  // namespace plexora
