// The sample's notifications.json through the notification calls the list screen makes: the first
// page and the next, the notified applications, a notification's target, marking it read. An
// entry that cannot be read is left out; the calls answer, never end the process.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

PLX_FUZZ_TARGET(notifications) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("notifications.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    const auto page = plxfuzz::answerOf<KQNotificationList>(
        [&](auto done) { backend->fetchNewNotifications(std::nullopt, false, std::nullopt, std::move(done)); });
    plxfuzz::check(page.has_value(), "the notification list does not answer");
    (void)plxfuzz::answerOf<std::vector<KQNotificationApp>>(
        [&](auto done) { backend->fetchNotifiedApplist(std::move(done)); });
    if (!*page || (*page)->notifications.empty()) return;
    const auto& first = (*page)->notifications.front();
    (void)plxfuzz::answerOf<KQNotificationList>([&](auto done) {
        backend->fetchNewNotifications((*page)->notifications.back().notificationID, true, std::nullopt,
                                       std::move(done));
    });
    (void)plxfuzz::answerOf<KQNotificationRedirection>([&](auto done) {
        backend->fetchNewNotificationRedirectionInfo(first.notificationID, first.category, std::move(done));
    });
    (void)plxfuzz::answerOf<std::string>(
        [&](auto done) { backend->notificationMarkAsRead({first.notificationID}, std::move(done)); });
    plxfuzz::settle();
}
