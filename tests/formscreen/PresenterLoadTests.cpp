// The presenter's first load: what it answers before and without an engine,
// the form's own error, the location and geo-fence checks (with the wait for
// a device that has no location yet), and the alerts and open-URL tasks that
// come with a form.

#include "FormScreenFixture.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Managers/FormLocationManager.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "PluginController/FormClientError.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace formscreen;
using plexora::FormBarButtonTypes;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

class PresenterLoadTest : public FormScreenFixture {
protected:
    void TearDown() override {
        plexora::LocationProvider::install(nullptr);
        FormScreenFixture::TearDown();
    }
    PresenterParts parts;
};

// A device whose location and permission the test sets.
class FakeLocationProvider : public plexora::LocationProvider {
public:
    Authorization status = Authorization::whenInUse;
    std::optional<RIRavaRodidirov::DeviceLocation> location;
    std::function<void(const RIRavaRodidirov::DeviceLocation&)> observer;

    Authorization authorization() const override { return status; }
    bool servicesEnabled() const override { return true; }
    void requestWhenInUse(std::function<void(Authorization)> answer) override { answer(status); }
    std::optional<RIRavaRodidirov::DeviceLocation> currentLocation() const override { return location; }
    std::shared_ptr<void> observe(
        std::function<void(const RIRavaRodidirov::DeviceLocation&)> callback) override {
        observer = std::move(callback);
        return std::make_shared<int>(0);
    }
    void move(RIRavaRodidirov::DeviceLocation to) {
        location = to;
        if (observer) observer(to);
    }
};

Form locatedForm(std::optional<RIRavaRodidirov::GeoFence> fence = std::nullopt) {
    auto form = textForm({"site"});
    form.isLocationRequired = true;
    form.geoFence = std::move(fence);
    return form;
}

bool loaded(const RecordingView& view) {
    return std::find(view.calls.begin(), view.calls.end(), "reloadData") != view.calls.end();
}

const plexora::FormClientError* clientError(const Base::Error& error) {
    return Base::errorAs<plexora::FormClientError>(error);
}

TEST_F(PresenterLoadTest, ValuesWithoutAnEngineFallBack) {
    parts.interactor.reset();
    parts.build();
    auto& presenter = *parts.presenter;
    EXPECT_EQ(static_cast<int>(presenter.layoutType()), 2);
    EXPECT_EQ(presenter.formAccessType(), std::nullopt);
    EXPECT_EQ(presenter.formComponent(), nullptr);
    const auto application = presenter.formApplication();
    EXPECT_EQ(application->appOwnerName, "");
    EXPECT_EQ(application->appLinkName, "");
    EXPECT_EQ(application->backgroundColor, std::optional<std::string>("#ffffff"));
    EXPECT_EQ(presenter.disableMode(), plexora::DisableMode::default_);
}

TEST_F(PresenterLoadTest, AnEngineWithoutAFormStillAnswersTheFallbackLayout) {
    parts.build();
    EXPECT_EQ(static_cast<int>(parts.presenter->layoutType()), 2);
}

TEST_F(PresenterLoadTest, RightBarButtonsAreTheCardScannerThenTheDrafts) {
    parts.build();
    auto& source = *parts.presenter->dataSource();
    EXPECT_TRUE(parts.presenter->rightBarButtonTypes().empty());
    source.setDraftsAvailable(true);
    EXPECT_THAT(parts.presenter->rightBarButtonTypes(), ElementsAre(FormBarButtonTypes::showDrafts));
    source.setCardScannerEnabled(true);
    EXPECT_THAT(parts.presenter->rightBarButtonTypes(),
                ElementsAre(FormBarButtonTypes::cardScanner, FormBarButtonTypes::showDrafts));
}

TEST_F(PresenterLoadTest, AFormWithAnErrorMessageShowsTheAlertAndNeverReachesTheDataSource) {
    parts.build();
    auto form = textForm({"a", "b"});
    form.errorMessage = "This form is closed.";
    parts.presenter->formLoaded(form, RIRavaRodidirov::WorkFlowChangeSet{});
    settle();
    EXPECT_THAT(parts.router->alertsShown, ElementsAre("This form is closed."));
    EXPECT_TRUE(parts.presenter->dataSource()->baseViewModel().sections.empty());
    EXPECT_FALSE(loaded(*parts.view));
    EXPECT_THAT(parts.view->calls, Contains("hideContentLoader"));
    EXPECT_THAT(parts.delegate->calls, ElementsAre("formLoaded(error)"));
}

TEST_F(PresenterLoadTest, ALoadedFormIsShownThenItsAlertsAndTasksRunAndAreCleared) {
    parts.build();
    auto form = textForm({"a"});
    form.alertMessages = {"Welcome"};
    parts.interactor->current = form;
    parts.presenter->viewDidLoad();
    EXPECT_THAT(parts.interactor->calls, ElementsAre("fetchForm"));
    parts.presenter->formLoaded(form, RIRavaRodidirov::WorkFlowChangeSet{});
    settle();
    EXPECT_TRUE(loaded(*parts.view));
    EXPECT_THAT(parts.view->calls, Contains("configureTitle:Order"));
    EXPECT_THAT(parts.delegate->calls, ElementsAre("formLoaded(nil)"));
    EXPECT_THAT(parts.router->alertsShown, ElementsAre("Welcome"));
    // No tasks: the router is never asked to run any.
    EXPECT_THAT(parts.router->calls, Not(Contains("execute")));
    EXPECT_THAT(parts.interactor->calls,
                ElementsAre("fetchForm", "downloadData", "flushTasks", "flushAlerts"));
}

// Once read, a form opened for a component that only knew its link name
// ("order": a report's add or edit without a title of its own) is titled by
// the form's display name ("Order"); a component's own name (a report's add
// or edit title, a section's name) stands, on every road.
TEST_F(PresenterLoadTest, AFormOpenedUnderItsLinkNameIsRetitledByItsDisplayName) {
    using Access = RIRavaRodidirov::FormAccessType;
    struct Case {
        Access access;
        const char* linkName;
        const char* componentName;
        bool retitled;
    };
    const Case cases[] = {
        {Access::reportAddRecord, "order", "order", true},  // the report knew only the link name
        {Access::editRecord, "order", "order", true},
        {Access::reportAddRecord, "order", "New order", false},   // the report's add title
        {Access::editRecord, "order", "Change order", false},     // the report's edit title
        {Access::newRecord, "order_desk", "Orders desk", false},  // a section's name for it
        {Access::newRecord, "order_desk", "order_desk", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.componentName);
        parts = {};
        parts.build();
        parts.interactor->accessType = c.access;
        parts.interactor->componentLinkName = c.linkName;
        parts.interactor->componentName = c.componentName;
        parts.presenter->formLoaded(textForm({"a"}), RIRavaRodidirov::WorkFlowChangeSet{});
        settle();
        EXPECT_THAT(parts.view->calls, Contains("configureTitle:Order")) << "the page's bar";
        if (c.retitled) {
            EXPECT_THAT(parts.view->calls, Contains("replaceTitle:Order"));
        } else {
            EXPECT_THAT(parts.view->calls, Not(Contains("replaceTitle:Order")));
        }
    }
}

TEST_F(PresenterLoadTest, TasksEndingInLoadDataResetTheForm) {
    parts.build();
    RIRavaRodidirov::OpenUrlTask task{
        "#Form:other", RIRavaRodidirov::WindowType::sameWindow(), {}, std::nullopt, std::nullopt, "", false};
    for (const auto status : {plexora::OpenUrlManagerStatus::success, plexora::OpenUrlManagerStatus::failed,
                              plexora::OpenUrlManagerStatus::loadData}) {
        parts.interactor->calls.clear();
        parts.router->status = status;
        parts.presenter->execute(std::vector{task}, std::nullopt, plexora::OpenUrlState::other);
        settle();
        const bool reset = std::find(parts.interactor->calls.begin(), parts.interactor->calls.end(),
                                     "fetchForm") != parts.interactor->calls.end();
        EXPECT_EQ(reset, status == plexora::OpenUrlManagerStatus::loadData) << int(status);
    }
}

TEST_F(PresenterLoadTest, ALocatedFormLoadsWhereTheDeviceIsAndRefusesWithoutPermission) {
    auto device = std::make_shared<FakeLocationProvider>();
    plexora::LocationProvider::install(device);
    device->location = RIRavaRodidirov::DeviceLocation{12.9, 77.6};
    parts.interactor->current = locatedForm();
    parts.build();
    parts.presenter->formLoaded(locatedForm(), RIRavaRodidirov::WorkFlowChangeSet{});
    settle();
    EXPECT_TRUE(loaded(*parts.view));
    ASSERT_TRUE(parts.interactor->current->deviceLocation);
    EXPECT_EQ(parts.interactor->current->deviceLocation->latitude, 12.9);

    PresenterParts refused;
    device->status = plexora::LocationProvider::Authorization::denied;
    refused.build();
    refused.presenter->formLoaded(locatedForm(), RIRavaRodidirov::WorkFlowChangeSet{});
    settle();
    EXPECT_FALSE(loaded(*refused.view));
    ASSERT_TRUE(clientError(refused.view->handled));
    EXPECT_EQ(clientError(refused.view->handled)->errorCase(),
              plexora::FormClientError::Case::LocationAccessDenied);
    EXPECT_THAT(refused.delegate->calls, ElementsAre("formLoaded(error)"));
}

TEST_F(PresenterLoadTest, ADeviceWithoutALocationYetIsWaitedForThenTimedOut) {
    auto device = std::make_shared<FakeLocationProvider>();
    plexora::LocationProvider::install(device);
    parts.build();
    parts.presenter->formLoaded(locatedForm(), RIRavaRodidirov::WorkFlowChangeSet{});
    settle();
    EXPECT_FALSE(loaded(*parts.view));
    // A location that arrives in time loads the form.
    advance(10);
    device->move({1, 2});
    settle();
    EXPECT_TRUE(loaded(*parts.view));
    advance(plexora::FormPresenter::locationTimeout);
    EXPECT_EQ(parts.view->handled, nullptr);

    // None at all: after the wait the form says so instead of loading for ever.
    device->location.reset();
    PresenterParts waiting;
    waiting.build();
    waiting.presenter->formLoaded(locatedForm(), RIRavaRodidirov::WorkFlowChangeSet{});
    settle();
    advance(plexora::FormPresenter::locationTimeout - 1);
    EXPECT_EQ(waiting.view->handled, nullptr);
    advance(1);
    EXPECT_FALSE(loaded(*waiting.view));
    ASSERT_TRUE(clientError(waiting.view->handled));
    EXPECT_EQ(clientError(waiting.view->handled)->errorCase(),
              plexora::FormClientError::Case::LocationUnavailable);
    EXPECT_THAT(waiting.view->calls, Contains("hideContentLoader"));
}

TEST_F(PresenterLoadTest, TheGeoFenceAdmitsInsideAndRefusesOutsideWithItsMessage) {
    auto device = std::make_shared<FakeLocationProvider>();
    plexora::LocationProvider::install(device);
    const RIRavaRodidirov::GeoFence fence{{12.97, 77.59}, 500, "Only at the site."};
    struct Case {
        RIRavaRodidirov::DeviceLocation at;
        bool loads;
    };
    for (const Case& c : {Case{{12.971, 77.591}, true}, Case{{13.5, 78.0}, false}}) {
        PresenterParts here;
        device->location = c.at;
        here.build();
        here.presenter->formLoaded(locatedForm(fence), RIRavaRodidirov::WorkFlowChangeSet{});
        settle();
        EXPECT_EQ(loaded(*here.view), c.loads);
        if (c.loads) continue;
        ASSERT_TRUE(clientError(here.view->handled));
        EXPECT_EQ(clientError(here.view->handled)->message(), "Only at the site.");
    }
}

}  // namespace
