// A bulk edit sends each chosen field to every selected record, an empty
// one too: before it empties a field it names the fields and asks. Cancel
// stores nothing and keeps the form; OK empties them; a field given a value
// is not named. Phone and tablet.

#include "formscreen/values/EveryFieldTrial.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Plexora.h"

#include <gtest/gtest.h>

#include <set>

namespace bulkemptying {

using namespace formscreen;
namespace RR = RIRavaRodidirov;

// Runs for each bool parameter, phone for false and tablet for true, on a sample whose All_Fields
// view has the three columns the test empties.
class BulkEmptying : public EveryFieldTrial {
protected:
    void SetUp() override {
        EveryFieldTrial::SetUp();
        useSampleCopy(
            nameNotRequired,
            R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field", "columns": [
                {"linkName": "job_title", "displayName": "job_title", "type": 0},
                {"linkName": "job_notes", "displayName": "job_notes", "type": 0},
                {"linkName": "hours", "displayName": "hours", "type": 0}]})");
    }
    // Reads a column back from the backend, not from the screen. A record that is gone gives "<no
    // record>", while a column missing from the values gives the same "" as an emptied one.
    std::string stored(const std::string& recordID, const std::string& column) {
        auto values = RR::ServiceLocator::defaultBackend()->recordValues("plexora_demo", "field_catalog",
                                                                         "All_Fields", recordID);
        if (!values) return "<no record>";
        for (const auto& [name, text] : *values)
            if (name == column) return text;
        return "";
    }
};

TEST_P(BulkEmptying, ABulkEditNamesTheFieldsItWouldEmptyAndAsksFirst) {
    // These are link names, which the picker in openBulkEdit compares; the message is expected to
    // show display names, so job_notes appears there as Notes.
    const std::set<std::string> chosen = {"job_title", "job_notes", "hours"};
    const struct {
        const char* what;
        const char* typedTitle;  // typed into Job title; empty: untouched
        const char* answer;      // the confirmation's action tapped; empty: none is asked
        const char* asked;       // its message
        const char* title;       // what each record's Job title holds then
        const char* hours;
    } cases[] = {
        {"untouched, cancelled", "", "Cancel",
         "Submitting empties Job title, Notes, Hours in every selected record.", "Pump", "1.5"},
        {"untouched, agreed", "", "OK",
         "Submitting empties Job title, Notes, Hours in every selected record.", "", ""},
        {"one given, agreed", "Valve", "OK", "Submitting empties Notes, Hours in every selected record.",
         "Valve", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes its own two records, since the case before may have emptied or changed
        // the earlier ones. Two show that the edit reaches every selected record, not just the
        // first.
        std::vector<std::string> records;
        for (int r = 0; r < 2; ++r) {
            auto made = RR::ServiceLocator::defaultBackend()->insertRecord(
                *sampleComponent("field_catalog", "every_field"),
                {{"job_title", "Pump"}, {"job_notes", "Seal worn"}, {"hours", "1.5"}});
            ASSERT_TRUE(made);
            records.push_back(*made);
        }
        ASSERT_TRUE(openBulkEdit(
            records, [&](const RR::FieldProtocol& field) { return chosen.count(field.linkName()) > 0; }));
        // With no typed title the editor is never opened, so Job title counts as untouched and
        // must be named in the message.
        if (*c.typedTitle) {
            auto* editor = focused(*screen->tableView(), "Job title");
            ASSERT_TRUE(editor);
            (void)driver->typeInto(*editor, c.typedTitle);
        }
        ASSERT_TRUE(saveForm());
        // The question has to be up before anything is stored; its answer then decides between the
        // old and the new values below.
        const auto alert = driver->alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message, c.asked);
        ASSERT_TRUE(driver->tapAlertAction(c.answer));
        settle();
        advance(3);
        settle();
        // The answer alone decides whether the edit goes out, and so whether the form has left the
        // top of the stack.
        const bool sent = std::string(c.answer) == "OK";
        EXPECT_EQ(driver->topViewController() != screen, sent)
            << "a sent bulk edit closes, a cancelled one stays";
        for (const auto& id : records) {
            EXPECT_EQ(stored(id, "job_title"), c.title);
            // No case types into Notes, so it needs no column in the table: it is "" after OK and
            // keeps "Seal worn" after Cancel. In the last case the title is "Valve" while notes
            // and hours are both emptied.
            EXPECT_EQ(stored(id, "job_notes"), sent ? "" : "Seal worn");
            EXPECT_EQ(stored(id, "hours"), c.hours);
        }
    }
    // Every chosen field given a value: nothing is asked.
    std::vector<std::string> records;
    // Only the title is filled here, because only the title is chosen below.
    for (int r = 0; r < 2; ++r)
        records.push_back(*RR::ServiceLocator::defaultBackend()->insertRecord(
            *sampleComponent("field_catalog", "every_field"), {{"job_title", "Pump"}}));
    // Notes and Hours are not chosen, so their being empty must not bring up the question.
    ASSERT_TRUE(openBulkEdit(records,
                             [](const RR::FieldProtocol& field) { return field.linkName() == "job_title"; }));
    auto* editor = focused(*screen->tableView(), "Job title");
    ASSERT_TRUE(editor);
    (void)driver->typeInto(*editor, "Gasket");
    ASSERT_TRUE(saveForm());
    // With no question to answer, saveForm() alone has to carry the edit through, and the records
    // are read straight after it.
    EXPECT_FALSE(driver->alert());
    for (const auto& id : records) EXPECT_EQ(stored(id, "job_title"), "Gasket");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, BulkEmptying, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             // Gives the test names a readable ending in place of the bool.
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace bulkemptying
