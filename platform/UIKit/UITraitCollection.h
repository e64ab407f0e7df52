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

    // What dynamic colours resolve against on this thread: the traits of the
    // view being drawn or laid out (see UICurrentTraitsScope), else the screen's.
    static UITraitCollection current();
    // The traits of the process's screen as the settings describe it, what a
    // view outside any window inherits. Main thread only: the settings change there.
    static UITraitCollection screen();
    // Overrides current() on this thread; nullptr restores the screen's.
    static void setCurrentOverride(const UITraitCollection* traits);

    bool hasDifferentColorAppearance(const UITraitCollection& other) const;

    bool operator==(const UITraitCollection&) const = default;
};

// Makes `traits` current on this thread until the scope ends, then restores
// what was current before: a view's traits while it draws or lays out, the
// traits work on another thread was handed.
class UICurrentTraitsScope {
public:
    explicit UICurrentTraitsScope(const UITraitCollection& traits);
    ~UICurrentTraitsScope();
    UICurrentTraitsScope(const UICurrentTraitsScope&) = delete;
    UICurrentTraitsScope& operator=(const UICurrentTraitsScope&) = delete;

private:
    bool m_hadOverride;
    UITraitCollection m_saved;
};

}  // namespace UIKit
