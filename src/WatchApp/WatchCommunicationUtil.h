#pragma once
// A report as it travels between phone and watch: "appOwner",
// "appLinkName", "linkName" and "displayName".

#include "WatchApp/WatchMessages.h"

#include "RIRavaRodidirov/Forward.h"

#include <optional>

namespace plexora {

class WatchCommunicationUtil {
public:
    static WatchDictionary dictionary(const RIRavaRodidirov::ComponentProtocol& component);
    // None unless all four keys hold texts. A report of an application known
    // by name only, notifications off.
    static std::optional<RIRavaRodidirov::Component> component(const WatchDictionary& dictionary);
};

}  // namespace plexora
