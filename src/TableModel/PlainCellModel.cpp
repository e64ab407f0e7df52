/*
 * Holds the model classes' destructors and the default styled subtitle, which is empty and so
 * makes a cell use the plain subTitle().
 */
#include "TableModel/PlainCellModel.h"

namespace plexora {

PlainCellModel::~PlainCellModel() = default;

std::optional<UIKit::NSAttributedString> PlainCellModel::subTitleUsing(const UIKit::UIColor&, const UIKit::UIFont&,
                                                                  const UIKit::UIColor&) const {
    return std::nullopt;
}

CheckedCellModel::~CheckedCellModel() = default;

SelectionCellModel::~SelectionCellModel() = default;

}  // namespace plexora
