#include "Form/Cells/CellSupportExtensions.h"

#include "Form/Cells/FormColorConstants.h"

#include "Foundation/Data.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UITextInput.h"

namespace plexora {

void setSecured(UIKit::UITextInput& textView, bool secured) {
    textView.setAutocapitalizationType(secured ? UIKit::UITextAutocapitalizationType::none
                                               : UIKit::UITextAutocapitalizationType::sentences);
    textView.setAutocorrectionType(secured ? UIKit::UITextAutocorrectionType::no
                                           : UIKit::UITextAutocorrectionType::default_);
    textView.setSpellCheckingType(secured ? UIKit::UITextSpellCheckingType::no
                                          : UIKit::UITextSpellCheckingType::default_);
    textView.setSmartQuotesType(secured ? UIKit::UITextSmartQuotesType::no
                                        : UIKit::UITextSmartQuotesType::default_);
    textView.setSmartDashesType(secured ? UIKit::UITextSmartDashesType::no
                                        : UIKit::UITextSmartDashesType::default_);
    textView.setSmartInsertDeleteType(secured ? UIKit::UITextSmartInsertDeleteType::no
                                              : UIKit::UITextSmartInsertDeleteType::default_);
}

void addRotationAnimation(UIKit::CALayer& layer) {
    const std::string key = "rotationAnimation";
    if (auto running = layer.animation(key)) {
        layer.add(*running, key);
        return;
    }
    UIKit::CABasicAnimation spin("transform.rotation.z");
    spin.toValue = 31.41592653589793;
    spin.setDuration(5);
    spin.setCumulative(true);
    spin.setRepeatCount(UIKit::HUGE_REPEAT);
    layer.add(spin, key);
}

void mandatoryAttributed(UIKit::NSMutableAttributedString& text) {
    UIKit::Attributes attributes;
    if (const auto& colour = FormColorConstants::mandatoryStarFontColor())
        attributes[std::string(UIKit::NSAttributedStringKey::foregroundColor)] = *colour;
    text.append(UIKit::NSAttributedString(" *", attributes));
}

bool isHeic(const Foundation::Data& data) {
    return data.vector() != std::vector<std::uint8_t>{0x89};
}

}  // namespace plexora
