#pragma once
// Colour texts of applications and page markup (six- and eight-digit hex,
// "rgb" number lists), hex text of a colour, and the dark-mode variant of a
// grey.

#include "UIKit/UIColor.h"

#include <optional>
#include <string>
#include <string_view>

namespace plexora {

struct ColorComponents {
    double r = 0, g = 0, b = 0, a = 0;
    bool operator==(const ColorComponents&) const = default;
};

// "#rrggbb" in lower case; each component times 255 cut toward zero, not clamped.
std::string hex(const UIKit::UIColor& color);
// "#RRGGBB" in upper case; each component times 255 rounded (halves away
// from zero), not clamped; a colour without RGB components reads as black.
std::string hexString(const UIKit::UIColor& color);
// Follows the interface style: inverted in dark mode, the colour otherwise.
UIKit::UIColor dynamicColor(const UIKit::UIColor& color);
// A grey with each of red, green, blue turned into 1 minus itself; any other
// colour unchanged.
UIKit::UIColor inverted(const UIKit::UIColor& color);
ColorComponents components(const UIKit::UIColor& color);
// How far two colours stand apart to a reader, from 1 (the same) to 21
// (black on white), by their relative luminance; alpha is not read.
double contrastRatio(const UIKit::UIColor& a, const UIKit::UIColor& b);
// `ground` under `over` drawn at its own alpha: the colour a reader sees.
UIKit::UIColor composited(const UIKit::UIColor& over, const UIKit::UIColor& ground);
// `ink` brought toward black or white (whichever stands further from the
// ground) in small steps until it reads at `minimum` against `ground`.
// Both resolved already.
UIKit::UIColor readableInk(const UIKit::UIColor& ink, const UIKit::UIColor& ground, double minimum = 4.5);
// The table's own separator colour, for lines drawn beside table rows.
UIKit::UIColor tableSeparatorColor();

// "#RRGGBB": exactly 7 characters, the first one "#"; the hex scan stops at the
// first non-hex digit and needs at least one.
std::optional<UIKit::UIColor> hexString(std::string_view text, double alpha);
// "#RRGGBBAA", alpha last.
std::optional<UIKit::UIColor> getColorWithAlphaFrom8Digit(std::string_view hex);
// Three comma-separated decimal numbers, each stripped of non-digits at its
// ends ("rgb(12, 34, 56)"); divided by 255, not clamped.
std::optional<UIKit::UIColor> rgbString(std::string_view text, double alpha);

}  // namespace plexora
