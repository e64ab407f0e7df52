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

}  // namespace UIKit::detail
