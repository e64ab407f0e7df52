#pragma once
// How the tool tip points and looks. Raw values are the positions; a raw
// value outside the range gives no case.

#include "UIKit/Forward.h"

#include <memory>
#include <optional>

namespace plexora {

// Where on the reference view the arrow points.
enum class PopUpType { center = 0, left = 1, right = 2 };
// How the bubble sits around the arrow; `center` places exactly as `auto_`.
enum class PopUpAdjustType { auto_ = 0, center = 1, left = 2, right = 3 };
// custom: a bubble in the tint colour with white text; native: white with black text.
enum class PopUpAppearanceType { custom = 0, native = 1 };

std::optional<PopUpType> popUpType(int rawValue);
std::optional<PopUpAdjustType> popUpAdjustType(int rawValue);
std::optional<PopUpAppearanceType> popUpAppearanceType(int rawValue);

// The text of either tool tip: the application's font at 14, wrapping, the
// last line truncated at its end.
std::shared_ptr<UIKit::UILabel> toolTipTextLabel();

}  // namespace plexora
