/*
 * Turns a flip of the platform's network setting into a notification with the monitor as its
 * sender. A started monitor observes the platform settings until it is stopped or destroyed, and
 * its observer token doubles as the running state. The failure switches are shared by the whole
 * process and stay set until switched back.
 */
#include "Reachability/NetworkMonitor.h"

#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/PlatformSettings.h"

#include <atomic>

namespace plexora {

namespace {
std::atomic<bool> makingFails{false};
std::atomic<bool> startingFails{false};
}  // namespace

const Foundation::Notification::Name& NetworkMonitor::reachabilityChanged() {
    static const Foundation::Notification::Name name("ReachabilityChangedNotification");
    return name;
}

std::shared_ptr<NetworkMonitor> NetworkMonitor::make() {
    if (makingFails) return nullptr;
    return std::shared_ptr<NetworkMonitor>(new NetworkMonitor());
}

NetworkMonitor::~NetworkMonitor() { stopNotifier(); }

bool NetworkMonitor::startNotifier() {
    if (startingFails) return false;
    if (isRunning()) return true;
    // Captured weakly, so that the observer does not keep the monitor alive and the destructor can
    // still run and remove it.
    std::weak_ptr<NetworkMonitor> weakSelf = weak_from_this();
    m_token = UIKit::PlatformSettings::addObserver(
        [weakSelf](const UIKit::PlatformSettingsValues& old, const UIKit::PlatformSettingsValues& now) {
            // Without this test a settings change that leaves the network flag as it was would be
            // posted as a network change.
            if (old.networkAvailable == now.networkAvailable) return;
            if (auto self = weakSelf.lock()) {
                Foundation::NotificationCenter::defaultCenter().post(reachabilityChanged(),
                                                                     Foundation::AnyObject(self));
            }
        });
    return true;
}

void NetworkMonitor::stopNotifier() {
    if (!isRunning()) return;
    UIKit::PlatformSettings::removeObserver(m_token);
    // Makes isRunning() false, so a second stop, such as the destructor's after an explicit one,
    // does nothing.
    m_token = -1;
}

NetworkMonitor::Connection NetworkMonitor::connection() const {
    return UIKit::PlatformSettings::current().networkAvailable ? Connection::wifi : Connection::unavailable;
}

void NetworkMonitor::setNetworkAvailable(bool available) {
    // The core library answers from its own flag: keep both in step.
    RIRavaRodidirov::setNetworkAvailable(available);
    // Comes second, so that listeners told of the change find the core library's flag already
    // updated.
    UIKit::PlatformSettings::setNetworkAvailable(available);
}

void NetworkMonitor::failMaking(bool fail) { makingFails = fail; }
void NetworkMonitor::failStarting(bool fail) { startingFails = fail; }

}  // namespace plexora
