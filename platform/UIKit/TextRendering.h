#pragma once
// Text drawn through Pango onto a cairo context, with the system font and
// every font file the process registered (FontRegistry). Internal to the
// drawing context.

#include "UIKit/CGContext.h"

namespace UIKit::detail {

// Lays the text out in rect (a negative width: one unbounded line at the
// rect's origin) and draws it; runs without a colour take `colour`.
void showText(cairo_t* cr, const NSAttributedString& text, const CGRect& rect, const CGTextOptions& options,
              const UIColor& colour, double alpha);

// What showText would lay out, without drawing: the text's logical size and
// lines, so measurement can be checked against the drawing.
struct DrawnText {
    CGSize size;
    std::size_t lineCount = 0;
};
DrawnText drawnText(const NSAttributedString& text, const CGRect& rect, const CGTextOptions& options);

// Text in one font and colour, as the stand-in's own controls draw their parts.
NSAttributedString plainText(const std::string& text, const UIFont& font, const UIColor& colour);

// A line cut short to the rectangle, unless `measuredToFit`: a text the
// control measured and gave room to is drawn whole, as drawn glyphs may be a
// little wider than measured ones.
void drawLine(CGContext& context, const std::string& text, const UIFont& font, const UIColor& colour,
              const CGRect& rect, NSTextAlignment alignment, bool measuredToFit = false);

}  // namespace UIKit::detail
