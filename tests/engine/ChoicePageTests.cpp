// Pages of a choice field's choices through the engine: the core request by
// the way the form was opened, an answer for every request (also those that
// cannot be made), plain pages placed at their start index in the form and
// search pages kept out of it.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps each choice request for the test to answer.
class ChoicePageService final : public FakeFormService {
public:
    // One recorded request. The variant names the overload that was called, with any report and
    // record folded into the text, so one string comparison checks both the choice of request and
    // its arguments. The completion stays pending until a test moves it out and calls it.
    struct Call {
        std::string variant;
        std::string search;
        FieldAccessPath path;
        int from = 0;
        CompletionHandler<ChoicePage> completion;
    };
    // Newest request last; answer() and the tests that deliver a failure take from the back.
    std::vector<Call> calls;

    // The form is left unnamed here and in the other overloads, so a test can check only the
    // search text, path and start index that came with the request.
    void fetchChoices(const std::string& search, const FieldAccessPath& path, const Form&, int from,
                      CompletionHandler<ChoicePage> done) override {
        calls.push_back({"form", search, path, from, std::move(done)});
    }
    void fetchChoicesForReportLinkName(const std::string& report, const std::string& search,
                                       const FieldAccessPath& path, const Form&, int from,
                                       CompletionHandler<ChoicePage> done) override {
        // The texts built here are compared whole with the variant of each opened way, so a change
        // in wording or spacing must be made on both sides.
        calls.push_back({"report " + report, search, path, from, std::move(done)});
    }
    void fetchChoicesWithRecordID(const std::string& record, const std::string& report,
                                  const std::string& search, const FieldAccessPath& path, const Form&,
                                  int from, CompletionHandler<ChoicePage> done) override {
        // The record arrives before the report but is written after it: record "7" of report "All"
        // becomes "record All/7".
        calls.push_back({"record " + report + "/" + record, search, path, from, std::move(done)});
    }
    // Differs from the first overload only by the lookup configuration, whose content is not kept;
    // "lookup" shows that this overload was taken.
    void fetchChoices(const std::string& search, const FieldAccessPath& path, const Form&, int from,
                      const LookUpAPIConfiguration&, CompletionHandler<ChoicePage> done) override {
        calls.push_back({"lookup", search, path, from, std::move(done)});
    }
    // Answers the newest request with a successful page. There must be a pending one, since back()
    // on an empty vector is undefined. Keys follow from the values, "Cy" giving "k_Cy", as in
    // lookupField, so a choice delivered twice is equal to the one already held.
    void answer(std::vector<std::string> values) {
        ChoicePage page;
        for (auto& value : values) page.push_back({"k_" + value, value});
        // The completion is moved out and its entry removed before it runs, so a completion that
        // starts another request may grow the vector without disturbing the one being executed.
        auto done = std::move(calls.back().completion);
        calls.pop_back();
        done(std::move(page));
    }
};

// Builds a lookup that already holds the given choices. Their number matters to the tests, because
// a page's start index is measured against it. fetchedAllChoices is set so that a test can see it
// carried into the value once a page is placed.
std::shared_ptr<DropdownField> lookupField(std::string linkName, std::vector<std::string> held,
                                           bool dynamic = false) {
    auto field = std::make_shared<DropdownField>(named(std::move(linkName)));
    for (auto& value : held) field->value.choices.push_back({"k_" + value, value});
    field->lookup.isLookupField = true;
    field->lookup.isDynamicLookup = dynamic;
    field->lookup.fetchedAllChoices = true;
    return field;
}

// Joins the held values with commas. A missing field or one without a single choice gives "?",
// which keeps it apart from the empty string of a lookup that holds nothing.
std::string heldChoices(const Form& form, const std::string& linkName) {
    const auto field = form.getField(linkName);
    const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(field.get());
    if (!single) return "?";
    std::string out;
    for (const auto& choice : single->choiceValue().choices) out += (out.empty() ? "" : ",") + choice.value;
    return out;
}

// Puts the recording service in place of the fixture's own for the length of a test. The shared
// service is global to the engine, so TearDown has to hand it back.
class ChoicePageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KQFormAPIService::setShared(choices);
    }
    void TearDown() override {
        // Unanswered completions are dropped while the base fixture is still up, since dropping
        // one can itself produce an answer.
        choices->calls.clear();
        KQFormAPIService::setShared(service);
        EngineFixture::TearDown();
    }
    std::shared_ptr<plexora::FormInteractor> withForm(Form form) {
        auto interactor = makeInteractor();
        interactor->setForm(std::move(form));
        return interactor;
    }
    std::shared_ptr<ChoicePageService> choices = std::make_shared<ChoicePageService>();
    const FieldAccessPath path = FieldAccessPath::field("customer");
};

// Runs one load for each way of opening a form. A way without a variant lacks something its
// request needs, so it must reach the presenter as a failure and never the service.
TEST_F(ChoicePageTest, TheWayTheFormWasOpenedPicksTheRequestAndAMissingPieceIsAnsweredAsAFailure) {
    for (const auto& c : openedWays()) {
        SCOPED_TRACE(c.name);
        choices->calls.clear();
        settle();  // the guard answers for each call dropped
        // Cleared only after settling; otherwise failures from the previous round's dropped calls
        // would be counted in this one.
        presenter->choicePages.clear();
        Form form = makeForm({lookupField("customer", {})});
        auto interactor = makeInteractor();
        // The way may change both the interactor and the form, so it is applied before the form is
        // handed over.
        c.applyTo(*interactor, form);
        interactor->setForm(form);
        interactor->loadMoreChoice(path, "ac", 20);
        settle();
        if (!c.variant) {
            EXPECT_THAT(choices->calls, IsEmpty());
            EXPECT_THAT(presenter->choicePages, ElementsAre("failed customer 'ac'"));
            continue;
        }
        // Stops the test here if nothing was recorded, because the lines below index the first
        // call.
        ASSERT_EQ(choices->calls.size(), 1u);
        EXPECT_EQ(choices->calls[0].variant, *c.variant);
        EXPECT_EQ(choices->calls[0].search, "ac");
        EXPECT_EQ(choices->calls[0].path, path);
        EXPECT_EQ(choices->calls[0].from, 20);
        // The request is still pending, so an answer at this point would be one nobody gave.
        EXPECT_THAT(presenter->choicePages, IsEmpty());
    }
}

TEST_F(ChoicePageTest, LoadsThatCannotBeMadeAreAnsweredNotLeftWaiting) {
    struct Case {
        const char* name;
        // A factory instead of a ready interactor, so that each is made inside the loop, after the
        // presenter's record was cleared.
        std::function<std::shared_ptr<plexora::FormInteractor>()> make;
        FieldAccessPath path;
    };
    auto picklist = std::make_shared<PicklistField>(named("region"));
    const Case cases[] = {
        {"no form", [&] { return makeInteractor(); }, path},
        {"no field at the path", [&] { return withForm(makeForm({lookupField("customer", {})})); },
         FieldAccessPath::field("gone")},
        {"a text field", [&] { return withForm(makeForm({text("customer")})); }, path},
        {"a pick list", [&] { return withForm(makeForm({picklist})); }, FieldAccessPath::field("region")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->choicePages.clear();
        auto interactor = c.make();
        interactor->loadMoreChoice(c.path, "", 0);
        settle();
        EXPECT_THAT(choices->calls, IsEmpty());
        ASSERT_EQ(presenter->choicePages.size(), 1u);
        // Only the start is compared, as the rest of the text names a path that differs between
        // the cases.
        EXPECT_THAT(presenter->choicePages[0], ::testing::StartsWith("failed "));
    }
    // Offline the server cannot be asked.
    setNetwork(false);
    presenter->choicePages.clear();
    auto interactor = withForm(makeForm({lookupField("customer", {})}));
    interactor->loadMoreChoice(path, "", 0);
    settle();
    EXPECT_THAT(choices->calls, IsEmpty());
    EXPECT_THAT(presenter->choicePages, ElementsAre("failed customer ''"));
}

TEST_F(ChoicePageTest, PlainPagesTakeTheirPlaceOnceAndSearchPagesStayOutOfTheForm) {
    auto interactor = withForm(makeForm({lookupField("customer", {"Ada", "Bo"})}));
    // Loads, answers and reads the form back without settling, so the request must have been
    // recorded by the time loadMoreChoice returns, and the page placed by the time its completion
    // returns.
    auto page = [&](const std::string& search, int from, std::vector<std::string> values) {
        interactor->loadMoreChoice(path, search, from);
        choices->answer(std::move(values));
        return heldChoices(*interactor->form(), "customer");
    };
    // Two choices are held and the page starts at 2, so it joins directly at the end.
    EXPECT_EQ(page("", 2, {"Cy", "Di"}), "Ada,Bo,Cy,Di");
    // The same page delivered again is held once.
    EXPECT_EQ(page("", 2, {"Cy", "Di"}), "Ada,Bo,Cy,Di");
    // A first page again refreshes what is held from the start.
    EXPECT_EQ(page("", 0, {"Ada", "Bea"}), "Ada,Bea,Cy,Di");
    // A page past the end (one before it is missing) is not placed.
    EXPECT_EQ(page("", 9, {"Zed"}), "Ada,Bea,Cy,Di");
    // Placed at index 0 this page would have turned "Ada" into "Cy"; the unchanged list shows that
    // the search text keeps it out.
    EXPECT_EQ(page("cy", 0, {"Cy"}), "Ada,Bea,Cy,Di");
    // The presenter hears of each page, including the one that could not be placed and the search
    // result, with the start index that was asked for.
    EXPECT_THAT(
        presenter->choicePages,
        ElementsAre("page customer '' @2: Cy,Di", "page customer '' @2: Cy,Di",
                    "page customer '' @0: Ada,Bea", "page customer '' @9: Zed", "page customer 'cy' @0: Cy"));
    const auto field = interactor->form()->getField("customer");
    EXPECT_TRUE(dynamic_cast<const DropdownField&>(*field).value.existingChoicesCleared)
        << "the local-search flag is copied into the value";

    // A failed page changes nothing and is answered.
    presenter->choicePages.clear();
    // Four choices are held, so a successful page at 4 would have been appended. The unchanged
    // list below is therefore due to the failure and not to a gap.
    interactor->loadMoreChoice(path, "", 4);
    // Taken out by hand because answer() can deliver only success.
    auto done = std::move(choices->calls.back().completion);
    choices->calls.pop_back();
    done(Base::makeUnexpected(someError()));
    EXPECT_EQ(heldChoices(*interactor->form(), "customer"), "Ada,Bea,Cy,Di");
    EXPECT_THAT(presenter->choicePages, ElementsAre("failed customer ''"));
}

TEST_F(ChoicePageTest, APageArrivingAfterTheScreenClosedStillFillsTheForm) {
    auto interactor = withForm(makeForm({lookupField("customer", {})}));
    interactor->loadMoreChoice(path, "", 0);
    // Both the fixture's handle and the interactor's are reset while the request is pending, so
    // the page comes back with no presenter to tell and must still be stored.
    presenter.reset();
    interactor->presenter.reset();
    choices->answer({"Ada"});
    EXPECT_EQ(heldChoices(*interactor->form(), "customer"), "Ada");
}

// An ordinary lookup in a sub form shares one list between its rows, while a dynamic lookup keeps
// a list in each row. Both are loaded through a row's path, and the page has to end up in the
// right one.
TEST_F(ChoicePageTest, InASubFormTheFieldOrADynamicLookupsRowTakesThePage) {
    auto subForm = std::make_shared<SubFormField>(named("visits"));
    subForm->setFields({lookupField("site", {"North"}), lookupField("room", {}, true)});
    const auto roomPath = FieldAccessPath::subFormField("visits", "e1", "room");
    const auto otherRoom = FieldAccessPath::subFormField("visits", "e2", "room");
    // Row values are keyed by the full path, entry ID included, so the two rooms have different
    // keys.
    subForm->appendEntry({"e1", {{roomPath, SingleSelectChoiceFieldValue{{{"k_A1", "A1"}}, {}, {}, false}}}});
    subForm->appendEntry(
        {"e2", {{otherRoom, SingleSelectChoiceFieldValue{{{"k_B1", "B1"}}, {}, {}, false}}}});
    auto interactor = withForm(makeForm({subForm}));

    interactor->loadMoreChoice(FieldAccessPath::subFormField("visits", "e1", "site"), "", 1);
    choices->answer({"South"});
    // Start index 1 fits the one choice row e1 holds. Measured against the field itself, which
    // holds none, it would lie past the end and the page would be left out.
    interactor->loadMoreChoice(roomPath, "", 1);
    choices->answer({"A2"});

    const auto held = std::dynamic_pointer_cast<const SubFormField>(interactor->form()->getField("visits"));
    ASSERT_TRUE(held);
    const auto& site = dynamic_cast<const DropdownField&>(*held->getField("site"));
    EXPECT_EQ(site.value.choices, (std::vector<Choice>{{"k_North", "North"}, {"k_South", "South"}}));
    const auto& room = dynamic_cast<const DropdownField&>(*held->getField("room"));
    EXPECT_THAT(room.value.choices, IsEmpty()) << "a dynamic lookup's choices belong to its rows";
    const auto& first = std::get<SingleSelectChoiceFieldValue>(held->getEntry("e1")->values.at(roomPath));
    EXPECT_EQ(first.choices, (std::vector<Choice>{{"k_A1", "A1"}, {"k_A2", "A2"}}));
    // The second row has the same field but must keep its own list, untouched by the page for e1.
    const auto& second = std::get<SingleSelectChoiceFieldValue>(held->getEntry("e2")->values.at(otherRoom));
    EXPECT_EQ(second.choices, (std::vector<Choice>{{"k_B1", "B1"}}));
}

}  // namespace
}  // namespace enginetest
