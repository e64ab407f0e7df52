/*
 * Keeps the session's state, a weak delegate and the outbox behind one mutex, and tells the
 * delegate of changes on the calling thread. The mutex is not recursive, so callbacks run with it
 * released and may call back into the session. Sending needs an activated session, while receiving
 * passes a message on in whatever state the session is.
 */
#include "WatchConnectivity/WCSession.h"

namespace WatchConnectivity {

WCSessionDelegate::~WCSessionDelegate() = default;
void WCSessionDelegate::session(WCSession&, const Message&) {}
// A message with a reply handler comes only here and is not passed on to the overload without one.
void WCSessionDelegate::session(WCSession&, const Message&, ReplyHandler) {}

std::string WCSessionError::localizedDescription() const {
    return "The watch session is not activated.";
}

bool WCSession::isSupported() {
    return true;
}

WCSession& WCSession::default_() {
    // Never deleted, so the session can still be used while other statics are destroyed at exit.
    static auto* session = new WCSession();
    return *session;
}

WCSession::WCSession() = default;
WCSession::~WCSession() = default;

std::shared_ptr<WCSessionDelegate> WCSession::delegate() const {
    std::lock_guard lock(m_mutex);
    // The strong pointer keeps the delegate alive through a callback; it is null when none is set
    // or it has gone.
    return m_delegate.lock();
}

void WCSession::setDelegate(std::weak_ptr<WCSessionDelegate> delegate) {
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

void WCSession::activate() {
    {
        // The block must end before delegate(), which takes the same mutex. Repeated activations
        // are counted and reported too.
        std::lock_guard lock(m_mutex);
        m_state = WCSessionActivationState::activated;
        ++m_activationCount;
    }
    if (auto target = delegate()) target->session(*this, WCSessionActivationState::activated, nullptr);
}

WCSessionActivationState WCSession::activationState() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

std::size_t WCSession::activationCount() const {
    std::lock_guard lock(m_mutex);
    return m_activationCount;
}

void WCSession::sendMessage(const Message& message, ReplyHandler, ErrorHandler errorHandler) {
    {
        std::lock_guard lock(m_mutex);
        // An inactive session refuses messages just as one never activated does.
        if (m_state == WCSessionActivationState::activated) {
            m_outbox.push_back(message);
            return;
        }
    }
    if (errorHandler) errorHandler(Base::makeError<WCSessionError>());
}

std::vector<Message> WCSession::sentMessages() const {
    std::lock_guard lock(m_mutex);
    return m_outbox;
}

void WCSession::receiveMessage(const Message& message, ReplyHandler replyHandler) {
    auto target = delegate();
    if (!target) return;
    if (replyHandler) {
        target->session(*this, message, std::move(replyHandler));
    } else {
        target->session(*this, message);
    }
}

void WCSession::deactivate() {
    {
        std::lock_guard lock(m_mutex);
        m_state = WCSessionActivationState::inactive;
    }
    // The delegate finds the state inactive in this callback and notActivated in the next. It is
    // looked up afresh for each, so one replaced in between misses the second.
    if (auto target = delegate()) target->sessionDidBecomeInactive(*this);
    {
        std::lock_guard lock(m_mutex);
        m_state = WCSessionActivationState::notActivated;
    }
    if (auto target = delegate()) target->sessionDidDeactivate(*this);
}

bool WCSession::isWatchAppInstalled() const {
    std::lock_guard lock(m_mutex);
    return m_watchAppInstalled;
}

void WCSession::setWatchAppInstalled(bool installed) {
    std::lock_guard lock(m_mutex);
    m_watchAppInstalled = installed;
}

void WCSession::reset() {
    std::lock_guard lock(m_mutex);
    // The delegate is dropped without being told, and must be set again after a reset.
    m_delegate.reset();
    m_watchAppInstalled = false;
    m_state = WCSessionActivationState::notActivated;
    m_activationCount = 0;
    m_outbox.clear();
}

}  // namespace WatchConnectivity
