// The summary pager: which neighbours a swipe reaches, the index it keeps
// through transitions and refreshes, what it reports to the screen that
// opened it, and the whole road of editing and deleting from it on a phone.
#include "offline/OfflineTestSupport.h"

#include "OfflineRecords/DetailView/OfflineSummaryViewController.h"
#include "OfflineRecords/OfflineRecordListController.h"

#include "Promise/Promise.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"
#include "Utilities/Translator.h"
#include "support/FaultyCore.h"

#include <gmock/gmock.h>

namespace offlinetests {

using namespace plexora;
using RIRavaRodidirov::OfflineRecord;
using RIRavaRodidirov::OfflineRecordValue;
using RIRavaRodidirov::OfflineReport;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Builds a report without the store: one record per name, numbered from "1", with the name as its
// single Technician value. {"Ana", "Ben"} gives records "1" and "2".
OfflineReport namesReport(const std::vector<std::string>& names) {
    OfflineReport report;
    report.title = "Add Work Order";
    report.appOwnerName = "plexora_demo";
    for (std::size_t i = 0; i < names.size(); ++i)
        report.records.push_back(
            {std::to_string(i + 1), {{"Technician", OfflineRecordValue::Text{names[i]}}}});
    return report;
}

// Hears the pager as the list or grid would.
class PagerListener final : public OfflineSummaryViewControllerDelegate {
public:
    // Keeps a copy of the first value, here the technician's name, so a test can compare it after
    // the pager has moved on. The record must have at least one value.
    void summaryViewControllerDidDelete(OfflineSummaryViewController&, const OfflineRecord& record,
                                        const OfflineReport&) override {
        deleted.push_back(record.values.front());
    }
    void summaryViewControllerDidEdit(OfflineSummaryViewController&, const OfflineRecord& record,
                                      const OfflineReport&) override {
        edited.push_back(record.values.front());
    }
    std::vector<OfflineRecordValue> deleted, edited;
};

}  // namespace

// Shows the pager alone in a navigation controller, with reports made in memory and a listener in
// the place of the list or grid. The tests further down that start from stored records use the
// real screens instead.
class OfflinePagerTest : public OfflineScreensTest {
protected:
    // The index must lie within the report, as the record shown is taken from it. The listener is
    // set before the driver starts, so nothing the pager reports is missed.
    std::shared_ptr<OfflineSummaryViewController> showPager(const OfflineReport& report, std::size_t index,
                                                            bool allowPaging) {
        pager = UIKit::UIViewController::make<OfflineSummaryViewController>(
            report.records[index], report, workOrderInfo(), true, allowPaging);
        pager->setDelegate(listener);
        root = UIKit::UIViewController::make<UIKit::UINavigationController>(pager);
        driver = std::make_unique<UIKit::TestDriver>(root);
        driver->advance(1);
        return pager;
    }
    // The page on show, or null if it is of another type. The page controller owns it, so the
    // pointer holds as long as that page does.
    OfflineSummaryDatablockViewController* page() {
        return dynamic_cast<OfflineSummaryDatablockViewController*>(
            pager->pageViewController().viewControllers().front().get());
    }
    std::shared_ptr<PagerListener> listener = std::make_shared<PagerListener>();
    std::shared_ptr<OfflineSummaryViewController> pager;
};

TEST_F(OfflinePagerTest, SwipesReachTheNeighboursPagingAllows) {
    // At index 0 of three there is a page after but none before, and the label reads "1 of 3".
    // Without paging both neighbours are missing, yet "2 of 3" still shows. A single record has
    // neither neighbours nor a number.
    const struct {
        const char* name;
        std::vector<std::string> records;
        std::size_t shown;
        bool allowPaging;
        bool before, after, pageNumber;
    } cases[] = {
        {"one record", {"Ana"}, 0, true, false, false, false},
        {"first of three", {"Ana", "Ben", "Cleo"}, 0, true, false, true, true},
        {"middle of three", {"Ana", "Ben", "Cleo"}, 1, true, true, true, true},
        {"last of three", {"Ana", "Ben", "Cleo"}, 2, true, true, false, true},
        {"no paging", {"Ana", "Ben", "Cleo"}, 1, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showPager(namesReport(c.records), c.shown, c.allowPaging);
        auto& pages = pager->pageViewController();
        EXPECT_EQ(pager->currentRecordIndex(), static_cast<long>(c.shown));
        // Asks the pager as the page controller would before a swipe; null means there is nothing
        // to swipe to.
        EXPECT_EQ(pager->viewControllerBefore(pages, *page()) != nullptr, c.before);
        EXPECT_EQ(pager->viewControllerAfter(pages, *page()) != nullptr, c.after);
        EXPECT_EQ(page()->showPageNumber(), c.pageNumber);
        // The label on screen must agree with the page's flag, so for one record "1 of 1" must not
        // appear.
        EXPECT_EQ(shows(std::to_string(c.shown + 1) + " of " + std::to_string(c.records.size())),
                  c.pageNumber);
        EXPECT_TRUE(shows(c.records[c.shown]));
        EXPECT_TRUE(shows("Add Work Order")) << "the report's title";
        // The driver is dropped before the next case replaces the root it works on.
        driver.reset();
    }
}

TEST_F(OfflinePagerTest, TheIndexFollowsTheShownPageThroughSwipesAndRefreshes) {
    showPager(namesReport({"Ana", "Ben", "Cleo"}), 1, true);
    // Swipes from index 1 to the last record, index 2, which sets up the refresh below.
    ASSERT_TRUE(pager->pageViewController().simulatePageForward());
    driver->advance(1);
    EXPECT_EQ(pager->currentRecordIndex(), 2);
    EXPECT_TRUE(shows("Cleo"));

    // The shown last record goes: the page stays and shows the new last one.
    auto* shownPage = page();
    // Index 2 no longer exists among two records, so the pager moves to index 1 and the label
    // reads "2 of 2".
    auto shorter = namesReport({"Ana", "Ben", "Cleo"});
    shorter.records.pop_back();
    pager->setReport(shorter);
    driver->advance(1);
    EXPECT_EQ(pager->currentRecordIndex(), 1);
    // The same page object must take the new record; a new page in its place would fail here.
    EXPECT_EQ(page(), shownPage);
    EXPECT_TRUE(shows("Ben"));
    EXPECT_TRUE(shows("2 of 2"));

    // Ana's record goes and Ben's is left as the single one, so the page number disappears on a
    // refresh just as it is missing when a pager opens on one record.
    auto single = shorter;
    single.records.erase(single.records.begin());
    pager->setReport(single);
    driver->advance(1);
    EXPECT_FALSE(page()->showPageNumber());
    EXPECT_FALSE(shows("1 of 1"));
}

TEST_F(OfflinePagerTest, DeletesAndCompletedEditsAreReportedWithTheRecordAsItWas) {
    showPager(namesReport({"Ana", "Ben"}), 1, true);
    // The listener hears the tap at once, with no time advanced. It does not act on it, so the
    // report keeps both records.
    ASSERT_TRUE(driver->tapButton("Delete"));
    ASSERT_EQ(listener->deleted.size(), 1u);
    EXPECT_EQ(std::get<OfflineRecordValue::Text>(listener->deleted[0].value).text, "Ben");
    EXPECT_EQ(pager->report().records.size(), 2u) << "the pager deletes nothing itself";

    // Called directly, in place of the form that reports its end. Ben is still the record on show,
    // so the edit is reported with his values.
    pager->formSubmissionCompleted(false);
    ASSERT_EQ(listener->edited.size(), 1u);
    EXPECT_EQ(std::get<OfflineRecordValue::Text>(listener->edited[0].value).text, "Ben");

    // Drops the fixture's listener to play an opener that has gone. The edit and the delete after
    // it must both get through without one.
    listener.reset();
    pager->formSubmissionCompleted(false);
    ASSERT_TRUE(driver->tapButton("Delete")) << "nobody hears it once the screen is gone";
}

TEST_F(OfflinePagerTest, AnEmptyReportClosesThePagerTheWayItWasShown) {
    // Pushed: popped.
    auto report = namesReport({"Ana"});
    auto list = UIKit::UIViewController::make();
    root = UIKit::UIViewController::make<UIKit::UINavigationController>(list);
    driver = std::make_unique<UIKit::TestDriver>(root);
    pager = UIKit::UIViewController::make<OfflineSummaryViewController>(report.records[0], report,
                                                                        workOrderInfo(), true, true);
    // The pager lies on top of another screen, so an empty report can pop it and bring the list
    // back.
    std::static_pointer_cast<UIKit::UINavigationController>(root)->pushViewController(pager, false);
    driver->advance(1);
    pager->setReport(OfflineReport{});
    driver->advance(1);
    EXPECT_EQ(driver->topViewController(), list);

    // The root of a presented sheet: dismissed.
    auto sheet = UIKit::UIViewController::make<UIKit::UINavigationController>(
        UIKit::UIViewController::make<OfflineSummaryViewController>(report.records[0], report,
                                                                    workOrderInfo(), false, false));
    // Here the pager is the root of its navigation controller and has nothing below it to pop to,
    // so the whole sheet is dismissed from the list that presented it.
    list->present(sheet, false);
    driver->advance(1);
    std::static_pointer_cast<OfflineSummaryViewController>(sheet->viewControllers().front())
        ->setReport(OfflineReport{});
    driver->advance(1);
    EXPECT_EQ(list->presentedViewController(), nullptr);
}

// The offline screens are presented over the plain root, so once the button has closed them, the
// root is the top screen again with nothing over it.
TEST_F(OfflinePagerTest, OnAPhoneTheCloseButtonClosesEveryOfflineScreen) {
    storeWorkOrder("Ana");
    openWorkOrderRecords();
    ASSERT_TRUE(driver->tapRow("Ana"));
    driver->advance(1);
    auto shownPager = std::dynamic_pointer_cast<OfflineSummaryViewController>(top());
    ASSERT_NE(shownPager, nullptr);
    EXPECT_TRUE(driver->isVisible(shownPager->navigationController()->navigationBar()));
    auto closed = driver->tapBarButton("ic_close");
    ASSERT_TRUE(closed) << closed.message();
    driver->advance(2);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(top(), root);
}

// The phone's road: open a stored record, edit it in the form, then delete
// it from the pager; the list follows each step.
TEST_F(OfflinePagerTest, EditingAndDeletingFromThePagerOnAPhone) {
    storeWorkOrder("Ana", "Leaking tap");
    openWorkOrderRecords();
    // Held so the test can look at the list while the pager covers it, and compare it with the top
    // screen at the end.
    auto records = std::dynamic_pointer_cast<OfflineRecordListController>(top());
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(driver->tapRow("Ana"));
    driver->advance(1);
    auto shownPager = std::dynamic_pointer_cast<OfflineSummaryViewController>(top());
    ASSERT_NE(shownPager, nullptr);
    snapshot("offline-pager");

    ASSERT_TRUE(driver->tapButton("Edit"));
    driver->advance(2);
    auto* technician = driver->findTextInput("Technician");
    ASSERT_NE(technician, nullptr);
    ASSERT_TRUE(driver->clearText(*technician));
    ASSERT_TRUE(driver->typeInto(*technician, "Zed"));
    // The form may be longer than the screen, so it is scrolled down to bring Submit within reach
    // of a tap.
    if (auto* scroll = driver->firstScrollView()) driver->scrollToBottom(*scroll);
    auto submitted = driver->tapButton("Submit");
    ASSERT_TRUE(submitted) << submitted.message();
    // The submission is left to finish first; the advance then gives the form time to close and
    // the pager time to read the record again.
    settle();
    driver->advance(2);
    EXPECT_EQ(shownPager->presentedViewController(), nullptr) << "the form closes after the submission";
    EXPECT_TRUE(shows("Zed")) << "the pager shows the values read again";
    EXPECT_FALSE(shows("Ana"));
    // Still one entry, so the edit replaced Ana's record and did not add one for Zed.
    ASSERT_EQ(storedReport().records.size(), 1u);
    EXPECT_EQ(storedReport().records[0].getPrimaryTitle(), "Zed");
    // The covered list must hold the new values too, or it would show Ana again when the pager is
    // popped.
    ASSERT_TRUE(records->offlineReport());
    EXPECT_EQ(records->offlineReport()->records[0].getPrimaryTitle(), "Zed");

    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(2);
    // The list is the same object as before: the pager was popped from it, not replaced by a new
    // list.
    EXPECT_EQ(top(), records) << "no record left: the pager goes";
    EXPECT_TRUE(shows(OfflineRecordListController::noRecordsMessage));
    EXPECT_TRUE(storedReport().records.empty());
}

// A host that puts its own service in front of the offline store (here the
// fault service, passing every call) edits a stored record as the plain
// store does: nothing reaches past the installed service to its type.
TEST_F(OfflinePagerTest, AStoredRecordIsEditedThroughAServiceInFrontOfTheStore) {
    // No fault is set in this test, so what matters is that the calls pass through here and are
    // counted.
    faults::FaultyCore core;
    storeWorkOrder("Ana", "Leaking tap");
    openWorkOrderRecords();
    ASSERT_TRUE(driver->tapRow("Ana"));
    driver->advance(1);
    auto shownPager = std::dynamic_pointer_cast<OfflineSummaryViewController>(top());
    ASSERT_NE(shownPager, nullptr);
    ASSERT_TRUE(driver->tapButton("Edit"));
    driver->advance(2);
    auto* technician = driver->findTextInput("Technician");
    ASSERT_NE(technician, nullptr) << ::testing::PrintToString(driver->visibleTexts());
    ASSERT_TRUE(driver->clearText(*technician));
    ASSERT_TRUE(driver->typeInto(*technician, "Zed"));
    if (auto* scroll = driver->firstScrollView()) driver->scrollToBottom(*scroll);
    auto submitted = driver->tapButton("Submit");
    ASSERT_TRUE(submitted) << submitted.message();
    settle();
    driver->advance(2);
    ASSERT_EQ(storedReport().records.size(), 1u);
    EXPECT_EQ(storedReport().records[0].getPrimaryTitle(), "Zed");
    // The right result could also come from reading the store directly. The count proves that the
    // entry's form was fetched through the service in front.
    EXPECT_GT(core.calls("OfflineServices::fetchOfflineEntryForm"), 0) << "the entry was not read through it";
}

// A deletion the store refuses says so, one never answered says it may yet
// be made; both leave the record where it was, in the pager and the list.
TEST_F(OfflinePagerTest, ADeletionThatFailsSaysSoAndKeepsTheRecord) {
    // Both faults run on one pager, which works because the record must survive the first for the
    // second to have something to delete.
    faults::FaultyCore core;
    storeWorkOrder("Ana", "Leaking tap");
    openWorkOrderRecords();
    ASSERT_TRUE(driver->tapRow("Ana"));
    driver->advance(1);
    auto shownPager = std::dynamic_pointer_cast<OfflineSummaryViewController>(top());
    ASSERT_NE(shownPager, nullptr);
    for (const auto fault : {faults::Fault::fail, faults::Fault::stall}) {
        SCOPED_TRACE(fault == faults::Fault::fail ? "fail" : "stall");
        // A refusal the store gives; a stall is no answer, and may yet be made.
        core.set("deleteOfflinRecord", fault,
                 Base::makeError<Base::GenericError>(std::string("The store refused the delete.")));
        ASSERT_TRUE(driver->tapButton("Delete"));
        // The refusal is told within an advance of 2; the stalled call needs the time-out to pass
        // before anything is said.
        driver->advance(fault == faults::Fault::stall ? 61 : 2);
        auto alert = driver->alert();
        ASSERT_TRUE(alert) << ::testing::PrintToString(driver->visibleTexts());
        EXPECT_THAT(alert->message, ::testing::HasSubstr(fault == faults::Fault::stall
                                                             ? KQLocalizedString("commonerror.timedout.edit")
                                                             : "The entry could not be deleted."));
        ASSERT_TRUE(driver->tapAlertAction("OK"));
        driver->advance(1);
        EXPECT_EQ(top(), shownPager) << "the pager went as if the record were gone";
        EXPECT_TRUE(shows("Ana"));
        // Read from the backend itself, so it shows that the entry is still stored and not merely
        // still drawn.
        EXPECT_EQ(storedReport().records.size(), 1u);
    }
}

// A deletion answered after the time-out was made: the store is asked, and
// the record goes as a deletion answered in time would, with no failure said.
TEST_F(OfflinePagerTest, ADeletionAnsweredLateIsAskedOfTheStore) {
    // Two records are stored so that one is left after the delete, and the emptied report is not
    // what closes the pager.
    faults::FaultyCore core;
    storeWorkOrder("Ana", "Leaking tap");
    storeWorkOrder("Ben");
    openWorkOrderRecords();
    ASSERT_TRUE(driver->tapRow("Ana"));
    driver->advance(1);
    core.set("deleteOfflinRecord", faults::Fault::late);
    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(61);
    // The time-out has passed without an answer, but the store no longer holds Ana's entry, so the
    // delete counts as made and no alert may appear.
    EXPECT_FALSE(driver->alert()) << "a deletion the store made is said to have failed";
    EXPECT_EQ(storedReport().records.size(), 1u);
    EXPECT_FALSE(shows("Leaking tap"));
    // Lets the held answer through after the outcome is already settled; it must change nothing
    // and raise no alert.
    core.releaseLate();
    driver->advance(2);
    EXPECT_FALSE(driver->alert());
}

}  // namespace offlinetests
