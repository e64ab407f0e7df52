#pragma once
// A map: shows a region (centre and span) of a flat projection, draws land
// and a grid by map type, and places a view at each annotation, asked of its
// delegate (a marker when the delegate has none). A finger pans it, two pinch it to zoom; a tap on
// an annotation's view selects it, a tap elsewhere deselects. New views and
// region changes are reported on the main queue, after the call that caused
// them, as the platform does.

#include "MapKit/MKAnnotation.h"
#include "MapKit/MKGeometry.h"
#include "UIKit/Forward.h"

#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace MapKit {

class MKAnnotationView;
class MKMapView;

class MKMapViewDelegate {
public:
    virtual ~MKMapViewDelegate();
    // The view for an annotation; none lets the map make its own.
    virtual std::shared_ptr<MKAnnotationView> viewFor(MKMapView& mapView,
                                                      const std::shared_ptr<MKAnnotation>& annotation);
    virtual void didAdd(MKMapView& mapView, const std::vector<std::shared_ptr<MKAnnotationView>>& views);
    virtual void didSelect(MKMapView& mapView, MKAnnotationView& view);
    virtual void didDeselect(MKMapView& mapView, MKAnnotationView& view);
    virtual void regionDidChangeAnimated(MKMapView& mapView, bool animated);
};

class MKMapView : public UIKit::UIView {
public:
    MKMapView();
    ~MKMapView() override;

    std::shared_ptr<MKMapViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<MKMapViewDelegate> delegate) { m_delegate = std::move(delegate); }
    MKMapType mapType() const { return m_mapType; }
    void setMapType(MKMapType type);
    bool showsCompass() const { return m_showsCompass; }
    void setShowsCompass(bool shows) { m_showsCompass = shows; }
    bool showsUserLocation() const { return m_showsUserLocation; }
    // The device's position joins the annotations once the device reports it.
    void setShowsUserLocation(bool shows);
    const std::shared_ptr<MKUserLocation>& userLocation() const { return m_userLocation; }

    // --- Region -----------------------------------------------------------
    MKCoordinateRegion region() const { return m_region; }
    // Shows the region that fits the view (the same centre, one span grown).
    void setRegion(const MKCoordinateRegion& region, bool animated);
    MKCoordinateRegion regionThatFits(const MKCoordinateRegion& region) const;
    CLLocationCoordinate2D centerCoordinate() const { return m_region.center; }
    void setCenterCoordinate(CLLocationCoordinate2D center, bool animated);
    CLLocationCoordinate2D convertToCoordinate(UIKit::CGPoint point, const UIKit::UIView* from) const;
    UIKit::CGPoint convertToPoint(CLLocationCoordinate2D coordinate, const UIKit::UIView* to) const;
    // The part of the map's bounds where annotation views show.
    UIKit::CGRect annotationVisibleRect() const;

    // --- Annotations --------------------------------------------------------
    std::vector<std::shared_ptr<MKAnnotation>> annotations() const;
    void addAnnotation(const std::shared_ptr<MKAnnotation>& annotation);
    void addAnnotations(const std::vector<std::shared_ptr<MKAnnotation>>& annotations);
    // The user location stays; the map keeps it itself.
    void removeAnnotation(const std::shared_ptr<MKAnnotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<MKAnnotation>>& annotations);
    std::shared_ptr<MKAnnotationView> viewFor(const MKAnnotation& annotation) const;
    std::vector<std::shared_ptr<MKAnnotation>> selectedAnnotations() const;
    void selectAnnotation(const std::shared_ptr<MKAnnotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<MKAnnotation>& annotation, bool animated);

    void layoutSubviews() override;
    void setBounds(const UIKit::CGRect& bounds) override;
    void setFrame(const UIKit::CGRect& frame) override;
    void draw(UIKit::CGRect rect) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

private:
    struct Entry {
        std::shared_ptr<MKAnnotation> annotation;
        std::shared_ptr<MKAnnotationView> view;
    };
    void scheduleViews();
    void makeViews();
    void scheduleRegionChange(bool animated);
    void place(MKAnnotationView& view) const;
    void placeAll();
    void tapped(UIKit::UIGestureRecognizer& recognizer);
    void panned(UIKit::UIGestureRecognizer& recognizer);
    void pinched(UIKit::UIGestureRecognizer& recognizer);
    // The region a finger moved: the views placed again, the map redrawn, the change reported.
    void movedByFinger();
    void selectView(MKAnnotationView& view);
    Entry* find(const MKAnnotation& annotation);
    const Entry* find(const MKAnnotation& annotation) const;
    double latitudePerPoint() const;
    double longitudePerPoint() const;

    std::weak_ptr<MKMapViewDelegate> m_delegate;
    MKMapType m_mapType = MKMapType::standard;
    bool m_showsCompass = true;
    bool m_showsUserLocation = false;
    std::shared_ptr<MKUserLocation> m_userLocation = std::make_shared<MKUserLocation>();
    bool m_userLocationAdded = false;
    MKCoordinateRegion m_region{{0, 0}, {90, 90}};
    std::vector<Entry> m_entries;
    bool m_viewsScheduled = false;
    bool m_regionChangeScheduled = false;
    bool m_regionChangeAnimated = false;
    CLLocationCoordinate2D m_panStart;
    MKCoordinateSpan m_pinchStart;
};

}  // namespace MapKit
