#include "Notification/Shared/NotificationRedirectionHandler.h"

#include "Extensions/URL+WebAddress.h"

#include "RIRavaRodidirov/ThemeInfo.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using Kind = NotificationRedirectionHandler::Redirection::Kind;
using Category = RR::KQNotification::Category;

NotificationRedirectionHandler::Redirection NotificationRedirectionHandler::handleRedirection(
    const RR::KQNotificationRedirection& redirection,
    const std::optional<RR::KQNotificationRedirection::PreferredReport>& chossenPreferredReport) {
    auto copy = redirection;
    if (copy.preferredReports && !copy.preferredReports->empty()) {
        // A choice is always offered, even of one report.
        if (!chossenPreferredReport) return {Kind::openWith, copy, std::nullopt};
        if (copy.component) {
            const auto& old = *copy.component;
            copy.component = RR::Component(old.application(), chossenPreferredReport->linkName,
                                           chossenPreferredReport->displayName, old.type(), false,
                                           static_cast<RR::ThemeColor>(0), old.environmentInfo(),
                                           std::nullopt, std::nullopt);
        }
    }
    const bool hasRecord = copy.component && copy.recordID;
    switch (copy.category) {
        case Category::commentMention:
            if (hasRecord && copy.commentID) return {Kind::recordMentions, copy, std::nullopt};
            break;
        case Category::approval:
            if (hasRecord) return {Kind::recordApproval, copy, std::nullopt};
            break;
        case Category::recordAssigned:
        case Category::recordAdded:
        case Category::recordUpdated:
        case Category::recordReminder:
            if (hasRecord) return {Kind::recordSummary, copy, std::nullopt};
            break;
        case Category::announcement:
            // The announcement opens in the in-app browser: a web page only, never
            // a file, script or another scheme from the push payload.
            if (copy.urlString) {
                auto url = Foundation::URL::make(*copy.urlString);
                if (url && isWebAddress(url->absoluteString()))
                    return {Kind::announcement, std::nullopt, *url};
            }
            break;
        case Category::newFeature:
            return {Kind::unknownUpdateApp, std::nullopt, std::nullopt};
    }
    return {Kind::error, std::nullopt, std::nullopt};
}

}  // namespace plexora
