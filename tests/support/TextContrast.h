#pragma once
// How far a text on screen stands out from what lies behind it, read from
// the drawn window as a person would see it.

#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace plexora::test {

// The strongest contrast between any pixel of `rect` (window points, in the
// drawn window `shot`) and the colour most of it shows, as the contrast ratio
// of the two luminances: 1 where nothing is drawn, 21 for black on white.
inline double inkContrast(const UIKit::UIImage& shot, const UIKit::CGRect& rect) {
    const double scale = shot.scale();
    const auto& bitmap = shot.bitmap();
    auto luminance = [&](int x, int y) {
        double rgb[3] = {0, 0, 0}, a = 0;
        bitmap.pixel(x, y).getRed(&rgb[0], &rgb[1], &rgb[2], &a);
        for (auto& c : rgb) c = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    };
    const int left = int(rect.minX() * scale), top = int(rect.minY() * scale);
    const int right = int(rect.maxX() * scale), bottom = int(rect.maxY() * scale);
    std::map<long, int> seen;
    double behind = 0;
    int most = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double value = luminance(x, y);
            const int count = ++seen[std::lround(value * 1000)];
            if (count > most) most = count, behind = value;
        }
    }
    double best = 1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double ink = luminance(x, y);
            best = std::max(best, (std::max(ink, behind) + 0.05) / (std::min(ink, behind) + 0.05));
        }
    }
    return best;
}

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
