#pragma once
// What a restored user activity or an opened link carried.

#include "UISDK/StateRestoration/StateRestoration.h"

#include "RIRavaRodidirov/KQNotification.h"

#include "Foundation/URL.h"

#include <optional>
#include <variant>

namespace plexora {

class UserActivityHandler {
public:
    struct UserActivtyURL {
        enum class Kind { universalURL, stateRestoreURL };
        Kind kind;
        Foundation::URL url;
    };

    UserActivityHandler();
    ~UserActivityHandler();

    std::optional<StateRestoration::State> lastState;
    std::optional<Foundation::URL> stateRestoredUrl;
    std::optional<RIRavaRodidirov::KQNotification> notification;
    std::optional<UserActivtyURL> url;
    RIRavaRodidirov::OptionalEnvironmentInfo lastRestoredEnvironmentInfo;
};

}  // namespace plexora
