// The map report screen as a person uses it: the device's position starts
// the first fetch, the records become one pin per place, a pin opens its
// records in a sheet, panning offers "Show results" and a tap on it fetches
// the area shown; the location fallbacks, my location, the map type,
// directions and the place search with its recents.

#include "report/MapReportFixture.h"
#include "report/OpenUrlRecording.h"
#include "support/FaultyCore.h"

#include "Constants/MapsColorConstants.h"
#include "Extensions/TintButton.h"
#include "Maps/Annotation.h"
#include "Maps/AnnotationView.h"
#include "Maps/IconView.h"
#include "Maps/MapsReportViewHelper.h"
#include "Maps/MapsViewTypeController.h"
#include "MapsSearch/MapRecentSearchTableView.h"
#include "MapsSearch/MapSearchDBHelper.h"
#include "MapsSearch/MapSearchView.h"
#include "Report/AutoFilter/AutoFilterViewController.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/SwipeCell/SwipeCell.h"
#include "Utilities/Translator.h"

#include "CoreLocation/CLGeocoder.h"
#include "Foundation/Locale.h"
#include "Foundation/URL.h"
#include "Foundation/UserDefaults.h"
#include "MapKit/MKMapView.h"
#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"

#include <gmock/gmock.h>

#include <cmath>

namespace maps_screen_tests {

using namespace map_report_tests;
using CoreLocation::CLLocation;
using CoreLocation::CLLocationManager;

// Adds lookups that read the live view tree on each call instead of keeping pins of their own. The
// pins come back as raw pointers to views the map holds, so one fetched before a reload should be
// looked up again afterwards: a rebuild may have replaced it. The screen, driver, recorder and
// open() come from the base fixture.
class MapReportScreenTest : public MapReportTest {
protected:
    // Only the map's direct subviews are searched, and the cast drops those that are not markers.
    // The result follows the order of the subviews, which says nothing about the order of the
    // records, so tests use its size or go through pinAt.
    std::vector<MarkerView*> pins() {
        std::vector<MarkerView*> found;
        for (const auto& view : screen->mapView()->subviews())
            if (auto* pin = dynamic_cast<MarkerView*>(view.get())) found.push_back(pin);
        return found;
    }
    // Compares the doubles exactly, which works because the tests pass the same constants that the
    // records or annotations were made from. A coordinate worked out by arithmetic could miss by a
    // rounding step and give null. Null means that no pin stands there, so a test that
    // dereferences the result directly relies on the place being marked.
    MarkerView* pinAt(const Location& place) {
        for (auto* pin : pins()) {
            const auto at = pin->annotation()->coordinate();
            if (at.latitude == place.latitude && at.longitude == place.longitude) return pin;
        }
        return nullptr;
    }
    // An open sheet is one whose holder has a superview. The holder itself can be asked at any
    // time, even when closed, because closing detaches it and does not destroy it.
    bool sheetShown() { return screen->recordListerHolder()->superview() != nullptr; }
    // The application's log grows with each URL opened, so callers check that it is not empty and
    // then read the last entry to see what the latest action opened.
    std::vector<std::string> openedURLs() {
        std::vector<std::string> urls;
        for (const auto& opened : UIKit::UIApplication::shared().openedURLs())
            urls.push_back(opened.url.absoluteString());
        return urls;
    }
};

TEST_F(MapReportScreenTest, TheDevicesPositionStartsTheFirstFetchAndEachPlaceGetsOnePin) {
    open(true, seattle);
    ASSERT_EQ(recorder->asked.size(), 1u);
    // Coordinates travel in the request as decimal text, so the comparison is between strings and
    // would also notice extra digits or a different rounding.
    EXPECT_EQ(recorder->asked[0].latitude, "47.6062");
    EXPECT_EQ(recorder->asked[0].longitude, "-122.3321");
    EXPECT_FALSE(screen->locationManager()->isUpdatingLocation());
    // The footer counts records while the map counts places: the two sites at the harbour make 4
    // records but only 3 pins.
    EXPECT_EQ(footer(), "4 Records found");
    EXPECT_EQ(screen->footerView()->footerMode(), MapFooter::MapFooterType::ShowRecord);

    // Four sites, two of them at the harbour: three pins, each the report's icon.
    ASSERT_EQ(pins().size(), 3u);
    auto* harbourPin = pinAt(harbour);
    ASSERT_TRUE(harbourPin);
    EXPECT_EQ(harbourPin->reuseIdentifier(), "maps_annotation_marker");
    EXPECT_EQ(harbourPin->displayPriority(), MapKit::MKFeatureDisplayPriorityRequired);
    EXPECT_EQ(harbourPin->markerTintColor()->hexString(), "#0076FF");
    EXPECT_TRUE(harbourPin->glyphImage());
    EXPECT_TRUE(harbourPin->selectedGlyphImage());

    // The map, the icon column and the footer as laid out on a phone.
    auto& root = *screen->view();
    // The three views need not share a parent, so each one's bounds are converted to the root
    // view's coordinates first. Comparing their frames directly could compare numbers measured
    // from different origins.
    const auto map = screen->mapView()->convert(screen->mapView()->bounds(), &root);
    const auto footerFrame = screen->footerView()->convert(screen->footerView()->bounds(), &root);
    const auto column = screen->holderView()->convert(screen->holderView()->bounds(), &root);
    EXPECT_EQ(footerFrame.height(), 49);
    EXPECT_EQ(footerFrame.minY(), map.maxY());
    EXPECT_EQ(column.width(), 50);
    EXPECT_EQ(column.height(), 152);
    EXPECT_EQ(column.minY(), map.minY() + 10);
    EXPECT_EQ(column.maxX(), root.bounds().width() - 10);
    // The region fits 5 km around the centre.
    const auto region = screen->mapView()->region();
    EXPECT_NEAR(region.center.latitude, seattle.latitude, 1e-9);
    // The span in degrees times the metres in a degree gives the height shown on the ground. It is
    // a lower bound because fitting a region to the map's shape can enlarge one side, and 4999
    // instead of 5000 leaves a metre for rounding.
    EXPECT_GE(region.span.latitudeDelta * MapKit::metresPerDegreeOfLatitude(), 4999);

    // A second position changes nothing: updates stopped at the first.
    screen->locationManager()->simulateUpdate({CLLocation(0, 0)});
    driver->pump();
    EXPECT_EQ(recorder->asked.size(), 1u);
    EXPECT_EQ(screen->deviceLocation()->coordinate().latitude, seattle.latitude);
}

TEST_F(MapReportScreenTest, PlacesCloserThanAMetreShareAPin) {
    // One metre expressed in degrees of latitude. The cases move the second record due north by a
    // multiple of it, so the distance does not depend on how longitude shrinks away from the
    // equator.
    const double metre = 1 / MapKit::metresPerDegreeOfLatitude();
    struct Case {
        double apart;
        size_t pins;
    };
    // The cases close in on the limit from both sides: 0.99 m still merges into one pin and 1.0001
    // m gives two. Exactly one metre is left out, since rounding in the degrees could put it on
    // either side.
    for (const auto& c : {Case{0.4, 1}, Case{0.99, 1}, Case{1.0001, 2}, Case{5, 2}}) {
        SCOPED_TRACE(c.apart);
        std::vector<MapRecord> records{{47.6, -122.3, "1", {}, {}, {}},
                                       {47.6 + c.apart * metre, -122.3, "2", {}, {}, {}}};
        const auto kept = MapsReportViewController::uniqueAnnotations(records);
        ASSERT_EQ(kept.size(), c.pins);
        EXPECT_EQ(kept[0].recordID, "1");
    }
    // The first record at a place stands for it; order is kept.
    std::vector<MapRecord> three{{1, 1, "a", {}, {}, {}}, {2, 2, "b", {}, {}, {}}, {1, 1, "c", {}, {}, {}}};
    // Record c repeats the place of a with b between them, and the result is still a, b. A new
    // record is therefore compared with all those kept so far; comparing it with its neighbour
    // alone would let c through.
    const auto kept = MapsReportViewController::uniqueAnnotations(three);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].recordID, "b");
}

TEST_F(MapReportScreenTest, APinOpensItsRecordsInASheetThatATapAboveCloses) {
    open(true, seattle);
    auto* harbourPin = pinAt(harbour);
    ASSERT_TRUE(harbourPin);
    ASSERT_TRUE(driver->tap(*harbourPin));
    EXPECT_TRUE(harbourPin->isSelected());
    ASSERT_TRUE(sheetShown());
    ASSERT_TRUE(screen->recordLister());
    EXPECT_TRUE(shows("Harbour Office"));
    EXPECT_TRUE(shows("Riverside Clinic"));
    EXPECT_FALSE(shows("North Depot"));
    // Two rows are less than half the screen: the sheet fits them and cannot be dragged.
    const double height = screen->view()->bounds().height();
    // The constant is the distance from the top of the screen to the sheet, so a larger value
    // means a shorter sheet. A value between half the height and the full height is a sheet that
    // shows but covers less than the lower half.
    const double top = screen->recentListHolderTopConstraint()->constant();
    EXPECT_GT(top, height / 2);
    EXPECT_LT(top, height);
    EXPECT_TRUE(screen->draggingIndicator()->isHidden());
    EXPECT_FALSE(screen->recordListerPanGesture()->isEnabled());
    EXPECT_FLOAT_EQ(screen->blurView()->layer().opacity(), MapsReportViewController::blurOpacity);

    ASSERT_TRUE(driver->tap(*screen->blurView()));
    EXPECT_FALSE(sheetShown());
    EXPECT_FALSE(harbourPin->isSelected());
    // After closing, the list controller can still be reached through the screen, but it is no
    // longer a child of any controller. Removing only its view would leave the parent link in
    // place and fail here.
    EXPECT_FALSE(screen->recordLister()->parent());

    // Another pin opens a new list; a reload after a custom action keeps it, a refresh closes it.
    auto* depot = pinAt(seattle);
    ASSERT_TRUE(depot);
    ASSERT_TRUE(driver->tap(*depot));
    EXPECT_TRUE(shows("North Depot"));
    // The screen's own data source is handed back unchanged, so the kind of operation is the only
    // thing that can decide whether the sheet stays open.
    screen->reloadMap(*screen->dataSource(),
                      ReportServiceOperations{ReportServiceOperations::CustomAction{}});
    driver->pump();
    EXPECT_TRUE(sheetShown());
    screen->refreshView();
    driver->pump();
    EXPECT_FALSE(sheetShown());
}

TEST_F(MapReportScreenTest, TurningAPhoneClosesAnOpenSheetAndDeselectsItsPin) {
    open(true, seattle);
    auto* harbourPin = pinAt(harbour);
    ASSERT_TRUE(harbourPin);
    ASSERT_TRUE(driver->tap(*harbourPin));
    ASSERT_TRUE(sheetShown());
    ASSERT_TRUE(driver->rotate());
    // Lets a second of test time pass so that the rotation and whatever closes the sheet have run
    // before the state is read.
    driver->advance(1);
    EXPECT_FALSE(sheetShown()) << "the sheet was measured for the other orientation";
    EXPECT_FALSE(harbourPin->isSelected());
    ASSERT_TRUE(driver->rotate());
    driver->advance(1);
    // The pin is looked up again after two turns, and the tap must open the sheet anew. This shows
    // that the forced close left neither the pin nor the sheet in a state that blocks the next
    // selection.
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    EXPECT_TRUE(sheetShown()) << "the pin opens its records again";
}

TEST_F(MapReportScreenTest, APinInTheLowerHalfComesToTheCentreWhenTapped) {
    open(true, seattle);
    auto& map = *screen->mapView();
    // Show the depot near the bottom of the screen.
    const auto region = map.region();
    // Moving the centre north by 0.4 of the visible span puts the depot 0.4 of the span below it.
    // As the centre is at half height, the depot lies about 90% of the way down the map.
    map.setRegion({{seattle.latitude + region.span.latitudeDelta * 0.4, seattle.longitude}, region.span},
                  false);
    driver->pump();
    auto* depot = pinAt(seattle);
    ASSERT_TRUE(depot);
    // Guards the set-up: if the pin were not in the lower half of the screen, the recentring
    // checked below would not be called for and the test would fail for the wrong reason.
    ASSERT_GT(depot->convert(UIKit::CGPoint{0, 0}, screen->view().get()).y,
              screen->view()->bounds().height() / 2);
    ASSERT_TRUE(driver->tap(*depot));
    EXPECT_NEAR(map.centerCoordinate().latitude, seattle.latitude, 1e-9);
    // The same span (refitted at the new latitude).
    EXPECT_NEAR(map.region().span.latitudeDelta, region.span.latitudeDelta, region.span.latitudeDelta * 0.01);
    // One in the upper half stays where it is.
    ASSERT_TRUE(driver->tap(*screen->blurView()));
    // Now the centre lies 0.3 of the span south of the depot, so the pin is about 20% of the way
    // down, well inside the upper half.
    map.setRegion({{seattle.latitude - region.span.latitudeDelta * 0.3, seattle.longitude}, region.span},
                  false);
    driver->pump();
    const auto before = map.centerCoordinate();
    ASSERT_TRUE(driver->tap(*pinAt(seattle)));
    // Exact equality is intended here. The map must not be moved at all, while the recentring case
    // above allows for rounding because a new centre is set there.
    EXPECT_EQ(map.centerCoordinate(), before);
}

TEST_F(MapReportScreenTest, ReleasingTheSheetMovesItByWhereAndHowFastItWasLetGo) {
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    ASSERT_TRUE(sheetShown());
    const double height = screen->view()->bounds().height();
    struct Case {
        double top;
        double velocity;
        const char* lands;
    };
    // The top is the offset at release and the velocity is in points per second, positive
    // downwards. From 100, above the middle, a still or upward release goes to the top, 2000 goes
    // to the middle and 2001 closes the sheet. One point below the middle, even a fast upward
    // fling of -3000 closes it: on that side the position decides.
    const Case cases[] = {
        {100, -500, "top"},
        {100, 0, "top"},
        {100, 2000, "middle"},
        {100, 2001, "below"},
        {height / 2 + 1, -3000, "below"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.velocity));
        // Placing the sheet by its constraint gives each case an exact starting point and wipes
        // out where the previous case left it. Releasing it through animateHeight avoids the
        // rounding and timing of a simulated drag.
        screen->recentListHolderTopConstraint()->setConstant(c.top);
        screen->animateHeight({0, c.velocity});
        const double now = screen->recentListHolderTopConstraint()->constant();
        // Names the resting place so that a failure prints a word, not a bare offset: 0 covers the
        // screen, half the height is the middle, and height + 15 is past the bottom edge. Any
        // other offset becomes a question mark, which matches no case.
        const std::string lands = now == 0             ? "top"
                                  : now == height / 2  ? "middle"
                                  : now == height + 15 ? "below"
                                                       : "?";
        EXPECT_EQ(lands, c.lands);
    }
    // Exactly at the middle nothing moves.
    screen->recentListHolderTopConstraint()->setConstant(height / 2);
    // The velocity of 5000 is more than twice what closes the sheet from above the middle, so the
    // unchanged offset comes from the position alone and not from a gentle release.
    screen->animateHeight({0, 5000});
    EXPECT_EQ(screen->recentListHolderTopConstraint()->constant(), height / 2);
}

TEST_F(MapReportScreenTest, PanningOffersShowResultsAndATapFetchesTheAreaShown) {
    open(true, seattle);
    const size_t before = recorder->asked.size();
    // Tapping the footer while it counts records does nothing.
    ASSERT_TRUE(driver->tap(*screen->footerView()));
    EXPECT_EQ(recorder->asked.size(), before);

    ASSERT_TRUE(driver->drag(*screen->mapView(), {0, 300}));
    EXPECT_TRUE(screen->isUserDraggedTheMap());
    EXPECT_EQ(footer(), "Show results");
    EXPECT_EQ(screen->footerView()->footerMode(), MapFooter::MapFooterType::FetchRecord);
    // Panning only changes what the footer offers. Were the drag itself to fetch, this count would
    // already have grown before the tap.
    EXPECT_EQ(recorder->asked.size(), before);
    // The ground moved with the finger: the centre is further north.
    const auto centre = screen->mapView()->centerCoordinate();
    EXPECT_GT(centre.latitude, seattle.latitude);

    ASSERT_TRUE(driver->tap(*screen->footerView()));
    ASSERT_EQ(recorder->asked.size(), before + 1);
    const auto& asked = recorder->asked.back();
    EXPECT_EQ(asked.latitude, MapsInteractor::decimalText(centre.latitude));
    EXPECT_EQ(asked.units, "2");
    // The radius is half the visible height on the ground, in kilometres.
    const auto& map = *screen->mapView();
    // Half the visible span in degrees, times the metres in a degree, divided by 1000. With about
    // 111 km to a degree, a span of 0.09 degrees gives roughly 5 km. Only latitude is used, since
    // a degree of longitude covers a different length at each latitude.
    const double halfHeight =
        map.region().span.latitudeDelta / 2 * MapKit::metresPerDegreeOfLatitude() / 1000;
    EXPECT_NEAR(std::stod(asked.distance), halfHeight, 0.01);
    // The fetch ends the offer: the dragged flag is cleared and the footer counts records again. A
    // second tap then has nothing to fetch until the map is panned once more.
    EXPECT_FALSE(screen->isUserDraggedTheMap());
    EXPECT_EQ(screen->footerView()->footerMode(), MapFooter::MapFooterType::ShowRecord);
}

TEST_F(MapReportScreenTest, TheVisibleRadiusIsInTheReportsUnit) {
    open(true, seattle);
    auto& map = *screen->mapView();
    // 2 km from the centre to the top edge.
    const double span = 4000 / MapKit::metresPerDegreeOfLatitude();
    map.setRegion({{seattle.latitude, seattle.longitude}, {span, 0.0001}}, false);
    screen->updateVisibleRadius();
    EXPECT_NEAR(screen->radius(), 2, 0.001);
    EXPECT_EQ(screen->unit(), MapDistanceUnit::KiloMeter);
    // This is plain arithmetic, 2000 / 1000 = 2, and gets a tight tolerance. The radius above and
    // the metres below pass through the fitted region, so they are allowed up to a metre of error.
    EXPECT_NEAR(screen->convertCLLocationDistanceToComponentUnit(2000), 2, 1e-12);
    EXPECT_NEAR(screen->radiusInMeters(), 2000, 1);
}

TEST_F(MapReportScreenTest, WithoutAPositionTheCountrysCentreStandsInAtFiveThousand) {
    struct Case {
        const char* locale;
        const char* latitude;
    };
    // A country the geocoder does not know answers (0, 0).
    for (const auto& c : {Case{"en_US", "39.8283"}, Case{"en_NO", "0.0"}}) {
        SCOPED_TRACE(c.locale);
        Foundation::Locale::setCurrent(Foundation::Locale(c.locale));
        CLLocationManager::setSimulatedFailure(true);
        // One recorder serves both passes of the loop, so the first pass's request has to be
        // removed before the count of exactly one means anything for the second.
        recorder->asked.clear();
        open(true);
        ASSERT_EQ(recorder->asked.size(), 1u);
        EXPECT_EQ(recorder->asked[0].latitude, c.latitude);
        ASSERT_TRUE(screen->deviceLocation());
        EXPECT_EQ(screen->location(), screen->deviceLocation());
    }
}

TEST_F(MapReportScreenTest, MyLocationRefusedAsksForTheSettingsAndAllowedRecentresAndFetches) {
    // Set before the screen opens, so the refusal is already in force when the my-location button
    // is tapped.
    CLLocationManager::setSimulatedAuthorization(CoreLocation::CLAuthorizationStatus::denied);
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*screen->myLocationView()));
    driver->advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->message, "Location access is turned off for this application.");
    EXPECT_EQ(alert->actions, (std::vector<std::string>{"Settings", "Cancel"}));
    ASSERT_TRUE(driver->tapAlertAction("Settings"));
    driver->advance(1);
    ASSERT_FALSE(openedURLs().empty());
    EXPECT_EQ(openedURLs().back(), UIKit::UIApplication::openSettingsURLString());

    // Allowed: the map centres on the device and fetches around it.
    MapReportTest::TearDown();
    MapReportTest::SetUp();
    open(true, seattle);
    // The sideways drag moves the centre in longitude, the coordinate checked afterwards. Without
    // it the map would already be centred on the device, and the check would pass even if the
    // button did not recentre.
    ASSERT_TRUE(driver->drag(*screen->mapView(), {120, 0}));
    const size_t before = recorder->asked.size();
    ASSERT_TRUE(driver->tap(*screen->myLocationView()));
    EXPECT_NEAR(screen->mapView()->centerCoordinate().longitude, seattle.longitude, 1e-9);
    ASSERT_EQ(recorder->asked.size(), before + 1);
    EXPECT_EQ(recorder->asked.back().longitude, "-122.3321");
}

TEST_F(MapReportScreenTest, TheChosenMapTypeShowsAtOnceAndIsRememberedForTheNextMap) {
    // The stored text matches no map type, so the map must fall back to standard. It is written
    // before opening because the screen picks its type while it opens.
    Foundation::UserDefaults::standard().set(Foundation::PropertyListValue(std::string("terrain")),
                                             "mapViewType");
    open(true, seattle);
    EXPECT_EQ(screen->mapView()->mapType(), MapKit::MKMapType::standard);
    ASSERT_TRUE(driver->tap(*screen->mapViewTypeBtn()));
    driver->advance(1);
    auto* table = driver->firstTableView();
    ASSERT_TRUE(table);
    EXPECT_TRUE(shows("Map Type"));
    auto row0 = table->cellForRow({0, 0});
    ASSERT_TRUE(row0);
    EXPECT_TRUE(row0->isSelected());
    EXPECT_TRUE(shows("Hybrid"));
    ASSERT_TRUE(driver->tapRow("Hybrid"));
    driver->advance(1);
    EXPECT_EQ(screen->mapView()->mapType(), MapKit::MKMapType::hybrid);
    EXPECT_EQ(Foundation::UserDefaults::standard().string("mapViewType"), "hybrid");
    EXPECT_FALSE(screen->presentedViewController());
    // A second screen is opened in the same run, so the hybrid type it shows can only have come
    // from the stored setting and not from the first screen's state.
    open(true, seattle);
    EXPECT_EQ(screen->mapView()->mapType(), MapKit::MKMapType::hybrid);
}

TEST_F(MapReportScreenTest, DirectionsGoToAMapsApplicationFromTheDevice) {
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    // The record comes from the presenter by place, as a pin's list would get it. Two records
    // share the harbour, and either would serve, since the directions depend on the coordinates
    // only.
    const auto record = presenter().mapRecordsForLocation(harbour).front();
    struct Case {
        const char* action;
        bool googleInstalled;
        const char* url;
    };
    // The platform's map and the web fallback carry the device's position as the start and the
    // record's as the destination. The Google Maps app gets an empty start instead. The last two
    // cases tap the same action and differ only in whether the app can be opened.
    const Case cases[] = {
        {"Open in Maps", true,
         "https://maps.platform.invalid/?saddr=47.6062,-122.3321&daddr=47.6097,-122.3422"},
        {"Open in Google Maps", true, "comgooglemaps://?saddr=&daddr=47.6097,-122.3422"},
        {"Open in Google Maps", false,
         "https://maps.google.com/?saddr=47.6062,-122.3321&daddr=47.6097,-122.3422"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const bool installed = c.googleInstalled;
        // The lambda copies the flag because the application keeps the predicate beyond this
        // statement, and a reference would dangle once the pass ends. When the app is missing,
        // only its own scheme is refused; other URLs still count as openable.
        UIKit::UIApplication::shared().setCanOpenURLPredicate([installed](const Foundation::URL& url) {
            return installed || url.scheme() != std::optional<std::string>("comgooglemaps");
        });
        screen->showAlertToShowGetDirection(record);
        driver->advance(1);
        auto alert = driver->alert();
        ASSERT_TRUE(alert);
        // Each action is titled by what it opens; none reads as progress.
        EXPECT_THAT(alert->actions, ::testing::ElementsAre("Open in Maps", "Open in Google Maps", "Cancel"));
        // U+2026 is the single ellipsis character, which a title such as "Loading" would end with.
        // Three separate full stops would not be caught by this search.
        for (const auto& title : alert->actions) EXPECT_EQ(title.find("\u2026"), std::string::npos) << title;
        ASSERT_TRUE(driver->tapAlertAction(c.action));
        driver->advance(1);
        ASSERT_FALSE(openedURLs().empty());
        EXPECT_EQ(openedURLs().back(), c.url);
    }
    RR::Reports::Record nowhere = record;
    // A record without a location has no destination, so asking for directions must show no alert
    // at all. The previous alert was closed by its action in the loop, so one found here would be
    // new.
    nowhere.location.reset();
    screen->showAlertToShowGetDirection(nowhere);
    EXPECT_FALSE(driver->alert());
}

TEST_F(MapReportScreenTest, APlaceFoundBySearchMovesTheMapFetchesThereAndJoinsTheRecents) {
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*screen->searchIconView()));
    EXPECT_TRUE(screen->mapView()->isHidden());
    auto& panel = *screen->searchView();
    ASSERT_TRUE(panel.window());
    EXPECT_TRUE(panel.searchTextField()->isFirstResponder());
    EXPECT_FALSE(panel.myLocationButton()->isHidden());
    EXPECT_TRUE(panel.recentSearchesLabel()->isHidden());

    // Three keystrokes, one search half a second after the last.
    const size_t before = recorder->asked.size();
    ASSERT_TRUE(driver->typeInto(*panel.searchTextField(), "Tac"));
    // Time is stepped around the half-second wait: at 0.4 s nothing has been searched, and at 0.6
    // s there is one search for the whole text. Searches for "T" or "Ta" would appear as extra
    // entries in the list.
    driver->advance(0.4);
    EXPECT_TRUE(recorder->searched.empty());
    driver->advance(0.2);
    EXPECT_EQ(recorder->searched, std::vector<std::string>{"Tac"});
    ASSERT_TRUE(panel.locationsArray());
    ASSERT_EQ(panel.locationsArray()->size(), 1u);
    EXPECT_TRUE(shows("Tacoma, Washington, United States"));
    EXPECT_TRUE(panel.myLocationButton()->isHidden());

    ASSERT_TRUE(driver->tapRow("Tacoma, Washington, United States"));
    driver->advance(1);
    EXPECT_FALSE(screen->mapView()->isHidden());
    EXPECT_FALSE(panel.window());
    EXPECT_NEAR(screen->mapView()->centerCoordinate().latitude, 47.2529, 1e-9);
    // Exactly one more request: choosing the place must move the map and fetch once. A second
    // fetch set off by the move itself would fail here.
    ASSERT_EQ(recorder->asked.size(), before + 1);
    EXPECT_EQ(recorder->asked.back().latitude, "47.2529");
    EXPECT_EQ(footer(), "1 Record found");

    // Searched again, the place is first among the recents.
    ASSERT_TRUE(driver->tap(*screen->searchIconView()));
    driver->advance(1);
    const auto& recents = panel.recentLocationTableView()->recentLocationsArray();
    ASSERT_EQ(recents.size(), 1u);
    EXPECT_EQ(recents[0].name, "Tacoma, Washington, United States");
    EXPECT_FALSE(panel.recentSearchesLabel()->isHidden());
    ASSERT_TRUE(driver->tapButton("Cancel"));
    EXPECT_FALSE(screen->mapView()->isHidden());
    // Opening the search and cancelling it leaves the request count where the chosen place put it,
    // so closing the panel does not reload the map.
    EXPECT_EQ(recorder->asked.size(), before + 1);
}

TEST_F(MapReportScreenTest, RecentSearchesKeepFiveDistinctPlacesNewestFirst) {
    using RR::Reports::LocationInfo;
    // The third place shares its name and latitude with the first and differs only in longitude,
    // 1.5 against 1. It has to count as another place, so a comparison by name alone would not do.
    const LocationInfo a{"A", 1, 1}, b{"B", 2, 2}, sameNameElsewhere{"A", 1, 1.5};
    EXPECT_EQ(MapSearchDBHelper::pickedInto(std::nullopt, a).size(), 1u);
    // Picking A from the list B, A moves it to the front and removes the old entry, giving A, B.
    // Adding without removing would give three entries, A, B, A.
    auto list = MapSearchDBHelper::pickedInto(std::vector<LocationInfo>{b, a}, a);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "A");
    EXPECT_EQ(list[1].name, "B");
    list = MapSearchDBHelper::pickedInto(list, sameNameElsewhere);
    EXPECT_EQ(list.size(), 3u);
    std::vector<LocationInfo> five{{"1", 1, 0}, {"2", 2, 0}, {"3", 3, 0}, {"4", 4, 0}, {"5", 5, 0}};
    // The list is full, so B goes in front and the oldest entry drops off the end: 1, 2, 3, 4, 5
    // becomes B, 1, 2, 3, 4.
    list = MapSearchDBHelper::pickedInto(five, b);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list.front().name, "B");
    EXPECT_EQ(list.back().name, "4");

    // What was stored is read in its order; an element that does not read is left out.
    struct Case {
        const char* stored;
        std::optional<size_t> places;
    };
    // Y has no longitude and is skipped, leaving X and Z. A single object in place of an array, or
    // text that is not JSON, gives no list at all. An empty array gives a list of 0 places, which
    // must stay distinct from having none.
    const Case cases[] = {
        {R"([{"displayName":"X","latitude":1,"longitude":2},{"displayName":"Y","latitude":3},)"
         R"({"displayName":"Z","latitude":5,"longitude":6}])",
         2},
        {R"({"displayName":"X","latitude":1,"longitude":2})", std::nullopt},
        {"not json", std::nullopt},
        {"[]", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string text = c.stored;
        // Starts without a value so that a callback that never ran can be told from one that
        // reported failure. The write must have settled before the read below, or the previous
        // case's text could be read.
        std::optional<bool> stored;
        DBManager::shared()
            .update(Foundation::Data(text.data(), text.size()), MetaTableKeys::mapSearchHistory())
            .done([&](bool done) { stored = done; });
        settle();
        ASSERT_EQ(stored, true);
        // The outer optional says whether the callback ran, the inner one whether the stored text
        // could be read as a list. Both are needed, because for two of the cases "no list" is the
        // correct answer.
        std::optional<std::optional<std::vector<LocationInfo>>> read;
        MapSearchDBHelper::fetchMapRecentSearch().done([&](const auto& places) { read = places; });
        settle();
        ASSERT_TRUE(read);
        ASSERT_EQ(read->has_value(), c.places.has_value());
        if (c.places) {
            ASSERT_EQ((*read)->size(), *c.places);
            if (*c.places == 2) {
                EXPECT_EQ((**read)[1].name, "Z");
            }
        }
    }
}

TEST_F(MapReportScreenTest, PinPartsAnswerTheirFixedNamesSizesAndColours) {
    auto annotation = std::make_shared<Annotation>(CoreLocation::CLLocationCoordinate2D{1, 2}, std::nullopt,
                                                   std::nullopt, std::nullopt);
    EXPECT_TRUE(annotation->isVisible());
    EXPECT_FALSE(annotation->iconName());
    // The identifier passed in is not the one reported back: the view answers its own fixed name,
    // whatever the caller supplies.
    AnnotationView plain(annotation, "pin");
    EXPECT_EQ(plain.reuseIdentifier(), "maps_annotation_marker");
    EXPECT_EQ(plain.coordinate().longitude, 2);
    // An unknown glyph name gives a fixed fallback character instead of an empty label. Of the two
    // colours given, the second colours the text, and it is read back in capitals.
    const auto label = IconView::label(
        {"no-such-glyph", "#000000", "#ff0000", {0, 0, 20, 20}, "nucleo-solid", 15, IconType::solid});
    EXPECT_EQ(label->text(), "\xEE\xB8\xBA");
    EXPECT_EQ(label->textColor().hexString(), "#FF0000");
    EXPECT_EQ(MapsColorConstants::searchBarSeparatorColor(),
              MapsColorConstants::horizontalSeparatorViewBGColor());

    struct Model {
        const char* identifier;
        bool notched;
    };
    // The answer depends on the whole identifier. iPhone10,3 and iPhone10,6 count as notched while
    // iPhone10,4 of the same family does not, and iPhone12,1 answers false here, so neither the
    // family number nor its size is enough to decide.
    for (const auto& m : {Model{"iPhone10,3", true}, Model{"iPhone10,6", true}, Model{"iPhone11,8", true},
                          Model{"iPhone10,4", false}, Model{"iPhone12,1", false}}) {
        SCOPED_TRACE(m.identifier);
        UIKit::PlatformSettings::setMachineIdentifier(m.identifier);
        EXPECT_EQ(MapsReportViewHelper::isIphoneX(), m.notched);
    }
    // The identifier is a static setting shared by the whole process, so it is set back for the
    // tests that run after this one.
    UIKit::PlatformSettings::setMachineIdentifier("x86_64");
}

TEST_F(MapReportScreenTest, ThePinsShowInTheScreensPicture) {
    open(true, seattle);
    driver->advance(1);
    auto picture = driver->snapshot();
    ASSERT_TRUE(picture);
    const auto& bitmap = picture->bitmap();
    // Pixels per point. Views are measured in points and the bitmap in pixels, so a picture 1170
    // wide of a window 390 wide gives 3, and each coordinate below is multiplied by it before a
    // pixel is read.
    const double scale = bitmap.width / driver->window()->bounds().width();
    auto* depot = pinAt(seattle);
    ASSERT_TRUE(depot);
    // The balloon's disc, a little off its centre to miss the glyph.
    const auto inWindow = depot->convert(UIKit::CGPoint{4, depot->bounds().width() / 2}, nullptr);
    const auto colour = bitmap.pixel(int(inWindow.x * scale), int(inWindow.y * scale));
    EXPECT_EQ(colour.hexString(), "#0076FF");
    // The footer reads its count.
    EXPECT_TRUE(shows("4 Records found"));
    // The search, my-location and map-type buttons each show their icon in
    // the tint, on their white ground.
    for (const char* button : {"maps.search", "maps.mylocation", "maps.maptype"}) {
        auto* view = driver->findViewByAccessibilityId(button);
        ASSERT_TRUE(view) << button;
        const auto rect = driver->visibleRect(*view);
        int tinted = 0;
        for (int y = int(rect.minY() * scale); y < int(rect.maxY() * scale); ++y)
            for (int x = int(rect.minX() * scale); x < int(rect.maxX() * scale); ++x) {
                const auto ink = bitmap.pixel(x, y);
                // Counts a pixel as tinted when it is strongly blue and weakly red. The tint
                // #0076FF has full blue and no red, so it passes; white also has full blue, but
                // its red of 1 rules it out. Pixels blended at an icon's edges may fall on either
                // side.
                tinted += ink.blueComponent() > 0.6 && ink.redComponent() < 0.4;
            }
        // A small minimum shows that an icon was really drawn without fixing its shape, so a
        // redrawn icon does not break the test but an empty button does.
        EXPECT_GT(tinted, 20) << button << " shows its icon";
    }
}

TEST_F(MapReportScreenTest, AScreenWithAnOpenSheetIsFreedWhenDismissed) {
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    ASSERT_TRUE(sheetShown());
    // The weak pointers have to be taken while the screen is alive and reachable. They cover the
    // presenter, the list and the search panel separately, so a failure tells which object is
    // being held.
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    std::weak_ptr<MapsPresenterProtocol> weakPresenter = screen->presenter();
    std::weak_ptr<MapReportViewController> weakList = screen->recordLister();
    std::weak_ptr<UIKit::UIView> weakPanel = screen->searchView();
    // The order matters: the test's own strong reference goes first, then the screen is popped and
    // its transition runs out, then the driver and the navigation controller go. The final pump
    // runs work still queued that could hold a reference. What survives all this is kept alive by
    // something else, such as a reference cycle.
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    driver.reset();
    navigation.reset();
    RuntimeFixture::pump();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakList.expired());
    EXPECT_TRUE(weakPanel.expired());
}

TEST_F(MapReportScreenTest, TheFooterKeepsItsSpinnerUntilTheAnswerAndTitlesByTextSize) {
    MapFooter footer;
    footer.configure();
    footer.showLoader();
    // Text set while the loader runs must not appear, or it would be drawn together with the
    // spinner. The title therefore stays empty until hideLoader supplies the real one.
    footer.footerTextAsSearch("Show results");
    EXPECT_EQ(footer.title(UIKit::UIControlState::normal), "");
    EXPECT_TRUE(footer.loader()->isAnimating());
    footer.hideLoader("2 Records found", true);
    EXPECT_EQ(footer.title(UIKit::UIControlState::normal), "2 Records found");
    EXPECT_FALSE(footer.isFetching());
    EXPECT_EQ(footer.footerMode(), MapFooter::MapFooterType::ShowRecord);
    // Without the flag the search colour stays; the title colour is the text's again.
    footer.setTintColor(UIKit::UIColor::red());
    footer.setFooterMode(MapFooter::MapFooterType::FetchRecord);
    footer.footerTextAsSearch("Show results");
    EXPECT_EQ(footer.backgroundColor(), UIKit::UIColor::red());
    // The flag affects the background only. With false the red stays, yet the mode still returns
    // to counting records, as it does with true.
    footer.hideLoader("1 Record found", false);
    EXPECT_EQ(footer.backgroundColor(), UIKit::UIColor::red());
    EXPECT_EQ(footer.footerMode(), MapFooter::MapFooterType::ShowRecord);

    using Category = UIKit::UIContentSizeCategory;
    struct Case {
        Category category;
        double points;
    };
    for (const auto& c : {Case{Category::large, 17}, Case{Category::extraSmall, 14},
                          Case{Category::accessibilityExtraExtraLarge, 31},
                          Case{Category::accessibilityExtraExtraExtraLarge, 33}}) {
        SCOPED_TRACE(int(c.category));
        // The text size is set before the footer is built and configured, and a new footer is made
        // for each case, so none keeps a font chosen for the previous size.
        UIKit::PlatformSettings::setContentSizeCategory(c.category);
        MapFooter sized;
        sized.configure();
        EXPECT_EQ(sized.titleLabel()->font().pointSize(), c.points);
    }
    // Text size is a process-wide setting, so it is put back to large for the tests that follow.
    UIKit::PlatformSettings::setContentSizeCategory(Category::large);
}

TEST_F(MapReportScreenTest, ReloadsRebuildPinsOnlyWhenTheyCarryRecordsToMark) {
    open(true, seattle);
    ASSERT_EQ(pins().size(), 3u);
    // A copy is edited, so the screen's own data source does not change until reloadMap hands over
    // the new one. The same copy is then reused for each later step.
    auto source = *screen->dataSource();
    // No records to mark: the pins stay as they are.
    source.shouldMarkRecordArray.reset();
    screen->reloadMap(source, ReportServiceOperations{ReportServiceOperations::Refresh{false}});
    driver->pump();
    EXPECT_EQ(pins().size(), 3u);
    // The same places again show without dropping in; a new one drops in.
    source.shouldMarkRecordArray =
        std::vector<MapRecord>{{47.6062, -122.3321, "x", {}, {}, {}}, {47.6300, -122.3300, "y", {}, {}, {}}};
    // Clearing the log first means that only the animations of this reload are counted, not those
    // of the pins dropped when the screen opened.
    UIKit::UIView::clearAnimationLog();
    screen->reloadMap(source, ReportServiceOperations{ReportServiceOperations::Refresh{false}});
    driver->pump();
    ASSERT_EQ(pins().size(), 2u);
    auto* kept = dynamic_cast<Annotation*>(pinAt(seattle)->annotation().get());
    auto* fresh = dynamic_cast<Annotation*>(pinAt({47.6300, -122.3300})->annotation().get());
    ASSERT_TRUE(kept && fresh);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_FALSE(fresh->isVisible());
    size_t drops = 0;
    // Drops are recognised by their duration of half a second, and each match adds one. Two pins
    // are shown but only the new place may drop in, so the expected count is 1. A change to the
    // drop's duration has to be made here too.
    for (const auto& animation : UIKit::UIView::animationLog()) drops += animation.duration == 0.5;
    EXPECT_EQ(drops, 1u);
    // Without icon data a pin takes the default glyph, several records the "multiple" one.
    auto* plain = pinAt(seattle);
    ASSERT_TRUE(plain->glyphImage());
    EXPECT_EQ(plain->glyphImage()->name(), "ic_map_default_icon");
    EXPECT_FALSE(plain->glyphImage()->bitmap().empty()) << "the pin shows a glyph, not a bare disc";
    EXPECT_EQ(plain->markerTintColor()->hexString(), "#0076FF");
    // The array marks the harbour with a single record, yet the "multiple" glyph is expected. The
    // choice therefore does not follow from this array but from the records already fetched, of
    // which two lie at the harbour.
    source.shouldMarkRecordArray =
        std::vector<MapRecord>{{harbour.latitude, harbour.longitude, "h", {}, {}, {}}};
    screen->reloadMap(source, ReportServiceOperations{ReportServiceOperations::Refresh{false}});
    driver->pump();
    ASSERT_TRUE(pinAt(harbour));
    EXPECT_EQ(pinAt(harbour)->glyphImage()->name(), "ic_map_default_icon_multiple");
    EXPECT_EQ(pinAt(harbour)->selectedGlyphImage()->name(), "ic_map_default_icon__multiple_sel");
    EXPECT_FALSE(pinAt(harbour)->glyphImage()->bitmap().empty());
    EXPECT_FALSE(pinAt(harbour)->selectedGlyphImage()->bitmap().empty());
    // An empty list takes every pin away.
    source.shouldMarkRecordArray = std::vector<MapRecord>{};
    screen->reloadMap(source, ReportServiceOperations{ReportServiceOperations::Refresh{false}});
    driver->pump();
    EXPECT_TRUE(pins().empty());
}

TEST_F(MapReportScreenTest, APageThatHidesTheRecordCountGetsAFooterOnlyWhileItOffersAFetch) {
    // The page's attribute is set before open, as the screen takes it over while it is being
    // built. The value is the text "false", not a boolean.
    embed = OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{{"kq_MobileViewRecCount", "false"}});
    open(true, seattle);
    EXPECT_TRUE(screen->isFooterRecordCountHidden());
    EXPECT_EQ(screen->footerHeightConstraint()->constant(), 0);
    EXPECT_EQ(footer(), "");
    ASSERT_TRUE(driver->drag(*screen->mapView(), {0, -200}));
    // The footer takes its height of 49 only while there is a fetch to offer. The tap uses up the
    // offer, and both the height and the text go back to nothing, so the record count never
    // appears.
    EXPECT_EQ(screen->footerHeightConstraint()->constant(), 49);
    EXPECT_EQ(footer(), "Show results");
    ASSERT_TRUE(driver->tap(*screen->footerView()));
    EXPECT_EQ(screen->footerHeightConstraint()->constant(), 0);
    EXPECT_EQ(footer(), "");
}

TEST_F(MapReportScreenTest, OnATabletAPinsRecordsOpenInAPopOverThatCancelCloses) {
    // The device kind is chosen before the screen opens. On a tablet a pin tap presents a
    // controller, so sheetShown stays false throughout and the checks go through
    // presentedViewController.
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    driver->advance(1);
    EXPECT_FALSE(sheetShown());
    auto shown = std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
    EXPECT_EQ(shown->preferredContentSize(), (UIKit::CGSize{400, 400}));
    EXPECT_TRUE(shows("Harbour Office"));
    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    driver->advance(1);
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(pinAt(harbour)->isSelected());

    // A tap outside the pop-over closes it and deselects the pin as well.
    ASSERT_TRUE(driver->tap(*pinAt(seattle)));
    driver->advance(1);
    auto again = screen->presentedViewController();
    ASSERT_TRUE(again);
    EXPECT_TRUE(pinAt(seattle)->isSelected());
    ASSERT_TRUE(driver->rotate());
    driver->advance(1);
    // Compared by identity: the same controller must still be presented. Closing and opening a
    // similar one again during the turn would not pass.
    EXPECT_EQ(screen->presentedViewController(), again) << "turning a tablet keeps the pop-over";
    EXPECT_TRUE(pinAt(seattle)->isSelected());
    // This dismissal comes from the presentation controller, a different route from the Cancel
    // button, so the pin has to be deselected there separately.
    ASSERT_TRUE(again->presentationController()->simulateInteractiveDismiss());
    driver->advance(1);
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(pinAt(seattle)->isSelected());
}

TEST_F(MapReportScreenTest, TheSearchShowsAtMostFivePlacesAndAnEmptiedFieldTheRecents) {
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*screen->searchIconView()));
    auto& panel = *screen->searchView();
    auto& field = *panel.searchTextField();
    struct Case {
        const char* typed;
        size_t places;
    };
    // "Washington" names eleven places; one letter is searched too; nothing found still shows the results.
    for (const auto& c : {Case{"Washington", 5}, Case{"O", 5}, Case{"zzz", 0}}) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(driver->typeInto(field, c.typed));
        driver->advance(0.6);
        // The recorder collects the searches of all the cases, so the last entry is the one that
        // belongs to the text just typed.
        EXPECT_EQ(recorder->searched.back(), c.typed);
        ASSERT_TRUE(panel.locationsArray());
        EXPECT_EQ(panel.locationsArray()->size(), c.places);
        EXPECT_TRUE(panel.myLocationButton()->isHidden());
        EXPECT_EQ(panel.searchLocationTableView()->numberOfRows(0), long(c.places));
        // Emptying the field shows the recents at once.
        ASSERT_TRUE(driver->clearText(field));
        // Checked without advancing the clock: going back to the recents does not wait for the
        // half second that a search does.
        EXPECT_FALSE(panel.myLocationButton()->isHidden());
        EXPECT_EQ(field.text(), "");
    }
    // Cancelling while a search runs stops the spinner and closes the panel.
    ASSERT_TRUE(driver->typeInto(field, "Bel"));
    driver->advance(0.6);
    // The spinner is put up by hand to stand for a search still running, so that Cancel has
    // something to stop whether or not the answer for "Bel" has already arrived.
    panel.showLoader();
    ASSERT_TRUE(driver->tapButton("Cancel"));
    EXPECT_TRUE(panel.isLoaderHidden());
    EXPECT_FALSE(screen->mapView()->isHidden());
}

TEST_F(MapReportScreenTest, AFirstPositionAfterTheRecordsStartsNoFetch) {
    open(true);
    // Starts the first load directly through the presenter, so records are present before the
    // location manager has reported anything. The late position below then meets a map that has
    // already been filled.
    presenter().onViewDidLoad(seattle);
    driver->pump();
    const size_t before = recorder->asked.size();
    screen->locationManager()->simulateUpdate({CLLocation(harbour.latitude, harbour.longitude)});
    driver->pump();
    EXPECT_EQ(recorder->asked.size(), before);
    ASSERT_TRUE(screen->location());
    // The late position is still stored, as both the working location and the device's location;
    // only the fetch is left out.
    EXPECT_EQ(screen->location()->coordinate().latitude, harbour.latitude);
    EXPECT_EQ(screen->deviceLocation(), screen->location());
    // Nor does a failure once records are shown.
    screen->locationManager()->simulateFailure();
    driver->advance(1);
    EXPECT_EQ(recorder->asked.size(), before);
}

TEST_F(MapReportScreenTest, TheChoosersSelectedRowFollowsTheTint) {
    MapsViewTypeCell cell(UIKit::UITableViewCellStyle::default_, MapsViewTypeCell::reuseIdentifier);
    EXPECT_EQ(cell.backgroundColor(), MapsColorConstants::mapViewTypeBackgroundColor());
    cell.setSelected(true, false);
    // The tint changes while the row is already selected, so the cell has to recolour itself at
    // that moment. Setting the tint first and selecting afterwards would not test this.
    cell.setTintColor(UIKit::UIColor::red());
    EXPECT_EQ(cell.backgroundColor(), UIKit::UIColor::red().withAlphaComponent(0.1));
    cell.setSelected(false, false);
    EXPECT_EQ(cell.backgroundColor(), MapsColorConstants::mapViewTypeBackgroundColor());
    // The stored text chooses the row; anything else is the first.
    struct Case {
        const char* stored;
        MapViewType type;
    };
    // The match is exact, capitals included: "HYBRID" is not "hybrid" and falls back to standard,
    // just as an unknown word would.
    for (const auto& c : {Case{"satellite", MapViewType::satellite}, Case{"hybrid", MapViewType::hybrid},
                          Case{"standard", MapViewType::standard}, Case{"HYBRID", MapViewType::standard}}) {
        Foundation::UserDefaults::standard().set(Foundation::PropertyListValue(std::string(c.stored)),
                                                 "mapViewType");
        EXPECT_EQ(MapsViewTypeData().selectedMapViewType(), c.type) << c.stored;
    }
}

TEST_F(MapReportScreenTest, TheTitlesCustomFiltersFetchTheMapAgainWithTheChosenOne) {
    open(true, seattle);
    auto& list = *screen->dropDownController()->dropDownView();
    // The test speaks to the drop-down's data source and delegate directly, as the list view
    // itself would, so no menu has to be opened or tapped.
    auto rows = screen->dropDownController()->dataSource();
    auto choices = screen->dropDownController()->delegate();
    ASSERT_TRUE(rows && choices);
    // The report's title, then its one custom filter; the title while none applies.
    ASSERT_EQ(rows->numberOfElements(list), 2);
    EXPECT_EQ(rows->element(list, 0).titleText, "Site Map");
    EXPECT_TRUE(rows->element(list, 0).selected);
    EXPECT_EQ(rows->element(list, 1).titleText, "Depot");
    EXPECT_EQ(rows->element(list, 1).id, "depot");
    EXPECT_FALSE(rows->element(list, 1).selected);
    // Indexes before the first row and past the last must give an empty element instead of reading
    // outside the rows. With 2 rows, index 2 is the first one out of range.
    for (long outside : {-1L, 2L, 40L}) EXPECT_EQ(rows->element(list, outside).titleText, "") << outside;

    const size_t before = recorder->asked.size();
    choices->didSelectIndex(list, 1);
    driver->pump();
    ASSERT_EQ(recorder->asked.size(), before + 1);
    ASSERT_TRUE(recorder->asked.back().moreInfo);
    ASSERT_TRUE(recorder->asked.back().moreInfo->queryItems);
    // The chosen filter has to travel in the request itself. The footer and pin counts below then
    // show that the answer was applied as well.
    EXPECT_EQ(recorder->asked.back().moreInfo->queryItems->selectedCustomFilter->identifier, "depot");
    EXPECT_EQ(footer(), "1 Record found");
    EXPECT_EQ(pins().size(), 1u);
    EXPECT_TRUE(rows->element(list, 1).selected);
    EXPECT_FALSE(rows->element(list, 0).selected);
    EXPECT_EQ(screen->title(), "Depot");

    // Row 0 is the report's own title, so choosing it takes the filter off: all 4 records and the
    // original title come back.
    choices->didSelectIndex(list, 0);
    driver->pump();
    EXPECT_EQ(footer(), "4 Records found");
    EXPECT_EQ(screen->title(), "Site Map");
}

// A pin's record list behaves like a listing's rows: a tap opens the record;
// the map's filter button opens the report's filters.
TEST_F(MapReportScreenTest, ARecordTappedInAPinsListOpensItsDetailAndTheFilterNarrowsThePins) {
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    ASSERT_TRUE(sheetShown());
    ASSERT_TRUE(screen->recordLister());
    // Section 0, row 1 is the second of the harbour's two records, Riverside Clinic. Taking the
    // second row shows that the row tapped decides the record, since opening the first regardless
    // would show Harbour Office.
    auto tapped = driver->tapCell(*screen->recordLister()->tableView(), 0, 1);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    auto detail = std::dynamic_pointer_cast<DetailViewController>(driver->topViewController());
    ASSERT_TRUE(detail) << "the record opens";
    EXPECT_TRUE(shows("Riverside Clinic"));
    EXPECT_FALSE(shows("North Depot")) << "the map's detail does not page";
    // Popped without animation so that the map is the top screen again before its bar items are
    // used.
    navigation->popViewController(false);
    driver->advance(1);

    // The filter sits in the bar beside the add item and opens the report's filters.
    std::shared_ptr<UIKit::UIBarButtonItem> filter;
    // The bar can hold several items, so the filter is found by its accessibility identifier and
    // not by position, which would change whenever an item is added.
    for (const auto& item : screen->navigationItem().rightBarButtonItems())
        if (item->accessibilityIdentifier() == "maps.filter") filter = item;
    ASSERT_TRUE(filter && filter->customView()) << "the report has a filter";
    ASSERT_TRUE(driver->tap(*filter->customView()));
    driver->advance(1);
    auto shown = std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(std::dynamic_pointer_cast<AutoFilterViewController>(shown->topViewController()));
}

// A map in a page: a record in a pin's list whose tap runs a custom action
// answered with an open-URL task runs that task with the page's router as
// its parent.
TEST_F(MapReportScreenTest, AnEmbeddedMapsRecordActionRunsItsTasksWithThePageAsTheirParent) {
    auto service = std::make_shared<report_fixture::TapRunsCustomActionService>(recorder);
    // The service, the recording and the parent router are all in place before open, so the screen
    // is built with them from its first fetch onwards.
    RR::KQReportService::setShared(service);
    report_fixture::ScopedRecordingHandling recording;
    auto page = std::make_shared<report_fixture::PageRouter>();
    parentRouter = page;
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    ASSERT_TRUE(sheetShown());
    auto tapped = driver->tapCell(*screen->recordLister()->tableView(), 0, 1);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(2);
    ASSERT_FALSE(service->performed.empty());
    EXPECT_EQ(service->performed[0], "Confirm_Visit");
    ASSERT_EQ(recording.handling->runs.size(), 1u);
    // The task has to name the map screen as where it came from, but the page's router as its
    // parent. A map that passed a router of its own would fail only the second check.
    EXPECT_EQ(recording.handling->runs[0].from, screen.get());
    EXPECT_EQ(recording.handling->runs[0].parent, page) << "the page's own router";
    EXPECT_EQ(recording.handling->runs[0].urls, std::vector<std::string>{"#Report:All_Sites"});
}

// A long press on a record in a pin's list offers the record's long-press
// actions, and the one chosen runs on that record.
TEST_F(MapReportScreenTest, ALongPressOnARecordInAPinsListOffersItsActions) {
    auto service = std::make_shared<report_fixture::TapRunsCustomActionService>(
        recorder, RR::Reports::MenuPosition::longPress);
    RR::KQReportService::setShared(service);
    report_fixture::ScopedRecordingHandling recording;
    open(true, seattle);
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    ASSERT_TRUE(sheetShown());
    // The index path takes the row first and then the section, so (1, 0) is the second record. The
    // cast gives null if the row is not a swipe cell or is not on screen, hence the check that
    // follows.
    auto cell = std::dynamic_pointer_cast<SwipeCell>(
        screen->recordLister()->tableView()->cellForRow(Foundation::IndexPath(1, 0)));
    ASSERT_TRUE(cell);
    // The press lands on the row's content, which carries the recogniser.
    auto pressed = driver->longPress(*cell->swipeContentView(), {40, 20});
    ASSERT_TRUE(pressed) << pressed.message();
    driver->advance(1);
    ASSERT_TRUE(driver->alert()) << "the long-press actions";
    ASSERT_TRUE(driver->tapAlertAction("Confirm visit"));
    driver->advance(2);
    ASSERT_FALSE(service->performed.empty());
    EXPECT_EQ(service->performed[0], "Confirm_Visit");
    ASSERT_EQ(recording.handling->runs.size(), 1u);
    EXPECT_EQ(recording.handling->runs[0].urls, std::vector<std::string>{"#Report:All_Sites"});
}

// A swipe on a record in a pin's list shows the record's swipe actions and
// the one tapped runs on that record; so does the record's overflow menu.
TEST_F(MapReportScreenTest, ASwipeOrTheOverflowMenuOnARecordInAPinsListRunsItsActions) {
    struct Case {
        const char* name;
        RR::Reports::MenuPosition position;
        double dx;  // the swipe's length; none for the overflow menu
    };
    // One action is offered at a different place in each case. The sign of the length is the
    // finger's direction: 150 pulls the row to the right and uncovers the leading edge, -150
    // uncovers the trailing one. Zero marks the menu case, which does not swipe.
    const Case cases[] = {
        {"swipe from the leading edge", RR::Reports::MenuPosition::leftSwipe, 150},
        {"swipe from the trailing edge", RR::Reports::MenuPosition::rightSwipe, -150},
        {"overflow menu", RR::Reports::MenuPosition::overflowMenu, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto service = std::make_shared<report_fixture::TapRunsCustomActionService>(recorder, c.position);
        RR::KQReportService::setShared(service);
        report_fixture::ScopedRecordingHandling recording;
        open(true, seattle);
        ASSERT_TRUE(driver->tap(*pinAt(harbour)));
        ASSERT_TRUE(sheetShown());
        auto cell = std::dynamic_pointer_cast<SwipeCell>(
            screen->recordLister()->tableView()->cellForRow(Foundation::IndexPath(1, 0)));
        ASSERT_TRUE(cell);
        // Here the section comes before the row, the reverse of the index path above, and both
        // name the same record. Its ID is copied out before the action runs, so the comparison at
        // the end does not depend on a row that a reload may have replaced.
        const auto* row = screen->recordLister()->dataSource()->recordConfiguration(0, 1);
        ASSERT_TRUE(row);
        const std::string riverside = row->record->recordID;
        EXPECT_TRUE(driver->isVisible(*cell));
        if (c.dx != 0) {
            EXPECT_FALSE(shows("Confirm visit")) << "the actions wait under the row";
            auto dragged = driver->drag(cell->contentView(), {c.dx, 0}, {c.dx * 4, 0});
            ASSERT_TRUE(dragged) << dragged.message();
            driver->advance(1);
            EXPECT_TRUE(shows("Confirm visit")) << "the swipe shows the record's action";
            ASSERT_TRUE(driver->tapButton("Confirm visit"));
        } else {
            ASSERT_TRUE(cell->overFlowButton());
            ASSERT_TRUE(driver->tap(*cell->overFlowButton()));
            driver->advance(1);
            auto menu = driver->alert();
            ASSERT_TRUE(menu) << "the record's overflow menu";
            // The menu may hold entries besides the custom action, so the test looks for its title
            // and does not compare the whole list.
            EXPECT_NE(std::find(menu->actions.begin(), menu->actions.end(), "Confirm visit"),
                      menu->actions.end());
            ASSERT_TRUE(driver->tapAlertAction("Confirm visit"));
        }
        driver->advance(2);
        // Each run leaves two entries, the action's name and then the record's ID. A size of
        // exactly 2 therefore also shows that the action ran once and on one record.
        ASSERT_EQ(service->performed.size(), 2u);
        EXPECT_EQ(service->performed[0], "Confirm_Visit");
        EXPECT_EQ(service->performed[1], riverside) << "on the record swiped or menued";
        ASSERT_EQ(recording.handling->runs.size(), 1u);
        EXPECT_EQ(recording.handling->runs[0].urls, std::vector<std::string>{"#Report:All_Sites"});
        // Puts the plain recorder back as the shared service, so this case's service does not stay
        // installed after its pass.
        RR::KQReportService::setShared(recorder);
    }
}

// The map's filter narrows the pins to the matching records; clearing it
// brings them all back.
TEST_F(MapReportScreenTest, TheFilterShowsOnlyTheMatchingRecordsPinsAndClearingItAllOfThem) {
    open(true, seattle);
    // Remembered before any filter so that, at the end, the same records can be demanded and not
    // merely the same number of them.
    const auto all = shownIDs();
    ASSERT_EQ(footer(), "4 Records found");
    // Used twice, since a filter in force changes what the same tap leads to. An ASSERT in the
    // lambda returns from the lambda only: the failure is recorded, but the test goes on with the
    // next line.
    auto tapFilter = [&] {
        std::shared_ptr<UIKit::UIBarButtonItem> filter;
        for (const auto& item : screen->navigationItem().rightBarButtonItems())
            if (item->accessibilityIdentifier() == "maps.filter") filter = item;
        ASSERT_TRUE(filter && filter->customView());
        ASSERT_TRUE(driver->tap(*filter->customView()));
        driver->advance(1);
    };
    tapFilter();
    for (const char* value : {"North Depot", "Harbour Office", "Riverside Clinic"})
        EXPECT_TRUE(shows(value)) << "the report's filter offers " << value;
    ASSERT_TRUE(driver->tapRow("Harbour Office"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    EXPECT_FALSE(driver->presentedController()) << "the filter screen goes";
    EXPECT_EQ(footer(), "1 Record found");
    ASSERT_EQ(pins().size(), 1u);
    EXPECT_TRUE(pinAt(harbour));
    ASSERT_TRUE(driver->tap(*pinAt(harbour)));
    EXPECT_TRUE(shows("Harbour Office"));
    EXPECT_FALSE(shows("Riverside Clinic")) << "the pin holds the matching record only";
    // Closes the sheet first, so that the bar's filter is tapped from the plain map, as it was the
    // first time.
    ASSERT_TRUE(driver->tap(*screen->blurView()));

    // A filter in force offers to change or clear it; clearing brings back every pin.
    tapFilter();
    ASSERT_TRUE(driver->alert());
    // The two alerts use the same button text: the first tap picks "clear" from the choices, the
    // second confirms it. The second in between lets the first alert go and the confirmation
    // appear; without it the next lookup could find the wrong alert.
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("reportlisting.filter.clear")));
    driver->advance(1);
    ASSERT_TRUE(driver->alert()) << "a clear is confirmed first";
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("reportlisting.filter.clear")));
    driver->advance(3);
    EXPECT_EQ(footer(), "4 Records found");
    EXPECT_EQ(shownIDs(), all);
    EXPECT_TRUE(pinAt(seattle));
}

// A service whose place search fails; the map itself answers from the recorder.
class FailingPlaceSearch final : public RR::KQReportService {
public:
    // Keeps a shared reference to the wrapped service, so that service lives at least as long as
    // this one even if it is no longer the shared service.
    explicit FailingPlaceSearch(std::shared_ptr<RR::KQReportService> inner) : m_inner(std::move(inner)) {}
    void fetchMapReport(const RR::Reports::ReportInfo& report,
                        const RR::Reports::MapReportAPIConfiguration& configuration,
                        RR::CompletionHandler<RR::Reports::ChildReport> completion) override {
        // The completion is moved on and the inner service answers it, so the map sees no
        // difference and only the place search fails.
        m_inner->fetchMapReport(report, configuration, std::move(completion));
    }
    void fetchLocations(const std::string&, int,
                        RR::CompletionHandler<std::vector<RR::Reports::LocationInfo>> completion) override {
        // Answers with the error before returning, whatever text was searched. The caller must
        // therefore cope with a completion that runs inside its own call.
        completion(
            Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("Places are unreachable"))));
    }

private:
    std::shared_ptr<RR::KQReportService> m_inner;
};

TEST_F(MapReportScreenTest, AFailedPlaceSearchStopsItsSpinnerAndSaysSo) {
    open(true, seattle);
    // Replaced after open, so the first fetch has already gone to the recorder. The search has to
    // ask for the shared service when it runs, as one remembered from opening time would still
    // succeed.
    RR::KQReportService::setShared(std::make_shared<FailingPlaceSearch>(recorder));
    ASSERT_TRUE(driver->tap(*screen->searchIconView()));
    auto& panel = *screen->searchView();
    ASSERT_TRUE(driver->typeInto(*panel.searchTextField(), "Tac"));
    driver->advance(1);
    EXPECT_TRUE(shows("Places are unreachable"));
    auto* spinner = dynamic_cast<UIKit::UIActivityIndicatorView*>(driver->findView(
        [](const UIKit::UIView& view) { return view.className() == "UIActivityIndicatorView"; }));
    // Two outcomes are accepted: the spinner has been taken away, so none is found, or it is still
    // there but stands still.
    EXPECT_TRUE(!spinner || !spinner->isAnimating()) << "no spinner left turning";
    ASSERT_TRUE(driver->tapRow("Places are unreachable"));
    driver->advance(1);
    // The error is shown as a row like any place. Tapping it must leave the panel open, because
    // closing would mean it had been treated as a chosen location.
    EXPECT_TRUE(panel.window()) << "the message is no place to go to";
}

// A device that never tells its position (or refuses to) still gets a map:
// after a short wait the footer says so and the map fetches around what it
// shows; panning then "Show results" fetches there, without an error.
TEST_F(MapReportScreenTest, WithoutAPositionFixTheMapSaysSoAndFetchesWhatItShows) {
    struct Case {
        const char* name;
        std::optional<CoreLocation::CLAuthorizationStatus> refused;
        const char* note;
        double wait;
    };
    const Case cases[] = {
        {"silent", std::nullopt, "Location unknown: move the map, then tap Show results",
         MapsReportViewController::locationWaitSeconds},
        {"refused", CoreLocation::CLAuthorizationStatus::denied,
         "Location access is off: allow it in Settings or move the map", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused) CLLocationManager::setSimulatedAuthorization(*c.refused);
        recorder->asked.clear();
        open(true);
        if (!c.refused) {
            // Stops one second short of the limit to show that nothing is fetched early, then
            // passes the last second. When access is refused there is nothing to wait for, so that
            // case expects its fetch without advancing the clock.
            driver->advance(c.wait - 1);
            EXPECT_TRUE(recorder->asked.empty()) << "the device has a while to answer";
            driver->advance(1);
        }
        ASSERT_EQ(recorder->asked.size(), 1u) << "one fetch around the centre shown";
        EXPECT_EQ(recorder->asked[0].latitude,
                  MapsInteractor::decimalText(screen->mapView()->centerCoordinate().latitude));
        EXPECT_NE(footer().find(c.note), std::string::npos) << footer();
        EXPECT_TRUE(showsMap());

        showResults(seattle, 2);
        EXPECT_FALSE(shows("An error occurred. Please try again."));
        // One request for the area first shown and one for the place moved to. The list was
        // cleared before opening, so the count belongs to this case alone.
        ASSERT_EQ(recorder->asked.size(), 2u);
        EXPECT_EQ(recorder->asked.back().latitude, "47.6062");
        EXPECT_TRUE(showsMap());
        EXPECT_FALSE(pins().empty()) << "the sites around the place shown";
        // Authorisation is a static setting, so the refusal is taken back at the end of the pass
        // and cannot reach a later case or test.
        CLLocationManager::setSimulatedAuthorization(CoreLocation::CLAuthorizationStatus::notDetermined);
    }
}

// Through the fault service: a map answered with nothing at all (no report,
// no records) ends its footer's wheel and says no records were found, as an
// answer without places does, instead of fetching for good.
TEST_F(MapReportScreenTest, AnEmptyAnswerEndsTheFootersWheelInWords) {
    faults::FaultyCore core;
    // The answer is a success holding an empty report, not an error, so it takes the path for
    // results and has to be recognised there as having nothing to show.
    core.answerWith<RR::Reports::ChildReport>("fetchMapReport", RR::Reports::ChildReport{});
    open(true, seattle);
    driver->advance(61);
    // At least one call, with no exact number, so the test does not tie down how often the screen
    // asks. What matters is that after 61 seconds of test time the footer has come to rest.
    EXPECT_GE(core.calls("fetchMapReport"), 1);
    EXPECT_FALSE(screen->footerView()->loader()->isAnimating());
    EXPECT_FALSE(screen->footerView()->isFetching());
    EXPECT_EQ(footer(), KQLocalizedString("commonerror.norecordsfound"));
    EXPECT_TRUE(shownIDs().empty());
}

}  // namespace maps_screen_tests
