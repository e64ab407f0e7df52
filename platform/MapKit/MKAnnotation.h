#pragma once
// What a map shows a view for: anything with a coordinate; the device's own
// position is the user-location annotation.

#include "MapKit/MKGeometry.h"

#include <memory>
#include <optional>
#include <string>

namespace MapKit {

class MKAnnotation : public std::enable_shared_from_this<MKAnnotation> {
public:
    virtual ~MKAnnotation();
    virtual CLLocationCoordinate2D coordinate() const = 0;
    virtual void setCoordinate(CLLocationCoordinate2D) {}
    virtual std::optional<std::string> title() const { return std::nullopt; }
};

class MKPointAnnotation : public MKAnnotation {
public:
    explicit MKPointAnnotation(CLLocationCoordinate2D coordinate) : m_coordinate(coordinate) {}
    ~MKPointAnnotation() override;
    CLLocationCoordinate2D coordinate() const override { return m_coordinate; }
    void setCoordinate(CLLocationCoordinate2D coordinate) override { m_coordinate = coordinate; }
    std::optional<std::string> title() const override { return m_title; }
    void setTitle(std::optional<std::string> title) { m_title = std::move(title); }

private:
    CLLocationCoordinate2D m_coordinate;
    std::optional<std::string> m_title;
};

// The device's position, kept by the map while it shows it.
class MKUserLocation final : public MKPointAnnotation {
public:
    MKUserLocation() : MKPointAnnotation({}) {}
    ~MKUserLocation() override;
    // None until the map has placed the device.
    const std::optional<CoreLocation::CLLocation>& location() const { return m_location; }
    void setLocation(std::optional<CoreLocation::CLLocation> location) { m_location = std::move(location); }

private:
    std::optional<CoreLocation::CLLocation> m_location;
};

}  // namespace MapKit
