// A lookup's advanced search through the engine: the display fields it
// searches by, the search by criteria on the server (by the way the form was
// opened), over the offline store or over the device's copy, and an answer
// for every request, also those that cannot be made.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Criteria = KQFormAPIService::Criteria;
using DisplayFields = KQFormAPIService::DisplayFields;

// Keeps each search and display-field request for the test to answer.
class SearchService final : public FakeFormService {
public:
    // One recorded request of either kind. A search fills the page completion and a display-field
    // request the fields completion; the other is left empty, so a test must answer with the
    // method that matches the request.
    struct Call {
        std::string variant;
        FieldAccessPath path;
        std::string detail;  // the criteria and start index, or nothing
        CompletionHandler<ChoicePage> page;
        CompletionHandler<DisplayFields> fields;
    };
    std::vector<Call> calls;

    // Writes a request's arguments as one comparable text. City Pune and kind Retail from index 0
    // with two display fields give "city=Pune;kind=Retail @0 by 2". Without a start index the "@0"
    // part is left out, which tells the searches that return all matches at once from the paged
    // ones. Only the number of display fields is kept, not their names.
    static std::string text(const Criteria& criteria, std::optional<int> from, const DisplayFields& shown) {
        std::string out;
        for (const auto& c : criteria) out += (out.empty() ? "" : ";") + c.labelName + "=" + c.searchValue;
        if (from) out += " @" + std::to_string(*from);
        return out + " by " + std::to_string(shown.size());
    }
    void fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path, const Form&,
                                       int from, const DisplayFields& shown,
                                       CompletionHandler<ChoicePage> done) override {
        calls.push_back({"form", path, text(criteria, from, shown), std::move(done), {}});
    }
    // The variant texts are the same as those for display fields below, so the same list of opened
    // ways can check both kinds of request.
    void fetchChoicesForAdvancedSearchForReportLinkName(const Criteria& criteria, const std::string& report,
                                                        const FieldAccessPath& path, const Form&, int from,
                                                        const DisplayFields& shown,
                                                        CompletionHandler<ChoicePage> done) override {
        calls.push_back({"report " + report, path, text(criteria, from, shown), std::move(done), {}});
    }
    // The report comes before the record here, while the display-field request further down takes
    // them the other way round. Both are written as report, then record, so mixed-up arguments of
    // the same type show in the text.
    void fetchChoicesForAdvancedSearchWithRecordID(const Criteria& criteria, const std::string& report,
                                                   const std::string& record, const FieldAccessPath& path,
                                                   const Form&, int from, const DisplayFields& shown,
                                                   CompletionHandler<ChoicePage> done) override {
        calls.push_back(
            {"record " + report + "/" + record, path, text(criteria, from, shown), std::move(done), {}});
    }
    // Told from the plain form search only by the lookup configuration in its signature, which is
    // not recorded.
    void fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path, const Form&,
                                       int from, const DisplayFields& shown, const LookUpAPIConfiguration&,
                                       CompletionHandler<ChoicePage> done) override {
        calls.push_back({"lookup", path, text(criteria, from, shown), std::move(done), {}});
    }
    // This search takes no start index, so none is written to the detail.
    void offlineAdvanceLookupSearch(const Form&, const FieldAccessPath& path, const Criteria& criteria,
                                    const DisplayFields& shown, CompletionHandler<ChoicePage> done) override {
        calls.push_back({"offline", path, text(criteria, std::nullopt, shown), std::move(done), {}});
    }
    // The form ID becomes part of the variant, which lets a test check that the search runs over
    // the copy belonging to the right form.
    void localSearchChoice(const Form&, const FieldAccessPath& path, const Criteria& criteria,
                           const DisplayFields& shown, const std::string& formId,
                           CompletionHandler<ChoicePage> done) override {
        calls.push_back({"local " + formId, path, text(criteria, std::nullopt, shown), std::move(done), {}});
    }
    void fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form&,
                                          CompletionHandler<DisplayFields> done) override {
        // The detail and the page completion stay empty, as a display-field request has neither
        // criteria nor a start index.
        calls.push_back({"form", path, {}, {}, std::move(done)});
    }
    void fetchAdvancedLookupDisplayFieldsForReportLinkName(const std::string& report,
                                                           const FieldAccessPath& path, const Form&,
                                                           CompletionHandler<DisplayFields> done) override {
        calls.push_back({"report " + report, path, {}, {}, std::move(done)});
    }
    void fetchAdvancedLookupDisplayFieldsWithRecordID(const std::string& record, const std::string& report,
                                                      const FieldAccessPath& path, const Form&,
                                                      CompletionHandler<DisplayFields> done) override {
        // Record first in the parameters, report first in the text, to agree with the search by
        // record above.
        calls.push_back({"record " + report + "/" + record, path, {}, {}, std::move(done)});
    }
    void fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form&,
                                          const LookUpAPIConfiguration&,
                                          CompletionHandler<DisplayFields> done) override {
        calls.push_back({"lookup", path, {}, {}, std::move(done)});
    }
    void offlineAdvanceLookupDisplayFields(const FieldAccessPath& path, const Form&,
                                           CompletionHandler<DisplayFields> done) override {
        calls.push_back({"offline", path, {}, {}, std::move(done)});
    }

    // Delivers a successful page to the newest request, which must exist and must be a search. A
    // failure has to be sent through the completion by hand.
    void answer(std::vector<std::string> values) {
        ChoicePage page;
        for (auto& value : values) page.push_back({"k_" + value, value});
        // Moved out and removed from the list before it runs, so that a completion making a new
        // request finds the list consistent.
        auto done = std::move(calls.back().page);
        calls.pop_back();
        done(std::move(page));
    }
    // The counterpart of answer() for display fields. Only the link name is set and the rest keeps
    // its defaults, just as in displayed(), so that the lists stored in a field can be compared
    // with ones built there.
    void answerFields(std::vector<std::string> linkNames) {
        DisplayFields fields;
        for (auto& linkName : linkNames) {
            AdvancedLookupDisplayField field;
            field.linkName = linkName;
            fields.push_back(field);
        }
        auto done = std::move(calls.back().fields);
        calls.pop_back();
        done(std::move(fields));
    }
};

// Builds the display fields a test gives to a lookup or expects to find in it; order counts when
// two lists are compared.
DisplayFields displayed(std::initializer_list<const char*> linkNames) {
    DisplayFields fields;
    for (const char* linkName : linkNames) {
        AdvancedLookupDisplayField field;
        field.linkName = linkName;
        fields.push_back(field);
    }
    return fields;
}

// Builds a lookup that is ready to be searched: it has two display fields by default, because a
// search without loaded display fields is refused. With onDevice set, every choice counts as
// fetched, which turns an online search into one over the device's copy.
std::shared_ptr<DropdownField> searchableLookup(std::string linkName, std::vector<std::string> held,
                                                DisplayFields fields = displayed({"city", "kind"}),
                                                bool onDevice = false) {
    auto field = std::make_shared<DropdownField>(named(std::move(linkName)));
    for (auto& value : held) field->value.choices.push_back({"k_" + value, value});
    field->lookup.isLookupField = true;
    field->lookup.fetchedAllChoices = onDevice;
    field->lookup.advancedLookupDisplayFields = std::move(fields);
    return field;
}

// Gives "?" for a field that is missing or has no single choice, and an empty string for one that
// holds no choices yet.
std::string held(const Form& form, const std::string& linkName) {
    const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(form.getField(linkName).get());
    if (!single) return "?";
    std::string out;
    for (const auto& choice : single->choiceValue().choices) out += (out.empty() ? "" : ",") + choice.value;
    return out;
}

// Swaps the recording service in for the fixture's own and restores it afterwards, as the shared
// service outlives a single test.
class ChoiceSearchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KQFormAPIService::setShared(searches);
    }
    void TearDown() override {
        // Pending completions go first, while the presenter and the rest of the fixture can still
        // take the answers that dropping them causes.
        searches->calls.clear();
        KQFormAPIService::setShared(service);
        EngineFixture::TearDown();
    }
    // The form is taken by value, so setting its access type leaves the caller's form as it was.
    // The type is set before the interactor receives the form.
    std::shared_ptr<plexora::FormInteractor> withForm(Form form,
                                                      FormAccessType access = FormAccessType::newRecord) {
        form.accessType = access;
        auto interactor = makeInteractor();
        interactor->setForm(std::move(form));
        return interactor;
    }
    std::shared_ptr<SearchService> searches = std::make_shared<SearchService>();
    const FieldAccessPath path = FieldAccessPath::field("customer");
    // Two criteria in a fixed order. The presenter's record shows them as "city=Pune;kind=Retail",
    // the text the expectations below repeat.
    const Criteria byCity{{"city", "Pune"}, {"kind", "Retail"}};
};

TEST_F(ChoiceSearchTest, TheWayTheFormWasOpenedPicksTheSearchAndAMissingPieceIsAnsweredAsAFailure) {
    // Runs one search from a fresh state and leaves its request unanswered. The interactor is
    // returned because the check of the local search needs the unique ID of the form it holds.
    auto search = [&](const OpenedWay& way, bool online, bool onDevice) {
        searches->calls.clear();
        settle();  // the guard answers for each call dropped
        // Has to follow the settling above: calls left from the round before are answered when
        // dropped, and those answers must not count for this search.
        presenter->choicePages.clear();
        setNetwork(online);
        Form form = makeForm({searchableLookup("customer", {}, displayed({"city", "kind"}), onDevice)});
        auto interactor = makeInteractor();
        // Applied before setForm, since the way may change the form as well as the interactor.
        way.applyTo(*interactor, form);
        interactor->setForm(form);
        interactor->loadMoreChoice(path, byCity, 0);
        settle();
        return interactor;
    };
    for (const auto& way : openedWays()) {
        SCOPED_TRACE(way.name);
        search(way, true, false);
        if (!way.variant) {
            EXPECT_THAT(searches->calls, IsEmpty());
            EXPECT_THAT(presenter->choicePages, ElementsAre("failed customer 'city=Pune;kind=Retail'"));
            continue;
        }
        // The list is indexed next, so the test must stop if no request was made.
        ASSERT_EQ(searches->calls.size(), 1u);
        EXPECT_EQ(searches->calls[0].variant, *way.variant);
        EXPECT_EQ(searches->calls[0].path, path);
        // The ending "by 2" shows that the display fields held in the lookup travel with the
        // request.
        EXPECT_EQ(searches->calls[0].detail, "city=Pune;kind=Retail @0 by 2");
        // Nothing has answered the request yet, so the presenter must not have heard of it.
        EXPECT_THAT(presenter->choicePages, IsEmpty());
    }
    // Offline, or with every choice on the device, one search without a
    // start index, once the way has what it needs.
    const auto& reportAdd = openedWays()[1];
    const auto& recordWithoutId = openedWays()[6];
    search(reportAdd, false, false);
    ASSERT_EQ(searches->calls.size(), 1u);
    EXPECT_EQ(searches->calls[0].variant, "offline");
    EXPECT_EQ(searches->calls[0].detail, "city=Pune;kind=Retail by 2");
    // Online this time, so it is the choices held on the device alone that keep the search away
    // from the server.
    auto interactor = search(reportAdd, true, true);
    ASSERT_EQ(searches->calls.size(), 1u);
    EXPECT_EQ(searches->calls[0].variant, "local " + interactor->form()->getUniqueID());
    EXPECT_EQ(searches->calls[0].detail, "city=Pune;kind=Retail by 2");
    // Being offline does not excuse a missing piece: without its record ID the way fails before
    // the offline store is asked.
    search(recordWithoutId, false, false);
    EXPECT_THAT(searches->calls, IsEmpty());
    EXPECT_THAT(presenter->choicePages, ElementsAre("failed customer 'city=Pune;kind=Retail'"));
}

// In each case the network is left as the fixture set it and the criteria are valid, so the
// refusal comes from the form or the field. The service must see no request and the presenter
// exactly one failure.
TEST_F(ChoiceSearchTest, ASearchThatCannotBeMadeIsAnsweredNotLeftWaiting) {
    // Has a link name and path of its own, so this case fails because of the kind of field and not
    // because nothing was found.
    auto user = std::make_shared<UserSingleSelectField>(named("owner"));
    struct Case {
        const char* name;
        Form form;
        FieldAccessPath at;
    } cases[] = {
        {"display fields never loaded", makeForm({searchableLookup("customer", {}, {})}), path},
        {"no field at the path", makeForm({searchableLookup("customer", {})}),
         FieldAccessPath::field("gone")},
        {"a text field", makeForm({text("customer")}), path},
        {"a user field", makeForm({user}), FieldAccessPath::field("owner")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter->choicePages.clear();
        // The form is copied from the case, which stays unchanged.
        auto interactor = withForm(c.form);
        interactor->loadMoreChoice(c.at, byCity, 0);
        settle();
        EXPECT_THAT(searches->calls, IsEmpty());
        ASSERT_EQ(presenter->choicePages.size(), 1u);
        EXPECT_THAT(presenter->choicePages[0], ::testing::StartsWith("failed "));
    }
    presenter->choicePages.clear();
    // Checked apart from the table, whose cases each carry a form.
    auto formless = makeInteractor();
    formless->loadMoreChoice(path, byCity, 0);
    settle();
    EXPECT_THAT(presenter->choicePages, ElementsAre("failed customer 'city=Pune;kind=Retail'"));
}

// The offline and local searches have no start index and return all matches in one go. Asked again
// for a later page they would deliver the first one once more, so the engine has to answer that
// page itself.
TEST_F(ChoiceSearchTest, SearchesHoldingEveryMatchAnswerALaterPageEmptyInsteadOfRepeatingTheFirst) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "on the device" : "offline");
        setNetwork(online);
        presenter->choicePages.clear();
        // The lookup has every choice on the device in both rounds; only the network differs.
        auto interactor = withForm(makeForm({searchableLookup("customer", {}, displayed({"city"}), true)}));
        interactor->loadMoreChoice(path, byCity, 0);
        searches->answer({"Pune Mart", "Pune Foods"});
        // Two matches were delivered, so a scrolling list would ask for index 2 next. No request
        // may follow, only an empty page, seen below as "@2: " with nothing after it.
        interactor->loadMoreChoice(path, byCity, 2);
        settle();
        EXPECT_THAT(searches->calls, IsEmpty());
        EXPECT_THAT(presenter->choicePages,
                    ElementsAre("page customer 'city=Pune;kind=Retail' @0: Pune Mart,Pune Foods",
                                "page customer 'city=Pune;kind=Retail' @2: "));
    }
}

// The load by criteria has to treat empty criteria as a plain page, to be placed in the form, and
// filled ones as a search whose result goes to the presenter alone.
TEST_F(ChoiceSearchTest, PlainPagesTakeTheirPlaceInTheFormAndSearchPagesStayOut) {
    auto interactor = withForm(makeForm({searchableLookup("customer", {"Ada", "Bo"})}));
    // Two choices are held, so the page at 2 adds "Cy" at the end. The repeat below covers the
    // same place, leaving three choices instead of four.
    interactor->loadMoreChoice(path, Criteria{}, 2);
    searches->answer({"Cy"});
    interactor->loadMoreChoice(path, Criteria{}, 2);
    searches->answer({"Cy"});
    // Stored at index 0, this result would have replaced "Ada".
    interactor->loadMoreChoice(path, byCity, 0);
    searches->answer({"Pune Mart"});
    EXPECT_EQ(held(*interactor->form(), "customer"), "Ada,Bo,Cy");
    EXPECT_THAT(presenter->choicePages, ElementsAre("page customer '' @2: Cy", "page customer '' @2: Cy",
                                                    "page customer 'city=Pune;kind=Retail' @0: Pune Mart"));

    presenter->choicePages.clear();
    interactor->loadMoreChoice(path, byCity, 0);
    // The completion is called directly because answer() has no way to report a failure.
    auto done = std::move(searches->calls.back().page);
    searches->calls.pop_back();
    done(Base::makeUnexpected(someError()));
    EXPECT_THAT(presenter->choicePages, ElementsAre("failed customer 'city=Pune;kind=Retail'"));
    EXPECT_EQ(held(*interactor->form(), "customer"), "Ada,Bo,Cy");
}

// Loaded display fields must both reach the presenter and replace those in the field, since later
// searches send the ones held there.
TEST_F(ChoiceSearchTest, DisplayFieldsComeByTheWayTheFormWasOpenedAndAreKeptInTheField) {
    // Like the search helper above: old calls are dropped and settled, then the presenter's record
    // is cleared, so that each round sees only its own answers.
    auto load = [&](const OpenedWay& way, bool online) {
        searches->calls.clear();
        settle();  // the guard answers for each call dropped
        presenter->choicePages.clear();
        setNetwork(online);
        // Starts with a different list, so that finding "city" and "kind" afterwards proves a
        // replacement.
        Form form = makeForm({searchableLookup("customer", {}, displayed({"old"}))});
        auto interactor = makeInteractor();
        way.applyTo(*interactor, form);
        interactor->setForm(form);
        interactor->loadAdvancedLookupDisplayFields(path);
        settle();
        return interactor;
    };
    for (const auto& way : openedWays()) {
        SCOPED_TRACE(way.name);
        // Kept for the whole round, as the request is answered after load() returns and the form
        // is then read through it.
        auto interactor = load(way, true);
        if (!way.variant) {
            EXPECT_THAT(searches->calls, IsEmpty());
            EXPECT_THAT(presenter->choicePages, ElementsAre("fields failed customer"));
            continue;
        }
        ASSERT_EQ(searches->calls.size(), 1u);
        EXPECT_EQ(searches->calls[0].variant, *way.variant);
        searches->answerFields({"city", "kind"});
        EXPECT_THAT(presenter->choicePages, ElementsAre("fields customer: city,kind"));
        // Read back from the interactor's form and not from the field built in load(), because the
        // engine's form is what later requests use.
        const auto* field =
            dynamic_cast<const ChoiceFieldProtocol*>(interactor->form()->getField("customer").get());
        EXPECT_EQ(field->lookupSettings().advancedLookupDisplayFields, displayed({"city", "kind"}));
    }
    // Offline the store answers whatever the way, even one missing its pieces.
    load(openedWays().back(), false);
    ASSERT_EQ(searches->calls.size(), 1u);
    // Differs from a search, which fails offline when its way lacks a piece.
    EXPECT_EQ(searches->calls[0].variant, "offline");
}

// Display fields describe the lookup and not a row's value, so a load through a row's path updates
// the field that all rows of the sub form share.
TEST_F(ChoiceSearchTest, ARowFieldsDisplayFieldsGoToTheSubFormsFieldAndAFailureKeepsWhatWasHeld) {
    auto subForm = std::make_shared<SubFormField>(named("visits"));
    subForm->setFields({searchableLookup("site", {}, displayed({"old"}))});
    // The row has no values of its own; it only gives the path an entry to name.
    subForm->appendEntry({"e1", {}});
    auto interactor = withForm(makeForm({subForm}));
    const auto site = FieldAccessPath::subFormField("visits", "e1", "site");
    interactor->loadAdvancedLookupDisplayFields(site);
    searches->answerFields({"zone"});
    const auto visits = std::dynamic_pointer_cast<const SubFormField>(interactor->form()->getField("visits"));
    const auto* inner = dynamic_cast<const ChoiceFieldProtocol*>(visits->getField("site").get());
    EXPECT_EQ(inner->lookupSettings().advancedLookupDisplayFields, displayed({"zone"}));
    // Updating a field inside the sub form must neither lose nor double its rows.
    EXPECT_EQ(visits->getEntries().size(), 1u);

    // The same path is loaded again, now to fail. What the first load stored has to survive, so
    // that searches keep working with it.
    interactor->loadAdvancedLookupDisplayFields(site);
    auto done = std::move(searches->calls.back().fields);
    searches->calls.pop_back();
    done(Base::makeUnexpected(someError()));
    EXPECT_THAT(presenter->choicePages, ElementsAre("fields visits.site: zone", "fields failed visits.site"));
    // The field is looked up anew through the interactor, because the pointers taken above date
    // from before the failed load and might not show a change.
    EXPECT_EQ(dynamic_cast<const ChoiceFieldProtocol*>(
                  std::dynamic_pointer_cast<const SubFormField>(interactor->form()->getField("visits"))
                      ->getField("site")
                      .get())
                  ->lookupSettings()
                  .advancedLookupDisplayFields,
              displayed({"zone"}));
}

// The display fields are empty throughout, so the answer rests on the lookup's settings and not on
// whether a search could be made yet.
TEST_F(ChoiceSearchTest, OnlyALookupWithEveryChoiceOnTheDeviceSearchesLocally) {
    auto subForm = std::make_shared<SubFormField>(named("visits"));
    subForm->setFields({searchableLookup("site", {}, {}, true)});
    auto interactor = withForm(makeForm({searchableLookup("customer", {}, {}, true),
                                         searchableLookup("vendor", {}, {}, false), text("note"), subForm}));
    EXPECT_TRUE(interactor->shouldLocallySearch(path));
    EXPECT_FALSE(interactor->shouldLocallySearch(FieldAccessPath::field("vendor")));
    // A field that is no lookup and a path that leads nowhere both give a plain false.
    EXPECT_FALSE(interactor->shouldLocallySearch(FieldAccessPath::field("note")));
    EXPECT_FALSE(interactor->shouldLocallySearch(FieldAccessPath::field("gone")));
    // No row e1 was ever added, so the answer comes from the sub form's field and does not depend
    // on the entry in the path.
    EXPECT_TRUE(interactor->shouldLocallySearch(FieldAccessPath::subFormField("visits", "e1", "site")));
    // Without a form there is no field to ask, which also counts as not searching locally.
    EXPECT_FALSE(makeInteractor()->shouldLocallySearch(path));
}

}  // namespace
}  // namespace enginetest
