#include "Form/AugmentedReality/ARView/Views/ARViewButton.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIVisualEffectView.h"

#include <algorithm>

namespace plexora {

using UIKit::NSLayoutConstraint;

ARViewButton::ARViewButton(ARViewNavigationButton type) : UIButton(UIKit::CGRect{0, 0, 0, 0}), m_type(type) {
    m_iconView = UIKit::UIView::make<UIKit::UIImageView>(nullptr);
    m_iconView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_iconView->setUserInteractionEnabled(false);
    m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
    configureType();
    layer().setCornerRadius(15);
    setClipsToBounds(true);
    auto blur = UIKit::UIView::make<UIKit::UIVisualEffectView>(
        UIKit::UIBlurEffect::make(UIKit::UIBlurEffectStyle::prominent));
    // A touch on the blur reaches the button under it.
    blur->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The blur goes below the solid background of the done button.
    if (!m_isSolid) addSubview(blur);
    auto& content = m_isSolid ? static_cast<UIKit::UIView&>(*this) : blur->contentView();
    content.addSubview(m_iconView);
    auto constraints = m_isSolid ? LayoutConstraints{} : edgesEqual(*blur, *this);
    if (m_textLabel && !m_textLabel->text().empty()) {
        content.addSubview(m_textLabel);
        constraints.insert(
            constraints.end(),
            {m_iconView->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 12),
             m_iconView->trailingAnchor().constraintEqualTo(m_textLabel->leadingAnchor(), -10),
             m_iconView->topAnchor().constraintGreaterThanOrEqualTo(content.topAnchor(), 12),
             m_iconView->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor(), -12),
             m_iconView->centerYAnchor().constraintEqualTo(content.centerYAnchor()),
             m_textLabel->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -12),
             m_textLabel->topAnchor().constraintGreaterThanOrEqualTo(content.topAnchor(), 12),
             m_textLabel->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor(), -12),
             m_textLabel->centerYAnchor().constraintEqualTo(content.centerYAnchor())});
    } else {
        constraints = joinedConstraints({constraints,
                                         edgesEqual(*m_iconView, content, {12, 12, 12, 12}),
                                         {heightAnchor().constraintEqualToConstant(45),
                                          widthAnchor().constraintEqualTo(heightAnchor())}});
    }
    NSLayoutConstraint::activate(constraints);
    recolour();
}

ARViewButton::~ARViewButton() = default;

UIKit::UILabel& ARViewButton::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_textLabel->setFont(FontManager::shared().customFont(SystemPreferedTextSize::current().value() + 12,
                                                              UIKit::UIFontWeight::medium));
        m_textLabel->setTextColor(tintColor());
        m_textLabel->setUserInteractionEnabled(false);
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_textLabel;
}

void ARViewButton::configureType() {
    switch (m_type) {
        case ARViewNavigationButton::close:
            setImage(templateImage(SharedAssets::icArClose));
            setAccessibilityLabel(KQLocalizedString("ui.label.close"));
            m_isTinted = false;
            break;
        case ARViewNavigationButton::viewSegment:
            setImage(nullptr);
            return;
        case ARViewNavigationButton::scan:
            setImage(templateImage(SharedAssets::icCardScanner));
            setTitle(KQLocalizedString("ar.rescan"));
            m_isTinted = true;
            break;
        case ARViewNavigationButton::expand:
            setImage(templateImage(SharedAssets::icArExpand));
            setAccessibilityLabel(KQLocalizedString("ui.label.expand"));
            m_isTinted = false;
            break;
        case ARViewNavigationButton::collapse:
            setImage(templateImage(SharedAssets::icArCollapse));
            setAccessibilityLabel(KQLocalizedString("ui.label.collapse"));
            m_isTinted = false;
            break;
        case ARViewNavigationButton::done:
            setImage(templateImage(SharedAssets::icArTick));
            m_isTinted = true;
            m_isSolid = true;
            setBackgroundColor(ColorConstants::background());
            setAccessibilityLabel(KQLocalizedString("ui.label.done"));
            return;
    }
    setBackgroundColor(UIKit::UIColor::clear());
}

void ARViewButton::setImage(std::shared_ptr<UIKit::UIImage> image, UIKit::UIControlState state) {
    if (state == UIKit::UIControlState::normal)
        m_iconView->setImage(std::move(image));
    else if (state == UIKit::UIControlState::highlighted)
        m_iconView->setHighlightedImage(std::move(image));
}

void ARViewButton::setTitle(std::optional<std::string> title, UIKit::UIControlState) {
    textLabel().setText(std::move(title));
}

void ARViewButton::setTinted(bool tinted) {
    m_isTinted = tinted;
    recolour();
}

void ARViewButton::recolour() {
    const auto colour = m_isTinted ? tintColor() : ColorConstants::black().value_or(UIKit::UIColor::black());
    m_iconView->setTintColor(colour);
    if (m_textLabel) m_textLabel->setTextColor(colour);
}

UIKit::CGSize ARViewButton::intrinsicContentSize() const {
    if (!m_textLabel || m_textLabel->text().empty()) return {45, 45};
    const auto label = m_textLabel->intrinsicContentSize();
    return {12 + 21 + 10 + label.width + 12, std::max<UIKit::CGFloat>(45, label.height + 24)};
}

void ARViewButton::tintColorDidChange() {
    UIKit::UIButton::tintColorDidChange();
    recolour();
}

}  // namespace plexora
