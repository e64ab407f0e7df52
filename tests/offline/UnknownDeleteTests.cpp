// An offline entry deleted from its page (the phone's pager, the tablet's
// sheet beside the grid) whose delete ends in every way a call can: refused,
// never answered, answered late, answered unreadably with or without the
// delete made, answered that nothing was removed. What the person reads and
// the entries the screens show afterwards agree with the store: an entry it
// no longer holds is gone as after a plain delete, one it still holds stays
// on the page with words that fit what is known.
#include "offline/OfflineTestSupport.h"
#include "support/FaultyCore.h"

#include "OfflineRecords/DetailView/OfflineSummaryViewController.h"
#include "OfflineRecords/OfflineRecordFlows.h"
#include "OfflineRecords/OfflineRecordGridController.h"
#include "OfflineRecords/OfflineRecordListController.h"
#include "Utilities/Translator.h"

#include "Promise/Promise.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>

namespace offlinetests {

using namespace plexora;
using faults::Fault;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

enum class Answer { refused, stalled, late, garbled, madeThenGarbled, nothingRemoved };

struct Case {
    const char* name;
    Answer answer;
    bool made;          // whether the store no longer holds the entry
    const char* words;  // the alert's words (a key of the string table), none when made
};

const Case cases[] = {
    {"refused", Answer::refused, false, "offline.delete.failed"},
    {"stalled", Answer::stalled, false, "commonerror.timedout.edit"},
    {"late", Answer::late, true, nullptr},
    {"garbled, not made", Answer::garbled, false, "commonerror.unreadable.edit"},
    {"made, then garbled", Answer::madeThenGarbled, true, nullptr},
    {"answered empty", Answer::nothingRemoved, false, "commonerror.unreadable.edit"},
};

constexpr const char* deleteCall = "OfflineServices::deleteOfflinRecord";

}  // namespace

class OfflineUnknownDeleteTest : public OfflineScreensTest {
protected:
    void storeThree() {
        const auto stored = storedReport();
        for (const auto& record : stored.records)
            ASSERT_TRUE(backend->deleteOfflinRecord(record, stored).wait());
        storeWorkOrder("Ana", "Leaking tap");
        storeWorkOrder("Ben", "No hot water");
        storeWorkOrder("Cem", "Door stuck");
    }
    std::vector<std::string> storedTechnicians() {
        std::vector<std::string> names;
        for (const auto& record : storedReport().records)
            names.push_back(record.getPrimaryTitle().value_or(""));
        return names;
    }
    // The entries the phone's list or the tablet's grid shows, by technician.
    std::vector<std::string> listedTechnicians() {
        std::vector<std::string> names;
        const auto& report = flows ? flows->offlineReport() : std::nullopt;
        if (report)
            for (const auto& record : report->records) names.push_back(record.getPrimaryTitle().value_or(""));
        return names;
    }
    void plan(faults::FaultyCore& core, Answer answer) {
        switch (answer) {
            case Answer::refused:
                return core.set(
                    deleteCall, Fault::fail,
                    Base::makeError<Base::GenericError>(std::string("The store refused the delete.")));
            case Answer::stalled:
                return core.set(deleteCall, Fault::stall);
            case Answer::late:
                return core.set(deleteCall, Fault::late);
            case Answer::garbled:
                return core.set(deleteCall, Fault::garbage);
            case Answer::madeThenGarbled:
                return core.set(deleteCall, Fault::madeThenGarbled);
            case Answer::nothingRemoved:
                return core.answerWith<bool>(deleteCall, false);
        }
    }

    std::shared_ptr<OfflineRecordFlows> flows;

    void run(bool tablet) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tablet ? " on a tablet" : " on a phone"));
            faults::FaultyCore core;
            ASSERT_NO_FATAL_FAILURE(storeThree());
            openWorkOrderRecords();
            flows = std::dynamic_pointer_cast<OfflineRecordFlows>(top());
            ASSERT_NE(flows, nullptr);
            if (tablet) {
                auto grid = std::dynamic_pointer_cast<OfflineRecordGridController>(top());
                ASSERT_NE(grid, nullptr);
                ASSERT_TRUE(driver->tapCell(grid->gridView().tableView(), 0, 0));
            } else {
                ASSERT_TRUE(driver->tapRow("Ana"));
            }
            driver->advance(1);
            ASSERT_TRUE(shows("Leaking tap")) << ::testing::PrintToString(texts());
            plan(core, c.answer);
            auto deleted = driver->tapButton("Delete");
            ASSERT_TRUE(deleted) << deleted.message();
            driver->advance(c.answer == Answer::stalled || c.answer == Answer::late ? 61 : 2);

            auto alert = driver->alert();
            if (c.words) {
                ASSERT_TRUE(alert) << "nothing said: " << ::testing::PrintToString(texts());
                EXPECT_THAT(alert->message, HasSubstr(KQLocalizedString(c.words)));
                if (c.answer != Answer::stalled) {
                    EXPECT_THAT(alert->message, Not(HasSubstr("timed out"))) << "nothing timed out";
                }
                ASSERT_TRUE(driver->tapAlertAction("OK"));
                driver->advance(1);
            } else {
                EXPECT_FALSE(alert) << "a delete the store made is told otherwise: " << alert->message;
            }
            const std::vector<std::string> all{"Ana", "Ben", "Cem"}, rest{"Ben", "Cem"};
            EXPECT_EQ(storedTechnicians(), c.made ? rest : all);
            EXPECT_EQ(listedTechnicians(), storedTechnicians()) << "the list is not the store";
            // The page shows Ana while the store holds her, the next entry once she is gone.
            EXPECT_EQ(shows("Leaking tap"), !c.made) << ::testing::PrintToString(texts());
            if (c.made) {
                EXPECT_TRUE(shows("No hot water")) << ::testing::PrintToString(texts());
            }

            // The entry the page shows opens in the form, and a second delete takes that entry alone.
            core.set(deleteCall, Fault::none);
            core.releaseLate();
            driver->advance(2);
            EXPECT_FALSE(driver->alert()) << "a late answer told over the page";
            auto again = driver->tapButton("Delete");
            ASSERT_TRUE(again) << again.message();
            driver->advance(2);
            EXPECT_FALSE(driver->alert()) << driver->alert()->message;
            const std::vector<std::string> afterBen{"Cem"};
            EXPECT_EQ(storedTechnicians(), c.made ? afterBen : rest);
            EXPECT_EQ(listedTechnicians(), storedTechnicians());
            flows.reset();
            driver.reset();
            root.reset();
            settle();
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(OfflineUnknownDeleteTest, OnAPhoneTheWordsAndTheListAgreeWithTheStore) {
    run(false);
}

TEST_F(OfflineUnknownDeleteTest, OnATabletTheWordsAndTheGridAgreeWithTheStore) {
    useTablet();
    run(true);
}

}  // namespace offlinetests
