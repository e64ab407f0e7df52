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
    addSubview(horizontalStackView);
    fillSuperView(*horizontalStackView);
    layOutChoiceRow(*horizontalStackView, selectButton, title);
}

OptionView::~OptionView() = default;

}  // namespace plexora
