// The address picker and the location adjuster an address field opens,
// driven as a person would: the map moved, a search typed, a row's use
// button, the sheet dragged; answers from the sample geocoder
// (resources/sample-app/addresses.json).

#include "Database/DBManager.h"
#include "Extensions/TintButton.h"
#include "Form/LiveForm/ChildScreens/AddressLocationModifier/AddressLocationModifierController.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressRecentsCell.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapInteractor.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapPresenter.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapRouter.h"
#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapViewController.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "support/AppFixture.h"

#include "BuildPaths.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "CoreLocation/CLGeocoder.h"
#include "CoreLocation/CLLocationManager.h"
#include "Foundation/Locale.h"
#include "Promise/Promise.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace address_map_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

const RR::AddressElements puneParts{.addressLine1 = "22 Mill Road", .city = "Pune", .country = "India"};
const RR::AddressMapInfo pune{"22 Mill Road, Pune, Maharashtra, India",
                              18.5204,
                              73.8567,
                              {"22 Mill Road", "", "Pune", "Maharashtra", "411001", "India"}};
const RR::AddressMapInfo oslo{"1 Harbour Street, Oslo, Norway",
                              59.9075,
                              10.7431,
                              {"1 Harbour Street", "", "Oslo", "", "0150", "Norway"}};

// What the opener heard, and whether the picker was still on screen then.
class PickedRecorder final : public AddressSelectionMapViewControllerDelegate {
public:
    void addressSelectionController(UIKit::UIViewController* controller, const RR::AddressMapInfo& place,
                                    const std::optional<ChildScreenUserInfo>& userInfo) override {
        picked.push_back(place);
        field = userInfo && !userInfo->empty() ? userInfo->begin()->first : "";
        fromPicker = dynamic_cast<AddressSelectionMapViewController*>(controller) != nullptr;
    }
    std::vector<RR::AddressMapInfo> picked;
    std::string field;
    bool fromPicker = false;
};

// Pixels of a picture's area in the tint's blue: a template picture drawn
// there, never the map's greys under it.
int tintedPixels(const UIKit::UIImage& shot, UIKit::CGRect area) {
    int count = 0;
    for (double y = area.minY(); y < area.maxY(); y += 0.5) {
        for (double x = area.minX(); x < area.maxX(); x += 0.5) {
            const auto colour = shot.bitmap().pixel(int(x * shot.scale()), int(y * shot.scale()));
            count += colour.blueComponent() - colour.redComponent() > 0.3;
        }
    }
    return count;
}

class AddressMapTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        DBManager::resetShared();
        m_data =
            std::filesystem::temp_directory_path() /
            ("plx-address-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_data);
        RR::ServiceLocator::setDefaultBackendFolders(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", m_data);
        FormOnUserInputClientAPIHandler::setMapsAPIKey("0123456789abcdef0123456789abcdef");
        root = UIKit::UIViewController::make();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        driver->pump();
    }
    void TearDown() override {
        picker.reset();
        navigation.reset();
        root.reset();
        driver.reset();
        FormOnUserInputClientAPIHandler::resetMapsAPIKey();
        Foundation::Locale::setCurrent(std::nullopt);
        DBManager::resetShared();
        std::filesystem::remove_all(m_data);
        AppFixture::TearDown();
    }

    // Opens the picker as the form does: built through the form's builder, pushed.
    void openPicker(std::optional<RR::AddressElements> address) {
        picker = std::dynamic_pointer_cast<AddressSelectionMapViewController>(
            FormChildScreenModules::shared().addressSelectionMap({{"site", std::any(1)}}, recorder, address));
        ASSERT_TRUE(picker) << "the form's builder makes the picker";
        navigation->pushViewController(picker, false);
        driver->advance(0.5);
    }
    AddressSelectionMapPresenter& presenter() {
        return dynamic_cast<AddressSelectionMapPresenter&>(*picker->presenter());
    }
    UIKit::UITableView& table() { return *picker->addressSelectionSearchView()->tableView(); }
    // The rows a person reads in the sheet: the text, and "[Use]" when the button shows.
    std::vector<std::string> rows() {
        driver->pump();
        std::vector<std::string> shown;
        auto& sheet = table();
        sheet.layoutIfNeeded();
        for (long section = 0; section < sheet.numberOfSections(); ++section) {
            for (long row = 0; row < sheet.numberOfRows(section); ++row) {
                auto cell = sheet.cellForRow(Foundation::IndexPath::forRow(row, section));
                if (!cell)
                    cell = sheet.dataSource()->cellForRow(sheet, Foundation::IndexPath::forRow(row, section));
                if (auto* recent = dynamic_cast<AddressRecentsCell*>(cell.get())) {
                    shown.push_back(recent->addressLabel()->text() +
                                    (recent->useButton()->isHidden() ? "" : " [Use]"));
                } else if (cell) {
                    shown.push_back(cell->textLabel()->text());
                }
            }
        }
        return shown;
    }
    // Opens the sheet when the row is out of sight, then taps the row's use button.
    bool tapUse(Foundation::IndexPath position) {
        auto& sheet = *picker->addressSelectionSearchView();
        if (!table().cellForRow(position)) {
            sheet.animateToMaximum(0, false);
            driver->pump();
            table().layoutIfNeeded();
        }
        auto* cell = dynamic_cast<AddressRecentsCell*>(table().cellForRow(position).get());
        if (!cell || !driver->tap(*cell->useButton())) return false;
        driver->advance(1);
        return true;
    }
    MapKit::CLLocationCoordinate2D centre() { return picker->mapView()->centerCoordinate(); }
    void moveMap(double latitude, double longitude) {
        picker->mapView()->setCenterCoordinate({latitude, longitude}, false);
        driver->pump();
    }
    std::vector<RR::AddressMapInfo> storedRecents() {
        auto promise = DBManager::shared().retrieveAddressInfos();
        driver->pump();
        auto result = promise.result();
        return result && *result ? **result : std::vector<RR::AddressMapInfo>{};
    }
    bool pickerShown() { return navigation->topViewController() == picker; }

    std::shared_ptr<PickedRecorder> recorder = std::make_shared<PickedRecorder>();
    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<AddressSelectionMapViewController> picker;

private:
    std::filesystem::path m_data;
};

// --- The address picker ------------------------------------------------------------------------

TEST_F(AddressMapTest, TheFieldsAddressCentresTheMapAndTheCentreIsLookedUpWhenTheMapMoves) {
    openPicker(puneParts);
    EXPECT_DOUBLE_EQ(centre().latitude, pune.latitude);
    EXPECT_DOUBLE_EQ(centre().longitude, pune.longitude);
    EXPECT_NEAR(picker->mapView()->region().span.longitudeDelta, 0.05, 1e-9);
    ASSERT_TRUE(presenter().interactor()->currentAddress());
    EXPECT_EQ(*presenter().interactor()->currentAddress(), pune) << "the field's address, geocoded";
    EXPECT_EQ(presenter().regionAPIFetches(), 0) << "the map came to rest on that address: nothing looked up";
    EXPECT_THAT(rows(), ElementsAre(pune.displayName + " [Use]"))
        << "the field's address is offered at once, not left loading until the map moves";

    moveMap(18.5210, 73.8570);
    EXPECT_EQ(presenter().regionAPIFetches(), 0);
    EXPECT_THAT(rows(), ElementsAre(pune.displayName + " [Use]"));
    // The point asked about is kept, not the sample's own coordinates.
    EXPECT_DOUBLE_EQ(presenter().interactor()->currentAddress()->latitude, 18.5210);

    moveMap(0, 0);
    EXPECT_THAT(rows(), ElementsAre("Location not found")) << "no use button without an address";
    presenter().didSelectViewModel({0, 0});
    driver->advance(1);
    EXPECT_TRUE(recorder->picked.empty());
    EXPECT_TRUE(pickerShown());
}

TEST_F(AddressMapTest, OverlappingLookupsRebuildTheTableOnceTheLastHasAnswered) {
    openPicker(std::nullopt);
    // A map of its own, so that only these three moves reach the presenter.
    auto map = UIKit::UIView::make<MapKit::MKMapView>();
    const std::pair<double, double> moves[] = {{0, 0}, {59.90, 10.74}, {18.52, 73.856}};
    long pending = 0;
    for (const auto& [latitude, longitude] : moves) {
        map->setCenterCoordinate({latitude, longitude}, false);
        presenter().regionDidChange(*map);
        EXPECT_EQ(presenter().regionAPIFetches(), ++pending);
        EXPECT_EQ(presenter().viewModelForRow({0, 0}), AddressMapType::recentsLoading());
    }
    driver->pump();
    EXPECT_EQ(presenter().regionAPIFetches(), 0);
    EXPECT_THAT(rows(), ElementsAre(pune.displayName + " [Use]")) << "the last answer stored";
}

TEST_F(AddressMapTest, UseHandsTheAddressBackOnceThenClosesAndRemembersIt) {
    openPicker(std::nullopt);
    moveMap(pune.latitude, pune.longitude);
    ASSERT_TRUE(tapUse({0, 0}));
    ASSERT_EQ(recorder->picked.size(), 1u);
    EXPECT_EQ(recorder->picked.front(), pune);
    EXPECT_EQ(recorder->field, "site") << "the opener's context comes back unchanged";
    EXPECT_TRUE(recorder->fromPicker);
    EXPECT_FALSE(pickerShown()) << "popped off the form's stack";
    EXPECT_THAT(storedRecents(), ElementsAre(pune));

    // Again: the recents list it, once; the same address is not stored twice,
    // the same place a little away is.
    recorder->picked.clear();
    openPicker(std::nullopt);
    moveMap(pune.latitude, pune.longitude);
    EXPECT_THAT(rows(), ElementsAre(pune.displayName + " [Use]", pune.displayName + " [Use]"));
    EXPECT_EQ(presenter().headerText(1), "Recently used");
    ASSERT_TRUE(tapUse({0, 1}));
    EXPECT_THAT(storedRecents(), ElementsAre(pune));
    openPicker(std::nullopt);
    moveMap(pune.latitude + 0.001, pune.longitude);
    ASSERT_TRUE(tapUse({0, 0}));
    EXPECT_EQ(storedRecents().size(), 2u);
}

TEST_F(AddressMapTest, AFieldAddressEqualToARecentOneNeedsNoLookup) {
    auto stored = pune;
    stored.latitude = 18.6;
    stored.displayName = "Home";
    stored.addressElements = puneParts;
    DBManager::shared().storeAddressInfo(stored);
    driver->pump();
    RR::setNetworkAvailable(false);  // a lookup would fail
    openPicker(puneParts);
    EXPECT_DOUBLE_EQ(centre().latitude, 18.6);
    ASSERT_TRUE(presenter().interactor()->currentAddress());
    EXPECT_EQ(presenter().interactor()->currentAddress()->displayName, "Home");
}

TEST_F(AddressMapTest, SearchingWaitsASecondAfterTheLastKeystroke) {
    openPicker(std::nullopt);
    auto& bar = *picker->addressSelectionSearchView()->searchBar();
    ASSERT_TRUE(driver->typeInto(bar.searchTextField(), "stre"));
    EXPECT_EQ(picker->addressSelectionSearchView()->offset(), AddressSelectionSearchView::expandedOffset)
        << "editing opens the sheet";
    EXPECT_THAT(rows(), ElementsAre("")) << "the loading row at once";
    EXPECT_EQ(table().separatorStyle(), UIKit::UITableViewCellSeparatorStyle::none);
    driver->advance(0.9);
    ASSERT_TRUE(driver->typeInto(bar.searchTextField(), "et"));
    driver->advance(0.9);
    EXPECT_TRUE(presenter().hasPendingSearch()) << "each keystroke restarts the second";
    driver->advance(0.2);
    EXPECT_THAT(rows(), ElementsAre(oslo.displayName, "400 Market Street, Denver, Colorado, United States"));
    EXPECT_EQ(table().separatorStyle(), UIKit::UITableViewCellSeparatorStyle::singleLine);
    EXPECT_EQ(presenter().headerText(0), std::nullopt);

    // A result moves the map there, leaves the search and closes the sheet.
    ASSERT_TRUE(driver->tapRow(oslo.displayName));
    driver->advance(1);
    EXPECT_DOUBLE_EQ(centre().latitude, oslo.latitude);
    EXPECT_EQ(bar.text(), "");
    EXPECT_FALSE(presenter().isSearchMode());
    EXPECT_TRUE(picker->addressSelectionSearchView()->isCollapsed());
    EXPECT_THAT(rows(), ElementsAre(oslo.displayName + " [Use]"));

    // Nothing found, and a failed search, read alike; clearing the text stops a pending search.
    for (bool online : {true, false}) {
        RR::setNetworkAvailable(online);
        presenter().searchTextDidChange("atlantis");
        driver->advance(1.1);
        EXPECT_THAT(rows(), ElementsAre("No results found")) << (online ? "online" : "offline");
        EXPECT_EQ(presenter().address({0, 0}), std::nullopt);
    }
    presenter().searchTextDidChange("oslo");
    presenter().searchTextDidChange(std::nullopt);
    EXPECT_FALSE(presenter().hasPendingSearch());
    driver->advance(2);
    EXPECT_THAT(rows(), Not(Contains("No results found")));
}

TEST_F(AddressMapTest, WithoutAFieldAddressTheMapStartsAtTheDeviceOrItsCountry) {
    struct Case {
        const char* name;
        CoreLocation::CLAuthorizationStatus status;
        bool servicesOn;
        std::optional<std::string> region;
        double latitude;  // where the map ends up
    } cases[] = {
        {"allowed", CoreLocation::CLAuthorizationStatus::authorizedWhenInUse, true, "NO", 47.6},
        {"undecided, then allowed", CoreLocation::CLAuthorizationStatus::notDetermined, false, "NO", 40.0},
        {"refused", CoreLocation::CLAuthorizationStatus::denied, true, "NO", 40.0},
        {"refused, no region", CoreLocation::CLAuthorizationStatus::denied, true, std::nullopt, 0},
    };
    CoreLocation::CLGeocoder::addPlace("no", {40.0, 8.0});
    for (const auto& c : cases) {
        CoreLocation::CLLocationManager::setSimulatedAuthorization(c.status);
        CoreLocation::CLLocationManager::setSimulatedServicesEnabled(c.servicesOn);
        CoreLocation::CLLocationManager::setSimulatedPosition(CoreLocation::CLLocation(47.6, -122.3));
        Foundation::Locale::setCurrent(c.region ? Foundation::Locale("en_" + *c.region)
                                                : Foundation::Locale("en"));
        openPicker(std::nullopt);
        EXPECT_NEAR(centre().latitude, c.latitude, 1e-9) << c.name;
        navigation->popToRootViewController(false);
        driver->pump();
    }
}

TEST_F(AddressMapTest, TheLocationButtonMovesToTheDeviceOrAsksForAccess) {
    CoreLocation::CLLocationManager::setSimulatedPosition(CoreLocation::CLLocation(47.6, -122.3));
    CoreLocation::CLLocationManager::setSimulatedAuthorization(
        CoreLocation::CLAuthorizationStatus::authorizedWhenInUse);
    openPicker(puneParts);
    auto& button = *picker->addressSelectionSearchView()->locationButton();
    ASSERT_TRUE(driver->tap(button));
    driver->advance(1);
    EXPECT_DOUBLE_EQ(centre().latitude, 47.6);
    EXPECT_FALSE(driver->alert());

    struct Case {
        bool tablet;
        std::string title, message;
    } cases[] = {
        {false, "", "Location access is turned off for this application."},
        {true, "Location Access Off", "Allow this application to use your location in Settings."},
    };
    CoreLocation::CLLocationManager::setSimulatedAuthorization(CoreLocation::CLAuthorizationStatus::denied);
    for (const auto& c : cases) {
        UIKit::PlatformSettings::setIdiom(c.tablet ? UIKit::UIUserInterfaceIdiom::pad
                                                   : UIKit::UIUserInterfaceIdiom::phone);
        UIKit::UIApplication::shared().clearOpenedURLs();
        ASSERT_TRUE(driver->tap(button));
        driver->advance(1);
        const auto alert = driver->alert();
        ASSERT_TRUE(alert) << (c.tablet ? "tablet" : "phone");
        EXPECT_EQ(alert->title, c.title);
        EXPECT_EQ(alert->message, c.message);
        EXPECT_EQ(alert->actions, (std::vector<std::string>{"Settings", "Cancel"}));
        ASSERT_TRUE(driver->tapAlertAction("Settings"));
        driver->advance(1);
        EXPECT_EQ(UIKit::UIApplication::shared().openedURLs().size(), 1u) << "the settings page opened";
    }
}

TEST_F(AddressMapTest, TheSheetRestsOpenOrClosedAfterADrag) {
    openPicker(puneParts);
    moveMap(pune.latitude, pune.longitude + 0.001);
    auto& sheet = *picker->addressSelectionSearchView();
    const auto collapsed = sheet.offset();
    EXPECT_TRUE(sheet.isCollapsed());
    EXPECT_TRUE(picker->alphaView()->isHidden()) << "no dimming while closed";
    EXPECT_EQ(sheet.minimumTableHeight(), table().cellForRow({0, 0})->frame().size.height)
        << "the closed sheet shows exactly its first row";

    struct Case {
        const char* name;
        double drag, velocity;
        bool opens;
    } cases[] = {
        {"a fling up", -20, -1500, true},
        {"a fling down", 0, 1500, false},
        {"a slow pull most of the way up", -(collapsed - 100), 0, true},
        {"a slow push back a little", 100, 0, true},
        {"a slow push most of the way down", collapsed - 150, 0, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(driver->drag(sheet.contentView(), {0, c.drag}, {0, c.velocity}, 4)) << c.name;
        driver->advance(1);
        EXPECT_EQ(sheet.offset(), c.opens ? AddressSelectionSearchView::expandedOffset : collapsed) << c.name;
        EXPECT_EQ(picker->alphaView()->isHidden(), !c.opens) << c.name;
    }
}

// What the screen shows, read from its picture: the pin over the map's
// centre, and a sheet that frosts the map under its rows.
TEST_F(AddressMapTest, ThePinMarksTheCentreAndTheSheetFrostsTheMapUnderIt) {
    openPicker(std::nullopt);
    auto& sheet = *picker->addressSelectionSearchView();
    auto pictured = [&] {
        driver->pump();
        auto shot = driver->snapshot();
        EXPECT_TRUE(shot);
        return shot;
    };
    auto pixel = [&](const UIKit::UIImage& shot, UIKit::CGPoint at) {
        return shot.bitmap().pixel(int(at.x * shot.scale()), int(at.y * shot.scale())).hexString();
    };
    auto inked = [&](const UIKit::UIImage& shot, UIKit::UIView& view) {
        return tintedPixels(shot, driver->visibleRect(view));
    };
    auto shot = pictured();
    ASSERT_TRUE(shot);
    const auto cross = driver->visibleRect(*picker->locationCrossImageView());
    const auto mapArea = driver->visibleRect(*picker->mapView());
    EXPECT_NEAR(cross.midX(), mapArea.midX(), 1);
    EXPECT_GT(inked(*shot, *picker->locationCrossImageView()), 20) << "the cross shows at the centre";
    EXPECT_GT(inked(*shot, *picker->locationBubbleImageView()), 20) << "the bubble shows above it";
    EXPECT_LE(driver->visibleRect(*picker->locationBubbleImageView()).maxY(), cross.minY() + 0.5);

    // A point of the sheet below its rows, with and without the sheet.
    const auto area = driver->visibleRect(sheet);
    const UIKit::CGPoint below{area.minX() + 3, area.maxY() - 3};
    const auto frosted = pixel(*shot, below);
    sheet.setHidden(true);
    const auto bare = pictured();
    ASSERT_TRUE(bare);
    EXPECT_NE(frosted, pixel(*bare, below)) << "the map does not show through unchanged";
    EXPECT_EQ(pixel(*bare, below), pixel(*bare, {below.x, area.minY() - 40})) << "the map there is plain";
}

TEST_F(AddressMapTest, ThePickerIsFreedWhenItCloses) {
    std::weak_ptr<AddressSelectionMapViewController> screen;
    std::weak_ptr<AddressSelectionMapPresenterProtocol> presenterAlive;
    std::weak_ptr<AddressSelectionMapInteractorInputProtocol> interactorAlive;
    std::weak_ptr<AddressSelectionMapWireframeProtocol> routerAlive;
    openPicker(puneParts);
    screen = picker;
    presenterAlive = picker->presenter();
    interactorAlive = picker->presenter()->interactor();
    routerAlive = presenter().router();
    presenter().searchTextDidChange("oslo");  // a search pending at close
    moveMap(1, 1);                            // and a lookup in flight
    picker->dismiss();
    picker.reset();
    driver->advance(2);
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(presenterAlive.expired());
    EXPECT_TRUE(interactorAlive.expired());
    EXPECT_TRUE(routerAlive.expired());
    EXPECT_TRUE(recorder->picked.empty());
}

// --- The location adjuster ---------------------------------------------------------------------

class LocationUpdateRecorder final : public AddressLocationModifierDelegate {
public:
    void updateLocation(double latitude, double longitude,
                        const std::optional<std::unordered_map<std::string, std::any>>& userInfo) override {
        updates.emplace_back(latitude, longitude);
        field = userInfo && !userInfo->empty() ? userInfo->begin()->first : "";
        closedFirst = navigation.lock() && navigation.lock()->viewControllers().size() == 1;
    }
    std::vector<std::pair<double, double>> updates;
    std::string field;
    bool closedFirst = false;
    std::weak_ptr<UIKit::UINavigationController> navigation;
};

class LocationAdjusterTest : public AddressMapTest {
protected:
    void openAdjuster(double latitude, double longitude) {
        adjuster = std::dynamic_pointer_cast<AddressLocationModifierController>(
            FormChildScreenModules::shared().locationModifier(latitude, longitude, updates,
                                                              {{"site", std::any(1)}}));
        ASSERT_TRUE(adjuster);
        updates->navigation = navigation;
        navigation->pushViewController(adjuster, false);
        driver->advance(1);
    }
    std::pair<std::string, std::string> shownValues() {
        return {adjuster->latitudeValueLabel()->text(), adjuster->longitudeValueLabel()->text()};
    }
    double zoom() {
        const auto& map = *adjuster->mapView();
        return AddressLocationModifierController::zoomLevel(map.region().span.longitudeDelta,
                                                            map.frame().size.width);
    }
    void TearDown() override {
        adjuster.reset();
        AddressMapTest::TearDown();
    }

    std::shared_ptr<LocationUpdateRecorder> updates = std::make_shared<LocationUpdateRecorder>();
    std::shared_ptr<AddressLocationModifierController> adjuster;
};

TEST_F(LocationAdjusterTest, ZoomLevelAndSpanAgree) {
    EXPECT_NEAR(AddressLocationModifierController::longitudeSpan(15, 375), 0.0322, 0.0001);
    for (double level : {3.0, 15.0, 18.5})
        EXPECT_NEAR(AddressLocationModifierController::zoomLevel(
                        AddressLocationModifierController::longitudeSpan(level, 320), 320),
                    level, 1e-9);
}

TEST_F(LocationAdjusterTest, MovingTheMapUpdatesTheValuesAndUpdateHandsThemBackAfterClosing) {
    openAdjuster(12.9716, 77.5946);
    EXPECT_NEAR(zoom(), 15, 1e-6) << "the first appearance shows level 15";
    EXPECT_EQ(shownValues(), (std::pair<std::string, std::string>{"12.971600", "77.594600"}));

    adjuster->mapView()->setCenterCoordinate({12.97123456789, 77.5941234567}, false);
    driver->pump();
    EXPECT_EQ(shownValues(), (std::pair<std::string, std::string>{"12.971235", "77.594123"}));

    // Zooming out beyond level 15 springs back around the current centre; zooming in is free.
    auto& map = *adjuster->mapView();
    map.setRegion({{12.98, 77.60}, {0.5, 0.5}}, false);
    driver->advance(1);
    EXPECT_NEAR(zoom(), 15, 1e-6);
    EXPECT_DOUBLE_EQ(map.centerCoordinate().latitude, 12.98);
    map.setRegion({{12.99, 77.61}, {0.001, 0.001}}, false);
    driver->advance(1);
    EXPECT_GT(zoom(), 17);

    ASSERT_TRUE(driver->tap(*adjuster->updateLocationButton()));
    driver->advance(1);
    ASSERT_EQ(updates->updates.size(), 1u);
    EXPECT_DOUBLE_EQ(updates->updates.front().first, 12.99) << "the full double, not the rounded text";
    EXPECT_DOUBLE_EQ(updates->updates.front().second, 77.61);
    EXPECT_EQ(updates->field, "site");
    EXPECT_TRUE(updates->closedFirst);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(LocationAdjusterTest, CancelShowsOnlyAsTheSoleScreenOfAPresentedStackAndTellsNothing) {
    openAdjuster(1, 2);
    EXPECT_FALSE(adjuster->navigationItem().leftBarButtonItem()) << "pushed: the back button";
    navigation->popViewController(false);
    driver->advance(1);

    adjuster = std::dynamic_pointer_cast<AddressLocationModifierController>(
        FormChildScreenModules::shared().locationModifier(1, 2, updates, {}));
    auto sheet = UIKit::UIViewController::make<UIKit::UINavigationController>(adjuster);
    navigation->present(sheet, false);
    driver->advance(1);
    ASSERT_TRUE(adjuster->navigationItem().leftBarButtonItem());
    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    driver->advance(1);
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_TRUE(updates->updates.empty());
}

TEST_F(LocationAdjusterTest, TheCurrentLocationButtonMovesToTheDeviceOrAsksForAccess) {
    CoreLocation::CLLocationManager::setSimulatedPosition(CoreLocation::CLLocation(47.6, -122.3));
    CoreLocation::CLLocationManager::setSimulatedAuthorization(
        CoreLocation::CLAuthorizationStatus::authorizedWhenInUse);
    openAdjuster(12.9716, 77.5946);
    ASSERT_TRUE(driver->tap(*adjuster->currentLocationButton()));
    driver->advance(1);
    EXPECT_EQ(shownValues(), (std::pair<std::string, std::string>{"47.600000", "-122.300000"}));

    navigation->popViewController(false);
    driver->advance(1);
    CoreLocation::CLLocationManager::setSimulatedAuthorization(CoreLocation::CLAuthorizationStatus::denied);
    openAdjuster(12.9716, 77.5946);
    ASSERT_TRUE(driver->tap(*adjuster->currentLocationButton()));
    driver->advance(1);
    const auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "Location access is turned off for this application.");
    EXPECT_EQ(alert->actions, (std::vector<std::string>{"Settings", "Cancel"}));
    EXPECT_EQ(shownValues(), (std::pair<std::string, std::string>{"12.971600", "77.594600"}));
}

TEST_F(LocationAdjusterTest, ThePinStandsOnTheMapsCentre) {
    openAdjuster(pune.latitude, pune.longitude);
    driver->pump();
    auto shot = driver->snapshot();
    ASSERT_TRUE(shot);
    const auto pin = driver->visibleRect(*adjuster->marker());
    const auto map = driver->visibleRect(*adjuster->mapView());
    EXPECT_NEAR(pin.midX(), map.midX(), 1);
    EXPECT_NEAR(pin.maxY(), map.midY(), 1) << "its point on the centre";
    EXPECT_GT(tintedPixels(*shot, pin), 20) << "the pin the hint speaks of shows";
}

TEST_F(LocationAdjusterTest, TheAdjusterIsFreedWhenItCloses) {
    openAdjuster(1, 2);
    std::weak_ptr<AddressLocationModifierController> screen = adjuster;
    adjuster->leftBarButtonAction();
    adjuster.reset();
    driver->advance(1);
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(updates->updates.empty());
}

}  // namespace address_map_tests
