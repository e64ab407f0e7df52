/*
 * Holds the description of one application as plain values and answers questions derived from
 * them. The environment property drives two of the answers: defaultEnvironmentInfo passes its
 * absence on, while isProduction reads absence as production.
 */
#include "RIRavaRodidirov/Application.h"

namespace RIRavaRodidirov {

ApplicationProtocol::~ApplicationProtocol() = default;

// Takes no appIcon, appIconType or launcherStyle: these keep their member defaults until set
// afterwards, yet operator== compares them.
Application::Application(std::string appOwnerName_, std::string appLinkName_, std::optional<std::string> appName_,
                         std::optional<std::string> backgroundColor_, std::optional<std::string> foregroundColor_,
                         std::optional<ThemeInfo> themeInfo_, ApplicatioLayout layout_,
                         std::optional<Language> language_, std::optional<Features> features_, AppType appType_,
                         bool isEditable_, bool isOwner_, std::optional<EnvironmentProperty> environmentProperty_)
    : appOwnerName(std::move(appOwnerName_)),
      appLinkName(std::move(appLinkName_)),
      appName(std::move(appName_)),
      backgroundColor(std::move(backgroundColor_)),
      foregroundColor(std::move(foregroundColor_)),
      themeInfo(std::move(themeInfo_)),
      layout(layout_),
      language(std::move(language_)),
      features(std::move(features_)),
      appType(appType_),
      isEditable(isEditable_),
      isOwner(isOwner_),
      environmentProperty(environmentProperty_) {}

// For a caller that knows just the names: one column, white foreground, neither editable nor
// owned. Having no environment property, the result counts as production.
Application Application::minimal(std::string appOwnerName, std::string appLinkName,
                                 std::optional<std::string> appName) {
    return Application(std::move(appOwnerName), std::move(appLinkName), std::move(appName), std::nullopt,
                       std::string("#ffffff"), std::nullopt, ApplicatioLayout::oneColumn, std::nullopt, std::nullopt,
                       AppType::standard, false, false, std::nullopt);
}

std::string Application::applicationLinkName() const { return appLinkName; }
std::optional<std::string> Application::applicationDisplayName() const { return appName; }
std::string Application::applicationOwnerName() const { return appOwnerName; }

// Carries over the environment alone; the second member of the result stays empty even when a
// property is present.
OptionalEnvironmentInfo Application::defaultEnvironmentInfo() const {
    if (!environmentProperty) return std::nullopt;
    return EnvironmentInfo{environmentProperty->environment, std::nullopt};
}

// An application without an environment property is production, so callers need not test for the
// property first.
bool Application::isProduction() const {
    return !environmentProperty || environmentProperty->environment == Environment::production;
}

// Compares member by member, so a field added to the class has to be added here too, or two
// applications differing in it alone would compare equal.
bool Application::operator==(const Application& other) const {
    return appOwnerName == other.appOwnerName && appLinkName == other.appLinkName &&
           appName == other.appName && backgroundColor == other.backgroundColor &&
           foregroundColor == other.foregroundColor && themeInfo == other.themeInfo &&
           layout == other.layout && language == other.language && features == other.features &&
           appType == other.appType && isEditable == other.isEditable && isOwner == other.isOwner &&
           environmentProperty == other.environmentProperty && appIcon == other.appIcon &&
           appIconType == other.appIconType && launcherStyle == other.launcherStyle;
}

}  // namespace RIRavaRodidirov
