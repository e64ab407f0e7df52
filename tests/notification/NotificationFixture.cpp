/*
 * Points the service locator at the sample's resources and a data folder in the sandbox, so that
 * the code under test and the helpers share one local backend. page() turns the backend's
 * asynchronous answer into a plain return value by running the main loop until it arrives;
 * serverNotifications() chains such pages and notificationWith() searches them. The base SetUp
 * runs first and the base TearDown last, so that the clock and the sandbox are there while the
 * backend is.
 */
#include "notification/NotificationFixture.h"

#include "BuildPaths.h"

#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/RunLoop.h"
#include "Foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace RR = RIRavaRodidirov;

void NotificationFixture::SetUp() {
    AppFixture::SetUp();
    // Midday, so that the sample's minutes-old notifications are today's.
    Foundation::TimeZone::setCurrent(Foundation::TimeZone::gmt());
    // 1767225600 is 20454 whole days of 86400 seconds; 43200 more make it noon GMT, at 1767268800.
    clock().setNow(1767225600.0 + 12 * 3600);
    RR::ServiceLocator::setDefaultBackendFolders(
        std::filesystem::path(plx::build::resourcesDir()) / "sample-app", sandbox() / "data");
    backend = RR::ServiceLocator::defaultBackend();
    RR::ServiceLocator::setBackend(backend);
}

void NotificationFixture::TearDown() {
    backend.reset();
    Foundation::TimeZone::setCurrent(std::nullopt);
    AppFixture::TearDown();
}

RR::KQNotificationList NotificationFixture::page(const std::optional<std::string>& after, bool unreadOnly,
                                                 const std::optional<RR::KQNotificationApp>& app) {
    // Answered on the main queue, once the store roads have read it.
    auto answer = std::make_shared<std::optional<RR::Result<RR::KQNotificationList>>>();
    // The callback shares ownership of the answer, so one that comes after the wait has given up
    // still writes to live memory.
    backend->fetchNewNotifications(
        after, unreadOnly, app,
        [answer](RR::Result<RR::KQNotificationList> result) { *answer = std::move(result); });
    Foundation::RunLoop::main().runUntil([&] { return answer->has_value(); }, 60);
    EXPECT_TRUE(answer->has_value()) << "the notifications never answered";
    if (!answer->has_value()) return {};
    const auto& result = **answer;
    EXPECT_TRUE(result.hasValue()) << (result.hasValue() ? "" : result.error()->localizedDescription());
    return result ? *result : RR::KQNotificationList{};
}

std::vector<RR::KQNotification> NotificationFixture::serverNotifications(bool unreadOnly) {
    std::vector<RR::KQNotification> all;
    std::optional<std::string> after;
    for (;;) {
        auto next = page(after, unreadOnly);
        all.insert(all.end(), next.notifications.begin(), next.notifications.end());
        // The empty check also covers back() below: an empty page has no last id to ask after,
        // even when it is not marked as the last.
        if (next.isLastPage || next.notifications.empty()) break;
        after = next.notifications.back().notificationID;
    }
    return all;
}

RR::KQNotification NotificationFixture::notificationWith(const std::string& messagePart) {
    for (const auto& one : serverNotifications())
        if (one.message.find(messagePart) != std::string::npos) return one;
    ADD_FAILURE() << "no notification says " << messagePart;
    return {};
}

std::string NotificationFixture::serverDate(Foundation::Date date) {
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en_US"));
    formatter.setTimeZone(Foundation::TimeZone::gmt());
    formatter.setDateFormat("E MMM dd HH:mm:ss z yyyy");
    return formatter.string(date);
}
