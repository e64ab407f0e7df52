/*
 * Sets up both pin views alike: the base class gets the annotation and the shared reuse
 * identifier, and a checked helper reads the coordinate. That coordinate is a copy, so moving the
 * annotation later does not change it.
 */
#include "Maps/AnnotationView.h"

#include "Base/Fatal.h"

namespace plexora {

namespace {

CoreLocation::CLLocationCoordinate2D annotationCoordinate(
    const std::shared_ptr<MapKit::MKAnnotation>& annotation) {
    // The base class is constructed before this check runs, so it has already been handed the
    // annotation.
    if (!annotation) Base::fatal("a map pin view needs an annotation");
    return annotation->coordinate();
}

}  // namespace

AnnotationView::AnnotationView(const std::shared_ptr<MapKit::MKAnnotation>& annotation, const std::string&)
    : MKAnnotationView(annotation, mapsAnnotationReuseIdentifier),
      m_coordinate(annotationCoordinate(annotation)) {}

AnnotationView::~AnnotationView() = default;

MarkerView::MarkerView(const std::shared_ptr<MapKit::MKAnnotation>& annotation, const std::string&)
    : MKMarkerAnnotationView(annotation, mapsAnnotationReuseIdentifier),
      m_coordinate(annotationCoordinate(annotation)) {
    setDisplayPriority(MapKit::MKFeatureDisplayPriorityRequired);
}

MarkerView::~MarkerView() = default;

}  // namespace plexora
