/*
 * Maps a content-size category to the points added to a screen's base size. Both constructors go
 * through sizeFor, one directly and one after finding the category whose raw string matches, and
 * current feeds in the application's present setting.
 */
#include "DynamicFont/SystemPreferedTextSize.h"

#include "UIKit/UIApplication.h"

namespace plexora {

namespace {

// Steps are one point up to large and two points from there on: large gives 3 and extraLarge 5, so
// a 12-point base becomes 15 and 17.
UIKit::CGFloat sizeFor(UIKit::UIContentSizeCategory category) {
    using C = UIKit::UIContentSizeCategory;
    switch (category) {
    case C::extraSmall: return 0;
    case C::small: return 1;
    case C::medium: return 2;
    case C::large: return 3;
    case C::extraLarge: return 5;
    case C::extraExtraLarge: return 7;
    case C::extraExtraExtraLarge: return 9;
    case C::accessibilityMedium: return 11;
    case C::accessibilityLarge: return 13;
    case C::accessibilityExtraLarge: return 15;
    case C::accessibilityExtraExtraLarge: return 17;
    case C::accessibilityExtraExtraExtraLarge: return 19;
    default: return 2;
    }
}

}  // namespace

SystemPreferedTextSize::SystemPreferedTextSize(UIKit::UIContentSizeCategory category) : m_value(sizeFor(category)) {}

// Starts from 2, the value sizeFor gives for medium and in its default case, so a string that
// matches nothing keeps it; the three have to change together.
SystemPreferedTextSize::SystemPreferedTextSize(std::string_view categoryRawValue) : m_value(2) {
    using C = UIKit::UIContentSizeCategory;
    for (C category : {C::extraSmall, C::small, C::medium, C::large, C::extraLarge, C::extraExtraLarge,
                       C::extraExtraExtraLarge, C::accessibilityMedium, C::accessibilityLarge,
                       C::accessibilityExtraLarge, C::accessibilityExtraExtraLarge,
                       C::accessibilityExtraExtraExtraLarge}) {
        if (UIKit::rawValue(category) == categoryRawValue) {
            m_value = sizeFor(category);
            return;
        }
    }
}

// Straight from the category: every label of every cell asks, and its raw
// value would spell a dozen strings to find the same size.
SystemPreferedTextSize SystemPreferedTextSize::current() {
    return SystemPreferedTextSize(UIKit::UIApplication::shared().preferredContentSizeCategory());
}

UIKit::CGFloat preferredTextSize() { return SystemPreferedTextSize::current().value(); }

}  // namespace plexora
