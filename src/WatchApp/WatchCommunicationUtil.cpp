/*
 * Converts a report between the core's component and the dictionary exchanged with the watch, and
 * builds the event messages sent to it. dictionary and component use the same four keys, so what
 * one writes the other can read back; extra keys, such as the message name, are ignored on
 * reading.
 */
#include "WatchApp/WatchCommunicationUtil.h"

#include "RIRavaRodidirov/Component.h"

namespace plexora {

using Foundation::PropertyListValue;

WatchDictionary ApplicationMessage::message() const {
    switch (m_kind) {
        case Kind::addedReport:
        case Kind::removedReport: {
            // Works on a copy, so message can be called again; the event name joins the report's
            // own keys at the top level.
            auto message = m_report;
            message.set(key, PropertyListValue(m_kind == Kind::addedReport ? Keys::addedReport
                                                                           : Keys::removedReport));
            return message;
        }
        case Kind::userSignedOut: {
            WatchDictionary message;
            message.set(key, PropertyListValue(Keys::userSignedOut));
            return message;
        }
    }
    // Reached only if the kind holds none of the enumerators.
    return {};
}

WatchDictionary WatchCommunicationUtil::dictionary(const RIRavaRodidirov::ComponentProtocol& component) {
    WatchDictionary dictionary;
    dictionary.set("appLinkName", PropertyListValue(component.appLinkName()));
    dictionary.set("appOwner", PropertyListValue(component.workSpaceName()));
    dictionary.set("linkName", PropertyListValue(component.linkName()));
    dictionary.set("displayName", PropertyListValue(component.displayName()));
    return dictionary;
}

std::optional<RIRavaRodidirov::Component> WatchCommunicationUtil::component(
    const WatchDictionary& dictionary) {
    // Null for an absent key as well as for a value of another type, so one check below covers
    // both.
    auto text = [&](const char* key) -> const std::string* {
        const auto* value = dictionary.find(key);
        return value ? value->asString() : nullptr;
    };
    const auto* owner = text("appOwner");
    const auto* appLinkName = text("appLinkName");
    const auto* linkName = text("linkName");
    const auto* displayName = text("displayName");
    if (!owner || !appLinkName || !linkName || !displayName) return std::nullopt;
    return RIRavaRodidirov::Component(RIRavaRodidirov::Application::minimal(*owner, *appLinkName), *linkName,
                                      *displayName, RIRavaRodidirov::ComponentType::report, false,
                                      RIRavaRodidirov::ThemeColor{}, std::nullopt, std::nullopt,
                                      std::nullopt);
}

}  // namespace plexora
