// The choice picker as a person uses it: a tap on a choice field opens its
// choices in the sheet, a tap on a choice picks it, and the form holds it;
// searching, selecting all and the sheet's drags.

#include "FormScreenFixture.h"

#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionFooterButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionViewController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Form/LiveForm/ChildScreens/CountrySelection/CountrySelectionViewController.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionRouter.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"
#include "Form/LiveForm/ChildScreens/PhoneCodeSelection/PhoneCodeSelectionViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "Report/Search/SearchController/SearchPresenter.h"
#include "Report/Search/SearchController/SearchRouter.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Column.h"

#include "UIKit/Keyboard.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <functional>

namespace choicepicker {

using namespace formscreen;
using plexora::ChoiceCell;
using plexora::ChoiceModel;
using plexora::ChoiceModels;
using plexora::ChoiceSelectionNavigationController;
using plexora::ChoiceSelectionViewController;
using plexora::DraggableViewController;
using plexora::FieldViewModel;

// What a picker row reads: its choice text.
std::string rowText(UIKit::UITableViewCell& cell) {
    // The cell's type decides where its text is read: a default picker cell keeps it in its own
    // choice label, another cell type in the stock text label. tapRow compares this result with
    // the wanted text, so a row type that shows its text elsewhere would not be found.
    if (const auto* row = dynamic_cast<const plexora::DefaultChoiceSelectionCell*>(&cell))
        return row->choiceLabel().text();
    return cell.textLabel()->text();
}

// The floating button's text in the picker's frame.
std::string floatingText(plexora::ChoiceSelectionTableAdapter& picker) {
    // A picker outside a frame yields a marker text, so a comparison fails with a readable message
    // instead of a null dereference.
    auto frame = picker.choiceSelectionNavigationController();
    return frame ? frame->floatingButton().textLabel().text() : "(no frame)";
}

// The owner a picker reports to, on its own.
class RecordingOwner : public plexora::ChoiceSelectionDelegate {
public:
    // Fixed to the compact mode; ToolTipOwner overrides it again to try both modes.
    plexora::FormViewMode viewMode() const override { return plexora::FormViewMode::compact; }
    void didSelectChoice(const std::optional<ChoiceModel>& choice, const FieldViewModel&) override {
        // A cleared single selection arrives as an empty optional and is recorded as "(none)",
        // which keeps it apart from a choice whose value is the empty string.
        reports.push_back(choice ? choice->value : "(none)");
    }
    void didSelectChoices(const ChoiceModels& choices, const FieldViewModel&) override {
        // Values are joined in the order the picker hands them over and set in brackets, so a
        // report of several differs from a single pick: Fig then Apple gives "[Fig,Apple]", and an
        // emptied selection gives "[]".
        std::string all;
        for (const auto& c : choices) all += (all.empty() ? "" : ",") + c.value;
        reports.push_back("[" + all + "]");
    }
    // Oldest first. Tests read the last entry for the newest state and the size to prove that a
    // step reported nothing.
    std::vector<std::string> reports;
};

// Drives the pickers over the real form. open() has to run before the other helpers, since they
// reach the form through the screen it sets. Some tests go through the form's own fields, others
// build a picker alone from withChoices and act as its owner.
class ChoicePickerTest : public FormScreenFixture {
protected:
    // Returns void because gtest's ASSERT macros need that. The scroll to the top gives each test
    // the same starting position on the form.
    void open() {
        screen = openForm("field_catalog", "every_field", "Every field");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    // The screen hands out its presenter by a more general type; the cast reaches the data source
    // and the interactor, which withChoices and stored need. It gives null if the presenter is of
    // another kind.
    std::shared_ptr<plexora::FormPresenter> presenter() {
        return std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    // Walks down the form to find the field: back to the top, then up to 40 looks with a scroll of
    // 120 after each miss, 4800 in all. The pointer is borrowed from the table, and a pick
    // rebuilds the field's row, so ask again after a change instead of keeping it.
    ChoiceCell* cellOf(const std::string& name) {
        auto& table = *screen->tableView();
        driver->scrollToTop(table);
        for (int step = 0; step < 40; ++step) {
            auto* found = driver->findView([&](const UIKit::UIView& view) {
                const auto* cell = dynamic_cast<const ChoiceCell*>(&view);
                // Matches the name a person reads, such as "Priority", while stored and
                // withChoices take the link name, "priority". A cell without a view model is
                // passed over before its name is asked for.
                return cell && cell->viewModel() && cell->viewModel()->displayName() == name;
            });
            if (found && driver->isVisible(*found)) {
                const auto rect = driver->visibleRect(*found);
                const auto offset = table.contentOffset();
                // Brings the cell's top to about 200 so that the whole row can be tapped. With the
                // offset at 300 and the top at 500, the new offset is 300 + 500 - 200 = 600. For a
                // field near the top, 0 + 120 - 200 would be negative and is held at 0.
                driver->scroll(table, {offset.x, std::max(0.0, offset.y + rect.origin.y - 200)});
                return dynamic_cast<ChoiceCell*>(found);
            }
            const auto offset = table.contentOffset();
            driver->scroll(table, {offset.x, offset.y + 120});
        }
        // Records the failure without leaving the function, as ASSERT cannot be used where a value
        // is returned. Callers still have to check for null.
        ADD_FAILURE() << "no cell for " << name;
        return nullptr;
    }
    std::string shown(const std::string& name) {
        auto* cell = cellOf(name);
        if (!cell) return "?";
        // The placeholder's visibility decides whether the field counts as empty, so text left
        // over in the choice label of an empty field is not mistaken for a value. A missing cell
        // reads "?", with the failure already recorded by cellOf.
        return cell->choicePlaceHolderLabel()->isHidden() ? cell->choiceLabel()->text() : "[placeholder]";
    }
    // Opens the field's picker with a tap on its value.
    std::shared_ptr<ChoiceSelectionViewController> openPicker(const std::string& name) {
        auto* cell = cellOf(name);
        if (!cell) return nullptr;
        // The tap goes to the value's own view inside the cell, as a finger would, so the route
        // from the form to the picker is tested as well.
        auto tapped = driver->tap(*cell->inputContentFocusView());
        EXPECT_TRUE(tapped) << tapped.message();
        advance(1);
        auto sheet = std::dynamic_pointer_cast<DraggableViewController>(driver->presentedController());
        if (!sheet) return nullptr;
        // The sheet's first child is the navigation frame, and the frame's root is the picker.
        // Each cast gives null when another kind of screen came up, so callers assert on the
        // result.
        auto frame =
            std::dynamic_pointer_cast<ChoiceSelectionNavigationController>(sheet->children().front());
        return frame ? std::dynamic_pointer_cast<ChoiceSelectionViewController>(frame->rootViewController())
                     : nullptr;
    }
    // Taps the picker's row that shows the text.
    testing::AssertionResult tapRow(const std::string& text) {
        auto sheet = std::dynamic_pointer_cast<DraggableViewController>(driver->presentedController());
        // The form behind the sheet has a table too, so the search accepts only a table that is on
        // the window and lies inside the presented sheet's view.
        auto* table = sheet ? dynamic_cast<UIKit::UITableView*>(driver->findView([&](const UIKit::UIView& v) {
            return dynamic_cast<const UIKit::UITableView*>(&v) && v.window() &&
                   v.isDescendant(sheet->view().get());
        }))
                            : nullptr;
        if (!table) return testing::AssertionFailure() << "no picker on screen";
        long row = -1;
        // The loop does not stop at the first hit, so among rows with the same text the last one
        // is tapped. A row for which the table gives no cell is skipped, so the wanted row has to
        // be one it does give a cell for.
        for (long r = 0; r < table->numberOfRows(0); ++r)
            if (auto cell = table->cellForRow(UIKit::IndexPath::forRow(r, 0)); cell && rowText(*cell) == text)
                row = r;
        if (row < 0) return testing::AssertionFailure() << "no row " << text;
        auto result = driver->tapCell(*table, 0, row);
        if (result) return testing::AssertionSuccess();
        // Adds the driver's dump to its reason, as the bare reason does not show what was on
        // screen when the tap failed.
        return testing::AssertionFailure() << result.message() << "\n" << driver->dump();
    }
    std::vector<std::string> rows(ChoiceSelectionViewController& picker) {
        std::vector<std::string> out;
        // Reads the presenter instead of the cells, so rows outside the visible part count too. A
        // chosen row gets " *" after its text, as in "High *", and the row for another choice
        // reads as an empty string until a text is typed.
        for (long row = 0; row < picker.presenter()->numberOfRows(); ++row) {
            const auto choice = picker.presenter()->cellForRow(row);
            out.push_back(choice->value + (choice->selected ? " *" : ""));
        }
        return out;
    }
    // A copy of a field's view model with other choices.
    FieldViewModel withChoices(const std::string& linkName, const std::vector<std::string>& values,
                               bool allowOther = false) {
        // Starts from the real field, so its link name, kind and single or multiple selection stay
        // true to the form. The form itself is not changed by what is set on the copy.
        FieldViewModel model = presenter()->dataSource()->getViewModel(FieldAccessPath::field(linkName));
        auto* field = model.mutateAs<plexora::ChoiceViewModelProtocol>();
        ChoiceModels choices;
        for (const auto& value : values) {
            ChoiceModel c;
            // Keys are made from the values, "Low" becoming "k_Low". They differ from the form's
            // own keys, such as "low", and two equal values would share one key.
            c.key = "k_" + value;
            c.value = value;
            choices.push_back(c);
        }
        field->manager.otherChoiceInfo.allow = allowOther;
        field->setChoiceModels(choices);
        // Drops the picks copied from the form; Skills, for one, comes with Electrical already
        // chosen, and that would turn up in the reports of a list that does not contain it.
        field->setSelectedChoiceModels({});
        return model;
    }
    std::string stored(const std::string& linkName) {
        const auto form = presenter()->interactor()->form();
        const auto field = form ? form->getField(linkName) : nullptr;
        if (!field) return "?";
        // The value is kept in a local because the pointers taken from it below point into it.
        const auto value = field->getValue();
        // Returns keys, where shown() returns the text on screen; a test that compares both
        // catches a view and a form that disagree. No selection gives "", while a missing field or
        // a field of another kind gives "?".
        if (const auto* single = value.as<RIRavaRodidirov::SingleSelectChoiceFieldValue>())
            return single->selectedChoice ? single->selectedChoice->key : "";
        if (const auto* multi = value.as<RIRavaRodidirov::MultiSelectChoiceFieldValue>()) {
            std::string all;
            // Keys stay in the order of the selection, not of the list, so "pl,el" and "el,pl" are
            // different results and the tests rely on it.
            for (const auto& c : multi->selectedChoices) all += (all.empty() ? "" : ",") + c.key;
            return all;
        }
        return "?";
    }

    // The field's tool tip as a person reads it under the picker's bar.
    bool toolTipShown(const std::string& tip) {
        // The whole text has to match; a label that merely contains the tip does not count.
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), tip) != texts.end();
    }

    // Set by open() and replaced when a test opens the form again.
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(ChoicePickerTest, ATapOnADropDownOpensItsChoicesAndATapOnAChoicePicksItAndCloses) {
    open();
    // Fixes the starting value, since the marked row expected below and the change to "Low" mean
    // something only if High was chosen before.
    EXPECT_EQ(shown("Priority"), "High");
    auto picker = openPicker("Priority");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "Priority");
    EXPECT_EQ(rows(*picker), (std::vector<std::string>{"Low", "High *", ""}));  // the other row last
    ASSERT_TRUE(tapRow("Low"));
    advance(1);
    // The pick is checked in three places: the sheet is gone, the form holds the key, and the
    // field shows the text. Any one of them could be right while another lags behind.
    EXPECT_EQ(driver->presentedController(), nullptr);
    EXPECT_EQ(stored("priority"), "low");
    EXPECT_EQ(shown("Priority"), "Low");

    // Tapping the chosen choice again clears the field.
    picker = openPicker("Priority");
    ASSERT_TRUE(picker);
    ASSERT_TRUE(tapRow("Low"));
    advance(1);
    // The form holds no key and the field falls back to its placeholder; a drop-down keeps no
    // choice that cannot be taken back.
    EXPECT_EQ(stored("priority"), "");
    EXPECT_EQ(shown("Priority"), "[placeholder]");
}

// The other row of a drop-down: a tap opens its text for typing; Return
// breaks no line, keeps a typed text as the field's value and closes the
// sheet, while an empty text drops the other choice and leaves the text
// untouchable.
TEST_F(ChoicePickerTest, TheOtherRowTakesTypedTextAndReturnKeepsItAndCloses) {
    open();
    struct Case {
        const char* typed;
        // The empty case runs first, while the field still holds High. The placeholder it ends
        // with therefore shows that the earlier choice went too. The second case then starts from
        // an empty field.
        const char* shownAfter;
    } cases[] = {{"", "[placeholder]"}, {"Next week", "Next week"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto picker = openPicker("Priority");
        ASSERT_TRUE(picker);
        auto& table = picker->tableView();
        // The row for another choice stands last, so its index is the row count less one: with
        // Low, High and the other row that is 2.
        ASSERT_TRUE(driver->tapCell(table, 0, table.numberOfRows(0) - 1));
        auto& text = picker->otherChoiceSelectionCell().textView();
        EXPECT_TRUE(text.isFirstResponder()) << "the keyboard comes up for the text";
        // The first character of the C string is zero for "", so the empty case types nothing and
        // goes straight to Return.
        if (*c.typed) {
            ASSERT_TRUE(driver->typeInto(text, c.typed));
        }
        ASSERT_TRUE(driver->pressReturn());
        // Checked before the clock moves on, so the row is seen as Return left it and not as the
        // closing sheet leaves it. Equality with the typed text also proves that Return added no
        // line break.
        EXPECT_EQ(text.text(), c.typed);
        EXPECT_EQ(text.isUserInteractionEnabled(), *c.typed != 0);
        advance(1);
        EXPECT_EQ(driver->presentedController(), nullptr);
        EXPECT_EQ(shown("Priority"), c.shownAfter);
    }
}

TEST_F(ChoicePickerTest, AMultipleSelectionStaysOpenCountsAndReportsEachTap) {
    open();
    auto picker = openPicker("Skills");
    ASSERT_TRUE(picker);
    // Electrical is chosen in the form from the start, so the count begins at one and not at zero.
    EXPECT_EQ(floatingText(*picker), "1 selected");
    ASSERT_TRUE(tapRow("Plumbing"));
    advance(1);
    EXPECT_TRUE(driver->presentedController());
    EXPECT_EQ(floatingText(*picker), "2 selected");
    // A tap adds its key behind those already held: el was there, pl joins it. Tapping Electrical
    // next removes el alone and leaves "pl".
    EXPECT_EQ(stored("skills"), "el,pl");
    ASSERT_TRUE(tapRow("Electrical"));
    EXPECT_EQ(stored("skills"), "pl");
    EXPECT_EQ(picker->presenter()->selectAllButtonText(), "Select all");
    // Called on the presenter, not tapped. Select all keeps the standing pick in front and adds
    // the missing one behind it, hence "pl,el".
    picker->presenter()->selectAllChoicesButtonTapped();
    EXPECT_EQ(stored("skills"), "pl,el");
    EXPECT_EQ(picker->presenter()->selectAllButtonText(), "Deselect all");
    picker->dismiss(nullptr);
    advance(1);
    // The field's text follows the order of the selection as well, with Plumbing ahead of
    // Electrical after the taps above.
    EXPECT_EQ(shown("Skills"), "Plumbing, Electrical");
}

// The count button switches between every choice and the chosen ones; with
// every choice chosen the rows stay the same, so only the button's own look
// tells a person which list they see.
TEST_F(ChoicePickerTest, TheCountButtonTogglesTheChosenOnlyListAndShowsWhichIsOn) {
    open();
    auto picker = openPicker("Skills");
    ASSERT_TRUE(picker);
    // Skills has two choices and Electrical is chosen already, so this tap makes both chosen. Only
    // then are the full list and the chosen-only list equally long.
    ASSERT_TRUE(tapRow("Plumbing"));
    advance(1);
    ASSERT_EQ(floatingText(*picker), "2 selected");
    auto frame = picker->choiceSelectionNavigationController();
    ASSERT_TRUE(frame);
    auto& button = frame->floatingButton();
    // The loop value is both the name of the tap and the state expected after it: the first tap
    // turns the chosen-only list on, the second turns it off.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "first tap" : "second tap");
        ASSERT_TRUE(driver->tap(button));
        advance(1);
        EXPECT_EQ(picker->presenter()->isSelectionResultsMode(), on);
        EXPECT_EQ(button.isSelected(), on);
        // Two rows in either state, so a row count cannot tell the modes apart; the presenter's
        // flag and the button's selected look, checked above, have to.
        EXPECT_EQ(picker->tableView().numberOfRows(0), 2);
        EXPECT_TRUE(driver->presentedController());
    }
}

// The select-all and count buttons stand at the foot of the sheet; every
// choice of a short list must still show clear of them.
TEST_F(ChoicePickerTest, TheButtonsOfAMultipleSelectionLeaveTheLastChoiceInSight) {
    open();
    auto picker = openPicker("Skills");
    ASSERT_TRUE(picker);
    auto frame = picker->choiceSelectionNavigationController();
    ASSERT_TRUE(frame);
    // The button has to be in sight before its rectangle is used; otherwise the rows below would
    // clear an area that nobody sees.
    ASSERT_TRUE(driver->isVisible(frame->selectAllButton()));
    const auto buttons = driver->visibleRect(frame->selectAllButton());
    auto& table = picker->tableView();
    ASSERT_EQ(table.numberOfRows(0), 2);
    for (long row = 0; row < 2; ++row) {
        auto cell = table.cellForRow(UIKit::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell) << row;
        SCOPED_TRACE(rowText(*cell));
        // Needed before the overlap check, because a row scrolled out of sight would not touch the
        // buttons either and the test would pass for the wrong reason.
        ASSERT_TRUE(driver->isVisible(*cell));
        EXPECT_FALSE(driver->visibleRect(*cell).intersects(buttons)) << "the row sits under the buttons";
    }
}

TEST_F(ChoicePickerTest, SearchIsOfferedFromElevenChoicesAndIgnoresCaseAndAccents) {
    open();
    struct Case {
        int choices;
        bool allowOther;
        // The row for another choice counts towards the eleven: 10 choices alone get no search, 11
        // do, and so do 10 with that extra row.
        bool searchable;
    } cases[] = {{10, false, false}, {11, false, true}, {10, true, true}};
    for (const auto& c : cases) {
        std::vector<std::string> values;
        for (int i = 0; i < c.choices; ++i) values.push_back("Choice " + std::to_string(i));
        // createModule returns the picker together with the callback an owner would answer
        // through. The owner here is an empty weak pointer, so the picker has to come up without
        // anyone to report to.
        auto [picker, callBack] = plexora::ChoiceSelectionRouter::createModule(
            withChoices("priority", values, c.allowOther), std::weak_ptr<plexora::ChoiceSelectionDelegate>());
        auto frame = ChoiceSelectionNavigationController::wrap(picker);
        // Builds the views without presenting anything, which is enough for the bar to be set up.
        frame->loadViewIfNeeded();
        EXPECT_EQ(picker->presenter()->searchBarInstalled(), c.searchable)
            << c.choices << " " << c.allowOther;
        // The presenter's decision and the bar actually built have to agree, so both are checked
        // for each case.
        EXPECT_EQ(frame->navigationBar().searchBar() != nullptr, c.searchable) << c.choices;
    }

    // Five rows with the other choice, fewer than the eleven that bring up a search bar, so the
    // search is driven through the presenter.
    auto [picker, callBack] = plexora::ChoiceSelectionRouter::createModule(
        withChoices("priority", {"Apple", "Pear", "\u00c9clair", "Plum"}, true),
        std::weak_ptr<plexora::ChoiceSelectionDelegate>());
    auto& presenter = *picker->presenter();
    presenter.updateSearchResults("e");
    EXPECT_EQ(rows(*picker), (std::vector<std::string>{"Apple", "Pear", "\u00c9clair", ""}));
    presenter.updateSearchResults("k_Plum");  // keys are never searched; the other row always shows
    EXPECT_EQ(rows(*picker), (std::vector<std::string>{""}));
    presenter.updateSearchResults("");
    EXPECT_EQ(rows(*picker).size(), 5u);
}

TEST_F(ChoicePickerTest, SelectAllUnderASearchTakesOnlyTheMatchesAfterEarlierPicks) {
    open();
    // The test holds the owner itself. The module accepts a weak pointer in this place, so without
    // this local nothing would keep the owner alive to receive reports.
    auto owner = std::make_shared<RecordingOwner>();
    auto [picker, callBack] = plexora::ChoiceSelectionRouter::createModule(
        withChoices("skills", {"Apple", "Pear", "Plum", "Fig"}), owner);
    auto& presenter = *picker->presenter();
    presenter.didSelectRow(3);  // Fig
    presenter.updateSearchResults("p");
    presenter.selectAllChoicesButtonTapped();
    // "p" leaves Apple, Pear and Plum in view. Fig, picked before the search and now hidden, keeps
    // its place in front and the three matches are added behind it.
    EXPECT_EQ(owner->reports.back(), "[Fig,Apple,Pear,Plum]");
    presenter.selectAllChoicesButtonTapped();  // now reads deselect all: only the matches go
    EXPECT_EQ(owner->reports.back(), "[Fig]");
    presenter.didSelectRow(99);  // past the end: nothing
    // The three are the pick of Fig, select all and deselect all; neither the search nor row 99
    // adds a report.
    EXPECT_EQ(owner->reports.size(), 3u);
}

// Every step changes a few flags only; the rows must read as a picker
// opened afresh on the same selection reads them, a key listed twice too.
TEST_F(ChoicePickerTest, TapsSearchesAndSelectAllMarkTheRowsAsAFreshPickerWould) {
    open();
    auto owner = std::make_shared<RecordingOwner>();
    auto model = withChoices("skills", {"Apple", "Pear", "Plum", "Fig"});
    {
        auto* field = model.mutateAs<plexora::ChoiceViewModelProtocol>();
        auto choices = ChoiceModels(field->choiceModels());
        // A second row with the key of Pear but its own text. Selection goes by key, so both rows
        // have to be marked and unmarked together.
        choices.push_back(ChoiceModel{.key = "k_Pear", .value = "Pear again"});
        field->setChoiceModels(choices);
        field->setSelectedChoiceModels({});
    }
    auto [picker, callBack] = plexora::ChoiceSelectionRouter::createModule(model, owner);
    auto& presenter = *picker->presenter();
    // Opens a second picker on a copy of the model that carries the first one's current selection,
    // then repeats its search text. That list is worked out from nothing, so it serves as the
    // expected reading for rows the first picker changed step by step.
    auto fresh = [&] {
        auto now = model;
        now.mutateAs<plexora::ChoiceViewModelProtocol>()->setSelectedChoiceModels(
            presenter.choiceViewModel().selectedChoiceModels());
        auto [again, back] = plexora::ChoiceSelectionRouter::createModule(now, owner);
        again->presenter()->updateSearchResults(presenter.searchString());
        return rows(*again);
    };
    // Traced: Pear marks rows 1 and 4. Under "p" the rows are Apple, Pear, Plum and Pear again, so
    // row 2 is Plum, and select all adds Apple. With the search gone, row 4 drops the shared key.
    // Fig and both Pear rows are then unchosen, so the next select all fills the list and the last
    // one empties it.
    const std::vector<std::function<void()>> steps = {
        [&] { presenter.didSelectRow(1); },  // Pear: both rows of its key
        [&] { presenter.updateSearchResults("p"); },
        [&] { presenter.didSelectRow(2); },  // Plum under the search
        [&] { presenter.selectAllChoicesButtonTapped(); },
        [&] { presenter.updateSearchResults(""); },
        [&] { presenter.didSelectRow(4); },  // "Pear again" drops Pear
        [&] { presenter.selectAllChoicesButtonTapped(); },
        [&] { presenter.selectAllChoicesButtonTapped(); },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Compared after each step and not only at the end, as a wrong flag could be covered up by
        // a later select all; the message names the step that broke.
        steps[i]();
        EXPECT_EQ(rows(*picker), fresh()) << "after step " << i;
    }
    // The last step deselected everything, so no row carries a mark. This fixed list also guards
    // against both pickers being wrong in the same way.
    EXPECT_EQ(rows(*picker), (std::vector<std::string>{"Apple", "Pear", "Plum", "Fig", "Pear again"}));
}

TEST_F(ChoicePickerTest, AWorkflowChangeOfTheSameFieldReplacesTheListAndAnotherFieldsIsIgnored) {
    open();
    auto [picker, callBack] = plexora::ChoiceSelectionRouter::createModule(
        withChoices("skills", {"Apple", "Pear"}), std::weak_ptr<plexora::ChoiceSelectionDelegate>());
    picker->presenter()->updateSearchResults("Pe");
    // The model belongs to another field, so the rows and the search for "Pe" stay as they were.
    callBack->reload(withChoices("helpers", {"New"}));
    EXPECT_EQ(rows(*picker), (std::vector<std::string>{"Pear"}));
    callBack->reload(withChoices("skills", {"Apple", "Pear", "Plum"}));
    // All three rows show although "Pe" matches Pear alone: a reload of a plain picker ends the
    // search. A lookup behaves differently and keeps its filter, as its own reload test shows.
    EXPECT_EQ(rows(*picker), (std::vector<std::string>{"Apple", "Pear", "Plum"}));
}

TEST_F(ChoicePickerTest, ATapOnTheBarTogglesTheToolTipOnceHoweverOftenThePickerAppeared) {
    open();
    auto owner = std::make_shared<RecordingOwner>();
    auto model = withChoices("priority", {"Low", "High"});
    // The tip is taken from the field's description and needs the toolTip type as well as the text
    // set next.
    model.mutateAs<plexora::ChoiceViewModelProtocol>()->fieldBase.descriptionType =
        RIRavaRodidirov::DescriptionType::toolTip;
    model.mutateAs<plexora::ChoiceViewModelProtocol>()->fieldBase.descriptionValue =
        "How soon it must be done";
    auto [picker, callBack] = plexora::ChoiceSelectionRouter::createModule(model, owner);
    auto frame = ChoiceSelectionNavigationController::wrap(picker);
    screen->present(UIKit::UIViewController::make<DraggableViewController>(frame, nullptr), true);
    advance(1);
    EXPECT_TRUE(toolTipShown("How soon it must be done")) << "shown as the picker appears";
    // Appearing again must not stack up recognisers: one tap is one toggle.
    picker->viewDidAppear(false);
    picker->viewDidAppear(false);
    // With two recognisers one tap would toggle twice and leave the tip showing. The wait is a
    // single second, shorter than the three after which a tip leaves by itself, so it is the tap
    // that hides it.
    ASSERT_TRUE(driver->tap(frame->navigationBar()));
    advance(1);
    EXPECT_FALSE(toolTipShown("How soon it must be done"));
    ASSERT_TRUE(driver->tap(frame->navigationBar()));
    advance(1);
    EXPECT_TRUE(toolTipShown("How soon it must be done"));
}

TEST_F(ChoicePickerTest, TheSheetIsFreedWithThePickerOnceItCloses) {
    open();
    // The shared pointer from openPicker is a temporary and is gone after this statement. That the
    // picker is still alive on the next line shows that the sheet keeps it, and nothing in the
    // test does.
    std::weak_ptr<ChoiceSelectionViewController> weak = openPicker("Priority");
    ASSERT_FALSE(weak.expired());
    ASSERT_TRUE(tapRow("Low"));
    advance(1);
    // Lets work still under way finish, since a pending callback that holds the picker would keep
    // it alive past the close.
    settle();
    EXPECT_TRUE(weak.expired());
}

// --- The sheet's heights and its release table -----------------------------------------------------

class FixedContent : public plexora::DraggableDelegate {
public:
    // Content with set answers: n is the height it would like, m the least it accepts, and c says
    // whether the wish is measured against half of the room available.
    FixedContent(double nominal, double minimum, bool capped) : n(nominal), m(minimum), c(capped) {}
    UIKit::CGFloat nominalHeight() const override { return n; }
    UIKit::CGFloat minimumHeight() const override { return m; }
    bool nominalHeightComparesToMaximumPossibleHeight() const override { return c; }
    double n, m;
    bool c;
};

TEST(DraggableHeightsTest, RestingFullAndMinimumHeightsFollowTheContentAndTheSafeArea) {
    // 800 available, insets 44 and 34: F = 741, M = 707.
    struct Case {
        // Resting heights add the lower inset B = 34 to the content's wish: 300 + 34 = 334. A
        // capped content of 400 exceeds half of M, 353.5, so it rests at 353.5 + 34 = 387.5.
        // Having no content gives the same 387.5, with a floor of 0.
        double nominal, minimum;
        bool capped, hasContent;
        double restsAt, floor;
    } cases[] = {
        {300, 100, false, true, 334, 100},   // n + B
        {707, 100, false, true, 741, 100},   // n ≥ M: full height
        {300, 100, true, true, 334, 100},    // capped, under half of M
        {400, 100, true, true, 387.5, 100},  // capped: 0.5 × M + B
        {300, 900, false, true, 334, 741},   // a floor above F is F
        {0, 0, false, false, 387.5, 0},      // no content
    };
    for (const auto& c : cases) {
        FixedContent content(c.nominal, c.minimum, c.capped);
        // The lower inset is passed as a negative number, -34, while the upper one is positive.
        // The null content stands for a sheet whose child gives no heights, so that case's own
        // zeros are not read.
        const auto h = plexora::DraggableHeights::make(800, 44, -34, c.hasContent ? &content : nullptr);
        EXPECT_DOUBLE_EQ(h.full, 741);
        EXPECT_DOUBLE_EQ(h.nominal, c.restsAt) << c.nominal << " " << c.capped;
        EXPECT_DOUBLE_EQ(h.minimum, c.floor) << c.minimum;
    }
}

TEST(DraggableHeightsTest, AReleasedDragSettlesByWhereAndHowFastItMoved) {
    // The heights are set by hand and not made from a screen, which keeps the arithmetic plain:
    // half the resting height is 150, and the middle between rest and full is 500.
    plexora::DraggableHeights h;
    h.full = 700;
    h.nominal = 300;
    h.minimum = 50;
    // An empty result means the sheet goes away; a number is the height it settles at.
    const std::optional<double> gone;
    struct Case {
        // Positive velocity is downwards. Below rest the direction decides first, and moving up
        // counts only with more than 150 showing. Between rest and full a fast release wins over
        // distance: 400 at -301 goes to 700 although rest is nearer, and 600 at 301 goes to 300
        // although full is nearer.
        double height, velocity;
        std::optional<double> settles;
    } cases[] = {
        {200, 10, gone},   // below resting, moving down: away
        {200, 0, gone},    // below resting, still: away
        {200, -10, 300},   // below, moving up, over half showing: back to rest
        {100, -10, gone},  // below, moving up, under half: away
        {750, 0, 700},     // above full: full
        {400, -301, 700},  // fling up
        {600, 301, 300},   // fling down
        {450, 0, 300},     // nearer rest
        {550, 0, 700},     // nearer full
        {500, 0, 500},     // exactly halfway stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(h.released(c.height, c.velocity), c.settles) << c.height << " at " << c.velocity;
    // A drag step: a quarter of the finger under half the resting height, never under the floor or over full.
    EXPECT_DOUBLE_EQ(h.dragged(160, 40), 150);
    // 60 lies under 150, so the 40 down counts as 10, and 60 - 10 = 50 lands exactly on the floor.
    EXPECT_DOUBLE_EQ(h.dragged(60, 40), 50);
    // Upwards the finger's -40 adds height: 690 + 40 = 730, held at the full 700.
    EXPECT_DOUBLE_EQ(h.dragged(690, -40), 700);
    // Well above half the resting height the sheet follows the finger one to one, 400 - 40 = 360.
    EXPECT_DOUBLE_EQ(h.dragged(400, 40), 360);
}

TEST_F(ChoicePickerTest, OnATabletThePickerIsAPopOverAtTheFieldThatNothingDrags) {
    // Comes before open(), so that the form and the picker it presents are both laid out for the
    // tablet.
    useTablet();
    open();
    auto picker = openPicker("Priority");
    ASSERT_TRUE(picker);
    auto sheet = std::dynamic_pointer_cast<DraggableViewController>(driver->presentedController());
    ASSERT_TRUE(sheet);
    // The same sheet class serves both layouts. In the regular mode it sits in a pop-over and
    // hides its holder and pan views, so nothing on it suggests a drag.
    EXPECT_EQ(sheet->viewMode(), plexora::FormViewMode::regular);
    EXPECT_EQ(sheet->presentationController()->presentationStyle(), UIKit::UIModalPresentationStyle::popover);
    EXPECT_TRUE(sheet->holderView()->isHidden());
    EXPECT_TRUE(sheet->panView()->isHidden());
    EXPECT_FALSE(driver->drag(*sheet->view(), {0, 2000}, {0, 500}));  // no drag recogniser at work
    // Picking has to work as in the compact sheet: one tap stores the key and closes the pop-over.
    ASSERT_TRUE(tapRow("Low"));
    advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
    EXPECT_EQ(stored("priority"), "low");
}

// Each pick rebuilds the field's row; the tablet's pop-over keeps pointing at
// the row the form shows now, read either way, and goes on picking there.
TEST_F(ChoicePickerTest, OnATabletAMultipleSelectionsPopOverStaysAtItsFieldAsChoicesArePicked) {
    using Direction = UIKit::UIUserInterfaceLayoutDirection;
    useTablet();
    // Both reading directions are tried because they mirror the form, and a pop-over placed for
    // one could point beside the field in the other.
    for (const auto direction : {Direction::leftToRight, Direction::rightToLeft}) {
        SCOPED_TRACE(direction == Direction::rightToLeft ? "right to left" : "left to right");
        // A setting of the whole platform layer, so it is made before the form is opened in that
        // direction.
        UIKit::PlatformSettings::setLayoutDirection(direction);
        open();
        auto picker = openPicker("Skills");
        ASSERT_TRUE(picker);
        // The Skills value as the form shows it now, and where the arrow's tip stands.
        const auto pointedAt = [&]() -> testing::AssertionResult {
            auto sheet = driver->presentedController();
            auto* popover = sheet ? dynamic_cast<UIKit::UIPopoverPresentationController*>(
                                        sheet->presentationController().get())
                                  : nullptr;
            if (!popover) return testing::AssertionFailure() << "no pop-over";
            auto* cell = dynamic_cast<ChoiceCell*>(driver->findView([](const UIKit::UIView& v) {
                const auto* c = dynamic_cast<const ChoiceCell*>(&v);
                return c && v.window() && c->viewModel() && c->viewModel()->displayName() == "Skills";
            }));
            if (!cell) return testing::AssertionFailure() << "no Skills row on the window";
            auto source = popover->sourceView();
            // A pop-over still tied to a row the table has dropped would have a source without a
            // window, which is the failure this line reports.
            if (!source || !source->window()) return testing::AssertionFailure() << "its source is off the window";
            const auto tip = popover->arrowTip();
            if (!tip) return testing::AssertionFailure() << "no arrow";
            auto window = driver->window();
            // The arrow's tip is given in the pop-over's container and the field in its own
            // coordinates; both are turned into window coordinates before they are compared.
            const auto at = popover->containerView()->convert(*tip, window.get());
            auto& value = *cell->inputContentFocusView();
            const auto field = value.convert(value.bounds(), window.get());
            // The tip stands at the field's upper or lower edge, so 2 points of slack are allowed
            // there: a field from 300 to 340 accepts 298 to 342. Sideways it has to lie within the
            // field.
            if (at.x < field.minX() || at.x > field.maxX() || at.y < field.minY() - 2 || at.y > field.maxY() + 2)
                return testing::AssertionFailure() << "the arrow at (" << at.x << ", " << at.y
                                                   << ") is off the field at (" << field.minX() << ", "
                                                   << field.minY() << ", " << field.width() << ", "
                                                   << field.height() << ")";
            return testing::AssertionSuccess();
        };
        advance(1);
        EXPECT_TRUE(pointedAt()) << "as opened";
        // Starting from el, the taps give el,pl, then pl, then pl,el. The selection grows, shrinks
        // and grows again, and the arrow is checked after each rebuilt row.
        for (const char* choice : {"Plumbing", "Electrical", "Electrical"}) {
            SCOPED_TRACE(choice);
            ASSERT_TRUE(tapRow(choice));
            advance(1);
            EXPECT_TRUE(pointedAt());
        }
        // Both rounds expect the same result, so the form opened for the second has to start with
        // Electrical alone again; from pl,el the same three taps would end at el.
        EXPECT_EQ(stored("skills"), "pl,el");
        EXPECT_EQ(floatingText(*picker), "2 selected");
        // Closed before the next round, so that the form is not opened again underneath a
        // pop-over.
        picker->dismiss(nullptr);
        advance(1);
    }
    // Put back because the setting outlives the test, and tests that follow in the same process
    // would otherwise be laid out from right to left.
    UIKit::PlatformSettings::setLayoutDirection(Direction::leftToRight);
}

TEST_F(ChoicePickerTest, DraggingTheSheetDownAndLettingGoClosesIt) {
    open();
    auto picker = openPicker("Skills");
    ASSERT_TRUE(picker);
    auto sheet = std::dynamic_pointer_cast<DraggableViewController>(driver->presentedController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->state(), plexora::DragState::bottom);
    // Taken before the drag, to make sure the sheet came up with a height at all; the full height
    // is then compared with the sheet's own figures.
    const double resting = sheet->height();
    EXPECT_GT(resting, 0);
    // A long drag up has to stop at the full height and not follow the finger past it, and the
    // state has to change along with the height.
    ASSERT_TRUE(driver->drag(*sheet->view(), {0, -2000}, {0, -500}));
    advance(1);
    EXPECT_DOUBLE_EQ(sheet->height(), sheet->heights().full);
    EXPECT_EQ(sheet->state(), plexora::DragState::top);
    // Long enough to take the sheet from full to below its resting height, where a downward
    // release closes it. Released between rest and full it would only settle at rest, as the
    // release table has it for 600 at 301.
    ASSERT_TRUE(driver->drag(*sheet->view(), {0, 2000}, {0, 500}));
    advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
}

// --- Lookups: records of another form, page by page ------------------------------------------

using plexora::LookUpChoiceSelectionViewController;

// The owner of a lookup picker on its own: what it was asked, in order.
class LookupOwner : public RecordingOwner {
public:
    // Each question to the owner becomes one line of text with the index it starts from, such as
    // "plain @50", so a test can compare kind, order and paging at once. Nothing is answered here;
    // the test replies through the callback when it chooses.
    void fetchChoices(int startIndex, const FieldViewModel&) override {
        requests.push_back("plain @" + std::to_string(startIndex));
    }
    void fetchSearchChoices(int startIndex, const FieldViewModel&, const std::string& searchString) override {
        requests.push_back("search '" + searchString + "' @" + std::to_string(startIndex));
    }
    void fetchSearchChoices(int startIndex, const FieldViewModel&,
                            const RIRavaRodidirov::IntegrationSearchCriteriaList& criteria) override {
        std::string text;
        // Each criterion is written as name=value; so city and Pune from the start give "criteria
        // city=Pune; @0". The operator and the criteria text are left out of the record.
        for (const auto& c : criteria) text += c.labelName + "=" + c.searchValue + ";";
        requests.push_back("criteria " + text + " @" + std::to_string(startIndex));
    }
    void fetchAdvancedLookupDisplayFields(const RIRavaRodidirov::FieldAccessPath& path) override {
        requests.push_back("display fields of " + path.fieldLinkName());
    }
    // Set by a test to say that the owner can search its own copy of the records; false unless
    // set.
    bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath&) const override { return localSearch; }
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookupAssistant(
        const FieldViewModel&) const override {
        // Empty unless a test sets it; a configuration here goes with the tests that offer to add
        // a new record.
        return assistant;
    }
    void submittedLookupChoice(const RIRavaRodidirov::Choice& choice,
                               const RIRavaRodidirov::FieldAccessPath& path) override {
        requests.push_back("submitted " + choice.key + " for " + path.fieldLinkName());
    }
    void dismissedLookupChoice(const RIRavaRodidirov::Choice& choice,
                               const RIRavaRodidirov::FieldAccessPath& path) override {
        requests.push_back("dismissed " + choice.key + " for " + path.fieldLinkName());
    }
    // Separate from reports: reports hold the picks, requests hold what the picker asked for or
    // announced about new records. A test can thus show that a new record was announced but not
    // counted as a pick.
    std::vector<std::string> requests;
    bool localSearch = false;
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> assistant;
};

class LookupPickerTest : public ChoicePickerTest {
protected:
    // Takes the same way in as openPicker, from the field through sheet and frame, but expects the
    // lookup's own controller at the root and gives null for another kind.
    std::shared_ptr<LookUpChoiceSelectionViewController> openLookup(const std::string& name) {
        auto* cell = cellOf(name);
        if (!cell) return nullptr;
        auto tapped = driver->tap(*cell->inputContentFocusView());
        EXPECT_TRUE(tapped) << tapped.message();
        advance(1);
        auto sheet = std::dynamic_pointer_cast<DraggableViewController>(driver->presentedController());
        if (!sheet) return nullptr;
        auto frame =
            std::dynamic_pointer_cast<ChoiceSelectionNavigationController>(sheet->children().front());
        return frame ? std::dynamic_pointer_cast<LookUpChoiceSelectionViewController>(
                           frame->rootViewController())
                     : nullptr;
    }
    // The lookup's view model holding `count` choices in the given paging state.
    FieldViewModel lookupWith(int count, plexora::LoadMore loadMore) {
        std::vector<std::string> values;
        // Names run from "Order 0", so with 50 choices the last is "Order 49" and its key "k_Order
        // 49". Searches for "Order 1" or "Order 4" in the tests depend on this numbering.
        for (int i = 0; i < count; ++i) values.push_back("Order " + std::to_string(i));
        auto model = withChoices("work_order", values);
        // The paging state decides whether a loading row follows the choices: canLoad gives one
        // more row than there are choices, loaded gives none.
        model.mutateAs<plexora::ChoiceViewModelProtocol>()->loadMore = loadMore;
        return model;
    }
    std::vector<std::string> lookupRows(plexora::LookUpChoiceSelectionPresenter& presenter) {
        std::vector<std::string> out;
        for (long row = 0; row < presenter.numberOfRows(); ++row) {
            // The loading row has no choice behind it and reads "(loading)", which makes its
            // presence and place visible in the expected lists.
            const auto choice = presenter.viewModelForRow(row);
            out.push_back(choice ? choice->value : "(loading)");
        }
        return out;
    }
    // Counts the choices kept in the form's own field, apart from those in the picker's model. A
    // missing field or one that is not a single selection counts as 0, since the cast of a null
    // pointer is null again.
    std::size_t heldInForm(const std::string& linkName) {
        const auto form = presenter()->interactor()->form();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto* single =
            dynamic_cast<const RIRavaRodidirov::SingleSelectChoiceFieldProtocol*>(field.get());
        return single ? single->choiceValue().choices.size() : 0;
    }
};

TEST_F(LookupPickerTest, APersonPagesSearchesAndPicksARecordOfTheLookedUpForm) {
    open();
    EXPECT_EQ(shown("Work order"), "[placeholder]");
    std::weak_ptr<LookUpChoiceSelectionViewController> weak;
    {
        // The inner block ends the test's own hold on the picker before the check that it has been
        // freed; with this pointer still in scope that check could not succeed.
        auto picker = openLookup("Work order");
        ASSERT_TRUE(picker);
        weak = picker;
        auto& lookup = *picker->presenter();
        settle();
        // The first page of the work orders' records, and the loading row after it.
        EXPECT_EQ(lookup.choiceViewModel().choiceModels().size(), 50u);
        EXPECT_EQ(lookup.numberOfRows(), 51);
        EXPECT_FALSE(picker->showsContentLoader());
        // A page loaded by the picker is also written into the form's field, so form and picker
        // hold the same 50 records, and later the same 100.
        EXPECT_EQ(heldInForm("work_order"), 50u);

        // Scrolling to the loading row asks for the second page, from 50.
        ASSERT_TRUE(driver->scrollToBottom(picker->tableView()));
        settle();
        EXPECT_EQ(lookup.choiceViewModel().choiceModels().size(), 100u);
        EXPECT_EQ(heldInForm("work_order"), 100u);

        // A search lists the loaded matches at once and the server's half a second later.
        ASSERT_TRUE(driver->scrollToTop(picker->tableView()));
        auto typed = driver->typeInto(*picker->searchBar()->searchTextFieldPtr(), "kitchen sink");
        ASSERT_TRUE(typed) << typed.message();
        // Not all records are loaded after two pages, so the search also goes to the server. Had
        // the lookup been loaded to its end, the device alone would search.
        EXPECT_TRUE(lookup.isSearchingWeb());
        // The number of matches among the 100 loaded records, read before the clock moves and the
        // server's answer replaces them.
        const auto provisional = lookup.searchedChoiceViewModel().choiceModels().size();
        // Just past the half second the search waits for the text to stand still; settle then lets
        // the answer arrive.
        advance(0.6);
        settle();
        const auto& found = lookup.searchedChoiceViewModel().choiceModels();
        EXPECT_GT(found.size(), provisional) << "the server also searches records not loaded yet";
        for (const auto& choice : found) EXPECT_EQ(choice.value, "Leak under the kitchen sink");
        ASSERT_FALSE(found.empty());
        // Copied as a string, because the list it comes from belongs to the picker and the tap
        // below closes that.
        const std::string picked = found.back().key;
        EXPECT_EQ(heldInForm("work_order"), 100u) << "search results stay out of the form";

        // Takes the last match, so the pick comes from the server's list, and its key has to reach
        // the form although search results are not added to the form's choices.
        ASSERT_TRUE(driver->tapCell(picker->tableView(), 0, static_cast<long>(found.size()) - 1));
        advance(1);
        EXPECT_EQ(driver->presentedController(), nullptr);
        EXPECT_EQ(stored("work_order"), picked);
    }
    settle();
    EXPECT_TRUE(weak.expired()) << "the closed picker is freed";
    EXPECT_EQ(shown("Work order"), "Leak under the kitchen sink");
}

TEST_F(LookupPickerTest, AServerSearchWaitsForTheTextToStandAndDropsAnswersForOlderTexts) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    // The second part is the callback an owner answers through. The test uses it to decide when an
    // answer arrives and for which text.
    auto [picker, callBack] =
        plexora::LookUpChoiceSelectionRouter::createModule(lookupWith(50, plexora::LoadMore::canLoad), owner);
    picker->loadViewIfNeeded();
    auto& lookup = *picker->presenter();
    lookup.updateSearchResults("O");  // one character: every choice, on the device
    EXPECT_FALSE(lookup.isSearchingWeb());
    // The 50 choices and the loading row: a single character leaves the plain list with its paging
    // in place.
    EXPECT_EQ(lookup.numberOfRows(), 51);
    // The wait starts afresh with each text. "Or" would be due after 0.5 seconds, but "Order 4"
    // replaces it at 0.3, so at 0.6 nothing has been asked. At 0.9 the second text has stood for
    // 0.6 seconds and is asked for once.
    lookup.updateSearchResults("Or");
    advance(0.3);
    lookup.updateSearchResults("Order 4");
    EXPECT_EQ(lookupRows(lookup).front(), "Order 4") << "the loaded matches while the server is asked";
    advance(0.3);
    EXPECT_TRUE(owner->requests.empty());
    advance(0.3);
    EXPECT_EQ(owner->requests, (std::vector<std::string>{"search 'Order 4' @0"}));

    auto answer = [&](std::vector<std::string> values) {
        auto model = withChoices("work_order", values);
        model.mutateAs<plexora::ChoiceViewModelProtocol>()->loadMore = plexora::LoadMore::loaded;
        return model;
    };
    // An answer names the text it was made for. This one belongs to "Or", which no longer stands
    // in the field, so its row must not appear; the next one, for "Order 4", replaces the
    // provisional matches.
    callBack->fetchedSearchChoices(answer({"Stale"}), std::string("Or"));
    EXPECT_NE(lookupRows(lookup).front(), "Stale");
    callBack->fetchedSearchChoices(answer({"Order 4", "Order 40"}), std::string("Order 4"));
    EXPECT_EQ(lookupRows(lookup), (std::vector<std::string>{"Order 4", "Order 40"}));
}

TEST_F(LookupPickerTest, AFailedPageKeepsTheLoadingRowOnlyForWholePagesAndRetriesWhenItComesBack) {
    open();
    struct Case {
        // A page is 50 records. 100 is a whole number of pages, so more may follow and the loading
        // row stays after a failure; 120 ends in a part page, which is taken as the end of the
        // records.
        int held;
        bool keepsLoadingRow;
    } cases[] = {{100, true}, {120, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        auto owner = std::make_shared<LookupOwner>();
        auto [picker, callBack] = plexora::LookUpChoiceSelectionRouter::createModule(
            lookupWith(c.held, plexora::LoadMore::canLoad), owner);
        picker->loadViewIfNeeded();
        auto& lookup = *picker->presenter();
        lookup.loadMore();
        // The next page starts at the number of choices held, so 100 held asks from 100.
        EXPECT_EQ(owner->requests, (std::vector<std::string>{"plain @" + std::to_string(c.held)}));
        callBack->failedToFetchChoices(lookupWith(c.held, plexora::LoadMore::loading), "The store is busy");
        EXPECT_EQ(lookup.choiceViewModel().loadMore,
                  c.keepsLoadingRow ? plexora::LoadMore::canLoad : plexora::LoadMore::loaded);
        EXPECT_EQ(lookup.numberOfRows(), c.held + (c.keepsLoadingRow ? 1 : 0));
        // The row is still in view: no new request until it has left and come back.
        lookup.loadMore();
        // Without this pause a failing store would be asked again and again while the loading row
        // stays on screen.
        EXPECT_EQ(owner->requests.size(), 1u);
        lookup.loadingRowLeftView();
        lookup.loadMore();
        // The row has left and come back, so the page is asked for again with 100 held. With 120
        // the state is loaded and there is nothing left to ask.
        EXPECT_EQ(owner->requests.size(), c.keepsLoadingRow ? 2u : 1u);
        if (!c.keepsLoadingRow) continue;
        // A tap on the loading row is no choice: nothing is reported, the sheet stays.
        lookup.didSelectChoice(lookup.numberOfRows() - 1);
        // With 100 held the loading row has index 100, one past the last choice; the tap there
        // must not reach the owner as a pick.
        EXPECT_TRUE(owner->reports.empty());
    }
}

// A page joins the rows once, marked by the picker's selection (which may
// name a record not loaded yet); an answer that no longer starts with the
// held records is listed afresh.
TEST_F(LookupPickerTest, APageJoinsTheRowsOnceAndAReplacedListIsListedAfresh) {
    open();
    // The selection names Order 70 whatever the number of choices, so with 50 loaded the chosen
    // record is not in the list yet.
    auto selectedOrder70 = [&](int count) {
        auto model = lookupWith(count, plexora::LoadMore::canLoad);
        ChoiceModel picked;
        picked.key = "k_Order 70";
        picked.value = "Order 70";
        model.mutateAs<plexora::ChoiceViewModelProtocol>()->setSelectedChoiceModels({picked});
        return model;
    };
    // The loading row has no choice and is stepped over, so only real rows can be reported as
    // selected.
    auto selectedRows = [&](plexora::LookUpChoiceSelectionPresenter& lookup) {
        std::vector<std::string> out;
        for (long row = 0; row < lookup.numberOfRows(); ++row)
            if (const auto choice = lookup.viewModelForRow(row); choice && choice->selected)
                out.push_back(choice->value);
        return out;
    };
    auto owner = std::make_shared<LookupOwner>();
    auto [picker, callBack] = plexora::LookUpChoiceSelectionRouter::createModule(selectedOrder70(50), owner);
    picker->loadViewIfNeeded();
    auto& lookup = *picker->presenter();
    // Order 70 lies beyond the first 50 rows, and its absence must neither mark another row nor
    // add one.
    EXPECT_TRUE(selectedRows(lookup).empty());

    lookup.loadMore();
    // The owner answers with its whole list, the old 50 and the new 50 together. Rows 49 and 50
    // are checked since the join lies between them, where a page added twice or one short would
    // show.
    callBack->fetchedChoices(selectedOrder70(100));
    auto rows = lookupRows(lookup);
    ASSERT_EQ(rows.size(), 101u);
    EXPECT_EQ(rows[49], "Order 49");
    EXPECT_EQ(rows[50], "Order 50");
    EXPECT_EQ(rows[100], "(loading)");
    // The new rows are marked from the selection as they join, so the record chosen all along
    // appears marked once it is loaded.
    EXPECT_EQ(selectedRows(lookup), (std::vector<std::string>{"Order 70"}));

    // The same answer again, unasked: nothing doubles.
    callBack->fetchedChoices(selectedOrder70(100));
    EXPECT_EQ(lookup.numberOfRows(), 101);

    // The owner's list now starts elsewhere: the rows follow it, not the old ones.
    lookup.loadMore();
    std::vector<std::string> tasks;
    for (int i = 0; i < 120; ++i) tasks.push_back("Task " + std::to_string(i));
    auto replaced = withChoices("work_order", tasks);
    // Marked as fully loaded, so the count expected below is exactly the 120 tasks, with no
    // loading row and none of the old orders left.
    replaced.mutateAs<plexora::ChoiceViewModelProtocol>()->loadMore = plexora::LoadMore::loaded;
    callBack->fetchedChoices(replaced);
    rows = lookupRows(lookup);
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_EQ(rows.front(), "Task 0");
}

TEST_F(LookupPickerTest, AWorkflowReloadKeepsTheStandingFilterAndAnotherFieldsAnswersAreIgnored) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    auto [picker, callBack] =
        plexora::LookUpChoiceSelectionRouter::createModule(lookupWith(12, plexora::LoadMore::loaded), owner);
    picker->loadViewIfNeeded();
    auto& lookup = *picker->presenter();
    EXPECT_TRUE(lookup.searchBarInstalled());
    lookup.updateSearchResults("Order 1");
    // The match may stand anywhere in the text: of Order 0 to Order 11, "Order 1" is contained in
    // 1, 10 and 11.
    EXPECT_EQ(lookupRows(lookup), (std::vector<std::string>{"Order 1", "Order 10", "Order 11"}));
    EXPECT_TRUE(owner->requests.empty()) << "a fully loaded lookup is searched on the device";
    callBack->fetchedChoices(withChoices("helpers", {"Other"}));
    // Two more records arrive for this field while the search stands, so 12 and 13 join the
    // matches. The one for "helpers" before it left no trace.
    callBack->reload(lookupWith(14, plexora::LoadMore::loaded));
    EXPECT_EQ(lookupRows(lookup),
              (std::vector<std::string>{"Order 1", "Order 10", "Order 11", "Order 12", "Order 13"}));
}

// --- Lookups: criteria and new records ----------------------------------------------------------------

// A searched column as the search screen leaves it: one condition on the
// column, with the criteria text an integration's display field carries.
RIRavaRodidirov::SearchableColumn condition(const std::string& linkName, const std::string& value) {
    namespace rr = RIRavaRodidirov;
    // The 8 here and the "text" set below come back in the criteria lists that the tests hand in
    // with their answers, so a change to either belongs in both places.
    rr::SearchCondition searched(*rr::searchOperatorAt(8), {rr::ConditionValue("", value)},
                                 rr::SearchCondition::ValueType::applied);
    // The link name also serves as the display name, so the columns can be told apart by one word
    // in the tests.
    rr::SearchableColumn column(linkName, linkName, {}, *rr::columnTypeAt(0), rr::ColumnProperty{}, searched,
                                std::nullopt, rr::ColumnAccessType::readOnly);
    column.criteriaText = "text";
    return column;
}

// Lookups searched by criteria or extended by a new record, presented over the form with a
// LookupOwner in place of the form's own. The test plays the server by answering through callBack.
class LookupCriteriaTest : public LookupPickerTest {
protected:
    // A lookup picker in its frame and sheet over the form, as a tap opens it.
    std::shared_ptr<LookUpChoiceSelectionViewController> presented(
        const FieldViewModel& model, const std::shared_ptr<LookupOwner>& owner) {
        auto [picker, back] = plexora::LookUpChoiceSelectionRouter::createModule(model, owner);
        // Kept in the fixture because the tests answer long after this helper has returned; it
        // belongs to the picker presented last, so presented() has to run before it is used.
        callBack = back;
        auto frame = ChoiceSelectionNavigationController::wrap(picker);
        screen->present(UIKit::UIViewController::make<DraggableViewController>(frame, nullptr), true);
        advance(1);
        return picker;
    }
    // The search screen the picker presented.
    std::shared_ptr<plexora::SearchViewController> searchScreen(UIKit::UIViewController& picker) {
        // The search screen comes wrapped in a navigation controller that the picker itself
        // presents. Null means that no such screen is up.
        auto navigation =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(picker.presentedViewController());
        return navigation ? std::dynamic_pointer_cast<plexora::SearchViewController>(
                                navigation->viewControllers().front())
                          : nullptr;
    }
    // The columns taken in as a saved search is, then Apply.
    static void applySearch(plexora::SearchViewController& search,
                            const std::vector<RIRavaRodidirov::SearchableColumn>& columns) {
        // The columns have to be in the presenter before the button is pressed, as the button
        // sends off what the presenter holds at that moment.
        searchPresenter(search).didApply(columns);
        search.applyButtonPressed();
    }
    static plexora::SearchPresenter& searchPresenter(plexora::SearchViewController& search) {
        return *std::dynamic_pointer_cast<plexora::SearchPresenter>(search.presenter());
    }
    FieldViewModel answer(std::vector<std::string> values, plexora::LoadMore loadMore) {
        auto model = withChoices("work_order", values);
        model.mutateAs<plexora::ChoiceViewModelProtocol>()->loadMore = loadMore;
        return model;
    }
    // The loading card over the picker, if one shows.
    plexora::ActionLoadingView* actionLoader() {
        // The predicate has already checked the type, so the static cast is exact; a null from the
        // search stays null.
        return static_cast<plexora::ActionLoadingView*>(driver->findView([](const UIKit::UIView& v) {
            return dynamic_cast<const plexora::ActionLoadingView*>(&v) != nullptr;
        }));
    }
    std::optional<std::string> actionLoaderMessage() {
        auto* card = actionLoader();
        // No card and a card without a message both give an empty optional, so a test that wants
        // to know whether the card has gone asks actionLoader() instead.
        return card ? card->message() : std::nullopt;
    }
    std::shared_ptr<plexora::LookUpChoiceSelectionCallBackDelegate> callBack;
};

TEST_F(LookupCriteriaTest, CriteriaFromTheSearchScreenListTheServersAnswerPageByPageUntilCleared) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    auto model = lookupWith(60, plexora::LoadMore::canLoad);
    // The number of display fields changes how a search is offered: with two, the picker shows a
    // button that leads to the criteria screen.
    model.mutateAs<plexora::ChoiceViewModelProtocol>()->displayFields = {{"Site", "site", 0},
                                                                         {"City", "city", 0}};
    auto picker = presented(model, owner);
    auto& lookup = *picker->presenter();
    // Two display fields: a search button with an empty badge instead of the search bar.
    ASSERT_TRUE(picker->searchButton());
    EXPECT_EQ(picker->searchButton()->badge(), "");
    ASSERT_TRUE(driver->tap(*picker->searchButton()->button()));
    advance(1);
    auto search = searchScreen(*picker);
    ASSERT_TRUE(search);
    applySearch(*search, {condition("city", "Pune")});
    advance(1);
    EXPECT_EQ(owner->requests.back(), "criteria city=Pune; @0");
    EXPECT_EQ(actionLoaderMessage(), "Searching\u2026");
    // The badge counts the standing criteria: one for the city, and empty again once they are
    // cleared.
    EXPECT_EQ(picker->searchButton()->badge(), "1");
    ASSERT_TRUE(lookup.isSearchingWeb());

    // An answer for other criteria is dropped; the standing one replaces the rows.
    namespace rr = RIRavaRodidirov;
    const rr::IntegrationSearchCriteriaList pune{{"city", "Pune", 8, "text"}};
    // Same column but another value, so it answers a question no longer asked. The card must stay
    // up, because the answer for Pune is still awaited.
    callBack->fetchedSearchChoices(answer({"Stale"}, plexora::LoadMore::loaded),
                                   rr::IntegrationSearchCriteriaList{{"city", "Oslo", 8, "text"}});
    EXPECT_EQ(actionLoaderMessage(), "Searching\u2026");
    std::vector<std::string> page;
    for (int i = 0; i < 50; ++i) page.push_back("Pune " + std::to_string(i));
    callBack->fetchedSearchChoices(answer(page, plexora::LoadMore::canLoad), pune);
    advance(1);
    EXPECT_FALSE(actionLoader());
    auto rows = lookupRows(lookup);
    // 50 matches and the loading row, as the answer says more can be loaded; the 60 choices of the
    // plain list are out of sight.
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.front(), "Pune 0");
    EXPECT_EQ(rows.back(), "(loading)");
    // The loading row asks the next page by the same criteria; it fails and comes back.
    lookup.loadMore();
    EXPECT_EQ(owner->requests.back(), "criteria city=Pune; @50");
    // The failure reports the state as loading, and the picker works out by itself that 50 held is
    // one whole page and offers the loading row again.
    callBack->failedToFetchSearchChoices(answer({}, plexora::LoadMore::loading), pune, "");
    EXPECT_EQ(lookupRows(lookup).back(), "(loading)") << "50 held: a whole page, more may come";

    // Searching again offers modify or clear; clearing asks once more, then lists every choice.
    lookup.openSearch();
    advance(1);
    auto question = driver->alert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->actions, (std::vector<std::string>{"Modify", "Clear", "Cancel"}));
    ASSERT_TRUE(driver->tapAlertAction("Clear"));
    advance(1);
    // The second question guards the clearing, so one tap on Clear does not yet drop the criteria.
    auto confirm = driver->alert();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->message, plexora::KQLocalizedString("customsave.clearallsearch.message"));
    ASSERT_TRUE(driver->tapAlertAction("Clear"));
    advance(1);
    EXPECT_FALSE(lookup.isSearchingWeb());
    // 60 + 1 = 61: the plain list was kept while the criteria stood and comes back without being
    // fetched.
    EXPECT_EQ(lookupRows(lookup).size(), 61u);  // every choice and the plain list's loading row
    EXPECT_EQ(picker->searchButton()->badge(), "");
}

TEST_F(LookupCriteriaTest, AFullyLoadedLookupWithAdvancedFieldsIsSearchedOnTheOwnersCopy) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    // The owner searches its own copy, so the picker still sends criteria and takes an answer, but
    // does not count as searching the web.
    owner->localSearch = true;
    auto model = lookupWith(12, plexora::LoadMore::loaded);
    auto picker = presented(model, owner);
    auto& lookup = *picker->presenter();
    // The advanced display fields are not known yet: a loader, and they are asked for.
    lookup.presentAdvanceLookupSearch(false);
    EXPECT_EQ(owner->requests.back(), "display fields of work_order");
    EXPECT_TRUE(actionLoader());
    // An answer without fields is taken as it is: the picker does not ask again.
    const auto asked = owner->requests.size();
    callBack->fetchedAdvancedLookupDisplayFields(model);
    advance(1);
    EXPECT_EQ(owner->requests.size(), asked);
    EXPECT_FALSE(actionLoader());
    lookup.presentAdvanceLookupSearch(false);
    EXPECT_EQ(owner->requests.size(), asked + 1) << "a new tap asks once more";
    auto withFields = model;
    RIRavaRodidirov::AdvancedLookupDisplayField city;
    city.linkName = "city";
    city.displayName = "City";
    // Set on a copy, so the answer without fields and the answer with them can both be given for
    // the same field.
    withFields.mutateAs<plexora::ChoiceViewModelProtocol>()->advancedLookupDisplayFields = {city};
    callBack->fetchedAdvancedLookupDisplayFields(withFields);
    advance(1);
    EXPECT_FALSE(actionLoader());
    auto search = searchScreen(*picker);
    ASSERT_TRUE(search) << "the search screen opens once the fields are in";
    // The criteria screen is built from the fields that just arrived, one column for the one
    // field.
    ASSERT_EQ(searchPresenter(*search).searchModel().columns.size(), 1u);
    EXPECT_EQ(searchPresenter(*search).searchModel().columns.front().linkName, "city");
    applySearch(*search, {condition("city", "Oslo")});
    advance(1);
    EXPECT_FALSE(lookup.isSearchingWeb());
    callBack->fetchedSearchChoices(
        answer({"Order 3", "Order 7"}, plexora::LoadMore::loaded),
        RIRavaRodidirov::IntegrationSearchCriteriaList{{"city", "Oslo", 8, "text"}});
    // Fully loaded, so the two matches stand alone.
    EXPECT_EQ(lookupRows(lookup), (std::vector<std::string>{"Order 3", "Order 7"})) << "no loading row";
}

TEST_F(LookupCriteriaTest, ANewRecordIsSelectedReportedAndTheSingleSelectionPickerThenCloses) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    RIRavaRodidirov::LookUpAPIConfiguration configuration;
    // The new record is announced under this path, which is why the requests below end in "for
    // work_order".
    configuration.fieldAccessPath = RIRavaRodidirov::FieldAccessPath::field("work_order");
    owner->assistant = configuration;
    auto model = lookupWith(3, plexora::LoadMore::loaded);
    model.mutateAs<plexora::ChoiceViewModelProtocol>()->allowNewEntries = true;
    model.mutateAs<plexora::ChoiceViewModelProtocol>()->allowNewEntriesText = "Add work order";
    auto picker = presented(model, owner);
    auto& lookup = *picker->presenter();
    auto frame = picker->choiceSelectionNavigationController();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->footerButton().isHidden());
    EXPECT_EQ(frame->footerButton().textLabel().text(), "Add work order");

    // Stands for the add-entry form handing back its record: it joins the end of the list and
    // becomes the selection.
    lookup.submitted({"new", "Order new"}, configuration);
    EXPECT_EQ(lookupRows(lookup), (std::vector<std::string>{"Order 0", "Order 1", "Order 2", "Order new"}));
    ASSERT_EQ(lookup.selectedChoiceModels().size(), 1u);
    EXPECT_EQ(lookup.selectedChoiceModels().front().key, "new");
    EXPECT_EQ(owner->requests.back(), "submitted new for work_order");
    EXPECT_TRUE(owner->reports.empty()) << "a new record is not a pick";

    lookup.dismissedLookup({"new", "Order new"}, configuration);
    // Checked before the clock moves on. The owner hears of the dismissal after the picker has
    // closed, so a follow-up on the form does not meet a sheet that is still leaving.
    EXPECT_NE(owner->requests.back(), "dismissed new for work_order") << "only once the sheet has gone";
    advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
    EXPECT_EQ(owner->requests.back(), "dismissed new for work_order");
}

// The search bar of a lookup searched by text and criteria: the criteria
// icon beside a separator, greyed while text is typed; once criteria stand
// the field reads how many, in blue, and a tap into it offers them again
// without a keyboard; the clear button drops them and brings the icon back.
TEST_F(LookupCriteriaTest, ACombinedLookupsSearchBarShowsTheCriteriaIconAndTheCriteriaCount) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    owner->localSearch = true;
    auto model = lookupWith(12, plexora::LoadMore::loaded);
    auto* field = model.mutateAs<plexora::ChoiceViewModelProtocol>();
    // These two flags together give the combined look: criteria are enabled and the text search
    // beside them is not disabled.
    field->enableAdvancedLookupSearch = true;
    field->disableCombinedLookupSearch = false;
    RIRavaRodidirov::AdvancedLookupDisplayField city;
    city.linkName = "city";
    city.displayName = "City";
    RIRavaRodidirov::AdvancedLookupDisplayField site;
    site.linkName = "site";
    site.displayName = "Site";
    field->advancedLookupDisplayFields = {city, site};
    auto picker = presented(model, owner);
    using Look = LookUpChoiceSelectionViewController::SearchType;
    EXPECT_EQ(picker->lookupSearchType(), Look::Combined);
    auto& bar = *picker->searchBar();
    auto& text = bar.searchTextField();
    EXPECT_EQ(bar.placeholder(), "Search");
    auto left = text.leftView();
    ASSERT_TRUE(left);
    auto& icon = *picker->searchIconImageView();
    EXPECT_TRUE(icon.isDescendant(left.get()));
    ASSERT_TRUE(icon.image());
    EXPECT_EQ(icon.image()->name(), "advance_lookup_search");
    // The untouched icon's colour is kept as the reference; grey is checked only as different from
    // it, and the text of the applied criteria has to use the same colour.
    const auto blue = icon.tintColor();
    EXPECT_GT(left->frame().width(), 20) << "icon, spacers and separator side by side";

    ASSERT_TRUE(driver->typeInto(text, "Or"));
    EXPECT_NE(icon.tintColor(), blue) << "greyed while text is typed";
    EXPECT_FALSE(left->isUserInteractionEnabled());
    while (!text.text().empty()) ASSERT_TRUE(text.deleteBackward());
    // Emptying the field undoes both effects of typing: the colour returns and the icon takes taps
    // again.
    EXPECT_EQ(icon.tintColor(), blue);
    EXPECT_TRUE(left->isUserInteractionEnabled());
    // Gives up the keyboard, so the tap on the icon and the later check for no keyboard start from
    // a field nobody is editing.
    text.resignFirstResponder();

    // A tap on the icon opens the criteria screen; two criteria applied.
    auto tapped = driver->tap(*left);
    ASSERT_TRUE(tapped) << tapped.message() << left->frame().width() << "x" << left->frame().height();
    advance(1);
    auto search = searchScreen(*picker);
    ASSERT_TRUE(search);
    applySearch(*search, {condition("city", "Oslo"), condition("site", "North")});
    advance(1);
    callBack->fetchedSearchChoices(answer({"Order 3"}, plexora::LoadMore::loaded),
                                   RIRavaRodidirov::IntegrationSearchCriteriaList{
                                       {"city", "Oslo", 8, "text"}, {"site", "North", 8, "text"}});
    advance(1);
    EXPECT_EQ(lookupRows(*picker->presenter()), (std::vector<std::string>{"Order 3"}));
    // While criteria stand, the combined lookup takes the look of one searched by criteria only,
    // which is why the icon's name changes below as well.
    EXPECT_EQ(picker->lookupSearchType(), Look::AdvancedOnly);
    // The space at the end is part of the text the bar sets.
    EXPECT_EQ(text.text(), "2 criteria applied ");
    EXPECT_EQ(UIKit::colorAttribute(text.attributedText().attributes(0),
                                    UIKit::NSAttributedStringKey::foregroundColor),
              blue);
    EXPECT_EQ(picker->searchIconImageView()->image()->name(), "ic_report_ipad_search");
    EXPECT_FALSE(bar.showsSearchResultsButton()) << "criteria stand";

    // A tap into the field offers the criteria again and never shows the keyboard.
    auto tappedText = driver->tap(text);
    ASSERT_TRUE(tappedText) << tappedText.message();
    advance(1);
    EXPECT_FALSE(UIKit::Keyboard::isVisible());
    auto question = driver->alert();
    ASSERT_TRUE(question);
    // Cancel leaves the two criteria standing, which the clear button then needs in order to have
    // something to drop.
    ASSERT_TRUE(driver->tapAlertAction("Cancel"));
    advance(1);

    // The clear button drops the criteria without opening their screen.
    ASSERT_TRUE(text.tapClearButton());
    advance(1);
    EXPECT_FALSE(driver->alert());
    EXPECT_EQ(picker->lookupSearchType(), Look::Combined);
    EXPECT_EQ(picker->searchIconImageView()->image()->name(), "advance_lookup_search");
    // All 12 choices are back, and with everything loaded no loading row is added.
    EXPECT_EQ(lookupRows(*picker->presenter()).size(), 12u);
}

// A lookup searched by criteria only: the search glass alone on the left and
// the results-list button until criteria stand.
TEST_F(LookupCriteriaTest, AnAdvancedOnlyLookupOffersItsCriteriaFromTheResultsButton) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    auto model = lookupWith(12, plexora::LoadMore::loaded);
    auto* field = model.mutateAs<plexora::ChoiceViewModelProtocol>();
    field->enableAdvancedLookupSearch = true;
    // With the text search disabled only the criteria remain, and the field serves as a button to
    // reach them.
    field->disableCombinedLookupSearch = true;
    auto picker = presented(model, owner);
    EXPECT_EQ(picker->lookupSearchType(), LookUpChoiceSelectionViewController::SearchType::AdvancedOnly);
    auto& bar = *picker->searchBar();
    EXPECT_TRUE(bar.showsSearchResultsButton());
    ASSERT_TRUE(picker->searchIconImageView()->image());
    EXPECT_EQ(picker->searchIconImageView()->image()->name(), "ic_report_ipad_search");
    EXPECT_EQ(bar.searchTextField().text(), "");
    ASSERT_TRUE(driver->tap(bar.searchTextField()));
    advance(1);
    EXPECT_FALSE(UIKit::Keyboard::isVisible());
    // The display fields are not known yet, so the tap first asks the owner for them, and the
    // keyboard stays away in the meantime.
    EXPECT_EQ(owner->requests.back(), "display fields of work_order");
}

// The keyboard grows the sheet to full height when its content asks, and
// the list that then reloads under it (each keystroke) keeps it there;
// hiding the keyboard does not shrink it. Content that does not ask stays.
TEST_F(LookupCriteriaTest, TheKeyboardGrowsTheSheetForContentThatAsksAndItStaysFullWhileTyping) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    owner->localSearch = true;
    auto picker = presented(lookupWith(12, plexora::LoadMore::loaded), owner);
    auto sheet = std::dynamic_pointer_cast<DraggableViewController>(driver->presentedController());
    ASSERT_TRUE(sheet);
    ASSERT_FALSE(UIKit::Keyboard::isVisible());
    // Without this the later check for full height would hold even if the keyboard did nothing.
    ASSERT_LT(sheet->height(), sheet->heights().full);
    EXPECT_EQ(sheet->state(), plexora::DragState::bottom);
    auto& text = picker->searchBar()->searchTextField();
    ASSERT_TRUE(driver->tap(text));
    ASSERT_TRUE(UIKit::Keyboard::isVisible());
    advance(1);
    EXPECT_DOUBLE_EQ(sheet->height(), sheet->heights().full);
    ASSERT_TRUE(driver->typeInto(text, "Order 1"));
    advance(1);
    // The list shrinks from 12 rows to 3. A height worked out from the content alone would now be
    // lower, so the next check shows that the keyboard's full height wins.
    EXPECT_EQ(lookupRows(*picker->presenter()).size(), 3u);  // Order 1, 10, 11
    EXPECT_DOUBLE_EQ(sheet->height(), sheet->heights().full) << "a reload under the keyboard keeps it full";
    ASSERT_TRUE(UIKit::Keyboard::hide());
    advance(1);
    EXPECT_DOUBLE_EQ(sheet->height(), sheet->heights().full);
    // Closed so that the second sheet can be presented from the same screen.
    sheet->dismiss(false);
    advance(1);

    // A list that keeps its resting height.
    class Resting : public UIKit::UIViewController, public plexora::DraggableDelegate {
    public:
        // Gives two heights only and leaves everything else the sheet may ask to the delegate's
        // defaults, which makes it content that does not ask to grow.
        UIKit::CGFloat nominalHeight() const override { return 200; }
        UIKit::CGFloat minimumHeight() const override { return 0; }
        void loadView() override {
            UIKit::UIViewController::loadView();
            field = UIKit::UIView::make<UIKit::UITextField>();
            field->setFrame({{20, 20}, {200, 40}});
            view()->addSubview(field);
        }
        std::shared_ptr<UIKit::UITextField> field;
    };
    auto content = UIKit::UIViewController::make<Resting>();
    auto plain = UIKit::UIViewController::make<DraggableViewController>(content, nullptr);
    screen->present(plain, true);
    advance(1);
    const double resting = plain->height();
    ASSERT_TRUE(driver->tap(*content->field));
    ASSERT_TRUE(UIKit::Keyboard::isVisible());
    advance(1);
    // The keyboard is up, as asserted above, and the height has not moved: growing depends on the
    // content and not on the keyboard alone.
    EXPECT_DOUBLE_EQ(plain->height(), resting);
}

TEST_F(LookupCriteriaTest, OfflineTheAddEntryFormDoesNotOpen) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    RIRavaRodidirov::LookUpAPIConfiguration configuration;
    owner->assistant = configuration;
    auto model = lookupWith(3, plexora::LoadMore::loaded);
    model.mutateAs<plexora::ChoiceViewModelProtocol>()->allowNewEntries = true;
    auto picker = presented(model, owner);
    // The switch holds for the whole process and not for this form only, so the test turns it on
    // again as its last step.
    RIRavaRodidirov::setNetworkAvailable(false);
    ASSERT_TRUE(driver->tap(picker->choiceSelectionNavigationController()->footerButton()));
    advance(1);
    // The footer still takes the tap, but with no network nothing is presented over the picker.
    EXPECT_EQ(picker->presentedViewController(), nullptr);
    RIRavaRodidirov::setNetworkAvailable(true);
}

TEST_F(LookupCriteriaTest, OnlineTheAddEntryFooterOpensTheLookedUpFormTitledAndFramed) {
    open();
    auto owner = std::make_shared<LookupOwner>();
    RIRavaRodidirov::LookUpAPIConfiguration configuration;
    configuration.fieldAccessPath = RIRavaRodidirov::FieldAccessPath::field("work_order");
    owner->assistant = configuration;
    auto model = lookupWith(3, plexora::LoadMore::loaded);
    model.mutateAs<plexora::ChoiceViewModelProtocol>()->allowNewEntries = true;
    auto picker = presented(model, owner);
    ASSERT_TRUE(driver->tap(picker->choiceSelectionNavigationController()->footerButton()));
    advance(1);
    // The form comes in a navigation controller of its own kind, so the cast checks the frame as
    // well as the screen inside it.
    auto navigation =
        std::dynamic_pointer_cast<plexora::ParentNavigationController>(picker->presentedViewController());
    ASSERT_TRUE(navigation);
    auto form = std::dynamic_pointer_cast<plexora::FormViewController>(navigation->viewControllers().front());
    ASSERT_TRUE(form);
    // The new form's title comes from the lookup's model, so it reads as the field the person came
    // from.
    EXPECT_EQ(form->title(), model.as<plexora::ChoiceViewModelProtocol>()->displayTitleName());
}

// The every-field form's integration field: its records from the core,
// searched by criteria over its two display fields, one picked.
TEST_F(LookupCriteriaTest, AnIntegrationFieldIsSearchedByCriteriaOnTheServerAndARecordPicked) {
    open();
    auto picker = openLookup("ERP account");
    ASSERT_TRUE(picker);
    auto& lookup = *picker->presenter();
    settle();
    // The form holds 14 records; the next page, from 14, is empty: no more to load.
    ASSERT_TRUE(driver->scrollToBottom(picker->tableView()));
    settle();
    auto rows = lookupRows(lookup);
    // 14 is less than a page, yet one more request was needed to learn that nothing follows; its
    // empty answer removes the loading row.
    ASSERT_EQ(rows.size(), 14u) << "every record and no loading row";
    EXPECT_EQ(rows.front(), "Acme Traders, Pune");
    ASSERT_TRUE(driver->scrollToTop(picker->tableView()));
    ASSERT_TRUE(picker->searchButton()) << "two display fields: a search button";
    ASSERT_TRUE(driver->tap(*picker->searchButton()->button()));
    advance(1);
    auto search = searchScreen(*picker);
    ASSERT_TRUE(search);
    ASSERT_EQ(searchPresenter(*search).searchModel().columns.size(), 2u);
    EXPECT_EQ(searchPresenter(*search).searchModel().columns[1].linkName, "city");
    applySearch(*search, {condition("city", "Pune")});
    advance(1);
    // Here the real owner answers and not the test, so the answer has to be waited for before the
    // rows are read.
    settle();
    EXPECT_FALSE(actionLoader());
    EXPECT_TRUE(lookup.isSearchingWeb());
    EXPECT_EQ(lookupRows(lookup), (std::vector<std::string>{"Acme Traders, Pune", "Cobalt Foods, Pune",
                                                            "Granite Works, Pune", "Juniper Retail, Pune"}));
    // Row 2 counts from zero: after Acme Traders and Cobalt Foods it is Granite Works, whose key
    // and text are checked below.
    ASSERT_TRUE(driver->tapCell(picker->tableView(), 0, 2));
    advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
    EXPECT_EQ(stored("erp_account"), "acc-107");
    EXPECT_EQ(shown("ERP account"), "Granite Works, Pune");
}

}  // namespace choicepicker

namespace choicepicker {

// Every picker answers its owner's question of the form's mode alike.
class ToolTipOwner : public LookupOwner,
                     public plexora::CountrySelectionDelegate,
                     public plexora::PrefixSelectionDelegate,
                     public plexora::PhoneCodeSelectionDelegate {
public:
    // Reads the mode from a field, so one owner class can stand for a compact and a regular form.
    plexora::FormViewMode viewMode() const override { return mode; }
    void selectedCountry(const std::optional<RIRavaRodidirov::Choice>&,
                         const plexora::ChoiceSubFieldViewModel&, const FieldViewModel&) override {}
    void selectedPrefix(const std::optional<RIRavaRodidirov::Choice>&,
                        const plexora::ChoiceSubFieldViewModel&, const FieldViewModel&) override {}
    void selectedPhoneCode(const RIRavaRodidirov::PhoneCode&, const plexora::PhoneNumberViewModel&) override {
    }
    plexora::FormViewMode mode = plexora::FormViewMode::compact;
};

// A field's tool tip under the picker's bar as the picker comes up: for
// three seconds, in a compact form only; a tap on the bar brings it back
// and closing the picker takes it away.
TEST_F(LookupPickerTest, EveryPickerShowsTheFieldsToolTipUnderItsBarInACompactForm) {
    open();
    // Takes the model by value and returns the changed copy, so the form's own fields keep their
    // descriptions.
    auto tipped = [&](FieldViewModel model) {
        // Goes through the general field protocol, because the address, name and phone fields
        // passed in here are not choice fields.
        auto* field = model.mutateAs<plexora::FieldViewModelProtocol>();
        field->fieldBase.descriptionType = RIRavaRodidirov::DescriptionType::toolTip;
        field->fieldBase.descriptionValue = "Ask the site manager";
        return model;
    };
    auto subField = [](plexora::SubFieldViewType type) {
        plexora::ChoiceSubFieldViewModel sub;
        sub.type = type;
        sub.linkName = type == plexora::SubFieldViewType::country ? "country" : "prefix";
        // Two choices of its own, so the country and prefix pickers have something to list
        // whatever the form holds.
        sub.fieldValue.choices = {{"a", "Alpha"}, {"b", "Beta"}};
        return sub;
    };
    using Make = std::function<std::shared_ptr<plexora::ChoiceSelectionTableAdapter>(
        const std::shared_ptr<ToolTipOwner>&)>;
    // Each entry builds its picker from a matching kind of field and returns it by the common
    // adapter type, so a single loop can check five different pickers. Only the picker is kept
    // where a module also returns a callback.
    const std::pair<const char*, Make> pickers[] = {
        {"choice",
         [&](const std::shared_ptr<ToolTipOwner>& owner) {
             return plexora::ChoiceSelectionRouter::createModule(tipped(withChoices("priority", {"Low"})),
                                                                 owner)
                 .first;
         }},
        {"lookup",
         [&](const std::shared_ptr<ToolTipOwner>& owner)
             -> std::shared_ptr<plexora::ChoiceSelectionTableAdapter> {
             return plexora::LookUpChoiceSelectionRouter::createModule(
                        tipped(lookupWith(3, plexora::LoadMore::loaded)), owner)
                 .first;
         }},
        {"country",
         [&](const std::shared_ptr<ToolTipOwner>& owner) {
             return UIKit::UIViewController::make<plexora::CountrySelectionViewController>(
                 subField(plexora::SubFieldViewType::country),
                 tipped(presenter()->dataSource()->getViewModel(FieldAccessPath::field("site_address"))),
                 owner);
         }},
        {"prefix",
         [&](const std::shared_ptr<ToolTipOwner>& owner) {
             return UIKit::UIViewController::make<plexora::PrefixSelectionViewController>(
                 subField(plexora::SubFieldViewType::prefix),
                 tipped(presenter()->dataSource()->getViewModel(FieldAccessPath::field("customer_name"))),
                 owner);
         }},
        {"phone code",
         [&](const std::shared_ptr<ToolTipOwner>& owner) {
             // Held in a local for the whole call, because the pointer that as<> gives points into
             // it.
             const auto phone =
                 tipped(presenter()->dataSource()->getViewModel(FieldAccessPath::field("phone")));
             return UIKit::UIViewController::make<plexora::PhoneCodeSelectionViewController>(
                 *phone.as<plexora::PhoneNumberViewModel>(), owner);
         }},
    };
    for (const auto& [name, make] : pickers) {
        for (const auto mode : {plexora::FormViewMode::compact, plexora::FormViewMode::regular}) {
            const bool compact = mode == plexora::FormViewMode::compact;
            SCOPED_TRACE(std::string(name) + (compact ? " compact" : " regular"));
            // A fresh owner for each round, with its mode set before the picker is made, as the
            // picker may ask for it from the start.
            auto owner = std::make_shared<ToolTipOwner>();
            owner->mode = mode;
            auto picker = make(owner);
            ASSERT_TRUE(picker);
            auto frame = ChoiceSelectionNavigationController::wrap(picker);
            screen->present(UIKit::UIViewController::make<DraggableViewController>(frame, nullptr), true);
            advance(1);
            ASSERT_TRUE(driver->presentedController());
            // The expected value is the mode itself: shown in a compact form, absent in a regular
            // one.
            EXPECT_EQ(toolTipShown("Ask the site manager"), compact) << "as the picker comes up";
            advance(3);
            // Four seconds after presenting, one past the tip's three. In a regular form this
            // holds as well, since the tip never came up.
            EXPECT_FALSE(toolTipShown("Ask the site manager")) << "gone after three seconds";
            ASSERT_TRUE(driver->tap(frame->navigationBar()));
            advance(1);
            EXPECT_EQ(toolTipShown("Ask the site manager"), compact) << "a tap on the bar brings it back";
            // Closed one second after the tap, while the tip would still be showing in a compact
            // form. A second later its three seconds are not yet over, so its absence is due to
            // the picker's closing and not to the timer.
            picker->dismiss(true);
            advance(1);
            EXPECT_EQ(driver->presentedController(), nullptr);
            EXPECT_FALSE(toolTipShown("Ask the site manager")) << "it leaves with the picker";
        }
    }
}

}  // namespace choicepicker
