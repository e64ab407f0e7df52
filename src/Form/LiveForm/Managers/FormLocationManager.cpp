/*
 * Answers two questions for a form, each through a one-shot completion: where the device is, and
 * whether it lies inside a fence. An answer comes from the provider's current location when there
 * is one; otherwise an observation can feed later locations through locationArrived to whichever
 * completion waits. The observation token is shared by both questions, so it is dropped only when
 * neither completion is set. Completions must be set before the check that answers them.
 */
#include "Form/LiveForm/Managers/FormLocationManager.h"

#include "PluginController/FormClientError.h"
#include "Utilities/Translator.h"

namespace plexora {

using RIRavaRodidirov::DeviceLocation;

LocationProvider::~LocationProvider() = default;

namespace {
// Returned by reference, so install and installed work on the same process-wide slot.
std::shared_ptr<LocationProvider>& providerSlot() {
    static std::shared_ptr<LocationProvider> slot;
    return slot;
}

// Permission for all time includes the time the form is in use.
bool granted(LocationProvider::Authorization status) {
    return status == LocationProvider::Authorization::whenInUse ||
           status == LocationProvider::Authorization::always;
}

Base::Error accessDenied() {
    return Base::makeError<FormClientError>(FormClientError::Case::LocationAccessDenied);
}
}  // namespace

void LocationProvider::install(std::shared_ptr<LocationProvider> provider) {
    providerSlot() = std::move(provider);
}
std::shared_ptr<LocationProvider> LocationProvider::installed() {
    return providerSlot();
}

FormLocationManager::FormLocationManager() : m_alive(std::make_shared<bool>(true)) {}
FormLocationManager::~FormLocationManager() = default;

void FormLocationManager::reportStatus(const std::optional<DeviceLocation>& location,
                                       const Base::Error& error) {
    // A moved-from std::function has an unspecified state, so it is also set to null. Clearing
    // before the call lets the completion set a new one without it being wiped afterwards.
    auto completion = std::move(locationStatusCompletion);
    locationStatusCompletion = nullptr;
    if (completion) completion(location, error);
    // Runs after the completion: one that got no location and set itself again is seen here, and
    // the observation stays on for the next location.
    stopWhenUnheard();
}

void FormLocationManager::stopWhenUnheard() {
    if (!locationStatusCompletion && !geoFenceCompletion) m_observation.reset();
}

void FormLocationManager::checkLocationStatus() {
    auto provider = LocationProvider::installed();
    if (!provider || !provider->servicesEnabled()) {
        reportStatus(std::nullopt, accessDenied());
        return;
    }
    switch (provider->authorization()) {
        case LocationProvider::Authorization::notDetermined: {
            // The manager holds the only lasting strong reference, so an expired pointer means
            // that `this` is gone. The flag's value is never read.
            std::weak_ptr<bool> alive = m_alive;
            provider->requestWhenInUse([this, alive](LocationProvider::Authorization answer) {
                if (!alive.lock()) return;
                auto current = LocationProvider::installed();
                if (granted(answer) && current) {
                    // Started before reporting, because reportStatus ends the observation if
                    // nobody waits; the other order would leave it running.
                    startUpdating();
                    reportStatus(current->currentLocation(), nullptr);
                } else {
                    reportStatus(std::nullopt, accessDenied());
                }
            });
            return;
        }
        case LocationProvider::Authorization::whenInUse:
        case LocationProvider::Authorization::always:
            startUpdating();
            reportStatus(provider->currentLocation(), nullptr);
            return;
        case LocationProvider::Authorization::denied:
            reportStatus(std::nullopt, accessDenied());
            return;
    }
}

void FormLocationManager::startUpdating() {
    // One observation serves both completions; a second call keeps the existing token.
    if (m_observation) return;
    auto provider = LocationProvider::installed();
    if (!provider) return;
    std::weak_ptr<bool> alive = m_alive;
    m_observation = provider->observe([this, alive](const DeviceLocation& location) {
        if (alive.lock()) locationArrived(location);
    });
}

void FormLocationManager::locationArrived(const DeviceLocation& location) {
    if (locationStatusCompletion) reportStatus(location, nullptr);
    if (m_geoFence && geoFenceCompletion) checkFence(location);
    stopWhenUnheard();
}

void FormLocationManager::checkLocationLies(const RIRavaRodidirov::GeoFence& geoFence) {
    // Kept for locationArrived, which may test it later; a new call replaces the previous fence.
    m_geoFence = geoFence;
    auto provider = LocationProvider::installed();
    auto location = provider ? provider->currentLocation() : std::nullopt;
    if (location) return checkFence(*location);
    // The first location the device gives answers the test.
    if (provider && provider->servicesEnabled() && granted(provider->authorization())) startUpdating();
}

void FormLocationManager::checkFence(const DeviceLocation& location) {
    auto completion = std::move(geoFenceCompletion);
    geoFenceCompletion = nullptr;
    if (!completion || !m_geoFence) return;
    if (m_geoFence->contains(location)) {
        completion(location, nullptr);
    } else {
        // A fence without its own message falls back to the translated default.
        const std::string message =
            m_geoFence->message.empty() ? KQLocalizedString("form.maps.geofence") : m_geoFence->message;
        completion(std::nullopt, std::make_shared<FormClientError>(FormClientError::outOfGeoFence(message)));
    }
    stopWhenUnheard();
}

}  // namespace plexora
