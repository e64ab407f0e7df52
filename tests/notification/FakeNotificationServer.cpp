#include "notification/FakeNotificationServer.h"

#include "RIRavaRodidirov/PlexoraError.h"

namespace RR = RIRavaRodidirov;

Base::Error notificationError(const std::string& text) {
    return Base::makeError<RR::PlexoraError::NotificationError>(text);
}

namespace {

template <class T>
bool scripted(const std::optional<RR::Result<T>>& answer, RR::CompletionHandler<T>& handler) {
    if (!answer) return false;
    handler(RR::Result<T>(*answer));
    return true;
}

}  // namespace

void FakeNotificationServer::fetchNewNotifications(const std::optional<std::string>& last, bool unread,
                                                   const std::optional<RR::KQNotificationApp>& app,
                                                   Handler<RR::KQNotificationList> handler) {
    calls.push_back(last ? "page after " + *last : "first page");
    if (passOn) return passOn->fetchNewNotifications(last, unread, app, std::move(handler));
    handler(RR::KQNotificationList{});
}

void FakeNotificationServer::notificationMarkAsRead(const std::vector<std::string>& ids, Handler<std::string> handler) {
    calls.push_back("read " + (ids.empty() ? std::string() : ids.front()));
    if (scripted(marks, handler)) return;
    if (passOn) return passOn->notificationMarkAsRead(ids, std::move(handler));
    handler(std::string("success"));
}

void FakeNotificationServer::notificationMarkAsUnRead(const std::vector<std::string>& ids,
                                                      Handler<std::string> handler) {
    calls.push_back("unread " + (ids.empty() ? std::string() : ids.front()));
    if (scripted(marks, handler)) return;
    if (passOn) return passOn->notificationMarkAsUnRead(ids, std::move(handler));
    handler(std::string("success"));
}

void FakeNotificationServer::notificationDelete(const std::vector<std::string>& ids, Handler<std::string> handler) {
    calls.push_back("delete " + (ids.empty() ? std::string() : ids.front()));
    if (scripted(marks, handler)) return;
    if (passOn) return passOn->notificationDelete(ids, std::move(handler));
    handler(std::string("success"));
}

void FakeNotificationServer::notificationMarkAllRead(Handler<std::string> handler) {
    calls.push_back("read all");
    if (scripted(markAll, handler)) return;
    if (passOn) return passOn->notificationMarkAllRead(std::move(handler));
    handler(std::string("success"));
}

void FakeNotificationServer::fetchNotifiedApplist(Handler<std::vector<RR::KQNotificationApp>> handler) {
    calls.push_back("apps");
    if (passOn) return passOn->fetchNotifiedApplist(std::move(handler));
    handler(std::vector<RR::KQNotificationApp>{});
}

void FakeNotificationServer::fetchNewNotificationRedirectionInfo(const std::string& id,
                                                                 RR::KQNotification::Category category,
                                                                 Handler<RR::KQNotificationRedirection> handler) {
    calls.push_back("redirection " + id);
    if (scripted(redirection, handler)) return;
    if (passOn) return passOn->fetchNewNotificationRedirectionInfo(id, category, std::move(handler));
    handler(RR::KQNotificationRedirection{});
}

void FakeNotificationServer::fetchINSId(Handler<std::string> handler) {
    calls.push_back("ins id");
    if (scripted(insID, handler)) return;
    handler(std::string("INS-1"));
}

void FakeNotificationServer::registerAPNS(const RR::APNSActionInfo& info, Handler<std::string> handler) {
    calls.push_back("register");
    registrations.push_back(info);
    if (scripted(registration, handler)) return;
    handler(std::string("registered"));
}

void FakeNotificationServer::unRegisterAPNS(const RR::APNSActionInfo& info, Handler<std::string> handler) {
    calls.push_back("unregister");
    unregistrations.push_back(info);
    if (scripted(unregistration, handler)) return;
    handler(std::string("unregistered"));
}

void FakeNotificationServer::resetNotificationCountToZero(Handler<bool> handler) {
    calls.push_back("reset count");
    if (scripted(countReset, handler)) return;
    handler(true);
}
