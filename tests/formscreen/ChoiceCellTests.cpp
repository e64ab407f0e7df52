// The choice and date fields of the every-field form as a person meets
// them: values or placeholders, the loader in the arrow's place, and the
// date, date-time and time pickers on a phone (as the keyboard) and on a
// tablet (in a pop-over).

#include "FormScreenFixture.h"

#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/Cells/DateTimeCells/TimeStampCell.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/DatePickerViewController.h"
#include "Form/Pickers/TimePicker.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Foundation/Calendar.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <regex>

namespace choicecells {

using namespace formscreen;
using plexora::ChoiceCell;
using plexora::TimeStampCell;

// Tests find a cell by the name a person reads, act on it, and then compare what the cell shows
// with what the form engine holds. The two can differ, so most changes are checked on both sides.
class ChoiceCellTest : public FormScreenFixture {
protected:
    // Starts at the top of the table, so that a test begins from a known scroll position. A test
    // for the tablet has to call useTablet() before this.
    void open() {
        screen = openForm("field_catalog", "every_field", "Every field");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    std::shared_ptr<plexora::FormPresenter> presenter() {
        return std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    // The cell of the field a person reads the name of, scrolled into view.
    template <typename Cell>
    Cell* cellOf(const std::string& name) {
        // The search starts again from the top, so the order in which a test asks for fields does
        // not matter. The pointer it gives back is good until the table moves or redraws, because
        // a table may then use the cell for another row; tests therefore ask again after a change.
        auto& table = *screen->tableView();
        driver->scrollToTop(table);
        // Looks at most 40 times, moving 120 points after each miss, so the last look is at an
        // offset of 4680 at most. A name not found by then fails the test and gives null.
        for (int step = 0; step < 40; ++step) {
            auto* found = driver->findView([&](const UIKit::UIView& view) {
                const auto* cell = dynamic_cast<const Cell*>(&view);
                return cell && cell->viewModel() && cell->viewModel()->displayName() == name;
            });
            // A cell can exist without being in sight, so the search goes on scrolling until the
            // one it found is visible.
            if (found && driver->isVisible(*found)) {
                // Clear of the footer's buttons at the bottom of the screen.
                const auto rect = driver->visibleRect(*found);
                const auto offset = table.contentOffset();
                // Moves the cell's top to 200 points down the screen. With an offset of 240 and a
                // cell seen at 600, the new offset is 240 + 600 - 200 = 640. A cell seen at 100
                // with no offset would need -100, which is held at 0, so it stays where it is.
                driver->scroll(table, {offset.x, std::max(0.0, offset.y + rect.origin.y - 200)});
                return dynamic_cast<Cell*>(found);
            }
            auto offset = table.contentOffset();
            driver->scroll(table, {offset.x, offset.y + 120});
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // noted and null returned. Callers stop at their own ASSERT_TRUE on the cell.
        ADD_FAILURE() << "no cell for " << name;
        return nullptr;
    }
    template <typename Cell>
    testing::AssertionResult tapValue(Cell& cell) {
        // Turns the driver's result into an assertion result, so that a failed tap stops the test
        // with the driver's own reason.
        auto result = driver->tap(*cell.inputContentFocusView());
        if (result) return testing::AssertionSuccess();
        return testing::AssertionFailure() << result.message();
    }
    testing::AssertionResult tapDone() {
        auto result = driver->tapButton("Done");
        if (result) return testing::AssertionSuccess();
        return testing::AssertionFailure() << result.message() << "\n" << driver->dump();
    }
    // The text the form engine holds for a field.
    std::string stored(const std::string& linkName) {
        // Follows the way from the interactor to the form, the field and its value. A missing form
        // or field, or a value that is not text, gives "?", which keeps it apart from the empty
        // string of a field whose text was cleared.
        const auto form = presenter()->interactor()->form();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto value = field ? field->getValue() : RIRavaRodidirov::InputValues::none();
        const auto* text = value.as<RIRavaRodidirov::TextFieldValue>();
        return text ? text->value : "?";
    }
    // Square brackets mark a placeholder, so "[Select]" is the hint of an empty field and "Select"
    // would be a chosen value of that name.
    static std::string shown(const ChoiceCell& cell) {
        return cell.choicePlaceHolderLabel()->isHidden() ? cell.choiceLabel()->text()
                                                         : "[" + cell.choicePlaceHolderLabel()->text() + "]";
    }
    // Builds the day in UTC, so that the result does not shift with the time zone of the machine.
    // The calendar's answer is unwrapped unchecked, so the parts have to form a real date.
    static Foundation::Date utc(int year, int month, int day) {
        Foundation::Calendar calendar;
        calendar.setTimeZone(Foundation::TimeZone::utc());
        Foundation::DateComponents parts;
        parts.year = year;
        parts.month = month;
        parts.day = day;
        return *calendar.date(parts);
    }

    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(ChoiceCellTest, EachChoiceFieldShowsItsChosenValuesOrItsKindsPlaceholder) {
    open();
    struct Case {
        const char* field;
        const char* className;
        const char* shown;
    } cases[] = {
        {"Priority", "DropDownCell", "High"},
        {"Engineer", "DropDownCell", "[Select]"},
        {"ERP account", "DropDownCell", "[Select]"},
        {"Skills", "MultiSelectCell", "Electrical"},
        {"Helpers", "MultiSelectCell", "[Select one or more]"},
    };
    for (const auto& c : cases) {
        // Cells are searched by their common base type, and the class name then tells whether the
        // field got the single or the multiple choice cell.
        auto* cell = cellOf<ChoiceCell>(c.field);
        ASSERT_TRUE(cell) << c.field;
        EXPECT_EQ(cell->className(), c.className) << c.field;
        EXPECT_EQ(shown(*cell), c.shown) << c.field;
        EXPECT_FALSE(cell->arrowImageView()->isHidden()) << c.field;
        EXPECT_TRUE(cell->loaderImageView()->isHidden()) << c.field;
    }
}

TEST_F(ChoiceCellTest, ALoadingFieldTurnsItsLoaderWhereTheArrowWasAndNeverShowsBoth) {
    open();
    const auto path = FieldAccessPath::field("priority");
    // The loader is set through the presenter by the field's path, not on the cell, so the test
    // covers the whole way from the form to the drawn row.
    presenter()->changeLoader(path, std::nullopt, true);
    settle();
    auto* cell = cellOf<ChoiceCell>("Priority");
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->arrowImageView()->isHidden());
    EXPECT_FALSE(cell->loaderImageView()->isHidden());
    // Images and constraints are checked apart, because a hidden view still takes part in the
    // layout. The constraint of the hidden image must be off, or the two would compete for the
    // same place.
    EXPECT_TRUE(cell->loaderShowConstraint()->isActive());
    EXPECT_FALSE(cell->arrowShowConstraint()->isActive());

    presenter()->changeLoader(path, std::nullopt, false);
    settle();
    // Asked for again, since the redrawn row may be shown by another cell object.
    cell = cellOf<ChoiceCell>("Priority");
    EXPECT_FALSE(cell->arrowImageView()->isHidden());
    EXPECT_TRUE(cell->loaderImageView()->isHidden());
    EXPECT_TRUE(cell->arrowShowConstraint()->isActive());
    EXPECT_FALSE(cell->loaderShowConstraint()->isActive());
}

TEST_F(ChoiceCellTest, OnAPhoneTheDatePickerIsTheKeyboardAndDoneStoresTheDateInTheFieldsPattern) {
    open();
    auto* cell = cellOf<TimeStampCell>("Visit date");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->timeStampTextView()->text(), "16-Dec-2026");
    ASSERT_TRUE(tapValue(*cell));
    const auto& editor = cell->timeStampTextView();
    ASSERT_TRUE(editor->isFirstResponder());
    EXPECT_FALSE(cell->clearButton()->isHidden());
    auto picker = std::dynamic_pointer_cast<plexora::DatePicker>(editor->inputView());
    ASSERT_TRUE(picker);
    // The picker can refuse a day the field does not allow, so the pick itself is asserted; a
    // refused day would otherwise show up later as a wrong stored date.
    ASSERT_TRUE(picker->pick(utc(2026, 6, 5)));  // a Friday: an allowed day
    // The keyboard stand-in shows no input views: the bar's done action.
    picker->doneClicked();
    EXPECT_FALSE(editor->isFirstResponder());
    EXPECT_TRUE(cell->clearButton()->isHidden());
    // 5 June 2026 is written as "05-Jun-2026", with two digits for the day and a short month name.
    // The stored text and the redrawn cell must agree.
    EXPECT_EQ(stored("visit_date"), "05-Jun-2026");
    EXPECT_EQ(cellOf<TimeStampCell>("Visit date")->timeStampTextView()->text(), "05-Jun-2026");
}

// The form scrolls to the cell that began editing; it is told through a
// notice whose object the date cell posts as a plain view.
TEST_F(ChoiceCellTest, ADateCellThatBeginsEditingIsNoticedAsItsCell) {
    open();
    auto* cell = cellOf<TimeStampCell>("Visit date");
    ASSERT_TRUE(cell);
    std::vector<std::shared_ptr<UIKit::UITableViewCell>> noticed;
    // The observer is scoped because its block writes into a local vector by reference, and it
    // must not be called once the test has ended. No sender is named, so a notice from another
    // cell would be caught too and break the count below.
    Foundation::ScopedObserver observer(
        Foundation::NotificationCenter::defaultCenter(),
        Foundation::NotificationCenter::defaultCenter().addObserver(
            Foundation::Notification::Name("FormTableViewCellDidBeginEditing"), nullptr,
            [&](const Foundation::Notification& note) {
                // A posted object that cannot be read as a table cell would arrive here as null
                // and fail the comparison with the cell.
                noticed.push_back(note.object.as<UIKit::UITableViewCell>());
            }));
    ASSERT_TRUE(tapValue(*cell));
    ASSERT_EQ(noticed.size(), 1u);
    EXPECT_EQ(noticed[0].get(), cell);
}

TEST_F(ChoiceCellTest, TheClearButtonEmptiesTheDateAndTheFormHoldsNothing) {
    open();
    auto* cell = cellOf<TimeStampCell>("Visit date");
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapValue(*cell));
    ASSERT_TRUE(driver->tap(*cell->clearButton()));
    EXPECT_EQ(cell->timeStampTextView()->text(), "");
    EXPECT_FALSE(cell->timeStampTextView()->isFirstResponder());
    // The field still holds a text value, now an empty one; a value of another kind would read as
    // "?".
    EXPECT_EQ(stored("visit_date"), "");
    // An empty value never offers the clear button, not even while editing.
    ASSERT_TRUE(tapValue(*cell));
    EXPECT_TRUE(cell->clearButton()->isHidden());
}

TEST_F(ChoiceCellTest, ATimeIsReportedInTheFieldsTwelveHourPatternWithSeconds) {
    open();
    auto* cell = cellOf<TimeStampCell>("Slot");
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapValue(*cell));
    auto picker = std::dynamic_pointer_cast<plexora::TimePicker>(cell->timeStampTextView()->inputView());
    ASSERT_TRUE(picker);
    // Done is pressed without picking, so the picker reports the time it started with. That time
    // is not fixed here, so the test checks the shape of the text and not its value.
    picker->doneClicked();
    const std::string value = stored("slot");
    EXPECT_TRUE(std::regex_match(value, std::regex(R"(\d\d:\d\d:\d\d (AM|PM))"))) << value;
    EXPECT_EQ(cellOf<TimeStampCell>("Slot")->timeStampTextView()->text(), value);
}

TEST_F(ChoiceCellTest, AnAnswerOfAPickerOpenedForAnotherFieldChangesNothing) {
    open();
    auto* cell = cellOf<TimeStampCell>("Visit date");
    ASSERT_TRUE(cell);
    auto other = cellOf<TimeStampCell>("Arrival");
    ASSERT_TRUE(other);
    // Keeps a copy of the other field's picker details, because the cell they came from may be
    // reused when the table scrolls back to the first field.
    const plexora::PickerUserInfo foreign = other->pickerUserInfo();
    cell = cellOf<TimeStampCell>("Visit date");
    // Three answers must be dropped: a date and a clearing that carry another field's details, and
    // a date that carries none. Either of the dates would show as "01-Jan-2027", and the clearing
    // as an empty text.
    cell->pickerDonePressed("01-Jan-2027", foreign);
    cell->pickerClearPressed(foreign);
    cell->pickerDonePressed("01-Jan-2027", std::nullopt);
    EXPECT_EQ(cell->timeStampTextView()->text(), "16-Dec-2026");
    EXPECT_EQ(stored("visit_date"), "16-Dec-2026");
}

TEST_F(ChoiceCellTest, OnATabletTheDateOpensInAPopOverAndItsAnswerReachesTheField) {
    useTablet();
    open();
    auto* cell = cellOf<TimeStampCell>("Visit date");
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapValue(*cell));
    advance(1);
    // On a tablet the tap opens the pop-over and must not bring up the keyboard as well.
    EXPECT_FALSE(cell->timeStampTextView()->isFirstResponder());
    auto popover =
        std::dynamic_pointer_cast<plexora::DatePickerViewController>(driver->presentedController());
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->preferredContentSize().width, 360);
    EXPECT_EQ(popover->preferredContentSize().height, 250);
    ASSERT_TRUE(popover->picker()->pick(utc(2026, 6, 5)));
    // Here the Done button is on screen and is tapped as a person would, unlike on the phone,
    // where the picker's action is called directly.
    ASSERT_TRUE(tapDone());
    advance(1);
    EXPECT_EQ(driver->presentedController(), nullptr);
    EXPECT_EQ(stored("visit_date"), "05-Jun-2026");
    EXPECT_EQ(cellOf<TimeStampCell>("Visit date")->timeStampTextView()->text(), "05-Jun-2026");
}

}  // namespace choicecells
