// The CRM record summary as a person meets it: a loader, then the record's
// fields in order under its display text; a failed fetch shows the network
// failure screen, whose retry fetches the record again; Close dismisses the
// screen and frees the module. CRM links name the module and the record.

#include "Report/DetailView/CRMSummary/CRMChoiceReportRecordCell.h"
#include "Report/DetailView/CRMSummary/CRMSummaryRouter.h"
#include "Report/DetailView/CRMSummary/CRMSummaryViewController.h"

#include "Extensions/UIColor+Utilities.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/Views/NetworkFailureViewController.h"
#include "Utilities/Translator.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Foundation/URL.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace crmsummarytest {

using namespace plexora;
using namespace UIKit;
namespace RR = RIRavaRodidirov;

// Answers only the CRM fetch; the test settles each call.
class CRMFormService final : public RR::KQFormAPIService {
public:
    // One recorded call. The completion is kept uncalled, so the screen stays in its loading state
    // until a test answers it with a value or an error.
    struct Fetch {
        RR::ModuleType module;
        std::string id;
        RR::CompletionHandler<RR::CRMFieldValue> completion;
    };
    // Calls in the order they came: index 0 is the fetch made on opening, index 1 the one made by
    // the retry. A further call can move the elements, so the tests index the vector afresh
    // instead of holding a reference into it.
    std::vector<Fetch> fetches;

    using RR::KQFormAPIService::fetchDetailsForCRMField;
    // Records the request and returns without answering. The using line above keeps the base
    // class's other overloads of this name visible, which this override would otherwise hide.
    void fetchDetailsForCRMField(RR::ModuleType module, const std::string& crmId,
                                 RR::CompletionHandler<RR::CRMFieldValue> completion) override {
        fetches.push_back({module, crmId, std::move(completion)});
    }
    // This and the overrides below have empty bodies and drop their completions, so code that
    // waited on one of them would get no answer.
    void fetch(const RR::FormInfo&, RR::FormResponseDelegate,
               RR::CompletionHandler<RR::WorkFlowChangeSet>) override {}
    void fetchForReportLinkName(const std::string&, const RR::FormInfo&, RR::FormResponseDelegate,
                                RR::CompletionHandler<RR::WorkFlowChangeSet>) override {}
    void fetchForRecordID(const std::string&, const std::string&, const RR::FormInfo&,
                          RR::FormResponseDelegate, RR::CompletionHandler<RR::WorkFlowChangeSet>) override {}
    void fetch(const RR::LookUpAPIConfiguration&, RR::FormResponseDelegate,
               RR::CompletionHandler<RR::WorkFlowChangeSet>) override {}
    void executeFormula(const RR::FieldAccessPath&, RR::FormResponseDelegate, const RR::Form&) override {}
    void executeFormulaForReportLinkName(const std::string&, const RR::FieldAccessPath&,
                                         RR::FormResponseDelegate, const RR::Form&) override {}
    void executeFormulaForRecordID(const std::string&, const std::string&, const RR::FieldAccessPath&,
                                   RR::FormResponseDelegate, const RR::Form&) override {}
    void executeFormula(const RR::FieldAccessPath&, const RR::LookUpAPIConfiguration&,
                        RR::FormResponseDelegate, const RR::Form&) override {}
    void deleteAdvancedLookupLocalSearchDB(const RR::FieldAccessPath&, const RR::Form&,
                                           RR::CompletionHandler<bool>) override {}
};

// Builds a successful answer whose id and module match what open() asks for. The pairs keep the
// order given, which is the order the rows are checked in; an empty list stands for a record
// without fields.
RR::CRMFieldValue acme(std::vector<RR::Choice> pairs) {
    RR::CRMFieldValue value;
    value.displayText = "Acme Corp";
    value.id = "7";
    value.keyvaluePairs = std::move(pairs);
    value.moduleType = RR::ModuleType::accounts;
    return value;
}

class CRMSummaryTest : public RuntimeFixture {
protected:
    // The recording service becomes the shared one before a test can open the module, so the first
    // fetch already lands in fetches.
    void SetUp() override {
        RuntimeFixture::SetUp();
        service = std::make_shared<CRMFormService>();
        RR::KQFormAPIService::setShared(service);
        root = UIViewController::make();
        driver = std::make_unique<TestDriver>(root);
    }
    // Runs the set-up backwards: the driver goes before the root controller it drives, and the
    // shared service is cleared while the base fixture is still up.
    void TearDown() override {
        driver.reset();
        root.reset();
        RR::KQFormAPIService::setShared(nullptr);
        RuntimeFixture::TearDown();
    }

    // Opens the summary as the record detail does: in a stack, full screen.
    std::weak_ptr<UIViewController> open() {
        // The result is handed back as a weak pointer. The local strong pointers end with this
        // function, so from then on the presentation keeps the module alive and expired() can tell
        // whether closing it let everything go.
        auto summary = CRMSummaryRouter::createCRMSummary(RR::ModuleType::accounts, "7");
        auto navigation = UIViewController::make<ParentNavigationController>(summary);
        navigation->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
        root->present(navigation, true);
        // Lets the presentation run its course; the tests rely on the first fetch having been
        // recorded by the time open() returns.
        driver->advance(1);
        return summary;
    }
    std::vector<std::string> texts() { return driver->visibleTexts(); }
    // Compares whole texts, so a label that merely contains the words does not count.
    bool shows(const std::string& text) {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    std::shared_ptr<CRMFormService> service;
    std::shared_ptr<UIViewController> root;
    std::unique_ptr<TestDriver> driver;
};

TEST_F(CRMSummaryTest, ShowsTheRecordsFieldsInOrderUnderItsDisplayText) {
    auto summary = open();
    // Opening asks once, and the answer is still outstanding here. The assertion also guards the
    // indexing of fetches below.
    ASSERT_EQ(service->fetches.size(), 1u);
    EXPECT_EQ(service->fetches[0].module, RR::ModuleType::accounts);
    EXPECT_EQ(service->fetches[0].id, "7");
    service->fetches[0].completion(acme({{"Phone", "+1 555 0100"}, {"City", "Oslo"}, {"Owner", "Kim Lee"}}));
    driver->advance(1);
    const auto all = texts();
    const std::vector<std::string> expected{"Acme Corp", "Phone", "+1 555 0100", "City",
                                            "Oslo",      "Owner", "Kim Lee"};
    // Each search starts where the last one matched, so a text that appears only earlier on the
    // screen is not found. Other texts may stand in between. The position is not moved past a
    // match, which is sound because the seven expected texts all differ.
    auto at = all.begin();
    for (const auto& text : expected) {
        at = std::find(at, all.end(), text);
        ASSERT_NE(at, all.end()) << text << " is not shown in order";
    }
    // Only the writing of the picture is checked; it is not compared with a stored one.
    ASSERT_TRUE(
        driver->saveSnapshot((std::filesystem::temp_directory_path() / "plx-crm-summary.png").string()));

    // Close dismisses the screen and frees the module.
    ASSERT_TRUE(driver->tapBarButton("Close"));
    driver->advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
    // One strong reference left behind, say in a callback that captured the screen, would keep the
    // module alive and fail here.
    EXPECT_TRUE(summary.expired());
}

TEST_F(CRMSummaryTest, ARecordWithoutFieldsStillShowsItsTitle) {
    auto summary = open();
    service->fetches[0].completion(acme({}));
    driver->advance(1);
    EXPECT_TRUE(shows("Acme Corp"));
    // The screen is still presented, so the weak pointer can be locked. The cast is unchecked and
    // relies on the router building this controller type.
    auto screen = std::static_pointer_cast<CRMSummaryViewController>(summary.lock());
    // An answered record has its one section even with no rows in it. After a failed fetch the
    // table has no section at all, which is how the two states differ.
    EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
}

TEST_F(CRMSummaryTest, AFailedFetchShowsTheNetworkFailureAndItsRetryFetchesAgain) {
    auto summary = open();
    // Answers with the connection case of the error. The screen is expected to show its own
    // wording for that case, not the "offline" text carried here.
    service->fetches[0].completion(Base::makeUnexpected(Base::makeError<RR::PlexoraError::CommonError>(
        RR::PlexoraError::CommonError::Case::connection, RR::PlexoraError::CommonError::notConnectedDetail,
        std::string("offline"))));
    driver->advance(1);
    EXPECT_TRUE(shows("No network connection."));
    EXPECT_FALSE(shows("Acme Corp"));
    auto screen = std::static_pointer_cast<CRMSummaryViewController>(summary.lock());
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    std::shared_ptr<NetworkFailureViewController> failure;
    // The failure screen is a child controller of the summary, so it is found by type among the
    // children instead of through an accessor.
    for (const auto& child : screen->children())
        if (auto found = std::dynamic_pointer_cast<NetworkFailureViewController>(child)) failure = found;
    ASSERT_NE(failure, nullptr);
    ASSERT_TRUE(driver->tap(failure->networkButton()));
    driver->advance(1);
    // The retry issues a new request and does not reuse the first one, so its answer must go to
    // the second completion.
    ASSERT_EQ(service->fetches.size(), 2u);
    service->fetches[1].completion(acme({{"City", "Oslo"}}));
    driver->advance(1);
    // A successful retry has to take the failure screen away as well as fill the table; otherwise
    // both would be on show.
    EXPECT_FALSE(shows("No network connection."));
    EXPECT_TRUE(shows("Acme Corp"));
    EXPECT_TRUE(shows("Oslo"));
}

// Through the fault service: a fetch that fails or answers what cannot be
// read ends in the failure's words with no wheel still turning under them;
// an answer with nothing in it says so instead of loading for good.
TEST_F(CRMSummaryTest, AFailedGarbledOrEmptyAnswerEndsTheLoaderAndSaysWhatCame) {
    // The empty flag selects a successful answer with nothing filled in, in place of a fault. That
    // case expects the "no data" wording, while the other two share one general error text.
    const struct {
        const char* name;
        faults::Fault fault;
        bool empty;
    } cases[] = {
        {"fails", faults::Fault::fail, false},
        {"answers garbage", faults::Fault::garbage, false},
        {"answers nothing", faults::Fault::garbage, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new core for each case, set up before open() so that the answer is decided by the time
        // the screen asks.
        faults::FaultyCore core;
        if (c.empty) {
            core.answerWith<RR::CRMFieldValue>("fetchDetailsForCRMField", RR::CRMFieldValue{});
        } else {
            core.set("fetchDetailsForCRMField", c.fault);
        }
        auto summary = open();
        // Waits far longer than the single step used elsewhere, so a wheel found afterwards is not
        // one that was just about to stop.
        driver->advance(61);
        // A spinner counts only when it is both animating and visible; a stopped or hidden one may
        // stay in the view tree.
        const auto* wheel = driver->findView([this](const UIView& view) {
            const auto* spinner = dynamic_cast<const UIActivityIndicatorView*>(&view);
            return spinner && spinner->isAnimating() && driver->isVisible(view);
        });
        EXPECT_FALSE(wheel) << "a wheel still turns: " << ::testing::PrintToString(texts());
        if (c.empty) {
            EXPECT_TRUE(shows(KQLocalizedString("recordlisting.nodataavailable")))
                << ::testing::PrintToString(texts());
        } else {
            EXPECT_TRUE(shows("An error occurred. Please try again.")) << ::testing::PrintToString(texts());
        }
        // Closing is part of the loop's upkeep too: the next case presents from the same root
        // controller, which must have nothing on it.
        ASSERT_TRUE(driver->tapBarButton("Close"));
        driver->advance(1);
        EXPECT_TRUE(summary.expired());
    }
}

TEST_F(CRMSummaryTest, ARowShowsTheNameOnATintedBandAndTheValueAsTappableTextAboveAHairline) {
    auto summary = open();
    service->fetches[0].completion(acme({{"Website", "https://acme.example"}}));
    driver->advance(1);
    auto screen = std::static_pointer_cast<CRMSummaryViewController>(summary.lock());
    auto& table = *screen->tableView();
    // Yields null when the row's cell is of another class, which the assertion below turns into a
    // plain failure before the cell is used.
    auto row = [&](long index) {
        return std::dynamic_pointer_cast<CRMChoiceReportRecordCell>(
            table.cellForRow(IndexPath::forRow(index, 0)));
    };
    auto cell = row(0);
    ASSERT_TRUE(cell);
    // The frames are read straight away, so pending layout has to be carried out first.
    cell->layoutIfNeeded();
    const CGFloat width = cell->contentView().bounds().size.width;
    // For a content width of 320 the band runs from 10 to 138 (0.4 of 320 is 128), the value from
    // 148 to 300, and the hairline from 25 to 310. The half-point tolerances leave room for
    // rounding.
    const auto band = cell->leftBackground()->frame();
    EXPECT_EQ(band.origin.x, 10);
    EXPECT_NEAR(band.size.width, 0.4 * width, 0.5);
    const auto value = cell->rightTextView()->frame();
    EXPECT_NEAR(value.origin.x, band.origin.x + band.size.width + 10, 0.5);
    EXPECT_NEAR(value.origin.x + value.size.width, width - 20, 0.5);
    const auto line = cell->separator()->frame();
    EXPECT_EQ(line.size.height, 0.5);
    EXPECT_EQ(line.origin.x, band.origin.x + 15);
    EXPECT_NEAR(line.origin.x + line.size.width, width - 10, 0.5);
    EXPECT_NEAR(line.origin.y + line.size.height, cell->contentView().bounds().size.height, 0.5);
    // Turns the 0 to 1 components into whole numbers from 0 to 255, so colours compare exactly
    // without floating-point noise: 251 / 255 comes back as 251.
    auto rgb = [](const UIColor& color) {
        const auto c = components(color);
        return std::array<long, 3>{std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)};
    };
    EXPECT_EQ(rgb(*cell->separator()->backgroundColor()), (std::array<long, 3>{0xC8, 0xC7, 0xCC}));
    EXPECT_EQ(rgb(*cell->leftBackground()->backgroundColor()), (std::array<long, 3>{251, 251, 251}));
    EXPECT_EQ(rgb(cell->leftLabel()->textColor()), (std::array<long, 3>{97, 107, 117}));
    EXPECT_EQ(cell->leftLabel()->font().pointSize(), cell->rightTextView()->font().pointSize());
    // UIKit makes detected links tappable only in a text view that cannot be edited, so this check
    // and the next belong together.
    EXPECT_FALSE(cell->rightTextView()->isEditable());
    EXPECT_TRUE(has(cell->rightTextView()->dataDetectorTypes(), UIDataDetectorTypes::link));
}

// Needs no fixture, since the link is read without a screen or a service.
TEST(CRMLinkTest, NamesAKnownModuleAndARecord) {
    struct Case {
        const char* link;
        // Empty where the link names no record: both a known module and an id are required.
        std::optional<std::pair<RR::ModuleType, std::string>> expected;
    };
    // The parameters may come in either order, and the first of two modules wins. Module names are
    // matched by case, so "leads" is refused where "Leads" is accepted, and a module without a
    // value counts as missing.
    const std::vector<Case> cases = {
        {"https://crm.example/open?module=Leads&id=7",
         std::make_pair(RR::ModuleType::leads, std::string("7"))},
        {"https://crm.example/open?id=9&module=Products",
         std::make_pair(RR::ModuleType::products, std::string("9"))},
        {"https://crm.example/open?module=Accounts&module=Leads&id=1",
         std::make_pair(RR::ModuleType::accounts, std::string("1"))},
        {"https://crm.example/open?module=leads&id=7", std::nullopt},
        {"https://crm.example/open?module=Galaxies&id=7", std::nullopt},
        {"https://crm.example/open?module=Leads", std::nullopt},
        {"https://crm.example/open?module&id=7", std::nullopt},
        {"https://crm.example/open", std::nullopt},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.link);
        // The parsed URL is dereferenced unchecked, so a link added to the table must be one that
        // parses.
        EXPECT_EQ(CRMSummaryRouter::crmRecord(*Foundation::URL::make(one.link)), one.expected);
    }
}

}  // namespace crmsummarytest
