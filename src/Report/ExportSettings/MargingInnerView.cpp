#include "Report/ExportSettings/MargingInnerView.h"

#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

MargingInnerView::MargingInnerView()
    : horizontalStackView(make<UIStackView>()),
      verticalStackView(make<UIStackView>()),
      top(exportLabel(13, UIFontWeight::light, KQLocalizedString("export.t"))),
      bttom(exportLabel(13, UIFontWeight::light, KQLocalizedString("export.b"))),
      right(exportLabel(13, UIFontWeight::light, KQLocalizedString("export.r"))),
      left(exportLabel(13, UIFontWeight::light, KQLocalizedString("export.l"))) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    const bool rightToLeft = appLayoutIsRightToLeft();
    top->setTextAlignment(NSTextAlignment::center);
    bttom->setTextAlignment(NSTextAlignment::center);
    left->setTextAlignment(rightToLeft ? NSTextAlignment::right : NSTextAlignment::left);
    right->setTextAlignment(rightToLeft ? NSTextAlignment::left : NSTextAlignment::right);
    for (const auto& label : {top, bttom, right, left}) label->setTextColor(exportFadedBlack(0.3));

    auto& row = *horizontalStackView;
    row.setAxis(NSLayoutConstraintAxis::horizontal);
    row.setAlignment(UIStackViewAlignment::top);
    row.setDistribution(UIStackViewDistribution::fillProportionally);
    row.setSpacing(15);
    row.addArrangedSubview(left);
    row.addArrangedSubview(right);
    auto& column = *verticalStackView;
    arrangeExportColumn(column, 0);
    column.setTranslatesAutoresizingMaskIntoConstraints(false);
    column.addArrangedSubview(top);
    column.addArrangedSubview(horizontalStackView);
    column.addArrangedSubview(bttom);
    addSubview(verticalStackView);
    activateConstraints({edgesEqual(column, *this, {5, 5, 5, 5}), sizeEqualToConstant(column, {85, 85})});
    layer().setCornerRadius(5);
    layer().setBorderWidth(1);
    layer().setBorderColor(ExportColorConstants::marginBorderClr());
}

MargingInnerView::~MargingInnerView() = default;

}  // namespace plexora
