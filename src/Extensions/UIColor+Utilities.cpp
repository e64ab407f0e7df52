/*
 * Converts colours to and from text and derives new colours from existing ones. The parsers return
 * an empty optional for text they reject, while the derivations read their input through its RGB
 * components. Contrast is built in layers: components feed luminance, luminance feeds the ratio,
 * and the ink search repeats the ratio until it is satisfied. The one piece of lasting state is a
 * per-thread cache of dynamic colours.
 */
#include "Extensions/UIColor+Utilities.h"

#include "UIKit/UITableView.h"
#include "UIKit/UITraitCollection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace plexora {

namespace {

// Gives -1 for a character that is no hex digit, which the scan takes as its end.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A scanner's hexadecimal read: leading white space, an optional "0x", then
// as many hex digits as follow (at least one). Saturates on overflow.
std::optional<std::uint64_t> scanHex(std::string_view text, std::uint64_t max) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // The prefix is skipped only when a hex digit follows it. In "0xg" the scan reads the "0",
    // stops at the "x" and yields 0.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    std::uint64_t value = 0;
    bool any = false;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        int digit = hexDigit(text[i]);
        if (digit < 0) break;
        any = true;
        // Tested before the shift, because with a 64-bit max the top bits would be lost and the
        // later comparison could miss it. Once set, the flag stays, so a wrapped value is never
        // returned.
        if (value > (max >> 4)) overflow = true;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
        if (value > max) overflow = true;
    }
    // Tells a scanned zero from text without any digit.
    if (!any) return std::nullopt;
    return overflow ? max : value;
}

// Cuts toward zero, so 0.5 gives 127. The range checks come before the cast because converting an
// out-of-range double to int is undefined; NaN and infinities give 0.
int truncatedByte(double component) {
    double scaled = component * 255.0;
    if (!std::isfinite(scaled)) return 0;
    if (scaled >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (scaled <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// A colour that cannot be read as RGB comes back as all zeros, alpha included.
ColorComponents components(const UIKit::UIColor& color) {
    ColorComponents c;
    double r = 0, g = 0, b = 0, a = 0;
    if (color.getRed(&r, &g, &b, &a)) c = {r, g, b, a};
    return c;
}

namespace {
// Relative luminance by the sRGB formula. Clamping keeps extended-range components from pushing
// the result outside 0 to 1, on which the 1 to 21 range of the contrast ratio depends.
double luminance(const ColorComponents& c) {
    auto linear = [](double v) {
        v = std::clamp(v, 0.0, 1.0);
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
}  // namespace

// The order of the arguments does not matter. The 0.05 terms also keep the divisor above zero:
// white on black is 1.05 / 0.05 = 21.
double contrastRatio(const UIKit::UIColor& a, const UIKit::UIColor& b) {
    const double la = luminance(components(a)), lb = luminance(components(b));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The alpha of the ground is ignored and the result is opaque. Black at alpha 0.25 over white
// gives 0.75 in each component.
UIKit::UIColor composited(const UIKit::UIColor& over, const UIKit::UIColor& ground) {
    const ColorComponents o = components(over), g = components(ground);
    auto mix = [&](double top, double under) { return top * o.a + under * (1 - o.a); };
    return UIKit::UIColor(mix(o.r, g.r), mix(o.g, g.g), mix(o.b, g.b), 1);
}

UIKit::UIColor readableInk(const UIKit::UIColor& ink, const UIKit::UIColor& ground, double minimum) {
    const ColorComponents from = components(ink);
    // The ratios of black and white against one ground multiply to 21, so the larger is at least
    // about 4.58. The default minimum of 4.5 can therefore be reached; a higher one may not be,
    // and then the search ends at pure black or white.
    const bool towardBlack =
        contrastRatio(UIKit::UIColor::black(), ground) >= contrastRatio(UIKit::UIColor::white(), ground);
    const double target = towardBlack ? 0 : 1;
    UIKit::UIColor shade = ink;
    // An ink that already reads well is returned untouched, alpha included. Otherwise step 0 only
    // makes it opaque, and each later step mixes 5% more of the target into the original ink, not
    // into the previous shade.
    for (int step = 0; step <= 20 && contrastRatio(shade, ground) < minimum; ++step) {
        const double t = step / 20.0;
        auto toward = [&](double v) { return v + (target - v) * t; };
        shade = UIKit::UIColor(toward(from.r), toward(from.g), toward(from.b), 1);
    }
    return shade;
}

std::string hex(const UIKit::UIColor& color) {
    double r = 0, g = 0, b = 0, a = 0;
    color.getRed(&r, &g, &b, &a);
    char text[32];
    // Values outside 0 to 1 can print more than two digits: 2.0 becomes 510, "1fe". The buffer
    // holds three components of eight digits each.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(truncatedByte(r)),
                  static_cast<unsigned>(truncatedByte(g)), static_cast<unsigned>(truncatedByte(b)));
    return text;
}

std::string hexString(const UIKit::UIColor& color) {
    double r = 0, g = 0, b = 0, a = 0;
    if (!color.getRed(&r, &g, &b, &a)) r = g = b = 0;
    // Rounding makes this differ from the lower-case text: 0.5 becomes 127.5 and prints "80" here,
    // but "7f" there.
    const auto byte = [](double component) { return std::lroundf(static_cast<float>(component * 255)); };
    char text[64];
    std::snprintf(text, sizeof text, "#%02lX%02lX%02lX", byte(r), byte(g), byte(b));
    return text;
}

UIKit::UIColor inverted(const UIKit::UIColor& color) {
    double r = 0, g = 0, b = 0, a = 1;
    if (!color.getRed(&r, &g, &b, &a)) return color;
    // Only exactly equal components count as grey: 0.2 in all three turns into 0.8, while a slight
    // tint leaves the colour as it is. Alpha is kept.
    if (r == g && g == b) return UIKit::UIColor(1 - r, 1 - g, 1 - b, a);
    return color;
}

UIKit::UIColor dynamicColor(const UIKit::UIColor& color) {
    const auto make = [](const UIKit::UIColor& from) {
        return UIKit::UIColor([from](const UIKit::UITraitCollection& traits) {
            // A colour that is itself dynamic is resolved for the same traits first, so the grey
            // test runs on the colour that would really be shown.
            UIKit::UIColor base = from.isDynamic() ? from.resolvedColor(traits) : from;
            return traits.userInterfaceStyle == UIKit::UIUserInterfaceStyle::dark ? inverted(base) : base;
        });
    };
    // Every text of a list asks for its colour: one provider per colour, so
    // their texts compare equal by it instead of resolving both colours in
    // each appearance. A plain colour is known by its components, a dynamic
    // one by its own provider (kept alive with it, so never another's).
    std::array<double, 4> components{};
    if (!color.isDynamic()) {
        color.getRed(&components[0], &components[1], &components[2], &components[3]);
        for (double c : components) {
            // NaN has no place in the map's ordering and would break lookups, so such a colour
            // gets a fresh provider and bypasses the cache.
            if (std::isnan(c)) return make(color);
        }
    }
    using Key = std::pair<const void*, std::array<double, 4>>;
    // One map per thread, so no lock is needed. Each entry holds the source colour, which keeps
    // the provider address in the key from being reused, and then the colour handed out.
    thread_local std::map<Key, std::pair<UIKit::UIColor, UIKit::UIColor>> made;
    const Key key{color.provider(), components};
    if (auto it = made.find(key); it != made.end()) return it->second.second;
    // Markup names a handful of colours; a host making ever new ones starts over.
    if (made.size() >= 256) made.clear();
    return made.emplace(key, std::pair{color, make(color)}).first->second.second;
}

std::optional<UIKit::UIColor> hexString(std::string_view text, double alpha) {
    if (text.size() != 7 || text.front() != '#') return std::nullopt;
    auto value = scanHex(text.substr(1), 0xFFFFFFFFull);
    if (!value) return std::nullopt;
    // Six digits fit easily. If the scan stops early, the digits read land in the low bytes:
    // "#12zzzz" gives red 0, green 0, blue 0x12.
    const auto rgb = static_cast<std::uint32_t>(*value);
    return UIKit::UIColor(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

std::optional<UIKit::UIColor> getColorWithAlphaFrom8Digit(std::string_view hexText) {
    if (hexText.empty() || hexText.front() != '#') return std::nullopt;
    std::string_view digits = hexText.substr(1);
    if (digits.size() != 8) return std::nullopt;
    auto value = scanHex(digits, std::numeric_limits<std::uint64_t>::max());
    if (!value) return std::nullopt;
    // Red is the top byte and alpha the lowest: "#FF000080" is red at 128 / 255, about half
    // opaque.
    const auto rgba = static_cast<std::uint32_t>(*value & 0xFFFFFFFFull);
    return UIKit::UIColor(((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0,
                          ((rgba >> 8) & 0xFF) / 255.0, (rgba & 0xFF) / 255.0);
}

std::optional<UIKit::UIColor> rgbString(std::string_view text, double alpha) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        // The piece after the last comma is kept even when empty, so "1,2," has three parts and
        // fails below for want of a digit.
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 3) return std::nullopt;
    double values[3];
    for (std::size_t i = 0; i < 3; ++i) {
        std::string_view part = parts[i];
        while (!part.empty() && !isDecimalDigit(part.front())) part.remove_prefix(1);
        while (!part.empty() && !isDecimalDigit(part.back())) part.remove_suffix(1);
        if (part.empty()) return std::nullopt;
        std::int64_t number = 0;
        for (char c : part) {
            // Only the ends were trimmed, so a non-digit inside, as in "1.5", rejects the whole
            // text, while "-5" has lost its sign and reads as 5.
            if (!isDecimalDigit(c)) return std::nullopt;
            // Checks for overflow before multiplying, since signed overflow is undefined.
            if (number > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) return std::nullopt;
            number = number * 10 + (c - '0');
        }
        values[i] = static_cast<double>(number) / 255.0;
    }
    return UIKit::UIColor(values[0], values[1], values[2], alpha);
}

// Asks a throwaway table view for its colour, with a fixed light grey if it reports none.
UIKit::UIColor tableSeparatorColor() {
    UIKit::UITableView table;
    return table.separatorColor().value_or(UIKit::UIColor(0.78, 0.78, 0.8));
}

}  // namespace plexora
