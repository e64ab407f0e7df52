#include "Form/Cells/MediaCells/MediaPlaceHolderCell.h"

#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

std::shared_ptr<UIKit::UILabel> placeHolderLabel() {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(DefaultLayoutHelper::titleFont());
    label->setTextAlignment(UIKit::NSTextAlignment::left);
    label->setTextColor(FormColorConstants::placeholderTextColor());
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

MediaPlaceHolderCell::MediaPlaceHolderCell(UIKit::UITableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, false),
      m_mediaPlaceHolderLabel(placeHolderLabel()),
      m_arrowImageView(ChoiceHelper::arrowImageView()) {
    configureMediaPlaceHolderContentView();
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

MediaPlaceHolderCell::~MediaPlaceHolderCell() = default;

void MediaPlaceHolderCell::configureMediaPlaceHolderContentView() {
    const auto& content = m_mediaContentView;
    const auto& label = m_mediaPlaceHolderLabel;
    const auto& error = errorLabel();
    const auto& arrow = m_arrowImageView;
    const auto& loader = loaderImageView();
    const auto& toolTip = toolTipButton();
    toolTip->setTranslatesAutoresizingMaskIntoConstraints(false);
    for (const auto& view :
         std::initializer_list<std::shared_ptr<UIKit::UIView>>{label, error, arrow, loader, toolTip})
        content->addSubview(view);

    makeMessageLineConstraints(*error, *content);
    makeArrowOrLoaderConstraints(*toolTip, arrow, *content);

    UIKit::NSLayoutConstraint::activate({
        label->topAnchor().constraintEqualTo(content->topAnchor(), 15),
        label->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
        label->bottomAnchor().constraintEqualTo(error->topAnchor(), -15),
        label->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -5),
        error->leadingAnchor().constraintEqualTo(label->leadingAnchor()),
        error->trailingAnchor().constraintEqualTo(label->trailingAnchor()),
        loader->centerYAnchor().constraintEqualTo(label->centerYAnchor()),
        loader->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -5),
        loader->widthAnchor().constraintEqualToConstant(17),
        loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
        arrow->centerYAnchor().constraintEqualTo(label->centerYAnchor()),
        arrow->widthAnchor().constraintEqualToConstant(20),
        arrow->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -10),
        toolTip->centerYAnchor().constraintEqualTo(label->centerYAnchor()),
    });
}

void MediaPlaceHolderCell::reload() {
    const auto* media = mediaViewModel();
    m_mediaPlaceHolderLabel->setText(media ? media->placeHolderText().value_or("") : "");
    m_mediaPlaceHolderLabel->setFont(DefaultLayoutHelper::titleFont());
    m_mediaPlaceHolderLabel->setAccessibilityIdentifier(accessibilityIdentifierText().value_or(""));
    updateSemanticContent();
}

void MediaPlaceHolderCell::enable() {
    m_arrowImageView->setTintColor(FormColorConstants::arrowTintColor());
    updateAccessoryColor();
}

void MediaPlaceHolderCell::disable() {
    m_arrowImageView->setTintColor(disableMode() == DisableMode::special
                                       ? FormColorConstants::specialDisabledTextColor()
                                       : FormColorConstants::normalDisabledTextColor());
    updateAccessoryColor();
}

void MediaPlaceHolderCell::updateSemanticContent() {
    MediaFieldCell::updateSemanticContent();
    m_mediaPlaceHolderLabel->setTextAlignment(leftAlignment());
}

}  // namespace plexora
