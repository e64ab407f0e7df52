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
inline std::vector<double> pixelLuminances(const UIKit::Bitmap& bitmap, int left, int top, int right,
                                           int bottom) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> table{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            table[std::size_t(i)] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return table;
    }();
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, bitmap.width), bottom = std::min(bottom, bitmap.height);
    std::vector<double> values;
    if (!bitmap.surface() || right <= left || bottom <= top) return values;
    cairo_surface_flush(bitmap.surface());
    const unsigned char* data = cairo_image_surface_get_data(bitmap.surface());
    const int stride = cairo_image_surface_get_stride(bitmap.surface());
    values.reserve(std::size_t(right - left) * std::size_t(bottom - top));
    // Most of a rectangle is runs of one colour: a pixel like the one before reads as it did.
    std::uint32_t last = 0;
    double lastValue = 0;
    for (int y = top; y < bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = left; x < right; ++x) {
            const std::uint32_t p = row[x];
            if (p != last) {
                const unsigned a = p >> 24;
                // Premultiplied in the surface.
                auto channel = [a](unsigned v) {
                    return a ? linear[std::min(255u, (v * 255 + a / 2) / a)] : 0.0;
                };
                last = p;
                lastValue = 0.2126 * channel((p >> 16) & 0xFF) + 0.7152 * channel((p >> 8) & 0xFF) +
                            0.0722 * channel(p & 0xFF);
            }
            values.push_back(lastValue);
        }
    }
    return values;
}

// The strongest contrast between any pixel of `rect` (window points, in the
// drawn window `shot`) and the colour most of it shows, as the contrast ratio
// of the two luminances: 1 where nothing is drawn, 21 for black on white.
inline double inkContrast(const UIKit::UIImage& shot, const UIKit::CGRect& rect) {
    const double scale = shot.scale();
    const auto values = pixelLuminances(shot.bitmap(), int(rect.minX() * scale), int(rect.minY() * scale),
                                        int(rect.maxX() * scale), int(rect.maxY() * scale));
    if (values.empty()) return 1;
    std::vector<int> seen(1001, 0);
    double behind = 0;
    int most = 0;
    double darkest = 1, lightest = 0;
    double last = -1;
    std::size_t bucket = 0;
    for (const double value : values) {
        if (value != last) {
            last = value;
            bucket = std::size_t(std::lround(std::clamp(value, 0.0, 1.0) * 1000));
            darkest = std::min(darkest, value), lightest = std::max(lightest, value);
        }
        const int count = ++seen[bucket];
        if (count > most) most = count, behind = value;
    }
    return std::max((lightest + 0.05) / (behind + 0.05), (behind + 0.05) / (darkest + 0.05));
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
