#pragma once
// A cell's place in a visually joined group of cells: which corners its
// border rounds. `notNeeded`: outside any group, a bottom hairline only.

#include "UIKit/Geometry.h"

namespace plexora {

enum class MaskType : unsigned char { none, top, bottom, topBottom, notNeeded };

UIKit::UIRectCorner roundedCorners(MaskType type);

}  // namespace plexora

namespace RIRavaRodidirov {
// The core library's form layout type, passed through unchanged; the cells
// only tell its case at index 1 from the others. Declared here without its
// cases so the cells build before the core declares them.
enum class FormLayoutType : int;
}  // namespace RIRavaRodidirov
