#include "Report/ExportSettings/ExportBaseCell.h"

namespace plexora {

ExportBaseCellDelegate::~ExportBaseCellDelegate() = default;

ExportBaseCell::~ExportBaseCell() = default;

void ExportBaseCell::touchesBeganWithEvent() {
    endViewEditing();
}

void ExportBaseCell::endViewEditing() const {
    if (auto delegate = exportBaseCellDelegate.lock()) delegate->endViewEditing();
}

}  // namespace plexora
