#pragma once
// Small string operations that screens share: numbers in English notation,
// every occurrence of a text as UTF-16 ranges, search-word highlighting, and
// the shrinking of inline images in rich text.

#include "Foundation/StringUtils.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace plexora {

// Read in "en_US" notation, else in the device's, else 0; kept to the
// precision of a 32-bit float.
UIKit::CGFloat toCGFloatInEngLocale(std::string_view text);
// Every non-overlapping, case-sensitive occurrence of substring, front to
// back, as ranges of UTF-16 code units; none for an empty substring.
std::vector<Foundation::NSRange> ranges(std::string_view text, std::string_view substring);
// The title with each word of the search text (split at single spaces)
// underlined and bold wherever it occurs, ignoring case. The bold font is the
// application's font at fontSize.
UIKit::NSMutableAttributedString boldAndUnderline(std::string_view title, std::string_view text,
                                                  UIKit::CGFloat fontSize);
// The same with the system font at fontSize, or with isDynamicFont the
// application's font at fontSize - 2 + the preferred text size.
UIKit::NSMutableAttributedString boldAndUnderline(std::string_view title, std::string_view text,
                                                  UIKit::CGFloat fontSize, bool isDynamicFont);
// Gives every attachment wider than maxWidth that width, keeping its aspect.
void scaleDownImageToFit(const UIKit::NSAttributedString& text, UIKit::CGFloat maxWidth);

// The UTF-8 text of one Unicode scalar.
std::string stringFromScalar(char32_t scalar);

}  // namespace plexora
