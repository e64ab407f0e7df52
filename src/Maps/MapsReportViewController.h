#pragma once
// The map report's screen: the map with the report's records as pins (one
// per place), a column of buttons (place search, my location, map type), and
// the footer bar that counts the records or offers to fetch the area the
// user moved to. A pin opens its records in a draggable sheet on phones (a
// pop-over on tablets). The first fetch waits for the device's first
// position, or for the country's when the device finds none.

#include "Maps/MapDistanceUnit.h"
#include "Maps/MapFooter.h"
#include "Maps/MapsProtocols.h"
#include "MapsSearch/MapSearchProtocols.h"
#include "UIKit/Forward.h"

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Report/QuickView/Layout/MapReportViewController.h"
#include "Report/QuickView/Layout/ReportLayoutProtocols.h"
#include "Report/ReportFooter/ReportFooterPresenter.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include "RIRavaRodidirov/Component.h"

#include "CoreLocation/CLLocationManager.h"
#include "Foundation/Timer.h"
#include "MapKit/MKMapView.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ComponentUIDelegate;
class CustomFilterTitleList;
class MapSearchView;
class TintButton;

class MapsReportViewController final : public ParentViewController,
                                       public MapsViewProtocol,
                                       public ErrorHandling<MapsReportViewController>,
                                       public NavigationTitle<MapsReportViewController>,
                                       public BaseReportViewControllerProtocol,
                                       public MapReportViewControllerDelegate,
                                       public MapSearchProtocol,
                                       public MapKit::MKMapViewDelegate,
                                       public CoreLocation::CLLocationManagerDelegate,
                                       public UIKit::UIGestureRecognizerDelegate,
                                       public UIKit::UIPopoverPresentationControllerDelegate {
public:
    // Seconds the first records wait for a position fix before the map
    // fetches without one.
    static constexpr double locationWaitSeconds = 10;
    // Seconds the sheet takes to move.
    static constexpr double duration = 0.2;
    // What the sheet's dimmed area shows while a list is open.
    static constexpr float blurOpacity = 0.15f;

    MapsReportViewController();
    ~MapsReportViewController() override;

    const std::shared_ptr<MapsPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<MapsPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::optional<RIRavaRodidirov::Component>& component() const { return m_component; }
    void setComponent(std::optional<RIRavaRodidirov::Component> component) {
        m_component = std::move(component);
    }
    std::shared_ptr<ComponentUIDelegate> componentUIDelegate() const { return m_componentUIDelegate.lock(); }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }

    // --- What the screen holds and shows ---------------------------------------
    MapDistanceUnit unit() const { return m_unit; }
    double radius() const { return m_radius; }
    const std::optional<CoreLocation::CLLocation>& location() const { return m_location; }
    const std::optional<CoreLocation::CLLocation>& deviceLocation() const { return m_deviceLocation; }
    bool isUserDraggedTheMap() const { return m_isUserDraggedTheMap; }
    const std::optional<MapsDatasource>& dataSource() const { return m_dataSource; }
    const std::optional<ReportServiceOperations>& reportOperation() const { return m_reportOperation; }
    const std::shared_ptr<MapReportViewController>& recordLister() const { return m_recordLister; }
    const std::shared_ptr<MapKit::MKAnnotationView>& selectedView() const { return m_selectedView; }
    bool isFooterRecordCountHidden() const { return m_isFooterRecordCountHidden; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& footerHeightConstraint() const {
        return m_footerHeightConstraint;
    }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& recentListHolderTopConstraint() const {
        return m_recentListHolderTopConstraint;
    }
    const std::shared_ptr<UIKit::UIPanGestureRecognizer>& blurViewPanGesture() const {
        return m_blurViewPanGesture;
    }
    const std::shared_ptr<UIKit::UIPanGestureRecognizer>& recordListerPanGesture() const {
        return m_recordListerPanGesture;
    }
    const std::shared_ptr<CoreLocation::CLLocationManager>& locationManager();
    const std::shared_ptr<MapKit::MKMapView>& mapView();
    const std::shared_ptr<MapFooter>& footerView();
    const std::shared_ptr<UIKit::UIButton>& holderView();
    const std::shared_ptr<TintButton>& searchIconView();
    const std::shared_ptr<TintButton>& myLocationView();
    const std::shared_ptr<TintButton>& mapViewTypeBtn();
    const std::shared_ptr<MapSearchView>& searchView();
    const std::shared_ptr<UIKit::UIView>& blurView();
    const std::shared_ptr<UIKit::UIView>& recordListerHolder();
    const std::shared_ptr<UIKit::UIView>& draggingIndicator();
    // The custom filters under the title, which the screen's title list answers.
    const std::shared_ptr<DropDownController>& dropDownController();

    // --- Life cycle ---------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    std::string className() const override { return "MapsReportViewController"; }

    // --- Building and the sheet ------------------------------------------------------
    void addMapView();
    void addPanGestureToMapView();
    void configureLocationManager();
    void addSearchAndMyLocationIcon();
    void addSearchView();
    void addFooterView();
    void addBlurView();
    void addRecordListHolder();
    void addIndicatorView();
    void addRecordListView(const std::shared_ptr<QuickViewDataSource>& dataSource);
    void setInitialRecordListerHeight();
    void updateNavigationBar(const MapsDatasource& dataSource);
    void configureNavigationBar();
    void removeSearchView();
    void showMapView();
    void animateHeight(UIKit::CGPoint velocity);
    void moveToTop();
    void moveToMiddle();
    void moveToBottom();
    void dismissRecordList();
    void iPadDismiss();
    void didChangeOrientation();

    // --- Actions ----------------------------------------------------------------------
    void footerFetch();
    void addTapped();
    void filterTapped();
    void searchTapped();
    void currentLocationTapped();
    void mapViewTypeTapped();

    // --- Region ---------------------------------------------------------------------
    // The radius in metres.
    double radiusInMeters() const;
    double convertCLLocationDistanceToComponentUnit(double radiusInCLLocationDistance) const;
    // Half the visible height of the map on the ground, in the report's unit.
    void updateVisibleRadius();
    void updateMapRegion(const CoreLocation::CLLocation& location, double mapRadius);
    // The records kept for pins: the first at each place (one metre apart at least).
    static std::vector<MapRecord> uniqueAnnotations(const std::vector<MapRecord>& records);

    // --- Location, search and directions --------------------------------------------------
    // Whether the device refuses to say where it is.
    static bool isLocationRefused();
    // No position came (refused, failed or too late): the footer says why
    // and the first records are fetched around the map's centre (or the
    // report's own centre) instead.
    void fetchWithoutLocation(const std::string& noteKey);
    void setCurrentLocation();
    void showAlertToEnableLocation();
    // The tablet's record list closed by a tap outside it: its pin is deselected.
    void didDismissPopover();
    void presentationControllerDidDismiss(UIKit::UIPresentationController&) override { didDismissPopover(); }

    // --- MapsViewProtocol -------------------------------------------------------------
    std::shared_ptr<MapReportViewController> mapListView() const override { return m_recordLister; }
    void loadMap(const MapsDatasource& dataSource) override;
    void reloadMap(const MapsDatasource& dataSource, const ReportServiceOperations& reportOperation) override;
    void moveToCurrentLocation() override;
    void showFooterLoader() override;
    void hideFooterLoader(const std::string& footerTitle) override;
    void updateFooterTitleAsSearch(const std::string& title) override;
    void showSearchView() override;
    void showRecordList(const std::shared_ptr<QuickViewDataSource>& dataSource) override;
    void dismissMapView() override;
    void prepareMapViewToShowError() override;
    void showPositionUnknown() override;
    void showMapViewWithType(MapViewType type) override;
    using ActionLoadingProtocol::completeLoading;
    using ActionLoadingProtocol::hideActionLoader;
    void showActionLoader(const std::optional<std::string>& message) override {
        ActionLoadingProtocol::showActionLoader(message);
    }
    using BaseReportViewControllerProtocol::didSelect;
    void showActionLoader() override { ActionLoadingProtocol::showActionLoader(); }
    void hideActionLoader(bool animated) override { ActionLoadingProtocol::hideActionLoader(animated); }
    void hideContentLoader() override {}
    void handle(const Base::Error& error) override { ErrorHandlingProtocol::handle(error); }
    std::shared_ptr<UIKit::UIView> rootView() override { return view(); }
    void hideAllLoaders() override {}
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                         std::function<void()> completion) override {
        ActionLoadingProtocol::completeLoading(message, type, std::move(completion));
    }
    void networkFailureReloadData() override;
    void refreshView();

    // --- The record list ---------------------------------------------------------------
    void didInteract(const ReportInteraction& interaction) override;
    void performRecordAction(const ReportAction& action,
                             const RIRavaRodidirov::Reports::Record& record) override;
    void showAlertToShowGetDirection(const RIRavaRodidirov::Reports::Record& record) override;
    // --- The report filter's answer ---
    void updateView(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems) override;
    void showActionLoading(const std::optional<std::string>& message) override;

    // --- The title's custom filters ---------------------------------------------------------
    // The title tapped on a toolbar: the filters as an action sheet.
    void toolbarTitleViewTapped();

    // --- Place search -------------------------------------------------------------------
    void searchCancelTapped() override;
    void myLocationTapped() override;
    void didSelectLocation(const CoreLocation::CLLocation& location) override;

    // --- Map, location and gestures ------------------------------------------------------------
    std::shared_ptr<MapKit::MKAnnotationView> viewFor(
        MapKit::MKMapView& mapView, const std::shared_ptr<MapKit::MKAnnotation>& annotation) override;
    void didAdd(MapKit::MKMapView& mapView,
                const std::vector<std::shared_ptr<MapKit::MKAnnotationView>>& views) override;
    void didSelect(MapKit::MKMapView& mapView, MapKit::MKAnnotationView& view) override;
    void didDeselect(MapKit::MKMapView& mapView, MapKit::MKAnnotationView& view) override;
    void regionDidChangeAnimated(MapKit::MKMapView& mapView, bool animated) override;
    void didUpdateLocations(CoreLocation::CLLocationManager& manager,
                            const std::vector<CoreLocation::CLLocation>& locations) override;
    void didFailWithError(CoreLocation::CLLocationManager& manager, const Base::Error& error) override;
    bool shouldRecognizeSimultaneously(UIKit::UIGestureRecognizer&, UIKit::UIGestureRecognizer&) override {
        return true;
    }

private:
    void willDragMapView(UIKit::UIGestureRecognizer& gesture);
    void sheetPanned(UIKit::UIGestureRecognizer& gesture, bool onList);
    void initialConfiguration(const MapsDatasource& dataSource);
    void configureInitialLocationAndRadius(const MapsDatasource& dataSource);
    void rebuildPins(const MapsDatasource& dataSource);
    void addAnnotationToMapView(const MapRecord& recordInfo);
    void setFooterOpen(bool open);
    void deselectFirstAnnotation();
    std::optional<UIKit::UIColor> themeColour();
    template <typename T>
    std::shared_ptr<T> self() {
        return sharedAs<MapsReportViewController>();
    }

    std::shared_ptr<MapsPresenterProtocol> m_presenter;
    std::optional<RIRavaRodidirov::Component> m_component;
    MapDistanceUnit m_unit = MapDistanceUnit::Mile;
    double m_radius = 100;
    std::shared_ptr<MapReportViewController> m_recordLister;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::optional<ReportServiceOperations> m_reportOperation;
    std::shared_ptr<CoreLocation::CLLocationManager> m_locationManager;
    std::optional<CoreLocation::CLLocation> m_deviceLocation;
    std::optional<CoreLocation::CLLocation> m_location;
    // Stops waiting for a first position fix.
    std::shared_ptr<Foundation::Timer> m_locationWait;
    // Why the map shows no records around the device: told under the count.
    std::optional<std::string> m_locationNote;
    bool m_isUserDraggedTheMap = false;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_blurViewPanGesture;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_recordListerPanGesture;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_blurViewTapGesture;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_recentListHolderTopConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_blurViewBottomConstraint;
    UIKit::CGFloat m_diff = 0;
    std::optional<MapsDatasource> m_dataSource;
    std::shared_ptr<MapKit::MKAnnotationView> m_selectedView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_footerHeightConstraint;
    bool m_isFooterRecordCountHidden = false;
    std::shared_ptr<MapKit::MKMapView> m_mapView;
    std::shared_ptr<MapFooter> m_footerView;
    std::shared_ptr<UIKit::UIButton> m_holderView;
    std::shared_ptr<UIKit::UIButton> m_iconsHolderView;
    std::shared_ptr<TintButton> m_searchIconView;
    std::shared_ptr<UIKit::UIView> m_horizontalSeparatorView;
    std::shared_ptr<TintButton> m_myLocationView;
    std::shared_ptr<UIKit::UIView> m_horizontalSeparatorView2;
    std::shared_ptr<TintButton> m_mapViewTypeBtn;
    std::shared_ptr<MapSearchView> m_searchView;
    std::shared_ptr<UIKit::UIView> m_blurView;
    std::shared_ptr<UIKit::UIView> m_recordListerHolder;
    std::shared_ptr<UIKit::UIView> m_draggingIndicator;
    // Its answers reach the screen, which owns it.
    std::shared_ptr<CustomFilterTitleList> m_titleFilters;
};

}  // namespace plexora
