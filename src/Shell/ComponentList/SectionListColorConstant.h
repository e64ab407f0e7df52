#pragma once
// The shell's named colours: the framework's colour asset when the bundle has
// it, else a fixed fallback. Each is worked out once and kept.

#include "UIKit/UIColor.h"

namespace plexora {

class SectionListColorConstant {
public:
    SectionListColorConstant() = delete;

    static const UIKit::UIColor& componentListTextColor();
    static const UIKit::UIColor& launcherTitleColor();
    static const UIKit::UIColor& componentListGroupedTitleColor();
    static const UIKit::UIColor& componentListPlainTitleColor();
    static const UIKit::UIColor& componentListHeaderBackgroundColor();
    static const UIKit::UIColor& slidingPaneListCellSelectStateColor();
    static const UIKit::UIColor& slidingPaneListCellDeselectStateColor();
    static const UIKit::UIColor& slidingPaneListCellDeselectBgColor();
    static const UIKit::UIColor& slidingPaneNavigationBarBackgroundColor();
    static const UIKit::UIColor& slidingPaneNavigationBarTitleColor();
    static const UIKit::UIColor& slidingPaneNavigationBarSeperatorViewColor();
    static const UIKit::UIColor& slidingPaneMaterialSupportingColor();
    static const UIKit::UIColor& tabBarItemElementsColor();
    static const UIKit::UIColor& tabBarItemBackgroundColor();
    static const UIKit::UIColor& tabBarSeperatorDarkColor();
    static const UIKit::UIColor& tabBarSeperatorDullColor();
};

// Fixed lengths of the sliding pane and the tab bar items, in points.
struct SectionListConstants {
    static constexpr double tabBarItemTitleTopPadding = 20;
    static constexpr double tabBarItemTitleSidePading = 5;
    static constexpr double slidingPaneMinimumWidth = 420;
    static constexpr double slidingPaneConstantWidth = 340;
    static constexpr double slidingPaneListBlurViewWidth = 75;
    static constexpr double slidingPaneNavigationBarButtonLeadingPadding = 20;
    static constexpr double slidingPaneNavigationBarTitleLeadingPadding = 50;
};

}  // namespace plexora
