#pragma once
// The watch session's delegate: hands each request of the watch to the reply
// handler or the watch report list. Whoever sets up the session installs it.

#include "WatchConnectivity/WCSession.h"

namespace plexora {

class WatchSessionDelegater final : public WatchConnectivity::WCSessionDelegate {
public:
    WatchSessionDelegater();
    ~WatchSessionDelegater() override;

    void session(WatchConnectivity::WCSession& session,
                 WatchConnectivity::WCSessionActivationState activationState,
                 const Base::Error& error) override;
    void sessionDidBecomeInactive(WatchConnectivity::WCSession& session) override;
    // Activates the session again at once.
    void sessionDidDeactivate(WatchConnectivity::WCSession& session) override;
    // Handled as below; the reply is dropped.
    void session(WatchConnectivity::WCSession& session, const WatchConnectivity::Message& message) override;
    // Requests without a known "watchMessage", "authentication" and
    // "removeReport" get no reply.
    void session(WatchConnectivity::WCSession& session, const WatchConnectivity::Message& message,
                 WatchConnectivity::ReplyHandler replyHandler) override;
};

}  // namespace plexora
