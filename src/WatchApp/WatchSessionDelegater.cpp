/*
 * Routes each watch request by the text under "watchMessage". Report lists and record pages go to
 * the shared reply handler, removals go to a list manager made for the occasion, and the
 * authentication request only makes sure the shared handler exists. Messages that want no answer
 * pass through the same routing with an empty reply handler. No state is kept between messages.
 */
#include "WatchApp/WatchSessionDelegater.h"

#include "WatchApp/ReportWatchManager.h"
#include "WatchApp/WatchCommunicationUtil.h"
#include "WatchApp/WatchReplyHandler.h"

#include "RIRavaRodidirov/Component.h"

#include <string>

namespace plexora {

WatchSessionDelegater::WatchSessionDelegater() = default;
WatchSessionDelegater::~WatchSessionDelegater() = default;

void WatchSessionDelegater::session(WatchConnectivity::WCSession&,
                                    WatchConnectivity::WCSessionActivationState, const Base::Error&) {}

void WatchSessionDelegater::sessionDidBecomeInactive(WatchConnectivity::WCSession&) {}

void WatchSessionDelegater::sessionDidDeactivate(WatchConnectivity::WCSession& session) {
    session.activate();
}

void WatchSessionDelegater::session(WatchConnectivity::WCSession& session,
                                    const WatchConnectivity::Message& message) {
    this->session(session, message, [](const WatchConnectivity::Message&) {});
}

void WatchSessionDelegater::session(WatchConnectivity::WCSession&, const WatchConnectivity::Message& message,
                                    WatchConnectivity::ReplyHandler replyHandler) {
    const auto* request = message.find(WatchMessage::key);
    if (!request || !request->asString()) return;
    const std::string& kind = *request->asString();
    if (kind == WatchMessage::Keys::syncReports) {
        // Passed by reference here, as loadReports answers before it returns; fetchReport below
        // takes the handler over because its answer may come later.
        WatchReplyHandler::default_().loadReports(replyHandler);
    } else if (kind == WatchMessage::Keys::fetchReport) {
        WatchReplyHandler::default_().fetchReport(message, std::move(replyHandler));
    } else if (kind == WatchMessage::Keys::removeReport) {
        // A message lacking one of the four report keys is dropped without touching the list.
        if (auto component = WatchCommunicationUtil::component(message)) {
            ReportWatchManager(ReportWatchManager::defaultFileName).removeFromWatch(*component);
        }
    } else if (kind == WatchMessage::Keys::authentication) {
        (void)WatchReplyHandler::default_();
    }
}

}  // namespace plexora
