#include "OML/Widget/WidgetNavigationMessageParser.h"

#include "RIRavaRodidirov/JSONReading.h"

#include "RIRavaRodidirov/Plexora.h"

#include <nlohmann/json.hpp>

namespace plexora {

namespace WidgetNavigationConstants {

const char* rawValue(Action action) {
    switch (action) {
        case Action::open:
            return "open";
        case Action::close:
            return "close";
        case Action::closeAll:
            return "closeAll";
        case Action::reload:
            return "reload";
        case Action::back:
            return "back";
    }
    return "";
}

std::optional<Action> actionFromRaw(const std::string& raw) {
    for (auto action : {Action::open, Action::close, Action::closeAll, Action::reload, Action::back}) {
        if (raw == rawValue(action)) return action;
    }
    return std::nullopt;
}

}  // namespace WidgetNavigationConstants

WidgetNavigationalProperties::WidgetNavigationalProperties(std::string urlString_,
                                                           WidgetNavigationConstants::Action action_,
                                                           const std::string& window)
    : urlString(std::move(urlString_)),
      action(action_),
      windowType(window == "same" || window == "same window" ? RIRavaRodidirov::WindowType::sameWindow()
                                                             : RIRavaRodidirov::WindowType::newWindow()) {}

namespace {

std::optional<WidgetNavigationalProperties> widgetNavigationProperties(const nlohmann::json& configuration) {
    using WidgetNavigationConstants::Action;
    const auto action = configuration.find("action");
    if (action == configuration.end() || !action->is_string()) return std::nullopt;
    const auto kind =
        WidgetNavigationConstants::actionFromRaw(RIRavaRodidirov::jsonreading::textValue(*action, "action"));
    if (!kind) return std::nullopt;
    // Every action but "open" goes to the same window.
    const std::string sameWindow = RIRavaRodidirov::WindowType::sameWindow().rawValue();
    switch (*kind) {
        case Action::open: {
            const auto url = configuration.find("url");
            const auto window = configuration.find("window");
            if (url == configuration.end() || !url->is_string() || window == configuration.end() ||
                !window->is_string())
                return std::nullopt;
            return WidgetNavigationalProperties(RIRavaRodidirov::jsonreading::textValue(*url, "url"), *kind,
                                                RIRavaRodidirov::jsonreading::textValue(*window, "window"));
        }
        case Action::close:
            return WidgetNavigationalProperties("#Script:dialog.close", *kind, sameWindow);
        case Action::closeAll:
            return WidgetNavigationalProperties("#Script:dialog.closeAll", *kind, sameWindow);
        case Action::reload:
            return WidgetNavigationalProperties("reload", *kind, sameWindow);
        case Action::back:
            return WidgetNavigationalProperties("#Script:page.back", *kind, sameWindow);
    }
    return std::nullopt;
}

}  // namespace

std::optional<WidgetNavigationalProperties>
WidgetNavigationMessageParser::getNavigationPropetiesFromJsonString(const std::string& jsonString) const {
    nlohmann::json message;
    try {
        message = nlohmann::json::parse(jsonString);
    } catch (const nlohmann::json::exception& error) {
        RIRavaRodidirov::printOnDebug(error.what());
        return std::nullopt;
    }
    if (!message.is_object()) return std::nullopt;
    const auto configuration = message.find("navigation_configuration");
    if (configuration == message.end() || !configuration->is_object()) return std::nullopt;
    return widgetNavigationProperties(*configuration);
}

}  // namespace plexora
