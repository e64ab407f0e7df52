// The record edits a person starts from a report ("All Work Orders" of the
// sample application), answered late, unreadably or with nothing by the fault
// service: a duplicate tried again stays on the record and says it may
// already be made, and is made once; a delete is told as the store holds the
// record, asked for it by its ID, on the first page or far past it, never
// the next record's delete; a late answer, when it comes, is told once.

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
        {"Duplicate", "KQReportService::duplicateRecords", false, "Record duplicated."},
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
        EXPECT_EQ(after.size(), before.size() + 1) << "one copy made, not two";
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

// A delete made, its answer held past the time-out: when the time is up the
// store is asked for the record, which it no longer holds, and the person
// reads that it was deleted, not that it may be; the page moves on as after
// a timely answer, and the late answer, when it comes, says nothing more (a
// delete the store still holds when the time is up, as a stalled one, stays
// on the page as "may already be made": see the test below).
TEST_F(WriteRoadTest, ADeleteAnsweredLateIsAskedOfTheStoreWhenTheTimeIsUp) {
    const std::string call = "KQReportService::deleteRecords";
    const auto mayBeMade = KQLocalizedString("commonerror.timedout.edit");
    for (const bool tablet : {false, true})
        for (const long row : {1L, 80L}) {
            SCOPED_TRACE("row " + std::to_string(row) + (tablet ? " on a tablet" : " on a phone"));
            core.reset();
            core = std::make_unique<faults::FaultyCore>();
            auto screen = open(tablet);
            const auto before = storedIDs();
            auto* table = listingTable(*screen, tablet);
            for (int page = 0; page < 4 && table->numberOfRows(0) <= row; ++page) {
                ASSERT_TRUE(driver->scrollToBottom(*table));
                driver->advance(1);
            }
            auto detail = openRecord(*screen, tablet, row);
            ASSERT_TRUE(detail);
            const auto chosen = shownRecord(*detail);
            core->set(call, Fault::late);
            ask("Delete", tablet);
            int toldDeleted = 0;
            for (int tick = 0; tick < 70; ++tick) {
                driver->advance(1);
                toldDeleted += shows("Record deleted.");
                EXPECT_FALSE(shows(mayBeMade)) << "a delete the store shows made told as unknown";
            }
            EXPECT_GT(toldDeleted, 0) << ::testing::PrintToString(driver->visibleTexts());
            const auto stored = storedIDs();
            EXPECT_EQ(stored.size(), before.size() - 1);
            EXPECT_THAT(stored, ::testing::Not(Contains(chosen)));
            core->releaseLate();
            int toldAgain = 0;
            for (int tick = 0; tick < 40; ++tick) {
                driver->advance(0.25);
                toldAgain += shows("Record deleted.");
            }
            EXPECT_EQ(toldAgain, 0) << "the late answer told again";
            EXPECT_EQ(core->calls(call), 1);
            EXPECT_EQ(storedIDs(), stored);
            driver.reset();
            core.reset();
            if (HasFatalFailure()) return;
        }
}

// A delete answered with nothing (no record named), with what cannot be
// read, or never answered, of a record on the report's first page or far
// past it: whether the record is gone is asked of the store for that record,
// and what the person reads agrees with it. Where the delete was not made the
// record's screen stays on it, the store still holds it, the listing shows it
// where it was, and asked again it goes, alone; where the delete was made
// before the garbled answer, it is told as deleted and the listing shows the
// store without it.
TEST_F(WriteRoadTest, ADeleteWhoseAnswerSaysNothingIsToldAsTheStoreHoldsIt) {
    const std::string call = "KQReportService::deleteRecords";
    enum class Answer { empty, garbled, madeThenGarbled, stalled };
    const struct {
        const char* name;
        Answer answer;
        const char* words;  // what is told while the record is still stored
    } answers[] = {
        {"empty", Answer::empty, "commonerror.unreadable.edit"},
        {"garbled", Answer::garbled, "commonerror.unreadable.edit"},
        {"made, then garbled", Answer::madeThenGarbled, nullptr},
        {"stalled", Answer::stalled, "commonerror.timedout.edit"},
    };
    // The records the listing's rows show.
    const auto listed = [](BaseQuickViewController& screen, bool tablet) {
        auto* table = listingTable(screen, tablet);
        std::vector<std::string> ids;
        for (long row = 0; row < table->numberOfRows(0); ++row)
            if (auto record = dynamic_cast<QuickViewPresenter&>(*screen.presenter())
                                  .record(Foundation::IndexPath::forRow(row, 0)))
                ids.push_back(record->recordID);
        return ids;
    };
    for (const bool tablet : {false, true})
        for (const long row : {1L, 80L})
            for (const auto& a : answers) {
                SCOPED_TRACE(std::string(a.name) + ", row " + std::to_string(row) +
                             (tablet ? " on a tablet" : " on a phone"));
                core.reset();
                core = std::make_unique<faults::FaultyCore>();
                auto screen = open(tablet);
                const auto before = storedIDs();
                // Far rows are reached as a person reaches them, a page at a time.
                auto* table = listingTable(*screen, tablet);
                for (int page = 0; page < 4 && table->numberOfRows(0) <= row; ++page) {
                    ASSERT_TRUE(driver->scrollToBottom(*table));
                    driver->advance(1);
                }
                ASSERT_GT(table->numberOfRows(0), row);
                auto detail = openRecord(*screen, tablet, row);
                ASSERT_TRUE(detail);
                const auto chosen = shownRecord(*detail);
                switch (a.answer) {
                    case Answer::empty:
                        core->answerWith<RR::Reports::DeleteResponse>(call, RR::Reports::DeleteResponse{});
                        break;
                    case Answer::garbled:
                        core->set(call, Fault::garbage);
                        break;
                    case Answer::madeThenGarbled:
                        core->set(call, Fault::madeThenGarbled);
                        break;
                    case Answer::stalled:
                        core->set(call, Fault::stall);
                        break;
                }
                const bool made = a.answer == Answer::madeThenGarbled;
                EXPECT_THAT(ask("Delete", tablet), HasSubstr(storedTechnician(chosen)))
                    << "the confirmation does not name the record it deletes";
                if (made) {
                    // The store holds it no more: told so, over whatever the page shows now.
                    int toldDeleted = 0, toldOther = 0;
                    for (int tick = 0; tick < 12; ++tick) {
                        driver->advance(0.25);
                        toldDeleted += shows("Record deleted.");
                        toldOther += shows(KQLocalizedString("commonerror.unreadable.edit")) +
                                     shows(KQLocalizedString("commonerror.timedout.edit"));
                    }
                    EXPECT_GT(toldDeleted, 0) << ::testing::PrintToString(driver->visibleTexts());
                    EXPECT_EQ(toldOther, 0) << "a delete the store shows made told as unknown";
                } else {
                    int toldDeleted = 0;
                    for (int tick = 0; tick < (a.answer == Answer::stalled ? 62 : 8); ++tick) {
                        driver->advance(0.25 * (a.answer == Answer::stalled ? 4 : 1));
                        toldDeleted += shows("Record deleted.");
                    }
                    EXPECT_TRUE(shows(KQLocalizedString(a.words)))
                        << ::testing::PrintToString(driver->visibleTexts());
                    EXPECT_EQ(toldDeleted, 0) << "a delete the store has not made told as made";
                    EXPECT_EQ(shownRecord(*detail), chosen) << "the screen moved off the record acted on";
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
                    EXPECT_THAT(ask("Delete", tablet), HasSubstr(storedTechnician(chosen)));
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
