#pragma once
// The device's position. A manager asks for permission, starts and stops
// updates and tells its delegate on the main queue. The device is simulated
// process-wide: its authorisation, the position it reports (or whether it
// fails to find one or stays silent, the default), and the largest distance a
// region may cover. Tests set them and reset them after.

#include "CoreLocation/CLLocation.h"

#include "Base/Error.h"

#include <memory>
#include <optional>
#include <vector>

namespace CoreLocation {

class CLLocationManager;

enum class CLAuthorizationStatus { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

constexpr double kCLDistanceFilterNone = -1;
constexpr double kCLLocationAccuracyBest = -1;
constexpr double kCLLocationAccuracyNearestTenMeters = 10;

class CLLocationManagerDelegate {
public:
    virtual ~CLLocationManagerDelegate();
    virtual void didUpdateLocations(CLLocationManager& manager, const std::vector<CLLocation>& locations);
    virtual void didFailWithError(CLLocationManager& manager, const Base::Error& error);
    // After a permission request, with the status it left.
    virtual void didChangeAuthorization(CLLocationManager& manager, CLAuthorizationStatus status);
};

class CLLocationManager : public std::enable_shared_from_this<CLLocationManager> {
public:
    CLLocationManager();
    ~CLLocationManager();
    CLLocationManager(const CLLocationManager&) = delete;
    CLLocationManager& operator=(const CLLocationManager&) = delete;

    std::shared_ptr<CLLocationManagerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate) { m_delegate = std::move(delegate); }
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres) { m_distanceFilter = metres; }
    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }
    CLLocationDistance maximumRegionMonitoringDistance() const;

    static CLAuthorizationStatus authorizationStatus();
    // Whether the device's location services are switched on (they are by default).
    static bool locationServicesEnabled();
    // An undecided device grants when-in-use access; the delegate hears the
    // status on the main queue.
    void requestWhenInUseAuthorization();
    bool hasRequestedAuthorization() const { return m_requested; }

    // The device answers on the main queue: its position, or its failure.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return m_updating; }
    // What this manager heard last; else where the device last was, when it
    // knows and is allowed to say.
    std::optional<CLLocation> location() const;

    // --- The simulated device ------------------------------------------------
    static void setSimulatedAuthorization(CLAuthorizationStatus status);
    // Where the device is; none: it finds no position.
    static void setSimulatedPosition(std::optional<CLLocation> position);
    // Whether a device without a position (or without permission) reports a failure.
    static void setSimulatedFailure(bool fails);
    static void setSimulatedServicesEnabled(bool enabled);
    static void setSimulatedMaximumRegionMonitoringDistance(CLLocationDistance metres);
    static void resetSimulation();
    // Where the device is, when it knows and is allowed to say.
    static std::optional<CLLocation> devicePosition();
    // Tells the delegate of an update or a failure now, as the device would.
    void simulateUpdate(const std::vector<CLLocation>& locations);
    void simulateFailure();

private:
    std::weak_ptr<CLLocationManagerDelegate> m_delegate;
    double m_distanceFilter = kCLDistanceFilterNone;
    double m_desiredAccuracy = kCLLocationAccuracyBest;
    bool m_requested = false;
    bool m_updating = false;
    std::optional<CLLocation> m_lastLocation;
};

// The failure of a device that finds no position.
class CLError final : public Base::ErrorBase {
public:
    std::string localizedDescription() const override;
};

}  // namespace CoreLocation
