// Navigation bars and screens styled from the theme, on both sides of the
// version 13 and 15 branches.

#include "shared/ThemeTestSupport.h"

#include "Constants/ColorConstants.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/LargeTitleProtocol.h"
#include "PluginController/NavigationBarStyle.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

namespace plexora::test {
namespace {

using RIRavaRodidirov::ThemeInfo;
using Style = ThemeInfo::Style;
using UIKit::UIBarAppearanceBackground;
using UIKit::UIColor;
using UIKit::UINavigationController;
using UIKit::UIViewController;
namespace Key = UIKit::NSAttributedStringKey;

// The mixin alone sets this screen apart: as the root on 15.0 it leaves the scroll edge appearance
// unset, where an ordinary root gets a copy of the standard one.
class LargeTitleScreen : public UIViewController, public LargeTitleProtocol {};
// Here the plain bar is requested by a screen inside the stack; in DetailNavigation the navigation
// controller asks for it itself.
class QuickViewScreen : public UIViewController, public PlainBarScreen {};
class DetailNavigation : public UINavigationController, public PlainBarDetailNavigation {
public:
    using UINavigationController::UINavigationController;
};

// An empty optional never equals a colour, so a check against a named colour also demands that a
// title colour was set.
std::optional<UIColor> titleColour(const UIKit::Attributes& attributes) {
    return UIKit::colorAttribute(attributes, Key::foregroundColor);
}

// Tests choose the system version before building a stack, then set a theme and call reloadTheme,
// and read the outcome from the bar. Below 13 that outcome is in the bar's own properties, from 13
// on in its appearance objects.
class NavigationTheming : public ScreenFixture {
protected:
    // The default argument is evaluated on each call, so stacks built without a root never share
    // one. The view is loaded here because the tests read it and its bar without showing a window.
    std::shared_ptr<UINavigationController> stack(std::shared_ptr<UIViewController> root = UIViewController::make()) {
        auto navigation = UIViewController::make<UINavigationController>(std::move(root));
        navigation->loadViewIfNeeded();
        return navigation;
    }
};

TEST_F(NavigationTheming, WithoutThemeThePlainBarOnEveryVersion) {
    struct Case {
        const char* version;
        bool largeTitleRoot;
        // True means the scroll edge appearance equals the standard one; false means it must be
        // unset, not merely different.
        bool scrollEdgeIsStandard;
    };
    const Case cases[] = {{"12.4", false, false}, {"14.0", false, false}, {"15.0", false, true}, {"15.0", true, false}};
    for (const auto& c : cases) {
        UIKit::PlatformSettings::setSystemVersion(c.version);
        auto navigation = stack(c.largeTitleRoot ? UIViewController::make<LargeTitleScreen>() : UIViewController::make());
        auto& bar = navigation->navigationBar();
        // Leaves a colour behind for reloadTheme to clear; without it the barTintColor check on
        // 12.4 would pass even if nothing were reset.
        bar.setBarTintColor(UIColor::red());
        reloadTheme(*navigation, false);

        SCOPED_TRACE(std::string(c.version) + (c.largeTitleRoot ? " large titles" : ""));
        EXPECT_TRUE(bar.isTranslucent());
        EXPECT_EQ(bar.tintColor(), navigation->view()->tintColor());
        // Compares text, not numbers: "12.4" sorts before "13" because '2' is below '3'. This
        // holds for two-digit major versions only; "9.0" would sort after "13" and take the wrong
        // branch.
        if (std::string(c.version) < "13") {
            EXPECT_FALSE(bar.barTintColor());
            EXPECT_EQ(titleColour(bar.titleTextAttributes()), ColorConstants::black());
            continue;
        }
        const auto& standard = bar.standardAppearance();
        EXPECT_EQ(standard.configuration(), UIBarAppearanceBackground::default_);
        EXPECT_EQ(titleColour(standard.titleTextAttributes), ColorConstants::black());
        EXPECT_FALSE(standard.backgroundColor);
        EXPECT_EQ(bar.scrollEdgeAppearance().has_value(), c.scrollEdgeIsStandard);
        if (c.scrollEdgeIsStandard) {
            EXPECT_EQ(*bar.scrollEdgeAppearance(), standard);
        }
    }
}

TEST_F(NavigationTheming, SolidThemeFillsTheBarAndWritesInTheFontColour) {
    // The colours all differ, so a mix-up shows: #336699 must end up as the bar's background and
    // #ffeedd as both the title and the button tint.
    const auto solid = makeTheme(2, Style::solid, true, "#336699", "#112233", "#ffeedd", "#ffffff");
    for (const char* version : {"12.4", "13.0", "16.0"}) {
        UIKit::PlatformSettings::setSystemVersion(version);
        auto navigation = stack();
        setTheme(*navigation, solid);
        reloadTheme(*navigation, false);
        auto& bar = navigation->navigationBar();

        SCOPED_TRACE(version);
        EXPECT_FALSE(bar.isTranslucent());
        EXPECT_EQ(bar.tintColor(), UIColor::fromHex("#ffeedd")) << "buttons in the fill colour";
        if (std::string(version) < "13") {
            EXPECT_EQ(bar.barTintColor(), UIColor::fromHex("#336699"));
            EXPECT_EQ(titleColour(bar.titleTextAttributes()), UIColor::fromHex("#ffeedd"));
            continue;
        }
        const auto& standard = bar.standardAppearance();
        EXPECT_EQ(standard.configuration(), UIBarAppearanceBackground::opaque);
        EXPECT_EQ(standard.backgroundColor, UIColor::fromHex("#336699"));
        EXPECT_EQ(titleColour(standard.titleTextAttributes), UIColor::fromHex("#ffeedd"));
        EXPECT_EQ(UIKit::fontAttribute(standard.largeTitleTextAttributes)->pointSize(), 34);
        EXPECT_EQ(UIKit::fontAttribute(standard.buttonAppearance.normal.titleTextAttributes)->pointSize(), 16);
        // A solid theme sets the scroll edge appearance on 13.0 too, unlike the unthemed and light
        // bars, which leave it unset on 14.0. Comparing the optional with a value also fails when
        // it is empty.
        EXPECT_EQ(bar.scrollEdgeAppearance(), standard);
    }
}

TEST_F(NavigationTheming, BrandThemeKeepsALightBarWithButtonsInTheThemeColour) {
    const auto brand = makeTheme(5, Style::light, false, "#225588");
    struct Case {
        const char* version;
        bool scrollEdge;
        std::optional<UIColor> buttons;
    };
    // Below 13 the buttons take whatever getThemeColour derives from the theme, from 13 on the
    // theme's hex colour as given. Only 15.0 sets the scroll edge appearance.
    const Case cases[] = {{"12.4", false, getThemeColour(brand, false)},
                          {"14.0", false, UIColor::fromHex("#225588")},
                          {"15.0", true, UIColor::fromHex("#225588")}};
    for (const auto& c : cases) {
        UIKit::PlatformSettings::setSystemVersion(c.version);
        auto navigation = stack();
        setTheme(*navigation, brand);
        reloadTheme(*navigation, false);
        auto& bar = navigation->navigationBar();
        SCOPED_TRACE(c.version);
        EXPECT_TRUE(bar.isTranslucent());
        EXPECT_EQ(bar.tintColor(), c.buttons);
        if (std::string(c.version) < "13") {
            EXPECT_EQ(titleColour(bar.titleTextAttributes()), ColorConstants::black());
            // The theme colour goes to the buttons only: the bar gets no fill of its own and the
            // title stays black.
            EXPECT_FALSE(bar.barTintColor());
            continue;
        }
        EXPECT_EQ(bar.standardAppearance().configuration(), UIBarAppearanceBackground::default_);
        EXPECT_EQ(titleColour(bar.standardAppearance().titleTextAttributes), ColorConstants::black());
        EXPECT_EQ(bar.scrollEdgeAppearance().has_value(), c.scrollEdge);
    }
}

TEST_F(NavigationTheming, DetailStackAndQuickViewGetAPlainShadowlessBar) {
    const auto solid = makeTheme(2, Style::solid);
    for (const char* version : {"12.4", "16.0"}) {
        UIKit::PlatformSettings::setSystemVersion(version);
        SCOPED_TRACE(version);

        auto detail = UIViewController::make<DetailNavigation>(UIViewController::make());
        detail->loadViewIfNeeded();
        // A solid theme is the strictest input here, as it would otherwise fill the bar and
        // recolour the title; the checks below expect a black title and the plain background
        // instead.
        setTheme(*detail, solid);
        reloadTheme(*detail, false);
        auto& bar = detail->navigationBar();
        EXPECT_FALSE(bar.isTranslucent()) << "the detail override, never the theme's solidity";
        // Reads the title colour from wherever this version keeps it: the bar's own attributes if
        // there are any, else the standard appearance.
        EXPECT_EQ(titleColour(bar.titleTextAttributes().empty() ? bar.standardAppearance().titleTextAttributes
                                                                : bar.titleTextAttributes()),
                  ColorConstants::black());

        auto quick = stack();
        // Pushed over an ordinary root, so the plain bar has to come from the screen on top of the
        // stack, not from its root.
        quick->pushViewController(UIViewController::make<QuickViewScreen>(), false);
        setTheme(*quick, makeTheme(3));
        reloadTheme(*quick, false);
        if (std::string(version) < "13") {
            // bar is still the detail stack's bar; the quick view's is reached through quick. Both
            // are checked in each branch.
            EXPECT_EQ(bar.barTintColor(), ColorConstants::background());
            // UIKit honours a custom shadow image only together with a custom background image, so
            // removing the shadow before 13 takes both.
            ASSERT_TRUE(quick->navigationBar().shadowImage());
            EXPECT_TRUE(quick->navigationBar().backgroundImage(UIKit::UIBarPosition::any, UIKit::UIBarMetrics::default_));
        } else {
            EXPECT_EQ(bar.standardAppearance().configuration(), UIBarAppearanceBackground::transparent);
            EXPECT_FALSE(bar.standardAppearance().shadowColor);
            EXPECT_EQ(bar.standardAppearance().backgroundColor, ColorConstants::background());
            EXPECT_EQ(quick->navigationBar().standardAppearance().configuration(),
                      UIBarAppearanceBackground::transparent);
        }
    }
}

TEST_F(NavigationTheming, AnimatesOnlyWhenAskedAndTheThemeChanged) {
    auto navigation = stack();
    setTheme(*navigation, makeTheme(3));
    // Drops whatever building the stack and setting the theme logged, so the log holds only what
    // reloadTheme adds.
    UIKit::UIView::clearAnimationLog();
    reloadTheme(*navigation, false);
    EXPECT_TRUE(UIKit::UIView::animationLog().empty());

    // A different theme together with true is the one combination that animates; the log was just
    // shown to be empty, so the single entry comes from this change.
    setTheme(*navigation, makeTheme(4));
    reloadTheme(*navigation, true);
    ASSERT_EQ(UIKit::UIView::animationLog().size(), 1u);
    EXPECT_DOUBLE_EQ(UIKit::UIView::animationLog().front().duration, 0.3);

    // Built by a second makeTheme(4) call, so setting an equal theme again does not count as a
    // change. The log is cleared afterwards because it still holds the 0.3 second entry.
    setTheme(*navigation, makeTheme(4));
    UIKit::UIView::clearAnimationLog();
    reloadTheme(*navigation, true);
    EXPECT_TRUE(UIKit::UIView::animationLog().empty()) << "an unchanged theme applies at once";
}

TEST_F(NavigationTheming, RestylesThePresentedScreenAndTintsAndMirrorsItsOwnScreens) {
    auto window = std::make_shared<UIKit::UIWindow>();
    auto root = UIViewController::make();
    auto navigation = stack(root);
    window->setRootViewController(navigation);
    const auto theme = makeTheme(6);
    // Theme and layout are set through the root screen while the reload is asked of the navigation
    // controller, so the checks also cover the way from one to the other.
    setTheme(*root, theme);
    setLanguageLayout(*root, RIRavaRodidirov::Language::Layout::rightToLeft);

    auto presented = UIViewController::make();
    navigation->present(presented, false);
    // Lets the presentation finish first, so that the reload finds the presented screen in place.
    settle();
    presented->loadViewIfNeeded();
    reloadTheme(*navigation, false);

    // No theme was ever set on the presented screen itself; its tint can only come from the
    // navigation controller's reload.
    EXPECT_EQ(presented->view()->tintColor(), getThemeColour(theme, false));
    EXPECT_EQ(root->view()->tintColor(), getThemeColour(theme, false));
    EXPECT_EQ(root->view()->effectiveUserInterfaceLayoutDirection(), UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
}

}  // namespace
}  // namespace plexora::test
