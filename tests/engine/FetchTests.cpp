// Where a form comes from: held, reused, restored, or fetched by access type.
#include "BuildPaths.h"
#include "engine/EngineTestSupport.h"

#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using RIRavaRodidirov::FormAccessType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FetchTest : public EngineFixture {};

// Each row builds its own interactor, starts one fetch and compares the kinds of call the fake
// service recorded. No request is answered, so a row that reaches the service must leave the
// presenter untouched, and a row that reaches nothing must already have reported its error.
TEST_F(FetchTest, AccessTypeAndNetworkChooseTheCoreCall) {
    struct Case {
        const char* name;
        FormAccessType type;
        bool network;
        std::optional<std::string> view;
        std::optional<std::string> record;
        // Attached after construction, because makeInteractor takes only the access type, the view
        // and the record id. With it set, the edit row that also has record "42" and a network
        // expects offlineRecord and not record.
        bool offlineRecord;
        // Kinds of call in the order they were made. An empty list means the fetch has to end by
        // itself, with an error.
        std::vector<std::string> expected;
    } cases[] = {
        {"stand-alone online", FormAccessType::newRecord, true, {}, {}, false, {"form"}},
        {"stand-alone offline", FormAccessType::newRecord, false, {}, {}, false, {"offline"}},
        {"report add", FormAccessType::reportAddRecord, true, "orders", {}, false, {"report"}},
        {"report add offline still asks the server",
         FormAccessType::reportAddRecord,
         false,
         "orders",
         {},
         false,
         {"report"}},
        {"report add without report", FormAccessType::reportAddRecord, true, {}, {}, false, {}},
        {"edit", FormAccessType::editRecord, true, "orders", "42", false, {"record"}},
        {"edit without record id", FormAccessType::editRecord, true, "orders", {}, false, {}},
        {"edit of an offline record online",
         FormAccessType::editRecord,
         true,
         "orders",
         "42",
         true,
         {"offlineRecord"}},
        {"bulk edit", FormAccessType::bulkEdit, true, "orders", "42", false, {}},
        {"unspecified", FormAccessType::unspecified, true, "orders", "42", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->requests.clear();
        presenter->calls.clear();
        presenter->loadErrors.clear();
        setNetwork(c.network);
        auto interactor = makeInteractor(c.type, c.view, c.record);
        if (c.offlineRecord) interactor->offlineRecord = RIRavaRodidirov::OfflineRecord{"off-1"};
        interactor->fetchForm();
        EXPECT_EQ(service->kinds(), c.expected);
        // A form that cannot be asked for ends its load with a form error, never a wait.
        if (c.expected.empty()) {
            EXPECT_THAT(presenter->calls, ElementsAre("loadView"));
            ASSERT_EQ(presenter->loadErrors.size(), 1u);
            EXPECT_TRUE(Base::errorAs<RIRavaRodidirov::PlexoraError::FormError>(presenter->loadErrors[0]));
        } else {
            EXPECT_THAT(presenter->calls, IsEmpty());
        }
        // Holds for each kind of call: the request names the form by link name, application and
        // owner, whatever the access type.
        for (const auto& request : service->requests) {
            ASSERT_TRUE(request.info);
            EXPECT_EQ(request.info->linkName, "order");
            EXPECT_EQ(request.info->appLinkName, "demo");
            EXPECT_EQ(request.info->appOwner, "owner");
        }
        // An edit passes the record id first and the view second, here 42 and then orders. The
        // offline record's row is left out because that call carries the record's own id instead,
        // off-1.
        if (c.type == FormAccessType::editRecord && !c.offlineRecord && !c.expected.empty()) {
            EXPECT_THAT(service->requests[0].arguments, ElementsAre("42", "orders"));
        }
        service->requests.clear();  // drop pending completions (and the interactor with them)
    }
}

TEST_F(FetchTest, OfflineStandAloneFetchDoesNotCacheAndLogsTheCacheNotice) {
    setNetwork(false);
    auto interactor = makeInteractor();
    interactor->fetchForm();
    ASSERT_EQ(service->kinds(), std::vector<std::string>{"offline"});
    EXPECT_FALSE(service->requests[0].shouldCacheResponse);
    // The callback is run by hand with both outcomes. Each run logs the same notice, whatever the
    // flag, so two runs give two equal lines.
    service->requests[0].cacheResponse(true);
    service->requests[0].cacheResponse(false);
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"Form cached from client", "Form cached from client"}));
}

TEST_F(FetchTest, LookupAddFormAsksWithItsConfiguration) {
    RIRavaRodidirov::LookUpAPIConfiguration configuration;
    configuration.referenceFormLinkName = "customers";
    configuration.referenceAppLinkName = "crm";
    auto interactor = std::make_shared<plexora::FormInteractor>(configuration);
    interactor->presenter = presenter;
    // With the network off a stand-alone form goes to the offline call; the lookup's add form must
    // still record lookup, so the network does not enter into this choice.
    setNetwork(false);
    interactor->fetchForm();
    ASSERT_EQ(service->kinds(), std::vector<std::string>{"lookup"});
    // The word offline is only the text of the made-up error here. It has to reach the presenter
    // unchanged, and no earlier error may stand beside it.
    service->fail(someError("offline"));
    ASSERT_EQ(presenter->loadErrors.size(), 1u);
    EXPECT_EQ(presenter->loadErrors[0]->localizedDescription(), "offline");
}

TEST_F(FetchTest, HeldFormIsDeliveredAgainWithoutAnyCoreCall) {
    const Form form = makeForm({text("name", "Ann")});
    // Bulk edit has no core call of its own and would end in a form error, as in the table above.
    // The held form is looked at first, so this access type still loads.
    auto interactor = std::make_shared<plexora::FormInteractor>(
        plexora::FormInteractor::Configuration{.form = form, .accessType = FormAccessType::bulkEdit});
    interactor->presenter = presenter;
    // Puts a form in the store first, so that the last check of this test proves a removal and not
    // merely an empty store.
    RIRavaRodidirov::FormEncoder({form, {}, {}, {}}).storeInStore();
    interactor->fetchForm();
    EXPECT_THAT(service->requests, IsEmpty());
    ASSERT_EQ(presenter->loaded.size(), 1u);
    const auto& changeSet = presenter->loaded[0].second;
    EXPECT_TRUE(changeSet.fieldAccessPathArray().empty());
    EXPECT_TRUE(changeSet.taskType().empty());
    EXPECT_EQ(textOf(changeSet.alteredForm(), "name"), "Ann");
    EXPECT_FALSE(RIRavaRodidirov::FormDecoder::storeHoldsForm()) << "saved state is removed on every road";
}

// A form reset empties the form; the kept initial form may then be reused.
TEST_F(FetchTest, InitialFormIsReusedOnlyWhenItMayBe) {
    // A dropdown that looks up the form it sits in: order and demo are the names the fixture's own
    // requests carry. Online such a form is fetched again, offline the kept one will do.
    auto selfLookup = std::make_shared<RIRavaRodidirov::DropdownField>(named("parent"));
    selfLookup->lookup.referenceFormName = "order";
    selfLookup->lookup.referenceApplicationName = "demo";
    auto formula = text("total");
    // One formula is enough to make the form unfit for offline use, so its row expects a new
    // request although the network is off.
    formula->mutableBase().formulaExists = true;
    struct Case {
        const char* name;
        Form form;
        bool serverRefresh;
        bool network;
        bool reused;
    } cases[] = {
        {"plain form online", makeForm({text("name")}), false, true, true},
        {"server refresh online", makeForm({text("name")}), true, true, false},
        {"server refresh offline", makeForm({text("name")}), true, false, true},
        {"self lookup online", makeForm({selfLookup}), false, true, false},
        {"self lookup offline", makeForm({selfLookup}), false, false, true},
        {"not offline-capable offline", makeForm({formula}), false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the load, so that the initial form the interactor keeps already carries the
        // flag.
        c.form.shouldReloadForm = c.serverRefresh;
        presenter->loaded.clear();
        service->requests.clear();
        // The first load is done online in every row; the row's own network applies only to the
        // second fetch.
        setNetwork(true);
        auto interactor = loadedInteractor(c.form);
        service->requests.clear();
        setNetwork(c.network);
        // Without this the held form would be delivered again and the choice between reuse and
        // request never reached.
        interactor->setForm(std::nullopt);
        interactor->fetchForm();
        EXPECT_EQ(service->requests.empty(), c.reused);
        // The first load counts one. Reuse delivers a second time, giving 2; a new request stays
        // unanswered here, so the count stays 1.
        EXPECT_EQ(presenter->loaded.size(), c.reused ? 2u : 1u);
    }
}

TEST_F(FetchTest, OfflineRecordDeliversItsFormBeforeItsFieldFailures) {
    auto interactor = makeInteractor(FormAccessType::editRecord);
    interactor->offlineRecord = RIRavaRodidirov::OfflineRecord{"off-1"};
    interactor->fetchForm();
    ASSERT_EQ(service->kinds(), std::vector<std::string>{"offlineRecord"});
    EXPECT_THAT(service->requests[0].arguments, ElementsAre("off-1"));
    RIRavaRodidirov::FailureResponse failure;
    failure.fieldErrors.emplace_back(FieldAccessPath::field("name"), "Too short");
    // Form and failure arrive in one completion. The form has to go to the presenter first,
    // because the failure points at the field name in it.
    service->requests[0].recordCompletion(std::pair<Form, std::optional<RIRavaRodidirov::FailureResponse>>(
        makeForm({text("name", "A")}), failure));
    EXPECT_THAT(presenter->calls, ElementsAre("formLoaded", "handleFailureResponseForOfflineEntry"));
    ASSERT_EQ(presenter->failures.size(), 1u);
    EXPECT_EQ(presenter->failures[0].fieldErrors[0].second, "Too short");
}

TEST_F(FetchTest, OfflineRecordFailureReachesTheScreen) {
    auto interactor = makeInteractor(FormAccessType::editRecord);
    interactor->offlineRecord = RIRavaRodidirov::OfflineRecord{"off-1"};
    interactor->fetchForm();
    service->fail(someError("gone"));
    EXPECT_THAT(presenter->calls, ElementsAre("loadView"));
    EXPECT_FALSE(interactor->form());
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// The default core services read the sample application's forms.
class SampleFormFetchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Runs after the base set-up, so that clearing the shared services is the last word and
        // the default ones answer.
        RIRavaRodidirov::KQFormAPIService::setShared(nullptr);
        RIRavaRodidirov::OfflineFormServices::setShared(nullptr);
        RIRavaRodidirov::ServiceLocator::setDefaultBackendFolders(plx::build::resourcesDir() + "/sample-app",
                                                                  {});
    }
    void TearDown() override {
        RIRavaRodidirov::ServiceLocator::reset();
        EngineFixture::TearDown();
    }
    std::shared_ptr<plexora::FormInteractor> workOrder(std::optional<std::string> query) {
        auto base = *component("Add_Work_Order", "field_service", "plexora_demo");
        base.setOpenUrlInfo(
            RIRavaRodidirov::ComponentOpenUrlInfo(query, std::nullopt, std::nullopt, std::nullopt, false));
        auto interactor = std::make_shared<plexora::FormInteractor>(plexora::FormInteractor::Configuration{
            .component = std::make_shared<RIRavaRodidirov::Component>(base),
            .accessType = FormAccessType::newRecord});
        interactor->presenter = presenter;
        return interactor;
    }
};

TEST_F(SampleFormFetchTest, OnlineFormComesFromTheServerFilledFromItsQuery) {
    // %20 is decoded to a space, and the name the form does not have is passed over without
    // failing the load.
    auto interactor = workOrder("Technician=Ann%20Lee&No_Such_Field=x");
    interactor->fetchForm();
    settle();
    ASSERT_EQ(presenter->loaded.size(), 1u);
    EXPECT_EQ(presenter->loaded[0].first.successMessage, "Work order saved.");
    EXPECT_EQ(textOf(presenter->loaded[0].first, "Technician"), "Ann Lee");
    EXPECT_FALSE(interactor->checkFormHasModified()) << "the server's values are part of the baseline";
    EXPECT_TRUE(interactor->canAutoSubmit());
}

TEST_F(SampleFormFetchTest, OfflineFormIsPrefilledFromItsQuery) {
    setNetwork(false);
    // yes becomes the decision value true, not a text, so the query's words are converted by the
    // kind of field.
    auto interactor = workOrder("Technician=Ann%20Lee&Urgent=yes");
    interactor->fetchForm();
    settle();
    ASSERT_EQ(presenter->loaded.size(), 1u);
    EXPECT_EQ(textOf(presenter->loaded[0].first, "Technician"), "Ann Lee");
    EXPECT_EQ(presenter->loaded[0].first.getField("Urgent")->getValue(),
              RIRavaRodidirov::InputValues(RIRavaRodidirov::DecisionFieldValue{true}));
    EXPECT_FALSE(interactor->checkFormHasModified()) << "prefilled values are part of the baseline";
}

TEST_F(SampleFormFetchTest, UnknownFormFailsWithAClearError) {
    auto interactor = std::make_shared<plexora::FormInteractor>(plexora::FormInteractor::Configuration{
        .component = component("No_Such_Form", "field_service", "plexora_demo"),
        .accessType = FormAccessType::newRecord});
    interactor->presenter = presenter;
    interactor->fetchForm();
    settle();
    ASSERT_EQ(presenter->loadErrors.size(), 1u);
    // The message must name the form asked for; npos would mean that it does not.
    EXPECT_NE(presenter->loadErrors[0]->localizedDescription().find("No_Such_Form"), std::string::npos);
}

}  // namespace
}  // namespace enginetest
