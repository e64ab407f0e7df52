#pragma once
// Bar appearance values: background, shadow and text styling of navigation
// bars, toolbars and tab bars. Plain copyable values: a bar keeps its own
// copy, so changing one afterwards does not restyle the bar.

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {

class UIImage;

enum class UIBarAppearanceBackground { default_, opaque, transparent };

struct UIBarButtonItemStateAppearance {
    Attributes titleTextAttributes;
    std::shared_ptr<UIImage> backgroundImage;
    UIOffset titlePositionAdjustment;
    bool operator==(const UIBarButtonItemStateAppearance&) const = default;
};

enum class UIBarButtonItemAppearanceStyle { plain, done };

struct UIBarButtonItemAppearance {
    UIBarButtonItemAppearance() = default;
    explicit UIBarButtonItemAppearance(UIBarButtonItemAppearanceStyle style);
    void configureWithDefault(UIBarButtonItemAppearanceStyle style);

    UIBarButtonItemStateAppearance normal;
    UIBarButtonItemStateAppearance highlighted;
    UIBarButtonItemStateAppearance disabled;
    UIBarButtonItemStateAppearance focused;
    bool operator==(const UIBarButtonItemAppearance&) const = default;
};

struct UIBarAppearance {
    UIBarAppearance();
    // Translucent material with a hairline shadow: the platform's default.
    void configureWithDefaultBackground();
    // A solid system background with a hairline shadow.
    void configureWithOpaqueBackground();
    // No background and no shadow.
    void configureWithTransparentBackground();
    UIBarAppearanceBackground configuration() const { return m_configuration; }

    std::optional<UIColor> backgroundColor;
    // The blur material by its platform name ("systemChromeMaterial"); none
    // for opaque and transparent bars.
    std::optional<std::string> backgroundEffect;
    std::shared_ptr<UIImage> backgroundImage;
    std::optional<UIColor> shadowColor;
    std::shared_ptr<UIImage> shadowImage;

    bool operator==(const UIBarAppearance&) const = default;

private:
    UIBarAppearanceBackground m_configuration = UIBarAppearanceBackground::default_;
};

struct UINavigationBarAppearance : UIBarAppearance {
    UINavigationBarAppearance();
    Attributes titleTextAttributes;
    Attributes largeTitleTextAttributes;
    UIOffset titlePositionAdjustment;
    UIBarButtonItemAppearance buttonAppearance{UIBarButtonItemAppearanceStyle::plain};
    UIBarButtonItemAppearance backButtonAppearance{UIBarButtonItemAppearanceStyle::plain};
    UIBarButtonItemAppearance doneButtonAppearance{UIBarButtonItemAppearanceStyle::done};
    std::shared_ptr<UIImage> backIndicatorImage;
    std::shared_ptr<UIImage> backIndicatorTransitionMaskImage;
    bool operator==(const UINavigationBarAppearance&) const = default;
};

struct UIToolbarAppearance : UIBarAppearance {
    UIBarButtonItemAppearance buttonAppearance{UIBarButtonItemAppearanceStyle::plain};
    UIBarButtonItemAppearance doneButtonAppearance{UIBarButtonItemAppearanceStyle::done};
    bool operator==(const UIToolbarAppearance&) const = default;
};

struct UITabBarItemStateAppearance {
    Attributes titleTextAttributes;
    std::optional<UIColor> iconColor;
    std::optional<UIColor> badgeBackgroundColor;
    bool operator==(const UITabBarItemStateAppearance&) const = default;
};

struct UITabBarItemAppearance {
    UITabBarItemStateAppearance normal;
    UITabBarItemStateAppearance selected;
    UITabBarItemStateAppearance disabled;
    bool operator==(const UITabBarItemAppearance&) const = default;
};

struct UITabBarAppearance : UIBarAppearance {
    UITabBarItemAppearance stackedLayoutAppearance;
    UITabBarItemAppearance inlineLayoutAppearance;
    UITabBarItemAppearance compactInlineLayoutAppearance;
    std::optional<UIColor> selectionIndicatorTintColor;
    bool operator==(const UITabBarAppearance&) const = default;
};

}  // namespace UIKit
