/*
 * Keeps the choice as flags on three fixed rows and works out what a tap does to them.
 * singleSelecteReview relies on the order the constructor sets up: title 0, date 1, page number 2.
 */
#include "Report/ExportSettings/SelectViewControllerDataSource.h"

#include "Utilities/Translator.h"

#include "Foundation/IndexPath.h"

namespace plexora {

SelectViewControllerDataSource::SelectViewControllerDataSource(const std::string& reportName) {
    // The empty texts mean "use the default": the cell fills in the report name, the current date
    // or the first page when it shows the row.
    cellModels = {
        {KQLocalizedString("export.title"), SelectCellType::title, SingleSelectValue::title(""),
         TitleValueState::off, false, reportName},
        {KQLocalizedString("export.date"), SelectCellType::normal, SingleSelectValue::date(""),
         TitleValueState::off, false, std::nullopt},
        {KQLocalizedString("export.pagenumber") + " #", SelectCellType::normal,
         SingleSelectValue::pageNumber(""), TitleValueState::off, false, std::nullopt},
    };
}

// Other rows are left as they are, so at most one stays chosen only if none of another kind was
// chosen before the call.
void SelectViewControllerDataSource::singleSelecteReview(const SingleSelectValue& value) {
    using Kind = SingleSelectValue::Kind;
    std::size_t row = 0;
    switch (value.kind) {
        case Kind::title:
            row = 0;
            break;
        case Kind::date:
            row = 1;
            break;
        case Kind::pageNumber:
            row = 2;
            break;
        case Kind::default_:
            return;
    }
    auto& model = cellModels[row];
    model.isSelected = true;
    model.valueType = value;
    model.choiceTitleEnabled = TitleValueState::on;
    valueForSingleSelect = value;
}

void SelectViewControllerDataSource::didSelectRowAt(const Foundation::IndexPath& indexPath) {
    const auto flip = [](TitleValueState state) {
        return state == TitleValueState::on ? TitleValueState::off : TitleValueState::on;
    };
    // The changes go into a copy, so valueDeselected still sees the old rows; anything it wrote to
    // cellModels would be overwritten at the end.
    auto rows = cellModels;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        if (long(i) != indexPath.row) {
            row.isSelected = false;
            row.choiceTitleEnabled = TitleValueState::off;
            continue;
        }
        if (row.isSelected && valueDeselected) valueDeselected();
        // With title chosen, a tap on row 1 clears row 0 and turns date on; a second tap on row 1
        // turns date off, leaving none chosen.
        row.isSelected = !row.isSelected;
        if (row.valueType.carriesText()) row.choiceTitleEnabled = flip(row.choiceTitleEnabled);
    }
    cellModels = std::move(rows);
}

}  // namespace plexora
