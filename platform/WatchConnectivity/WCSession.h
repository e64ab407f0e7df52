#pragma once
// The phone's side of the session with a paired watch. Messages are
// property-list dictionaries. Headless, there is no watch: what the phone
// sends is kept in an outbox, and tests play the watch with receiveMessage.

#include "Base/Error.h"
#include "Foundation/PropertyListValue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace WatchConnectivity {

using Message = Foundation::PropertyListValue::Dictionary;
using ReplyHandler = std::function<void(const Message&)>;
using ErrorHandler = std::function<void(const Base::Error&)>;

enum class WCSessionActivationState { notActivated = 0, inactive = 1, activated = 2 };

class WCSession;

class WCSessionDelegate {
public:
    virtual ~WCSessionDelegate();
    virtual void session(WCSession& session, WCSessionActivationState activationState,
                         const Base::Error& error) = 0;
    virtual void sessionDidBecomeInactive(WCSession& session) = 0;
    virtual void sessionDidDeactivate(WCSession& session) = 0;
    virtual void session(WCSession& session, const Message& message);
    virtual void session(WCSession& session, const Message& message, ReplyHandler replyHandler);
};

class WCSession {
public:
    static bool isSupported();
    static WCSession& default_();

    WCSession();
    ~WCSession();
    WCSession(const WCSession&) = delete;
    WCSession& operator=(const WCSession&) = delete;

    std::shared_ptr<WCSessionDelegate> delegate() const;
    void setDelegate(std::weak_ptr<WCSessionDelegate> delegate);

    // Activates and tells the delegate, at once, on the calling thread.
    void activate();
    WCSessionActivationState activationState() const;
    std::size_t activationCount() const;

    // Sends to the watch; without an activated session the error handler is
    // told so. Replies never come headless.
    void sendMessage(const Message& message, ReplyHandler replyHandler, ErrorHandler errorHandler);
    // What was sent, oldest first.
    std::vector<Message> sentMessages() const;

    // The watch's side: delivers a message to the delegate, with a reply
    // handler when one is given.
    void receiveMessage(const Message& message, ReplyHandler replyHandler = nullptr);
    // The watch was switched: the session becomes inactive, then deactivates.
    void deactivate();
    // Whether the paired watch has the companion app. Headless there is no
    // watch until a test or the host says one has it.
    bool isWatchAppInstalled() const;
    void setWatchAppInstalled(bool installed);

    // Back to a fresh session with nothing sent and no watch app (tests).
    void reset();

private:
    mutable std::mutex m_mutex;
    std::weak_ptr<WCSessionDelegate> m_delegate;
    WCSessionActivationState m_state = WCSessionActivationState::notActivated;
    std::size_t m_activationCount = 0;
    bool m_watchAppInstalled = false;
    std::vector<Message> m_outbox;
};

// The session is not activated.
class WCSessionError final : public Base::ErrorBase {
public:
    std::string localizedDescription() const override;
};

}  // namespace WatchConnectivity
