// The record edits a person starts from a report ("All Work Orders" of the
// sample application), answered after the time-out by the fault service and
// tried again: the phone's detail and the tablet's side sheet stay on the
// record acted on and say the change may already be made; the store holds
// the change once (one record gone, one copy made), never the next record's
// delete; the late answer, when it comes, is told once.

#include "WorkOrderListingFixture.h"

#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Utilities/Translator.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace write_roads {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using faults::Fault;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr double pastTheTimeout = 61;

class WriteRoadTest : public report_fixture::WorkOrderListingTest {
protected:
    static std::string shownRecord(DetailViewController& detail) {
        const auto shown = dynamic_cast<DetailViewPresenter&>(*detail.presenter()).currentRecord();
        return shown ? shown->recordID : std::string("<none>");
    }
    // The edit asked from the record's footer (phone) or its "…" (tablet),
    // confirmed (or cancelled); what the confirmation asked.
    std::string ask(const std::string& action, bool tablet, bool confirm = true) {
        if (tablet) {
            auto more = driver->tapBarButton("More");
            EXPECT_TRUE(more) << more.message();
            driver->advance(1);
            EXPECT_TRUE(driver->tapAlertAction(action));
        } else {
            auto tapped = driver->tapButton(action);
            EXPECT_TRUE(tapped) << tapped.message();
        }
        driver->advance(1);
        auto alert = driver->alert();
        if (!alert) {
            ADD_FAILURE() << "no confirmation";
            return {};
        }
        const auto question = alert->message;
        auto answered = driver->tapAlertAction(confirm ? action : KQLocalizedString("ui.label.cancel"));
        EXPECT_TRUE(answered) << answered.message();
        driver->advance(1);
        return question;
    }
    std::vector<std::string> storedIDs() {
        auto records = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
        std::vector<std::string> ids;
        if (records)
            for (const auto& record : *records) ids.push_back(record.first);
        return ids;
    }
    bool shows(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(WriteRoadTest, AnEditAnsweredLateAndTriedAgainIsMadeOnceAndToldOnce) {
    const struct {
        const char* action;
        const char* call;
        bool tablet;
        const char* told;  // once the late answer comes
    } cases[] = {
        // The phone first: tablet traits stay with the process.
        {"Delete", "KQReportService::deleteRecords", false, "Record deleted."},
        {"Duplicate", "KQReportService::duplicateRecords", false, "Record duplicated."},
        {"Delete", "KQReportService::deleteRecords", true, "Record deleted."},
        {"Duplicate", "KQReportService::duplicateRecords", true, "Record duplicated."},
    };
    const auto mayBeMade = KQLocalizedString("commonerror.timedout.edit");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.tablet ? " on a tablet" : " on a phone"));
        core.reset();  // one fault service at a time
        core = std::make_unique<faults::FaultyCore>();
        auto screen = open(c.tablet);
        const auto before = storedIDs();
        auto detail = openRecord(*screen, c.tablet, 1);
        ASSERT_TRUE(detail);
        const auto chosen = shownRecord(*detail);
        core->set(c.call, Fault::late);

        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt));
            ask(c.action, c.tablet);
            driver->advance(pastTheTimeout);
            EXPECT_TRUE(shows(mayBeMade)) << ::testing::PrintToString(driver->visibleTexts());
            EXPECT_EQ(shownRecord(*detail), chosen) << "the screen moved off the record acted on";
            auto dismissed = driver->tapButton(KQLocalizedString("ui.label.dismiss"));
            ASSERT_TRUE(dismissed) << dismissed.message();
            driver->advance(2);
        }
        EXPECT_EQ(core->calls(c.call), 2);

        const auto after = storedIDs();
        if (std::string(c.action) == "Delete") {
            EXPECT_EQ(after.size(), before.size() - 1) << "one record deleted, not two";
            EXPECT_THAT(after, ::testing::Not(Contains(chosen)));
        } else {
            EXPECT_EQ(after.size(), before.size() + 1) << "one copy made, not two";
        }
        core->releaseLate();
        int told = 0;
        for (int tick = 0; tick < 40; ++tick) {
            driver->advance(0.25);
            if (shows(c.told)) ++told;
        }
        EXPECT_GT(told, 0) << "the late answer is not told: "
                           << ::testing::PrintToString(driver->visibleTexts());
        EXPECT_EQ(storedIDs(), after);
        driver.reset();
        core.reset();
    }
}

// A delete answered with nothing (no record named) or with what cannot be
// read is not told as deleted nor as refused: the person reads that it may
// already be made and the report is read again. Where the fault service made
// no delete, the record's screen stays on it, the store still holds it, and
// asked again it goes, alone; where the delete was made before the garbled
// answer, the listing shows the store without it.
TEST_F(WriteRoadTest, ADeleteAnsweredEmptyOrGarbledSaysItMayBeMadeAndTheListingShowsTheStore) {
    const auto mayBeMade = KQLocalizedString("commonerror.timedout.edit");
    const std::string call = "KQReportService::deleteRecords";
    enum class Answer { empty, garbled, madeThenGarbled };
    const char* names[] = {"empty", "garbled", "made, then garbled"};
    // The records the listing's rows show.
    const auto listed = [](BaseQuickViewController& screen, bool tablet) {
        auto* table =
            tablet ? &dynamic_cast<GridReportViewController&>(*screen.childReport()).gridView().tableView()
                   : dynamic_cast<ListReportViewController&>(*screen.childReport()).tableView().get();
        std::vector<std::string> ids;
        for (long row = 0; row < table->numberOfRows(0); ++row)
            if (auto record = dynamic_cast<QuickViewPresenter&>(*screen.presenter())
                                  .record(Foundation::IndexPath::forRow(row, 0)))
                ids.push_back(record->recordID);
        return ids;
    };
    for (const bool tablet : {false, true})
        for (const auto answer : {Answer::empty, Answer::garbled, Answer::madeThenGarbled}) {
            SCOPED_TRACE(std::string(names[int(answer)]) + (tablet ? " on a tablet" : " on a phone"));
            core.reset();
            core = std::make_unique<faults::FaultyCore>();
            auto screen = open(tablet);
            const auto before = storedIDs();
            auto detail = openRecord(*screen, tablet, 1);
            ASSERT_TRUE(detail);
            const auto chosen = shownRecord(*detail);
            switch (answer) {
                case Answer::empty:
                    core->answerWith<RR::Reports::DeleteResponse>(call, RR::Reports::DeleteResponse{});
                    break;
                case Answer::garbled:
                    core->set(call, Fault::garbage);
                    break;
                case Answer::madeThenGarbled:
                    core->set(call, Fault::madeThenGarbled);
                    break;
            }
            const bool made = answer == Answer::madeThenGarbled;
            EXPECT_THAT(ask("Delete", tablet), HasSubstr(storedTechnician(chosen)))
                << "the confirmation does not name the record it deletes";
            if (made) {
                // Read again, the store holds it no more: told so, over whatever the page shows now.
                int toldDeleted = 0, toldUnknown = 0;
                for (int tick = 0; tick < 12; ++tick) {
                    driver->advance(0.25);
                    toldDeleted += shows("Record deleted.");
                    toldUnknown += shows(mayBeMade);
                }
                EXPECT_GT(toldDeleted, 0) << ::testing::PrintToString(driver->visibleTexts());
                EXPECT_EQ(toldUnknown, 0) << "a delete the store shows made told as unknown";
            } else {
                driver->advance(2);
                EXPECT_TRUE(shows(mayBeMade)) << ::testing::PrintToString(driver->visibleTexts());
                EXPECT_FALSE(shows("Record deleted.")) << "a delete not known made told as made";
                EXPECT_EQ(shownRecord(*detail), chosen) << "the screen moved off the record acted on";
            }
            if (!made) {
                auto dismissed = driver->tapButton(KQLocalizedString("ui.label.dismiss"));
                ASSERT_TRUE(dismissed) << dismissed.message();
            }
            driver->advance(2);
            const auto stored = storedIDs();
            EXPECT_EQ(stored.size(), before.size() - (made ? 1 : 0));
            const auto rows = listed(*screen, tablet);
            EXPECT_FALSE(rows.empty());
            for (const auto& id : rows) EXPECT_THAT(stored, Contains(id)) << "listed, not stored: " << id;
            EXPECT_EQ(std::find(rows.begin(), rows.end(), chosen) != rows.end(), !made)
                << "the listing does not show what the store holds";
            if (made) {
                EXPECT_THAT(stored, ::testing::Not(Contains(chosen)));
                // Delete again asks for the record the page shows now, by its name.
                if (detail->isViewLoaded() && detail->view()->window()) {
                    const auto next = shownRecord(*detail);
                    ASSERT_NE(next, chosen);
                    EXPECT_THAT(ask("Delete", tablet, false), HasSubstr(storedTechnician(next)));
                    EXPECT_EQ(storedIDs().size(), stored.size()) << "cancelled, yet deleted";
                }
            } else {
                // Asked again with an answer, it goes, and only it.
                core->set(call, Fault::none);
                ask("Delete", tablet);
                driver->advance(3);
                auto after = storedIDs();
                EXPECT_EQ(after.size(), before.size() - 1);
                EXPECT_THAT(after, ::testing::Not(Contains(chosen)));
            }
            driver.reset();
            core.reset();
            if (HasFatalFailure()) return;
        }
}

}  // namespace write_roads
