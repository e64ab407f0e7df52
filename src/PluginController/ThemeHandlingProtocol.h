#pragma once
// The theme mixin of every view controller, the platform's included: which
// application, environment, localisation table and theme a screen belongs
// to, found up its controller chain when it was never told and kept on each
// controller the search passes; the colours derived from the theme; and the
// styling of navigation bars and screens from it.
//
// Free operations on any controller; screens that are handed around as the
// interface (form and sub-form views) adopt ThemeHandlingProtocol.

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

class ThemeHandlingProtocol {
public:
    virtual ~ThemeHandlingProtocol();
    // The theme to show; the adopting screen answers (plexora::theme() of
    // itself, as a rule).
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() = 0;
};

// --- Setters: each first reaches the controller's navigation controller ----
void setTheme(UIKit::UIViewController& controller, const RIRavaRodidirov::ThemeInfo& theme);
// Also fixes the localisation table when none is known yet: the table of the
// application's chosen language, loaded once per process.
void setParentApplication(UIKit::UIViewController& controller,
                          std::optional<RIRavaRodidirov::Application> application);
void setParentLocalizableDictionary(UIKit::UIViewController& controller, LanguageDictionary dictionary);
void setParentEnvironmentInfo(UIKit::UIViewController& controller, RIRavaRodidirov::OptionalEnvironmentInfo info);

// --- Inheriting look-ups: own value, then each ancestor, then the presenter
// of the top ancestor; what is found is stored on the controller -----------
std::optional<RIRavaRodidirov::Application> parentApplication(UIKit::UIViewController& controller);
RIRavaRodidirov::OptionalEnvironmentInfo parentEnvironmentInfo(UIKit::UIViewController& controller);
LanguageDictionary parentLocalizableDictionary(UIKit::UIViewController& controller);
// A tab bar presenter without a theme lends its selected screen's, unstored.
std::optional<RIRavaRodidirov::ThemeInfo> actualTheme(UIKit::UIViewController& controller);

// actualTheme(), or the offline theme while the offline look applies.
std::optional<RIRavaRodidirov::ThemeInfo> theme(UIKit::UIViewController& controller);
// The offline look: preset tag 1, black font colours, the actual theme's
// style and font details.
RIRavaRodidirov::ThemeInfo offlineTheme(const std::optional<RIRavaRodidirov::ThemeInfo>& actual);
bool shouldShowOfflineTheme(UIKit::UIViewController& controller);
// Whether theme() differs from the theme held before the last setTheme().
bool hasThemeChanged(UIKit::UIViewController& controller);
// The tint of the buttons of the controller's navigation bar.
std::optional<UIKit::UIColor> fillColor(UIKit::UIViewController& controller);
// The theme's colour for the controller's own appearance.
std::optional<UIKit::UIColor> navigationThemeColor(UIKit::UIViewController& controller,
                                                   const RIRavaRodidirov::ThemeInfo& theme, bool isNavigationTint);

// --- Styling -------------------------------------------------------------
// A navigation controller: its bar, its screens and what it presents, from
// theme(); animates only when asked and the theme changed.
void reloadTheme(UIKit::UINavigationController& navigation, bool animated);
// A navigation controller without a theme: the plain bar.
void reloadColor(UIKit::UINavigationController& navigation, bool animated);
// One screen: language direction, status bar, view tint. `animated` has no effect.
void reloadThemeAnimated(UIKit::UIViewController& controller, bool animated);

// The localisation look-up of the translator reads the table of the screen
// on top through this mixin; installed on first use of a setter.
void installScreenDictionaryProvider();

}  // namespace plexora
