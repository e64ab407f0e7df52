/*
 * Builds, resolves, compares and prints colours, and supplies the fixed, system and asset
 * catalogue ones. A plain colour is just four doubles, while a dynamic or pattern one also points
 * to an immutable record shared by its copies. The stored components of a dynamic colour mean
 * nothing by themselves, so readers go through resolvedColor first, mostly with the current trait
 * collection. Hex text from callers and from the catalogue is parsed by the same strict routine,
 * which answers null instead of guessing.
 */
#include "UIKit/UIColor.h"

#include "UIKit/UITraitCollection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace UIKit {

namespace {

// Takes 0xRRGGBB, one byte per component: 0xFF9500 gives 255, 149 and 0, so about 1, 0.584 and 0.
// Alpha is passed apart; bits above the low 24 are masked off.
UIColor rgb(unsigned hex, double alpha = 1.0) {
    return UIColor(((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha);
}

// Any style other than dark gets the light colour. Both colours are captured by value, so the
// provider can outlive the arguments.
UIColor dynamic(UIColor light, UIColor dark) {
    return UIColor([light, dark](const UITraitCollection& traits) {
        return traits.userInterfaceStyle == UIUserInterfaceStyle::dark ? dark : light;
    });
}

// Components that went through different arithmetic may differ in their last bits; one step of
// 1/255 is about 0.0039, far above this tolerance.
bool close(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Returns 0 to 15, or -1 for anything that is not a hex digit; 'c' gives 99 - 97 + 10 = 12.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

UIColor::UIColor(double red, double green, double blue, double alpha)
    : m_red(red), m_green(green), m_blue(blue), m_alpha(std::clamp(alpha, 0.0, 1.0)) {}

// Leaves the four components at their zero defaults, so they must not be read before the provider
// has been resolved.
UIColor::UIColor(Provider provider)
    : m_special(std::make_shared<const Special>(Special{std::move(provider), {}})) {}

UIColor UIColor::patternImage(std::shared_ptr<const UIImage> image) {
    UIColor colour(0, 0, 0, 1);
    // A null picture leaves plain opaque black. Otherwise the provider slot stays empty, and the
    // set pattern is what makes isDynamic answer false, so nothing tries to call that provider.
    if (image) colour.m_special = std::make_shared<const Special>(Special{{}, std::move(image)});
    return colour;
}

const std::shared_ptr<const UIImage>& UIColor::patternImage() const {
    // The accessor returns a reference, so colours without a picture need a lasting empty pointer
    // to refer to. It is never destroyed and stays valid during process exit. A reference into
    // m_special lasts only while some copy of the colour holds the record.
    static const auto& none = *new const std::shared_ptr<const UIImage>();
    return m_special ? m_special->pattern : none;
}

UIColor UIColor::white(double white, double alpha) { return UIColor(white, white, white, alpha); }

std::optional<UIColor> UIColor::fromHex(std::string_view hex) {
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.front()))) hex.remove_prefix(1);
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) hex.remove_suffix(1);
    // Takes off a single '#', after the outer spaces are gone.
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // Besides rejecting other lengths, this keeps the size even, so hex[i + 1] below stays in
    // range.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour and only a fourth pair replaces it.
    unsigned values[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Pairs land in order red, green, blue, alpha: for "0A84FF", i = 0 reads 0 and 10 and
        // stores 10, i = 2 stores 8 * 16 + 4 = 132, and i = 4 stores 255.
        values[i / 2] = unsigned(hi * 16 + lo);
    }
    return UIColor(values[0] / 255.0, values[1] / 255.0, values[2] / 255.0, values[3] / 255.0);
}

UIColor UIColor::hex(std::string_view hex, const UIColor& fallback) { return fromHex(hex).value_or(fallback); }

UIColor UIColor::resolvedColor(const UITraitCollection& traits) const {
    // Plain and pattern colours both end here. A chain of providers must reach one of them at some
    // point, as nothing else stops the recursion.
    if (!isDynamic()) return *this;
    // A provider may itself answer a dynamic colour.
    return m_special->provider(traits).resolvedColor(traits);
}

// Each of these four resolves anew, running the provider of a dynamic colour every time; getRed
// fetches all components with one resolution.
double UIColor::redComponent() const { return resolvedColor(UITraitCollection::current()).m_red; }
double UIColor::greenComponent() const { return resolvedColor(UITraitCollection::current()).m_green; }
double UIColor::blueComponent() const { return resolvedColor(UITraitCollection::current()).m_blue; }
double UIColor::alphaComponent() const { return resolvedColor(UITraitCollection::current()).m_alpha; }

// Null pointers are skipped, so a caller can ask for just some components. The result is true for
// every colour.
bool UIColor::getRed(double* red, double* green, double* blue, double* alpha) const {
    const UIColor c = resolvedColor(UITraitCollection::current());
    if (red) *red = c.m_red;
    if (green) *green = c.m_green;
    if (blue) *blue = c.m_blue;
    if (alpha) *alpha = c.m_alpha;
    return true;
}

bool UIColor::getWhite(double* white, double* alpha) const {
    const UIColor c = resolvedColor(UITraitCollection::current());
    // Weighs the components into one brightness. The weights add up to 1, so a grey gives back its
    // own value, while pure green gives 0.587.
    if (white) *white = 0.299 * c.m_red + 0.587 * c.m_green + 0.114 * c.m_blue;
    if (alpha) *alpha = c.m_alpha;
    return true;
}

UIColor UIColor::withAlphaComponent(double alpha) const {
    if (!isDynamic()) return UIColor(m_red, m_green, m_blue, alpha);
    // The lambda holds the shared record rather than this, so the provider stays alive after the
    // source colour is gone.
    auto special = m_special;
    return UIColor([special, alpha](const UITraitCollection& traits) {
        // The result stays dynamic and follows the style. Alpha is replaced, not multiplied:
        // secondaryLabel at 0.6 asked for 0.5 gives 0.5. The resolved colour is no longer dynamic,
        // so the inner call takes the plain branch above.
        return special->provider(traits).resolvedColor(traits).withAlphaComponent(alpha);
    });
}

std::string UIColor::hexString(bool includeAlpha) const {
    const UIColor c = resolvedColor(UITraitCollection::current());
    // Hex text holds only the 0…1 range.
    auto byte = [](double v) { return unsigned(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    // The longest text is "#RRGGBBAA", nine characters and the terminator. Rounding to nearest
    // makes 0.5 * 255 = 127.5 print as 80.
    char buf[16];
    if (includeAlpha) {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.m_red), byte(c.m_green), byte(c.m_blue),
                      byte(c.m_alpha));
    } else {
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(c.m_red), byte(c.m_green), byte(c.m_blue));
    }
    return buf;
}

bool UIColor::operator==(const UIColor& other) const {
    // Patterns must be settled first, because their components all read as black. They are equal
    // only when they share the same picture object, so a pattern never equals a colour without
    // one.
    if (patternImage() || other.patternImage()) return patternImage() == other.patternImage();
    if (!isDynamic() && !other.isDynamic()) {
        return close(m_red, other.m_red) && close(m_green, other.m_green) && close(m_blue, other.m_blue) &&
               close(m_alpha, other.m_alpha);
    }
    // Copies share the record, so this spares running the providers. Different records may still
    // be equal and go on to the comparison below.
    if (isDynamic() && m_special == other.m_special) return true;
    // A copy of the current traits in which only the style changes; a provider that looks at other
    // traits is compared under their current values. The resolved colours are not dynamic, so the
    // nested comparison ends at once.
    UITraitCollection traits = UITraitCollection::current();
    for (auto style : {UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark}) {
        traits.userInterfaceStyle = style;
        if (!(resolvedColor(traits) == other.resolvedColor(traits))) return false;
    }
    return true;
}

std::string toString(const UIColor& color) { return color.hexString(true); }

UIColor UIColor::clear() { return UIColor(0, 0, 0, 0); }
UIColor UIColor::black() { return UIColor(0, 0, 0, 1); }
UIColor UIColor::white() { return UIColor(1, 1, 1, 1); }
UIColor UIColor::gray() { return white(0.5); }
UIColor UIColor::lightGray() { return white(2.0 / 3.0); }
UIColor UIColor::darkGray() { return white(1.0 / 3.0); }
UIColor UIColor::red() { return UIColor(1, 0, 0, 1); }
UIColor UIColor::green() { return UIColor(0, 1, 0, 1); }
UIColor UIColor::blue() { return UIColor(0, 0, 1, 1); }
UIColor UIColor::orange() { return UIColor(1, 0.5, 0, 1); }
UIColor UIColor::yellow() { return UIColor(1, 1, 0, 1); }
UIColor UIColor::purple() { return UIColor(0.5, 0, 0.5, 1); }
UIColor UIColor::brown() { return UIColor(0.6, 0.4, 0.2, 1); }
UIColor UIColor::cyan() { return UIColor(0, 1, 1, 1); }
UIColor UIColor::magenta() { return UIColor(1, 0, 1, 1); }

// A system colour is made once: views ask for their tint and the label
// colours many times a layout, and each made colour is an allocation. Kept
// for the process: a layout may still read it while an exit from another
// thread runs.
UIColor UIColor::systemBackground() {
    // Callers get a copy that shares the one record, so two calls compare equal by pointer without
    // running the provider.
    static const auto& colour = *new const UIColor(dynamic(white(), black()));
    return colour;
}
UIColor UIColor::secondarySystemBackground() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xF2F2F7), rgb(0x1C1C1E)));
    return colour;
}
UIColor UIColor::tertiarySystemBackground() {
    static const auto& colour = *new const UIColor(dynamic(white(), rgb(0x2C2C2E)));
    return colour;
}
UIColor UIColor::systemGroupedBackground() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xF2F2F7), black()));
    return colour;
}
UIColor UIColor::secondarySystemGroupedBackground() {
    static const auto& colour = *new const UIColor(dynamic(white(), rgb(0x1C1C1E)));
    return colour;
}
UIColor UIColor::label() {
    static const auto& colour = *new const UIColor(dynamic(black(), white()));
    return colour;
}
UIColor UIColor::secondaryLabel() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x3C3C43, 0.6), rgb(0xEBEBF5, 0.6)));
    return colour;
}
UIColor UIColor::tertiaryLabel() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x3C3C43, 0.3), rgb(0xEBEBF5, 0.3)));
    return colour;
}
// Here the two styles differ in alpha as well as in base colour.
UIColor UIColor::quaternaryLabel() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x3C3C43, 0.18), rgb(0xEBEBF5, 0.16)));
    return colour;
}
// Same values as tertiaryLabel but its own record, so the two compare equal by resolving both
// styles rather than by pointer.
UIColor UIColor::placeholderText() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x3C3C43, 0.3), rgb(0xEBEBF5, 0.3)));
    return colour;
}
UIColor UIColor::separator() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x3C3C43, 0.29), rgb(0x545458, 0.6)));
    return colour;
}
UIColor UIColor::opaqueSeparator() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xC6C6C8), rgb(0x38383A)));
    return colour;
}
// The dark red byte is 9, against 10 in systemBlue, so the two are not equal although their light
// values match.
UIColor UIColor::link() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x007AFF), rgb(0x0984FF)));
    return colour;
}
UIColor UIColor::systemFill() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x787880, 0.2), rgb(0x787880, 0.36)));
    return colour;
}
// The same in both styles, so it is a plain colour without a record, and there is no allocation to
// save by keeping it.
UIColor UIColor::systemGray() { return rgb(0x8E8E93); }
UIColor UIColor::systemGray2() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xAEAEB2), rgb(0x636366)));
    return colour;
}
UIColor UIColor::systemGray3() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xC7C7CC), rgb(0x48484A)));
    return colour;
}
UIColor UIColor::systemGray4() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xD1D1D6), rgb(0x3A3A3C)));
    return colour;
}
UIColor UIColor::systemGray5() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xE5E5EA), rgb(0x2C2C2E)));
    return colour;
}
UIColor UIColor::systemGray6() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xF2F2F7), rgb(0x1C1C1E)));
    return colour;
}
UIColor UIColor::systemBlue() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x007AFF), rgb(0x0A84FF)));
    return colour;
}
UIColor UIColor::systemRed() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xFF3B30), rgb(0xFF453A)));
    return colour;
}
UIColor UIColor::systemGreen() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x34C759), rgb(0x30D158)));
    return colour;
}
UIColor UIColor::systemOrange() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xFF9500), rgb(0xFF9F0A)));
    return colour;
}
UIColor UIColor::systemYellow() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xFFCC00), rgb(0xFFD60A)));
    return colour;
}
UIColor UIColor::systemPink() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xFF2D55), rgb(0xFF375F)));
    return colour;
}
UIColor UIColor::systemPurple() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0xAF52DE), rgb(0xBF5AF2)));
    return colour;
}
UIColor UIColor::systemTeal() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x5AC8FA), rgb(0x64D2FF)));
    return colour;
}
UIColor UIColor::systemIndigo() {
    static const auto& colour = *new const UIColor(dynamic(rgb(0x5856D6), rgb(0x5E5CE6)));
    return colour;
}

}  // namespace UIKit

#include "UIKit/AssetCatalog.h"

#include <nlohmann/json.hpp>

namespace UIKit {

std::optional<UIColor> UIColor::named(std::string_view name, const std::string& bundleRoot,
                                      const UITraitCollection* traits) {
    const nlohmann::json* entry = detail::assetCatalogueEntry(bundleRoot, "colors", std::string(name));
    if (!entry || !entry->is_object()) return std::nullopt;
    auto read = [&](const char* key) -> std::optional<UIColor> {
        auto it = entry->find(key);
        if (it == entry->end() || !it->is_string()) return std::nullopt;
        // A missing key, a value that is not a string and malformed hex all come out as null, so
        // the callers below treat them alike.
        return fromHex(it->get<std::string>());
    };
    const std::optional<UIColor> any = read("any");
    // "any" is required; an entry with only "dark" gives null.
    if (!any) return std::nullopt;
    const std::optional<UIColor> dark = read("dark");
    // Without a usable "dark" the plain colour serves both styles, and traits makes no difference.
    if (!dark) return any;
    UIColor colour = dynamic(*any, *dark);
    // Given traits, the answer is fixed for them; without, it stays dynamic and follows whatever
    // it is later resolved against.
    if (traits) return colour.resolvedColor(*traits);
    return colour;
}

}  // namespace UIKit
