// The first offline entries screens: the applications with their counts and
// an application's forms, following the store, closing after a submission
// that leaves nothing, and freed when dismissed.
#include "offline/OfflineTestSupport.h"

#include "OfflineRecords/OfflineAppListController.h"
#include "OfflineRecords/OfflineAppListTableCell.h"
#include "OfflineRecords/OfflineFormListController.h"

#include "Constants/Strings.h"
#include "Utilities/Translator.h"
#include "support/FaultyCore.h"
#include "support/OtherProgramsLock.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/RunLoop.h"
#include "Promise/Promise.h"
#include "UIKit/UINavigationController.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace offlinetests {

using namespace plexora;
using ::testing::Contains;
using ::testing::Not;

// Drives the offline entries screens through a test driver and checks what they show, what they
// close and what they free. Tests first store or remove entries through the backend, then open the
// screens on top of `root`, and advance the run loop before reading texts or controllers, because
// the screens react to the store asynchronously. The fixture's `driver`, `root` and `backend` are
// shared by the helpers and the tests. A test that opens the screens more than once drops the
// driver, then the root, then settles, so that one pass cannot leak into the next.
class OfflineAppListTest : public OfflineScreensTest {
protected:
    // Null when nothing is presented, and also when the bottom controller of the presented stack
    // is not the application list. The lookup starts from the bottom, so it still finds the list
    // while a form list is pushed above it.
    std::shared_ptr<OfflineAppListController> appList() {
        auto navigation =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(root->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<OfflineAppListController>(
                                navigation->viewControllers().front())
                          : nullptr;
    }
    // The badge of the first row, as the list shows it.
    OfflineAppListTableCell* firstRow() {
        // The raw pointer carries no ownership of the cell, so tests fetch it again after each
        // change rather than keep it.
        auto* table = driver->firstTableView();
        return table ? dynamic_cast<OfflineAppListTableCell*>(table->cellForRow({0, 0}).get()) : nullptr;
    }
};

TEST_F(OfflineAppListTest, CountsFollowTheStoreNotifications) {
    storeWorkOrder("Ana");
    storeWorkOrder("Ben");
    openEntries();
    EXPECT_TRUE(shows("Offline entries"));
    EXPECT_TRUE(shows("Field Service"));
    EXPECT_TRUE(shows("plexora_demo"));
    ASSERT_NE(firstRow(), nullptr);
    EXPECT_EQ(firstRow()->badge().text(), "2");
    snapshot("offline-app-list");

    // Stored while the list is already on screen, so the badge can go from 2 to 3 only if the open
    // screen picks up the change.
    storeWorkOrder("Cleo");
    driver->advance(1);
    EXPECT_EQ(firstRow()->badge().text(), "3");

    ASSERT_TRUE(driver->tapRow("Field Service"));
    driver->advance(1);
    EXPECT_TRUE(shows("Add Work Order"));
    EXPECT_TRUE(shows("3"));
    // Dan is stored and removed again before Eve arrives: 3 + 1 - 1 + 1 = 4. A form list that
    // missed the deletion would show 5, and one that missed everything would stay at 3. The wait
    // makes the deletion finish before Eve is stored.
    backend->deleteOfflinRecord({storeWorkOrder("Dan")}, storedReport()).wait();
    storeWorkOrder("Eve");
    driver->advance(1);
    EXPECT_TRUE(shows("4"));
}

// Stored entries whose list cannot be read, or is not read in time, are
// never shown as none: the screen says what failed.
TEST_F(OfflineAppListTest, AListThatFailsOrStallsSaysSoAndNeverShowsNothingStored) {
    storeWorkOrder("Ana");
    storeWorkOrder("Ben");
    const auto failedWords = std::string("The stored entries could not be read.");
    // Three calls with two faults each make six passes, each with screens opened afresh.
    for (const char* call :
         {"applicationsAvailableInOffline", "fetchOfflineEntriesCount", "fetchAvailableOfflineForms"}) {
        for (const auto fault : {faults::Fault::fail, faults::Fault::stall}) {
            SCOPED_TRACE(std::string(call) + (fault == faults::Fault::fail ? " fails" : " stalls"));
            // Declared inside the loop, so it outlives the screens of its pass: they are dropped
            // and settled at the end of the body, before this object is destroyed.
            faults::FaultyCore core;
            const bool formList = std::string(call) == "fetchAvailableOfflineForms";
            // The first two calls are broken before the screens open. The form call is broken only
            // once the application list is up, so that there is a row to tap and the failure falls
            // on the second screen.
            if (!formList) core.set(call, fault, Base::makeError<Base::GenericError>(failedWords));
            openEntries();
            if (formList) {
                core.set(call, fault, Base::makeError<Base::GenericError>(failedWords));
                ASSERT_TRUE(driver->tapRow("Field Service"));
            }
            // Long enough for a stalled call to be given up and reported as timed out. A failing
            // call goes through the same wait, so both faults are checked at the same point.
            driver->advance(61);
            EXPECT_TRUE(shows(fault == faults::Fault::fail
                                  ? failedWords
                                  : KQLocalizedString("commonerror.requesttimedout")))
                << ::testing::PrintToString(driver->visibleTexts());
            EXPECT_FALSE(shows("Add Work Order")) << "a form list read as nothing";
            driver.reset();
            root.reset();
            settle();
        }
    }
}

// Only a submission closes the stack, and only when nothing is left.
TEST_F(OfflineAppListTest, ASubmissionThatLeavesNothingClosesTheStack) {
    struct Case {
        const char* name;
        bool submit;  // send the last entry to the server, else delete it
        int entries;  // stored before
        bool closes;
    };
    // The first two cases both end with an empty store and differ only in how the entry left, so
    // emptiness alone must not close the stack. The third shows that a submission alone does not
    // either.
    const Case cases[] = {
        {"deleted, none left", false, 1, false},
        {"submitted, none left", true, 1, true},
        {"submitted, one left", true, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A data folder per case keeps one case's entries out of the next one's counts. The sample
        // folder is read from the old backend before the assignment replaces it, and the new
        // backend must be registered before the screens open.
        backend = std::make_shared<RIRavaRodidirov::LocalBackend>(
            backend->sampleAppFolder(), sandbox() / ("data-" + std::string(c.name)));
        RIRavaRodidirov::ServiceLocator::setBackend(backend);
        // The submitting cases leave the network on, so it is switched off again for every case
        // before entries are stored.
        RIRavaRodidirov::setNetworkAvailable(false);
        // Ends up as the identifier of the entry stored last, the one that is then sent or
        // deleted.
        std::string last;
        for (int i = 0; i < c.entries; ++i) last = storeWorkOrder("Tech " + std::to_string(i));
        openEntries();
        ASSERT_NE(appList(), nullptr);
        if (c.submit) {
            RIRavaRodidirov::setNetworkAvailable(true);
            ASSERT_TRUE(backend->submitFailedEntry({last}, workOrder("Sent")).wait());
        } else {
            ASSERT_TRUE(backend->deleteOfflinRecord({last}, storedReport()).wait());
        }
        driver->advance(1);
        EXPECT_EQ(root->presentedViewController() == nullptr, c.closes);
        // Once the stack has closed `appList()` is null, so the count is read only where it stays.
        // Deleting the single entry leaves 1 - 1 = 0, and sending one of two leaves 2 - 1 = 1.
        if (!c.closes) {
            EXPECT_EQ(appList()->appList()->totalEntriesCount(), c.entries - 1);
        }
        driver.reset();
        root.reset();
        settle();
    }
}

// The road's end: the last stored entry sent from its form, opened from the
// pager, takes the form and every offline screen away.
TEST_F(OfflineAppListTest, SendingTheLastEntryFromItsFormClosesEverything) {
    storeWorkOrder("Ana");
    openWorkOrderRecords();
    ASSERT_TRUE(driver->tapRow("Ana"));
    driver->advance(1);
    RIRavaRodidirov::setNetworkAvailable(true);
    ASSERT_TRUE(driver->tapButton("Edit"));
    driver->advance(2);
    // Submit is looked for after scrolling to the form's end; without a scroll view the tap is
    // tried where the form stands.
    if (auto* scroll = driver->firstScrollView()) driver->scrollToBottom(*scroll);
    auto submitted = driver->tapButton("Submit");
    ASSERT_TRUE(submitted) << submitted.message();
    settle();
    driver->advance(3);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(storedReport().records.empty());
    auto sent = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->size(), 1u) << "the entry became a record";
}

// An entry sent from its form while another program writes the store waits
// for it off the main thread: held on, the form says the store is in use and
// the entry stays kept, no record made; let go a moment after the tap, the
// entry becomes a record.
TEST_F(OfflineAppListTest, AnEntrySentWhileAnotherProgramWritesWaitsAndGoesOnOrSaysTheStoreIsInUse) {
    namespace RR = RIRavaRodidirov;
    // Takes hold of the database file the fixture's backend uses. Each use keeps the result in a
    // block of its own, so the hold cannot outlast that block.
    const auto writing = [&](double seconds) {
        return plx::test::OtherProgramsWrite(sandbox() / "data" / RR::LocalBackend::databaseFileName,
                                             seconds);
    };
    // Searches within each text, so the message is also found when it is part of a longer
    // sentence.
    const auto saysInUse = [&] {
        const auto shown = texts();
        return std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
            return text.find(RR::sqliteBusyMessage) != std::string::npos;
        });
    };
    // A failed read counts as 0 instead of failing the test, because this is also polled while the
    // store may still be held.
    const auto records = [&] {
        auto sent = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
        return sent ? sent->size() : 0u;
    };
    storeWorkOrder("Ana");
    openWorkOrderRecords();
    ASSERT_TRUE(driver->tapRow("Ana"));
    driver->advance(1);
    RR::setNetworkAvailable(true);
    ASSERT_TRUE(driver->tapButton("Edit"));
    driver->advance(2);
    if (auto* scroll = driver->firstScrollView()) driver->scrollToBottom(*scroll);
    // Both halves compare against this count, so the test does not depend on how many records the
    // form already has.
    const auto before = records();
    {
        // 600 is far beyond the 0.5 and the limit of 20 waited below, so the other writer is still
        // in place when the form has to speak up.
        auto other = writing(600);
        ASSERT_TRUE(other.holds());
        auto submitted = driver->tapButton("Submit");
        ASSERT_TRUE(submitted) << submitted.message();
        driver->advance(0.5);
        Foundation::RunLoop::main().runUntil(saysInUse, 20);
        EXPECT_TRUE(saysInUse()) << ::testing::PrintToString(texts());
        // The general error text would hide the real reason, so it must not appear in its place.
        EXPECT_THAT(texts(), Not(Contains(KQLocalizedString("commonerror.erroroccured"))));
    }
    EXPECT_EQ(storedReport().records.size(), 1u) << "the entry said to be in use is still kept";
    EXPECT_EQ(records(), before) << "no record made of it";
    // A message still on screen is put away first, so that the second Submit reaches the form.
    if (shows("Dismiss")) {
        ASSERT_TRUE(driver->tapText("Dismiss"));
        driver->advance(1);
    }
    {
        auto other = writing(0.5);
        ASSERT_TRUE(other.holds());
        auto submitted = driver->tapButton("Submit");
        ASSERT_TRUE(submitted) << submitted.message() << ::testing::PrintToString(texts());
        Foundation::RunLoop::main().runUntil([&] { return records() > before; }, 20);
    }
    driver->advance(3);
    // Exactly one more: had the first, refused attempt gone through later as well, the count would
    // be `before + 2`.
    EXPECT_EQ(records(), before + 1) << "the entry became a record once let go";
    EXPECT_TRUE(storedReport().records.empty());
}

// An empty store at opening is no reason to close; that needs a submission.
TEST_F(OfflineAppListTest, AFirstOpenWithoutEntriesShowsTheHeaderAndStaysOpen) {
    openEntries();
    EXPECT_TRUE(shows(Strings::offlineLabelFormsareautomaticallysaved()));
    EXPECT_EQ(driver->firstTableView()->numberOfRows(0), 0);
    EXPECT_NE(root->presentedViewController(), nullptr);
}

TEST_F(OfflineAppListTest, CloseTakesTheWholeStackAwayAfterAVisitToAFormList) {
    storeWorkOrder("Ana");
    openEntries();
    ASSERT_TRUE(driver->tapRow("Field Service"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    auto closed = driver->tapBarButton(Strings::uiLabelClose());
    ASSERT_TRUE(closed) << closed.message();
    driver->advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(OfflineAppListTest, TheFailedStateShowsTheSameListAndHandsItsStateOn) {
    storeWorkOrder("Ana");
    openEntries(OfflineScreenState::failed);
    EXPECT_TRUE(shows("Offline entries"));
    EXPECT_TRUE(shows("Field Service"));
    EXPECT_EQ(appList()->state(), OfflineScreenState::failed);
    ASSERT_TRUE(driver->tapRow("Field Service"));
    driver->advance(1);
    auto forms = std::dynamic_pointer_cast<OfflineFormListController>(top());
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->state(), OfflineScreenState::failed);
    EXPECT_TRUE(shows("Field Service"));  // the application's name titles its forms
}

// A badge shows only for a count that is neither empty nor "0", and only with the last flag set:
// "7" without it stays hidden. In size, one digit gives equal width and height, while "120" grows
// the width and leaves the height as it was.
TEST(OfflineBadge, AShortCountIsACircleAndALongOneAPill) {
    const struct {
        OfflineAppListTableCell::ViewModel model;
        bool shown;
    } models[] = {
        {{"A", "", "3", true, true}, true},
        {{"A", "", "0", true, true}, false},
        {{"A", "", "", true, true}, false},
        {{"A", "", "7", true, false}, false},
    };
    for (const auto& m : models) EXPECT_EQ(m.model.showBadge, m.shown) << m.model.badge;

    auto badge = OfflineAppListTableCell::ViewFactory::badge();
    badge->setText("3");
    const auto one = badge->intrinsicContentSize();
    EXPECT_DOUBLE_EQ(one.width, one.height);
    badge->setText("120");
    const auto three = badge->intrinsicContentSize();
    EXPECT_GT(three.width, three.height);
    EXPECT_DOUBLE_EQ(three.height, one.height);
}

TEST_F(OfflineAppListTest, DismissedEntriesFreeTheWholeModule) {
    storeWorkOrder("Ana");
    // Weak pointers only watch. A shared pointer kept here would itself hold the screens alive and
    // make the checks below fail.
    std::weak_ptr<UIKit::UIViewController> weakList, weakForms, weakRecords, weakPresenterHolder;
    std::weak_ptr<OfflinePresenterDelegate> weakPresenter;
    openEntries();
    weakList = appList();
    weakPresenter = appList()->presenter();
    ASSERT_TRUE(driver->tapRow("Field Service"));
    driver->advance(1);
    // Each screen is caught while it is on top, since the next tap pushes another one over it.
    weakForms = top();
    ASSERT_TRUE(driver->tapRow("Add Work Order"));
    driver->advance(1);
    weakRecords = top();
    ASSERT_TRUE(driver->tapRow("Ana"));
    driver->advance(1);
    std::weak_ptr<UIKit::UIViewController> weakPager = top();
    EXPECT_EQ(top()->className(), "OfflineSummaryViewController");
    root->dismiss(false);
    driver->advance(1);
    driver.reset();
    root.reset();
    // Work still queued may hold a screen for a moment, so the pointers are checked only after the
    // driver and the root are gone and the loop has settled.
    settle();
    EXPECT_TRUE(weakList.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakForms.expired());
    EXPECT_TRUE(weakRecords.expired());
    EXPECT_TRUE(weakPager.expired());
}

}  // namespace offlinetests
