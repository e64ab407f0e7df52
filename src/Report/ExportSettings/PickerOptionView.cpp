/*
 * Stacks a title label over a text field and pins the stack to the view's edges. The drop-down
 * mark is the field's right view, so it moves with the field and is no arranged row of its own.
 */
#include "Report/ExportSettings/PickerOptionView.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/ExportTextField.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"

namespace plexora {

using namespace UIKit;

PickerOptionView::PickerOptionView()
    : secondaryVerticalStackView(make<UIStackView>()),
      title(exportLabel(17, UIFontWeight::semibold)),
      valueTextField(make<ExportTextField>()),
      iconView1(make<UIImageView>(templateImage(SharedAssets::subtitleDropDown))) {
    // The view gives up its autoresizing constraints, so whoever adds it has to place it with
    // constraints or in a stack.
    setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& stack = *secondaryVerticalStackView;
    arrangeExportColumn(stack, 7);
    stack.setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(secondaryVerticalStackView);
    valueTextField->setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
    valueTextField->setBackgroundColor(UIColor::clear());
    valueTextField->setTextAlignment(exportTextAlignment());
    iconView1->setTranslatesAutoresizingMaskIntoConstraints(false);
    iconView1->setTintColor(exportFadedBlack(0.4));
    valueTextField->setRightView(iconView1);
    // A text field shows no right view by default, so without this mode the mark would stay
    // hidden.
    valueTextField->setRightViewMode(UITextFieldViewMode::always);
    stack.addArrangedSubview(title);
    // Constraints come last, since the stack must already be inside this view when they are
    // activated. The mark is fixed at 15 by 10 points whatever size its image has.
    stack.addArrangedSubview(valueTextField);
    // The field ends flush with the view's bottom.
    activateConstraints({edgesEqual(stack, *this), sizeEqualToConstant(*iconView1, {15, 10})});
}

PickerOptionView::~PickerOptionView() = default;

}  // namespace plexora
