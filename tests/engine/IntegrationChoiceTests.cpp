// An integration field's records through the engine: a search by criteria
// goes to the server by the way the form was opened, online or not; a text
// search goes by the field's first display field once it has display
// fields; what cannot be asked is answered as a failure.
#include "engine/EngineTestSupport.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace integrationchoices {

using namespace RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Criteria = KQFormAPIService::Criteria;

// Keeps each integration and text request for the test to answer.
class IntegrationService final : public FakeFormService {
public:
    // One request with its completion, kept open until a test answers it. The variant tells which
    // overload was called and with which ids; the detail tells what was searched and from where.
    struct Call {
        std::string variant;
        std::string detail;  // the criteria or search text, and the start index
        CompletionHandler<ChoicePage> completion;
    };
    std::vector<Call> calls;

    // Criteria become label=value pairs joined by semicolons, then the start index: city and Pune
    // from 50 give "city=Pune @50". No criteria leave only the index with its leading space, as in
    // " @2".
    static std::string text(const Criteria& criteria, int from) {
        std::string out;
        for (const auto& c : criteria) out += (out.empty() ? "" : ";") + c.labelName + "=" + c.searchValue;
        return out + " @" + std::to_string(from);
    }
    void fetchChoicesforIntegrationField(const Criteria& criteria, const FieldAccessPath&, const Form&,
                                         int from, CompletionHandler<ChoicePage> done) override {
        calls.push_back({"form", text(criteria, from), std::move(done)});
    }
    void fetchChoicesforIntegrationFieldForReportLinkName(const std::string& report, const Criteria& criteria,
                                                          const FieldAccessPath&, const Form&, int from,
                                                          CompletionHandler<ChoicePage> done) override {
        calls.push_back({"report " + report, text(criteria, from), std::move(done)});
    }
    void fetchChoicesforIntegrationFieldWithRecordID(const std::string& record, const std::string& report,
                                                     const Criteria& criteria, const FieldAccessPath&,
                                                     const Form&, int from,
                                                     CompletionHandler<ChoicePage> done) override {
        // The parameters give the record first, the recorded text the report first: report, slash,
        // record.
        calls.push_back({"record " + report + "/" + record, text(criteria, from), std::move(done)});
    }
    using FakeFormService::fetchChoices;
    // Overriding one overload hides the others of that name, which is why the using declaration
    // stands above. The quotes keep an empty search visible in the recorded text.
    void fetchChoices(const std::string& search, const FieldAccessPath&, const Form&, int from,
                      CompletionHandler<ChoicePage> done) override {
        calls.push_back({"text", "'" + search + "' @" + std::to_string(from), std::move(done)});
    }
    void answer(std::vector<std::string> values) {
        ChoicePage page;
        for (auto& value : values) page.push_back({"k_" + value, value});
        // Answers the newest call, so there must be one. It is taken off the list before its
        // completion runs, so a request made from inside the completion is kept and not popped by
        // mistake.
        auto done = std::move(calls.back().completion);
        calls.pop_back();
        done(std::move(page));
    }
};

// Keys are built as k_ plus the value, the same way answer() builds them, so Acme has the key
// k_Acme. Without display fields a text search has no field to go by.
std::shared_ptr<IntegrationField> account(std::vector<std::string> held, bool withDisplayFields = true) {
    auto field = std::make_shared<IntegrationField>(named("account"));
    for (auto& value : held) field->value.choices.push_back({"k_" + value, value});
    if (withDisplayFields) field->displayFields = {{"Account name", "acct_name", 0}, {"City", "city", 1}};
    return field;
}

std::string held(const Form& form) {
    // A missing field and one of another kind both give a null pointer and the answer "?", which
    // stays apart from the empty text of a field with no choices.
    const auto* field = dynamic_cast<const IntegrationField*>(form.getField("account").get());
    if (!field) return "?";
    std::string out;
    for (const auto& choice : field->value.choices.list()) out += (out.empty() ? "" : ",") + choice.value;
    return out;
}

class IntegrationChoiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        KQFormAPIService::setShared(records);
    }
    void TearDown() override {
        // Dropped before the services change back and the fixture goes, because letting go of an
        // open completion still answers the interactor.
        records->calls.clear();
        KQFormAPIService::setShared(service);
        EngineFixture::TearDown();
    }
    std::shared_ptr<plexora::FormInteractor> opened(const OpenedWay& way, Form form) {
        auto interactor = makeInteractor();
        // The way is applied while form still has its contents; the next line moves them out.
        way.applyTo(*interactor, form);
        interactor->setForm(std::move(form));
        return interactor;
    }
    std::shared_ptr<IntegrationService> records = std::make_shared<IntegrationService>();
    const FieldAccessPath path = FieldAccessPath::field("account");
    const Criteria byCity{{"city", "Pune"}};
};

TEST_F(IntegrationChoiceTest, CriteriaGoToTheServerByTheWayTheFormWasOpenedOnlineOrNot) {
    for (bool online : {true, false}) {
        setNetwork(online);
        for (const auto& way : openedWays()) {
            SCOPED_TRACE(std::string(way.name) + (online ? " online" : " offline"));
            records->calls.clear();
            settle();  // the guard answers for each call dropped
            // Cleared last, so the failures of the dropped calls are gone before this way is
            // judged.
            presenter->choicePages.clear();
            auto interactor = opened(way, makeForm({account({})}));
            interactor->loadMoreChoice(path, byCity, 50);
            settle();
            // A lookup's add form asks as a new form does, with or without its lookup.
            auto variant = way.variant;
            if (way.access == FormAccessType::lookupAddForm) variant = "form";
            // A way without a variant cannot be asked for: the page fails under its criteria and
            // the service hears nothing.
            if (!variant) {
                EXPECT_THAT(records->calls, IsEmpty());
                EXPECT_THAT(presenter->choicePages, ElementsAre("failed account 'city=Pune'"));
                continue;
            }
            ASSERT_EQ(records->calls.size(), 1u);
            EXPECT_EQ(records->calls[0].variant, *variant);
            EXPECT_EQ(records->calls[0].detail, "city=Pune @50");
        }
    }
}

TEST_F(IntegrationChoiceTest, ATextSearchGoesByTheFirstDisplayFieldAndIsAnsweredAsATextSearch) {
    setNetwork(false);
    auto interactor = opened(openedWays()[0], makeForm({account({"Acme", "Bolt"})}));
    interactor->loadMoreChoice(path, "Pu", 0);
    ASSERT_EQ(records->calls.size(), 1u);
    // The typed text becomes a criterion on the first display field, so Pu turns into
    // acct_name=Pu. It is sent although the network is off.
    EXPECT_EQ(records->calls[0].detail, "acct_name=Pu @0");
    records->answer({"Pune Traders"});
    // Plain paging goes by no criterion and its page takes its place in the form.
    interactor->loadMoreChoice(path, "", 2);
    ASSERT_EQ(records->calls.size(), 1u);
    // Two choices are held, Acme and Bolt, so the next page starts at 2.
    EXPECT_EQ(records->calls[0].detail, " @2");
    records->answer({"Cobalt"});
    EXPECT_EQ(held(*interactor->form()), "Acme,Bolt,Cobalt") << "search results stay out of the form";
    EXPECT_THAT(presenter->choicePages,
                ElementsAre("page account 'Pu' @0: Pune Traders", "page account '' @2: Cobalt"));

    // Without display fields the text request is made, and not offline.
    presenter->choicePages.clear();
    auto plain = opened(openedWays()[0], makeForm({account({}, false)}));
    plain->loadMoreChoice(path, "Pu", 0);
    settle();
    EXPECT_THAT(records->calls, IsEmpty());
    EXPECT_THAT(presenter->choicePages, ElementsAre("failed account 'Pu'"));
    setNetwork(true);
    plain->loadMoreChoice(path, "Pu", 0);
    ASSERT_EQ(records->calls.size(), 1u);
    EXPECT_EQ(records->calls[0].variant, "text");
}

TEST_F(IntegrationChoiceTest, AFailedPageKeepsWhatTheFormHeldAndAnotherKindOfFieldIsNotAsked) {
    auto interactor = opened(openedWays()[0], makeForm({account({"Acme"}), text("note")}));
    interactor->loadMoreChoice(path, Criteria{}, 1);
    // answer() can only succeed, so the completion is taken out by hand and given an error.
    auto done = std::move(records->calls.back().completion);
    records->calls.pop_back();
    done(Base::makeUnexpected(someError()));
    EXPECT_EQ(held(*interactor->form()), "Acme");
    // note is a text field, so even a criterion that works for account is refused before the
    // service is reached.
    interactor->loadMoreChoice(FieldAccessPath::field("note"), byCity, 0);
    settle();
    EXPECT_THAT(records->calls, IsEmpty());
    EXPECT_THAT(presenter->choicePages, ElementsAre("failed account ''", "failed note 'city=Pune'"));
}

}  // namespace integrationchoices
}  // namespace enginetest
