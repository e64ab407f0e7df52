/*
 * Builds the file name row around a picker view whose text field is typed into directly. The
 * constructor lays the view out once; configure fills it for each use and makes the cell the
 * field's delegate, and from then on text field callbacks pass the current text to onUpdateValue
 * unchanged.
 */
#include "Report/ExportSettings/ExportSettingsFileNameCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/PickerOptionView.h"

#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

ExportSettingsFileNameCell::ExportSettingsFileNameCell(UITableViewCellStyle style,
                                                       std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)), fileNameView(UIView::make<PickerOptionView>()) {
    contentView().addSubview(fileNameView);
    fillSuperView(*fileNameView, {19, 19, 20, 19});
    addBorder(*fileNameView, UIRectEdge::bottom, ExportColorConstants::separatorClor(), 0.5);
    auto& field = *fileNameView->valueTextField;
    // The name is typed, not picked, so the field's trailing view stays hidden.
    field.setRightViewMode(UITextFieldViewMode::never);
    field.setAccessibilityIdentifier("export.filename");
}

ExportSettingsFileNameCell::~ExportSettingsFileNameCell() = default;

// Registers the delegate here because a shared pointer to the cell can't be had while its
// constructor runs.
void ExportSettingsFileNameCell::configure(const ExportSettingsFileNameCellModel& model) {
    fileNameView->title->setText(model.title);
    auto& field = *fileNameView->valueTextField;
    field.setText(model.value);
    field.setPlaceholder(model.placeholder);
    // The cell outlives no table that holds it; the field holds it weakly.
    field.setDelegate(sharedAs<ExportSettingsFileNameCell>());
}

void ExportSettingsFileNameCell::textFieldDidChangeSelection(UITextField& textField) {
    onUpdateValue(textField.text());
}

}  // namespace plexora
