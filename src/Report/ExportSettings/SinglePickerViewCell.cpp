/*
 * Shows a title and its current value in a field that can't be edited, and reports taps through
 * pushToSelect. configure fills the row from a model and may be called again for another one,
 * since it replaces everything it sets.
 */
#include "Report/ExportSettings/SinglePickerViewCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/PickerOptionView.h"

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextField.h"

namespace plexora {

using namespace UIKit;

SinglePickerViewCell::SinglePickerViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)), fileNameView(UIView::make<PickerOptionView>()) {
    auto& field = *fileNameView->valueTextField;
    field.setEnabled(false);
    // A text field draws its caret and selection in the tint colour, so a clear tint hides both.
    field.setTintColor(UIColor::clear());
    contentView().addSubview(fileNameView);
    fillSuperView(*fileNameView, {19, 19, 20, 19});
    addBorder(*fileNameView, UIRectEdge::bottom, ExportColorConstants::separatorClor(), 0.5);
    fileNameView->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { tapped(); }));
}

SinglePickerViewCell::~SinglePickerViewCell() = default;

void SinglePickerViewCell::configure(const SinglePickerViewCellModel& model) {
    fileNameView->title->setText(model.title);
    items = model.items;
    fileNameView->valueTextField->setText(model.value);
}

// Editing is ended before the callback runs. An empty function assigned to pushToSelect would
// throw here, so leave the default in place when there is nothing to do.
void SinglePickerViewCell::tapped() {
    endViewEditing();
    pushToSelect(*fileNameView->iconView1);
}

}  // namespace plexora
