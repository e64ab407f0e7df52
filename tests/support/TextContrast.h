#pragma once
// How far a text on screen stands out from what lies behind it, read from
// the drawn window as a person would see it.

#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace plexora::test {

// The relative luminance of each pixel of `rect` (pixel coordinates, cut to
// the bitmap), row by row; clear pixels read black, as a PNG viewer shows them.
std::vector<double> pixelLuminances(const UIKit::Bitmap& bitmap, int left, int top, int right, int bottom);

// The strongest contrast between any pixel of `rect` (window points, in the
// drawn window `shot`) and the colour most of it shows, as the contrast ratio
// of the two luminances: 1 where nothing is drawn, 21 for black on white.
double inkContrast(const UIKit::UIImage& shot, const UIKit::CGRect& rect);

// The same for a rectangle of the window as it is drawn now.
inline double inkContrast(UIKit::TestDriver& driver, const UIKit::CGRect& rect) {
    auto shot = driver.snapshot();
    return shot ? inkContrast(*shot, rect) : 1;
}

// How far a text stands out from what lies behind it (the colour most of its
// frame shows): 1 when it cannot be seen. `inset` points at each edge are
// left out, where a neighbour's line may run along the frame.
inline double textContrast(UIKit::TestDriver& driver, const UIKit::UIView* view, double inset = 0) {
    auto shot = driver.snapshot();
    if (!view || !shot) return 1;
    const auto frame = driver.visibleRect(*view);
    return inkContrast(*shot, UIKit::CGRect(frame.minX() + inset, frame.minY() + inset,
                                            frame.width() - 2 * inset, frame.height() - 2 * inset));
}

// The same for the first view that shows the text.
inline double textContrast(UIKit::TestDriver& driver, const std::string& text, double inset = 0) {
    return textContrast(driver, driver.findView(text), inset);
}

}  // namespace plexora::test
