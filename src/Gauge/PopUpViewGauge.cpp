#include "Gauge/PopUpViewGauge.h"

#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

namespace plexora {

PopUpViewGauge::PopUpViewGauge(UIKit::CGRect frame) : UIKit::UIView(frame) {
    layer().setCornerRadius(5.0);
    layer().setOpacity(0.8f);
}

PopUpViewGauge::~PopUpViewGauge() = default;

const std::shared_ptr<UIKit::UILabel>& PopUpViewGauge::displayLabel() {
    if (m_displayLabel) return m_displayLabel;
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setBackgroundColor(UIKit::UIColor::clear());
    label->setTextColor(UIKit::UIColor::white());
    label->setFont(FontManager::shared().customFont(12, UIKit::UIFontWeight::regular));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(label);
    activateConstraints({edgesEqual(*label, *this, {10, 10, 10, 10})});
    m_displayLabel = std::move(label);
    return m_displayLabel;
}

void PopUpViewGauge::setLabelText(const std::string& displayTxt) { displayLabel()->setText(displayTxt); }

std::string PopUpViewGauge::className() const { return "PopUpViewGauge"; }

}  // namespace plexora
