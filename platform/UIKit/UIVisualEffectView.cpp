#include "UIKit/UIVisualEffectView.h"

namespace UIKit {

UIVisualEffect::~UIVisualEffect() = default;
UIBlurEffect::~UIBlurEffect() = default;
UIVibrancyEffect::~UIVibrancyEffect() = default;

UIVisualEffectView::UIVisualEffectView(std::shared_ptr<UIVisualEffect> effect)
    : UIView(CGRect{}), m_effect(std::move(effect)), m_contentView(make<UIView>()) {
    m_contentView->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                       UIViewAutoresizing::flexibleHeight);
    addSubview(m_contentView);
}

UIVisualEffectView::~UIVisualEffectView() = default;

void UIVisualEffectView::layoutSubviews() {
    UIView::layoutSubviews();
    m_contentView->setFrame(bounds());
}

std::vector<std::string> UIVisualEffectView::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    if (auto blur = std::dynamic_pointer_cast<UIBlurEffect>(m_effect)) {
        attrs.push_back("blur=" + std::to_string(int(blur->style())));
    }
    return attrs;
}

}  // namespace UIKit
