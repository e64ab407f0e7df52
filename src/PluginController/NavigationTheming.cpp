// Styling of navigation bars and screens from the resolved theme
// (declared in ThemeHandlingProtocol.h).

#include "PluginController/ThemeHandlingProtocol.h"

#include "Constants/ColorConstants.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/LargeTitleProtocol.h"
#include "PluginController/NavigationBarStyle.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlatformVersion.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <functional>

namespace plexora {

using RIRavaRodidirov::Language;
using RIRavaRodidirov::ThemeInfo;
using UIKit::Attributes;
using UIKit::UIColor;
using UIKit::UIFontWeight;
using UIKit::UINavigationBar;
using UIKit::UINavigationBarAppearance;
using UIKit::UINavigationController;
using UIKit::UIViewController;
namespace Key = UIKit::NSAttributedStringKey;

namespace {

UIKit::UIFont barFont(UIKit::CGFloat size, UIFontWeight weight) {
    return FontManager::shared().customFont(size, weight, std::nullopt);
}

// Any layout other than right to left, including none being set, is treated as left to right.
void applyLanguageDirection(UIViewController& controller) {
    if (actualLanguageLayout(controller) == Language::Layout::rightToLeft) {
        applyRightToLeftLayout(controller);
    } else {
        applyLeftToRightLayout(controller);
    }
}

// Only the screen at the bottom of the stack is asked, so pushing further screens doesn't change
// the answer.
bool rootAsksForLargeTitles(UINavigationController& navigation) {
    auto stack = navigation.viewControllers();
    return !stack.empty() && dynamic_cast<LargeTitleProtocol*>(stack.front().get()) != nullptr;
}

// Title, large title and bar-button fonts of every themed appearance; the
// large-title font goes into the shared attributes, as the bar expects.
void setAppearanceTexts(UINavigationBarAppearance& appearance, Attributes& titleAttributes) {
    // The order matters: the normal title takes the attributes with the font the caller set, and
    // only then is that font replaced by the 34 point bold one for large titles. The caller's map
    // keeps the large font afterwards, which is why the styling functions work on a copy of their
    // own.
    appearance.titleTextAttributes = titleAttributes;
    titleAttributes[std::string(Key::font)] = barFont(34, UIFontWeight::bold);
    appearance.largeTitleTextAttributes = titleAttributes;
    Attributes buttonAttributes{{std::string(Key::font), barFont(16, UIFontWeight::regular)}};
    appearance.buttonAppearance.normal.titleTextAttributes = buttonAttributes;
    appearance.backButtonAppearance.normal.titleTextAttributes = buttonAttributes;
    appearance.doneButtonAppearance.normal.titleTextAttributes = buttonAttributes;
}

// Without animation the styling has run by the time this returns. With it, the styling is moved
// into the animation block, so it must own whatever it uses.
void run(UINavigationController& navigation, bool animate, std::function<void()> styling) {
    if (!animate) {
        styling();
        return;
    }
    auto bar = navigation.navigationBarPtr();
    UIKit::UIView::animate(0.3, [styling = std::move(styling), bar] {
        styling();
        // Laying out inside the block makes size and position changes of the bar part of the
        // animation rather than a jump at the next layout pass.
        bar->layoutIfNeeded();
    });
}

// The theme's colour (the navigation tint for a solid bar), or the bar's own
// tint while there is no theme.
std::optional<UIColor> themeColourOrTint(UINavigationController& navigation, bool isNavigationTint) {
    auto current = theme(navigation);
    return current ? navigationThemeColor(navigation, *current, isNavigationTint)
                   : std::optional<UIColor>(navigation.view()->tintColor());
}

// From system 15 on the bar keeps its look at the scroll edge, unless it shows large titles.
void setScrollEdgeAppearance(UINavigationBar& bar, const UINavigationBarAppearance& appearance,
                             bool largeTitles) {
    if (isSystemVersionAtLeast(15) && !largeTitles) {
        bar.setScrollEdgeAppearance(appearance);
    } else {
        // Clearing the value leaves the look at the scroll edge to UIKit, so a large title isn't
        // forced onto the filled bar.
        bar.setScrollEdgeAppearance(std::nullopt);
    }
}

// What reloadTheme has worked out for the styling step, copied into the closure so that it doesn't
// depend on the caller's locals. detailOverride is empty for ordinary stacks and false for the
// record detail controller. Each reader supplies its own default for the empty case.
struct NavigationStyleInputs {
    ThemeInfo theme;
    bool largeTitle = false;
    bool plainBar = false;
    std::optional<UIColor> barColour;
    std::optional<bool> detailOverride;
};

// Fills the bar with the theme's navigation tint and draws its buttons in the contrasting fill
// colour. The attributes are taken by value because setAppearanceTexts alters them.
void solidStyling(const std::shared_ptr<UINavigationController>& navigation, const NavigationStyleInputs& in,
                  Attributes titleAttributes) {
    UINavigationBar& bar = navigation->navigationBar();
    std::optional<UIColor> fill = themeColourOrTint(*navigation, true);
    if (!isSystemVersionAtLeast(13)) {
        bar.setBarTintColor(fill);
        bar.setTitleTextAttributes(titleAttributes);
    } else {
        UINavigationBarAppearance appearance;
        appearance.configureWithOpaqueBackground();
        setAppearanceTexts(appearance, titleAttributes);
        appearance.backgroundColor = fill;
        // This has to follow the configure call, which sets a shadow of its own.
        if (in.plainBar) appearance.shadowColor.reset();
        bar.setStandardAppearance(appearance);
        // Unlike the brand styling, the same appearance also serves at the scroll edge when large
        // titles are on, so the fill doesn't vanish there.
        bar.setScrollEdgeAppearance(appearance);
    }
    bar.setTintColor(fillColor(*navigation));
    bar.setTranslucent(in.detailOverride.value_or(false));
}

// Leaves the bar without the theme's fill and puts the theme's colour on the buttons instead.
// barColour is set only for the detail controller; other stacks pass none and show the configured
// background.
void brandStyling(const std::shared_ptr<UINavigationController>& navigation, const NavigationStyleInputs& in,
                  Attributes titleAttributes) {
    UINavigationBar& bar = navigation->navigationBar();
    if (!isSystemVersionAtLeast(13)) {
        bar.setBarTintColor(in.barColour);
        bar.setTitleTextAttributes(titleAttributes);
    } else {
        UINavigationBarAppearance appearance;
        // The plain test comes first and wins over the override. A detail controller has plainBar
        // set and an override of false, so it gets the transparent configuration, with its
        // background colour laid over it below. An ordinary stack has neither and takes the
        // default background.
        if (in.plainBar) {
            appearance.configureWithTransparentBackground();
            appearance.shadowColor.reset();
        } else if (in.detailOverride.value_or(true)) {
            appearance.configureWithDefaultBackground();
        } else {
            appearance.configureWithOpaqueBackground();
        }
        setAppearanceTexts(appearance, titleAttributes);
        // Assigned after the configure calls, because they reset the background colour.
        appearance.backgroundColor = in.barColour;
        bar.setStandardAppearance(appearance);
        setScrollEdgeAppearance(bar, appearance, in.largeTitle);
    }
    bar.setTintColor(themeColourOrTint(*navigation, false));
    // Ordinary stacks default to translucent here, where the solid styling defaults to opaque.
    bar.setTranslucent(in.detailOverride.value_or(true));
}

// The styling closures hold this pointer, so the controller outlives a styling that runs inside an
// animation block.
std::shared_ptr<UINavigationController> sharedNavigation(UINavigationController& navigation) {
    return std::static_pointer_cast<UINavigationController>(navigation.sharedController());
}

}  // namespace

// Collects the inputs first, then refreshes the presented screen and the children, and styles the
// bar last. Children and the controller's own view are tinted at once; only the styling of the bar
// can be animated.
void reloadTheme(UINavigationController& navigation, bool animated) {
    auto current = theme(navigation);
    if (!current) {
        // With no theme the bar falls back to the default look, and the presented screen, the
        // children and the language direction are left as they are.
        reloadColor(navigation, animated);
        return;
    }

    NavigationStyleInputs in{*current};
    auto stack = navigation.viewControllers();
    bool isDetail = dynamic_cast<PlainBarDetailNavigation*>(&navigation) != nullptr;
    in.largeTitle = rootAsksForLargeTitles(navigation);
    in.plainBar = isDetail || std::any_of(stack.begin(), stack.end(), [](const auto& c) {
                      return dynamic_cast<PlainBarScreen*>(c.get()) != nullptr;
                  });
    if (isDetail) {
        in.barColour = ColorConstants::background();
        in.detailOverride = false;
    }

    if (auto presented = navigation.presentedViewController()) reloadThemeAnimated(*presented, animated);
    // A change decides only whether to animate. With animated true and no change, the bar is still
    // styled, but at once.
    bool changed = hasThemeChanged(navigation);

    auto children = navigation.children();
    for (const auto& child : children) {
        applyLanguageDirection(*child);
        child->setNeedsStatusBarAppearanceUpdate();
        // Testing isViewLoaded first avoids creating a child's view merely to tint it, and a child
        // without a theme keeps its tint.
        if (auto childTheme = theme(*child); childTheme && child->isViewLoaded()) {
            child->view()->setTintColor(getThemeColour(*childTheme, false));
        }
    }

    navigation.setNeedsStatusBarAppearanceUpdate();
    if (navigation.isViewLoaded()) {
        if (auto now = theme(navigation)) navigation.view()->setTintColor(navigationThemeColor(navigation, *now, false));
    }

    Attributes titleAttributes{{std::string(Key::font), barFont(17, UIFontWeight::semibold)}};
    // The override beats the theme: a detail controller under a solid theme gets false here and so
    // takes the brand path.
    bool solid = in.detailOverride.value_or(current->isSolidTheme());
    std::optional<UIColor> foreground;
    if (solid) {
        auto style = navigation.traitCollection().userInterfaceStyle;
        // The tint for a light or dark interface needs a known style. On older systems, or while
        // the style is unspecified, the solid theme's general tint is used.
        if (isSystemVersionAtLeast(13) && style != UIKit::UIUserInterfaceStyle::unspecified) {
            foreground = getNavigationTintColor(*current, style);
        } else {
            foreground = getSolidThemeTintColor(*current);
        }
    } else {
        foreground = ColorConstants::black();
    }
    // A missing colour leaves the key out, so the bar keeps its own text colour.
    if (foreground) titleAttributes[std::string(Key::foregroundColor)] = *foreground;

    if (!isSystemVersionAtLeast(13)) {
        UINavigationBar& bar = navigation.navigationBar();
        std::shared_ptr<UIKit::UIImage> empty;
        // An empty image removes the bar's shadow line, while a null one restores the standard
        // look. Both images are set together because UIKit honours a custom shadow only alongside
        // a custom background. From system 13 on, the appearance object does this job.
        if (in.plainBar) empty = std::make_shared<UIKit::UIImage>(UIKit::CGSize{0, 0}, 1.0);
        bar.setShadowImage(empty);
        bar.setBackgroundImage(empty, UIKit::UIBarPosition::any, UIKit::UIBarMetrics::default_);
    }

    auto shared = sharedNavigation(navigation);
    // Both closures capture by value, as this function's locals may be gone when an animation
    // block runs them.
    auto styling = solid ? std::function<void()>([shared, in, titleAttributes] { solidStyling(shared, in, titleAttributes); })
                         : std::function<void()>([shared, in, titleAttributes] { brandStyling(shared, in, titleAttributes); });
    run(navigation, animated && changed, std::move(styling));
}

// The look without a theme: default background, translucent, with titles in black if that colour
// is available. It animates whenever asked, without checking for a change.
void reloadColor(UINavigationController& navigation, bool animated) {
    // No font is put in here, so titles keep the system's fonts, unlike those of the themed
    // styles.
    Attributes attributes;
    if (const auto& black = ColorConstants::black()) attributes[std::string(Key::foregroundColor)] = *black;
    auto shared = sharedNavigation(navigation);
    run(navigation, animated, [shared, attributes] {
        UINavigationBar& bar = shared->navigationBar();
        if (!isSystemVersionAtLeast(13)) {
            bar.setBarTintColor(std::nullopt);
            bar.setTitleTextAttributes(attributes);
        } else {
            UINavigationBarAppearance appearance;
            appearance.configureWithDefaultBackground();
            appearance.titleTextAttributes = attributes;
            appearance.largeTitleTextAttributes = attributes;
            appearance.backgroundColor.reset();
            bar.setStandardAppearance(appearance);
            // Large titles are looked up when the styling runs, from the stack as it is then.
            setScrollEdgeAppearance(bar, appearance, rootAsksForLargeTitles(*shared));
        }
        bar.setTintColor(themeColourOrTint(*shared, false));
        bar.setTranslucent(true);
    });
}

void reloadThemeAnimated(UIViewController& controller, bool /*animated*/) {
    // Direction and status bar come before the theme test, so they are refreshed even for a
    // controller without a theme.
    applyLanguageDirection(controller);
    controller.setNeedsStatusBarAppearanceUpdate();
    auto current = theme(controller);
    if (!current) return;
    if (controller.isViewLoaded()) controller.view()->setTintColor(getThemeColour(*current, false));
}

}  // namespace plexora
