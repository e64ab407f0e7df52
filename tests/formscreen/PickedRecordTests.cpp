// The work order a person picks in a lookup is the one the record, its edit
// and a resumed draft give back, though a score of work orders share its
// problem text (and its technician, in a multiple lookup): the list shows the
// text as before, and the picker opened again ticks the rows that were
// picked, not others of the same text.

#include "FormScreenFixture.h"

#include "BuildPaths.h"
#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionPresenter.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace pickedrecord {

using namespace formscreen;
namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;

const std::string kLeak = "Leak under the kitchen sink";
const std::string kChen = "Chen Wei";

// A lookup of the form: its name on screen and its link name.
struct Lookup {
    const char* name;
    const char* linkName;
};
const Lookup kWorkOrder{"Work order", "work_order"};
const Lookup kCrew{"Crew", "skills"};

class PickedRecordTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (GetParam()) useTablet();
        // The every-field form with nothing required, and a report over it.
        scratch = fs::temp_directory_path() / ("plx-picked-record-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        const auto sample = scratch / "sample";
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", sample, fs::copy_options::recursive);
        const auto app = sample / "apps" / "plexora_demo" / "field_catalog";
        auto form = [&] {
            std::ifstream in(app / "forms" / "every_field.json");
            return nlohmann::json::parse(in);
        }();
        for (auto& field : form["fields"]) {
            field.erase("required");
            // The skills become a multiple lookup of the work orders' technicians.
            if (field["linkName"] == "skills")
                field = nlohmann::json::parse(R"({"type": "multiselect", "linkName": "skills",
                    "displayName": "Crew", "lookup": {"form": "Add_Work_Order", "formDisplayName":
                    "Add Work Order", "application": "field_service", "displayField": "Technician"}})");
        }
        std::ofstream(app / "forms" / "every_field.json") << form.dump();
        fs::create_directories(app / "reports");
        std::ofstream(app / "reports" / "All_Fields.json")
            << R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field",
                  "columns": [{"linkName": "work_order", "displayName": "Work order", "type": 0},
                              {"linkName": "skills", "displayName": "Crew", "type": 0}]})";
        fs::create_directories(scratch / "data");
        RR::ServiceLocator::setDefaultBackendFolders(sample, scratch / "data");
    }
    void TearDown() override {
        screen.reset();
        FormScreenFixture::TearDown();
        fs::remove_all(scratch);
    }
    void openNew() {
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
        advance(1);
        settle();
    }
    // The record's form as its report's edit action opens it.
    void openForEdit(const std::string& recordID) {
        screen.reset();
        screen = openRecordEdit("field_catalog", "every_field", "All_Fields", recordID);
        ASSERT_TRUE(screen);
        advance(1);
        settle();
    }
    plexora::ChoiceCell* cellOf(const Lookup& lookup) {
        auto& table = *screen->tableView();
        driver->scrollToTop(table);
        for (int step = 0; step < 60; ++step) {
            auto* found = driver->findView([&](const UIKit::UIView& view) {
                const auto* cell = dynamic_cast<const plexora::ChoiceCell*>(&view);
                return cell && cell->viewModel() && cell->viewModel()->displayName() == lookup.name;
            });
            if (found && driver->isVisible(*found)) {
                const auto rect = driver->visibleRect(*found);
                driver->scroll(table, {0, std::max(0.0, table.contentOffset().y + rect.origin.y - 200)});
                return dynamic_cast<plexora::ChoiceCell*>(found);
            }
            driver->scroll(table, {0, table.contentOffset().y + 120});
        }
        ADD_FAILURE() << "no field " << lookup.name;
        return nullptr;
    }
    // What the field reads.
    std::string shown(const Lookup& lookup = kWorkOrder) {
        auto* cell = cellOf(lookup);
        if (!cell) return "?";
        return cell->choicePlaceHolderLabel()->isHidden() ? cell->choiceLabel()->text() : "";
    }
    // The lookup's picker, opened with a tap on the field.
    std::shared_ptr<plexora::LookUpChoiceSelectionViewController> openLookup(
        const Lookup& lookup = kWorkOrder) {
        auto* cell = cellOf(lookup);
        if (!cell) return nullptr;
        auto tapped = driver->tap(*cell->inputContentFocusView());
        EXPECT_TRUE(tapped) << tapped.message();
        advance(1);
        settle();
        auto picker = openPicker();
        if (!picker) ADD_FAILURE() << "no lookup picker\n" << driver->dump();
        return picker;
    }
    // The picker searched, as the server finds the records.
    void search(plexora::LookUpChoiceSelectionViewController& picker, const std::string& text) {
        auto typed = driver->typeInto(*picker.searchBar()->searchTextFieldPtr(), text);
        EXPECT_TRUE(typed) << typed.message();
        advance(0.6);
        settle();
    }
    std::shared_ptr<plexora::LookUpChoiceSelectionViewController> openPicker() {
        return presentedLookupPicker();
    }
    // The rows of the picker, each its record's key, and the rows a tick marks.
    struct Rows {
        std::vector<std::string> keys;
        std::vector<long> ticked;
    };
    Rows rows(plexora::LookUpChoiceSelectionViewController& picker) {
        Rows out;
        auto& table = picker.tableView();
        auto& presenter = *picker.presenter();
        for (long row = 0; row < presenter.numberOfRows(); ++row) {
            const auto choice = presenter.viewModelForRow(row);
            out.keys.push_back(choice ? choice->key : "(loading)");
            if (!choice) continue;
            // A page that comes in as the row shows reloads the rows: the row is
            // looked for again where it is then.
            std::shared_ptr<plexora::ChoiceSelectionCell> cell;
            for (int attempt = 0; attempt < 3 && !cell; ++attempt) {
                table.scrollToRow(UIKit::IndexPath::forRow(row, 0), UIKit::UITableViewScrollPosition::middle,
                                  false);
                settle();
                driver->pump();
                cell = std::dynamic_pointer_cast<plexora::ChoiceSelectionCell>(
                    table.cellForRow(UIKit::IndexPath::forRow(row, 0)));
            }
            EXPECT_TRUE(cell) << "row " << row;
            if (cell && cell->iconType().isSelected) out.ticked.push_back(row);
        }
        return out;
    }
    // Picks the rows of a search whose rows all read `text`, tapped in turn;
    // answers their records' keys.
    std::vector<std::string> pick(const Lookup& lookup, const std::string& text, std::vector<long> picked) {
        auto picker = openLookup(lookup);
        if (!picker) return {};
        search(*picker, text);
        const auto listed = rows(*picker);
        std::vector<std::string> keys;
        for (long r = 0; r < static_cast<long>(listed.keys.size()); ++r)
            if (auto choice = picker->presenter()->viewModelForRow(r)) {
                EXPECT_EQ(choice->value, text);
            }
        for (const long row : picked) {
            EXPECT_GT(static_cast<long>(listed.keys.size()), row + 1) << "a few alike to choose among";
            if (static_cast<long>(listed.keys.size()) <= row) return {};
            auto tapped = driver->tapCell(picker->tableView(), 0, row);
            EXPECT_TRUE(tapped) << tapped.message();
            advance(1);
            settle();
            keys.push_back(listed.keys[static_cast<std::size_t>(row)]);
        }
        // A single pick closes the picker; a multiple one is closed as the
        // sheet's drag or a tap beside the pop-over closes it.
        if (auto open = openPicker()) {
            open->dismiss(nullptr);
            advance(1);
            settle();
        }
        EXPECT_FALSE(openPicker());
        return keys;
    }
    // The picker opened again ticks the picked records' rows alone, among
    // every work order listed once, and among those of the search.
    void expectTicked(const Lookup& lookup, const std::string& text, std::vector<std::string> keys) {
        auto picker = openLookup(lookup);
        ASSERT_TRUE(picker);
        std::sort(keys.begin(), keys.end());
        for (const bool searched : {false, true}) {
            SCOPED_TRACE(searched ? "searched" : "every work order");
            if (searched) search(*picker, text);
            const auto listed = rows(*picker);
            const std::set<std::string> once(listed.keys.begin(), listed.keys.end());
            EXPECT_EQ(once.size(), listed.keys.size()) << "a record listed twice";
            if (!searched) {
                EXPECT_EQ(once.size(), 300u) << "the seeded work orders, all of them";
            }
            std::vector<std::string> ticked;
            for (const long row : listed.ticked) ticked.push_back(listed.keys[static_cast<std::size_t>(row)]);
            std::sort(ticked.begin(), ticked.end());
            EXPECT_EQ(ticked, keys);
        }
        // Closed as the sheet's drag or a tap beside the pop-over closes it.
        picker->dismiss(nullptr);
        advance(1);
        settle();
    }
    // The keys of the records the form holds chosen.
    std::vector<std::string> heldKeys(const Lookup& lookup = kWorkOrder) {
        const auto form = screen->presenter()->interactor()->form();
        const auto field = form ? form->getField(lookup.linkName) : nullptr;
        std::vector<std::string> keys;
        if (const auto* single = dynamic_cast<const RR::SingleSelectChoiceFieldProtocol*>(field.get());
            single && single->choiceValue().selectedChoice)
            keys.push_back(single->choiceValue().selectedChoice->key);
        if (const auto* multi = dynamic_cast<const RR::MultiSelectChoiceFieldProtocol*>(field.get()))
            for (const auto& choice : multi->choiceValue().selectedChoices) keys.push_back(choice.key);
        return keys;
    }
    void tapFooter(const std::string& title) {
        scrollToEnd(*screen->tableView());
        auto tapped = driver->tapButton(title);
        ASSERT_TRUE(tapped) << tapped.message() << "\n" << driver->dump();
        advance(3);
        settle();
    }
    // The records of the form: ID and the lookup's stored text.
    std::vector<std::pair<std::string, std::string>> storedRecords(const Lookup& lookup = kWorkOrder) {
        std::vector<std::pair<std::string, std::string>> out;
        auto records =
            RR::ServiceLocator::defaultBackend()->formRecords("plexora_demo", "field_catalog", "every_field");
        if (!records) return out;
        for (const auto& [id, values] : *records)
            for (const auto& [column, text] : values)
                if (column == lookup.linkName) out.emplace_back(id, text);
        return out;
    }

    fs::path scratch;
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_P(PickedRecordTest, TheRecordAndItsEditGiveBackTheLeakThatWasPicked) {
    openNew();
    const auto picked = pick(kWorkOrder, kLeak, {2});
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(shown(), kLeak);
    tapFooter("Submit");
    const auto records = storedRecords();
    ASSERT_EQ(records.size(), 1u) << driver->dump();
    EXPECT_EQ(records[0].second, kLeak) << "the report shows the text as before";

    for (const char* pass : {"opened", "saved untouched and opened again"}) {
        SCOPED_TRACE(pass);
        openForEdit(records[0].first);
        EXPECT_EQ(shown(), kLeak);
        EXPECT_EQ(heldKeys(), picked);
        expectTicked(kWorkOrder, kLeak, picked);
        tapFooter("Submit");
    }
}

TEST_P(PickedRecordTest, AMultipleLookupGivesBackTheNamesakesThatWerePicked) {
    openNew();
    const auto picked = pick(kCrew, kChen, {1, 3});
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(shown(kCrew), kChen + ", " + kChen);
    tapFooter("Submit");
    const auto records = storedRecords(kCrew);
    ASSERT_EQ(records.size(), 1u) << driver->dump();
    EXPECT_EQ(records[0].second, kChen + ", " + kChen);

    openForEdit(records[0].first);
    EXPECT_EQ(shown(kCrew), kChen + ", " + kChen);
    EXPECT_EQ(heldKeys(kCrew), picked);
    expectTicked(kCrew, kChen, picked);
}

TEST_P(PickedRecordTest, ADraftResumedGivesBackTheLeakThatWasPickedUpToItsRecord) {
    openNew();
    const auto picked = pick(kWorkOrder, kLeak, {3});
    ASSERT_EQ(picked.size(), 1u);
    tapFooter("Save as Draft");

    // The form opened afresh, the draft chosen from its listing.
    openNew();
    auto listed = driver->tapBarButton("show_drafts");
    ASSERT_TRUE(listed) << listed.message();
    advance(1);
    settle();
    auto chosen = driver->tapText(kLeak);
    ASSERT_TRUE(chosen) << chosen.message() << "\n" << driver->dump();
    advance(1);
    settle();
    EXPECT_EQ(shown(), kLeak);
    EXPECT_EQ(heldKeys(), picked);
    expectTicked(kWorkOrder, kLeak, picked);

    tapFooter("Submit");
    const auto records = storedRecords();
    ASSERT_EQ(records.size(), 1u) << driver->dump();
    openForEdit(records[0].first);
    EXPECT_EQ(heldKeys(), picked);
}

// A record stored before its choices were kept beside its text: the edit
// shows the text, and its picker lists every work order, the first one too,
// once, ticking none of the leaks it cannot tell apart.
TEST_P(PickedRecordTest, AnEditOfARecordKeptAsTextAloneListsEveryWorkOrderOnce) {
    const RR::Component form(RR::Application::minimal("plexora_demo", "field_catalog"), "every_field",
                             "Every Field", RR::ComponentType::form, false, RR::ThemeColor{}, std::nullopt,
                             std::nullopt, std::nullopt);
    auto id = RR::ServiceLocator::defaultBackend()->insertRecord(form, {{"work_order", kLeak}});
    ASSERT_TRUE(id);
    openForEdit(*id);
    EXPECT_EQ(shown(), kLeak);
    auto picker = openLookup();
    ASSERT_TRUE(picker);
    const auto listed = rows(*picker);
    const std::set<std::string> once(listed.keys.begin(), listed.keys.end());
    EXPECT_EQ(once.size(), listed.keys.size()) << "a row listed twice";
    EXPECT_EQ(once.size(), 300u);
    EXPECT_TRUE(listed.ticked.empty());
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PickedRecordTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace pickedrecord
