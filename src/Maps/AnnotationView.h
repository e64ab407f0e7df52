#pragma once
// The map report's two pin views: each keeps its annotation's coordinate and
// answers the one reuse identifier the map report uses, whatever it was
// given; the marker is never hidden to avoid overlap.

#include "MapKit/MKAnnotationView.h"

#include <memory>
#include <string>

namespace plexora {

constexpr const char* mapsAnnotationReuseIdentifier = "maps_annotation_marker";

class AnnotationView final : public MapKit::MKAnnotationView {
public:
    AnnotationView(const std::shared_ptr<MapKit::MKAnnotation>& annotation,
                   const std::string& reuseIdentifier);
    ~AnnotationView() override;
    CoreLocation::CLLocationCoordinate2D coordinate() const { return m_coordinate; }

private:
    CoreLocation::CLLocationCoordinate2D m_coordinate;
};

class MarkerView final : public MapKit::MKMarkerAnnotationView {
public:
    MarkerView(const std::shared_ptr<MapKit::MKAnnotation>& annotation, const std::string& reuseIdentifier);
    ~MarkerView() override;
    CoreLocation::CLLocationCoordinate2D coordinate() const { return m_coordinate; }

private:
    CoreLocation::CLLocationCoordinate2D m_coordinate;
};

}  // namespace plexora
