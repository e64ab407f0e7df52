#include "Form/AugmentedReality/ARListCollectionViewCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARListCollectionViewFlowLayout.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

ARListCollectionViewCell::ARListCollectionViewCell(std::string reuseIdentifier)
    : UIKit::UICollectionViewCell(std::move(reuseIdentifier)) {
    configure();
}

ARListCollectionViewCell::~ARListCollectionViewCell() = default;

UIKit::UIImageView& ARListCollectionViewCell::iconView() {
    if (!m_iconView) {
        m_iconView = UIKit::UIView::make<UIKit::UIImageView>();
        m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_iconView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    }
    return *m_iconView;
}

UIKit::UIView& ARListCollectionViewCell::iconBackgroundView() {
    if (!m_iconBackgroundView) {
        m_iconBackgroundView = UIKit::UIView::make();
        m_iconBackgroundView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_iconBackgroundView->layer().setCornerRadius(10);
        m_iconBackgroundView->setClipsToBounds(true);
        m_iconBackgroundView->setBackgroundColor(FormARColorConstants::arModelBgColor());
    }
    return *m_iconBackgroundView;
}

UIKit::UILabel& ARListCollectionViewCell::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_titleLabel->setFont(ARListLayoutConstants().titleFont);
        m_titleLabel->setTextColor(FormARColorConstants::arListCellLabelColor().value_or(UIKit::UIColor::black()));
        m_titleLabel->setNumberOfLines(2);
        m_titleLabel->setContentHuggingPriority(UIKit::LayoutPriority::required, UIKit::NSLayoutConstraintAxis::vertical);
    }
    return *m_titleLabel;
}

void ARListCollectionViewCell::configure() {
    setClipsToBounds(true);
    auto& content = contentView();
    auto& background = iconBackgroundView();
    auto& icon = iconView();
    auto& title = titleLabel();
    content.addSubview(background.sharedView());
    background.addSubview(icon.sharedView());
    content.addSubview(title.sharedView());
    activateConstraints(
        {edgesEqual(icon, background, {10, 10, 10, 10}),
         {background.topAnchor().constraintEqualTo(content.topAnchor())},
         horizontalEdgesEqual(background, content),
         {background.heightAnchor().constraintEqualTo(content.widthAnchor()),
          title.topAnchor().constraintEqualTo(background.bottomAnchor(), ARListLayoutConstants().spacing)},
         horizontalEdgesEqual(title, background),
         {title.bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor())}});
}

void ARListCollectionViewCell::reload(const RIRavaRodidirov::ARModel& model,
                                      const std::optional<Foundation::Data>& data) {
    m_model = model;
    const bool rightToLeft =
        UIKit::UIView::userInterfaceLayoutDirection(UIKit::UIView::appearance().semanticContentAttribute()) ==
        UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
    titleLabel().setTextAlignment(rightToLeft ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left);
    titleLabel().setText(model.name);
    std::shared_ptr<UIKit::UIImage> picture = data ? UIKit::imageWithData(*data) : nullptr;
    iconView().setImage(picture ? picture : UIKit::UIImage::named("img_loading", frameworkBundle()));
}

}  // namespace plexora
