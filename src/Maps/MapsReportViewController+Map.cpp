// The map report screen's data side: loads and reloads become pins (one per
// place, new ones dropping in), a pin opens its records, a moved map offers
// a refetch, the footer follows each fetch, errors clear the screen; and its
// location side: the first position starts the first fetch, my location,
// the place search hand-off, directions and the map type.
#include "Maps/MapsReportViewController.h"

#include "Constants/MapsColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Image.h"
#include "Maps/Annotation.h"
#include "Maps/AnnotationView.h"
#include "Maps/IconView.h"
#include "Maps/MapsInteractor.h"
#include "Maps/MapsReportViewHelper.h"
#include "Maps/MapsViewConstants.h"
#include "Maps/MapsViewTypeController.h"
#include "MapsSearch/MapSearchView.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Extensions/UIColor+Utilities.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "CoreLocation/CLGeocoder.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"

#include <cmath>

namespace plexora {

using namespace UIKit;
using CoreLocation::CLLocation;
using RIRavaRodidirov::Reports::Location;

namespace {

Location mapsLocation(CoreLocation::CLLocationCoordinate2D coordinate) {
    return {coordinate.latitude, coordinate.longitude};
}

// Draws the icon view with its label into an image, since a marker takes its glyph as an image and
// not as a view. The view lives just for this call.
std::shared_ptr<UIImage> mapsGlyph(const IconViewModel& model) {
    IconView icon(model);
    icon.addSubview(IconView::label(model));
    return asImage(icon);
}

}  // namespace

// --- Loads ----------------------------------------------------------------------------------

void MapsReportViewController::loadMap(const MapsDatasource& dataSource) {
    // A stored data source marks the first load as done: didFailWithError and fetchWithoutLocation
    // then start no fetch, and didUpdateLocations no longer asks for the first load.
    m_dataSource = dataSource;
    // Cleared before initialConfiguration moves the region, so that regionDidChangeAnimated
    // doesn't take the programmed move for a drag and offer a refetch.
    m_isUserDraggedTheMap = false;
    initialConfiguration(dataSource);
    if (auto page = m_componentUIDelegate.lock()) page->updateReportHeight(0);
}

void MapsReportViewController::initialConfiguration(const MapsDatasource& dataSource) {
    updateNavigationBar(dataSource);
    // Has to come before the region is set, because it may replace the centre, radius and unit
    // that the next steps work with.
    configureInitialLocationAndRadius(dataSource);
    // The centre is either the report's fixed one or a position found earlier. With neither, the
    // map keeps its region and just the pins are built. The presenter is told here directly, as
    // regionDidChangeAnimated returns early while the drag flag is off.
    if (m_location) {
        updateMapRegion(*m_location, radiusInMeters());
        if (m_presenter) m_presenter->mapRegionWillUpdate(mapsLocation(m_location->coordinate()), m_radius);
    }
    rebuildPins(dataSource);
}

void MapsReportViewController::configureInitialLocationAndRadius(const MapsDatasource& dataSource) {
    const auto& settings = dataSource.mapReport.mapInfo;
    // A report without map settings is measured in miles and leaves m_radius and m_location as
    // they were.
    if (!settings) {
        m_unit = MapDistanceUnit::Mile;
        return;
    }
    m_radius = settings->distance;
    // The fixed centre needs the flag and both coordinates. If one is missing, m_location keeps
    // its earlier value, for instance the device's position that started the fetch.
    if (settings->hasFixedCentre && settings->latitude && settings->longitude)
        m_location = CLLocation(*settings->latitude, *settings->longitude);
    m_unit = settings->unit == RIRavaRodidirov::MapComponentInfo::DistanceUnit::kilometres
                 ? MapDistanceUnit::KiloMeter
                 : MapDistanceUnit::Mile;
}

// Unlike loadMap, a reload leaves centre, radius, unit and region alone, so a map that was moved
// by hand stays where it is while its pins are replaced.
void MapsReportViewController::reloadMap(const MapsDatasource& dataSource,
                                         const ReportServiceOperations& reportOperation) {
    m_dataSource = dataSource;
    m_reportOperation = reportOperation;
    m_isUserDraggedTheMap = false;
    updateNavigationBar(dataSource);
    rebuildPins(dataSource);
    if (auto page = m_componentUIDelegate.lock()) page->updateReportHeight(0);
    // The open list belongs to a pin that rebuildPins may just have removed, so it is closed. A
    // reload after a custom action leaves it open.
    if (m_selectedView && !reportOperation.is<ReportServiceOperations::CustomAction>()) dismissRecordList();
}

// Thins the records to one per place, where the first record at a place wins and lends the pin its
// icon. Distances are in metres and truncated, so anything nearer than one metre to a kept place
// counts as the same: 0.4 m becomes 0 and is dropped, 1.7 m becomes 1 and is kept. Comparison is
// with kept places alone: with B 0.6 m and C 1.2 m from A on one line, B goes but C stays, though
// C is 0.6 m from B.
std::vector<MapRecord> MapsReportViewController::uniqueAnnotations(const std::vector<MapRecord>& records) {
    std::vector<MapRecord> kept;
    std::vector<CLLocation> places;
    for (const auto& record : records) {
        const CLLocation here(record.latitude, record.longitude);
        const bool apart = std::all_of(places.begin(), places.end(), [&](const CLLocation& place) {
            return std::trunc(place.distance(here)) != 0;
        });
        if (!apart) continue;
        kept.push_back(record);
        places.push_back(here);
    }
    return kept;
}

void MapsReportViewController::rebuildPins(const MapsDatasource& dataSource) {
    // A missing array means the pins stay untouched, whereas an empty one clears them.
    if (!dataSource.shouldMarkRecordArray) return;
    auto& map = *mapView();
    // The old annotations are held in a copy, because they are compared with the new ones after
    // being taken off the map.
    const auto previous = map.annotations();
    map.removeAnnotations(previous);
    for (const auto& record : uniqueAnnotations(*dataSource.shouldMarkRecordArray))
        addAnnotationToMapView(record);
    // Pins that stay where they were show without dropping in again.
    const auto now = map.annotations();
    // Old and new pins match on exactly equal coordinates, without the one metre tolerance of
    // uniqueAnnotations. A match is marked visible, which makes didAdd skip its drop. Annotations
    // of another class, such as the user's position, are passed over.
    for (const auto& before : previous) {
        auto* old = dynamic_cast<Annotation*>(before.get());
        if (!old) continue;
        for (const auto& after : now) {
            auto* pin = dynamic_cast<Annotation*>(after.get());
            if (pin && pin->coordinate() == old->coordinate()) pin->setVisible(true);
        }
    }
}

void MapsReportViewController::addAnnotationToMapView(const MapRecord& recordInfo) {
    // The icon is all or nothing: a record with a name and background but no icon colour passes
    // none of the three on, and viewFor then uses the default glyph.
    const bool hasIcon = recordInfo.iconName && recordInfo.iconBGColor && recordInfo.iconColor;
    auto pin = std::make_shared<Annotation>(
        CoreLocation::CLLocationCoordinate2D{recordInfo.latitude, recordInfo.longitude},
        hasIcon ? recordInfo.iconName : std::nullopt, hasIcon ? recordInfo.iconBGColor : std::nullopt,
        hasIcon ? recordInfo.iconColor : std::nullopt);
    // This doesn't take the pin off the screen; it is the mark by which didAdd knows that the pin
    // still has to drop in. It is set before the map gets the pin.
    pin->setVisible(false);
    mapView()->addAnnotation(pin);
}

// --- Pins -------------------------------------------------------------------------------------

std::shared_ptr<MapKit::MKAnnotationView> MapsReportViewController::viewFor(
    MapKit::MKMapView&, const std::shared_ptr<MapKit::MKAnnotation>& annotation) {
    RIRavaRodidirov::printOnDebug("viewFor annotation");
    if (auto* user = dynamic_cast<MapKit::MKUserLocation*>(annotation.get())) {
        user->setTitle(std::string());
        // Returning no view makes the map draw its own marker for the user's position.
        return nullptr;
    }
    auto* pin = dynamic_cast<Annotation*>(annotation.get());
    if (!pin) return nullptr;
    auto marker = UIView::make<MarkerView>(annotation, mapsAnnotationReuseIdentifier);
    if (pin->iconName() && pin->iconBGColor() && pin->iconColor()) {
        // One model serves both glyphs. The normal one is drawn before the rectangle and font size
        // are changed for the selected one, so the order of these steps matters.
        IconViewModel model{
            *pin->iconName(),  *pin->iconBGColor(),
            *pin->iconColor(), {0, 0, MapsViewConstants::iconWidth, MapsViewConstants::iconHeight},
            "nucleo-solid",    MapsViewConstants::fontSize,
            IconType::solid};
        marker->setGlyphImage(mapsGlyph(model));
        model.rect = {0, 0, MapsViewConstants::iconSelWidth, MapsViewConstants::iconSelHeight};
        model.fontSize = MapsViewConstants::fontSizeSel;
        marker->setSelectedGlyphImage(mapsGlyph(model));
        // A colour that is no hexadecimal keeps the marker's own.
        if (auto tint = hexString(*pin->iconBGColor(), 1)) marker->setMarkerTintColor(tint);
        if (auto glyph = hexString(*pin->iconColor(), 1)) marker->setGlyphTintColor(glyph);
        return marker;
    }
    if (m_presenter) {
        // Several records can share a pin, since uniqueAnnotations keeps one per place. One record
        // gives the single glyph, two or more the multiple one. Pins with their own icon have
        // returned by now and don't show this difference.
        const bool several = m_presenter->mapRecordsForLocation(mapsLocation(pin->coordinate())).size() >= 2;
        marker->setGlyphImage(
            templateImage(several ? SharedAssets::icMapDefaultIconMultiple : SharedAssets::icMapDefaultIcon));
        marker->setSelectedGlyphImage(templateImage(several ? SharedAssets::icMapDefaultIconMultipleSel
                                                            : SharedAssets::icMapDefaultIconSel));
    }
    // Applied without a presenter too, in which case the marker keeps its stock glyph in this
    // colour.
    marker->setMarkerTintColor(MapsViewConstants::mapDefaultIconColor());
    return marker;
}

// Lets new pins fall into place. A pin's final frame is noted, the view is put just above the
// visible part of the map, and an animation takes it back. With the visible top at 0, a height of
// 40 and a final y of 300, it starts at y -40 and travels 340 points in half a second.
void MapsReportViewController::didAdd(MapKit::MKMapView& map,
                                      const std::vector<std::shared_ptr<MapKit::MKAnnotationView>>& views) {
    RIRavaRodidirov::printOnDebug("didAdd views");
    const CGRect visible = map.annotationVisibleRect();
    for (const auto& pinView : views) {
        if (dynamic_cast<MapKit::MKUserLocation*>(pinView->annotation().get())) {
            // A disabled annotation view can't be selected, so tapping the user's own position
            // doesn't reach didSelect.
            pinView->setEnabled(false);
            continue;
        }
        auto* pin = dynamic_cast<Annotation*>(pinView->annotation().get());
        if (!pin || pin->isVisible()) continue;
        const CGRect end = pinView->frame();
        pinView->setFrame({end.origin.x, visible.minY() - end.height(), end.width(), end.height()});
        UIView::animate(0.5, 0, UIViewAnimationOptions::curveEaseInOut,
                        [pinView, end] { pinView->setFrame(end); });
    }
}

void MapsReportViewController::didSelect(MapKit::MKMapView& map, MapKit::MKAnnotationView& pinView) {
    RIRavaRodidirov::printOnDebug("didSelect view");
    // Kept for reloadMap, which takes a set m_selectedView as the sign that a record list may need
    // closing.
    m_selectedView = std::static_pointer_cast<MapKit::MKAnnotationView>(pinView.sharedView());
    auto* pin = dynamic_cast<Annotation*>(pinView.annotation().get());
    if (!pin) return;
    // Off the iPad, a pin in the lower half is moved to the centre at the same zoom. In a view 800
    // points high, a pin at y 500 is centred, while one at y 400 or above stays put.
    if (!isPadIdiom()) {
        const CGPoint at = map.convertToPoint(pin->coordinate(), &map);
        if (at.y > view()->bounds().height() / 2) map.setRegion({pin->coordinate(), map.region().span}, true);
    }
    if (m_presenter) m_presenter->onSelectLocationInMapView(mapsLocation(pin->coordinate()));
}

// m_selectedView stays set here, so reloadMap can still close the record list after the pin has
// lost its selection.
void MapsReportViewController::didDeselect(MapKit::MKMapView&, MapKit::MKAnnotationView&) {
    RIRavaRodidirov::printOnDebug("didDeselect view");
}

void MapsReportViewController::showRecordList(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    addRecordListView(dataSource);
    if (m_blurView) {
        // The dimming view is captured by itself rather than through the screen, so the animation
        // doesn't depend on the screen's member staying set.
        UIView::animate(0.4, 0, 0.7, 0.4, UIViewAnimationOptions::curveEaseOut,
                        [dimmed = m_blurView] { dimmed->layer().setOpacity(blurOpacity); });
    }
}

// --- A moved map ------------------------------------------------------------------------------

void MapsReportViewController::regionDidChangeAnimated(MapKit::MKMapView& map, bool) {
    RIRavaRodidirov::printOnDebug("regionDidChangeAnimated");
    // Moves made by the code itself, such as those on load, end here unless a drag has been noted
    // since the last load or reload.
    if (!m_isUserDraggedTheMap) return;
    // With the record count hidden, hideFooterLoader folds the footer away, so it has to be opened
    // again before the presenter hears of the move.
    if (m_isFooterRecordCountHidden) setFooterOpen(true);
    // Comes before the presenter calls because m_radius is handed over with the new centre.
    // m_location isn't changed by a drag.
    updateVisibleRadius();
    if (!m_presenter) return;
    m_presenter->mapRegionChanged();
    m_presenter->mapRegionWillUpdate(mapsLocation(map.centerCoordinate()), m_radius);
}

// Folds the footer by setting its height constraint to 0. The new constant takes effect at layout,
// so running layoutIfNeeded inside the animation is what makes the change slide. Before the
// constraint exists, the call does nothing.
void MapsReportViewController::setFooterOpen(bool open) {
    if (!m_footerHeightConstraint) return;
    m_footerHeightConstraint->setConstant(open ? MapsViewConstants::footerHeight : 0);
    UIView::animate(0.2, 0, UIViewAnimationOptions::curveLinear, [root = view()] { root->layoutIfNeeded(); });
}

// --- Footer ---------------------------------------------------------------------------------------

void MapsReportViewController::updateFooterTitleAsSearch(const std::string& title) {
    footerView()->setFooterMode(MapFooter::MapFooterType::FetchRecord);
    footerView()->footerTextAsSearch(title);
}

void MapsReportViewController::showFooterLoader() {
    footerView()->showLoader();
}

void MapsReportViewController::hideFooterLoader(const std::string& footerTitle) {
    if (m_isFooterRecordCountHidden) setFooterOpen(false);
    view()->setBackgroundColor(MapsColorConstants::viewBGColor());
    std::string shown = m_isFooterRecordCountHidden ? std::string() : footerTitle;
    // The location note follows the title after a dot: "12 records" with the note "Location off"
    // reads "12 records · Location off". The note remains for later fetches until a position
    // arrives or a place is chosen.
    if (m_locationNote) shown = shown.empty() ? *m_locationNote : shown + " · " + *m_locationNote;
    footerView()->hideLoader(shown, !m_isFooterRecordCountHidden || m_locationNote);
}

// --- Errors and refreshes ------------------------------------------------------------------------

void MapsReportViewController::prepareMapViewToShowError() {
    // The carrier lets go of the loading card before the card leaves the view, so it doesn't hold
    // on to one that is no longer shown.
    auto& carrier = holder(*this);
    if (auto card = carrier.actionLoadingView()) {
        carrier.setActionLoadingView(nullptr);
        card->removeFromSuperview();
    }
    view()->setBackgroundColor(MapsColorConstants::viewBGColor());
    // A copy of the list is walked, as removing a subview changes the view's own list during the
    // loop.
    const auto subviews = view()->subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
    // The sheet's list went with the view; its controller goes too.
    if (m_recordLister && m_recordLister->parent().get() == this) m_recordLister->removeFromParent();
}

// Picks the note by cause: one text when location access is refused, another when access isn't
// refused but no position came. If a report is already loaded, fetchWithoutLocation leaves it
// alone.
void MapsReportViewController::showPositionUnknown() {
    fetchWithoutLocation(isLocationRefused() ? "maps.message.locationoff" : "maps.message.locationunknown");
}

// Builds the screen anew after prepareMapViewToShowError has taken out its subviews, then asks for
// a first load rather than a refresh. Without a known position the presenter gets none and has to
// cope with that.
void MapsReportViewController::networkFailureReloadData() {
    hideErrorMessage();
    addMapView();
    addPanGestureToMapView();
    addSearchAndMyLocationIcon();
    addFooterView();
    if (!m_presenter) return;
    m_presenter->onViewDidLoad(m_location ? std::optional<Location>(mapsLocation(m_location->coordinate()))
                                          : std::nullopt);
}

void MapsReportViewController::refreshView() {
    // The refresh is for the area now in view, so the map's present centre is used and not
    // m_location, which a drag leaves behind.
    if (m_presenter) m_presenter->onViewRefresh(mapsLocation(mapView()->centerCoordinate()), m_radius);
}

void MapsReportViewController::dismissMapView() {
    // showSearchView hides the map, so a hidden map means the place search is open. Going back
    // then closes the search and returns to the map; the next call leaves the screen.
    if (mapView()->isHidden()) {
        showMapView();
        removeSearchView();
        searchView()->showRecentSearchLocations();
        searchView()->cancelSearchAPI();
        return;
    }
    auto navigation = navigationController();
    // A lone root controller can't be popped, so with fewer than two on the stack the screen is
    // dismissed instead.
    if (navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(true);
    } else {
        dismiss(true);
    }
}

// --- Location -------------------------------------------------------------------------------------

void MapsReportViewController::didUpdateLocations(CoreLocation::CLLocationManager& manager,
                                                  const std::vector<CLLocation>& locations) {
    RIRavaRodidirov::printOnDebug("didUpdateLocationsssssss");
    // Core Location puts the newest position last.
    const std::optional<CLLocation> last =
        locations.empty() ? std::nullopt : std::optional<CLLocation>(locations.back());
    // Just the first position is taken as the centre. One set earlier by a report's fixed centre
    // or a chosen place isn't overwritten by the device.
    if (!m_location) {
        m_location = last;
        manager.stopUpdatingLocation();
        if (m_location) {
            // The wait for a position is over, and the note about the missing one no longer holds.
            if (m_locationWait) m_locationWait->invalidate();
            m_locationNote.reset();
        }
        // The fetch starts from here only while no report has been loaded; otherwise the position
        // is just stored.
        if (m_location && !m_dataSource) {
            RIRavaRodidirov::printOnDebug("self.dataSource == nil");
            if (m_presenter) m_presenter->onViewDidLoad(mapsLocation(m_location->coordinate()));
        }
    }
    // Filled once and not updated by later positions. It is kept apart from m_location because the
    // map may be centred elsewhere while my location and directions still need the device's place.
    if (!m_deviceLocation) m_deviceLocation = last;
}

void MapsReportViewController::didFailWithError(CoreLocation::CLLocationManager&, const Base::Error& error) {
    RIRavaRodidirov::printOnDebug("didFailWithError ----> error " +
                                  (error ? error->localizedDescription() : std::string("Error")));
    // Once a report is on screen, a failed position has no bearing on it.
    if (m_dataSource) return;
    if (isLocationRefused()) return fetchWithoutLocation("maps.message.locationoff");
    const auto country = MapsReportViewHelper::countryName();
    if (!country) return fetchWithoutLocation("maps.message.locationunknown");
    // Falls back to the country: its name is looked up as a place, and that place starts the first
    // fetch with a radius of 5000 in the screen's distance unit. The callback holds the screen
    // weakly, so a lookup doesn't keep a closed screen alive.
    MapsReportViewHelper::getCLLocation(
        *country,
        Base::weakCallback<MapsReportViewController>(
            weak_from_this(), [](MapsReportViewController& screen, std::optional<CLLocation> place) {
                // A failed lookup leaves m_locationWait running, as it is stopped only once a
                // place has been found.
                if (!place) return;
                if (screen.m_locationWait) screen.m_locationWait->invalidate();
                screen.m_deviceLocation = place;
                screen.m_location = place;
                screen.m_radius = 5000;
                if (screen.m_presenter) screen.m_presenter->onViewDidLoad(mapsLocation(place->coordinate()));
            }));
}

// Starts the first fetch around whatever the map shows when no position can be had. m_location is
// left unset, so a position that arrives later is still accepted by didUpdateLocations, which also
// drops the note.
void MapsReportViewController::fetchWithoutLocation(const std::string& noteKey) {
    if (m_locationWait) m_locationWait->invalidate();
    if (m_dataSource) return;
    // Set before the fetch, because hideFooterLoader adds the note to the title when the fetch
    // ends.
    m_locationNote = KQLocalizedString(noteKey);
    const auto centre = mapView()->centerCoordinate();
    updateVisibleRadius();
    if (!m_presenter) return;
    // Goes first because onViewDidLoad takes no radius; this call is the one that passes it on.
    m_presenter->mapRegionWillUpdate(mapsLocation(centre), m_radius);
    m_presenter->onViewDidLoad(mapsLocation(centre));
}

// A permission not yet decided doesn't count as refused, since the person may still grant it.
bool MapsReportViewController::isLocationRefused() {
    const auto status = CoreLocation::CLLocationManager::authorizationStatus();
    return status == CoreLocation::CLAuthorizationStatus::restricted ||
           status == CoreLocation::CLAuthorizationStatus::denied;
}

void MapsReportViewController::moveToCurrentLocation() {
    if (isLocationRefused()) {
        showAlertToEnableLocation();
    } else {
        setCurrentLocation();
    }
}

void MapsReportViewController::setCurrentLocation() {
    // Without a device position nothing happens: the map doesn't move and no refresh is made.
    if (!m_deviceLocation) return;
    const auto at = m_deviceLocation->coordinate();
    if (m_presenter) m_presenter->mapRegionWillUpdate(mapsLocation(at), m_radius);
    // Changes the centre and keeps the zoom, so the same m_radius fits the calls before and after
    // it.
    mapView()->setCenterCoordinate(at, true);
    if (m_presenter) m_presenter->onViewRefresh(mapsLocation(at), m_radius);
}

void MapsReportViewController::showAlertToEnableLocation() {
    const bool pad = isPadIdiom();
    // On an iPad an action sheet needs a popover anchor, which an alert does without.
    auto alert =
        pad ? UIViewController::make<UIAlertController>(
                  KQLocalizedString("form.ipad.disabled.title.location"),
                  KQLocalizedString("form.ipad.disabled.message.location"), UIAlertControllerStyle::alert)
            : UIViewController::make<UIAlertController>(std::string(),
                                                        KQLocalizedString("form.disabledmessage.location"),
                                                        UIAlertControllerStyle::actionSheet);
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.settings"), UIAlertActionStyle::default_,
                                         [](UIAlertAction&) { openSettings(); }));
    alert->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel, nullptr));
    present(alert, true);
}

// --- Place search ---------------------------------------------------------------------------------

void MapsReportViewController::showSearchView() {
    // The hidden map is also the state that dismissMapView reads to tell that the search is open.
    mapView()->setHidden(true);
    addSearchView();
}

void MapsReportViewController::searchCancelTapped() {
    showMapView();
    removeSearchView();
}

void MapsReportViewController::myLocationTapped() {
    // When access is refused the search stays open behind the alert; the map returns only if there
    // is permission to use the position.
    if (isLocationRefused()) {
        showAlertToEnableLocation();
        return;
    }
    showMapView();
    removeSearchView();
    setCurrentLocation();
}

void MapsReportViewController::didSelectLocation(const CLLocation& place) {
    // The chosen place becomes the centre, so didUpdateLocations won't replace it. The radius is
    // kept: the region is set from it and the refresh uses it around the new place.
    m_location = place;
    m_locationNote.reset();
    showMapView();
    removeSearchView();
    updateMapRegion(place, radiusInMeters());
    if (!m_presenter) return;
    m_presenter->mapRegionWillUpdate(mapsLocation(place.coordinate()), m_radius);
    m_presenter->onViewRefresh(mapsLocation(place.coordinate()), m_radius);
}

// --- Directions and map type -------------------------------------------------------------------------

void MapsReportViewController::showAlertToShowGetDirection(const RIRavaRodidirov::Reports::Record& record) {
    if (!record.location) return;
    const std::string latitude = MapsInteractor::decimalText(record.location->latitude);
    const std::string longitude = MapsInteractor::decimalText(record.location->longitude);
    auto sheet = UIViewController::make<UIAlertController>(
        std::nullopt, std::nullopt,
        isPadIdiom() ? UIAlertControllerStyle::alert : UIAlertControllerStyle::actionSheet);
    // Reads the device's position when an action is tapped, not when the sheet is built, so one
    // that arrives in between is used. The weak reference keeps the sheet from holding the screen;
    // if the screen is gone, directions open without a starting point.
    auto device = [weak = weakAs<MapsReportViewController>()] {
        auto screen = weak.lock();
        return screen ? screen->m_deviceLocation : std::nullopt;
    };
    sheet->addAction(UIAlertAction::make(
        KQLocalizedString("maps.openinmaps.message"), UIAlertActionStyle::default_,
        [=](UIAlertAction&) { MapsReportViewHelper::openMapsForLocation(latitude, longitude, device()); }));
    sheet->addAction(UIAlertAction::make(
        KQLocalizedString("maps.openingmaps.message"), UIAlertActionStyle::default_, [=](UIAlertAction&) {
            MapsReportViewHelper::openGoogleMapsForLocation(latitude, longitude, device());
        }));
    sheet->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel, nullptr));
    // A controller that already presents something can't present a second, so the sheet goes on
    // top of what is shown, such as the record list's popover.
    if (auto shown = presentedViewController()) {
        shown->present(sheet, true);
    } else {
        present(sheet, true);
    }
}

void MapsReportViewController::showMapViewWithType(MapViewType type) {
    // Stored as text in the user defaults, so the choice outlasts this screen.
    Foundation::UserDefaults::standard().set(
        Foundation::PropertyListValue(std::string(mapViewTypeText(type))), mapViewTypeDefaultsKey);
    // Types other than satellite and hybrid show the standard map.
    const MapKit::MKMapType shown = type == MapViewType::satellite ? MapKit::MKMapType::satellite
                                    : type == MapViewType::hybrid  ? MapKit::MKMapType::hybrid
                                                                   : MapKit::MKMapType::standard;
    mapView()->setMapType(shown);
}

void MapsReportViewController::didDismissPopover() {
    // A pin left selected wouldn't report another selection when tapped again, so its list
    // couldn't be reopened directly.
    deselectFirstAnnotation();
}

}  // namespace plexora
