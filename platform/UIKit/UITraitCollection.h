#pragma once
// The environment a view is drawn in: appearance, direction, text size,
// size classes, device idiom and display scale.

#include <string>

namespace UIKit {

enum class UIUserInterfaceStyle { unspecified = 0, light = 1, dark = 2 };
enum class UIUserInterfaceLayoutDirection { leftToRight = 0, rightToLeft = 1 };
enum class UITraitEnvironmentLayoutDirection { unspecified = -1, leftToRight = 0, rightToLeft = 1 };
enum class UIUserInterfaceSizeClass { unspecified = 0, compact = 1, regular = 2 };
enum class UIUserInterfaceIdiom { unspecified = -1, phone = 0, pad = 1, tv = 2, carPlay = 3, mac = 5 };

// Ordered from smallest to largest, so categories compare with < and >.
enum class UIContentSizeCategory {
    unspecified = 0,
    extraSmall,
    small,
    medium,
    large,  // the platform default
    extraLarge,
    extraExtraLarge,
    extraExtraExtraLarge,
    accessibilityMedium,
    accessibilityLarge,
    accessibilityExtraLarge,
    accessibilityExtraExtraLarge,
    accessibilityExtraExtraExtraLarge,
};

bool isAccessibilityCategory(UIContentSizeCategory category);
// The platform's raw value, e.g. "UICTContentSizeCategoryL".
std::string rawValue(UIContentSizeCategory category);

struct UITraitCollection {
    UIUserInterfaceStyle userInterfaceStyle = UIUserInterfaceStyle::light;
    UITraitEnvironmentLayoutDirection layoutDirection = UITraitEnvironmentLayoutDirection::leftToRight;
    UIContentSizeCategory preferredContentSizeCategory = UIContentSizeCategory::large;
    UIUserInterfaceSizeClass horizontalSizeClass = UIUserInterfaceSizeClass::compact;
    UIUserInterfaceSizeClass verticalSizeClass = UIUserInterfaceSizeClass::regular;
    UIUserInterfaceIdiom userInterfaceIdiom = UIUserInterfaceIdiom::phone;
    double displayScale = 2.0;

    // The traits of the process's screen as the settings describe it; what
    // colours resolve against outside any view.
    static UITraitCollection current();
    // Overrides current() while drawing a given view; nullptr restores.
    static void setCurrentOverride(const UITraitCollection* traits);

    bool hasDifferentColorAppearance(const UITraitCollection& other) const;

    bool operator==(const UITraitCollection&) const = default;
};

}  // namespace UIKit
