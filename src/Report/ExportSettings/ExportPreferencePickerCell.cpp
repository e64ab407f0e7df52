/*
 * Shows one selectable value as text beside a radio image. configure sets just the text; the image
 * changes in setSelected, so the table's selection state decides which row looks checked.
 */
#include "Report/ExportSettings/ExportPreferencePickerCell.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportPreferencePickerController.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

ExportPreferencePickerCell::ExportPreferencePickerCell(UITableViewCellStyle style,
                                                       std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    // Turns off the grey highlight, leaving the radio image as the mark of selection.
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setBackgroundColor(UIColor::clear());
    imageView()->setImage(templateImage(SharedAssets::icRadioUnchecked));
    auto& label = *textLabel();
    label.setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
    label.setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    // Pinning the label's top and bottom to the content view lets the height of the text set the
    // height of the row.
    activateConstraints({verticalEdgesEqual(label, content, 17, 18),
                         {label.leadingAnchor().constraintEqualTo(imageView()->trailingAnchor(), 15)}});
}

ExportPreferencePickerCell::~ExportPreferencePickerCell() = default;

void ExportPreferencePickerCell::configure(const ExportPreferencePickerCellModel& model) {
    textLabel()->setText(displayName(model.preference));
}

// Runs for deselection as well as selection, so a row that loses the selection gets its unchecked
// image back here.
void ExportPreferencePickerCell::setSelected(bool selected, bool animated) {
    UITableViewCell::setSelected(selected, animated);
    imageView()->setImage(
        templateImage(selected ? SharedAssets::icRadioChecked : SharedAssets::icRadioUnchecked));
}

}  // namespace plexora
