#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormImageLabelView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

SubFormImageLabelView::SubFormImageLabelView(UIKit::CGRect frame) : UIKit::UIView(frame) {
    m_imageView = UIKit::UIView::make<UIKit::UIImageView>();
    m_imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    m_imageView->setClipsToBounds(true);
    m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_titleLabel->setFont(
        FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::regular));
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    m_imageShowConstraints = {
        m_titleLabel->leadingAnchor().constraintEqualTo(m_imageView->trailingAnchor(), 15),
        m_imageView->widthAnchor().constraintEqualToConstant(30),
    };
    m_imageHideConstraints = {
        m_titleLabel->leadingAnchor().constraintEqualTo(m_imageView->trailingAnchor(), 0),
        m_imageView->widthAnchor().constraintEqualToConstant(0),
    };
    UIKit::NSLayoutConstraint::activate(m_imageHideConstraints);
    m_imageView->setHidden(true);
    UIKit::NSLayoutConstraint::activate({
        m_imageView->leadingAnchor().constraintEqualTo(leadingAnchor()),
        m_imageView->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
        m_imageView->heightAnchor().constraintEqualTo(m_imageView->widthAnchor()),
        m_imageView->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
        m_titleLabel->heightAnchor().constraintGreaterThanOrEqualToConstant(20),
        m_titleLabel->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
        m_titleLabel->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
        m_titleLabel->trailingAnchor().constraintEqualTo(trailingAnchor()),
        m_titleLabel->centerYAnchor().constraintEqualTo(m_imageView->centerYAnchor()),
    });
}

SubFormImageLabelView::~SubFormImageLabelView() = default;

std::string SubFormImageLabelView::className() const {
    return "SubFormImageLabelView";
}

void SubFormImageLabelView::setImage(std::shared_ptr<UIKit::UIImage> image) {
    const bool shown = image != nullptr;
    m_imageView->setImage(std::move(image));
    m_imageView->setHidden(!shown);
    UIKit::NSLayoutConstraint::deactivate(shown ? m_imageHideConstraints : m_imageShowConstraints);
    UIKit::NSLayoutConstraint::activate(shown ? m_imageShowConstraints : m_imageHideConstraints);
}

void SubFormImageLabelView::setTitle(const std::optional<std::string>& title) {
    m_titleLabel->setText(title.value_or(""));
    // Read again on every display, so a changed text size shows on the next one.
    m_titleLabel->setFont(
        FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::regular));
}

}  // namespace plexora
