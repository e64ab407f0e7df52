#include "Report/ExportSettings/OptionView.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

OptionView::OptionView()
    : horizontalStackView(make<UIStackView>()),
      selectButton(make<UIImageView>(templateImage(SharedAssets::icInlineChoiceCircle))),
      title(exportLabel(16, UIFontWeight::regular)) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& stack = *horizontalStackView;
    stack.setAxis(NSLayoutConstraintAxis::horizontal);
    stack.setAlignment(UIStackViewAlignment::top);
    // The mark keeps its size; the title takes the rest of the row.
    stack.setDistribution(UIStackViewDistribution::fill);
    stack.setSpacing(15);
    addSubview(horizontalStackView);
    fillSuperView(stack);
    selectButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    selectButton->layer().setCornerRadius(12);
    selectButton->setContentHuggingPriority(LayoutPriority::required, NSLayoutConstraintAxis::horizontal);
    title->setContentHuggingPriority(LayoutPriority::defaultLow, NSLayoutConstraintAxis::horizontal);
    selectButton->setTintColor(UIColor::lightGray());
    stack.addArrangedSubview(selectButton);
    stack.addArrangedSubview(title);
    activateConstraints({sizeEqualToConstant(*selectButton, {24, 24})});
}

OptionView::~OptionView() = default;

}  // namespace plexora
