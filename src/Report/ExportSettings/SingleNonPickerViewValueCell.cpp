/*
 * Shows a caption with a read-only value under it and turns a tap on them into a call to
 * toPushSelectVC. The value starts as the "all fields" text and is replaced through configure.
 */
#include "Report/ExportSettings/SingleNonPickerViewValueCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/PickerOptionView.h"
#include "Utilities/Translator.h"

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextField.h"

namespace plexora {

using namespace UIKit;

SingleNonPickerViewValueCell::SingleNonPickerViewValueCell(UITableViewCellStyle style,
                                                           std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)),
      subValuePickerTwoView(UIView::make<PickerOptionView>()),
      value(KQLocalizedString("export.allfields")) {
    subValuePickerTwoView->title->setText(KQLocalizedString("export.columnselection"));
    // A disabled field can't begin editing, so a tap on it brings up no keyboard.
    subValuePickerTwoView->valueTextField->setEnabled(false);
    contentView().addSubview(subValuePickerTwoView);
    fillSuperView(*subValuePickerTwoView, {19, 19, 20, 19});
    addBorder(*subValuePickerTwoView, UIRectEdge::bottom, ExportColorConstants::separatorClor(), 0.5);
    // The handler holds a bare pointer to the cell, so it must not run after the cell is gone.
    subValuePickerTwoView->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) { callDelegate(); }));
    subValuePickerTwoView->valueTextField->setText(value);
}

SingleNonPickerViewValueCell::~SingleNonPickerViewValueCell() = default;

// Stores the text and shows it together; assigning value alone would leave the field showing the
// old text.
void SingleNonPickerViewValueCell::configure(const std::string& text) {
    value = text;
    subValuePickerTwoView->valueTextField->setText(value);
}

void SingleNonPickerViewValueCell::callDelegate() {
    endViewEditing();
    toPushSelectVC(*subValuePickerTwoView);
}

}  // namespace plexora
