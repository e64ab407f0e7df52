#pragma once
// The device's network monitor: reads the simulated device's network flag,
// reports its connection kind and posts its change notification (itself as
// sender, on the main thread). Tests change the network through it.

#include "Foundation/NotificationCenter.h"

#include <memory>

namespace plexora {

class NetworkMonitor : public std::enable_shared_from_this<NetworkMonitor> {
public:
    enum class Connection { unavailable = 0, wifi = 1, cellular = 2 };

    static const Foundation::Notification::Name& reachabilityChanged();

    // Null when the monitor cannot be made (failMaking() set).
    static std::shared_ptr<NetworkMonitor> make();
    ~NetworkMonitor();

    // Throws nothing; false when starting fails (failStarting() set).
    bool startNotifier();
    void stopNotifier();
    bool isRunning() const { return m_token >= 0; }
    Connection connection() const;

    // Flips the device's network and, while running, posts the change.
    static void setNetworkAvailable(bool available);
    // Failure switches for the next make() and start.
    static void failMaking(bool fail);
    static void failStarting(bool fail);

private:
    NetworkMonitor() = default;
    int m_token = -1;
};

}  // namespace plexora
