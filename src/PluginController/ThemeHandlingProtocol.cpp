/*
 * Keeps per-screen context on the holder of each controller and derives bar colours from the
 * resulting theme. The setters write to the enclosing navigation controller first and then to the
 * controller itself. The look-ups share inherited(), which searches the parents and then the
 * presenter and writes a hit back through the matching setter, so a getter can change state. The
 * offline look is worked out separately from flags found along the same hierarchy, and theme()
 * lets it override the stored theme. hasThemeChanged() and fillColor() build on theme().
 */
#include "PluginController/ThemeHandlingProtocol.h"

#include "PluginController/AppControllerProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Utilities/PlatformVersion.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <mutex>

namespace plexora {

using RIRavaRodidirov::Application;
using RIRavaRodidirov::OptionalEnvironmentInfo;
using RIRavaRodidirov::ThemeInfo;
using UIKit::UIColor;
using UIKit::UIUserInterfaceStyle;
using UIKit::UIViewController;

ThemeHandlingProtocol::~ThemeHandlingProtocol() = default;

// Reached on each call of setParentLocalizableDictionary(), but call_once lets only the first one
// install the look-up. The installed function captures nothing, so it depends on no controller
// staying alive.
void installScreenDictionaryProvider() {
    static std::once_flag once;
    std::call_once(once, [] {
        setScreenDictionaryProvider(
            [](UIKit::UINavigationController& navigation) { return parentLocalizableDictionary(navigation); });
    });
}

// --- Setters ------------------------------------------------------------------

void setTheme(UIViewController& controller, const ThemeInfo& theme) {
    if (auto navigation = controller.navigationController()) setTheme(*navigation, theme);
    InstanceCarrier& carrier = holder(controller);
    // Has to come before setTheme() overwrites the current theme, or hasThemeChanged() loses the
    // value it compares with. Setting an equal theme twice leaves both slots equal, so outside the
    // offline look the second call counts as no change.
    carrier.setPreviousTheme(carrier.theme());
    carrier.setTheme(theme);
}

void setParentLocalizableDictionary(UIViewController& controller, LanguageDictionary dictionary) {
    installScreenDictionaryProvider();
    // The navigation controller gets a copy; the table may be moved only in the last use, below.
    if (auto navigation = controller.navigationController()) setParentLocalizableDictionary(*navigation, dictionary);
    holder(controller).setParentLocalizableDictionary(std::move(dictionary));
}

void setParentEnvironmentInfo(UIViewController& controller, OptionalEnvironmentInfo info) {
    if (auto navigation = controller.navigationController()) setParentEnvironmentInfo(*navigation, info);
    holder(controller).setEnvironmentInfo(std::move(info));
}

void setParentApplication(UIViewController& controller, std::optional<Application> application) {
    if (auto navigation = controller.navigationController()) setParentApplication(*navigation, application);
    holder(controller).setParentApplication(application);
    // A table that is already known wins over the application's language. The navigation
    // controller was served first, so a screen inside it normally finds the table there and stops
    // here.
    if (parentLocalizableDictionary(controller)) return;
    // Clearing the application leaves the table slots as they are.
    if (!application) return;
    auto code = ApplicationUtil::languageCode(*application);
    if (!code) {
        // A stored null is a miss to found(), so later look-ups still search the chain for a
        // table.
        setParentLocalizableDictionary(controller, nullptr);
        return;
    }
    setParentLocalizableDictionary(controller, Translator::shared().getLanguageDict(*code));
}

// --- Inheriting look-ups ------------------------------------------------------

namespace {

template <typename T>
bool found(const std::optional<T>& value) {
    return value.has_value();
}
// A null table counts as a miss, so inherited() goes on searching and does not store it.
bool found(const LanguageDictionary& value) { return value != nullptr; }

// Own value; else each ancestor in turn (which applies this rule itself and
// keeps what it finds); else the presenter of the top ancestor. An answer
// from above is stored here through the setter, so it also reaches the
// navigation controllers around this one. `presenterMiss` gets the presenter
// that had no answer, for the theme's tab bar rule.
template <typename Value, typename Own, typename Ask, typename Store, typename PresenterMiss>
Value inherited(UIViewController& controller, Own own, Ask ask, Store store, PresenterMiss presenterMiss) {
    // For a screen in a navigation controller in a tab bar controller, the order is the screen,
    // the navigation controller, the tab bar controller and then whatever presents the tab bar
    // controller.
    if (Value value = own(holder(controller)); found(value)) return value;
    UIViewController* top = &controller;
    for (auto ancestor = controller.parent(); ancestor; ancestor = ancestor->parent()) {
        top = ancestor.get();
        // Asking the parent runs the parent's whole search, its own ancestors and presenter
        // included. A miss is recorded nowhere, so the next look-up walks the chain again.
        if (Value value = ask(*ancestor); found(value)) {
            store(controller, value);
            return value;
        }
    }
    // Without any parent, top is still the controller itself, so its own presenter is asked.
    if (auto presenter = top->presentingViewController()) {
        if (Value value = ask(*presenter); found(value)) {
            store(controller, value);
            return value;
        }
        return presenterMiss(*presenter);
    }
    return Value{};
}

// The last step for look-ups that have no further rule once the presenter has no answer.
template <typename Value>
Value nothing(UIViewController&) {
    return Value{};
}

}  // namespace

std::optional<Application> parentApplication(UIViewController& controller) {
    using Value = std::optional<Application>;
    return inherited<Value>(
        controller, [](InstanceCarrier& c) { return c.parentApplication(); },
        [](UIViewController& c) { return parentApplication(c); },
        [](UIViewController& c, const Value& v) { setParentApplication(c, v); }, nothing<Value>);
}

OptionalEnvironmentInfo parentEnvironmentInfo(UIViewController& controller) {
    using Value = OptionalEnvironmentInfo;
    return inherited<Value>(
        controller, [](InstanceCarrier& c) { return c.environmentInfo(); },
        [](UIViewController& c) { return parentEnvironmentInfo(c); },
        [](UIViewController& c, const Value& v) { setParentEnvironmentInfo(c, v); }, nothing<Value>);
}

LanguageDictionary parentLocalizableDictionary(UIViewController& controller) {
    return inherited<LanguageDictionary>(
        controller, [](InstanceCarrier& c) { return c.parentLocalizableDictionary(); },
        [](UIViewController& c) { return parentLocalizableDictionary(c); },
        [](UIViewController& c, const LanguageDictionary& v) { setParentLocalizableDictionary(c, v); },
        nothing<LanguageDictionary>);
}

// The store step may dereference its value because inherited() calls it only after found() has
// accepted that value.
std::optional<ThemeInfo> actualTheme(UIViewController& controller) {
    using Value = std::optional<ThemeInfo>;
    return inherited<Value>(
        controller, [](InstanceCarrier& c) { return c.theme(); },
        [](UIViewController& c) { return actualTheme(c); },
        [](UIViewController& c, const Value& v) { setTheme(c, *v); },
        [](UIViewController& presenter) -> Value {
            // Lent by the selected tab, not kept: the tab may change.
            if (auto* tabs = dynamic_cast<UIKit::UITabBarController*>(&presenter)) {
                if (auto selected = tabs->selectedViewController()) return actualTheme(*selected);
            }
            return std::nullopt;
        });
}

// --- Theme and colours --------------------------------------------------------

ThemeInfo offlineTheme(const std::optional<ThemeInfo>& actual) {
    // Without an actual theme, the light style and default font details stand in, so the offline
    // look can always be built.
    return ThemeInfo(RIRavaRodidirov::ThemeColor::charcoal, actual ? actual->style : ThemeInfo::Style::light, false,
                     "", "", "#000000", "#000000", actual ? actual->fontDetails : RIRavaRodidirov::FontDetails());
}

std::optional<ThemeInfo> theme(UIViewController& controller) {
    // Read even when the offline look applies, because that look borrows the style and font
    // details. An offline screen therefore has a theme even where none was found.
    auto actual = actualTheme(controller);
    if (!shouldShowOfflineTheme(controller)) return actual;
    return offlineTheme(actual);
}

// The order of the checks decides the answer: the controller's own flag beats everything, then a
// presenter from another application ends the search, and only after that do the surroundings
// count.
bool shouldShowOfflineTheme(UIViewController& controller) {
    if (holder(controller).isOfflineThemeMode()) return true;

    auto presenter = controller.presentingViewController();
    if (auto application = parentApplication(controller); application && presenter) {
        auto presenterApplication = parentApplication(*presenter);
        // A screen of application "a" presented over one of application "b" does not take the
        // offline look from its surroundings; not even its own navigation stack is consulted. When
        // either application is unknown, the search goes on.
        if (presenterApplication && presenterApplication->appLinkName != application->appLinkName) return false;
    }

    // One flagged screen anywhere in the stack turns the whole stack offline. Here and for the
    // ancestors only the flags are read: the navigation branch below recurses into its top screen,
    // and a recursive question back to the navigation controller would never end.
    if (auto navigation = controller.navigationController()) {
        auto stack = navigation->viewControllers();
        if (std::any_of(stack.begin(), stack.end(),
                        [](const auto& c) { return holder(*c).isOfflineThemeMode(); })) {
            return true;
        }
    }
    for (auto ancestor = controller.parent(); ancestor; ancestor = ancestor->parent()) {
        if (holder(*ancestor).isOfflineThemeMode()) return true;
    }

    if (auto* navigation = dynamic_cast<UIKit::UINavigationController*>(&controller)) {
        if (auto top = navigation->topViewController()) {
            if (shouldShowOfflineTheme(*top)) return true;
            // A shell on top may show a component of its own, so that component is asked as well.
            if (auto* shell = dynamic_cast<AppControllerProtocol*>(top.get())) {
                auto active = shell->currentActiveComponentController();
                if (active && shouldShowOfflineTheme(*active)) return true;
            }
        }
    }

    if (presenter && shouldShowOfflineTheme(*presenter)) return true;
    // With no presenter the cast of a null pointer yields null and the answer is false. For a tab
    // bar presenter that is not offline itself, the selected tab has the last word.
    if (auto* tabs = dynamic_cast<UIKit::UITabBarController*>(presenter.get())) {
        auto selected = tabs->selectedViewController();
        return selected && shouldShowOfflineTheme(*selected);
    }
    return false;
}

bool hasThemeChanged(UIViewController& controller) {
    // After the first setTheme() the previous slot is empty and the theme is not, which counts as
    // a change; two empty values are equal and do not.
    return theme(controller) != holder(controller).previousTheme();
}

std::optional<UIColor> navigationThemeColor(UIViewController& controller, const ThemeInfo& theme,
                                            bool isNavigationTint) {
    if (isSystemVersionAtLeast(13)) {
        // With a definite style, the brand colour text is used whether or not custom colours are
        // enabled, and isNavigationTint plays no part. An unspecified style falls through to the
        // older rule.
        auto style = controller.traitCollection().userInterfaceStyle;
        if (style != UIUserInterfaceStyle::unspecified) return getNavigationFillColor(theme, style);
    }
    return getThemeColour(theme, isNavigationTint);
}

std::optional<UIColor> fillColor(UIViewController& controller) {
    auto current = theme(controller);
    if (!current) return controller.view()->tintColor();
    // A light theme colours the buttons with the theme colour itself; any other style continues
    // below and uses the font colour instead.
    if (current->style == ThemeInfo::Style::light) return navigationThemeColor(controller, *current, false);
    if (isSystemVersionAtLeast(13)) {
        auto style = controller.traitCollection().userInterfaceStyle;
        if (style != UIUserInterfaceStyle::unspecified) return getNavigationTintColor(*current, style);
    }
    return getSolidThemeTintColor(*current);
}

}  // namespace plexora
