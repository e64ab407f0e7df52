#pragma once
// The preferred text size: points added to a screen's base size, one value
// per content-size category (large, the default, gives 3). Screens ask
// FontManager for preferredTextSize() + N points.

#include "UIKit/Geometry.h"
#include "UIKit/UITraitCollection.h"

#include <string_view>

namespace plexora {

class SystemPreferedTextSize {
public:
    explicit SystemPreferedTextSize(UIKit::UIContentSizeCategory category);
    // From a category's raw value ("UICTContentSizeCategoryL"); an unknown
    // one counts as medium.
    explicit SystemPreferedTextSize(std::string_view categoryRawValue);
    // At the application's current preferred content-size category.
    static SystemPreferedTextSize current();

    UIKit::CGFloat value() const { return m_value; }

private:
    UIKit::CGFloat m_value;
};

// SystemPreferedTextSize::current().value().
UIKit::CGFloat preferredTextSize();

}  // namespace plexora
