#pragma once
// Private to the text views: whether a font set again is the one a view
// holds. Fonts compare equal by size and names; a view also keeps what
// follows from the rest (the text style a font follows the text size with,
// its weight and traits).

#include "UIKit/UIFont.h"

namespace UIKit {

inline bool sameFontInEveryRespect(const UIFont& a, const UIFont& b) {
    return a == b && a.weight() == b.weight() && a.symbolicTraits() == b.symbolicTraits() &&
           a.textStyle() == b.textStyle() && a.isSystemFont() == b.isSystemFont() &&
           a.faceMetrics() == b.faceMetrics();
}

}  // namespace UIKit
