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
    auto label = DefaultLayoutHelper::wrappingLabel(DefaultLayoutHelper::titleFont());
    label->setTextAlignment(UIKit::NSTextAlignment::left);
    label->setTextColor(FormColorConstants::placeholderTextColor());
    return label;
}

}  // namespace

MediaPlaceHolderCell::MediaPlaceHolderCell(UIKit::UITableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, false),
      m_mediaPlaceHolderLabel(placeHolderLabel()),
      m_arrowImageView(ChoiceHelper::arrowImageView()) {
    configureMediaPlaceHolderContentView();
    buildDefaultLayout(TitleLayout::direct, InputAlignment::centred);
}

MediaPlaceHolderCell::~MediaPlaceHolderCell() = default;

void MediaPlaceHolderCell::configureMediaPlaceHolderContentView() {
    m_mediaContentView->addSubview(m_mediaPlaceHolderLabel);
    buildDisclosureRow(*m_mediaContentView, *m_mediaPlaceHolderLabel, m_arrowImageView);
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
    m_arrowImageView->setTintColor(FormColorConstants::disabledTextColor(disableMode()));
    updateAccessoryColor();
}

void MediaPlaceHolderCell::updateSemanticContent() {
    MediaFieldCell::updateSemanticContent();
    m_mediaPlaceHolderLabel->setTextAlignment(leftAlignment());
}

}  // namespace plexora
