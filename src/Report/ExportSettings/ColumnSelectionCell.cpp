/*
 * Lays out one selectable row and draws its mark from a model copied in by configure. Both
 * configure and a tint change end in toggleBttn, so the mark has one place where its image and
 * colour are decided. The row holds no selection logic: a changed selection shows once the cell is
 * configured again.
 */
#include "Report/ExportSettings/ColumnSelectionCell.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

ColumnSelectionCell::ColumnSelectionCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      horizontalStackView(UIView::make<UIStackView>()),
      selectButton(UIView::make<UIImageView>(templateImage(SharedAssets::icInlineChoiceCircle))),
      title(exportLabel(16, UIFontWeight::regular)),
      hiddenColumnLabel(exportLabel(16, UIFontWeight::regular, KQLocalizedString("export.columnHidden"))),
      separatorLine(UIView::make<UIView>()) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    auto& content = contentView();
    auto& stack = *horizontalStackView;
    stack.setTranslatesAutoresizingMaskIntoConstraints(false);
    layOutChoiceRow(stack, selectButton, title);
    content.addSubview(horizontalStackView);
    hiddenColumnLabel->setAlpha(0.6);
    // Left and right alignment do not flip with the layout direction, so the far side is chosen by
    // hand to match the trailing anchor below.
    hiddenColumnLabel->setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::left
                                                                 : NSTextAlignment::right);
    content.addSubview(hiddenColumnLabel);
    separatorLine->setBackgroundColor(ExportColorConstants::separatorClor());
    separatorLine->setTranslatesAutoresizingMaskIntoConstraints(false);
    content.addSubview(separatorLine);
    activateConstraints(
        {edgesEqual(stack, content, {15, 15, 12, 15}),
         horizontalEdgesEqual(*separatorLine, content, 54, 0),
         {hiddenColumnLabel->topAnchor().constraintEqualTo(content.topAnchor(), 17),
          hiddenColumnLabel->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15),
          hiddenColumnLabel->heightAnchor().constraintEqualToConstant(19),
          separatorLine->heightAnchor().constraintEqualToConstant(0.5),
          separatorLine->bottomAnchor().constraintEqualTo(content.bottomAnchor())}});
}

ColumnSelectionCell::~ColumnSelectionCell() = default;

// Cells are reused, so each visible property is set in both directions here; setting only the true
// case would leave the previous row's note or hidden separator behind.
void ColumnSelectionCell::configure(const ColumnSelectionCellModel& shown) {
    model = shown;
    // A label with empty text has no height of its own; a single space keeps one line, so the row
    // does not collapse.
    title->setText(shown.displayText.empty() ? std::string(" ") : shown.displayText);
    hiddenColumnLabel->setHidden(!shown.isHiddenColumn);
    separatorLine->setHidden(shown.sholudHideSeperator);
    toggleBttn();
}

// Does nothing until a model is set, as a tint change can come before configure. An unselected
// mark is the empty circle in half-faded black, whatever the tint. A selected one takes the tint
// colour, with the tick for the check type and the radio image otherwise.
void ColumnSelectionCell::toggleBttn() {
    if (!model) return;
    if (!model->isSelected) {
        selectButton->setImage(templateImage(SharedAssets::icInlineChoiceCircle));
        selectButton->setTintColor(exportFadedBlack(0.5));
        return;
    }
    selectButton->setImage(templateImage(model->buttonType == SelectionButtonType::check
                                             ? SharedAssets::icInlineChoiceTick
                                             : SharedAssets::icInlineChoiceRadio));
    selectButton->setTintColor(tintColor());
}

void ColumnSelectionCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    toggleBttn();
}

}  // namespace plexora
