/*
 * Lays out a row as two nested stacks: title over subtitle on the left, the mark on the right,
 * centred against the text. The constructor builds all of it once, and configure() only swaps the
 * two texts.
 */
#include "Report/ExportSettings/PrintBatchCell.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

PrintBatchCell::PrintBatchCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      horizontalStackView(UIView::make<UIStackView>()),
      titleLabel(exportLabel(15, UIFontWeight::bold)),
      subTitleLabel(exportLabel(15, UIFontWeight::light)),
      verticalStackView(UIView::make<UIStackView>()),
      iconView1(UIView::make<UIImageView>(templateImage(SharedAssets::subtitleDropDown))) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setBackgroundColor(UIColor::clear());
    auto& text = *verticalStackView;
    text.setAxis(NSLayoutConstraintAxis::vertical);
    text.setAlignment(UIStackViewAlignment::leading);
    text.setSpacing(7);
    text.addArrangedSubview(titleLabel);
    text.addArrangedSubview(subTitleLabel);
    iconView1->setClipsToBounds(true);
    iconView1->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Required hugging stops the row from stretching the mark, so spare width goes to the text
    // column.
    iconView1->setContentHuggingPriority(LayoutPriority::required, NSLayoutConstraintAxis::horizontal);
    auto& row = *horizontalStackView;
    row.setAxis(NSLayoutConstraintAxis::horizontal);
    row.setAlignment(UIStackViewAlignment::center);
    row.setSpacing(10);
    row.addArrangedSubview(verticalStackView);
    row.addArrangedSubview(iconView1);
    contentView().addSubview(horizontalStackView);
    // The 19 point insets and the 27 point mark make the row at least 19 + 27 + 19 = 65 points
    // high; taller text raises it further.
    fillSuperView(row, {19, 19, 19, 19});
    activateConstraints({sizeEqualToConstant(*iconView1, {27, 27})});
}

PrintBatchCell::~PrintBatchCell() = default;

// Sets both texts on each call, so a reused cell keeps nothing from the row it showed before.
void PrintBatchCell::configure(const PrintBatchCellModel& model) {
    titleLabel->setText(model.title);
    subTitleLabel->setText(model.subtitle);
}

}  // namespace plexora
