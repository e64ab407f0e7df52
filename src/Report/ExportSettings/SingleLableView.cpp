/*
 * Builds a semibold 16-point label and pins it inside the view.
 */
#include "Report/ExportSettings/SingleLableView.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"

#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

SingleLableView::SingleLableView() : titleLabel(exportLabel(16, UIKit::UIFontWeight::semibold)) {
    // Without this, constraints made from the autoresizing mask could conflict with the ones that
    // place the view.
    setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(titleLabel);
    fillSuperView(*titleLabel, {19, 19, 19, 19});
}

SingleLableView::~SingleLableView() = default;

}  // namespace plexora
