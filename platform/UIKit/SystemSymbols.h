#pragma once
// The system's symbol images, drawn from the icon font the machine has
// (fonts-font-awesome): each name the screens ask for is mapped to its glyph.

#include "UIKit/CGContext.h"
#include "UIKit/Geometry.h"

#include <optional>
#include <string_view>

namespace UIKit::detail {

// The glyph a symbol name stands for, none for a name the system lacks.
std::optional<char32_t> symbolGlyph(std::string_view name);
// The symbol drawn black on clear, centred in `size` points at `scale`; empty
// when the name is unknown or the font cannot be read.
Bitmap drawSymbol(std::string_view name, CGSize size, double scale);

}  // namespace UIKit::detail
