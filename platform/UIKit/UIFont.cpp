/*
 * Builds fonts as a point size plus a pointer to a shared face, and scales them by content-size
 * category. System fonts pass through a per-thread cache and a descriptor to fromDescriptor, which
 * names the face and has kept() store it once for the process; other fonts are looked up in
 * FontRegistry. Stored faces are never changed or freed, so a font may hold a bare pointer to one.
 * Text style sizes come from a fixed table, and UIFontMetrics scales by the ratio of two of its
 * columns.
 */
#include "UIKit/UIFont.h"

#include "UIKit/FontRegistry.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIFontDescriptor.h"

#include "Foundation/StringUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace UIKit {

namespace {

constexpr const char* systemFamily = ".SystemUIFont";

// Gives a number an order by its bit pattern, which is total where < on doubles is not: a NaN
// equals itself when the bits match, while 0.0 and -0.0 count as different.
std::uint64_t bitsOf(CGFloat value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The platform's sizes per text style, one column per content-size category
// from extraSmall to accessibilityExtraExtraExtraLarge.
constexpr std::array<std::array<CGFloat, 12>, 11> styleSizes{{
    {31, 32, 33, 34, 36, 38, 40, 44, 48, 52, 56, 60},  // largeTitle
    {25, 26, 27, 28, 30, 32, 34, 38, 43, 48, 53, 58},  // title1
    {19, 20, 21, 22, 24, 26, 28, 34, 39, 44, 50, 56},  // title2
    {17, 18, 19, 20, 22, 24, 26, 31, 37, 43, 49, 55},  // title3
    {14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53},  // headline
    {12, 13, 14, 15, 17, 19, 21, 25, 30, 36, 42, 49},  // subheadline
    {14, 15, 16, 17, 19, 21, 23, 28, 33, 40, 47, 53},  // body
    {13, 14, 15, 16, 18, 20, 22, 26, 32, 38, 44, 51},  // callout
    {12, 12, 12, 13, 15, 17, 19, 23, 27, 33, 38, 44},  // footnote
    {11, 11, 11, 12, 14, 16, 18, 22, 26, 32, 37, 43},  // caption1
    {11, 11, 11, 11, 13, 15, 17, 20, 24, 29, 34, 41},  // caption2
}};

std::size_t column(UIContentSizeCategory category) {
    // unspecified reads as the default category.
    if (category == UIContentSizeCategory::unspecified) category = UIContentSizeCategory::large;
    // Counts from extraSmall, so the categories must stay consecutive and in the order of the
    // table's columns.
    return std::size_t(category) - std::size_t(UIContentSizeCategory::extraSmall);
}

const char* weightSuffix(UIFontWeight weight) {
    if (weight <= UIFontWeight::ultraLight) return "Ultralight";
    if (weight <= UIFontWeight::thin) return "Thin";
    if (weight <= UIFontWeight::light) return "Light";
    if (weight < UIFontWeight::medium) return "Regular";
    if (weight < UIFontWeight::semibold) return "Medium";
    if (weight < UIFontWeight::bold) return "Semibold";
    if (weight < UIFontWeight::heavy) return "Bold";
    if (weight < UIFontWeight::black) return "Heavy";
    return "Black";
}

UIFont composeSystem(CGFloat size, UIFontWeight weight, bool italic, bool mono) {
    auto traits = UIFontDescriptorSymbolicTraits::none;
    if (italic) traits = traits | UIFontDescriptorSymbolicTraits::traitItalic;
    // Bold and anything heavier also carry the bold trait, so a font asked for by weight alone
    // reports it in symbolicTraits().
    if (weight >= UIFontWeight::bold) traits = traits | UIFontDescriptorSymbolicTraits::traitBold;
    if (mono) traits = traits | UIFontDescriptorSymbolicTraits::traitMonoSpace;
    UIFontDescriptor d = UIFontDescriptor::withFamily(systemFamily).withWeight(weight);
    // When the traits cannot be applied, the descriptor with just family and weight is used.
    if (auto withTraits = d.withSymbolicTraits(traits)) d = *withTraits;
    return *UIFont::fromDescriptor(d, size);
}

// A system font depends on nothing but what it is asked for, and every label,
// button and text view asks for one as it is made: each is composed once per
// thread. The sizes come from the screens' styles, so the set stays small; it
// starts again should it ever grow large.
UIFont makeSystem(CGFloat size, UIFontWeight weight, bool italic, bool mono) {
    // A size that does not order (not a number) is not kept.
    if (std::isnan(size) || std::isnan(weight.rawValue)) return composeSystem(size, weight, italic, mono);
    using Key = std::tuple<CGFloat, UIFontWeight, bool, bool>;
    thread_local std::map<Key, UIFont> composed;
    const Key key{size, weight, italic, mono};
    if (auto found = composed.find(key); found != composed.end()) return found->second;
    // Fonts are returned by value, so emptying the map leaves those already handed out intact.
    if (composed.size() >= 256) composed.clear();
    return composed.emplace(key, composeSystem(size, weight, italic, mono)).first->second;
}

}  // namespace

std::string rawValue(UIFontTextStyle style) {
    // In the enum's order, since the style's value is the index. The names are not always the
    // enumerators': subheadline gives "UICTFontTextStyleSubhead".
    static const char* const names[] = {"LargeTitle", "Title1",   "Title2",  "Title3",
                                        "Headline",   "Subhead",  "Body",    "Callout",
                                        "Footnote",   "Caption1", "Caption2"};
    return std::string("UICTFontTextStyle") + names[int(style)];
}

UIContentSizeCategory effectiveContentSizeCategory(const UITraitCollection* traits) {
    // Traits that leave the category unspecified count as no traits, and the settings decide.
    if (traits && traits->preferredContentSizeCategory != UIContentSizeCategory::unspecified) {
        return traits->preferredContentSizeCategory;
    }
    return PlatformSettings::current().contentSizeCategory;
}

const UIFont::Face* UIFont::kept(Face face) {
    // Ordered by every field, numbers by their bits, so a face not a number
    // in some field is still found again.
    const auto key = [](const Face& f) {
        // cref makes the tuple hold references to the names, so a comparison copies no strings.
        return std::make_tuple(std::cref(f.fontName), std::cref(f.familyName), bitsOf(f.weight.rawValue),
                               unsigned(f.traits), f.system, bitsOf(f.metrics.ascender),
                               bitsOf(f.metrics.descender), bitsOf(f.metrics.leading),
                               bitsOf(f.metrics.capHeight), bitsOf(f.metrics.xHeight));
    };
    const auto less = [key](const Face& a, const Face& b) { return key(a) < key(b); };
    // Never destroyed: fonts held by other statics read their faces until the process ends.
    static auto* mutex = new std::mutex;
    static auto* faces = new std::set<Face, decltype(less)>(less);
    std::lock_guard lock(*mutex);
    // A set never moves its elements and nothing is erased here, so the address stays valid.
    // Inserting an equal face returns the one already stored, which lets fonts of the same face
    // share a pointer.
    return &*faces->insert(std::move(face)).first;
}

// The fields left at their defaults are regular weight, no traits, default metrics and system.
// That matches what fromDescriptor builds for the regular system font, so kept() gives both the
// same pointer.
const UIFont::Face* UIFont::systemRegular() {
    static const Face* const face = [] {
        Face regular;
        regular.familyName = systemFamily;
        regular.fontName = std::string(systemFamily) + "-Regular";
        return kept(std::move(regular));
    }();
    return face;
}

UIFont::UIFont() : m_face(systemRegular()) {}

UIFont UIFont::systemFont(CGFloat size, UIFontWeight weight) {
    return makeSystem(size, weight, false, false);
}
UIFont UIFont::boldSystemFont(CGFloat size) {
    return makeSystem(size, UIFontWeight::bold, false, false);
}
UIFont UIFont::italicSystemFont(CGFloat size) {
    return makeSystem(size, UIFontWeight::regular, true, false);
}
UIFont UIFont::monospacedSystemFont(CGFloat size, UIFontWeight weight) {
    return makeSystem(size, weight, false, true);
}

CGFloat UIFont::preferredSize(UIFontTextStyle style, UIContentSizeCategory category) {
    // For example, body is row 6 and large is column 3, which gives 17.
    return styleSizes[std::size_t(style)][column(category)];
}

UIFont UIFont::preferredFont(UIFontTextStyle style, const UITraitCollection* traits) {
    // Size 0 tells fromDescriptor to use the size the descriptor carries.
    return *fromDescriptor(UIFontDescriptor::preferredFontDescriptor(style, traits), 0);
}

std::optional<UIFont> UIFont::named(std::string_view name, CGFloat size) {
    // Registered fonts come first, so one registered under a system name wins over the system
    // font.
    if (auto face = FontRegistry::face(name)) return FontRegistry::font(*face, size);
    // The system font by one of its own names.
    const std::string prefix = std::string(systemFamily) + "-";
    const std::string wanted = Foundation::Strings::lowercased(name);
    if (wanted == Foundation::Strings::lowercased(systemFamily)) return systemFont(size);
    // Only the plain weight names are tried: ".systemuifont-bold" matches, while a name ending in
    // "Italic" or "Mono" gives nullopt.
    for (auto weight : {UIFontWeight::ultraLight, UIFontWeight::thin, UIFontWeight::light,
                        UIFontWeight::regular, UIFontWeight::medium, UIFontWeight::semibold,
                        UIFontWeight::bold, UIFontWeight::heavy, UIFontWeight::black}) {
        if (wanted == Foundation::Strings::lowercased(prefix + weightSuffix(weight)))
            return systemFont(size, weight);
    }
    return std::nullopt;
}

std::optional<UIFont> UIFont::fromDescriptor(const UIFontDescriptor& d, CGFloat size) {
    // The requested size wins, then the descriptor's, then 17. Zero, negative and NaN sizes all
    // count as not given.
    const CGFloat points = size > 0 ? size : (d.m_size > 0 ? d.m_size : 17);
    const bool italic = contains(d.m_traits, UIFontDescriptorSymbolicTraits::traitItalic);
    // System descriptors are settled here and always yield a font, which callers that dereference
    // the result rely on.
    if (d.m_system || d.m_family == systemFamily) {
        // Each text style's font is made again for every view that asks: the
        // face of a weight and traits is found once per thread.
        thread_local std::map<std::pair<std::uint64_t, unsigned>, const Face*> systemFaces;
        // Weight and traits are enough as a key, because the name is derived from them and the
        // rest of a system face is fixed. A new key starts as null, and the reference lets the
        // face be filled in place, so later calls skip the lock in kept().
        const Face*& face = systemFaces[{bitsOf(d.m_weight.rawValue), unsigned(d.m_traits)}];
        if (!face) {
            // Weight 0.4 with the italic trait gives ".SystemUIFont-BoldItalic"; regular with the
            // monospace trait gives ".SystemUIFont-RegularMono".
            std::string name = std::string(systemFamily) + "-" + weightSuffix(d.m_weight);
            if (italic) name += "Italic";
            if (contains(d.m_traits, UIFontDescriptorSymbolicTraits::traitMonoSpace)) name += "Mono";
            face = kept(Face{systemFamily, std::move(name), d.m_weight, d.m_traits, {}, true});
        }
        UIFont font(face, points);
        // The text style belongs to the font, not the shared face, so it is set on each font made.
        font.m_textStyle = d.m_textStyle;
        return font;
    }
    // The exact face name is tried before the family; a name that is not registered still falls
    // through to the family with its weight and slant.
    if (!d.m_name.empty()) {
        if (auto face = FontRegistry::face(d.m_name)) return FontRegistry::font(*face, points);
    }
    if (!d.m_family.empty()) {
        if (auto face = FontRegistry::face(d.m_family, d.m_weight, italic))
            return FontRegistry::font(*face, points);
    }
    return std::nullopt;
}

std::vector<std::string> UIFont::familyNames() {
    return FontRegistry::familyNames();
}
std::vector<std::string> UIFont::fontNames(std::string_view familyName) {
    return FontRegistry::fontNames(familyName);
}

CGFloat UIFont::lineHeight() const {
    // The descender is negative, so subtracting it adds its depth: default metrics at 20 points
    // give 19 + 5 + 0 = 24.
    return ascender() - descender() + leading();
}

UIFont UIFont::withSize(CGFloat size) const {
    UIFont copy = *this;
    // Face and text style are kept. The size is taken as it is, without fromDescriptor's fallback
    // for 0.
    copy.m_pointSize = size;
    return copy;
}

UIFontDescriptor UIFont::fontDescriptor() const {
    UIFontDescriptor d;
    d.m_family = m_face->familyName;
    d.m_name = m_face->fontName;
    d.m_size = m_pointSize;
    d.m_weight = m_face->weight;
    d.m_traits = m_face->traits;
    d.m_textStyle = m_textStyle;
    // Keeps a system font on the system path when the descriptor is turned back into a font.
    d.m_system = m_face->system;
    return d;
}

// The text style is left out, so a body font equals a plain system font of the same face and size.
// Differing face pointers can still be equal by name.
bool UIFont::operator==(const UIFont& other) const {
    // The size first: it is in the font itself, the names may not be.
    return m_pointSize == other.m_pointSize &&
           (m_face == other.m_face ||
            (m_face->fontName == other.m_face->fontName && m_face->familyName == other.m_face->familyName));
}

std::string UIFont::description() const {
    char size[32];
    // %g drops trailing zeros, so 17 prints as "17pt" and 17.5 as "17.5pt".
    std::snprintf(size, sizeof size, "%g", m_pointSize);
    return m_face->fontName + " " + size + "pt";
}

std::string toString(const UIFont& font) {
    return font.description();
}

CGFloat UIFontMetrics::scaleFactor(const UITraitCollection* traits) const {
    // The large column is the base, so the factor is exactly 1 at that category.
    return UIFont::preferredSize(m_style, effectiveContentSizeCategory(traits)) /
           UIFont::preferredSize(m_style, UIContentSizeCategory::large);
}

UIFont UIFontMetrics::scaledFont(const UIFont& font, const UITraitCollection* traits) const {
    return font.withSize(scaledValue(font.pointSize(), traits));
}

UIFont UIFontMetrics::scaledFont(const UIFont& font, CGFloat maximumPointSize,
                                 const UITraitCollection* traits) const {
    CGFloat size = scaledValue(font.pointSize(), traits);
    // The bound applies after rounding, so a fractional maximum can be the result. Zero or less
    // means no bound.
    if (maximumPointSize > 0) size = std::min(size, maximumPointSize);
    return font.withSize(size);
}

CGFloat UIFontMetrics::scaledValue(CGFloat value, const UITraitCollection* traits) const {
    // Sizes land on whole points, as the platform rounds scaled fonts.
    return std::round(value * scaleFactor(traits));
}

}  // namespace UIKit
