#include "UIKit/UITraitCollection.h"

#include "UIKit/UICurrentTraits.h"

#include "UIKit/PlatformSettings.h"

#include <optional>

namespace UIKit {

namespace {
thread_local std::optional<UITraitCollection> t_override;
}

bool isAccessibilityCategory(UIContentSizeCategory category) {
    return category >= UIContentSizeCategory::accessibilityMedium;
}

std::string rawValue(UIContentSizeCategory category) {
    switch (category) {
        case UIContentSizeCategory::unspecified: return "_UICTContentSizeCategoryUnspecified";
        case UIContentSizeCategory::extraSmall: return "UICTContentSizeCategoryXS";
        case UIContentSizeCategory::small: return "UICTContentSizeCategoryS";
        case UIContentSizeCategory::medium: return "UICTContentSizeCategoryM";
        case UIContentSizeCategory::large: return "UICTContentSizeCategoryL";
        case UIContentSizeCategory::extraLarge: return "UICTContentSizeCategoryXL";
        case UIContentSizeCategory::extraExtraLarge: return "UICTContentSizeCategoryXXL";
        case UIContentSizeCategory::extraExtraExtraLarge: return "UICTContentSizeCategoryXXXL";
        case UIContentSizeCategory::accessibilityMedium: return "UICTContentSizeCategoryAccessibilityM";
        case UIContentSizeCategory::accessibilityLarge: return "UICTContentSizeCategoryAccessibilityL";
        case UIContentSizeCategory::accessibilityExtraLarge: return "UICTContentSizeCategoryAccessibilityXL";
        case UIContentSizeCategory::accessibilityExtraExtraLarge: return "UICTContentSizeCategoryAccessibilityXXL";
        case UIContentSizeCategory::accessibilityExtraExtraExtraLarge:
            return "UICTContentSizeCategoryAccessibilityXXXL";
    }
    return {};
}

UITraitCollection UITraitCollection::current() {
    if (t_override) return *t_override;
    return screenTraits();
}

UITraitCollection screenTraits() {
    const auto& s = PlatformSettings::current();
    UITraitCollection t;
    t.userInterfaceStyle = s.interfaceStyle;
    t.layoutDirection = s.layoutDirection == UIUserInterfaceLayoutDirection::rightToLeft
                            ? UITraitEnvironmentLayoutDirection::rightToLeft
                            : UITraitEnvironmentLayoutDirection::leftToRight;
    t.preferredContentSizeCategory = s.contentSizeCategory;
    t.userInterfaceIdiom = s.idiom;
    const bool pad = s.idiom == UIUserInterfaceIdiom::pad;
    const bool landscape = s.mainScreenSize.width > s.mainScreenSize.height;
    t.horizontalSizeClass = pad ? UIUserInterfaceSizeClass::regular : UIUserInterfaceSizeClass::compact;
    t.verticalSizeClass = pad || !landscape ? UIUserInterfaceSizeClass::regular : UIUserInterfaceSizeClass::compact;
    t.displayScale = s.displayScale;
    return t;
}

void UITraitCollection::setCurrentOverride(const UITraitCollection* traits) {
    if (traits) {
        t_override = *traits;
    } else {
        t_override.reset();
    }
}

UICurrentTraitsScope::UICurrentTraitsScope(const UITraitCollection& traits)
    : m_hadOverride(t_override.has_value()), m_saved(t_override.value_or(UITraitCollection{})) {
    t_override = traits;
}

UICurrentTraitsScope::~UICurrentTraitsScope() {
    if (m_hadOverride) {
        t_override = m_saved;
    } else {
        t_override.reset();
    }
}

bool UITraitCollection::hasDifferentColorAppearance(const UITraitCollection& other) const {
    return userInterfaceStyle != other.userInterfaceStyle;
}

}  // namespace UIKit
