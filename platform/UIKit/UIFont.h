#pragma once
// Fonts as values: the system font at a weight, the preferred fonts of the
// text styles scaled by the content-size category, and fonts registered from
// files (FontRegistry), looked up by PostScript name, full name or family.

#include "UIKit/Geometry.h"
#include "UIKit/UITraitCollection.h"

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UIKit {

class UIFontDescriptor;

// UIFont.Weight: a raw value from -1 (thinnest) to 1 (heaviest).
struct UIFontWeight {
    CGFloat rawValue = 0;

    static const UIFontWeight ultraLight;
    static const UIFontWeight thin;
    static const UIFontWeight light;
    static const UIFontWeight regular;
    static const UIFontWeight medium;
    static const UIFontWeight semibold;
    static const UIFontWeight bold;
    static const UIFontWeight heavy;
    static const UIFontWeight black;

    auto operator<=>(const UIFontWeight&) const = default;
};
inline constexpr UIFontWeight UIFontWeight::ultraLight{-0.8};
inline constexpr UIFontWeight UIFontWeight::thin{-0.6};
inline constexpr UIFontWeight UIFontWeight::light{-0.4};
inline constexpr UIFontWeight UIFontWeight::regular{0.0};
inline constexpr UIFontWeight UIFontWeight::medium{0.23};
inline constexpr UIFontWeight UIFontWeight::semibold{0.3};
inline constexpr UIFontWeight UIFontWeight::bold{0.4};
inline constexpr UIFontWeight UIFontWeight::heavy{0.56};
inline constexpr UIFontWeight UIFontWeight::black{0.62};

enum class UIFontTextStyle {
    largeTitle,
    title1,
    title2,
    title3,
    headline,
    subheadline,
    body,
    callout,
    footnote,
    caption1,
    caption2,
};
// The platform's raw value, e.g. "UICTFontTextStyleBody".
std::string rawValue(UIFontTextStyle style);

// UIFontDescriptor.SymbolicTraits, raw values as the platform's.
enum class UIFontDescriptorSymbolicTraits : unsigned {
    none = 0,
    traitItalic = 1u << 0,
    traitBold = 1u << 1,
    traitExpanded = 1u << 5,
    traitCondensed = 1u << 6,
    traitMonoSpace = 1u << 10,
    traitVertical = 1u << 11,
    traitUIOptimized = 1u << 12,
    traitTightLeading = 1u << 15,
    traitLooseLeading = 1u << 16,
};
constexpr UIFontDescriptorSymbolicTraits operator|(UIFontDescriptorSymbolicTraits a,
                                                   UIFontDescriptorSymbolicTraits b) {
    return UIFontDescriptorSymbolicTraits(unsigned(a) | unsigned(b));
}
constexpr UIFontDescriptorSymbolicTraits operator&(UIFontDescriptorSymbolicTraits a,
                                                   UIFontDescriptorSymbolicTraits b) {
    return UIFontDescriptorSymbolicTraits(unsigned(a) & unsigned(b));
}
constexpr bool contains(UIFontDescriptorSymbolicTraits set, UIFontDescriptorSymbolicTraits t) {
    return (unsigned(set) & unsigned(t)) == unsigned(t);
}

// Vertical metrics as fractions of the point size.
struct FontFaceMetrics {
    CGFloat ascender = 0.95;
    CGFloat descender = -0.25;  // negative: below the baseline
    CGFloat leading = 0;
    CGFloat capHeight = 0.7;
    CGFloat xHeight = 0.52;
    bool operator==(const FontFaceMetrics&) const = default;
};

class UIFont {
public:
    using Weight = UIFontWeight;
    using TextStyle = UIFontTextStyle;

    // The system font at 17 points, regular.
    UIFont();

    static UIFont systemFont(CGFloat size, UIFontWeight weight = UIFontWeight::regular);
    static UIFont boldSystemFont(CGFloat size);
    static UIFont italicSystemFont(CGFloat size);
    static UIFont monospacedSystemFont(CGFloat size, UIFontWeight weight = UIFontWeight::regular);
    static CGFloat systemFontSize() { return 14; }
    static CGFloat labelFontSize() { return 17; }
    static CGFloat buttonFontSize() { return 18; }
    static CGFloat smallSystemFontSize() { return 12; }

    // The text style's font at the current content-size category (from the
    // platform settings), or at the traits' category when given.
    static UIFont preferredFont(UIFontTextStyle style, const UITraitCollection* traits = nullptr);
    // The text style's size in points at a content-size category.
    static CGFloat preferredSize(UIFontTextStyle style, UIContentSizeCategory category);

    // A registered font by PostScript name, full name or family name (any
    // case), or a system font name; null when nothing matches.
    static std::optional<UIFont> named(std::string_view name, CGFloat size);
    static std::optional<UIFont> fromDescriptor(const UIFontDescriptor& descriptor, CGFloat size);

    static std::vector<std::string> familyNames();
    static std::vector<std::string> fontNames(std::string_view familyName);

    const std::string& familyName() const { return m_face->familyName; }
    const std::string& fontName() const { return m_face->fontName; }
    CGFloat pointSize() const { return m_pointSize; }
    UIFontWeight weight() const { return m_face->weight; }
    bool isSystemFont() const { return m_face->system; }
    // The style this font came from, for fonts made by preferredFont.
    const std::optional<UIFontTextStyle>& textStyle() const { return m_textStyle; }
    UIFontDescriptorSymbolicTraits symbolicTraits() const { return m_face->traits; }

    CGFloat ascender() const { return m_face->metrics.ascender * m_pointSize; }
    CGFloat descender() const { return m_face->metrics.descender * m_pointSize; }
    CGFloat leading() const { return m_face->metrics.leading * m_pointSize; }
    CGFloat capHeight() const { return m_face->metrics.capHeight * m_pointSize; }
    CGFloat xHeight() const { return m_face->metrics.xHeight * m_pointSize; }
    // ascender - descender + leading.
    CGFloat lineHeight() const;

    UIFont withSize(CGFloat size) const;
    UIFontDescriptor fontDescriptor() const;

    // For the registry and measurement backends.
    const FontFaceMetrics& faceMetrics() const { return m_face->metrics; }

    bool operator==(const UIFont& other) const;
    std::string description() const;

private:
    friend class FontRegistry;
    // What a font is apart from its size and style: its names, weight,
    // traits and metrics. Each differing face is kept once for the process
    // and fonts point at it, so a copy of a font (every label, text view and
    // text run holds one) takes no memory of its own. Faces come from the
    // system font's few weights and traits and the registered files, so the
    // set stays small.
    struct Face {
        std::string familyName;
        std::string fontName;
        UIFontWeight weight = UIFontWeight::regular;
        UIFontDescriptorSymbolicTraits traits = UIFontDescriptorSymbolicTraits::none;
        FontFaceMetrics metrics;
        bool system = true;
    };
    // The one kept face equal to this one in every field.
    static const Face* kept(Face face);
    static const Face* systemRegular();
    UIFont(const Face* face, CGFloat pointSize) : m_face(face), m_pointSize(pointSize) {}

    const Face* m_face;
    CGFloat m_pointSize = 17;
    std::optional<UIFontTextStyle> m_textStyle;
};

std::string toString(const UIFont& font);

// Scales fonts and lengths for a text style by the content-size category.
class UIFontMetrics {
public:
    explicit UIFontMetrics(UIFontTextStyle style = UIFontTextStyle::body) : m_style(style) {}
    static UIFontMetrics default_() { return UIFontMetrics(UIFontTextStyle::body); }

    // The font at its size scaled from the "large" category to the current one.
    UIFont scaledFont(const UIFont& font, const UITraitCollection* traits = nullptr) const;
    // Never below minimum or above maximum (0: no bound), as the platform's variants.
    UIFont scaledFont(const UIFont& font, CGFloat maximumPointSize,
                      const UITraitCollection* traits = nullptr) const;
    CGFloat scaledValue(CGFloat value, const UITraitCollection* traits = nullptr) const;

    // The factor between the current category and "large".
    CGFloat scaleFactor(const UITraitCollection* traits = nullptr) const;

private:
    UIFontTextStyle m_style;
};

// The category the process runs at: the traits' when given, else the settings'.
UIContentSizeCategory effectiveContentSizeCategory(const UITraitCollection* traits);

}  // namespace UIKit
