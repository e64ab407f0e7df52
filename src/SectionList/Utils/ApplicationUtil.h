#pragma once
// Per-application settings kept in user defaults, and the process-wide
// current application, environment and user that the screens in front set.

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Language.h"

#include <memory>
#include <unordered_map>

#include <optional>
#include <string>

namespace plexora {

class ApplicationUtil {
public:
    // "<appLinkName>_<appOwnerName>_LanguageCode".
    static std::string languageCodeKey(const RIRavaRodidirov::ApplicationProtocol& application);
    // The language chosen for the application: the text stored under
    // languageCodeKey; none when nothing or a non-text value is stored.
    static std::optional<std::string> languageCode(const RIRavaRodidirov::ApplicationProtocol& application);

    // "<appLinkName>_<appOwnerName>_DevieLocale".
    static std::string deviceLocaleKey(const RIRavaRodidirov::ApplicationProtocol& application);
    static std::optional<std::string> deviceLocale(const RIRavaRodidirov::ApplicationProtocol& application);
    // Stores the entry's code; none removes the key.
    static void setLanguageCode(const std::optional<RIRavaRodidirov::Language::LanguageInfo>& language,
                                const RIRavaRodidirov::ApplicationProtocol& application);
    static void setDeviceLocale(const std::optional<std::string>& locale,
                                const RIRavaRodidirov::ApplicationProtocol& application);
    // Rewrites both entries from a section list's language, by its type
    // (defined in SectionList/ApplicationSettings.cpp).
    static void updateLanguageSettings(const RIRavaRodidirov::Language& language,
                                       const RIRavaRodidirov::ApplicationProtocol& application);
    // The string table of the stored language code, else of the stored device
    // language; none when neither is stored or no table can be loaded.
    static std::shared_ptr<const std::unordered_map<std::string, std::string>> updatedLanguageDict(
        const RIRavaRodidirov::ApplicationProtocol& application);

    // What the screen on top works in; main thread only (see the .cpp).
    static RIRavaRodidirov::OptionalEnvironmentInfo environmentInfoForTopMostApplication();
    static std::optional<RIRavaRodidirov::Environment> environmentForTopMostApplication();
    static std::optional<std::string> userIDForTopMostApplication();

    static std::optional<RIRavaRodidirov::Application> currentApplication();
    static void setCurrentApplication(std::optional<RIRavaRodidirov::Application> application);
    static std::optional<RIRavaRodidirov::Environment> currentEnvironment();
    static void setCurrentEnvironment(std::optional<RIRavaRodidirov::Environment> environment);
    static std::optional<std::string> currentUserID();
    static void setCurrentUserID(std::optional<std::string> userID);
};

}  // namespace plexora
