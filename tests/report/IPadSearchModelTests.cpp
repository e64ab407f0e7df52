// The tablet search's condition blocks: the rows a column's condition turns
// into, the values proposed for new rows, the exact row changes each edit
// answers, and the edited search the blocks add up to.

#include "Report/Search/SearchController/iPad/IPadConditionDataSource.h"
#include "Report/Search/SearchController/iPad/IPadSearchDataSource.h"

#include "support/AppFixture.h"

#include <gmock/gmock.h>
#include "Foundation/Locale.h"

#include <gtest/gtest.h>

namespace ipad_search_model_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace O = RR::Operators;
using Cell = SearchTableCellType;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Builds a searchable column whose link name also serves as its title. Without an operator the
// column carries no condition and the given values are dropped, which is how the tests get a block
// that must find its own starting condition. The type is an index looked up and dereferenced at
// once, so it has to be one that columnTypeAt knows.
RR::SearchableColumn columnOf(const std::string& link, int type, std::optional<int> op = std::nullopt,
                              std::vector<std::string> values = {}, RR::ColumnProperty property = {}) {
    std::optional<RR::SearchCondition> condition;
    if (op) {
        std::vector<RR::ConditionValue> held;
        // The same string fills both halves of the condition value, so a test can compare
        // valueStrings with its input whichever half that reads.
        for (auto& value : values) held.emplace_back(value, value);
        condition = RR::SearchCondition(RR::searchOperator(*op), std::move(held),
                                        RR::SearchCondition::ValueType::applied);
    }
    return RR::SearchableColumn(link, link, {}, *RR::columnTypeAt(type), std::move(property), condition,
                                std::nullopt, RR::ColumnAccessType::report);
}

// An address whose parts are a city and a country (and a latitude, never
// searched on its own).
RR::SearchableColumn address(std::optional<std::vector<RR::SearchableColumn>> searchedParts = std::nullopt) {
    auto column = columnOf("Address", RR::ColumnTypes::text);
    column.subColumns = {columnOf("City", RR::ColumnTypes::text), columnOf("Country", RR::ColumnTypes::text),
                         columnOf("Latitude", RR::ColumnTypes::text, std::nullopt, {},
                                  RR::ColumnProperty::coordinateOf("LATITUDE"))};
    // Absent and empty are kept apart here: with no list the block opens as a search of the whole
    // address, while an empty list opens it part by part with no part selected.
    column.searchedSubColumns = std::move(searchedParts);
    return column;
}

// Constructing the block already generates its rows and proposed values, so the tests read models
// straight after this call. They run generateModels themselves just to see what a second pass
// does, or to show a wheel whose flag they set.
IPadConditionDataSource block(const RR::SearchableColumn& column, bool selected = true) {
    return IPadConditionDataSource(column, selected, RR::ColumnAccessType::report, std::nullopt);
}

std::vector<Cell> kinds(const IPadConditionDataSource& model) {
    std::vector<Cell> out;
    for (const auto& row : model.models) out.push_back(row->cellType());
    return out;
}

// Gives a writable row even from a const model, because the rows are held through pointers; the
// tests use this to open pickers by hand. A row number past the end or a row of another kind
// throws, which fails the test with a message instead of dereferencing null. Fetch the row again
// after an edit, since rows shift and can be replaced.
template <class Model>
Model& rowAt(const IPadConditionDataSource& model, std::size_t row) {
    auto* out = dynamic_cast<Model*>(model.models.at(row).get());
    if (!out) throw std::runtime_error("row " + std::to_string(row) + " is of another kind");
    return *out;
}

// Reads the condition of the column itself. Values typed into the parts of a composite column live
// in currentSubColumns and do not show up here.
std::vector<std::string> values(const IPadConditionDataSource& model) {
    return model.currentColumn().condition().valueStrings();
}

// Expected row changes for one section. The result is compared as a vector, so the order of the
// pairs counts as much as their content. A block on its own answers with section 0, hence the
// default.
std::vector<TableRowUpdate> updates(std::initializer_list<std::pair<TableRowUpdate::Operation, long>> list,
                                    long section = 0) {
    std::vector<TableRowUpdate> out;
    for (const auto& [operation, row] : list) out.push_back({operation, row, section});
    return out;
}

constexpr auto added = TableRowUpdate::Operation::added;
constexpr auto modified = TableRowUpdate::Operation::modified;
constexpr auto deleted = TableRowUpdate::Operation::deleted;

using IPadConditionModelTest = AppFixture;

// Row numbers used throughout these tests follow from this table: the title is row 0, the operator
// row 1, and the values start at row 2. A composite column has its mode row in between, which
// moves the operator to row 2 and the first value to row 3. The expected dates rest on the
// fixture's today being 1 January 2026.
TEST_F(IPadConditionModelTest, EachKindOfConditionBecomesItsRowsAndGainsTheValuesItLacks) {
    struct Case {
        const char* what;
        RR::SearchableColumn column;
        bool selected;
        std::vector<Cell> rows;
        std::vector<std::string> values;
    };
    // The limit of six dates shows in the row counts: five dates make 2 + 5 + 1 = 8 rows with the
    // add row, and six make 2 + 6 = 8 without it.
    const Case cases[] = {
        {"an unselected column is its title alone", columnOf("Notes", 0), false, {Cell::column}, {}},
        {"text 'is' gets one empty value",
         columnOf("Notes", 0, O::is),
         true,
         {Cell::column, Cell::operator_, Cell::textValue},
         {""}},
        {"'is empty' takes no value",
         columnOf("Notes", 0, O::isEmpty),
         true,
         {Cell::column, Cell::operator_},
         {}},
        {"a date 'is' proposes today",
         columnOf("Due", RR::ColumnTypes::date, O::is),
         true,
         {Cell::column, Cell::operator_, Cell::datePicker, Cell::addValue},
         {"01-Jan-2026"}},
        {"a date 'between' proposes today and tomorrow",
         columnOf("Due", RR::ColumnTypes::date, O::between),
         true,
         {Cell::column, Cell::operator_, Cell::datePicker, Cell::datePicker},
         {"01-Jan-2026", "02-Jan-2026"}},
        {"five dates still offer another",
         columnOf("Due", RR::ColumnTypes::date, O::is, {"a", "b", "c", "d", "e"}),
         true,
         {Cell::column, Cell::operator_, Cell::datePicker, Cell::datePicker, Cell::datePicker,
          Cell::datePicker, Cell::datePicker, Cell::addValue},
         {"a", "b", "c", "d", "e"}},
        {"six dates offer no more",
         columnOf("Due", RR::ColumnTypes::date, O::is, {"a", "b", "c", "d", "e", "f"}),
         true,
         {Cell::column, Cell::operator_, Cell::datePicker, Cell::datePicker, Cell::datePicker,
          Cell::datePicker, Cell::datePicker, Cell::datePicker},
         {"a", "b", "c", "d", "e", "f"}},
        {"typed values never offer another row",
         columnOf("Notes", 0, O::is, {"a", "b"}),
         true,
         {Cell::column, Cell::operator_, Cell::textValue, Cell::textValue},
         {"a", "b"}},
        {"a decision without a choice starts true",
         columnOf("Urgent", RR::ColumnTypes::decision),
         true,
         {Cell::column, Cell::decision},
         {}},
        {"a composite column searched whole",
         address(),
         true,
         {Cell::column, Cell::modeSelection, Cell::operator_, Cell::textValue},
         {""}},
    };
    for (const auto& c : cases) {
        auto model = block(c.column, c.selected);
        EXPECT_THAT(kinds(model), ElementsAreArray(c.rows)) << c.what;
        EXPECT_THAT(values(model), ElementsAreArray(c.values)) << c.what;
        // The type is checked for the unselected column too, which was built with no condition at
        // all: the block still has to supply one that counts as applied.
        EXPECT_EQ(model.currentColumn().condition().type, RR::SearchCondition::ValueType::applied) << c.what;
    }
    // Generating again finds the proposed values and adds none.
    auto date = block(columnOf("Due", RR::ColumnTypes::date, O::is));
    EXPECT_TRUE(rowAt<IPadSearchDatePickerTableCellViewModel>(date, 2).showPicker)
        << "a new date opens its picker";
    // The first pass stored the proposed date in the condition, so this pass meets it as an
    // existing value: it is neither proposed twice nor opened.
    date.generateModels();
    EXPECT_THAT(values(date), ElementsAre("01-Jan-2026"));
    EXPECT_FALSE(rowAt<IPadSearchDatePickerTableCellViewModel>(date, 2).showPicker) << "an old one does not";

    auto decision = block(columnOf("Urgent", RR::ColumnTypes::decision));
    // A decision shows no operator row. Its choice is the operator itself, so the proposal appears
    // here and the list of values stays empty.
    EXPECT_EQ(RR::rawValue(decision.currentColumn().condition().operator_), O::isTrue);

    auto range = block(columnOf("Due", RR::ColumnTypes::date, O::between));
    // In a range the position decides the role: the first value is wrapped as the from side and
    // the second as the to side. Of the two new dates just the first opens its picker.
    EXPECT_EQ(rowAt<IPadSearchDatePickerTableCellViewModel>(range, 2).value(),
              IPadSearchValue::from("01-Jan-2026"));
    EXPECT_TRUE(rowAt<IPadSearchDatePickerTableCellViewModel>(range, 2).showPicker);
    EXPECT_EQ(rowAt<IPadSearchDatePickerTableCellViewModel>(range, 3).value(),
              IPadSearchValue::to("02-Jan-2026"));
    EXPECT_FALSE(rowAt<IPadSearchDatePickerTableCellViewModel>(range, 3).showPicker);
}

TEST_F(IPadConditionModelTest, ProposedValuesAreTheFirstFreeDayOrTimeInTheColumnsClock) {
    auto week =
        block(columnOf("Due", RR::ColumnTypes::date, O::is, {"01-Jan-2026", "02-Jan-2026", "04-Jan-2026"}));
    // The search starts at today and steps a day at a time past values already held: the 1st and
    // 2nd are taken, so the gap at the 3rd wins over the day after the last value.
    EXPECT_EQ(week.defaultValue(week.currentColumn()), "03-Jan-2026");
    auto full = block(
        columnOf("Due", RR::ColumnTypes::date, O::is,
                 {"01-Jan-2026", "02-Jan-2026", "03-Jan-2026", "04-Jan-2026", "05-Jan-2026", "06-Jan-2026"}));
    EXPECT_EQ(full.defaultValue(full.currentColumn()), "01-Jan-2026") << "all six taken: today again";
    // A German device writes "01-Jan.-2026", which the search cannot read:
    // proposals are written as every search value is.
    for (const char* locale : {"de_DE", "fr_FR"}) {
        SCOPED_TRACE(locale);
        Foundation::Locale::setCurrent(Foundation::Locale(locale));
        auto elsewhere = block(columnOf("Due", RR::ColumnTypes::date, O::is, {"01-Jan-2026"}));
        EXPECT_EQ(elsewhere.defaultValue(elsewhere.currentColumn()), "02-Jan-2026");
    }
    // The current locale outlives the loop, so it is cleared here; otherwise the clock cases below
    // would run under the French one.
    Foundation::Locale::setCurrent(std::nullopt);

    struct Clock {
        bool is24Hour;
        bool seconds;
        const char* first;
        const char* afterFirst;
    };
    const Clock clocks[] = {{true, false, "00:00", "00:05"},
                            {true, true, "00:00:00", "00:05:00"},
                            {false, false, "12:00 AM", "12:05 AM"},
                            {false, true, "12:00:00 AM", "12:05:00 AM"}};
    // Proposals start at midnight and move in steps of five minutes. The block already holds the
    // first one after construction, so asking again gives the next: 00:00 is taken, 00:05 is free.
    // The column's property decides the written form, and midnight on a 12-hour clock is 12:00 AM.
    for (const auto& clock : clocks) {
        auto time = columnOf("Start", RR::ColumnTypes::time, O::is, {},
                             RR::ColumnProperty::time("UTC", clock.seconds, clock.is24Hour));
        auto model = block(time);
        EXPECT_THAT(values(model), ElementsAre(clock.first));
        EXPECT_EQ(model.defaultValue(model.currentColumn()), clock.afterFirst);
    }
    auto stamp = block(columnOf("Seen", RR::ColumnTypes::dateTime, O::is));
    // A date with time starts at midnight of today, written with seconds on a 24-hour clock when
    // the column's property sets nothing else.
    EXPECT_THAT(values(stamp), ElementsAre("01-Jan-2026 00:00:00"));
}

TEST_F(IPadConditionModelTest, SubColumnsFollowTheirPartsAndOnlySelectedCompletePartsCount) {
    auto city = columnOf("City", 0, O::is, {"Oslo"});
    auto composite = block(address(std::vector<RR::SearchableColumn>{city}));
    EXPECT_EQ(composite.searchMode, SearchMode::subfieldSearch);
    // The address has three sub-columns, but the one with the coordinate property is left out, so
    // positions in currentSubColumns are City 0 and Country 1.
    ASSERT_EQ(composite.currentSubColumns().size(), 2u) << "latitude is not a part of its own";
    // Column, mode, City (selected, no line above), its value, Country.
    EXPECT_THAT(kinds(composite), ElementsAre(Cell::column, Cell::modeSelection, Cell::compositeColumn,
                                              Cell::textValue, Cell::compositeColumn));
    // The line separates neighbours: the first part and the first value under a part go without
    // it, while Country, which follows City's rows, has one.
    EXPECT_FALSE(rowAt<IPadSearchCompositeColumnCellViewModel>(composite, 2).showSeparator);
    EXPECT_TRUE(rowAt<IPadSearchCompositeColumnCellViewModel>(composite, 4).showSeparator);
    EXPECT_FALSE(rowAt<IPadSearchTextViewCellViewModel>(composite, 3).isSeparatorShown);
    // The compared column is the block's contribution to the search. It is an optional, and it is
    // empty when nothing in the block is complete, so it is tested before use.
    auto compared = composite.comparedColumn();
    ASSERT_TRUE(compared && compared->searchedSubColumns);
    ASSERT_EQ(compared->searchedSubColumns->size(), 1u);
    EXPECT_EQ(compared->searchedSubColumns->front().linkName, "City");

    // Selecting Country adds its rows; with no value it does not count yet.
    composite.didSelectCellAtIndex(4);
    // Row 4 was Country's title. Its new value row goes in below it at row 5 and holds an empty
    // string, which is why the compared column still lists a single part.
    EXPECT_THAT(kinds(composite), ElementsAre(Cell::column, Cell::modeSelection, Cell::compositeColumn,
                                              Cell::textValue, Cell::compositeColumn, Cell::textValue));
    EXPECT_EQ(composite.comparedColumn()->searchedSubColumns->size(), 1u);
    // Deselecting City keeps its value but leaves it out.
    composite.didSelectCellAtIndex(2);
    // The part stays in the list with its condition while deselected, so selecting it again can
    // bring the value back. City is now unselected and Country has no value, which leaves nothing
    // to compare.
    EXPECT_EQ(composite.currentSubColumns()[0].condition().valueStrings(), std::vector<std::string>{"Oslo"});
    EXPECT_FALSE(composite.comparedColumn()) << "no selected, complete part";

    // An empty list of parts opens part by part with nothing selected.
    auto none = block(address(std::vector<RR::SearchableColumn>{}));
    EXPECT_EQ(none.searchMode, SearchMode::subfieldSearch);
    EXPECT_THAT(kinds(none),
                ElementsAre(Cell::column, Cell::modeSelection, Cell::compositeColumn, Cell::compositeColumn));
    // The operator button of a part opens its wheel; the column's own rows have none.
    none.didTapOperatorAtIndex(0);
    // Row 0 belongs to the column and not to a part, so the tap leaves the four rows as they were.
    EXPECT_EQ(kinds(none).size(), 4u);
    none.didSelectCellAtIndex(3);
    // Selecting Country put its value at row 4. Tapping its operator slips the wheel in directly
    // under the title, so the wheel takes row 4 and the value moves to row 5.
    none.didTapOperatorAtIndex(3);
    EXPECT_THAT(kinds(none), ElementsAre(Cell::column, Cell::modeSelection, Cell::compositeColumn,
                                         Cell::compositeColumn, Cell::operatorPicker, Cell::textValue));
    EXPECT_EQ(rowAt<IPadSearchOperatorPickerCellViewModel>(none, 4).mappedToSubColumn(), "Country");
    EXPECT_TRUE(none.hideInactivePickers(std::nullopt).empty()) << "a part's wheel stays open";

    // Regular mode: only a complete condition counts, trimmed on the way out.
    auto whole = block(address());
    // The whole-address search starts with one empty value, and an empty value makes the condition
    // incomplete.
    EXPECT_FALSE(whole.comparedColumn());
    whole.modifyValue(3, "  Main Street ");
    ASSERT_TRUE(whole.comparedColumn());
    EXPECT_FALSE(whole.comparedColumn()->searchedSubColumns);
    // Comparison keeps the spaces as typed and trimmedColumn removes them, so one edit gives two
    // different answers: "  Main Street " here and "Main Street" below.
    EXPECT_EQ(whole.comparedColumn()->condition().valueStrings(), std::vector<std::string>{"  Main Street "});
    EXPECT_EQ(whole.trimmedColumn()->condition().valueStrings(), std::vector<std::string>{"Main Street"});
}

// Values survive when the new operator takes the same kind of value in the same number of places.
// Moving to between starts over with two empty ends, even from between itself, and a date cannot
// serve as a number of days, so it gives way to an empty string.
TEST_F(IPadConditionModelTest, ChangingTheOperatorKeepsValuesOnlyWhenTheyAreTypedAlike) {
    struct Case {
        const char* what;
        RR::SearchableColumn column;
        int newOperator;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"is to is not on text", columnOf("Notes", 0, O::is, {"a"}), O::isNot, {"a"}},
        {"the same operator again", columnOf("Notes", 0, O::is, {"a"}), O::is, {"a"}},
        {"is to between", columnOf("Notes", 0, O::is, {"a"}), O::between, {"", ""}},
        {"between to between", columnOf("Notes", 0, O::between, {"a", "b"}), O::between, {"", ""}},
        {"date to a number of days",
         columnOf("Due", RR::ColumnTypes::date, O::is, {"01-Jan-2026"}),
         O::lastNDays,
         {""}},
        {"true to false", columnOf("Urgent", RR::ColumnTypes::decision, O::isTrue), O::isFalse, {}},
    };
    for (const auto& c : cases) {
        auto model = block(c.column);
        const auto operatorRow = model.models.size() > 1 ? 1u : 0u;
        // The answer holds no row updates even though the operator and values may change, so the
        // checks below read the condition rather than the rows.
        EXPECT_TRUE(model.operatorModified(RR::searchOperator(c.newOperator), operatorRow).empty()) << c.what;
        EXPECT_EQ(RR::rawValue(model.currentColumn().condition().operator_), c.newOperator) << c.what;
        EXPECT_THAT(values(model), ElementsAreArray(c.values)) << c.what;
    }
}

TEST_F(IPadConditionModelTest, AddingValuesAnswersTheExactRowChanges) {
    // Tapping "add another value" of two dates: a new open date row where the
    // add row stood.
    auto dates = block(columnOf("Due", RR::ColumnTypes::date, O::is, {"01-Jan-2026", "02-Jan-2026"}));
    // The two dates fill rows 2 and 3, which puts the add row at 4.
    ASSERT_EQ(dates.models[4]->cellType(), Cell::addValue);
    // One insertion is the whole answer: the new date takes row 4 and the add row moves to 5
    // unchanged, so it needs no update of its own.
    EXPECT_EQ(dates.addValue(4), updates({{added, 4}}));
    EXPECT_EQ(dates.models[5]->cellType(), Cell::addValue);
    EXPECT_TRUE(rowAt<IPadSearchDatePickerTableCellViewModel>(dates, 4).showPicker);
    EXPECT_THAT(values(dates), ElementsAre("01-Jan-2026", "02-Jan-2026", "03-Jan-2026"));

    // The sixth value takes the add row's place.
    auto five = block(columnOf("Due", RR::ColumnTypes::date, O::is, {"a", "b", "c", "d", "e"}));
    // Values fill rows 2 to 6 and the add row is row 7. Turning that row into the sixth date
    // changes it in place, so the count stays at 8 and nothing is inserted.
    EXPECT_EQ(five.addValue(7), updates({{modified, 7}}));
    EXPECT_EQ(five.models.size(), 8u);
    EXPECT_EQ(five.models[7]->cellType(), Cell::datePicker);
    EXPECT_EQ(values(five).size(), 6u);
    EXPECT_FALSE(five.allowAddition(7));

    // The return key below a typed value adds an empty one after it.
    auto typed = block(columnOf("Notes", 0, O::is, {"a"}));
    EXPECT_TRUE(typed.allowAddition(2));
    EXPECT_FALSE(typed.indexOfNextValueCell(2));
    // The argument is the row the new value will occupy, one below the row whose return key was
    // pressed. That upper row is reported as modified as well, after the insertion.
    EXPECT_EQ(typed.addValue(3), updates({{added, 3}, {modified, 2}}));
    EXPECT_THAT(values(typed), ElementsAre("a", ""));
    EXPECT_EQ(typed.indexOfNextValueCell(2), 3u);

    // Operators of one value, a range or none take no more.
    for (auto column : {columnOf("Cost", 8, O::lessThan, {"1"}), columnOf("Notes", 0, O::between, {"a", "b"}),
                        columnOf("Notes", 0, O::isEmpty)}) {
        auto model = block(column);
        // The last row is asked because it would be the natural place to add from: the value for
        // less than, the second end for between, and the operator row for is empty, which has no
        // values.
        EXPECT_FALSE(model.allowAddition(model.models.size() - 1));
    }
}

TEST_F(IPadConditionModelTest, DeletingAndFlushingValuesKeepRowsAndConditionInStep) {
    // Six dates: deleting one brings the add row back after the other five.
    auto six = block(columnOf("Due", RR::ColumnTypes::date, O::is, {"a", "b", "c", "d", "e", "f"}));
    EXPECT_TRUE(six.allowDeletion(3));
    EXPECT_FALSE(six.allowDeletion(1)) << "not a value row";
    // Row 3 holds "b". A deletion is named by the row's old place and an insertion by its new one:
    // five values remain in rows 2 to 6, so the add row returns at 7.
    EXPECT_EQ(six.deleteValue(3), updates({{deleted, 3}, {added, 7}}));
    EXPECT_THAT(values(six), ElementsAre("a", "c", "d", "e", "f"));
    EXPECT_EQ(six.models.back()->cellType(), Cell::addValue);

    // One value is kept.
    auto one = block(columnOf("Notes", 0, O::is, {"a"}));
    EXPECT_FALSE(one.allowDeletion(2));
    EXPECT_TRUE(block(columnOf("Notes", 0, O::like, {"a"})).deleteValue(2).empty()) << "not a list of values";

    // A part's first value row loses its line when the one above goes.
    auto city = columnOf("City", 0, O::is, {"Oslo", "Bergen"});
    auto composite = block(address(std::vector<RR::SearchableColumn>{city}));
    ASSERT_THAT(kinds(composite), ElementsAre(Cell::column, Cell::modeSelection, Cell::compositeColumn,
                                              Cell::textValue, Cell::textValue, Cell::compositeColumn));
    EXPECT_TRUE(rowAt<IPadSearchTextViewCellViewModel>(composite, 4).isSeparatorShown);
    EXPECT_FALSE(composite.allowDeletion(5)) << "another part's row";
    EXPECT_EQ(composite.indexOfNextValueCell(4), std::nullopt) << "the next part's row follows";
    // Bergen moves up from row 4 to row 3 and becomes the first value under City, so it must drop
    // the line it had while Oslo stood above it.
    EXPECT_EQ(composite.deleteValue(3), updates({{deleted, 3}}));
    EXPECT_FALSE(rowAt<IPadSearchTextViewCellViewModel>(composite, 3).isSeparatorShown);
    EXPECT_EQ(composite.currentSubColumns()[0].condition().valueStrings(),
              std::vector<std::string>{"Bergen"});

    // Ending the typing drops empty values but the last: a, "", b, "" loses the second.
    auto typed = block(columnOf("Notes", 0, O::is, {"a", "", "b", ""}));
    // The values stand in rows 2 to 5, so the empty one between a and b is row 3. The empty value
    // at the end stays, as the row where typing can go on.
    EXPECT_EQ(typed.flushEmptyValues(), updates({{deleted, 3}}));
    EXPECT_THAT(values(typed), ElementsAre("a", "b", ""));
    // Several empties go in one batch, each named by where it stood.
    auto gaps = block(columnOf("Notes", 0, O::is, {"", "", "c", ""}));
    // Both rows are numbered as they stood before the batch. Applied one after the other with the
    // rows shifting in between, the second deletion would hit "c", which would by then have moved
    // to row 3.
    EXPECT_EQ(gaps.flushEmptyValues(), updates({{deleted, 2}, {deleted, 3}}));
    EXPECT_THAT(values(gaps), ElementsAre("c", ""));
    EXPECT_EQ(rowAt<IPadSearchTextViewCellViewModel>(gaps, 2).text, "c");
}

TEST_F(IPadConditionModelTest, TypedAndPickedValuesReachTheConditionAtTheirPosition) {
    auto typed = block(columnOf("Notes", 0, O::is, {"a", "b"}));
    // The row number maps to a place in the condition by taking off the title and operator rows:
    // row 3 is value 1, so "b" is replaced and "a" is untouched.
    typed.modifyValue(3, "beta");
    EXPECT_THAT(values(typed), ElementsAre("a", "beta"));
    EXPECT_EQ(rowAt<IPadSearchTextViewCellViewModel>(typed, 3).text, "beta");
    typed.modifyValue(1, "ignored");
    EXPECT_THAT(values(typed), ElementsAre("a", "beta")) << "the operator row holds no value";

    auto range = block(columnOf("Due", RR::ColumnTypes::date, O::between, {"01-Jan-2026", "05-Jan-2026"}));
    range.modifyValue(3, "09-Jan-2026");
    // The edited date has to remain the to side, and the rebuilt value must match what the
    // condition holds for the second place.
    EXPECT_EQ(rowAt<IPadSearchDatePickerTableCellViewModel>(range, 3).value(),
              IPadSearchValue::to("09-Jan-2026"));
    EXPECT_THAT(values(range), ElementsAre("01-Jan-2026", "09-Jan-2026"));
}

TEST_F(IPadConditionModelTest, OnlyPickersNotInUseClose) {
    auto model = block(columnOf("Due", RR::ColumnTypes::date, O::is, {"01-Jan-2026"}));
    model.showOperatorPicker = true;
    // The flag alone adds no row. Generating the rows puts the wheel at 2 and pushes the date to
    // 3.
    model.generateModels();
    // The date came with the column, so its picker starts closed and has to be opened by hand.
    rowAt<IPadSearchDatePickerTableCellViewModel>(model, 3).showPicker = true;
    ASSERT_THAT(kinds(model), ElementsAre(Cell::column, Cell::operator_, Cell::operatorPicker,
                                          Cell::datePicker, Cell::addValue));
    // The operator row touched: its wheel stays, the date picker closes.
    EXPECT_EQ(model.hideInactivePickers(1), updates({{modified, 3}}));
    EXPECT_TRUE(model.showOperatorPicker);
    // Nothing touched: the wheel goes (its title row redrawn) and the date was closed already.
    rowAt<IPadSearchDatePickerTableCellViewModel>(model, 3).showPicker = true;
    // The three rows are named by where they stood before the wheel went: the date is reported as
    // row 3, yet it is found at row 2 afterwards.
    EXPECT_EQ(model.hideInactivePickers(std::nullopt), updates({{modified, 1}, {deleted, 2}, {modified, 3}}));
    EXPECT_FALSE(model.showOperatorPicker);
    EXPECT_FALSE(rowAt<IPadSearchOperatorCellViewModel>(model, 1).showOperatorPicker);
    EXPECT_THAT(kinds(model), ElementsAre(Cell::column, Cell::operator_, Cell::datePicker, Cell::addValue));
    // The date row itself touched: it is redrawn with the picker it chose.
    rowAt<IPadSearchDatePickerTableCellViewModel>(model, 2).showPicker = true;
    // The touched row appears in the answer although its picker stays open, since the choice to
    // open it still has to be drawn.
    EXPECT_EQ(model.hideInactivePickers(2), updates({{modified, 2}}));
    EXPECT_TRUE(rowAt<IPadSearchDatePickerTableCellViewModel>(model, 2).showPicker);
}

// Technician (text), Due (date), Urgent (decision), Priority (text).
SearchModel reportModel(std::vector<RR::SearchableColumn> searched) {
    // The report's own columns carry no condition. Which of them are searched, and how, comes
    // solely from the list passed in.
    auto plain = [](const std::string& link, int type) {
        return RR::Column(link, link, *RR::columnTypeAt(type), RR::ColumnProperty{}, std::nullopt,
                          std::nullopt, RR::ColumnAccessType::report);
    };
    return SearchModel(std::nullopt,
                       {plain("Technician", 0), plain("Due", RR::ColumnTypes::date),
                        plain("Urgent", RR::ColumnTypes::decision), plain("Priority", 0)},
                       std::move(searched), nullptr, std::nullopt);
}

using IPadSearchDataSourceTest = AppFixture;

TEST_F(IPadSearchDataSourceTest, SectionsFollowTheReportAndTheEditedSearchIsWhatTheBlocksHold) {
    EXPECT_TRUE(IPadSearchDataSource::empty().conditionModels.empty());
    EXPECT_FALSE(IPadSearchDataSource::empty().hasMadeChanges());

    IPadSearchDataSource content(
        reportModel({columnOf("Priority", 0, O::is, {"High"}),
                     columnOf("Due", RR::ColumnTypes::date, O::is, {"01-Jan-2026"})}),
        RR::ColumnAccessType::report);
    // There is one block for each report column, searched or not, so a section number is a
    // position in the report: Technician 0, Due 1, Urgent 2, Priority 3.
    ASSERT_EQ(content.conditionModels.size(), 4u);
    std::vector<bool> selected;
    for (const auto& condition : content.conditionModels) selected.push_back(condition.isSelected);
    EXPECT_THAT(selected, ElementsAre(false, true, false, true));
    auto current = content.currentSearchModel();
    ASSERT_EQ(current.searchedColumns.size(), 2u);
    EXPECT_EQ(current.searchedColumns[0].linkName, "Due") << "report order, not the order searched";
    EXPECT_TRUE(content.hasMadeChanges()) << "the reordering alone differs from the opening model";

    IPadSearchDataSource ordered(
        reportModel({columnOf("Due", RR::ColumnTypes::date, O::is, {"01-Jan-2026"})}),
        RR::ColumnAccessType::report);
    // With a single searched column no reordering can occur, which gives an unchanged starting
    // point for the edits that follow.
    EXPECT_FALSE(ordered.hasMadeChanges());
    // Selecting Technician gives it an empty value: not complete, no change yet.
    ordered.conditionModels[0].didSelectCellAtIndex(0);
    EXPECT_FALSE(ordered.hasMadeChanges());
    // Selecting the title gave Technician an operator at row 1 and an empty value at row 2;
    // filling that value is what completes the condition.
    ordered.conditionModels[0].modifyValue(2, " Ada ");
    EXPECT_TRUE(ordered.hasMadeChanges());
    // The final model carries trimmed values, so " Ada " arrives as "Ada". Technician comes before
    // Due in the report and is therefore the first of the two.
    auto final = ordered.finalSearchModel();
    ASSERT_EQ(final.searchedColumns.size(), 2u);
    EXPECT_EQ(final.searchedColumns[0].condition().valueStrings(), std::vector<std::string>{"Ada"});

    // The operator row opens its wheel; other rows do nothing.
    ordered.didHighlightCell(Foundation::IndexPath::forRow(0, 1));
    // The index path takes the row first and the section second: this was the title row of Due,
    // and the next call highlights its operator row.
    EXPECT_FALSE(ordered.conditionModels[1].showOperatorPicker);
    ordered.didHighlightCell(Foundation::IndexPath::forRow(1, 1));
    EXPECT_TRUE(ordered.conditionModels[1].showOperatorPicker);
    // The answer depends on the row as well as the section: Technician's value row takes further
    // values, but its operator row does not.
    EXPECT_TRUE(ordered.supportsMultipleValue(Foundation::IndexPath::forRow(2, 0)));
    EXPECT_FALSE(ordered.supportsMultipleValue(Foundation::IndexPath::forRow(1, 0)));

    // A touch in one section closes the pickers of the others, each update in its section.
    const auto closed = ordered.hideInactivePickers(Foundation::IndexPath::forRow(0, 0));
    // Due's wheel stood at row 2, so its operator row is redrawn and the wheel removed. Its date
    // came with the search and its picker was never opened, so no update for row 3 appears.
    EXPECT_EQ(closed, updates({{modified, 1}, {deleted, 2}}, 1));
    // Technician's value is at row 2, so the new one goes in at row 3. The block's answer is the
    // same as for a lone block, with the section of the index path.
    EXPECT_EQ(ordered.addValue(Foundation::IndexPath::forRow(3, 0)), updates({{added, 3}, {modified, 2}}, 0));
}

}  // namespace ipad_search_model_tests
