/*
 * Draws a table row with a single label whose text takes the cell's tint colour. The colour is
 * copied into the label at construction and again on each tint change, because a label's text
 * colour does not follow the tint by itself.
 */
#include "Report/ExportSettings/ClearPasswordCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Utilities/Translator.h"

#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

ClearPasswordCell::ClearPasswordCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      titleLabel(exportLabel(16, UIFontWeight::regular, KQLocalizedString("export.clearpassword"))) {
    setBackgroundColor(UIColor::clear());
    contentView().addSubview(titleLabel);
    fillSuperView(*titleLabel, {19, 19, 19, 19});
    titleLabel->setTextColor(tintColor());
}

ClearPasswordCell::~ClearPasswordCell() = default;

void ClearPasswordCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    titleLabel->setTextColor(tintColor());
}

}  // namespace plexora
