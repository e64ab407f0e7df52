// Construction, component identity, saved-state observers and teardown.
#include "engine/EngineTestSupport.h"

#include "Form/LiveForm/Interactor/ComponentIdentity.h"
#include "Form/LiveForm/Interactor/FormInteractorQueue.h"
#include "UISDK/StateRestoration/StateRestoration.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/UserActivity.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "UIKit/UIApplication.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using plexora::FormInteractor;
using RIRavaRodidirov::FormAccessType;
using ::testing::ElementsAre;

// The suite adds no state of its own; it exists so that these tests run on EngineFixture's setup
// and are grouped under one name.
class InteractorLifecycleTest : public EngineFixture {};

// makeForm gets no link name here, so the component checked below shows its defaults: form order
// in application demo of owner.
TEST_F(InteractorLifecycleTest, FormConstructorHoldsTheFormAsBothCopiesAndAsItsComponent) {
    const Form form = makeForm({text("name", "Ann")});
    FormInteractor interactor(
        FormInteractor::Configuration{.form = form,
                                      .accessType = FormAccessType::bulkEdit,
                                      .viewLinkName = "report",
                                      .recordLinkId = "rec-1",
                                      .bulkRecordLinkIds = std::vector<std::string>{"a", "b"}});
    ASSERT_TRUE(interactor.form());
    EXPECT_EQ(textOf(*interactor.form(), "name"), "Ann");
    // initialForm is the baseline copy. A form passed to the constructor fills it straight away,
    // with no fetch in between.
    ASSERT_TRUE(interactor.initialForm);
    EXPECT_EQ(textOf(*interactor.initialForm, "name"), "Ann");
    EXPECT_TRUE(plexora::isEqual(*interactor.component, *component("order", "demo", "owner")));
    EXPECT_EQ(interactor.application.appOwnerName, "owner");
    EXPECT_EQ(interactor.application.appLinkName, "demo");
    // The view link name has to travel on to the upload handler's properties, which are set up
    // during construction, so a change to the constructor must keep both in step.
    EXPECT_EQ(interactor.uploadClientAPIHandler.properties.viewLinkName, "report");
    EXPECT_EQ(interactor.formAccessType, FormAccessType::bulkEdit);
    EXPECT_FALSE(interactor.restoredComponent);
}

// The component mixes two sources. Link name and application come from the reference fields
// (customers, crm), while the workspace comes from formInformation (owner), because the
// configuration has no reference owner set here.
TEST_F(InteractorLifecycleTest, LookupConstructorNamesTheLookedUpFormAndHoldsNoForm) {
    RIRavaRodidirov::LookUpAPIConfiguration configuration;
    configuration.formType = FormAccessType::lookupAddForm;
    configuration.formInformation =
        RIRavaRodidirov::FormInfo("orders", "Orders", "demo", "owner", std::nullopt, std::nullopt);
    configuration.referenceAppLinkName = "crm";
    configuration.referenceFormLinkName = "customers";
    FormInteractor interactor(configuration);
    EXPECT_FALSE(interactor.form());
    EXPECT_FALSE(interactor.initialForm);
    EXPECT_FALSE(interactor.embedProperties);
    EXPECT_FALSE(interactor.viewLinkName);
    EXPECT_EQ(interactor.formAccessType, FormAccessType::lookupAddForm);
    EXPECT_EQ(interactor.component->linkName(), "customers");
    EXPECT_EQ(interactor.component->displayName(), "");
    EXPECT_EQ(interactor.component->appLinkName(), "crm");
    EXPECT_EQ(interactor.component->workSpaceName(), "owner");
    ASSERT_TRUE(interactor.lookUpAssitant);
}

// isEqual has two overloads, one taking another component and one taking a form. Both compare
// names exactly, so Order and order are different forms.
TEST_F(InteractorLifecycleTest, ComponentIdentityComparesOwnerApplicationAndLinkNameOnly) {
    const auto base = component("order", "demo", "owner");
    struct Case {
        const char* name;
        std::shared_ptr<const RIRavaRodidirov::Component> other;
        bool equal;
    } cases[] = {
        {"same names", component("order", "demo", "owner"), true},
        {"other owner", component("order", "demo", "someone"), false},
        {"other application", component("order", "crm", "owner"), false},
        {"other link name", component("invoice", "demo", "owner"), false},
        {"case differs", component("Order", "demo", "owner"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(plexora::isEqual(*base, *c.other), c.equal) << c.name;
    Form form = makeForm({});
    EXPECT_TRUE(plexora::isEqual(*base, form));
    // One differing name is enough: link name and application still match here, and the form no
    // longer counts as the same.
    form.appOwnerName = "someone";
    EXPECT_FALSE(plexora::isEqual(*base, form));
}

TEST_F(InteractorLifecycleTest, SharedQueueIsOneConcurrentUtilityQueue) {
    auto& queue = plexora::FormInteractorQueue::main();
    // Comparing addresses, not labels, shows that main() hands out one object and does not build
    // an equal queue on each call.
    EXPECT_EQ(&queue, &plexora::FormInteractorQueue::main());
    EXPECT_EQ(queue.label(), "FormInteractorQueueMain");
    EXPECT_EQ(queue.qos(), Dispatch::DispatchQoS::utility);
    EXPECT_TRUE(queue.isConcurrent());
}

// A tablet from iOS 13 on saves on the encode notice, and the other devices save on termination.
// Each case posts both notices and expects exactly one of them to save.
TEST_F(InteractorLifecycleTest, ObserversFollowTheDeviceAndNeverPileUp) {
    struct Case {
        const char* name;
        bool tablet;
        const char* version;
        bool encodeNoticeSaves;
        bool terminateSaves;
    } cases[] = {
        {"phone", false, "16.0", false, true},
        {"tablet on iOS 13", true, "13.0", true, false},
        {"tablet before iOS 13", true, "12.4", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTablet(c.tablet);
        UIKit::PlatformSettings::setSystemVersion(c.version);
        // The store outlives a round. The phone case leaves a form in it, which would make the
        // following tablet case look as if termination had saved one.
        RIRavaRodidirov::FormDecoder().removeFromStore();
        auto& center = Foundation::NotificationCenter::defaultCenter();
        // The count is taken before the interactor exists, so the difference below also covers
        // whatever building and loading it register. An observer registered twice would push that
        // difference above the expected 1 or 2.
        const auto before = center.observerCount();
        auto interactor = loadedInteractor(makeForm({text("name", "Ann")}));
        plexora::StateRestoration::shared().setCurrentLiveComponent(component());
        interactor->addObserver();
        EXPECT_EQ(center.observerCount() - before, c.encodeNoticeSaves ? 2u : 1u);
        auto activity = std::make_shared<Foundation::NSUserActivity>("restore");
        center.post(Foundation::Notification::Name("FormStateRestorationEncode"), activity);
        // The saved entry sits in the posted activity under the form's link name, order. An
        // activity that still has no userInfo counts as not saved.
        const bool savedByNotice = activity->userInfo() && activity->userInfo()->contains("order");
        EXPECT_EQ(savedByNotice, c.encodeNoticeSaves);
        center.post(UIKit::UIApplication::willTerminateNotification());
        EXPECT_EQ(RIRavaRodidirov::FormDecoder::storeHoldsForm(), c.terminateSaves);
    }
}

TEST_F(InteractorLifecycleTest, TeardownClearsItsOwnLiveComponentAndRemovesLocalTables) {
    auto lookup = std::make_shared<RIRavaRodidirov::DropdownField>(named("customer"));
    // The lookup is marked as having all its choices fetched, and teardown is expected to delete
    // the local table under its path. The text field beside it must add no deletion.
    lookup->lookup.fetchedAllChoices = true;
    auto interactor = loadedInteractor(makeForm({lookup, text("name")}));
    plexora::StateRestoration::shared().setCurrentLiveComponent(component());
    // The weak pointer shows that reset() gave up the last owner. If an observer or a stored
    // callback still held the interactor, its destructor would not run and the checks below would
    // fail.
    std::weak_ptr<FormInteractor> weak = interactor;
    interactor.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(plexora::StateRestoration::shared().currentLiveComponent());
    EXPECT_THAT(service->deletedTables, ElementsAre(FieldAccessPath::field("customer")));
    EXPECT_EQ(Foundation::NotificationCenter::defaultCenter().observerCount(), 0u);
}

// This interactor never gets a form, so teardown has no fields to go through. The live component
// belongs to invoice, and the same object must still be set afterwards.
TEST_F(InteractorLifecycleTest, TeardownLeavesAnotherFormsLiveComponentAndWithoutFormRemovesNothing) {
    auto other = component("invoice");
    plexora::StateRestoration::shared().setCurrentLiveComponent(other);
    auto interactor = makeInteractor();
    interactor.reset();
    EXPECT_EQ(plexora::StateRestoration::shared().currentLiveComponent(), other);
    EXPECT_TRUE(service->deletedTables.empty());
}

// The completion of a running fetch owns the interactor, so a caller may drop its own pointer
// without losing the answer.
TEST_F(InteractorLifecycleTest, PendingFetchKeepsTheInteractorUntilItCompletes) {
    auto interactor = makeInteractor();
    interactor->fetchForm();
    std::weak_ptr<FormInteractor> weak = interactor;
    interactor.reset();
    ASSERT_FALSE(weak.expired());
    service->answer(makeForm({text("name")}));
    // The recorded request still holds its completion, and through it the interactor. It has to go
    // before expiry can be checked.
    service->requests.clear();
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace enginetest
