// A lookup opened while another program holds the store, as a person meets
// it on the phone and the tablet, in the form and in a sub-form row: the
// picker says the store is in use in the store's own words, with a retry;
// the field keeps what it read. Let go, Retry reaches the store again and
// the person picks a work order.

#include "FormScreenFixture.h"

#include "BuildPaths.h"
#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionPresenter.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Utilities/Translator.h"
#include "support/FaultyCore.h"
#include "support/OtherProgramsLock.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/RunLoop.h"
#include "Foundation/StringUtils.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include <unistd.h>

namespace heldstorelookup {

using namespace formscreen;
namespace fs = std::filesystem;
namespace rr = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kLookup = R"({"type": "dropdown", "linkName": "work_order", "displayName": "Work order",
    "lookup": {"form": "Add_Work_Order", "formDisplayName": "Add Work Order",
               "application": "field_service", "displayField": "Problem"}})";

// A form with the work-order lookup, and a sub-form whose rows (edited in
// the row editor) hold the same lookup.
std::string visitForm() {
    return std::string(R"({"linkName": "visit", "displayName": "Visit",
        "appLinkName": "field_catalog", "appOwnerName": "plexora_demo", "buttons": [], "fields": [)") +
           kLookup + R"(,
        {"type": "subForm", "linkName": "parts", "displayName": "Parts used", "viewType": 1, "fields": [
            {"type": "singleLine", "linkName": "part_name", "displayName": "Part"}, )" +
           kLookup + R"(], "rows": []}]})";
}

// On the tablet or not; in a sub-form row or the form itself.
class HeldStoreLookupTest : public FormScreenFixture,
                            public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (std::get<0>(GetParam())) useTablet();
        scratch = fs::path(::testing::TempDir()) / ("plexora-heldlookup-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "data");
        sample = fs::path(plx::build::resourcesDir()) / "sample-app";
        rr::ServiceLocator::setDefaultBackendFolders(sample, scratch / "data");
        rr::setNetworkAvailable(true);
    }
    void TearDown() override {
        lock.reset();
        screen.reset();
        FormScreenFixture::TearDown();
        fs::remove_all(scratch);
    }

    // The looked-up records seeded while the store is free, then every
    // connection closed and the store held by another program, so the
    // backend the form meets opens under the hold.
    void holdSeededStore() {
        seedStore();
        if (HasFatalFailure()) return;
        holdStore();
    }
    // The looked-up records seeded, then every connection closed.
    void seedStore() {
        {
            auto backend = rr::ServiceLocator::defaultBackend();
            rr::LookupSettings lookup;
            lookup.isLookupField = true;
            lookup.referenceApplicationName = "field_service";
            lookup.referenceFormName = "Add_Work_Order";
            lookup.displayField = "Problem";
            std::optional<rr::Result<std::vector<rr::Choice>>> page;
            backend->fetchLookupPage(
                "plexora_demo", lookup,
                [lookup](rr::LocalBackend& asked) {
                    return asked.lookupChoices("plexora_demo", lookup, "", 0, 10);
                },
                [&](rr::Result<std::vector<rr::Choice>> answer) { page = std::move(answer); });
            Foundation::RunLoop::main().runUntil([&] { return page.has_value(); }, 60);
            ASSERT_TRUE(page && *page) << "the records were not seeded";
            ASSERT_FALSE((*page)->empty());
            record = (*page)->front();
        }
        settle();
        std::weak_ptr<rr::LocalBackend> gone = rr::ServiceLocator::defaultBackend();
        rr::ServiceLocator::setDefaultBackendFolders(sample, scratch / "data");
        ASSERT_TRUE(gone.expired()) << "the store is still open";
    }
    void holdStore() {
        lock.emplace(scratch / "data" / rr::LocalBackend::databaseFileName);
        ASSERT_TRUE(lock->holds()) << "no other program holds the store";
    }

    void openVisit() {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(visitForm()), plexora::FormRouter::ModuleOptions{}));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        advance(1);
    }
    // A row added in the sub-form's row editor, as a person adds one.
    void openRow() {
        auto* rows = driver->findViewByAccessibilityId("Value: Parts used");
        ASSERT_TRUE(rows) << driver->dump();
        ASSERT_TRUE(driver->tap(*rows));
        advance(1);
        ASSERT_TRUE(driver->tapBarButton("subform_add")) << driver->dump();
        advance(1);
        ASSERT_TRUE(driver->typeInto("Part", "Valve"));
        ASSERT_TRUE(driver->pressReturn());
        advance(1);
    }
    // What the lookup's field shows: its value, or nothing under its placeholder.
    std::string fieldReads() {
        auto* cell = dynamic_cast<plexora::ChoiceCell*>(driver->findView([&](const UIKit::UIView& view) {
            const auto* choice = dynamic_cast<const plexora::ChoiceCell*>(&view);
            return choice && choice->viewModel() && choice->viewModel()->displayName() == "Work order" &&
                   driver->isVisible(view);
        }));
        if (!cell) {
            ADD_FAILURE() << "no lookup field\n" << driver->dump();
            return "?";
        }
        return cell->choicePlaceHolderLabel()->isHidden() ? cell->choiceLabel()->text() : "";
    }
    std::shared_ptr<plexora::LookUpChoiceSelectionViewController> tapLookup() {
        auto* value = driver->findViewByAccessibilityId("Value: Work order");
        if (!value) {
            ADD_FAILURE() << "no lookup\n" << driver->dump();
            return nullptr;
        }
        auto tapped = driver->tap(*value);
        EXPECT_TRUE(tapped) << tapped.message();
        // The sheet slides in as the person watches; a pick made before it
        // is up is not one a person can make.
        advance(1);
        auto picker = presentedLookupPicker();
        if (!picker) ADD_FAILURE() << "no lookup picker\n" << driver->dump();
        return picker;
    }
    // A tap on the first row, as a person picks one: the field reads it and
    // the picker goes.
    void pickFirstRow(plexora::LookUpChoiceSelectionViewController& picker) {
        const auto first = picker.presenter()->viewModelForRow(0);
        ASSERT_TRUE(first);
        auto picked = driver->tapCell(picker.tableView(), 0, 0);
        ASSERT_TRUE(picked) << picked.message();
        advance(1);
        settle();
        EXPECT_EQ(fieldReads(), first->value) << "the picked work order is not shown";
        EXPECT_FALSE(presentedLookupPicker()) << "a single pick leaves its picker open\n" << driver->dump();
    }
    // Steps the main loop until the picker's loader has gone.
    void waitForAnswer(plexora::LookUpChoiceSelectionViewController& picker) {
        Foundation::RunLoop::main().runUntil(
            [&] {
                driver->pump();
                return !picker.showsContentLoader();
            },
            60);
        ASSERT_FALSE(picker.showsContentLoader()) << "never answered";
        settle();
    }

    fs::path scratch;
    fs::path sample;
    // A work order seeded, as the lookup lists it: its record ID and text.
    rr::Choice record;
    std::optional<plx::test::OtherProgramsLogLock> lock;
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_P(HeldStoreLookupTest, APickerOverAHeldStoreSaysItIsInUseAndRetryPicksOnceLetGo) {
    {
        holdSeededStore();
        openVisit();
        if (std::get<1>(GetParam())) openRow();
        EXPECT_EQ(fieldReads(), "");

        auto picker = tapLookup();
        ASSERT_TRUE(picker);
        waitForAnswer(*picker);
        const auto said = picker->contentMessage().value_or("");
        EXPECT_THAT(said, HasSubstr(rr::sqliteBusyMessage));
        EXPECT_THAT(said, Not(HasSubstr("locking protocol")));
        EXPECT_THAT(driver->visibleTexts(), Contains(said));
        EXPECT_THAT(driver->visibleTexts(), Not(Contains("An error occurred. Please try again.")));
        ASSERT_TRUE(picker->retryButton());
        EXPECT_TRUE(driver->isVisible(*picker->retryButton()));
        EXPECT_EQ(picker->presenter()->numberOfRows(), 0);
        // Under the picker the field reads as it did.
        EXPECT_EQ(fieldReads(), "");

        // Let go: Retry asks the store again and the records are listed.
        lock.reset();
        auto retried = driver->tap(*picker->retryButton());
        ASSERT_TRUE(retried) << retried.message();
        waitForAnswer(*picker);
        EXPECT_FALSE(picker->contentMessage()) << *picker->contentMessage();
        EXPECT_FALSE(driver->isVisible(*picker->retryButton()));
        ASSERT_GT(picker->presenter()->numberOfRows(), 0);
        pickFirstRow(*picker);
    }
}

// A search in a lookup's picker, on the phone and the tablet, left to right
// and right to left. The picker is opened while the store is free, so its
// first page lists the work orders; the search is then made while another
// program holds the store.
class HeldStoreSearchTest : public HeldStoreLookupTest {
protected:
    void SetUp() override {
        HeldStoreLookupTest::SetUp();
        if (std::get<1>(GetParam()))
            UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
    }
    void TearDown() override {
        HeldStoreLookupTest::TearDown();
        UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::leftToRight);
    }
    // The picker opened over the free store, its first page listed.
    std::shared_ptr<plexora::LookUpChoiceSelectionViewController> openSearchablePicker() {
        seedStore();
        if (HasFatalFailure()) return nullptr;
        openVisit();
        auto picker = tapLookup();
        if (!picker) return nullptr;
        waitForAnswer(*picker);
        auto& presenter = *picker->presenter();
        EXPECT_TRUE(presenter.searchBarInstalled()) << "the work orders cannot be searched\n"
                                                    << driver->dump();
        // Pages remain, so a text searches the store.
        EXPECT_FALSE(presenter.viewModelForRow(presenter.numberOfRows() - 1)) << "every work order listed";
        if (::testing::Test::HasFailure()) return nullptr;
        return picker;
    }
    // A text the seeded work order's text holds, long enough to search the store.
    std::string searchText() const { return record.value.substr(0, 4); }
    UIKit::UITextField& searchField(plexora::LookUpChoiceSelectionViewController& picker) {
        return *picker.searchBar()->searchTextFieldPtr();
    }
    void type(plexora::LookUpChoiceSelectionViewController& picker, const std::string& text) {
        auto typed = driver->typeInto(searchField(picker), text);
        EXPECT_TRUE(typed) << typed.message();
    }
    // Typed and taken back, as a person who mistypes: the same text searched again.
    void retype(plexora::LookUpChoiceSelectionViewController& picker) {
        type(picker, "x");
        ASSERT_TRUE(searchField(picker).deleteBackward());
    }
    // Past the search's pause, then the main loop stepped until `answered`.
    void waitFor(const std::function<bool()>& answered, const char* what) {
        advance(plexora::LookUpChoiceSelectionPresenter::searchDelay + 0.1);
        Foundation::RunLoop::main().runUntil(
            [&] {
                driver->pump();
                return answered();
            },
            60);
        ASSERT_TRUE(answered()) << what << "\n" << driver->dump();
        settle();
    }
    static bool saysInUse(plexora::LookUpChoiceSelectionViewController& picker) {
        return picker.contentMessage().value_or("").find(rr::sqliteBusyMessage) != std::string::npos;
    }
    // Rows listed, none the loader's, and no words over them.
    static bool listsRows(plexora::LookUpChoiceSelectionViewController& picker) {
        const auto rows = picker.presenter()->numberOfRows();
        return rows > 0 && picker.presenter()->viewModelForRow(0) && !picker.contentMessage();
    }
    // What the person sees of a failed search: the store's words with Retry,
    // no rows, and the text as typed.
    void expectFailureShown(plexora::LookUpChoiceSelectionViewController& picker, const std::string& typed) {
        const auto said = picker.contentMessage().value_or("");
        EXPECT_THAT(said, HasSubstr(rr::sqliteBusyMessage));
        EXPECT_THAT(said, Not(HasSubstr("locking protocol")));
        EXPECT_THAT(driver->visibleTexts(), Contains(said));
        EXPECT_THAT(driver->visibleTexts(), Not(Contains("No data available.")));
        ASSERT_TRUE(picker.retryButton());
        EXPECT_TRUE(driver->isVisible(*picker.retryButton()));
        EXPECT_EQ(picker.presenter()->numberOfRows(), 0) << "rows listed as if the search had found them";
        EXPECT_EQ(searchField(picker).text(), typed);
    }
};

TEST_P(HeldStoreSearchTest, AFailedSearchSaysWhatAFailedPageSaysKeepsItsTextAndRetries) {
    auto picker = openSearchablePicker();
    ASSERT_TRUE(picker);
    const auto typed = searchText();
    holdStore();
    type(*picker, typed);
    waitFor([&] { return saysInUse(*picker); }, "the failed search never said so");
    expectFailureShown(*picker, typed);
    EXPECT_EQ(fieldReads(), "");

    // Let go: Retry searches the same text again and lists what it finds.
    lock.reset();
    auto retried = driver->tap(*picker->retryButton());
    ASSERT_TRUE(retried) << retried.message();
    waitFor([&] { return listsRows(*picker); }, "the retried search listed nothing");
    EXPECT_FALSE(driver->isVisible(*picker->retryButton()));
    EXPECT_EQ(searchField(*picker).text(), typed);
    const auto first = picker->presenter()->viewModelForRow(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(Foundation::Strings::localizedStandardContains(first->value, typed)) << first->value;

    // A search that succeeds and finds nothing still says there is nothing, without a retry.
    type(*picker, "qqzz");
    waitFor([&] { return picker->contentMessage().has_value(); }, "an empty search said nothing");
    EXPECT_EQ(picker->contentMessage(), "No data available.");
    EXPECT_FALSE(picker->retryButton() && driver->isVisible(*picker->retryButton()));

    // Back to the text: its results come, and a tap picks one.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(searchField(*picker).deleteBackward());
    waitFor([&] { return listsRows(*picker); }, "the text's results did not come back");
    pickFirstRow(*picker);
}

// The same text searched twice, the first answer held back until the second
// has been shown: a failure after found rows, rows after a failure. The
// late one never replaces what the screen says of the later search.
class LateSearchAnswerTest : public HeldStoreSearchTest {
protected:
    void lateAnswerTrial(bool earlierFails) {
        auto picker = openSearchablePicker();
        ASSERT_TRUE(picker);
        const auto typed = searchText();
        faults::FaultyCore core;
        if (earlierFails) holdStore();
        core.set("fetchChoices", faults::Fault::late);
        type(*picker, typed);
        waitFor([&] { return core.lateAnswers() == 1; }, "the earlier search was not answered");
        core.set("fetchChoices", faults::Fault::none);
        if (earlierFails)
            lock.reset();
        else
            holdStore();
        retype(*picker);
        if (earlierFails)
            waitFor([&] { return listsRows(*picker); }, "the later search listed nothing");
        else
            waitFor([&] { return saysInUse(*picker); }, "the later search's failure was not said");
        const auto rows = picker->presenter()->numberOfRows();
        const auto said = picker->contentMessage();

        lock.reset();
        core.releaseLate();
        settle();
        EXPECT_EQ(picker->presenter()->numberOfRows(), rows);
        EXPECT_EQ(picker->contentMessage(), said);
        if (earlierFails)
            EXPECT_FALSE(picker->retryButton() && driver->isVisible(*picker->retryButton()));
        else
            expectFailureShown(*picker, typed);
    }
};

TEST_P(LateSearchAnswerTest, AnEarlierSearchsLateFailureLeavesTheLatersRows) {
    lateAnswerTrial(true);
}

TEST_P(LateSearchAnswerTest, AnEarlierSearchsLateRowsLeaveTheLatersFailure) {
    lateAnswerTrial(false);
}

// A record's edit opened while the store is held reads the record off the
// main thread: the screen says the store is in use, in the store's words.
class HeldStoreEditTest : public HeldStoreLookupTest {};

TEST_P(HeldStoreEditTest, ARecordsEditOverAHeldStoreSaysItIsInUse) {
    holdSeededStore();
    screen = openRecordEdit("field_service", "Add_Work_Order", "All_Work_Orders", record.key);
    ASSERT_TRUE(screen);
    Foundation::RunLoop::main().runUntil(
        [&] {
            driver->pump();
            for (const auto& text : driver->visibleTexts())
                if (text.find(rr::sqliteBusyMessage) != std::string::npos) return true;
            return false;
        },
        60);
    const auto shown = driver->visibleTexts();
    EXPECT_THAT(shown, Contains(HasSubstr(rr::sqliteBusyMessage))) << driver->dump();
    EXPECT_THAT(shown, Not(Contains(HasSubstr("locking protocol"))));
    EXPECT_THAT(shown, Not(Contains(record.value))) << "the record shown though the store is held";
}

// The every-field form signed and sent while another program holds the
// store, as the shipped scripts send it: Submit says the store is in use, in
// the store's words, as every other road does, never a bare "an error
// occurred" (the signature's upload met the held store first).
class HeldStoreSubmitTest : public HeldStoreLookupTest {};

TEST_P(HeldStoreSubmitTest, TheEveryFieldFormsSubmitOverAHeldStoreSaysItIsInUse) {
    seedStore();
    if (HasFatalFailure()) return;
    holdStore();
    if (HasFatalFailure()) return;
    screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    advance(2);
    settle();
    scrollToEnd(*screen->tableView());
    settle();
    auto* signature = driver->findViewByAccessibilityId("Value: Signature *");
    ASSERT_TRUE(signature) << driver->dump();
    auto& table = *screen->tableView();
    table.scrollRectToVisible(signature->convert(signature->bounds(), &table), false);
    settle();
    ASSERT_TRUE(driver->tap(*driver->findViewByAccessibilityId("Value: Signature *")));
    advance(1);
    auto* pad = driver->findViewByClass("SignatureView");
    ASSERT_TRUE(pad) << driver->dump();
    ASSERT_TRUE(driver->drag(*pad, {90, 20}, {}, 3));
    ASSERT_TRUE(driver->tapBarButton(plexora::KQLocalizedString("ui.label.done")));
    advance(1);
    settle();
    tapSubmit();
    Foundation::RunLoop::main().runUntil(
        [&] {
            driver->pump();
            for (const auto& text : driver->visibleTexts())
                if (text.find(rr::sqliteBusyMessage) != std::string::npos ||
                    text.find("An error occurred") != std::string::npos)
                    return true;
            return false;
        },
        90);
    const auto shown = driver->visibleTexts();
    EXPECT_THAT(shown, Contains(HasSubstr(rr::sqliteBusyMessage))) << ::testing::PrintToString(shown);
    EXPECT_THAT(shown, Not(Contains(HasSubstr("An error occurred")))) << ::testing::PrintToString(shown);
}

INSTANTIATE_TEST_SUITE_P(Devices, HeldStoreSubmitTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(false)),
                         [](const auto& device) { return std::get<0>(device.param) ? "Tablet" : "Phone"; });

INSTANTIATE_TEST_SUITE_P(DevicesAndRows, HeldStoreLookupTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& device) {
                             return std::string(std::get<0>(device.param) ? "Tablet" : "Phone") +
                                    (std::get<1>(device.param) ? "SubFormRow" : "Form");
                         });

std::string deviceAndDirection(const ::testing::TestParamInfo<std::tuple<bool, bool>>& device) {
    return std::string(std::get<0>(device.param) ? "Tablet" : "Phone") +
           (std::get<1>(device.param) ? "RightToLeft" : "LeftToRight");
}

INSTANTIATE_TEST_SUITE_P(DevicesAndDirections, HeldStoreSearchTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), deviceAndDirection);
INSTANTIATE_TEST_SUITE_P(DevicesAndDirections, LateSearchAnswerTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), deviceAndDirection);

INSTANTIATE_TEST_SUITE_P(Devices, HeldStoreEditTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(false)),
                         [](const auto& device) { return std::get<0>(device.param) ? "Tablet" : "Phone"; });

}  // namespace heldstorelookup
