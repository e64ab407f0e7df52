/*
 * Carries a network change from the monitor to the screens that want it. The shared handler
 * observes its own monitor and posts a second notification without a payload; the life-cycle hooks
 * subscribe screens to that one, and a screen is then handed the state read afresh through
 * isReachable(). The hooks are installed when the first NetworkChangeHandling is constructed, and
 * the handler starts on first use.
 */
#include "Reachability/ReachabilityHandler.h"

#include "PluginController/LifeCycleProtocol.h"
#include "Reachability/NetworkMonitor.h"
#include "Toast/Toast.h"
#include "Toast/ToastAlert.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <mutex>

namespace plexora {

using UIKit::UIViewController;

const Foundation::Notification::Name& networkDidChangeNotification() {
    static const Foundation::Notification::Name name("networkDidChange");
    return name;
}

ReachabilityHandler& ReachabilityHandler::shared() {
    static ReachabilityHandler* instance = [] {
        auto* handler = new ReachabilityHandler();  // NOLINT(cppcoreguidelines-owning-memory): never released
        // Runs inside the initialiser of the static, so nothing called from here may call shared()
        // again before it returns.
        handler->startNotifier();
        return handler;
    }();
    return *instance;
}

ReachabilityHandler::ReachabilityHandler() : m_reachability(NetworkMonitor::make()) {}

ReachabilityHandler::~ReachabilityHandler() { stopNotifier(); }

void ReachabilityHandler::startNotifier() {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Observing before the monitor starts means no change can fall between the two steps. The
    // identity filter limits this to the handler's own monitor, and capturing this requires
    // removing the token before the handler goes away, as the destructor does.
    m_token = center.addObserver(NetworkMonitor::reachabilityChanged(),
                                 Foundation::ObjectIdentity(m_reachability.get()),
                                 [this](const Foundation::Notification& note) { networkDidChange(note); });
    // A failed start is just logged: changes are then not announced, but isReachable() still
    // works, since connection() reads the platform's setting whether or not the monitor runs.
    if (m_reachability && !m_reachability->startNotifier()) {
        RIRavaRodidirov::printOnDebug("could not setup reachbility");
    }
}

void ReachabilityHandler::stopNotifier() {
    if (m_reachability) m_reachability->stopNotifier();
    Foundation::NotificationCenter::defaultCenter().removeObserver(m_token);
}

void ReachabilityHandler::networkDidChange(const Foundation::Notification& notification) {
    if (!notification.object.is<NetworkMonitor>()) return;
    Foundation::NotificationCenter::defaultCenter().post(networkDidChangeNotification());
}

bool isReachable() {
    const auto& monitor = ReachabilityHandler::shared().reachability();
    return monitor && monitor->connection() != NetworkMonitor::Connection::unavailable;
}

namespace {

// The base controllers call these at their fixed points.
void installNetworkHooks() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& hooks = lifeCycleHooks();
        hooks.subscribeToNetworkChanges = [](UIViewController& screen) {
            if (!dynamic_cast<NetworkChangeHandling*>(&screen)) return;
            // Called for its side effect: the first call creates and starts the handler, without
            // which nothing would post the notification observed below.
            ReachabilityHandler::shared();
            Foundation::NotificationCenter::defaultCenter().addObserver(
                screen.weakController(), networkDidChangeNotification(), nullptr,
                [](UIViewController& target, const Foundation::Notification&) { plexora::networkDidChange(target); });
        };
        hooks.networkDidChange = [](UIViewController& screen) {
            auto* handling = dynamic_cast<NetworkChangeHandling*>(&screen);
            if (!handling) return;
            // The notification carries no state, so the screen gets the state at the time of this
            // call.
            handling->networkDidChange(isReachable());
        };
    });
}

}  // namespace

// A base class is constructed before the derived constructor's body runs, so the hooks are in
// place by the time a screen's own code executes.
NetworkChangeHandling::NetworkChangeHandling() { installNetworkHooks(); }

NetworkChangeHandling::~NetworkChangeHandling() = default;

void NetworkChangeHandling::networkDidChange(bool isNetworkAvailable) {
    if (isNetworkAvailable) {
        RIRavaRodidirov::printOnDebug("Network connected ...");
        return;
    }
    auto* window = UIKit::UIApplication::shared().keyWindow();
    // With no key window the status-bar message is used as well. A bottom inset of 34 gives the
    // toast, an inset of 0 the message.
    if (window && window->safeAreaInsets().bottom > 0) {
        ToastAlert::main().showToast(UIKit::UIView::make<NoNetworkToast>(), 3, false);
    } else {
        StatusBarAlert::main().showMessage(KQLocalizedString("offline.label.youAreOffline"), 3);
    }
}

}  // namespace plexora
