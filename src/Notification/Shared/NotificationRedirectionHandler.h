#pragma once
// Where opening a notification leads: the server's redirection info reduced
// to one outcome, once without a chosen report and, after the user picked
// one of the reports that can show the record, once more with it. Pure
// logic: no screen, no network.

#include "RIRavaRodidirov/NotificationServices.h"

#include "Foundation/URL.h"

#include <optional>
#include <variant>

namespace plexora {

class NotificationRedirectionHandler {
public:
    NotificationRedirectionHandler() = delete;

    struct Redirection {
        enum class Kind : unsigned char {
            openWith = 0,
            recordSummary = 1,
            announcement = 2,
            recordMentions = 3,
            recordApproval = 4,
            unknownUpdateApp = 5,
            error = 6,
        };
        Kind kind = Kind::error;
        // The (possibly rewritten) info for the record kinds and openWith.
        std::optional<RIRavaRodidirov::KQNotificationRedirection> redirection;
        // The page of an announcement.
        std::optional<Foundation::URL> url;

        // Whether a target is opened (and the notification counts as read).
        bool opensTarget() const { return kind != Kind::openWith && kind != Kind::error; }
    };

    static Redirection handleRedirection(
        const RIRavaRodidirov::KQNotificationRedirection& redirection,
        const std::optional<RIRavaRodidirov::KQNotificationRedirection::PreferredReport>&
            chossenPreferredReport);
};

}  // namespace plexora
