#pragma once
// Per-application settings kept in user defaults, and the process-wide
// current application, environment and user that the screens in front set.

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Environment.h"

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

    static std::optional<RIRavaRodidirov::Application> currentApplication();
    static void setCurrentApplication(std::optional<RIRavaRodidirov::Application> application);
    static std::optional<RIRavaRodidirov::Environment> currentEnvironment();
    static void setCurrentEnvironment(std::optional<RIRavaRodidirov::Environment> environment);
    static std::optional<std::string> currentUserID();
    static void setCurrentUserID(std::optional<std::string> userID);
};

}  // namespace plexora
