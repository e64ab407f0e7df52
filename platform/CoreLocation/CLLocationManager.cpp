/*
 * Plays the part of location services from one process-wide device record, while each manager
 * keeps its own updating flag, delegate and last location. The simulation setters only change the
 * record and notify nobody; managers read it when queried or when their queued main-queue block
 * runs. Those blocks are bound to weak_from_this(), which is empty for a manager that no
 * shared_ptr owns.
 */
#include "CoreLocation/CLLocationManager.h"

#include "Base/WeakCallback.h"

#include "Dispatch/DispatchQueue.h"

namespace CoreLocation {

namespace {

// With these defaults a started manager reports neither a location nor a failure, as there is no
// position and failing is off.
struct SimulatedDevice {
    CLAuthorizationStatus authorization = CLAuthorizationStatus::notDetermined;
    std::optional<CLLocation> position;
    bool failsToLocate = false;
    bool servicesEnabled = true;
    // The platform's limit on phones is about 400 km.
    CLLocationDistance maximumRegionMonitoringDistance = 400000;
};

SimulatedDevice& device() {
    static SimulatedDevice shared;
    return shared;
}

}  // namespace

CLLocationManagerDelegate::~CLLocationManagerDelegate() = default;
void CLLocationManagerDelegate::didUpdateLocations(CLLocationManager&, const std::vector<CLLocation>&) {}
void CLLocationManagerDelegate::didFailWithError(CLLocationManager&, const Base::Error&) {}
void CLLocationManagerDelegate::didChangeAuthorization(CLLocationManager&, CLAuthorizationStatus) {}

std::string CLError::localizedDescription() const {
    return "The operation couldn't be completed. (kCLErrorDomain error 0.)";
}

CLLocationManager::CLLocationManager() = default;
CLLocationManager::~CLLocationManager() = default;

CLLocationDistance CLLocationManager::maximumRegionMonitoringDistance() const {
    return device().maximumRegionMonitoringDistance;
}

CLAuthorizationStatus CLLocationManager::authorizationStatus() {
    return device().authorization;
}

bool CLLocationManager::locationServicesEnabled() {
    return device().servicesEnabled;
}

void CLLocationManager::requestWhenInUseAuthorization() {
    m_requested = true;
    // Only an undecided status is granted, and only with services enabled; a denial stays. The
    // delegate is told in every case, with the status as it is when the block runs.
    if (device().authorization == CLAuthorizationStatus::notDetermined && device().servicesEnabled)
        device().authorization = CLAuthorizationStatus::authorizedWhenInUse;
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak_from_this(), [](CLLocationManager& manager) {
            if (auto delegate = manager.m_delegate.lock())
                delegate->didChangeAuthorization(manager, device().authorization);
        }));
}

std::optional<CLLocation> CLLocationManager::location() const {
    // The last location delivered to this manager wins over the device's position, even if the
    // device has been moved since.
    return m_lastLocation ? m_lastLocation : devicePosition();
}

void CLLocationManager::startUpdatingLocation() {
    // A repeated start queues no second report.
    if (m_updating) return;
    m_updating = true;
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak_from_this(), [](CLLocationManager& manager) {
            // A stop made before the block runs cancels the report.
            if (!manager.m_updating) return;
            const auto status = device().authorization;
            const bool refused =
                status == CLAuthorizationStatus::denied || status == CLAuthorizationStatus::restricted;
            // A refusal fails even when a position is set; otherwise a position wins over the
            // failure switch. With neither, nothing is reported until simulateUpdate is called. An
            // undecided status does not count as refused.
            if (device().position && !refused) {
                manager.simulateUpdate({*device().position});
            } else if (refused || device().failsToLocate) {
                manager.simulateFailure();
            }
        }));
}

void CLLocationManager::stopUpdatingLocation() {
    // The last location is kept, so location() goes on answering with it.
    m_updating = false;
}

void CLLocationManager::setSimulatedAuthorization(CLAuthorizationStatus status) {
    device().authorization = status;
}

void CLLocationManager::setSimulatedPosition(std::optional<CLLocation> position) {
    device().position = position;
}

void CLLocationManager::setSimulatedFailure(bool fails) {
    device().failsToLocate = fails;
}

void CLLocationManager::setSimulatedServicesEnabled(bool enabled) {
    device().servicesEnabled = enabled;
}

void CLLocationManager::setSimulatedMaximumRegionMonitoringDistance(CLLocationDistance metres) {
    device().maximumRegionMonitoringDistance = metres;
}

// Resets the device only: existing managers keep their last location and updating flag.
void CLLocationManager::resetSimulation() {
    device() = SimulatedDevice{};
}

std::optional<CLLocation> CLLocationManager::devicePosition() {
    const auto status = device().authorization;
    if (!device().servicesEnabled || status == CLAuthorizationStatus::denied ||
        status == CLAuthorizationStatus::restricted)
        return std::nullopt;
    return device().position;
}

void CLLocationManager::simulateUpdate(const std::vector<CLLocation>& locations) {
    // The last element counts as the newest. It is stored before the delegate is called, so
    // location() inside the callback already gives it; an empty list keeps the old one but still
    // reaches the delegate.
    if (!locations.empty()) m_lastLocation = locations.back();
    if (auto delegate = m_delegate.lock()) delegate->didUpdateLocations(*this, locations);
}

void CLLocationManager::simulateFailure() {
    // The updating flag is left as it was, so a manager that failed must be stopped before
    // startUpdatingLocation does anything again.
    if (auto delegate = m_delegate.lock()) delegate->didFailWithError(*this, std::make_shared<CLError>());
}

}  // namespace CoreLocation
