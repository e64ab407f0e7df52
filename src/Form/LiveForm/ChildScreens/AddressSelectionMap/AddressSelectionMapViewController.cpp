#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapViewController.h"

#include "Alert/MediaPermissions.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

using namespace UIKit;
using CoreLocation::CLAuthorizationStatus;

namespace {

MapKit::MKCoordinateRegion placeRegion(const CoreLocation::CLLocation& location) {
    return {location.coordinate(),
            {AddressSelectionMapViewController::placeSpan, AddressSelectionMapViewController::placeSpan}};
}

bool locationAuthorised() {
    const auto status = CoreLocation::CLLocationManager::authorizationStatus();
    return CoreLocation::CLLocationManager::locationServicesEnabled() &&
           (status == CLAuthorizationStatus::authorizedAlways ||
            status == CLAuthorizationStatus::authorizedWhenInUse);
}

std::shared_ptr<UIImageView> addressPickerImage(const char* name) {
    auto view = UIView::make<UIImageView>(UIImage::named(name, frameworkBundle()));
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setUserInteractionEnabled(false);
    return view;
}

}  // namespace

AddressSelectionMapViewController::AddressSelectionMapViewController() = default;
AddressSelectionMapViewController::~AddressSelectionMapViewController() = default;

// --- Parts -----------------------------------------------------------------------------------

const std::shared_ptr<MapKit::MKMapView>& AddressSelectionMapViewController::mapView() {
    if (!m_mapView) {
        m_mapView = UIView::make<MapKit::MKMapView>();
        m_mapView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_mapView->setDelegate(self<MapKit::MKMapViewDelegate>());
        m_mapView->setShowsUserLocation(true);
    }
    return m_mapView;
}

const std::shared_ptr<AddressSelectionSearchView>&
AddressSelectionMapViewController::addressSelectionSearchView() {
    if (!m_addressSelectionSearchView) {
        m_addressSelectionSearchView = UIView::make<AddressSelectionSearchView>();
        m_addressSelectionSearchView->setDelegate(self<AddressSelectionSearchViewDelegate>());
    }
    return m_addressSelectionSearchView;
}

const std::shared_ptr<UIImageView>& AddressSelectionMapViewController::locationCrossImageView() {
    if (!m_locationCrossImageView) m_locationCrossImageView = addressPickerImage("ic_location_cross");
    return m_locationCrossImageView;
}

const std::shared_ptr<UIImageView>& AddressSelectionMapViewController::locationBubbleImageView() {
    if (!m_locationBubbleImageView) m_locationBubbleImageView = addressPickerImage("ic_location_bubble");
    return m_locationBubbleImageView;
}

const std::shared_ptr<UIView>& AddressSelectionMapViewController::alphaView() {
    if (!m_alphaView) {
        m_alphaView = UIView::make();
        m_alphaView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_alphaView->setBackgroundColor(UIColor::black().withAlphaComponent(0.2));
    }
    return m_alphaView;
}

const std::shared_ptr<CoreLocation::CLLocationManager>& AddressSelectionMapViewController::locationManager() {
    if (!m_locationManager) {
        m_locationManager = std::make_shared<CoreLocation::CLLocationManager>();
        m_locationManager->setDelegate(self<CoreLocation::CLLocationManagerDelegate>());
        m_locationManager->setDistanceFilter(CoreLocation::kCLDistanceFilterNone);
        m_locationManager->setDesiredAccuracy(CoreLocation::kCLLocationAccuracyNearestTenMeters);
    }
    return m_locationManager;
}

// --- Life cycle --------------------------------------------------------------------------------

void AddressSelectionMapViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setEdgesForExtendedLayout(UIRectEdge::none);
    configureViews();
    if (m_presenter) m_presenter->viewDidLoad();
}

void AddressSelectionMapViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    auto& bar = *addressSelectionSearchView()->searchBar();
    bar.setText(std::nullopt);
    bar.resignFirstResponder();
    addressSelectionSearchView()->animateToMinimum(0, false);
}

void AddressSelectionMapViewController::viewDidLayoutSubviews() {
    ParentViewController::viewDidLayoutSubviews();
    const CGFloat top = view()->safeAreaInsets().top;
    if (top == m_laidOutSafeAreaTop) return;
    m_laidOutSafeAreaTop = top;
    auto& sheet = *addressSelectionSearchView();
    if (sheet.topConstraint() && sheet.isCollapsed()) sheet.animateToMinimum(0, false);
}

void AddressSelectionMapViewController::viewWillTransition(
    CGSize size, UIViewControllerTransitionCoordinator& coordinator) {
    addressSelectionSearchView()->reload(size, coordinator);
    ParentViewController::viewWillTransition(size, coordinator);
}

void AddressSelectionMapViewController::configureViews() {
    auto& root = *view();
    root.setBackgroundColor(UIColor::white());
    auto& map = *mapView();
    root.addSubview(m_mapView);
    root.addSubview(locationCrossImageView());
    root.addSubview(locationBubbleImageView());
    root.addSubview(alphaView());
    auto& sheet = *addressSelectionSearchView();
    sheet.install(root, std::dynamic_pointer_cast<AddressSelectionSearchViewDataSource>(m_presenter));
    const auto& safeArea = *root.safeAreaLayoutGuide();
    activateConstraints({
        edgesEqual(map, root),
        horizontalEdgesEqual(*m_alphaView, root),
        {m_alphaView->topAnchor().constraintEqualTo(root.topAnchor()),
         m_alphaView->bottomAnchor().constraintEqualTo(sheet.topAnchor(), 10),
         m_locationCrossImageView->centerXAnchor().constraintEqualTo(safeArea.centerXAnchor()),
         m_locationCrossImageView->centerYAnchor().constraintEqualTo(safeArea.centerYAnchor()),
         m_locationBubbleImageView->centerXAnchor().constraintEqualTo(safeArea.centerXAnchor()),
         m_locationBubbleImageView->bottomAnchor().constraintEqualTo(m_locationCrossImageView->topAnchor())},
    });
}

void AddressSelectionMapViewController::reloadFont() {
    reload();
}

void AddressSelectionMapViewController::reload() {
    addressSelectionSearchView()->reload();
}

void AddressSelectionMapViewController::dismiss() {
    dismiss(true, nullptr);
}

void AddressSelectionMapViewController::dismiss(bool animated, Completion completion) {
    popOrDismiss(animated, std::move(completion));
}

void AddressSelectionMapViewController::setLocation(const CoreLocation::CLLocation& location) {
    mapView()->setRegion(placeRegion(location), false);
}

void AddressSelectionMapViewController::setMapViewUserLocation() {
    const auto& location = mapView()->userLocation()->location();
    if (!location) return;
    const auto at = location->coordinate();
    const auto centre = m_mapView->centerCoordinate();
    if (at.latitude == centre.latitude && at.longitude == centre.longitude) return;
    m_mapView->setCenterCoordinate(at, true);
}

void AddressSelectionMapViewController::setLocationManagerCurrentLocation() {
    locationManager()->setDelegate(self<CoreLocation::CLLocationManagerDelegate>());
    m_locationManager->requestWhenInUseAuthorization();
}

// --- The sheet ---------------------------------------------------------------------------------

void AddressSelectionMapViewController::searchViewDidChangeFramePercentage(AddressSelectionSearchView&,
                                                                           double percentage, bool,
                                                                           double duration) {
    auto& dimming = *alphaView();
    if (percentage != 0) dimming.setHidden(false);
    std::weak_ptr<UIView> weak = m_alphaView;
    UIView::animate(duration,
                    Base::weakCallback(weak, [percentage](UIView& strong) { strong.setAlpha(percentage); }),
                    // A later change that raised the dimming again keeps it shown.
                    [weak, percentage](bool) {
                        if (auto strong = weak.lock(); strong && percentage == 0 && strong->alpha() == 0)
                            strong->setHidden(true);
                    });
}

void AddressSelectionMapViewController::searchViewTextDidChange(AddressSelectionSearchView&,
                                                                const std::optional<std::string>& text) {
    if (m_presenter) m_presenter->searchTextDidChange(text);
}

void AddressSelectionMapViewController::searchViewDidSelectRowAt(AddressSelectionSearchView&,
                                                                 const Foundation::IndexPath& indexPath) {
    if (!m_presenter) return;
    const auto address = m_presenter->address(indexPath);
    if (!address) return;
    mapView()->setCenterCoordinate({address->latitude, address->longitude}, true);
}

void AddressSelectionMapViewController::searchViewDidTapUseAt(AddressSelectionSearchView&,
                                                              const Foundation::IndexPath& indexPath) {
    if (m_presenter) m_presenter->didSelectViewModel(indexPath);
}

void AddressSelectionMapViewController::searchViewDidTapLocationButton(AddressSelectionSearchView&) {
    if (locationAuthorised()) {
        setMapViewUserLocation();
    } else {
        showLocationDisabledAlert();
    }
}

void AddressSelectionMapViewController::showLocationDisabledAlert() {
    present(locationDisabledAlert(), true);
}

// --- Mixins and the platform's delegates -------------------------------------------------------

std::shared_ptr<UIResponder> AddressSelectionMapViewController::fontTarget() {
    return sharedController();
}

FontHandlingProtocol::FontAction AddressSelectionMapViewController::fontAction() {
    return [](UIResponder& target) { static_cast<AddressSelectionMapViewController&>(target).reloadFont(); };
}

void AddressSelectionMapViewController::adjustLayoutByKeyboardState(bool isShowing, CGRect keyboardFrame,
                                                                    double duration,
                                                                    const Foundation::UserInfo*) {
    addressSelectionSearchView()->adjustLayoutByKeyboardState(isShowing, keyboardFrame, duration);
}

void AddressSelectionMapViewController::regionDidChangeAnimated(MapKit::MKMapView& map, bool) {
    if (m_presenter) m_presenter->regionDidChange(map);
}

void AddressSelectionMapViewController::didChangeAuthorization(CoreLocation::CLLocationManager& manager,
                                                               CLAuthorizationStatus status) {
    const bool allowed = status == CLAuthorizationStatus::authorizedAlways ||
                         status == CLAuthorizationStatus::authorizedWhenInUse;
    if (const auto last = manager.location(); allowed && last)
        mapView()->setRegion(placeRegion(*last), false);
    // Only the first answer moves the map.
    manager.setDelegate({});
}

void AddressSelectionMapViewController::didUpdateLocations(CoreLocation::CLLocationManager& manager,
                                                           const std::vector<CoreLocation::CLLocation>&) {
    manager.stopUpdatingLocation();
}

}  // namespace plexora
