// The calendar, the map and the board over a store another program holds
// locked, as a person meets them: no stretch of the main thread waits for the
// lock past one short wait, the screen says the store is in use in the words
// the report's list says, and the records show once the lock is let go: by
// themselves when it is let go while they are waited for, else when the
// screen is opened again.

#include "report/CalendarReportFixture.h"
#include "report/KanbanBoardFixture.h"
#include "report/MapReportFixture.h"
#include "support/OtherProgramsLock.h"

#include "Utilities/Translator.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/RunLoop.h"
#include "RIRavaRodidirov/SQLiteStatement.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace busy_store_screens {

namespace RR = RIRavaRodidirov;
using namespace std::chrono_literals;

// The report list's words for the store in use, asked of the backend as the
// list asks for its first page.
std::string reportListSays(RR::LocalBackend& backend) {
    RR::Reports::ReportInfo report;
    report.linkName = "All_Work_Orders";
    report.appOwner = "plexora_demo";
    report.appLinkName = "field_service";
    RR::ListReportAPIConfiguration configuration;
    configuration.fetchMode = {1, 50};
    std::optional<RR::Result<RR::ListReport>> page;
    backend.fetchListReport(
        report, configuration, [&](RR::Result<RR::ListReport> answer) { page = std::move(answer); }, false);
    Foundation::RunLoop::main().runUntil([&] { return page.has_value(); }, 20);
    if (!page || *page) return {};
    return (*page).error()->localizedDescription();
}

// `Fixture` is a screen's fixture over the local backend.
template <class Fixture>
class BusyStoreScreenTest : public Fixture {
protected:
    // Opens the screen (seeding its records while the store is free), then,
    // with the store held by another program, opens it again twice: once
    // with the lock let go while it is waited for, once held on.
    void playBusyStore(const std::function<void()>& open, const std::function<bool()>& showsRecords) {
        open();
        this->driver->advance(2);
        ASSERT_TRUE(showsRecords()) << "no records while the store is free: "
                                    << ::testing::PrintToString(this->driver->visibleTexts());
        for (const bool letGo : {true, false}) {
            SCOPED_TRACE(letGo ? "let go while it is waited for" : "held on");
            std::optional<plx::test::OtherProgramsLock> lock;
            std::size_t waitsBefore = 0;
            this->reopenStore([&] {
                // Let go a second on, while the screen waits for it.
                lock.emplace(this->dataFolder() / RR::LocalBackend::databaseFileName, letGo ? 1.0 : 120);
                ASSERT_TRUE(lock->holds()) << "no other program holds the store";
                waitsBefore = RR::mainThreadStoreWaits();
            });
            open();
            this->driver->advance(2);
            Foundation::RunLoop::main().runUntil([&] { return showsRecords(); }, letGo ? 10 : 0);
            EXPECT_EQ(RR::mainThreadStoreWaits(), waitsBefore) << "the main thread waited for the lock";
            const auto shown = this->driver->visibleTexts();
            if (letGo) {
                EXPECT_TRUE(showsRecords()) << ::testing::PrintToString(shown);
                EXPECT_THAT(shown,
                            ::testing::Not(::testing::Contains(::testing::HasSubstr(RR::sqliteBusyMessage))));
                continue;
            }
            const auto said = reportListSays(*this->backend);
            EXPECT_THAT(said, ::testing::HasSubstr(RR::sqliteBusyMessage));
            EXPECT_THAT(shown, ::testing::Contains(said)) << "not said as the report's list says it";
            EXPECT_THAT(
                shown,
                ::testing::Not(::testing::Contains(plexora::KQLocalizedString("commonerror.erroroccured"))));
            EXPECT_FALSE(showsRecords());
            // Let go, the screen opened again shows the records.
            lock.reset();
            ASSERT_TRUE(this->driver->tapBack());
            this->driver->advance(1);
            open();
            this->driver->advance(2);
            EXPECT_TRUE(showsRecords()) << ::testing::PrintToString(this->driver->visibleTexts());
        }
    }
};

using BusyCalendarTest = BusyStoreScreenTest<calendar_report_tests::CalendarReportTest>;
using BusyMapTest = BusyStoreScreenTest<map_report_tests::MapReportTest>;
using BusyBoardTest = BusyStoreScreenTest<kanban_board_tests::KanbanBoardTest>;

TEST_F(BusyCalendarTest, AStoreAnotherProgramHoldsIsSaidAsInUseAndItsVisitsShowOnceLetGo) {
    playBusyStore([&] { open(); }, [&] { return !dottedDays().empty(); });
}

TEST_F(BusyMapTest, AStoreAnotherProgramHoldsIsSaidAsInUseAndItsSitesShowOnceLetGo) {
    playBusyStore([&] { open(true, map_report_tests::seattle); }, [&] { return !shownIDs().empty(); });
}

TEST_F(BusyBoardTest, AStoreAnotherProgramHoldsIsSaidAsInUseAndItsCardsShowOnceLetGo) {
    playBusyStore([&] { open(); },
                  [&] {
                      if (!screen) return false;
                      for (const auto& column : screen->reportViewControllers())
                          if (!shownIDs(column->kanbanCategory().key).empty()) return true;
                      return false;
                  });
}

}  // namespace busy_store_screens
