/*
 * Defines the row models, the values they carry and the changes that a batch applies to the table.
 * Every row gets its id when it is constructed, and cellType tells which kind of row it is without
 * a cast. Text and date rows share a further base class, so code can set or read a value without
 * knowing how it is entered. Const fields are fixed for the life of a row, so changing one takes a
 * new row with a new id, while the other fields can change in place and leave the id as it is.
 */
#pragma once
// The rows of a column's condition block on the tablet search: one row
// model per table row, matched by a fresh id. The column, operator, text,
// decision and date rows are shared with the cell that shows them, so what
// a cell writes into one is seen by the condition model at once.

#include "Report/Search/SearchController/SearchMode.h"
#include "Report/Search/SearchKeyboardType.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include "Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class SearchTableCellType : std::uint8_t {
    column,
    compositeColumn,
    // The underscore is there because operator is a reserved word.
    operator_,
    operatorPicker,
    textValue,
    decision,
    modeSelection,
    datePicker,
    addValue
};

// A value of a condition: the lower or upper end of a range, or any other.
struct IPadSearchValue {
    // The kind is kept next to the text so that a row can tell which end of a range it edits;
    // plain stands for a value outside a range.
    enum class Kind : std::uint8_t { from, to, plain };
    Kind kind = Kind::plain;
    std::string text;

    static IPadSearchValue from(std::string text) { return {Kind::from, std::move(text)}; }
    static IPadSearchValue to(std::string text) { return {Kind::to, std::move(text)}; }
    static IPadSearchValue plain(std::string text) { return {Kind::plain, std::move(text)}; }
    // The same end of a range with another text.
    IPadSearchValue with(std::string newText) const { return {kind, std::move(newText)}; }

    // Compares kind and text, so from("5") and plain("5") differ.
    bool operator==(const IPadSearchValue&) const = default;
};

// One row change of a batch: deleted and modified rows count positions
// before the batch, added rows positions after it.
struct TableRowUpdate {
    // From rows A, B, C, deleted(1) with added(2) gives A, C, X: B is counted in the old order,
    // the new row X in the new one.
    enum class Operation : std::uint8_t { added, modified, deleted };
    Operation operation = Operation::modified;
    long row = 0;
    // The factory functions below set section 0; another section has to be assigned afterwards.
    long section = 0;

    static TableRowUpdate added(long row) { return {Operation::added, row, 0}; }
    static TableRowUpdate modified(long row) { return {Operation::modified, row, 0}; }
    static TableRowUpdate deleted(long row) { return {Operation::deleted, row, 0}; }

    bool operator==(const TableRowUpdate&) const = default;
};

// A new random id in the UUID text form.
std::string newRowIdentifier();

// Base of every row. Two rows built from the same data still differ by id, so a row is recognised
// by its id and not by its contents.
class IPadConditionCellModel {
public:
    // Virtual, so that a row can be destroyed through a pointer to this base.
    virtual ~IPadConditionCellModel();
    const std::string& id() const { return m_id; }
    virtual SearchTableCellType cellType() const = 0;
    // The sub-column whose condition the row belongs to; none for the
    // column's own rows.
    const std::optional<std::string>& mappedToSubColumn() const { return m_mappedToSubColumn; }

protected:
    // Protected, as only derived rows are built; each construction draws a fresh id.
    explicit IPadConditionCellModel(std::optional<std::string> mappedToSubColumn)
        : m_id(newRowIdentifier()), m_mappedToSubColumn(std::move(mappedToSubColumn)) {}

private:
    // Copying a row copies its id too, so the copy that IPadSearchOperatorPickerCell keeps still
    // matches the original.
    std::string m_id;
    std::optional<std::string> m_mappedToSubColumn;
};

// A row that shows one value of a condition.
class IPadSearchValueCellModel : public IPadConditionCellModel {
public:
    ~IPadSearchValueCellModel() override;
    // Replaces both the kind and the text, so a caller that means to keep the end of a range
    // should build the value using with().
    virtual void setValue(const IPadSearchValue& value) = 0;
    virtual void showSeparator(bool show) = 0;
    virtual const IPadSearchValue& value() const = 0;
    // The text as the row now holds it. It comes from a separate field and can differ from
    // value().text when that field was written directly.
    virtual std::string valueString() const = 0;

protected:
    using IPadConditionCellModel::IPadConditionCellModel;
};

// Both fields can be changed in place, so selecting a column does not require a new row.
struct IPadSearchColumnCellViewModel final : IPadConditionCellModel {
    IPadSearchColumnCellViewModel(std::string title_, bool isSelected_,
                                  std::optional<std::string> mappedToSubColumn = std::nullopt)
        : IPadConditionCellModel(std::move(mappedToSubColumn)),
          title(std::move(title_)),
          isSelected(isSelected_) {}
    ~IPadSearchColumnCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::column; }

    std::string title;
    bool isSelected;
};

// Title and operator name of a part of a composite column together in one row. All its own fields
// are const, so a change of selection or operator takes a new row.
struct IPadSearchCompositeColumnCellViewModel final : IPadConditionCellModel {
    IPadSearchCompositeColumnCellViewModel(std::string title_, bool isSelected_, std::string operatorName_,
                                           bool showSeparator_, std::optional<std::string> mappedToSubColumn)
        : IPadConditionCellModel(std::move(mappedToSubColumn)),
          title(std::move(title_)),
          isSelected(isSelected_),
          operatorName(std::move(operatorName_)),
          showSeparator(showSeparator_) {}
    ~IPadSearchCompositeColumnCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::compositeColumn; }

    const std::string title;
    const bool isSelected;
    const std::string operatorName;
    const bool showSeparator;
};

// The title is const but the wheel flag is not: opening or closing the wheel can keep the row,
// whereas another operator title needs a new one.
struct IPadSearchOperatorCellViewModel final : IPadConditionCellModel {
    IPadSearchOperatorCellViewModel(std::string title_, bool showOperatorPicker_, bool isCompositeField_,
                                    std::optional<std::string> mappedToSubColumn = std::nullopt)
        : IPadConditionCellModel(std::move(mappedToSubColumn)),
          title(std::move(title_)),
          showOperatorPicker(showOperatorPicker_),
          isCompositeField(isCompositeField_) {}
    ~IPadSearchOperatorCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::operator_; }

    const std::string title;
    // True while the wheel is shown below; the cell then drops its bottom space of 15 so that the
    // two rows join.
    bool showOperatorPicker;
    // Gives the title a space of 15 above it in the cell.
    const bool isCompositeField;
};

// Carries what the wheel needs to list and name its operators. As all its fields are const, the
// row cannot be assigned to, just constructed anew.
struct IPadSearchOperatorPickerCellViewModel final : IPadConditionCellModel {
    IPadSearchOperatorPickerCellViewModel(
        RIRavaRodidirov::SearchOperator currentOperator_, RIRavaRodidirov::ColumnType columnType_,
        RIRavaRodidirov::ColumnProperty property_, std::optional<std::string> mappedToSubColumn,
        std::optional<std::vector<RIRavaRodidirov::SearchOperator>> overrides)
        : IPadConditionCellModel(std::move(mappedToSubColumn)),
          currentOperator(currentOperator_),
          columnType(columnType_),
          property(std::move(property_)),
          overrideOperatorList(std::move(overrides)) {}
    ~IPadSearchOperatorPickerCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::operatorPicker; }
    // The override list when there is one (even empty), else the type's own.
    std::vector<RIRavaRodidirov::SearchOperator> operatorList() const;

    // The operator the wheel starts on. A choice in the wheel does not change it here; it goes to
    // the cell's delegate.
    const RIRavaRodidirov::SearchOperator currentOperator;
    // Used to look up the operators and also to word them, since the display text of an operator
    // depends on the column type.
    const RIRavaRodidirov::ColumnType columnType;
    const RIRavaRodidirov::ColumnProperty property;
    // No value means that the list follows from columnType and property; an empty list is a value
    // and leaves the wheel without rows.
    const std::optional<std::vector<RIRavaRodidirov::SearchOperator>> overrideOperatorList;
};

// The text is held twice, in m_value and in text. The constructor and setValue fill both with the
// same string.
struct IPadSearchTextViewCellViewModel final : IPadSearchValueCellModel {
    IPadSearchTextViewCellViewModel(IPadSearchValue value_, SearchKeyboardType keyboardType_,
                                    bool supportsMultipleValue_, bool showSeparator_,
                                    std::optional<std::string> mappedToSubColumn)
        : IPadSearchValueCellModel(std::move(mappedToSubColumn)),
          m_value(value_),
          text(value_.text),
          keyboardType(std::move(keyboardType_)),
          supportsMultipleValue(supportsMultipleValue_),
          isSeparatorShown(showSeparator_) {}
    ~IPadSearchTextViewCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::textValue; }

    // Keeps the two copies in step. Assigning to text alone changes valueString() but leaves
    // value() as it was.
    void setValue(const IPadSearchValue& value) override {
        m_value = value;
        text = value.text;
    }
    void showSeparator(bool show) override { isSeparatorShown = show; }
    const IPadSearchValue& value() const override { return m_value; }
    std::string valueString() const override { return text; }

private:
    IPadSearchValue m_value;

public:
    std::string text;
    const SearchKeyboardType keyboardType;
    // Decides the return key: next when true, the default key otherwise.
    const bool supportsMultipleValue;
    // Also moves the cell's content down by 15 when true, so it affects the row's height.
    bool isSeparatorShown;
};

// A decision column's own words for its two values.
struct DecisionAlias {
    std::string trueText;
    std::string falseText;
};

// The decision is stored as an operator and not as a value, so this row derives from the plain
// base and has no setValue.
struct IPadSearchDecisionCellViewModel final : IPadConditionCellModel {
    IPadSearchDecisionCellViewModel(RIRavaRodidirov::SearchOperator currentOperator_,
                                    std::optional<DecisionAlias> alias_,
                                    std::optional<std::string> mappedToSubColumn = std::nullopt)
        : IPadConditionCellModel(std::move(mappedToSubColumn)),
          currentOperator(currentOperator_),
          alias(std::move(alias_)) {}
    ~IPadSearchDecisionCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::decision; }

    // Can be changed in place, unlike the operator of the wheel row.
    RIRavaRodidirov::SearchOperator currentOperator;
    // No value when the column brings no words of its own.
    const std::optional<DecisionAlias> alias;
};

// The mode is const, so switching modes means a new row and not an update of this one.
struct IPadSearchModeSelectionCellViewModel final : IPadConditionCellModel {
    explicit IPadSearchModeSelectionCellViewModel(SearchMode currentMode_,
                                                  std::optional<std::string> mappedToSubColumn = std::nullopt)
        : IPadConditionCellModel(std::move(mappedToSubColumn)), currentMode(currentMode_) {}
    ~IPadSearchModeSelectionCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::modeSelection; }

    const SearchMode currentMode;
};

// The picker a date row opens, with the text form of its values.
struct IPadSearchDatePickerType {
    // Selects the text format in formatString, and with it how a value's text is read.
    enum class Kind : std::uint8_t { time, date, dateTime };
    Kind kind = Kind::date;
    // The column's clock, for `time` only.
    FormatDetails format;

    static IPadSearchDatePickerType time(FormatDetails format) { return {Kind::time, std::move(format)}; }
    // The format details stay at their defaults, as formatString does not look at them for date or
    // dateTime.
    static IPadSearchDatePickerType date() { return {Kind::date, {}}; }
    static IPadSearchDatePickerType dateTime() { return {Kind::dateTime, {}}; }
    std::string formatString() const;
};

// Holds a value in three forms: the value itself, its text and the date for the picker. The
// constructor and setValue derive the last two from the first.
struct IPadSearchDatePickerTableCellViewModel final : IPadSearchValueCellModel {
    // The date the picker is set to is the value read in the mode's format
    // (the device's locale), else now.
    IPadSearchDatePickerTableCellViewModel(IPadSearchDatePickerType pickerMode_, bool showPicker_,
                                           IPadSearchValue value, bool showSeparator_,
                                           std::optional<std::string> mappedToSubColumn);
    ~IPadSearchDatePickerTableCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::datePicker; }

    // Sets all three together. Writing selectedDateString or selectedDate directly leaves the
    // other forms as they were.
    void setValue(const IPadSearchValue& value) override;
    void showSeparator(bool show) override { isSeparatorShown = show; }
    const IPadSearchValue& value() const override { return m_value; }
    std::string valueString() const override { return selectedDateString; }

    // Const, so the text of a row is read in the same format throughout its life.
    const IPadSearchDatePickerType pickerMode;
    bool showPicker;

private:
    IPadSearchValue m_value;

public:
    std::string selectedDateString;
    // Has a date even when the text cannot be read, so it does not show by itself whether a value
    // was entered; selectedDateString holds the actual text.
    Foundation::Date selectedDate;
    bool isSeparatorShown;
};

// Carries no data beyond its id and sub-column; the sub-column tells which condition a new value
// is for.
struct IPadSearchAddValueCellViewModel final : IPadConditionCellModel {
    explicit IPadSearchAddValueCellViewModel(std::optional<std::string> mappedToSubColumn)
        : IPadConditionCellModel(std::move(mappedToSubColumn)) {}
    ~IPadSearchAddValueCellViewModel() override;
    SearchTableCellType cellType() const override { return SearchTableCellType::addValue; }
};

}  // namespace plexora
