// The map report module over the sample application's "Site Map" (the local
// backend's seeded sites around a centre): asked for through the module
// registry it is wired and frees itself when dismissed; its fetches ask for
// the centre and radius the map shows and get the records within them; a
// failure shows its text and keeps what was shown; the footer counts the
// records; the header offers only the add form, which refreshes the map once
// submitted.

#include "report/MapReportFixture.h"

#include "Constants/MapsColorConstants.h"
#include "PluginController/Views/NetworkFailureViewController.h"

#include "UIKit/UIButton.h"

#include <gtest/gtest.h>

namespace maps_module_tests {

using namespace map_report_tests;
using MapReportModuleTest = MapReportTest;

TEST_F(MapReportModuleTest, TheRegistryAnswersAWiredModuleThatIsFreedWhenDismissed) {
    open();
    EXPECT_TRUE(ModuleRegistry::isRegistered(ScreenModule::maps));
    auto interactor = presenter().interactor();
    auto router = presenter().router();
    EXPECT_EQ(router->viewController(), screen.get());
    EXPECT_EQ(interactor->component()->linkName(), "Site_Map");
    EXPECT_EQ(screen->component()->linkName(), "Site_Map");
    // A map with its settings waits for a centre: nothing was asked yet.
    EXPECT_TRUE(recorder->asked.empty());
    EXPECT_EQ(screen->view()->backgroundColor(), MapsColorConstants::viewBGColor());

    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    std::weak_ptr<MapsPresenterProtocol> weakPresenter = screen->presenter();
    std::weak_ptr<MapsInteractor> weakInteractor = interactor;
    std::weak_ptr<MapsRouter> weakRouter = router;
    interactor.reset();
    router.reset();
    presenter().onViewDidLoad(seattle);  // a fetch in flight
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    driver.reset();
    navigation.reset();
    RuntimeFixture::pump();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakInteractor.expired());
    EXPECT_TRUE(weakRouter.expired());
}

TEST_F(MapReportModuleTest, TheFirstFetchAsksAroundTheCentreAndShowsTheRecordsWithinTheDistance) {
    open();
    presenter().onViewDidLoad(seattle);
    EXPECT_TRUE(screen->footerView()->isFetching());
    driver->pump();
    ASSERT_EQ(recorder->asked.size(), 1u);
    const auto& asked = recorder->asked[0];
    EXPECT_EQ(asked.latitude, "47.6062");
    EXPECT_EQ(asked.longitude, "-122.3321");
    EXPECT_EQ(asked.distance, "5.0");
    EXPECT_EQ(asked.units, "2");
    ASSERT_TRUE(asked.moreInfo);

    // Four sites lie within 5 km; the one 40 km away and the one with no place do not.
    EXPECT_FALSE(screen->footerView()->isFetching());
    EXPECT_EQ(footer(), "4 Records found");
    EXPECT_EQ(shownIDs().size(), 4u);
    EXPECT_EQ(markedIDs(), shownIDs());
    EXPECT_TRUE(showsMap());
    // Two sites share a place: its pin lists both.
    const auto atHarbour = presenter().mapRecordsForLocation(harbour);
    ASSERT_EQ(atHarbour.size(), 2u);
    EXPECT_EQ(atHarbour[0].mapFormattingDetails->iconName, "location-pin");
    EXPECT_EQ(atHarbour[1].location, harbour);
    EXPECT_TRUE(presenter().mapRecordsForLocation({0, 0}).empty());
}

TEST_F(MapReportModuleTest, RefetchingTheShownRegionAsksForItsRadiusAndCountsWhatItFinds) {
    open();
    presenter().onViewDidLoad(seattle);
    driver->pump();
    presenter().mapRegionChanged();
    EXPECT_EQ(footer(), "Show results");

    struct Case {
        Location centre;
        double radius;
        const char* distance;
        const char* footer;
        std::size_t pins;
    };
    const Case cases[] = {
        {seattle, 0.1, "0.1", "1 Record found", 1},
        {seattle, 12.5, "12.5", "4 Records found", 4},
        {{0, 0}, 10, "10.0", "No records found.", 0},
        {{47.25, -122.44}, 100, "100.0", "5 Records found", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.footer);
        showResults(c.centre, c.radius);
        const auto& asked = recorder->asked.back();
        EXPECT_EQ(asked.latitude, MapsInteractor::decimalText(c.centre.latitude));
        EXPECT_EQ(asked.distance, c.distance);
        EXPECT_EQ(asked.units, "2");
        EXPECT_EQ(footer(), c.footer);
        // A refetch replaces the pins: every one it finds is new.
        EXPECT_EQ(shownIDs().size(), c.pins);
        EXPECT_EQ(markedIDs(), shownIDs());
        EXPECT_EQ(presenter().existingRecordArray().size(), c.pins);
    }
}

TEST_F(MapReportModuleTest, AnotherFirstLoadMarksOnlyThePinsNotShownBefore) {
    open();
    presenter().mapRegionWillUpdate(seattle, 0.1);
    showResults(seattle, 0.1);  // nothing loaded yet: the region shown is fetched
    EXPECT_EQ(recorder->asked.size(), 1u);
    presenter().onViewDidLoad(harbour);
    driver->pump();
    const auto first = shownIDs();
    presenter().onViewDidLoad(Location{47.2529, -122.4443});
    driver->pump();
    // Only the far site is new; the near ones stay remembered, unmarked.
    ASSERT_EQ(markedIDs().size(), 1u);
    EXPECT_TRUE(std::find(first.begin(), first.end(), markedIDs()[0]) == first.end());
    EXPECT_EQ(presenter().existingRecordArray().size(), first.size() + 1);
}

TEST_F(MapReportModuleTest, AFailureClearsTheMapForItsMessageAndTheRetryBringsItBack) {
    // The device's first position starts the first fetch.
    open(true, seattle);
    ASSERT_EQ(recorder->asked.size(), 1u);
    EXPECT_EQ(recorder->asked[0].latitude, "47.6062");
    EXPECT_EQ(footer(), "4 Records found");
    EXPECT_TRUE(showsMap());
    const auto shown = shownIDs();
    const auto records = presenter().state().records.size();

    RR::setNetworkAvailable(false);
    showResults(seattle, 0.1);
    EXPECT_TRUE(shows("No network connection."));
    EXPECT_FALSE(showsMap());
    EXPECT_EQ(shownIDs(), shown);
    EXPECT_EQ(presenter().state().records.size(), records);
    ASSERT_TRUE(presenter().state().report);

    // The retry rebuilds the map and loads again around the same centre.
    RR::setNetworkAvailable(true);
    UIKit::UIButton* reload = nullptr;
    for (const auto& child : screen->children())
        if (auto* failure = dynamic_cast<NetworkFailureViewController*>(child.get()))
            reload = &failure->networkButton();
    ASSERT_TRUE(reload);
    ASSERT_TRUE(driver->tap(*reload));
    EXPECT_TRUE(showsMap());
    EXPECT_FALSE(shows("No network connection."));
    EXPECT_EQ(recorder->asked.back().latitude, "47.6062");
    EXPECT_EQ(footer(), "4 Records found");
}

TEST_F(MapReportModuleTest, AMapWithoutSettingsIsAskedForACentreAndRetriesOnceAroundTheOneItWasGiven) {
    open(false);
    presenter().onViewDidLoad(seattle);
    driver->pump();
    // The first request names no centre; the server answers with the map's
    // settings, and the retry asks around the given centre.
    ASSERT_EQ(recorder->asked.size(), 2u);
    EXPECT_EQ(recorder->asked[0].latitude, "");
    EXPECT_EQ(recorder->asked[0].distance, "");
    EXPECT_EQ(recorder->asked[1].latitude, "47.6062");
    EXPECT_EQ(recorder->asked[1].distance, "5.0");
    EXPECT_EQ(footer(), "4 Records found");
}

TEST_F(MapReportModuleTest, WithoutACentreTheMapSaysWhatIsMissing) {
    struct Case {
        bool withMapInfo;
        std::size_t requests;
    };
    // Asked with no centre: the answer "Latitude or Longitude is missing" keeps the map, which says
    // the position is unknown and how to go on, and fetches around the region it shows (once the
    // server has said it wants a centre, where the map has no settings of its own).
    for (const auto& c : {Case{true, 1}, Case{false, 3}}) {
        SCOPED_TRACE(c.withMapInfo);
        open(c.withMapInfo);
        presenter().onViewDidLoad(std::nullopt);
        driver->pump();
        ASSERT_EQ(recorder->asked.size(), c.requests);
        EXPECT_NE(recorder->asked.back().latitude, "");
        EXPECT_FALSE(shows("An error occurred. Please try again."));
        EXPECT_TRUE(showsMap());
        EXPECT_NE(footer().find("Location unknown: move the map, then tap Show results"), std::string::npos)
            << footer();
        recorder->asked.clear();
    }
    // A refetch before anything loaded (no position came) asks around the
    // region shown instead of failing.
    open();
    showResults(seattle, 1);
    EXPECT_FALSE(shows("An error occurred. Please try again."));
    ASSERT_EQ(recorder->asked.size(), 1u);
    EXPECT_EQ(recorder->asked[0].latitude, "47.6062");
    EXPECT_TRUE(showsMap());
}

TEST_F(MapReportModuleTest, TheBackendTakesOnlyAnAreaMadeOfNumbers) {
    const auto info = RR::Reports::reportInfo(siteMap(true));
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* distance;
        const char* units;
        bool answered;
    };
    const Case cases[] = {
        {"47.6062", "-122.3321", "5.0", "2", true},
        {"47.6062", "-122.3321", "3.2", "1", true},
        {"47.6062' OR '1'='1", "-122.3321", "5.0", "2", false},
        {"47.6062", "-122.3321", "5.0", "3", false},
        {"91", "-122.3321", "5.0", "2", false},
        {"47.6062", "", "5.0", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latitude);
        std::optional<RR::Result<RR::Reports::ChildReport>> answer;
        backend->fetchMapReport(
            info,
            RR::Reports::MapReportAPIConfiguration(c.latitude, c.longitude, c.distance, c.units,
                                                   std::nullopt),
            [&](RR::Result<RR::Reports::ChildReport> result) { answer = std::move(result); });
        RuntimeFixture::pump();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->hasValue(), c.answered);
        if (answer->hasValue()) {
            EXPECT_EQ(answer->value().kind, RR::Reports::ChildReport::Kind::map);
            EXPECT_EQ(answer->value().records.size(), 4u);  // 3.2 miles are 5.1 km
            EXPECT_EQ(answer->value().mapInfo->distance, 5);
        } else {
            EXPECT_EQ(answer->error()->localizedDescription(), "The map request names no valid area.");
        }
    }
}

TEST_F(MapReportModuleTest, TheHeaderOffersTheAddFormWhichRefreshesTheMapOnceSubmitted) {
    ModuleRegistry::ScopedBuilder keep(ScreenModule::form);
    std::optional<FormModuleArguments> opened;
    ModuleRegistry::registerModule(
        ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>([&](const FormModuleArguments& a) {
            opened = a;
            return UIKit::UIViewController::make();
        }));
    open();
    EXPECT_TRUE(presenter().headerActions(std::nullopt).empty());
    presenter().showLiveForm();  // nothing loaded: nothing opens
    EXPECT_FALSE(opened);

    presenter().onViewDidLoad(seattle);
    driver->pump();
    const auto actions = presenter().headerActions(std::nullopt);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].title(), "Add Site");
    EXPECT_TRUE(presenter().footerActions(std::nullopt).empty());

    presenter().showLiveForm();
    driver->pump();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->component->linkName(), "Add_Site");
    EXPECT_EQ(opened->component->type(), RR::ComponentType::form);
    EXPECT_EQ(opened->component->workSpaceName(), "plexora_demo");
    EXPECT_EQ(opened->accessType, RR::FormAccessType::reportAddRecord);
    EXPECT_EQ(opened->viewLinkName, "Site_Map");
    EXPECT_FALSE(opened->forceDismissalOnSubmit);
    EXPECT_EQ(opened->delegate.lock().get(), dynamic_cast<FormModuleDelegate*>(&presenter()));
    EXPECT_TRUE(std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController()));

    // A site added close by shows after the submission's refresh.
    ASSERT_TRUE(backend->insertRecord(
        *opened->component, {{"Site", "New Annex"}, {"Latitude", "47.6063"}, {"Longitude", "-122.3322"}}));
    presenter().mapRegionWillUpdate(seattle, 5);
    presenter().formSubmissionCompleted(false);
    driver->pump();
    EXPECT_EQ(footer(), "5 Records found");
    EXPECT_EQ(markedIDs().size(), 5u);
}

TEST_F(MapReportModuleTest, WhatTheMapOpensWhilePresentingGoesOverThePresentedScreen) {
    open();
    presenter().onViewDidLoad(seattle);
    driver->pump();
    const auto& router = presenter().router();
    ASSERT_TRUE(router);
    EXPECT_EQ(router->presentingController(), screen.get()) << "nothing presented: the map itself";

    // A pin's record list is up; the map type chooser asked for now opens over it.
    auto shown = UIKit::UIViewController::make();
    screen->present(shown, false);
    driver->pump();
    ASSERT_EQ(screen->presentedViewController(), shown);
    EXPECT_EQ(router->presentingController(), shown.get());
    router->presentMapViewTypeAlert(screen->view(), {});
    driver->pump();
    EXPECT_TRUE(shown->presentedViewController()) << "the chooser is shown over the list";
    EXPECT_EQ(screen->presentedViewController(), shown);
}

}  // namespace maps_module_tests
