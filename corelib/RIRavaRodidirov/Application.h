#pragma once
// An application on the platform: who owns it, its link name, and the
// settings its section list carries (theme, layout, language, features).

#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Language.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include <optional>
#include <string>

namespace RIRavaRodidirov {

// What every application-like value answers.
class ApplicationProtocol {
public:
    virtual ~ApplicationProtocol();
    virtual std::string applicationLinkName() const = 0;
    virtual std::optional<std::string> applicationDisplayName() const = 0;
    virtual std::string applicationOwnerName() const = 0;

protected:
    ApplicationProtocol() = default;
    ApplicationProtocol(const ApplicationProtocol&) = default;
    ApplicationProtocol& operator=(const ApplicationProtocol&) = default;
};

// The environment an application is published to.
struct EnvironmentProperty {
    Environment environment = Environment::production;

    bool operator==(const EnvironmentProperty&) const = default;
};

class Application : public ApplicationProtocol {
public:
    Application(std::string appOwnerName, std::string appLinkName, std::optional<std::string> appName,
                std::optional<std::string> backgroundColor, std::optional<std::string> foregroundColor,
                std::optional<ThemeInfo> themeInfo, ApplicatioLayout layout, std::optional<Language> language,
                std::optional<Features> features, AppType appType, bool isEditable, bool isOwner,
                std::optional<EnvironmentProperty> environmentProperty);

    // Owner and link name with the settings of an application known by name
    // only: foreground "#ffffff", layout 1, the first application type.
    static Application minimal(std::string appOwnerName, std::string appLinkName,
                               std::optional<std::string> appName = std::nullopt);

    std::string applicationLinkName() const override;
    std::optional<std::string> applicationDisplayName() const override;
    std::string applicationOwnerName() const override;

    // The environment property's environment with no user id.
    OptionalEnvironmentInfo defaultEnvironmentInfo() const;
    // No environment property, or "production".
    bool isProduction() const;

    std::string appOwnerName;
    std::string appLinkName;
    std::optional<std::string> appName;
    std::optional<std::string> backgroundColor;
    std::optional<std::string> foregroundColor;
    std::optional<ThemeInfo> themeInfo;
    ApplicatioLayout layout;
    std::optional<Language> language;
    std::optional<Features> features;
    AppType appType;
    bool isEditable;
    bool isOwner;
    std::optional<EnvironmentProperty> environmentProperty;
    // The splash of the application: its icon (a glyph name or a short
    // text, by kind: 0 glyph, 2 text) and what stands beside its name
    // (0 nothing, 1 the company logo, any other value the icon).
    std::optional<std::string> appIcon;
    unsigned char appIconType = 0;
    unsigned char launcherStyle = 0;

    bool operator==(const Application&) const;
};

}  // namespace RIRavaRodidirov
