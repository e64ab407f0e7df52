#pragma once
// Corrects an address field's coordinate: a map under a fixed pin, the
// centre's latitude and longitude below it, and an update button that hands
// them back. The map cannot zoom out beyond level 15; a button jumps to the
// device's own position.

#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Parent/ParentViewController.h"

#include "CoreLocation/CLLocationManager.h"
#include "MapKit/MKMapView.h"

namespace plexora {

class TintButton;

class AddressLocationModifierController final : public ParentViewController,
                                                public MapKit::MKMapViewDelegate {
public:
    // The lowest zoom level the map may show.
    static constexpr int restrictedZoomLevel = 15;

    AddressLocationModifierController(double latitude, double longitude,
                                      std::weak_ptr<AddressLocationModifierDelegate> delegate,
                                      std::optional<ChildScreenUserInfo> userInfo);
    ~AddressLocationModifierController() override;

    // The longitude span that shows a zoom level on a map this many points wide, and back.
    static double longitudeSpan(double zoomLevel, double mapWidth);
    static double zoomLevel(double longitudeSpan, double mapWidth);

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    bool isSetInitially() const { return m_isSetInitially; }

    const std::shared_ptr<MapKit::MKMapView>& mapView();
    const std::shared_ptr<UIKit::UIView>& locationTab();
    const std::shared_ptr<UIKit::UIImageView>& marker();
    const std::shared_ptr<UIKit::UIView>& currentLocationView();
    const std::shared_ptr<UIKit::UIButton>& currentLocationButton();
    const std::shared_ptr<UIKit::UILabel>& hintLabel();
    const std::shared_ptr<UIKit::UILabel>& latitudeValueLabel();
    const std::shared_ptr<UIKit::UILabel>& longitudeValueLabel();
    const std::shared_ptr<TintButton>& updateLocationButton();
    const std::shared_ptr<CoreLocation::CLLocationManager>& locationManager();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void configureBarButtonItem();
    void leftBarButtonAction();
    void configureView();
    void setValues();
    void updateLocation();
    void moveToCurrentLocation();

    void regionDidChangeAnimated(MapKit::MKMapView& mapView, bool animated) override;
    std::string className() const override { return "AddressLocationModifierController"; }

private:
    void close();
    void setRestrictedRegion(bool animated);
    void showLocationDisabledPrompt();
    template <typename T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(sharedAs<AddressLocationModifierController>());
    }

    std::weak_ptr<AddressLocationModifierDelegate> m_delegate;
    std::optional<ChildScreenUserInfo> m_userInfo;
    double m_latitude;
    double m_longitude;
    bool m_isSetInitially = false;
    std::shared_ptr<CoreLocation::CLLocationManager> m_locationManager;
    std::shared_ptr<MapKit::MKMapView> m_mapView;
    std::shared_ptr<UIKit::UIView> m_locationTab;
    std::shared_ptr<UIKit::UIImageView> m_marker;
    std::shared_ptr<UIKit::UIView> m_currentLocationView;
    std::shared_ptr<UIKit::UIButton> m_currentLocationButton;
    std::shared_ptr<UIKit::UIImageView> m_currentLocationImageView;
    std::shared_ptr<UIKit::UIView> m_topSeparator;
    std::shared_ptr<UIKit::UIView> m_middleSeparator;
    std::shared_ptr<UIKit::UIView> m_bottomSeparator;
    std::shared_ptr<UIKit::UILabel> m_hintLabel;
    std::shared_ptr<UIKit::UILabel> m_latitudeLabel;
    std::shared_ptr<UIKit::UILabel> m_longitudeLabel;
    std::shared_ptr<UIKit::UILabel> m_latitudeValueLabel;
    std::shared_ptr<UIKit::UILabel> m_longitudeValueLabel;
    std::shared_ptr<TintButton> m_updateLocationButton;
};

}  // namespace plexora
