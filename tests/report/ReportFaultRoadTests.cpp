// The report road ("All Work Orders" of the sample application) under a core
// that goes wrong: the first page, the next page and the count made to fail,
// stall, answer twice, answer after the screen is gone, or answer garbage.
// The person always ends with rows they can trust or a message with a way
// back, never a loader past the time-out.

#include "Database/DBManager.h"
#include "Extensions/TintButton.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/Search/ConditionController/ConditionViewController.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueCell.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueTextField.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Report/ViewElements/ReportFooterView.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "PluginController/SlowNetworkHandler.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "support/FaultyCore.h"
#include "support/FileSizeLimit.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageViewController.h"
#include "UIKit/UITableView.h"

#include <sqlite3.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>

#include <unistd.h>

namespace report_fault_road {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using faults::Fault;
using ::testing::Contains;
using ::testing::HasSubstr;

// The stalled cases advance by this much in one go and then look for a message, so it has to stay
// longer than the time-out of a call.
constexpr double pastTheTimeout = 61;

// Gives each test its own data folder and backend, with a fault core that is told per call name
// what to do. The driver exists only after open(), and loaderShown() and dismissTheMessage() use
// it without a check, so call open() before them.
class ReportFaultRoadTest : public RuntimeFixture {
protected:
    // The order counts: the backend is registered with the locator before the fault core is made,
    // and TearDown takes the core away before the locator is reset. The full-disk test repeats the
    // same order when it builds its own backend.
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests that run at the same time in separate
        // processes out of each other's store. A parameterized test's name holds a slash, so its
        // folder lies one level deeper.
        m_data = fs::temp_directory_path() /
                 ("plx-faultroad-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by an earlier run could carry the same
        // name. With it gone the store starts from the sample records, and the totals of 300 that
        // the tests expect hold.
        fs::remove_all(m_data);
        backend =
            std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RR::ServiceLocator::setBackend(backend);
        DBManager::resetShared();
        core = std::make_unique<faults::FaultyCore>();
    }
    // The screens go first, then the core, then both holders of the backend, the locator and the
    // fixture. The folder is deleted last because the database file lies in it. A test may have
    // emptied these pointers already, since resetting an empty one does nothing.
    void TearDown() override {
        driver.reset();
        screen.reset();
        core.reset();
        DBManager::resetShared();
        RR::ServiceLocator::reset();
        backend.reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    // Builds a new navigation stack and driver at each call, so a test can open the listing
    // several times in a loop. A fault meant for the first page or the count must be set before
    // this call. A failed ASSERT in here ends only this helper, not the test that called it.
    void open() {
        // An empty screen under the listing, so that Back has somewhere to go and the listing can
        // be popped and freed.
        auto root = UIKit::UIViewController::make();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
        screen =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        ASSERT_TRUE(screen);
        // Pushed without animation, and the single pump below is enough for a core that answers:
        // tests count 50 rows straight after open().
        navigation->pushViewController(screen, false);
        driver->pump();
    }
    // Null when there is no screen or its child report is not a list. Tests that pass *table() on
    // therefore check the row count first.
    UIKit::UITableView* table() {
        auto* list = screen ? dynamic_cast<ListReportViewController*>(screen->childReport().get()) : nullptr;
        return list ? list->tableView().get() : nullptr;
    }
    // Zero stands both for an empty table and for no table at all, so tests that expect no rows
    // also check that some text is on screen.
    long rows() { return table() ? table()->numberOfRows(0) : 0; }
    // The words on the footer's button, such as "Total: 300", or an empty string when the screen,
    // the footer or the title is missing.
    std::string total() {
        auto* button = screen && screen->footerView() ? screen->footerView()->totalButton().get() : nullptr;
        return button ? button->currentTitle().value_or("") : std::string();
    }
    // The card counts only when it is really visible, since it may stay in the view tree while
    // hidden. The same card also carries error messages, so this is true as well while such a
    // message waits to be dismissed.
    bool loaderShown() {
        auto* card = driver->findView(
            [](const UIKit::UIView& view) { return dynamic_cast<const ActionLoadingView*>(&view); });
        return card && driver->isVisible(*card);
    }
    // The message of a failed call is on screen and goes with its button.
    void dismissTheMessage() {
        // The texts are taken before the tap, so that a failure below reports what the person saw
        // and not what was left afterwards. The Dismiss button is tried first, and an alert's
        // first action is the fallback.
        driver->advance(1);
        const auto shown = driver->visibleTexts();
        auto dismissed = driver->tapButton(KQLocalizedString("ui.label.dismiss"));
        if (!dismissed) {
            auto alert = driver->alert();
            ASSERT_TRUE(alert) << "no message and no way out: " << ::testing::PrintToString(shown);
            ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
        }
        // Gives the card time to leave before the check that it is gone.
        driver->advance(2);
        EXPECT_FALSE(loaderShown()) << "the loader is still over the screen";
    }

    // The full-disk test checks through a weak pointer that nothing else still holds the backend
    // once this and the locator's hold are dropped.
    std::shared_ptr<RR::LocalBackend> backend;
    std::unique_ptr<faults::FaultyCore> core;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    // A strong reference that keeps the listing alive even after it is popped. Tests reset it
    // after going back, and must do so before they ask whether the listing was freed.
    std::shared_ptr<QuickViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;

    // The store's folder. A second backend made on it finds the records the first one stored,
    // which the full-disk test depends on.
    fs::path m_data;
};

TEST_F(ReportFaultRoadTest, AFirstPageThatFailsOrStallsEndsInAMessageAndTheBackButton) {
    auto kinds = faults::coreErrorKinds();
    for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Only the failing case carries an error; a stalled or garbage answer has none to give.
        // Set before open(), because opening already asks for the first page.
        core->set("listReport", fault,
                  fault == Fault::fail ? std::optional(kinds.front().error) : std::nullopt);
        open();
        // All three faults get the same long wait, though only the stall needs it.
        driver->advance(pastTheTimeout);
        EXPECT_EQ(rows(), 0) << "no rows that were never answered";
        EXPECT_FALSE(loaderShown());
        EXPECT_FALSE(driver->visibleTexts().empty());
        // An ASSERT, because without the way back the next turn of the loop would start from a
        // broken state.
        ASSERT_TRUE(driver->tapBack()) << "no way back from the failed listing";
        driver->advance(1);
        screen.reset();
    }
}

// The row count runs through the whole test: 50 at the start, still 50 after the failure and the
// stall, 100 after the page that comes twice, and 150 after the healthy page at the end.
TEST_F(ReportFaultRoadTest, ANextPageThatFailsStallsOrComesTwiceKeepsTheRowsAndPagingGoesOn) {
    open();
    ASSERT_EQ(rows(), 50);
    for (const auto fault : {Fault::fail, Fault::stall, Fault::twice}) {
        SCOPED_TRACE(static_cast<int>(fault));
        core->set("listReport", fault);
        // Read anew in each turn, because the answer given twice adds a page.
        const long before = rows();
        // Reaching the bottom is what asks for the next page.
        ASSERT_TRUE(driver->scrollToBottom(*table()));
        driver->advance(pastTheTimeout);
        if (fault == Fault::twice) {
            EXPECT_EQ(rows(), before + 50) << "one page, not two";
        } else {
            EXPECT_EQ(rows(), before) << "nothing shown is lost";
            // The message may come on the loading card, which covers the rows, and it has to go
            // before the list can be scrolled again.
            if (loaderShown()) dismissTheMessage();
        }
        // Back to the top, so that the next scroll to the bottom is a new arrival there and asks
        // for a page again.
        ASSERT_TRUE(driver->scrollToTop(*table()));
    }
    core->set("listReport", Fault::none);
    const long before = rows();
    ASSERT_TRUE(driver->scrollToBottom(*table()));
    // A short wait is enough here, since no time-out has to pass.
    driver->advance(1);
    EXPECT_EQ(rows(), before + 50) << "paging goes on once the core answers";
}

TEST_F(ReportFaultRoadTest, AnswersAfterTheListingIsGoneAreHarmless) {
    // Both calls are held back before the screen opens, so neither has been answered when the
    // person leaves.
    core->set("listReport", Fault::late);
    core->set("count", Fault::late);
    open();
    // Watches the listing without keeping it alive; the strong reference is dropped below, before
    // the answers are let go.
    std::weak_ptr<QuickViewController> gone = screen;
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    screen.reset();
    // Must come after the reset above, so that the answers arrive when the person has left and the
    // test holds no listing. Whatever waits for them may not keep the listing alive either, which
    // the last check proves.
    core->releaseLate();
    driver->advance(1);
    EXPECT_TRUE(gone.expired()) << "the listing is freed though its answers came late";
}

TEST_F(ReportFaultRoadTest, GarbageTotalsAndAPageWithoutItsReportAreNotShownAsData) {
    // One count that cannot be and one that is the largest a 32-bit int can hold.
    for (const int garbage : {-7, 2147483647}) {
        SCOPED_TRACE(garbage);
        core->answerWith<int>("count", garbage);
        open();
        EXPECT_EQ(rows(), 50) << "the rows themselves are fine";
        // The number is looked for inside every text, not only in the footer. Sample records whose
        // shown texts happen to contain "-7" would therefore fail this test.
        for (const auto& text : driver->visibleTexts())
            EXPECT_THAT(text, ::testing::Not(HasSubstr(std::to_string(garbage))));
        ASSERT_TRUE(driver->tapBack());
        driver->advance(1);
        screen.reset();
    }
    // The count answers properly again, so what follows tests the page alone.
    core->set("count", Fault::none);
    // A default-built page, which the core hands over as a success. The screen has to notice by
    // itself that it holds no report.
    core->answerWith<RR::ListReport>("listReport", RR::ListReport{});
    open();
    driver->advance(1);
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(driver->visibleTexts().empty()) << "a blank screen";
    EXPECT_TRUE(driver->tapBack());
}

// --- Every step of the road under every kind of fault ---------------------------------

// A person's steps on the listing: page on, search, filter, act on a
// record from its detail (a custom action, a delete), and page on inside
// the detail past the last loaded record. Each goes to one core call.
enum class Step { nextPage, search, filter, closeOrder, deleteRecord, detailPaging };

// Filled by position in roadCases(), so the order of the fields matters. The error kind is an
// index into faults::coreErrorKinds(), and both places that use it rely on that list keeping its
// order from call to call.
struct RoadCase {
    Step step;
    Fault fault;
    std::size_t errorKind = 0;  // for Fault::fail
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores, as GoogleTest asks.
    std::string name;
};

// Named in failure messages by its case name, not its bytes.
void PrintTo(const RoadCase& c, std::ostream* out) {
    *out << c.name;
}

// These words go into the test names, so changing one changes the filters that select those cases.
const char* stepName(Step step) {
    switch (step) {
        case Step::nextPage:
            return "nextPage";
        case Step::search:
            return "search";
        case Step::filter:
            return "filter";
        case Step::closeOrder:
            return "closeOrder";
        case Step::deleteRecord:
            return "deleteRecord";
        case Step::detailPaging:
            return "detailPaging";
    }
    // Reached only by a value outside the enum. With no default branch above, a compiler can warn
    // when a new step is not named here.
    return "";
}

// Tells which core call the fault is put on. The next page, search, filter and paging in the
// detail all share the page call through the default branch, so a new step with another call needs
// its own case here.
const char* callOf(Step step) {
    switch (step) {
        case Step::closeOrder:
            return "customAction";
        case Step::deleteRecord:
            return "delete";
        default:
            return "listReport";
    }
}

// Every error kind on the listing's own steps (its page, search, filter and
// record actions); one kind in turn inside the detail, whose paging takes
// the listing's page call.
std::vector<RoadCase> roadCases() {
    // Runs while GoogleTest registers the tests, before any SetUp, so it may not use the fixture.
    // With N error kinds it gives N + 4 cases for each of five steps and 5 for the detail: six
    // kinds make 5 * 10 + 5 = 55.
    const auto kinds = faults::coreErrorKinds();
    std::vector<RoadCase> cases;
    // Makes an error's name fit for a test name: "not found" becomes "not_found". The cast is
    // needed because isalnum is undefined for negative char values.
    const auto label = [](std::string text) {
        for (auto& c : text)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return text;
    };
    // Counts the steps done so far and picks the one error kind for the detail. It is 5 by then,
    // so with four kinds the index is 5 % 4 = 1. Reordering or adding steps picks another kind.
    std::size_t turn = 0;
    for (const auto step : {Step::nextPage, Step::search, Step::filter, Step::closeOrder, Step::deleteRecord,
                            Step::detailPaging}) {
        const bool everyKind = step != Step::detailPaging;
        for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
            if (!everyKind && kind != turn % kinds.size()) continue;
            cases.push_back(
                {step, Fault::fail, kind, std::string(stepName(step)) + "_fails_" + label(kinds[kind].name)});
        }
        ++turn;
        // The 0 here and below only fills the error kind's place; the test reads it for a failure
        // alone.
        cases.push_back({step, Fault::stall, 0, std::string(stepName(step)) + "_stalls"});
        cases.push_back({step, Fault::twice, 0, std::string(stepName(step)) + "_answersTwice"});
        cases.push_back({step, Fault::late, 0, std::string(stepName(step)) + "_answersAfterTheScreenIsGone"});
        cases.push_back({step, Fault::garbage, 0, std::string(stepName(step)) + "_answersGarbage"});
    }
    return cases;
}

// The steps in order: prepare() brings the screen up to the step, the rows and texts are noted,
// the fault is set, act() makes the one tap or swipe, and expectDone() or expectNothingChanged()
// judges the result.
class ReportRoadTest : public ReportFaultRoadTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    // The listing's rows and the texts on screen once the step is ready.
    long rowsBefore = 0;
    // Lets messageTexts() tell new words from old ones by comparing whole texts, so it has to be
    // taken after prepare() and before act().
    std::vector<std::string> baseline;

    // Null when another screen is on top. Code that uses the result directly must come after
    // openDetail() has succeeded.
    std::shared_ptr<DetailViewController> detail() {
        return std::dynamic_pointer_cast<DetailViewController>(driver->topViewController());
    }
    // What the screen says about a failure: an alert's words, or the texts
    // that came up since the step began (an error card, an error screen),
    // leaving out what a blank listing or footer says anyway.
    std::vector<std::string> messageTexts() {
        // Three places are tried and the first that says something wins: the alert, the card over
        // the rows, then any text new since the baseline. The last is the loosest, so it is used
        // only when the others are empty.
        std::vector<std::string> out;
        if (auto alert = driver->alert()) {
            for (const auto* text : {&alert->title, &alert->message})
                if (!text->empty()) out.push_back(*text);
            return out;
        }
        // The error card over the rows, when there is one.
        for (const auto& item : driver->visibleTextItems()) {
            // Climbs from the text through its parent views to see whether it sits in the card.
            // The break keeps a text from being added more than once.
            for (const UIKit::UIView* view = item.view; view; view = view->superview()) {
                if (view->className() == "ActionLoadingView") {
                    out.push_back(item.text);
                    break;
                }
            }
        }
        if (!out.empty()) return out;
        for (const auto& text : driver->visibleTexts()) {
            if (std::find(baseline.begin(), baseline.end(), text) != baseline.end()) continue;
            // A footer total may change during a step without being a message, so any text that
            // starts with "Total:" is left out, as is the words of an empty listing.
            if (text == KQLocalizedString("commonerror.norecordsfound") || text.rfind("Total:", 0) == 0)
                continue;
            out.push_back(text);
        }
        return out;
    }
    // A sentence a person reads, not a bare button title, a text key or an
    // error's kind and number.
    static bool readable(const std::string& text) {
        // Matches a text key that was never translated, such as "ui.label.dismiss".
        static const std::regex key("^[a-z0-9_]+(\\.[A-Za-z0-9_]+)+$");
        // Matches one word, "error" and a number, such as "Network error 3", which has spaces and
        // would otherwise pass as a sentence.
        static const std::regex code("^[A-Za-z]+ error [0-9]+$");
        return text.find(' ') != std::string::npos && !std::regex_match(text, key) &&
               !std::regex_match(text, code);
    }
    // What still says a page is on its way: a spinning wheel, or one of the
    // hints a slow load shows under it.
    std::vector<std::string> loadingSigns() {
        // An empty result means that nothing is loading. Paging tests ask for it three times:
        // under the message, after it is dismissed, and later on the listing.
        std::vector<std::string> signs;
        const auto& hints = SlowNetworkHandler::slowNetworkStrings();
        for (const auto& text : driver->visibleTexts())
            if (std::find(hints.begin(), hints.end(), text) != hints.end()) signs.push_back(text);
        // The wheel must both turn and be visible, since a stopped or hidden one may stay in the
        // view tree.
        const auto* wheel = driver->findView([this](const UIKit::UIView& view) {
            const auto* spinner = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
            return spinner && spinner->isAnimating() && driver->isVisible(view);
        });
        if (wheel) signs.push_back("a spinning wheel");
        return signs;
    }
    // Gives the first value field among the visible cells, or null when the condition screen is
    // not on top or shows no such cell. The pointer owns nothing, so use it before the screen
    // changes.
    ConditionValueTextField* conditionValueField() {
        auto condition = std::dynamic_pointer_cast<ConditionViewController>(driver->topViewController());
        if (!condition) return nullptr;
        for (const auto& cell : condition->tableView()->visibleCells())
            if (auto* value = dynamic_cast<ConditionValueCell*>(cell.get())) return value->textField().get();
        return nullptr;
    }
    // A failed check here leaves only this helper. Callers that go on to use detail() have to ask
    // HasFatalFailure() first.
    void openDetail(long row) {
        auto tapped = driver->tapCell(*table(), 0, row);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        ASSERT_TRUE(detail()) << "the record opens in its detail screen";
    }

    // Everything up to the step's call.
    void prepare(Step step) {
        // Stops just short of the call under test, with the core still healthy, so that a failure
        // here is not mistaken for the effect of the fault.
        switch (step) {
            case Step::nextPage:
                return;
            // Goes from the footer to the search screen, picks the field, types a value and
            // confirms it. Apply is left to act(), because that tap starts the search.
            case Step::search: {
                auto* footerSearch = driver->findViewByAccessibilityId("Report Footer Search");
                ASSERT_TRUE(footerSearch);
                ASSERT_TRUE(driver->tap(*footerSearch));
                driver->advance(1);
                ASSERT_TRUE(std::dynamic_pointer_cast<SearchViewController>(driver->topViewController()));
                ASSERT_TRUE(driver->tapRow("Technician"));
                driver->advance(1);
                auto* field = conditionValueField();
                ASSERT_TRUE(field);
                ASSERT_TRUE(driver->typeInto(*field, "Chen Wei"));
                ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
                driver->advance(1);
                return;
            }
            // The tap on the title brings up the choice of filters; act() picks one.
            case Step::filter: {
                auto* title = driver->findViewByAccessibilityId("Navbar Title");
                ASSERT_TRUE(title);
                ASSERT_TRUE(driver->tap(*title));
                driver->advance(1);
                return;
            }
            case Step::closeOrder:
                return openDetail(0);
            case Step::deleteRecord:
                openDetail(0);
                // This button only brings up the question. The delete itself goes out with the
                // alert's own button, which act() taps.
                ASSERT_TRUE(driver->tapButton("Delete"));
                driver->advance(1);
                ASSERT_TRUE(driver->alert());
                return;
            case Step::detailPaging: {
                // To the last record loaded (the listing may have paged on
                // while the row was scrolled to).
                openDetail(49);
                // Without this, a detail that did not open would be a null pointer in the loop
                // below.
                if (HasFatalFailure()) return;
                // The row count is read again at each flip because the listing may have grown.
                // From record 49 with 100 rows loaded it takes 50 flips to reach record 99. The
                // limit of 120 keeps a detail that does not move from looping for ever.
                for (int flips = 0; detail()->currentRecordIndex() < rows() - 1 && flips < 120; ++flips) {
                    ASSERT_TRUE(detail()->pageViewController()->simulatePageForward());
                    driver->advance(0.5);
                }
                // Tells an arrival at the last record from a loop that ended at its limit.
                ASSERT_EQ(detail()->currentRecordIndex(), rows() - 1);
                return;
            }
        }
    }
    // The step's own tap or swipe.
    void act(Step step) {
        // One gesture for each step, made after the fault is set, so that the step's call is the
        // one that meets it.
        switch (step) {
            case Step::nextPage:
                ASSERT_TRUE(driver->scrollToBottom(*table()));
                return;
            case Step::search:
                ASSERT_TRUE(driver->tapBarButton("Apply"));
                return;
            case Step::filter:
                ASSERT_TRUE(driver->tapText("Open orders"));
                return;
            case Step::closeOrder:
                ASSERT_TRUE(driver->tapButton("Close order"));
                return;
            case Step::deleteRecord:
                ASSERT_TRUE(driver->tapAlertAction("Delete"));
                return;
            case Step::detailPaging:
                // The detail stands on the last loaded record, so one more swipe needs a page that
                // is not there yet.
                ASSERT_TRUE(detail()->pageViewController()->simulatePageForward());
                return;
        }
    }
    // What the step shows when it works (or answers twice): the rows and
    // the total.
    void expectDone(Step step) {
        switch (step) {
            case Step::nextPage:
            case Step::detailPaging:
                // From 50 rows to 100; an answer that was added twice would give 150. The total
                // counts all records, so it stays at 300.
                EXPECT_EQ(rows(), rowsBefore + 50) << "one page, not two";
                EXPECT_EQ(total(), "Total: 300");
                return;
            case Step::search:
                EXPECT_EQ(rows(), 25);
                EXPECT_EQ(total(), "Total: 25");
                return;
            case Step::filter:
                // No exact number is asked for: the filter must leave some rows and change the
                // total.
                EXPECT_GT(rows(), 0);
                EXPECT_NE(total(), "Total: 300");
                return;
            case Step::closeOrder: {
                auto told = driver->alert();
                ASSERT_TRUE(told);
                EXPECT_EQ(told->message, "Close order: 1 record.");
                // The first alert has to be closed, or one raised by the second answer could not
                // be told from it.
                ASSERT_TRUE(driver->tapAlertAction(told->actions.front()));
                driver->advance(2);
                EXPECT_FALSE(driver->alert()) << "told twice";
                return;
            }
            case Step::deleteRecord:
                // From 300 to 299; taking both answers into account would show 298.
                EXPECT_EQ(total(), "Total: 299") << "one record deleted, once";
                return;
        }
    }
    // After a failed step: the rows still agree with the total and nothing
    // says it worked.
    void expectNothingChanged(Step step) {
        // A failed search or filter may leave the listing empty, and then the total is not
        // compared. Rows that are still shown must stand under the full total.
        if (rows() > 0) {
            EXPECT_EQ(total(), "Total: 300") << "rows under a total they do not have";
        }
        switch (step) {
            case Step::nextPage:
            case Step::detailPaging:
                EXPECT_EQ(rows(), rowsBefore) << "nothing shown is lost";
                return;
            case Step::closeOrder:
            case Step::deleteRecord:
                EXPECT_EQ(rows(), rowsBefore);
                EXPECT_THAT(messageTexts(), ::testing::Not(Contains("Close order: 1 record.")));
                return;
            // Either the old rows or none may remain after these two, so the check on the total
            // above is all that is asked.
            case Step::search:
            case Step::filter:
                return;
        }
    }
};

TEST_P(ReportRoadTest, EndsInRowsToTrustOrAMessageWithAWayOut) {
    const auto& c = GetParam();
    open();
    ASSERT_EQ(rows(), 50);
    prepare(c.step);
    // A failed ASSERT inside prepare() does not stop this test by itself. The same check follows
    // act().
    if (HasFatalFailure()) return;
    // Taken after prepare(), not after open(), because flipping through the detail may already
    // have loaded more than the first 50 rows.
    rowsBefore = rows();
    baseline = driver->visibleTexts();
    const std::string call = callOf(c.step);
    const auto kinds = faults::coreErrorKinds();
    // Set only now, so that the calls made while opening and preparing were answered properly.
    core->set(call, c.fault, c.fault == Fault::fail ? std::optional(kinds[c.errorKind].error) : std::nullopt);
    act(c.step);
    if (HasFatalFailure()) return;

    if (c.fault == Fault::late) {
        // The person leaves before the answer: back to the first screen.
        std::weak_ptr<QuickViewController> gone = screen;
        // Takes the detail, search and listing screens off in one go, whichever the step had
        // opened.
        navigation->popToRootViewController(false);
        driver->advance(1);
        screen.reset();
        core->releaseLate();
        // Waits out the time-out as well, so that a timer left from the call also runs with the
        // listing gone.
        driver->advance(pastTheTimeout);
        EXPECT_TRUE(gone.expired()) << "the listing is freed though its answer came late";
        EXPECT_FALSE(loaderShown());
        return;
    }
    // Two answers need no time-out, so a short wait will do; the other faults get the full one.
    driver->advance(c.fault == Fault::twice ? 2 : pastTheTimeout);
    driver->advance(3);
    // The core is healthy again before the way out, so that anything loaded on the way back does
    // not raise a second message.
    core->set(call, Fault::none);
    if (c.fault == Fault::twice) {
        expectDone(c.step);
        EXPECT_FALSE(loaderShown());
        return;
    }

    const auto said = messageTexts();
    std::string shown;
    // Joins the words with " | " between them, and RecordProperty puts them into GoogleTest's
    // report file, where the wording of each case can be read even when it passes.
    for (const auto& text : said) shown += (shown.empty() ? "" : " | ") + text;
    RecordProperty("shown", shown);
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), readable))
        << "no message a person can read: " << ::testing::PrintToString(said) << "\n"
        << ::testing::PrintToString(driver->visibleTexts());
    // Stricter than readable(): one good sentence is enough above, but here no text at all may end
    // in an error's name and number.
    for (const auto& text : said)
        EXPECT_FALSE(std::regex_match(text, std::regex(".* error [0-9]+$"))) << text;
    if (c.fault == Fault::stall) {
        EXPECT_TRUE(
            std::any_of(said.begin(), said.end(),
                        [](const std::string& text) { return text.find("timed out") != std::string::npos; }))
            << "a call with no answer is not told as timed out: " << ::testing::PrintToString(said);
    }
    expectNothingChanged(c.step);
    // Only paging leaves loading signs in the list itself, so only these two steps are checked for
    // them.
    const bool paging = c.step == Step::nextPage || c.step == Step::detailPaging;
    if (paging) {
        EXPECT_THAT(loadingSigns(), ::testing::IsEmpty()) << "the page ended, but not its loading";
    }
    // The way out: the message goes with its button, or the screen with Back.
    if (auto alert = driver->alert()) {
        ASSERT_FALSE(alert->actions.empty());
        ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
    } else if (driver->findView(KQLocalizedString("ui.label.dismiss"))) {
        ASSERT_TRUE(driver->tapButton(KQLocalizedString("ui.label.dismiss")));
    }
    driver->advance(2);
    EXPECT_FALSE(loaderShown()) << "the loader is still over the screen";
    if (paging) {
        EXPECT_THAT(loadingSigns(), ::testing::IsEmpty()) << "still loading under the dismissed message";
    }
    while (driver->topViewController() != screen && driver->tapBack()) driver->advance(1);
    // The loop above ends either on the listing or where Back no longer works; this tells the two
    // apart.
    EXPECT_EQ(driver->topViewController(), screen) << "no way back to the listing";
    if (paging) {
        // Time enough for a leftover load to show its wheel or a hint again.
        driver->advance(10);
        EXPECT_THAT(loadingSigns(), ::testing::IsEmpty()) << "the listing still loads the ended page";
    }
    ASSERT_TRUE(driver->tapBack()) << "no way back from the listing";
    driver->advance(1);
}

INSTANTIATE_TEST_SUITE_P(EveryStepAndFault, ReportRoadTest, ::testing::ValuesIn(roadCases()),
                         [](const ::testing::TestParamInfo<RoadCase>& test) { return test.param.name; });

TEST_F(ReportFaultRoadTest, AFirstPageThatFailsWithAnyErrorKindSaysSoInWords) {
    for (const auto& kind : faults::coreErrorKinds()) {
        SCOPED_TRACE(kind.name);
        core->set("listReport", Fault::fail, kind.error);
        open();
        // An error comes back at once, so no time-out has to pass here.
        driver->advance(1);
        EXPECT_EQ(rows(), 0) << "no rows that were never answered";
        EXPECT_FALSE(loaderShown());
        const auto shown = driver->visibleTexts();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [](const std::string& text) {
                                    // The title has spaces too and would pass for a sentence, so
                                    // it is left out by name.
                                    return text.find(' ') != std::string::npos && text != "All Work Orders";
                                }))
            << "no message, only the title: " << ::testing::PrintToString(shown);
        ASSERT_TRUE(driver->tapBack()) << "no way back from the failed listing";
        driver->advance(1);
        screen.reset();
    }
}

TEST_F(ReportFaultRoadTest, ACountThatFailsStallsOrIsGarbageLeavesTheRowsAndShowsNoNumber) {
    for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Only the count is disturbed; the page call stays healthy, so the 50 rows must come in
        // under the failed total.
        core->set("count", fault);
        open();
        driver->advance(pastTheTimeout);
        EXPECT_EQ(rows(), 50) << "the rows themselves are fine";
        EXPECT_FALSE(loaderShown());
        // One wording for all three faults, so the footer does not depend on how the count went
        // wrong.
        EXPECT_EQ(total(), "Total: count failed")
            << "a failed count is said, neither pulsing as still counted nor a number it did not give";
        ASSERT_TRUE(driver->tapBack());
        driver->advance(1);
        screen.reset();
    }
}

// A report another program is still preparing (its seed stopped a while)
// says so in the person's words, not a bare "try again".
TEST_F(ReportFaultRoadTest, AReportAnotherProgramIsStillPreparingSaysItIsBeingPrepared) {
    using RR::PlexoraError::CommonError;
    // The error's detail marks the report as being prepared. The check below asks for the app's
    // own translated text as a whole, not for the message given here.
    core->set("listReport", Fault::fail,
              Base::makeError<CommonError>(CommonError::Case::client, CommonError::preparingDetail,
                                           "The report is being prepared by another program."));
    open();
    driver->advance(1);
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(loaderShown());
    const auto shown = driver->visibleTexts();
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), KQLocalizedString("report.label.beingprepared")) !=
                shown.end())
        << ::testing::PrintToString(shown);
}

// A data folder the store cannot write to stops every report from opening:
// the screen says so, with the folder, instead of a bare "try again".
TEST_F(ReportFaultRoadTest, AReportWhoseStoreCannotBeWrittenSaysSo) {
    // No made-up fault is needed: the real backend runs into the error itself.
    core.reset();
    const auto blocked = fs::temp_directory_path() / ("plx-faultroad-blocked-" + std::to_string(::getpid()));
    fs::remove_all(blocked);
    // A plain file stands where a folder is needed, so "data" cannot be created below it. This
    // holds even for a user whose rights pass over folder permissions. The stream is a temporary,
    // so the file is written and closed at the end of this statement.
    std::ofstream(blocked.string()) << "a file where the data folder should be";
    backend = std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                 blocked / "data");
    RR::ServiceLocator::setBackend(backend);
    open();
    driver->advance(2);
    const auto shown = driver->visibleTexts();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
        return text.find("cannot be written to") != std::string::npos;
    })) << ::testing::PrintToString(shown);
    EXPECT_EQ(rows(), 0);
    // TearDown deletes only m_data, so this path has to be removed here.
    fs::remove_all(blocked);
}

// A disk that filled after the records were stored, before the store was
// opened (it opens to read only) or while it writes: the listing still
// shows the records, and a delete or a duplicate of one says the store's
// reason, not a bare "An error occurred.", and changes nothing.
TEST_F(ReportFaultRoadTest, OnAFullDiskADeleteOrADuplicateSaysTheStoresReason) {
    for (const bool whileWriting : {false, true}) {
        SCOPED_TRACE(whileWriting ? "the disk fills while the store writes"
                                  : "the disk is full when it opens");
        // This first opening on a healthy disk makes sure the records are stored before the disk
        // fills.
        open();
        ASSERT_EQ(rows(), 50);
        // Every connection to the store closed, so that the next one opens on the full disk.
        driver.reset();
        screen.reset();
        navigation.reset();
        core.reset();
        DBManager::resetShared();
        RR::ServiceLocator::reset();
        std::weak_ptr<RR::LocalBackend> gone = backend;
        backend.reset();
        // If anything still held the old backend, its open connection would go on and the store
        // would not be opened anew under the full disk.
        ASSERT_TRUE(gone.expired()) << "the store is still open to write";
        // Empty in the second pass, where triggers stand in for the full disk. When set, the limit
        // lasts until it is reset near the end of the loop.
        std::optional<plx::test::FileSizeLimit> full;
        std::string reason = "The report store cannot be written";
        if (whileWriting) {
            // The disk takes no more pages: the write that would add or take a record fails.
            sqlite3* db = nullptr;
            // The triggers are put in through a connection of the test's own. They are part of the
            // database file, so they also act on the backend's connection opened later.
            ASSERT_EQ(sqlite3_open((m_data / RR::LocalBackend::databaseFileName).c_str(), &db), SQLITE_OK);
            for (
                const char* trigger :
                {"CREATE TRIGGER full_insert BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'database or "
                 "disk is full'); END",
                 "CREATE TRIGGER full_delete BEFORE DELETE ON records BEGIN SELECT RAISE(ABORT, 'database or "
                 "disk is full'); END"})
                EXPECT_EQ(sqlite3_exec(db, trigger, nullptr, nullptr, nullptr), SQLITE_OK)
                    << sqlite3_errmsg(db);
            sqlite3_close(db);
            reason = "database or disk is full";
        } else {
            // Must be in place before the new backend is made below, since this pass is about a
            // store that opens on a disk already full.
            full.emplace(24 * 1024);
        }
        backend =
            std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RR::ServiceLocator::setBackend(backend);
        core = std::make_unique<faults::FaultyCore>();
        // Both actions run on the same store one after the other. That works because neither may
        // change it, so the total is 300 after each.
        for (const std::string action : {"Delete", "Duplicate"}) {
            SCOPED_TRACE(action);
            open();
            ASSERT_EQ(rows(), 50) << "what is stored is not shown";
            auto tapped = driver->tapCell(*table(), 0, 0);
            ASSERT_TRUE(tapped) << tapped.message();
            driver->advance(1);
            ASSERT_TRUE(driver->tapButton(action));
            driver->advance(1);
            // The first tap only asks; the alert's button has the same title as the action and
            // carries it out.
            ASSERT_TRUE(driver->tapAlertAction(action));
            driver->advance(3);
            // The words on the action's card (or its alert), not the page under it.
            std::vector<std::string> told;
            // The words come from the alert or the card alone, so that a matching text on the page
            // beneath cannot make the check pass.
            if (auto alert = driver->alert()) {
                told = {alert->title, alert->message};
            } else {
                for (const auto& item : driver->visibleTextItems())
                    for (const UIKit::UIView* view = item.view; view; view = view->superview())
                        if (view->className() == "ActionLoadingView") {
                            told.push_back(item.text);
                            break;
                        }
            }
            EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const std::string& text) {
                return text.find(reason) != std::string::npos;
            })) << ::testing::PrintToString(told);
            // The general sentence may not appear even beside the store's reason.
            EXPECT_THAT(told, ::testing::Not(Contains(KQLocalizedString("commonerror.erroroccured"))));
            driver->advance(3);
            while (driver->topViewController() != screen && driver->tapBack()) driver->advance(1);
            EXPECT_EQ(total(), "Total: 300") << "the store changed on a full disk";
            ASSERT_TRUE(driver->tapBack());
            driver->advance(1);
            screen.reset();
        }
        // Screens, core and backend are let go while the limit still holds, and the limit is
        // lifted only after them.
        driver.reset();
        navigation.reset();
        core.reset();
        RR::ServiceLocator::reset();
        backend.reset();
        full.reset();
        // The last pass leaves the fixture empty, which TearDown copes with. The triggers go with
        // the data folder.
        if (whileWriting) break;
        // Puts the fixture back as SetUp left it, on the same folder, so that the second pass can
        // open the listing on a healthy store.
        backend =
            std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RR::ServiceLocator::setBackend(backend);
        core = std::make_unique<faults::FaultyCore>();
    }
}

}  // namespace report_fault_road
