// The one completion every fetch ends in.
#include "engine/EngineTestSupport.h"

#include "PluginController/FormClientError.h"

#include "OMLKit/EmbedProperties.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using RIRavaRodidirov::FieldTaskType;
using RIRavaRodidirov::FormAccessType;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class LoadCompletionTest : public EngineFixture {
protected:
    // Both text fields start empty. The query can fill name and the field actions fill city, so
    // each source leaves its mark in a field of its own. Passing nullopt means the form came
    // without a query.
    Form offlineForm(std::optional<std::string> query) {
        Form form = makeForm({text("name"), text("city")});
        form.isOffline = true;
        form.openUrlQueryString = std::move(query);
        return form;
    }
};

TEST_F(LoadCompletionTest, FailureIsPassedOnAndLeavesEverythingAsItWas) {
    auto interactor = makeInteractor();
    // No form is held yet, so this event is counted in fieldApiOperations and does not reach the
    // presenter.
    interactor->onUserInputStarted(FieldAccessPath::field("name"), std::nullopt);
    interactor->fetchForm();
    const auto error = someError("server down");
    service->fail(error);
    ASSERT_EQ(presenter->loadErrors.size(), 1u);
    EXPECT_EQ(presenter->loadErrors[0], error);
    EXPECT_FALSE(interactor->form());
    EXPECT_FALSE(interactor->initialForm);
    // A failed load keeps the buffered loader, so a later successful load can still replay it. The
    // captcha refusal further down empties the buffers instead.
    EXPECT_EQ(interactor->fieldApiOperations.size(), 1u);
}

TEST_F(LoadCompletionTest, OfflineRoadPrefillsFromTheQueryThenRunsFieldActions) {
    // The stub writes the name it sees into city, which proves the order of the two steps. For the
    // query name=Ann+Lee&unknown=x the prefill gives name "Ann Lee", the unknown key is ignored,
    // and city becomes "From actions for Ann Lee". Actions run before the prefill would see an
    // empty name.
    runner->fieldActions = [](const Form& form, bool) {
        Form altered = form;
        altered.setField(text("city", "From actions for " + textOf(form, "name")));
        return WorkFlowChangeSet({FieldAccessPath::field("city")}, {FieldTaskType::setValue()}, {}, altered);
    };
    // Two conditions must hold together: no network and a form marked offline. With either one
    // missing, the query is ignored and no field actions run, even though the form carries a
    // query.
    struct Case {
        const char* name;
        bool network;
        bool offlineForm;
        std::optional<std::string> query;
        bool actionsRun;
        std::string expectedName;
    } cases[] = {
        {"online", true, true, "name=Ann", false, ""},
        {"offline but not an offline form", false, false, "name=Ann", false, ""},
        {"offline form with query", false, true, "name=Ann+Lee&unknown=x", true, "Ann Lee"},
        {"offline form without query", false, true, std::nullopt, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Presenter and runner are shared by all rounds, so their records are emptied to let each
        // case count from zero.
        presenter->loaded.clear();
        runner->fieldActionRuns.clear();
        setNetwork(c.network);
        Form form = offlineForm(c.query);
        form.isOffline = c.offlineForm;
        auto interactor = makeInteractor(FormAccessType::reportAddRecord, "orders");
        interactor->fetchForm();
        service->answer(form);
        ASSERT_EQ(presenter->loaded.size(), 1u);
        const auto& [loadedForm, changeSet] = presenter->loaded[0];
        EXPECT_EQ(textOf(loadedForm, "name"), c.expectedName);
        if (c.actionsRun) {
            EXPECT_THAT(runner->fieldActionRuns, ElementsAre(false)) << "not an initial execution";
            EXPECT_THAT(changeSet.fieldAccessPathArray(), ElementsAre(FieldAccessPath::field("city")));
            EXPECT_EQ(textOf(loadedForm, "city"), "From actions for " + c.expectedName);
        } else {
            // Without field actions the presenter still gets a change set. It names no fields but
            // carries the loaded form, as the comparison after this branch requires.
            EXPECT_TRUE(runner->fieldActionRuns.empty());
            EXPECT_TRUE(changeSet.fieldAccessPathArray().empty());
        }
        EXPECT_EQ(textOf(changeSet.alteredForm(), "name"), textOf(loadedForm, "name"));
        service->requests.clear();
    }
}

// The refusal is reported first, then both kinds of buffered loader are replayed and their buffers
// emptied, although no form is stored. Calls that depend on a held form must therefore not be tied
// to this replay.
TEST_F(LoadCompletionTest, CaptchaFormIsRefusedButBufferedLoadersStillShow) {
    auto interactor = makeInteractor();
    interactor->onUserInputStarted(FieldAccessPath::field("name"), std::nullopt);
    interactor->locationUpdationStarted(FieldAccessPath::field("address"));
    interactor->fetchForm();
    Form form = makeForm({text("name")});
    form.captcha = "captcha-image";
    service->answer(form);
    EXPECT_THAT(presenter->calls, ElementsAre("loadView", "changeLoader", "changeLocationLoader"));
    const auto* clientError = Base::errorAs<plexora::FormClientError>(presenter->loadErrors[0]);
    // errorAs gives a null pointer when the error is of another type, so this must stop the test
    // before the pointer is used.
    ASSERT_TRUE(clientError);
    EXPECT_EQ(clientError->errorCase(), plexora::FormClientError::Case::CaptchaForm);
    EXPECT_FALSE(interactor->form());
    EXPECT_TRUE(interactor->fieldApiOperations.empty());
    EXPECT_TRUE(interactor->addressFieldApiOperations.empty());
}

// The buffer keeps a count per field. Three starts and one completion leave 2 for name; one start
// and one completion bring city to 0, and its entry is removed, so nothing is replayed for it.
TEST_F(LoadCompletionTest, BufferedLoadersReplayOncePerFieldWhateverTheirCount) {
    auto interactor = makeInteractor();
    const auto name = FieldAccessPath::field("name");
    const auto city = FieldAccessPath::field("city");
    interactor->onUserInputStarted(name, std::nullopt);
    interactor->onUserInputStarted(name, std::nullopt);
    interactor->onUserInputStarted(name, std::nullopt);
    interactor->onUserInputCompleted(name, std::nullopt, nullptr);
    interactor->onUserInputStarted(city, std::nullopt);
    interactor->onUserInputCompleted(city, std::nullopt, nullptr);
    EXPECT_EQ(interactor->fieldApiOperations.at(name), 2);
    EXPECT_FALSE(interactor->fieldApiOperations.count(city));
    interactor->fetchForm();
    service->answer(makeForm({text("name"), text("city")}));
    // The form is announced before the loader, so the presenter has a form when it is told which
    // field is busy. A count of 2 still gives a single call.
    EXPECT_THAT(presenter->calls, ElementsAre("formLoaded", "changeLoader"));
    EXPECT_EQ(presenter->loaders[0], std::make_tuple(name, std::optional<std::string>(), true));
    // Once a form is held the events go straight to the presenter.
    interactor->onUserInputStarted(city, std::string("tag"));
    EXPECT_TRUE(interactor->fieldApiOperations.empty());
    EXPECT_EQ(presenter->loaders.back(), std::make_tuple(city, std::optional<std::string>("tag"), true));
}

TEST_F(LoadCompletionTest, EmbedPropertiesApplyAndAStaleBaselineIsNotTaken) {
    auto interactor = makeInteractor();
    interactor->embedProperties =
        OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{{"kq_SuccessMessage", "Thanks!"}});
    // The baseline's text differs from both loaded forms, so a look at name tells which form was
    // taken as initialForm.
    Form baseline = makeForm({text("name", "saved baseline")});
    interactor->fetchForm();
    service->answer(makeForm({text("name", "Ann")}));
    EXPECT_EQ(interactor->form()->successMessage, "Thanks!");
    EXPECT_EQ(textOf(*interactor->initialForm, "name"), "Ann");
    // A later load with a baseline restored from saved state takes that baseline.
    interactor->overridenInitialForm = baseline;
    interactor->setForm(std::nullopt);
    interactor->initialForm.reset();
    service->requests.clear();
    interactor->fetchForm();  // empties overridenInitialForm first: no baseline this time
    service->answer(makeForm({text("name", "Bob")}));
    // Fetching dropped the override before the answer came, so the loaded form becomes its own
    // baseline: "Bob", not "saved baseline".
    EXPECT_EQ(textOf(*interactor->initialForm, "name"), "Bob");
}

TEST_F(LoadCompletionTest, WithThePresenterGoneTheFormIsStillStored) {
    auto interactor = makeInteractor();
    interactor->onUserInputStarted(FieldAccessPath::field("name"), std::nullopt);
    interactor->fetchForm();
    // The presenter goes away between request and answer. The completion must cope with having no
    // one to notify and still store the form and its baseline.
    presenter.reset();
    service->answer(makeForm({text("name", "Ann")}));
    ASSERT_TRUE(interactor->form());
    EXPECT_EQ(textOf(*interactor->form(), "name"), "Ann");
    EXPECT_TRUE(interactor->initialForm);
    // There is no presenter to replay to, yet the buffer is emptied, so old counts do not linger
    // beside a held form.
    EXPECT_TRUE(interactor->fieldApiOperations.empty());
}

}  // namespace
}  // namespace enginetest
