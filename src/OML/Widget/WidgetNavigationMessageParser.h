#pragma once
// What a widget page asks its page to do through its script message
// handler: open a URL, close the dialog or all dialogs, reload, go back.
// The message body is JSON text whose "navigation_configuration" carries
// "action" and, for "open", "url" and "window".

#include "RIRavaRodidirov/OpenUrl.h"

#include <optional>
#include <string>

namespace plexora {

namespace WidgetNavigationConstants {
enum class Action { open, close, closeAll, reload, back };
// "open", "close", "closeAll", "reload", "back".
const char* rawValue(Action action);
std::optional<Action> actionFromRaw(const std::string& raw);
}  // namespace WidgetNavigationConstants

struct WidgetNavigationalProperties {
    // Only "same" and "same window" (as written) open in the same window.
    WidgetNavigationalProperties(std::string urlString, WidgetNavigationConstants::Action action,
                                 const std::string& window);

    std::string urlString;
    WidgetNavigationConstants::Action action;
    RIRavaRodidirov::WindowType windowType;

    bool operator==(const WidgetNavigationalProperties&) const = default;
};

class WidgetNavigationMessageParser {
public:
    // None for text that is not such a message.
    std::optional<WidgetNavigationalProperties> getNavigationPropetiesFromJsonString(
        const std::string& jsonString) const;
};

}  // namespace plexora
