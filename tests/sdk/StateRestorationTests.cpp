/*
 * Exercises the shared last-state store, the conversion of raw numbers to dashboard states, the
 * timed crash marker and a fresh activity holder. The store is one object for the whole process,
 * so the fixture returns it to an empty, tracking state after each test. Timed checks move the
 * fixture's clock with advance instead of waiting.
 */
#include "SettingsFixture.h"

#include "UISDK/StateRestoration/StateRestoration.h"
#include "UISDK/UserActivityHandler.h"

#include "Foundation/UserDefaults.h"
#include "Promise/Promise.h"

#include <gtest/gtest.h>

using namespace plexora;

namespace {

class StateRestorationTest : public SettingsFixture {
protected:
    // Tracking is switched on before the state is cleared: a record made while tracking is off is
    // ignored, so in the other order the last state would leak into the next test.
    void TearDown() override {
        auto& store = StateRestoration::shared();
        store.setAllowToTrackLastState(true);
        store.record(std::nullopt, nullptr);
        store.setCurrentLiveComponent(nullptr);
        SettingsFixture::TearDown();
    }
    static bool crashMarker() { return Foundation::UserDefaults::standard().bool_("isappcrashed"); }
};

TEST_F(StateRestorationTest, RecordsOnlyWhileTrackingIsAllowed) {
    auto& store = StateRestoration::shared();
    const auto app = RIRavaRodidirov::Application::minimal("jane", "field_service");
    store.record(StateRestoration::ApplicationState{app, std::nullopt}, nullptr);
    ASSERT_TRUE(store.lastState());
    EXPECT_EQ(std::get<StateRestoration::ApplicationState>(*store.lastState()).application, app);

    // While tracking is off, both a new state and a clearing nullopt are dropped, so the
    // application state recorded above survives.
    store.setAllowToTrackLastState(false);
    store.record(DashBoardState::settings, nullptr);
    store.record(std::nullopt, nullptr);
    EXPECT_TRUE(std::holds_alternative<StateRestoration::ApplicationState>(*store.lastState()));

    store.setAllowToTrackLastState(true);
    auto report = std::make_shared<RIRavaRodidirov::Component>(component("jane", "field_service", "orders"));
    store.record(StateRestoration::ComponentState{report, std::nullopt}, nullptr);
    EXPECT_EQ(std::get<StateRestoration::ComponentState>(*store.lastState()).component, report);
    auto promised = store.getLastState();
    pump();
    ASSERT_TRUE(promised.isFulfilled());
    EXPECT_TRUE(promised.result()->value());

    store.record(std::nullopt, nullptr);
    EXPECT_FALSE(store.lastState());
}

TEST_F(StateRestorationTest, DashBoardStatesExistOnlyForTheirRawValues) {
    const std::pair<int, std::optional<DashBoardState>> cases[] = {
        {0, DashBoardState::appList},
        {1, DashBoardState::recentComponents},
        {2, DashBoardState::notificationList},
        {3, DashBoardState::settings},
        {4, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& [raw, expected] : cases) EXPECT_EQ(dashBoardStateFromRaw(raw), expected) << raw;
}

TEST_F(StateRestorationTest, CrashMarkerTurnsOffThreeSecondsAfterTheFirstCall) {
    auto& store = StateRestoration::shared();
    // With calls at 0 s and 2.0 s, the marker is still set at 2.9 s and cleared by 3.1 s. It is
    // then set by hand, so that the second call's own timer, due at 5.0 s, can be seen clearing it
    // by 5.1 s.
    store.updateValue();
    EXPECT_TRUE(crashMarker());
    advance(2.0);
    store.updateValue();
    advance(0.9);
    EXPECT_TRUE(crashMarker());
    advance(0.2);
    EXPECT_FALSE(crashMarker()) << "the first timer fires although the second call was more recent";
    Foundation::UserDefaults::standard().set(Foundation::PropertyListValue(true), "isappcrashed");
    advance(2.0);
    EXPECT_FALSE(crashMarker()) << "the second timer sets it false again";
}

TEST_F(StateRestorationTest, ActivityHolderStartsEmpty) {
    UserActivityHandler holder;
    EXPECT_FALSE(holder.lastState);
    EXPECT_FALSE(holder.url);
    EXPECT_FALSE(holder.notification);
    EXPECT_FALSE(holder.lastRestoredEnvironmentInfo);
}

}  // namespace
