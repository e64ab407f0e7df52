#include "Form/LiveForm/ChildScreens/AddressLocationModifier/AddressLocationModifierController.h"

#include "Alert/MediaPermissions.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <cmath>
#include <cstdio>

namespace plexora {

using namespace UIKit;

namespace {

std::shared_ptr<UILabel> adjusterLabel(CGFloat size, UIFontWeight weight) {
    auto label = UIView::make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(FontManager::shared().customFont(size, weight));
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<UIView> adjusterSeparator(const FormColorConstants::Color& colour) {
    auto separator = UIView::make();
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    separator->setBackgroundColor(colour);
    return separator;
}

std::string coordinateValueText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.6f", value);
    return text;
}

}  // namespace

AddressLocationModifierController::AddressLocationModifierController(
    double latitude, double longitude, std::weak_ptr<AddressLocationModifierDelegate> delegate,
    std::optional<ChildScreenUserInfo> userInfo)
    : m_delegate(std::move(delegate)),
      m_userInfo(std::move(userInfo)),
      m_latitude(latitude),
      m_longitude(longitude) {}

AddressLocationModifierController::~AddressLocationModifierController() = default;

double AddressLocationModifierController::longitudeSpan(double zoomLevel, double mapWidth) {
    return (360 / std::pow(2, zoomLevel - 1)) * (mapWidth / 256);
}

double AddressLocationModifierController::zoomLevel(double longitudeSpan, double mapWidth) {
    return std::log2(360 * (mapWidth / 256) / longitudeSpan) + 1;
}

// --- Parts -----------------------------------------------------------------------------------

const std::shared_ptr<MapKit::MKMapView>& AddressLocationModifierController::mapView() {
    if (!m_mapView) {
        m_mapView = UIView::make<MapKit::MKMapView>();
        m_mapView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_mapView->setDelegate(self<MapKit::MKMapViewDelegate>());
        m_mapView->setShowsUserLocation(true);
        m_mapView->setTintColor(FormAddressColorConstants::mapViewTintColor());
    }
    return m_mapView;
}

const std::shared_ptr<UIView>& AddressLocationModifierController::locationTab() {
    if (!m_locationTab) {
        m_locationTab = UIView::make();
        m_locationTab->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_locationTab->setBackgroundColor(FormAddressColorConstants::locationTabBackgroundColor());
    }
    return m_locationTab;
}

const std::shared_ptr<UIImageView>& AddressLocationModifierController::marker() {
    if (!m_marker) {
        m_marker = UIView::make<UIImageView>(UIImage::named("ic_map_location_marker", frameworkBundle()));
        m_marker->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_marker;
}

const std::shared_ptr<UIView>& AddressLocationModifierController::currentLocationView() {
    if (!m_currentLocationView) {
        m_currentLocationView = UIView::make();
        m_currentLocationView->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto& layer = m_currentLocationView->layer();
        layer.setShadowColor(FormAddressColorConstants::currentLocationViewShadowColor());
        layer.setShadowRadius(3);
        layer.setShadowOffset({0, 2});
        layer.setShadowOpacity(1);
        m_currentLocationView->setClipsToBounds(false);
    }
    return m_currentLocationView;
}

const std::shared_ptr<UIButton>& AddressLocationModifierController::currentLocationButton() {
    if (!m_currentLocationButton) {
        m_currentLocationButton = UIView::make<UIButton>();
        m_currentLocationButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_currentLocationButton->setBackgroundColor(
            FormAddressColorConstants::currentLocationButtonBackgroundColor());
        m_currentLocationButton->layer().setCornerRadius(8);
        m_currentLocationButton->setAccessibilityIdentifier("address.currentlocation");
        m_currentLocationButton->setAccessibilityLabel(KQLocalizedString("maps.label.mylocation"));
        m_currentLocationButton->addTarget(self<AddressLocationModifierController>(),
                                           &AddressLocationModifierController::moveToCurrentLocation,
                                           UIControlEvents::touchUpInside);
        auto image = UIImage::named("ic_map_current_location", frameworkBundle());
        m_currentLocationImageView = UIView::make<UIImageView>(
            image ? image->withRenderingMode(UIImageRenderingMode::alwaysTemplate) : nullptr);
        m_currentLocationImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_currentLocationImageView->setUserInteractionEnabled(false);
    }
    return m_currentLocationButton;
}

const std::shared_ptr<UILabel>& AddressLocationModifierController::hintLabel() {
    if (!m_hintLabel) {
        m_hintLabel = adjusterLabel(14, UIFontWeight::regular);
        m_hintLabel->setText(KQLocalizedString("form.address.message.dragtochoose"));
        m_hintLabel->setTextColor(FormAddressColorConstants::textColor());
    }
    return m_hintLabel;
}

const std::shared_ptr<UILabel>& AddressLocationModifierController::latitudeValueLabel() {
    if (!m_latitudeValueLabel) m_latitudeValueLabel = adjusterLabel(16, UIFontWeight::regular);
    return m_latitudeValueLabel;
}

const std::shared_ptr<UILabel>& AddressLocationModifierController::longitudeValueLabel() {
    if (!m_longitudeValueLabel) m_longitudeValueLabel = adjusterLabel(16, UIFontWeight::regular);
    return m_longitudeValueLabel;
}

const std::shared_ptr<TintButton>& AddressLocationModifierController::updateLocationButton() {
    if (!m_updateLocationButton) {
        m_updateLocationButton = UIView::make<TintButton>();
        m_updateLocationButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_updateLocationButton->setIsSolid(true);
        m_updateLocationButton->layer().setCornerRadius(10);
        m_updateLocationButton->setTitle(KQLocalizedString("form.address.label.updatelocation"));
        m_updateLocationButton->titleLabel()->setFont(
            FontManager::shared().customFont(16, UIFontWeight::regular));
        m_updateLocationButton->addTarget(self<AddressLocationModifierController>(),
                                          &AddressLocationModifierController::updateLocation,
                                          UIControlEvents::touchUpInside);
    }
    return m_updateLocationButton;
}

const std::shared_ptr<CoreLocation::CLLocationManager>& AddressLocationModifierController::locationManager() {
    if (!m_locationManager) {
        m_locationManager = std::make_shared<CoreLocation::CLLocationManager>();
        m_locationManager->setDistanceFilter(CoreLocation::kCLDistanceFilterNone);
        m_locationManager->setDesiredAccuracy(CoreLocation::kCLLocationAccuracyNearestTenMeters);
    }
    return m_locationManager;
}

// --- Life cycle --------------------------------------------------------------------------------

void AddressLocationModifierController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    mapView()->setCenterCoordinate({m_latitude, m_longitude}, false);
    configureView();
    locationManager()->requestWhenInUseAuthorization();
    setValues();
}

void AddressLocationModifierController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    configureBarButtonItem();
}

void AddressLocationModifierController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    if (m_isSetInitially) return;
    m_isSetInitially = true;
    setRestrictedRegion(false);
}

void AddressLocationModifierController::configureBarButtonItem() {
    auto navigation = navigationController();
    if (!navigation || !navigation->presentingViewController() || navigation->viewControllers().size() != 1)
        return;
    std::weak_ptr<AddressLocationModifierController> weak = self<AddressLocationModifierController>();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback(weak, [](AddressLocationModifierController& screen, UIBarButtonItem&) {
            screen.leftBarButtonAction();
        })));
}

void AddressLocationModifierController::configureView() {
    auto& root = *view();
    root.setBackgroundColor(FormAddressColorConstants::backgroundColor());
    auto& map = *mapView();
    auto& tab = *locationTab();
    auto& pin = *marker();
    auto& holder = *currentLocationView();
    auto& button = *currentLocationButton();
    auto& buttonImage = *m_currentLocationImageView;
    auto& hint = *hintLabel();
    m_topSeparator = adjusterSeparator(FormAddressColorConstants::thickSeparatorColor());
    m_middleSeparator = adjusterSeparator(FormAddressColorConstants::thinSeparatorColor());
    m_bottomSeparator = adjusterSeparator(FormAddressColorConstants::thinSeparatorColor());
    m_latitudeLabel = adjusterLabel(14, UIFontWeight::medium);
    m_latitudeLabel->setText(KQLocalizedString("form.address.label.latitude"));
    m_latitudeLabel->setTextColor(FormAddressColorConstants::textColor());
    m_longitudeLabel = adjusterLabel(14, UIFontWeight::medium);
    m_longitudeLabel->setText(KQLocalizedString("form.address.label.longitude"));
    m_longitudeLabel->setTextColor(FormAddressColorConstants::textColor());
    auto& latitudeValue = *latitudeValueLabel();
    auto& longitudeValue = *longitudeValueLabel();
    auto& update = *updateLocationButton();
    const auto shown = plexora::theme(*this);
    const auto tint = shown ? getThemeColour(*shown, false) : std::nullopt;
    update.setTintColor(tint ? *tint : root.tintColor());
    update.configure();

    root.addSubview(m_mapView);
    root.addSubview(m_locationTab);
    root.addSubview(m_marker);
    root.addSubview(m_currentLocationView);
    holder.addSubview(m_currentLocationButton);
    button.addSubview(m_currentLocationImageView);
    for (const auto& part : {m_topSeparator, std::static_pointer_cast<UIView>(m_hintLabel), m_middleSeparator,
                             std::static_pointer_cast<UIView>(m_latitudeLabel),
                             std::static_pointer_cast<UIView>(m_longitudeLabel),
                             std::static_pointer_cast<UIView>(m_latitudeValueLabel),
                             std::static_pointer_cast<UIView>(m_longitudeValueLabel), m_bottomSeparator,
                             std::static_pointer_cast<UIView>(m_updateLocationButton)})
        tab.addSubview(part);
    const auto& tabSafe = *tab.safeAreaLayoutGuide();
    auto updateHeight = update.heightAnchor().constraintGreaterThanOrEqualToConstant(50);
    activateConstraints({
        horizontalEdgesEqual(map, root),
        {map.topAnchor().constraintEqualTo(root.safeAreaLayoutGuide()->topAnchor())},
        horizontalEdgesEqual(tab, root),
        {tab.bottomAnchor().constraintEqualTo(root.bottomAnchor()),
         tab.topAnchor().constraintEqualTo(map.bottomAnchor()),
         pin.centerXAnchor().constraintEqualTo(map.centerXAnchor()),
         pin.bottomAnchor().constraintEqualTo(map.centerYAnchor()),
         holder.topAnchor().constraintEqualTo(map.topAnchor(), 10),
         holder.trailingAnchor().constraintEqualTo(map.trailingAnchor(), -10)},
        edgesEqual(button, holder),
        {button.widthAnchor().constraintEqualToConstant(45),
         button.heightAnchor().constraintEqualTo(button.widthAnchor())},
        centersEqual(buttonImage, button),
        {buttonImage.heightAnchor().constraintEqualToConstant(20),
         buttonImage.widthAnchor().constraintEqualTo(buttonImage.heightAnchor()),
         buttonImage.topAnchor().constraintGreaterThanOrEqualTo(button.topAnchor()),
         buttonImage.leadingAnchor().constraintGreaterThanOrEqualTo(button.leadingAnchor())},
        horizontalEdgesEqual(*m_topSeparator, tab),
        {m_topSeparator->topAnchor().constraintEqualTo(tab.topAnchor()),
         m_topSeparator->heightAnchor().constraintEqualToConstant(1)},
        horizontalEdgesEqual(hint, tabSafe, 15),
        {hint.topAnchor().constraintEqualTo(tab.topAnchor(), 15)},
        horizontalEdgesEqual(*m_middleSeparator, hint),
        {m_middleSeparator->bottomAnchor().constraintEqualTo(hint.bottomAnchor(), 15),
         m_middleSeparator->heightAnchor().constraintEqualToConstant(1),
         m_latitudeLabel->leadingAnchor().constraintEqualTo(hint.leadingAnchor()),
         m_latitudeLabel->topAnchor().constraintEqualTo(m_middleSeparator->bottomAnchor(), 15),
         m_longitudeLabel->leadingAnchor().constraintEqualTo(m_latitudeLabel->trailingAnchor(), 15),
         m_longitudeLabel->topAnchor().constraintEqualTo(m_latitudeLabel->topAnchor()),
         m_longitudeLabel->trailingAnchor().constraintEqualTo(hint.trailingAnchor()),
         m_longitudeLabel->widthAnchor().constraintEqualTo(m_latitudeLabel->widthAnchor())},
        horizontalEdgesEqual(latitudeValue, *m_latitudeLabel),
        {latitudeValue.topAnchor().constraintEqualTo(m_latitudeLabel->bottomAnchor(), 5),
         latitudeValue.bottomAnchor().constraintEqualTo(m_bottomSeparator->topAnchor(), -15)},
        horizontalEdgesEqual(longitudeValue, *m_longitudeLabel),
        verticalEdgesEqual(longitudeValue, latitudeValue),
        horizontalEdgesEqual(*m_bottomSeparator, hint),
        {m_bottomSeparator->heightAnchor().constraintEqualToConstant(1)},
        horizontalEdgesEqual(update, hint),
        {update.topAnchor().constraintEqualTo(m_bottomSeparator->bottomAnchor(), 10), updateHeight,
         update.bottomAnchor().constraintEqualTo(tabSafe.bottomAnchor(), -10)},
    });
}

void AddressLocationModifierController::setValues() {
    latitudeValueLabel()->setText(coordinateValueText(m_latitude));
    longitudeValueLabel()->setText(coordinateValueText(m_longitude));
}

// --- The map -----------------------------------------------------------------------------------

void AddressLocationModifierController::setRestrictedRegion(bool animated) {
    const double width = mapView()->frame().size.width;
    m_mapView->setRegion({{m_latitude, m_longitude}, {0, longitudeSpan(restrictedZoomLevel, width)}},
                         animated);
}

void AddressLocationModifierController::regionDidChangeAnimated(MapKit::MKMapView& map, bool) {
    if (!m_isSetInitially) return;
    const auto region = map.region();
    if (region.center.latitude == m_latitude && region.center.longitude == m_longitude) return;
    m_latitude = region.center.latitude;
    m_longitude = region.center.longitude;
    setValues();
    // Zooming in is free; zooming out beyond the limit springs back.
    const double width = map.frame().size.width;
    if (zoomLevel(region.span.longitudeDelta, width) < restrictedZoomLevel) setRestrictedRegion(true);
}

void AddressLocationModifierController::moveToCurrentLocation() {
    const auto& location = mapView()->userLocation()->location();
    if (!location) {
        showLocationDisabledPrompt();
        return;
    }
    const auto at = location->coordinate();
    const auto centre = m_mapView->centerCoordinate();
    if (at.latitude == centre.latitude && at.longitude == centre.longitude) return;
    m_mapView->setCenterCoordinate(at, true);
}

void AddressLocationModifierController::showLocationDisabledPrompt() {
    present(locationDisabledAlert(), true);
}

// --- Closing -----------------------------------------------------------------------------------

void AddressLocationModifierController::close() {
    auto navigation = navigationController();
    if (navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(true);
    } else {
        dismiss(true);
    }
}

void AddressLocationModifierController::leftBarButtonAction() {
    close();
}

void AddressLocationModifierController::updateLocation() {
    // The screen may go with the close: keep what the delegate needs.
    const auto delegate = m_delegate.lock();
    const double latitude = m_latitude;
    const double longitude = m_longitude;
    const auto userInfo = m_userInfo;
    close();
    if (delegate) delegate->updateLocation(latitude, longitude, userInfo);
}

}  // namespace plexora
