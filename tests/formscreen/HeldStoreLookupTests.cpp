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
#include "support/OtherProgramsLock.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/RunLoop.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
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
        driver->pump();
        auto picker = presentedLookupPicker();
        if (!picker) ADD_FAILURE() << "no lookup picker\n" << driver->dump();
        return picker;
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
        const auto first = picker->presenter()->viewModelForRow(0);
        ASSERT_TRUE(first);

        auto picked = driver->tapCell(picker->tableView(), 0, 0);
        ASSERT_TRUE(picked) << picked.message();
        advance(1);
        settle();
        EXPECT_EQ(fieldReads(), first->value) << "the picked work order is not shown";
    }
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

INSTANTIATE_TEST_SUITE_P(DevicesAndRows, HeldStoreLookupTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()), [](const auto& device) {
                             return std::string(std::get<0>(device.param) ? "Tablet" : "Phone") +
                                    (std::get<1>(device.param) ? "SubFormRow" : "Form");
                         });

INSTANTIATE_TEST_SUITE_P(Devices, HeldStoreEditTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(false)),
                         [](const auto& device) { return std::get<0>(device.param) ? "Tablet" : "Phone"; });

}  // namespace heldstorelookup
