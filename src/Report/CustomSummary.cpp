#include "Report/CustomSummary.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/UILabel.h"

namespace plexora {

std::shared_ptr<UIKit::UILabel> CustomSummary::ViewFactory::pageLabel() {
    auto label = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{{0, 0}, {0, 44}});
    label->setFont(FontManager::shared().customFont(13 + SystemPreferedTextSize::current().value(),
                                                    UIKit::UIFontWeight::regular));
    label->setTextColor(ColorConstants::label());
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setNumberOfLines(1);
    return label;
}

}  // namespace plexora
