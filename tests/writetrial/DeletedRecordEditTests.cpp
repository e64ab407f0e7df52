// Edits of records another host deleted from the same store meanwhile: a
// bulk edit edits those left and names the one gone; a single edit says the
// record is gone and asks for no retry that cannot succeed. The store is
// read with SQL.
#include "report/WorkOrderListingFixture.h"

#include "Report/QuickView/QuickViewProtocols.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/ReportService.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>

namespace deleted_record_edits {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class DeletedRecordEditTest : public report_fixture::WorkOrderListingTest {
protected:
    // A column of a stored work order, read with SQL; "<gone>" without the record.
    std::string stored(const std::string& id, const std::string& column) {
        sqlite3* db = nullptr;
        std::string out = "<gone>";
        if (sqlite3_open_v2((dataFolder() / RR::LocalBackend::databaseFileName).c_str(), &db,
                            SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            const char* sql =
                "SELECT COALESCE((SELECT v.value FROM record_values v WHERE v.seq = r.seq AND v.column_name "
                "= "
                "?2), '') FROM records r WHERE r.record_id = ?1";
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(stmt, 2, column.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW)
                    out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return out;
    }
    // Another host on the same data folder deletes the record.
    void deleteElsewhere(const std::string& id) {
        auto other = std::make_shared<RR::LocalBackend>(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", dataFolder());
        bool answered = false;
        other->deleteRecords({id}, RR::Reports::reportInfo(workOrders()),
                             [&](RR::Result<RR::Reports::DeleteResponse> done) {
                                 EXPECT_TRUE(done);
                                 answered = true;
                             });
        driver->pump();
        ASSERT_TRUE(answered);
        ASSERT_EQ(stored(id, "Technician"), "<gone>");
    }
    std::vector<std::string> texts() { return driver->visibleTexts(); }
};

// Two records picked, one deleted by another host before Submit: the other
// takes the new technician, the gone one is named, and nothing says to try
// again. Phone and tablet.
TEST_F(DeletedRecordEditTest, ABulkEditEditsTheRecordsLeftAndNamesTheOneGone) {
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        core = std::make_unique<faults::FaultyCore>();
        auto screen = open(tablet);
        ASSERT_TRUE(screen);
        const auto picked = openBulkEdit(*screen, tablet);
        ASSERT_EQ(picked.size(), 2u);
        const std::string kept = picked[0].recordID, gone = picked[1].recordID;
        const std::string goneName = stored(gone, "Technician");
        ASSERT_NE(goneName, "<gone>");
        ASSERT_NO_FATAL_FAILURE(retype(tablet ? "Tablet Bulk" : "Phone Bulk"));
        ASSERT_NO_FATAL_FAILURE(deleteElsewhere(gone));
        ASSERT_NO_FATAL_FAILURE(submit());
        driver->advance(3);
        EXPECT_EQ(stored(kept, "Technician"), tablet ? "Tablet Bulk" : "Phone Bulk")
            << "the record left was not edited";
        EXPECT_EQ(stored(gone, "Technician"), "<gone>");
        auto told = driver->alert();
        ASSERT_TRUE(told) << ::testing::PrintToString(texts());
        EXPECT_THAT(told->message, HasSubstr(goneName)) << "which record is gone is not said";
        EXPECT_THAT(told->message, Not(HasSubstr("try again")));
        EXPECT_THAT(texts(), Not(Contains(KQLocalizedString("commonerror.erroroccured"))));
        ASSERT_TRUE(driver->tapAlertAction(told->actions.front()));
        driver->advance(1);
        driver->advance(2);
        EXPECT_EQ(driver->topViewController().get(), screen.get()) << "the form closes on the listing";
        driver.reset();
        core.reset();
        if (HasFatalFailure()) return;
    }
}

// Both records gone, or the one record of an edit: refused in plain words
// that ask for no retry, the store unchanged. Phone and tablet.
TEST_F(DeletedRecordEditTest, AnEditOfRecordsAllGoneSaysSoAndAsksForNoRetry) {
    for (const bool tablet : {false, true})
        for (const bool bulk : {true, false}) {
            SCOPED_TRACE(std::string(tablet ? "tablet" : "phone") + (bulk ? ", bulk edit" : ", record edit"));
            core = std::make_unique<faults::FaultyCore>();
            auto screen = open(tablet);
            ASSERT_TRUE(screen);
            std::vector<std::string> ids;
            std::vector<std::string> names;
            if (bulk) {
                for (const auto& record : openBulkEdit(*screen, tablet)) {
                    ids.push_back(record.recordID);
                    names.push_back(stored(record.recordID, "Technician"));
                }
            } else {
                const auto id = openRecordEdit(*screen, tablet, 1);
                ASSERT_FALSE(id.empty());
                ids.push_back(id);
            }
            ASSERT_FALSE(ids.empty());
            ASSERT_NO_FATAL_FAILURE(retype("Nobody"));
            for (const auto& id : ids) ASSERT_NO_FATAL_FAILURE(deleteElsewhere(id));
            ASSERT_NO_FATAL_FAILURE(submit());
            driver->advance(3);
            const auto shown = texts();
            if (bulk) {
                for (const auto& name : names) EXPECT_THAT(shown, Contains(HasSubstr(name)));
            } else {
                EXPECT_THAT(shown, Contains(KQLocalizedString("form.submit.recordgone")));
            }
            for (const auto& text : shown) EXPECT_THAT(text, Not(HasSubstr("try again")));
            EXPECT_THAT(shown, Not(Contains(KQLocalizedString("commonerror.erroroccured"))));
            for (const auto& id : ids) EXPECT_EQ(stored(id, "Technician"), "<gone>") << "a record came back";
            driver.reset();
            core.reset();
            if (HasFatalFailure()) return;
        }
}

}  // namespace deleted_record_edits
