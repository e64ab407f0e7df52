/*
 * Sets the look shared by the export rows and turns a touch into a request to the delegate.
 */
#include "Report/ExportSettings/ExportBaseCell.h"

#include "UIKit/UIColor.h"

#include <utility>

namespace plexora {

ExportBaseCellDelegate::~ExportBaseCellDelegate() = default;

ExportBaseCell::ExportBaseCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    setBackgroundColor(UIKit::UIColor::clear());
}

ExportBaseCell::~ExportBaseCell() = default;

void ExportBaseCell::touchesBeganWithEvent() {
    endViewEditing();
}

void ExportBaseCell::endViewEditing() const {
    // Locking keeps the delegate alive during the call; when it is gone or was never set, nothing
    // happens.
    if (auto delegate = exportBaseCellDelegate.lock()) delegate->endViewEditing();
}

}  // namespace plexora
