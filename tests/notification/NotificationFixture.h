#pragma once
// The notification tests' fixture: the sample application's notifications
// served by a local backend whose database lives in the test's sandbox, and
// helpers that call the notification server directly, as another device or
// the server itself would.

#include "support/AppFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/NotificationServices.h"

#include "Foundation/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NotificationFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The whole list as the server has it, newest first.
    std::vector<RIRavaRodidirov::KQNotification> serverNotifications(bool unreadOnly = false);
    RIRavaRodidirov::KQNotificationList page(
        const std::optional<std::string>& after, bool unreadOnly = false,
        const std::optional<RIRavaRodidirov::KQNotificationApp>& app = {});
    // The server's notification whose message holds the text.
    RIRavaRodidirov::KQNotification notificationWith(const std::string& messagePart);

    // A notification dated by the server's text format, seconds since 1970.
    static std::string serverDate(Foundation::Date date);

    std::shared_ptr<RIRavaRodidirov::LocalBackend> backend;
};
