#pragma once
// The location and geo-fence checks of a located form. Where the device is
// comes from the process's LocationProvider; without one installed the
// device offers no location service and every check is refused.

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "Base/Error.h"

#include <functional>
#include <memory>
#include <optional>

namespace plexora {

using LocationCompletion = std::function<void(const std::optional<RIRavaRodidirov::DeviceLocation>& location,
                                              const Base::Error& error)>;

// The device's location service as the form sees it.
class LocationProvider {
public:
    enum class Authorization : unsigned char { notDetermined, denied, whenInUse, always };
    virtual ~LocationProvider();
    virtual Authorization authorization() const = 0;
    virtual bool servicesEnabled() const = 0;
    // Asks the user; the answer arrives later on the main queue.
    virtual void requestWhenInUse(std::function<void(Authorization)> answer) = 0;
    // The last known location, none while the device has none yet.
    virtual std::optional<RIRavaRodidirov::DeviceLocation> currentLocation() const = 0;
    // Each later location goes to the observer (on the main queue) until
    // the returned token is dropped.
    virtual std::shared_ptr<void> observe(
        std::function<void(const RIRavaRodidirov::DeviceLocation&)> observer) = 0;

    static void install(std::shared_ptr<LocationProvider> provider);
    static std::shared_ptr<LocationProvider> installed();
};

class FormLocationManager {
public:
    FormLocationManager();
    ~FormLocationManager();
    FormLocationManager(const FormLocationManager&) = delete;
    FormLocationManager& operator=(const FormLocationManager&) = delete;

    // Each is cleared right before it is called, so it runs once per setting.
    LocationCompletion locationStatusCompletion;
    LocationCompletion geoFenceCompletion;

    // Asks permission when undetermined; with permission (while in use or
    // always), starts following the device and reports the current location
    // (possibly none); else reports LocationAccessDenied. A status
    // completion set again after an empty report hears the next location
    // the device gives. Following stops once no completion is waiting.
    void checkLocationStatus();
    // Without a location yet the next one is checked; inside the fence the
    // geo-fence completion hears the location, outside OutOfGeoFence.
    void checkLocationLies(const RIRavaRodidirov::GeoFence& geoFence);

private:
    void startUpdating();
    void locationArrived(const RIRavaRodidirov::DeviceLocation& location);
    void reportStatus(const std::optional<RIRavaRodidirov::DeviceLocation>& location,
                      const Base::Error& error);
    void checkFence(const RIRavaRodidirov::DeviceLocation& location);
    // Nobody waits for a location any more: the device stops reporting.
    void stopWhenUnheard();

    std::optional<RIRavaRodidirov::GeoFence> m_geoFence;
    std::shared_ptr<void> m_observation;
    std::shared_ptr<bool> m_alive;
};

}  // namespace plexora
