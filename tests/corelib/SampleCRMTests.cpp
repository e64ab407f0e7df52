// The core's default CRM and integration answers from the sample
// application: CRM records page by page with their fields, a search over
// names and fields, one record's details; an integration field's own
// choices by criteria. Offline or asked wrongly, each fails with an error.
#include "BuildPaths.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace samplecrm {

using namespace RIRavaRodidirov;
using Records = KQFormAPIService::CRMRecords;

// Every request in these tests takes one path: a call on the shared KQFormAPIService, a callback
// kept by answer(), then a pump of the main queue that delivers the result. SetUp gives the
// default backend the sample application's folder, so the expected names, ids and counts are that
// folder's content and change with it.
class SampleCRMTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        // Drops a service set by hand, so that the requests meet the core's default answers.
        KQFormAPIService::setShared(nullptr);
        ServiceLocator::setDefaultBackendFolders(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", "");
    }
    // A test may end offline or with other backend folders; both are undone here, before the base
    // fixture is torn down.
    void TearDown() override {
        ServiceLocator::reset();
        setNetworkAvailable(true);
        RuntimeFixture::TearDown();
    }
    // Turns a callback request into a returned value. Value has to be named by the caller, since
    // it cannot be deduced from ask. The callback writes into a local by reference, so the answer
    // must arrive within pump().
    template <class Value, class Ask>
    Result<Value> answer(Ask ask) {
        std::optional<Result<Value>> got;
        ask([&](Result<Value> r) { got.emplace(std::move(r)); });
        // Holds for failures too: a refused or offline request must also not call back before it
        // returns.
        EXPECT_FALSE(got) << "answers come later, on the main queue";
        pump();
        EXPECT_TRUE(got);
        // With no answer the check above has already failed the test; an error result is returned
        // so that the empty optional is not read.
        return got.value_or(Result<Value>(Base::makeUnexpected(Base::Error())));
    }
    // from is an offset into the records the search finds, not a page number.
    Result<Records> page(ModuleType module, const std::string& search, int from) {
        return answer<Records>([&](auto done) {
            KQFormAPIService::shared().fetchChoicesFromCRMForm(search, "4021", from, info, module,
                                                               std::move(done));
        });
    }
    Result<Records> details(ModuleType module, const std::string& id) {
        return answer<Records>([&](auto done) {
            KQFormAPIService::shared().fetchDetailsForCRMField("4021", info, module, id, std::move(done));
        });
    }
    static std::string names(const Records& records) {
        std::string out;
        for (const auto& r : records) out += (out.empty() ? "" : ",") + r.displayText;
        return out;
    }
    const FormInfo info{"every_field",  "Every field", "field_catalog",
                        "plexora_demo", std::nullopt,  std::nullopt};
};

TEST_F(SampleCRMTest, RecordsComePageByPageWithTheirFieldsAndASearchLooksInNamesAndFields) {
    auto first = page(ModuleType::contacts, "", 0);
    ASSERT_TRUE(first.hasValue());
    // Fatal, because front() below needs a record.
    ASSERT_EQ(first->size(), static_cast<std::size_t>(CoreConstants::crmChoiceFetchLimit));
    EXPECT_EQ(first->front().id, "c-77");
    EXPECT_EQ(first->front().moduleType, ModuleType::contacts);
    ASSERT_FALSE(first->front().keyvaluePairs.empty());
    // The parentheses around the Choice keep the preprocessor from splitting the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(first->front().keyvaluePairs.front(), (Choice{"First_Name", "Asha"}));
    // There are 24 contacts: from 20 the last 4 are left, and 40 lies past the end, which gives an
    // empty list and not an error.
    auto rest = page(ModuleType::contacts, "", 20);
    ASSERT_TRUE(rest.hasValue());
    EXPECT_EQ(rest->size(), 4u) << "a short last page ends the list";
    EXPECT_TRUE(page(ModuleType::contacts, "", 40)->empty());

    // Letter case and accents aside; a field's value finds its record too.
    EXPECT_EQ(names(*page(ModuleType::contacts, "ÁSHA", 0)), "Asha Verma");
    EXPECT_EQ(names(*page(ModuleType::contacts, "kochi", 0)),
              "Dev Malhotra,Jonas Berg,Priya Menon,Victor Moreau");
    // The offset applies after the search: of the four found above, the first two are skipped.
    EXPECT_EQ(names(*page(ModuleType::contacts, "kochi", 2)), "Priya Menon,Victor Moreau");
    EXPECT_EQ(names(*page(ModuleType::users, "", 0)), "Anil Kumar,Beatriz Luna,Chen Wei,Dana Miles");
    EXPECT_TRUE(page(ModuleType::vendors, "", 0)->empty()) << "a module without records";
}

TEST_F(SampleCRMTest, ARecordsDetailsComeByIdAndWhatCannotBeAnsweredFailsWithAnError) {
    auto found = details(ModuleType::contacts, "c-77");
    ASSERT_TRUE(found.hasValue());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front().displayText, "Asha Verma");
    EXPECT_EQ(found->front().keyvaluePairs.size(), 6u);

    // The requests are stored as functions, so each runs inside the loop under its own trace, and
    // a failure names its row.
    struct Case {
        const char* name;
        std::function<Result<Records>()> ask;
        PlexoraError::CommonError::Case expected;
    } cases[] = {
        {"an unknown id", [&] { return details(ModuleType::contacts, "c-0"); },
         PlexoraError::CommonError::Case::data},
        {"a record of another module", [&] { return details(ModuleType::leads, "c-77"); },
         PlexoraError::CommonError::Case::data},
        {"a negative start", [&] { return page(ModuleType::contacts, "", -1); },
         PlexoraError::CommonError::Case::data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = c.ask();
        ASSERT_FALSE(result.hasValue());
        const auto* error = Base::errorAs<PlexoraError::CommonError>(result.error());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->errorCase(), c.expected);
    }
    setNetworkAvailable(false);
    // Both requests are made while the list is built, before the loop's body runs, so both are
    // asked offline.
    for (auto result : {page(ModuleType::contacts, "", 0), details(ModuleType::contacts, "c-77")}) {
        ASSERT_FALSE(result.hasValue());
        const auto* error = Base::errorAs<PlexoraError::CommonError>(result.error());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->errorCase(), PlexoraError::CommonError::Case::connection);
    }
    // Without the sample's records no CRM service is connected.
    setNetworkAvailable(true);
    // The network is back on first, so the failure below comes from the absent records and not
    // from the connection.
    ServiceLocator::setDefaultBackendFolders("", "");
    EXPECT_FALSE(page(ModuleType::contacts, "", 0).hasValue());
}

// The choices searched are those held by the form's own field, not records of the sample folder.
TEST_F(SampleCRMTest, AnIntegrationFieldsChoicesAreSearchedByEveryCriterionAndPaged) {
    FieldBase base;
    base.linkName = "account";
    auto field = std::make_shared<IntegrationField>(base);
    for (const char* value : {"Acme Traders, Pune", "Bolt Logistics, Chennai", "Cobalt Foods, Pune"})
        field->value.choices.push_back({value, value});
    Form form({field});
    const auto path = FieldAccessPath::field("account");
    auto search = [&](KQFormAPIService::Criteria criteria, int from) {
        return answer<KQFormAPIService::ChoicePage>([&](auto done) {
            KQFormAPIService::shared().fetchChoicesforIntegrationField(criteria, path, form, from,
                                                                       std::move(done));
        });
    };
    // Joined by semicolons because the values themselves hold commas. An error gives the same
    // empty text as an empty page, so failures are checked with hasValue() instead.
    auto values = [](const Result<KQFormAPIService::ChoicePage>& page) {
        std::string out;
        if (page)
            for (const auto& c : *page) out += (out.empty() ? "" : ";") + c.value;
        return out;
    };
    EXPECT_EQ(values(search({}, 0)), "Acme Traders, Pune;Bolt Logistics, Chennai;Cobalt Foods, Pune");
    // The choices have no member called city: "pune" is found in the value's text, whatever its
    // case. Adding "acme" below narrows the two matches to one, since both criteria must hold.
    EXPECT_EQ(values(search({{"city", "pune"}}, 0)), "Acme Traders, Pune;Cobalt Foods, Pune");
    EXPECT_EQ(values(search({{"city", "pune"}}, 1)), "Cobalt Foods, Pune");
    EXPECT_EQ(values(search({{"city", "pune"}, {"name", "acme"}}, 0)), "Acme Traders, Pune");
    EXPECT_FALSE(search({}, -1).hasValue());
    // Asked directly because search() is bound to the account field; this path names a field the
    // form does not have.
    EXPECT_FALSE(answer<KQFormAPIService::ChoicePage>([&](auto done) {
                     KQFormAPIService::shared().fetchChoicesforIntegrationField(
                         {}, FieldAccessPath::field("gone"), form, 0, std::move(done));
                 }).hasValue());
    // Being offline fails the request even though the choices are already in the form.
    setNetworkAvailable(false);
    EXPECT_FALSE(search({}, 0).hasValue());
}

}  // namespace samplecrm
