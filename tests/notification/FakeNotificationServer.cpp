/*
 * Each call first writes a short text to the log, then answers its handler. The mark, delete and
 * redirection calls look for a scripted answer, then for the passOn service, and end with a fixed
 * reply. The two list fetches have no script, while the INS id, registration and count calls never
 * reach passOn. Replies made here run the handler on the calling thread, before the method
 * returns.
 */
#include "notification/FakeNotificationServer.h"

#include "RIRavaRodidirov/PlexoraError.h"

namespace RR = RIRavaRodidirov;

// The text travels inside the error, so a test can script a failure and look for the same words
// later.
Base::Error notificationError(const std::string& text) {
    return Base::makeError<RR::PlexoraError::NotificationError>(text);
}

namespace {

// Returns true once the handler has been called. The caller must then return at once, or the
// handler would run a second time.
template <class T>
bool scripted(const std::optional<RR::Result<T>>& answer, RR::CompletionHandler<T>& handler) {
    // Tests whether an answer was set, not what it holds: a scripted false for the count reset is
    // still delivered. The handler is untouched here, so the caller can still move it on.
    if (!answer) return false;
    // Hands over a copy, so the script stays set and answers later calls too.
    handler(RR::Result<T>(*answer));
    return true;
}

}  // namespace

void FakeNotificationServer::note(std::string call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

// The copy is made while the lock is held, so the caller can read it while further calls are
// logged.
std::vector<std::string> FakeNotificationServer::callsMade() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

// Empties the text log only; recorded registrations and scripted answers stay.
void FakeNotificationServer::clearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void FakeNotificationServer::fetchNewNotifications(const std::optional<std::string>& last, bool unread,
                                                   const std::optional<RR::KQNotificationApp>& app,
                                                   Handler<RR::KQNotificationList> handler) {
    // A last id of "n5" logs "page after n5". The unread and app filters do not show in the log.
    note(last ? "page after " + *last : "first page");
    if (passOn) return passOn->fetchNewNotifications(last, unread, app, std::move(handler));
    handler(RR::KQNotificationList{});
}

void FakeNotificationServer::notificationMarkAsRead(const std::vector<std::string>& ids,
                                                    Handler<std::string> handler) {
    // Only the first id is logged: "a" and "b" give "read a", and an empty list gives "read " with
    // its trailing space. The check is needed because front() on an empty vector is undefined.
    note("read " + (ids.empty() ? std::string() : ids.front()));
    if (scripted(marks, handler)) return;
    if (passOn) return passOn->notificationMarkAsRead(ids, std::move(handler));
    handler(std::string("success"));
}

void FakeNotificationServer::notificationMarkAsUnRead(const std::vector<std::string>& ids,
                                                      Handler<std::string> handler) {
    note("unread " + (ids.empty() ? std::string() : ids.front()));
    if (scripted(marks, handler)) return;
    if (passOn) return passOn->notificationMarkAsUnRead(ids, std::move(handler));
    handler(std::string("success"));
}

void FakeNotificationServer::notificationDelete(const std::vector<std::string>& ids,
                                                Handler<std::string> handler) {
    note("delete " + (ids.empty() ? std::string() : ids.front()));
    if (scripted(marks, handler)) return;
    if (passOn) return passOn->notificationDelete(ids, std::move(handler));
    handler(std::string("success"));
}

void FakeNotificationServer::notificationMarkAllRead(Handler<std::string> handler) {
    note("read all");
    // Uses its own script, so this call can fail while single marks succeed, or the reverse.
    if (scripted(markAll, handler)) return;
    if (passOn) return passOn->notificationMarkAllRead(std::move(handler));
    handler(std::string("success"));
}

void FakeNotificationServer::fetchNotifiedApplist(Handler<std::vector<RR::KQNotificationApp>> handler) {
    note("apps");
    if (passOn) return passOn->fetchNotifiedApplist(std::move(handler));
    handler(std::vector<RR::KQNotificationApp>{});
}

void FakeNotificationServer::fetchNewNotificationRedirectionInfo(
    const std::string& id, RR::KQNotification::Category category,
    Handler<RR::KQNotificationRedirection> handler) {
    note("redirection " + id);
    if (scripted(redirection, handler)) return;
    if (passOn) return passOn->fetchNewNotificationRedirectionInfo(id, category, std::move(handler));
    handler(RR::KQNotificationRedirection{});
}

void FakeNotificationServer::fetchINSId(Handler<std::string> handler) {
    note("ins id");
    if (scripted(insID, handler)) return;
    handler(std::string("INS-1"));
}

void FakeNotificationServer::registerAPNS(const RR::APNSActionInfo& info, Handler<std::string> handler) {
    note("register");
    // Recorded before the handler runs, so a handler or a scripted failure already finds the info
    // in the list.
    registrations.push_back(info);
    if (scripted(registration, handler)) return;
    handler(std::string("registered"));
}

void FakeNotificationServer::unRegisterAPNS(const RR::APNSActionInfo& info, Handler<std::string> handler) {
    note("unregister");
    unregistrations.push_back(info);
    if (scripted(unregistration, handler)) return;
    handler(std::string("unregistered"));
}

void FakeNotificationServer::resetNotificationCountToZero(Handler<bool> handler) {
    note("reset count");
    if (scripted(countReset, handler)) return;
    handler(true);
}
