#pragma once
// One process-wide watcher of the network: it re-posts the monitor's change
// notification as "networkDidChange" with nothing attached. Screens adopting
// NetworkChangeHandling hear it through their base controllers.

#include "Foundation/NotificationCenter.h"

#include <memory>

namespace plexora {

class NetworkMonitor;

const Foundation::Notification::Name& networkDidChangeNotification();

class ReachabilityHandler : public std::enable_shared_from_this<ReachabilityHandler> {
public:
    // Made on first use (monitor made and started), never released.
    static ReachabilityHandler& shared();
    ~ReachabilityHandler();

    // Null when making the monitor failed.
    const std::shared_ptr<NetworkMonitor>& reachability() const { return m_reachability; }

    void startNotifier();
    void stopNotifier();
    // Re-posts a change that a monitor sent; anything else is ignored.
    void networkDidChange(const Foundation::Notification& notification);

private:
    ReachabilityHandler();

    std::shared_ptr<NetworkMonitor> m_reachability;
    Foundation::ObserverToken m_token;
};

// Screens that react to network changes. The default tells the user the
// device is offline: a toast on devices with a home indicator, else a
// status-bar message, both for 3 seconds.
class NetworkChangeHandling {
public:
    // Adopting screens make their base controllers observe the changes.
    NetworkChangeHandling();
    virtual ~NetworkChangeHandling();
    virtual void networkDidChange(bool isNetworkAvailable);
};

// Whether the shared monitor reports a connection (no monitor: none).
bool isReachable();

}  // namespace plexora
