// A report's actions that reach the core through a call of their own, on
// "All Work Orders" of the sample application, each made to fail, stall,
// answer late, answer garbage or answer empty by the fault service: a
// record's blueprint transition, the export of every record, a record's PDF,
// the print of records (its audit entry, or the print template's file);
// and the listing's kept copy read while the device is offline. Whatever the call does, the
// person ends with a message that says what failed, no loader left turning,
// and a listing that still answers; nothing is shown as done that was not.

#include "Report/DetailView/DetailViewController.h"
#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ReportAction.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "SampleAppSandboxFixture.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/FileManager.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

namespace report_action_calls {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using faults::Fault;
using RR::Reports::MenuItem;
using RR::Reports::MenuPosition;

constexpr double pastTheTimeout = 61;

using faults::Trial;
using faults::trialName;

MenuItem menuItem(MenuItem::Kind kind) {
    MenuItem item;
    item.kind = kind;
    return item;
}

class ReportActionCallTest : public report_fixture::SampleAppSandboxTest {
public:
    ReportActionCallTest() : SampleAppSandboxTest("actioncalls") {}

    void TearDown() override {
        UIKit::UIPrintInteractionController::shared().dismiss();
        driver.reset();
        listing.reset();
        core.reset();
        SampleAppSandboxTest::TearDown();
    }

    // The listing on a phone or, with its records in a side sheet, on a tablet.
    void openListing(bool tablet) {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
        if (tablet) {
            driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
            ASSERT_TRUE(driver->resizeWindow({1024, 768}));
            listing = std::dynamic_pointer_cast<BaseQuickViewController>(
                QuickViewRouter::createiPadReportModule(arguments));
        } else {
            listing = std::dynamic_pointer_cast<BaseQuickViewController>(
                QuickViewRouter::createReportModule(arguments));
        }
        ASSERT_TRUE(listing);
        navigation->pushViewController(listing, false);
        driver->pump();
    }
    QuickViewPresenter& presenter() { return dynamic_cast<QuickViewPresenter&>(*listing->presenter()); }
    UIKit::UITableView* table() {
        if (auto* grid = dynamic_cast<GridReportViewController*>(listing->childReport().get()))
            return &grid->gridView().tableView();
        auto* list = dynamic_cast<ListReportViewController*>(listing->childReport().get());
        return list ? list->tableView().get() : nullptr;
    }
    long rows() { return table() ? table()->numberOfRows(0) : 0; }
    // What still says the action is under way: its loader card, or a wheel turning.
    std::vector<std::string> loadingSigns() {
        std::vector<std::string> signs;
        if (const auto* card = driver->findViewByClass("ActionLoadingView");
            card && driver->isVisible(*card)) {
            // A card that says what failed is a message, not a loader.
            bool wordsOnIt = false;
            for (const auto& item : driver->visibleTextItems())
                for (const UIKit::UIView* view = item.view; view; view = view->superview())
                    if (view == card) wordsOnIt = true;
            if (!wordsOnIt) signs.push_back("the loader card");
        }
        const auto* wheel = driver->findView([this](const UIKit::UIView& view) {
            const auto* spinner = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
            return spinner && spinner->isAnimating() && driver->isVisible(view);
        });
        if (wheel) signs.push_back("a spinning wheel");
        return signs;
    }
    // The texts on screen and in an alert, not those there before the action.
    std::vector<std::string> newTexts(const std::vector<std::string>& before) {
        std::vector<std::string> texts = driver->visibleTexts();
        if (auto alert = driver->alert()) {
            texts.push_back(alert->title);
            texts.push_back(alert->message);
        }
        std::vector<std::string> fresh;
        for (const auto& text : texts)
            if (!text.empty() && std::find(before.begin(), before.end(), text) == before.end())
                fresh.push_back(text);
        return fresh;
    }
    // Closes what the failure showed, by its button or its alert's first action.
    void closeTheMessage() {
        if (auto alert = driver->alert()) {
            ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
        } else if (driver->tapButton(KQLocalizedString("ui.label.dismiss"))) {
        }
        driver->advance(2);
    }
    // The record's detail: in the side sheet on a tablet.
    void openSideSheet(long row) {
        ASSERT_TRUE(table());
        auto tapped = driver->tapCell(*table(), 0, row);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        auto sheet =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(listing->presentedViewController());
        ASSERT_TRUE(sheet && std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController()));
    }
    // Closes the side sheet a record opened, if one is open.
    void closeSideSheet() {
        if (auto sheet = listing->presentedViewController()) {
            sheet->dismiss(false);
            driver->advance(1);
        }
    }

    std::unique_ptr<faults::FaultyCore> core;
    std::shared_ptr<BaseQuickViewController> listing;
    std::unique_ptr<UIKit::TestDriver> driver;
    // Tablet traits change the process's idiom; this puts it back.
    UIKit::ScopedPlatformSettings settings;
};

// The blueprint the record's strip is answered with: one transition to take.
RR::Reports::BlueprintInfo approvalBlueprint() {
    RR::Reports::BlueprintInfo info;
    info.blueprintName = "Order approval";
    info.currentStage = "Waiting";
    info.transitions.push_back({"Approve_Order", "Approve", std::nullopt, false});
    return info;
}

struct ActionRoad {
    const char* name;
    const char* call;
    bool tablet;
    // Up to the action's last tap (not made).
    std::function<void(ReportActionCallTest&)> prepare;
    // The tap that makes the call.
    std::function<void(ReportActionCallTest&)> act;
    // Makes the call answer its type's empty value.
    std::function<void(faults::FaultyCore&)> answerEmpty;
    // The empty value is an answer the action takes quietly (a transition
    // with nothing to tell, an audit that declines the print): no failure
    // to tell, and nothing printed.
    bool emptyIsQuiet = false;
};

std::vector<ActionRoad> actionRoads() {
    using T = ReportActionCallTest;
    const auto footerAction = [](MenuItem::Kind kind) {
        return [kind](T& t) {
            const auto record = t.presenter().state().records[2];
            t.presenter().chooseReportAction(ReportAction::menuItem(menuItem(kind)), MenuPosition::footer,
                                             record);
        };
    };
    const auto withTemplate = [](T& t) { t.presenter().state().report->meta.hasPrintTemplate = true; };
    const auto print = [](T& t) {
        const std::vector<RR::Reports::Record> picked{t.presenter().state().records[0],
                                                      t.presenter().state().records[1]};
        t.presenter().performReportAction(ReportAction::menuItem(menuItem(MenuItem::Kind::print)),
                                          MenuPosition::header, picked);
    };
    const auto emptyData = [](const char* call) {
        return
            [call](faults::FaultyCore& core) { core.answerWith<Foundation::Data>(call, Foundation::Data()); };
    };
    return {
        // The phone's record summary shows a blueprint only for a record the
        // report marks as in one (the sample marks none); the tablet's side
        // sheet asks every record's.
        {"transition", "KQReportService::executeTransition", true,
         [](T& t) {
             t.core->answerWith<RR::Reports::BlueprintInfo>("KQReportService::fetchBlueprintInfo",
                                                            approvalBlueprint());
             t.openSideSheet(0);
             ASSERT_THAT(t.driver->visibleTexts(), ::testing::Contains("Order approval"))
                 << "the record's blueprint strip";
         },
         [](T& t) {
             auto tapped = t.driver->tapText("Approve");
             ASSERT_TRUE(tapped) << tapped.message();
         },
         [](faults::FaultyCore& core) {
             core.answerWith<RR::Reports::CustomActionResponse>("KQReportService::executeTransition",
                                                                RR::Reports::CustomActionResponse{});
         },
         true},
        {"export", "KQReportService::exportReport", false,
         [](T& t) {
             auto more = t.driver->tapBarButton("More");
             ASSERT_TRUE(more) << more.message();
             t.driver->advance(1);
             ASSERT_TRUE(t.driver->tapAlertAction("Export"));
             t.driver->advance(1);
             ASSERT_TRUE(t.driver->tapAlertAction("All records"));
             t.driver->advance(1);
         },
         [](T& t) {
             auto exported = t.driver->tapBarButton("Export");
             ASSERT_TRUE(exported) << exported.message();
         },
         emptyData("KQReportService::exportReport")},
        {"record PDF", "KQReportService::exportReport", false, [](T&) {}, footerAction(MenuItem::Kind::pdf),
         emptyData("KQReportService::exportReport")},
        {"record PDF from the template", "KQReportService::exportCustomRecordSummary", false, withTemplate,
         footerAction(MenuItem::Kind::pdf), emptyData("KQReportService::exportCustomRecordSummary")},
        {"print", "KQReportService::auditLog", false, [](T&) {}, print,
         [](faults::FaultyCore& core) { core.answerWith<bool>("KQReportService::auditLog", false); }, true},
        {"print from the template", "KQReportService::exportCustomRecordSummary", false, withTemplate, print,
         emptyData("KQReportService::exportCustomRecordSummary")},
    };
}

TEST_F(ReportActionCallTest, AFailedActionSaysSoLeavesNoLoaderAndTheListingAnswers) {
    for (const auto& road : actionRoads()) {
        for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty}) {
            SCOPED_TRACE(std::string(road.name) + " under " + trialName(trial));
            core = std::make_unique<faults::FaultyCore>();
            openListing(road.tablet);
            ASSERT_EQ(rows(), 50);
            road.prepare(*this);
            if (HasFatalFailure()) return;
            faults::plan(*core, road.call, trial, [&] { road.answerEmpty(*core); });
            const auto before = driver->visibleTexts();
            road.act(*this);
            if (HasFatalFailure()) return;
            driver->advance(pastTheTimeout);
            EXPECT_EQ(core->calls(road.call), 1);
            EXPECT_THAT(loadingSigns(), ::testing::IsEmpty());
            const auto told = newTexts(before);
            if (trial == Trial::empty && road.emptyIsQuiet)
                EXPECT_THAT(told, ::testing::Not(::testing::Contains(::testing::HasSubstr("error"))));
            else
                EXPECT_THAT(told, ::testing::Contains(::testing::HasSubstr(" ")))
                    << "the failure is not told";
            EXPECT_FALSE(UIKit::UIPrintInteractionController::shared().isPresented())
                << "nothing to print was answered";
            closeTheMessage();
            core->releaseLate();
            driver->advance(2);
            // The listing is still there to use.
            closeSideSheet();
            while (driver->topViewController() != listing && driver->tapBack()) driver->advance(1);
            EXPECT_EQ(driver->topViewController(), listing);
            EXPECT_EQ(rows(), 50);
            UIKit::UIPrintInteractionController::shared().dismiss();
            driver.reset();
            listing.reset();
            core.reset();
        }
    }
}

// The listing saved for offline and opened with the device offline reads
// the kept copy; that read fails, stalls, answers late, answers garbage or
// answers empty. The listing ends with a message or its empty state, never
// a loader, and the way back works.
TEST_F(ReportActionCallTest, AKeptCopyThatCannotBeReadOfflineEndsInAMessageWithAWayBack) {
    const std::string call = "OfflineServices::fetchListReportFromOffline";
    const RR::Component orders(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                               "All Work Orders", RR::ComponentType::report, false, {}, std::nullopt,
                               std::nullopt, std::nullopt);
    ASSERT_TRUE(backend->saveReportOffline(orders));
    for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty}) {
        SCOPED_TRACE(trialName(trial));
        core = std::make_unique<faults::FaultyCore>();
        faults::plan(*core, call, trial, [&] { core->answerWith<RR::ListReport>(call, RR::ListReport{}); });
        RR::setNetworkAvailable(false);
        openListing(false);
        driver->advance(pastTheTimeout);
        EXPECT_EQ(core->calls(call), 1);
        EXPECT_THAT(loadingSigns(), ::testing::IsEmpty());
        EXPECT_EQ(rows(), 0) << "no rows that were never read";
        EXPECT_THAT(driver->visibleTexts(), ::testing::Contains(::testing::HasSubstr(" ")))
            << "a blank listing";
        core->releaseLate();
        driver->advance(1);
        EXPECT_TRUE(driver->tapBack()) << "no way back from the listing";
        driver->advance(1);
        RR::setNetworkAvailable(true);
        driver.reset();
        listing.reset();
        core.reset();
    }
}

}  // namespace report_action_calls
