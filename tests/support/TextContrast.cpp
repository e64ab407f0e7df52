/*
 * Turns a rectangle of a drawn bitmap into relative luminances and measures how strongly its
 * pixels contrast with the commonest one. The first step clips the rectangle, undoes the surface's
 * premultiplied alpha and looks each channel up in a linear-light table. The second takes those
 * values, finds the commonest by histogram and compares it with both the lightest and the darkest.
 */
#include "support/TextContrast.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace plexora::test {

std::vector<double> pixelLuminances(const UIKit::Bitmap& bitmap, int left, int top, int right, int bottom) {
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
    // The starting pair, pixel 0 with luminance 0, is already right for a clear pixel, so a
    // leading run of them needs no calculation.
    double lastValue = 0;
    for (int y = top; y < bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = left; x < right; ++x) {
            const std::uint32_t p = row[x];
            if (p != last) {
                const unsigned a = p >> 24;
                // Premultiplied in the surface.
                auto channel = [a](unsigned v) {
                    // Divides the alpha out with rounding: a stored 64 at alpha 128 gives (16320 +
                    // 64) / 128 = 128. The cap keeps a channel larger than its alpha inside the
                    // table.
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

double inkContrast(const UIKit::UIImage& shot, const UIKit::CGRect& rect) {
    const double scale = shot.scale();
    const auto values = pixelLuminances(shot.bitmap(), int(rect.minX() * scale), int(rect.minY() * scale),
                                        int(rect.maxX() * scale), int(rect.maxY() * scale));
    if (values.empty()) return 1;
    // Buckets are a thousandth of luminance wide, 0 to 1000 inclusive, so nearly equal shades
    // count together.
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
    // Ink may be lighter or darker than the background, so the larger ratio wins. White ink on
    // black gives 1.05 / 0.05 = 21; a single flat colour gives 1.
    return std::max((lightest + 0.05) / (behind + 0.05), (behind + 0.05) / (darkest + 0.05));
}

}  // namespace plexora::test
