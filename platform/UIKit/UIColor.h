#pragma once
// Colours as RGBA doubles. Red, green and blue are extended-range: values
// outside 0…1 are kept (they lie outside the sRGB gamut) and only clamped
// where pixels or hex text are written; alpha is clamped to 0…1. A colour
// may be dynamic: a provider picks the components from the trait collection
// it is resolved against. A pattern colour paints its picture in tiles.

#include "Foundation/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace UIKit {

struct UITraitCollection;
class UIImage;

class UIColor {
public:
    using Provider = std::function<UIColor(const UITraitCollection&)>;

    // Clear (all zero).
    UIColor() = default;
    UIColor(double red, double green, double blue, double alpha = 1.0);
    explicit UIColor(Provider provider);
    // Fills paint the picture at its own size, repeated from the filled
    // area's top left; its components read as opaque black.
    static UIColor patternImage(std::shared_ptr<const UIImage> image);
    const std::shared_ptr<const UIImage>& patternImage() const;

    static UIColor white(double white, double alpha = 1.0);
    // "#RRGGBB" or "#RRGGBBAA", with or without "#"; anything else is null.
    static std::optional<UIColor> fromHex(std::string_view hex);
    // Like fromHex, falling back to `fallback` for a malformed text.
    static UIColor hex(std::string_view hex, const UIColor& fallback);

    // A colour of the bundle's asset catalogue ("Assets/colors.json"),
    // resolved per trait; null when the name is not there.
    static std::optional<UIColor> named(std::string_view name, const Foundation::Bundle& bundle,
                                        const UITraitCollection* traits = nullptr);
    static std::optional<UIColor> named(std::string_view name, const std::string& bundleRoot,
                                        const UITraitCollection* traits = nullptr);

    bool isDynamic() const { return m_special && !m_special->pattern; }
    // Who answers a dynamic colour, shared by its copies; nullptr for a plain one.
    const void* provider() const { return isDynamic() ? m_special.get() : nullptr; }
    UIColor resolvedColor(const UITraitCollection& traits) const;

    // Components resolved against UITraitCollection::current().
    double redComponent() const;
    double greenComponent() const;
    double blueComponent() const;
    double alphaComponent() const;
    bool getRed(double* red, double* green, double* blue, double* alpha) const;
    bool getWhite(double* white, double* alpha) const;

    UIColor withAlphaComponent(double alpha) const;
    // "#RRGGBB" (upper case), plus "AA" when asked.
    std::string hexString(bool includeAlpha = false) const;

    // Equal when both resolve to the same components in light and in dark.
    bool operator==(const UIColor& other) const;

    // Fixed colours.
    static UIColor clear();
    static UIColor black();
    static UIColor white();
    static UIColor gray();
    static UIColor lightGray();
    static UIColor darkGray();
    static UIColor red();
    static UIColor green();
    static UIColor blue();
    static UIColor orange();
    static UIColor yellow();
    static UIColor purple();
    static UIColor brown();
    static UIColor cyan();
    static UIColor magenta();

    // System colours; these resolve per interface style.
    static UIColor systemBackground();
    static UIColor secondarySystemBackground();
    static UIColor tertiarySystemBackground();
    static UIColor systemGroupedBackground();
    static UIColor secondarySystemGroupedBackground();
    static UIColor label();
    static UIColor secondaryLabel();
    static UIColor tertiaryLabel();
    static UIColor quaternaryLabel();
    static UIColor placeholderText();
    static UIColor separator();
    static UIColor opaqueSeparator();
    static UIColor link();
    static UIColor systemFill();
    static UIColor systemGray();
    static UIColor systemGray2();
    static UIColor systemGray3();
    static UIColor systemGray4();
    static UIColor systemGray5();
    static UIColor systemGray6();
    static UIColor systemBlue();
    static UIColor systemRed();
    static UIColor systemGreen();
    static UIColor systemOrange();
    static UIColor systemYellow();
    static UIColor systemPink();
    static UIColor systemPurple();
    static UIColor systemTeal();
    static UIColor systemIndigo();

private:
    double m_red = 0, m_green = 0, m_blue = 0, m_alpha = 0;
    // A dynamic colour's provider or (never both) a pattern's picture,
    // shared by the colour's copies; null for a plain colour, as nearly
    // every one is.
    struct Special {
        Provider provider;
        std::shared_ptr<const UIImage> pattern;
    };
    std::shared_ptr<const Special> m_special;
};

std::string toString(const UIColor& color);

}  // namespace UIKit
