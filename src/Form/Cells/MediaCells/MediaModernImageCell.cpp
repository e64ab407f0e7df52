#include "Form/Cells/MediaCells/MediaModernImageCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FieldContextMenuTarget.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/MediaCells/MediaModernButtonHelper.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/Data.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"

namespace plexora {

namespace {

std::shared_ptr<UIKit::UIImageView> modernMediaPicture() {
    auto view = UIKit::UIView::make<UIKit::UIImageView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setClipsToBounds(true);
    view->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    view->setUserInteractionEnabled(true);
    return view;
}

}  // namespace

MediaModernImageCell::MediaModernImageCell(UIKit::UITableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : MediaModernImageCell(style, reuseIdentifier,
                           Look{std::nullopt, FormColorConstants::arrowTintColor(), false}) {}

MediaModernImageCell::MediaModernImageCell(UIKit::UITableViewCellStyle style,
                                           const std::string& reuseIdentifier, Look look)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_mediaBackGroundView(cardView(FormMediaColorConstants::mediaModernBorderColor(), 5)),
      m_mediaImageView(modernMediaPicture()),
      m_removeButton(
          MediaModernButtonHelper::removeButton(MediaFieldCell::removeButtonTapped, look.removeTint)) {
    if (look.cardFill) m_mediaBackGroundView->setBackgroundColor(*look.cardFill);
    FieldContextMenuTarget::install(*this, *m_mediaImageView);
    configureMediaImageView(look.signature);
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

MediaModernImageCell::~MediaModernImageCell() = default;

void MediaModernImageCell::configureMediaImageView(bool signature) {
    const auto& content = m_mediaContentView;
    const auto& card = m_mediaBackGroundView;
    const auto& picture = m_mediaImageView;
    const auto& remove = m_removeButton;
    const auto& error = errorLabel();
    const auto& loader = loaderImageView();
    const auto& toolTip = toolTipButton();
    content->addSubview(card);
    card->addSubview(picture);
    card->addSubview(loader);
    card->addSubview(remove);
    card->addSubview(m_progressView);
    content->addSubview(error);
    content->addSubview(toolTip);

    makeAccessoryConstraints();

    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> layout;
    if (signature) {
        // The signature fills the card but a 10-point margin, at a third of
        // its width; the card follows it.
        layout = joinedConstraints({
            edgesEqual(*picture, *card, {10, 10, 10, 10}),
            {picture->heightAnchor().constraintEqualTo(picture->widthAnchor(), 1.0 / 3.0, 0)},
        });
    } else {
        // The picture keeps clear of the remove button on both sides, so it
        // stays centred in the fixed card.
        layout = joinedConstraints({
            verticalEdgesEqual(*picture, *card),
            {picture->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 44),
             picture->trailingAnchor().constraintEqualTo(remove->leadingAnchor()),
             card->heightAnchor().constraintEqualToConstant(195)},
        });
    }
    const auto cardLayout = modernCardConstraints(*card, *remove, 15, *picture);
    layout.insert(layout.end(), cardLayout.begin(), cardLayout.end());
    UIKit::NSLayoutConstraint::activate(layout);
}

UIKit::UIView* MediaModernImageCell::dimmedView() const {
    return m_mediaImageView.get();
}

void MediaModernImageCell::reload() {
    reloadPicture(mediaViewModel(), *m_mediaImageView);
}

void MediaModernImageCell::focusEnabled() {
    reportOutput(MediaOutputType::view, m_mediaContentView);
}

std::vector<std::string> MediaModernImageCell::debugAttributes() const {
    auto attributes = MediaFieldCell::debugAttributes();
    addPictureAttribute(attributes, *m_mediaImageView);
    return attributes;
}

MediaModernSignatureCell::MediaModernSignatureCell(UIKit::UITableViewCellStyle style,
                                                   const std::string& reuseIdentifier)
    : MediaModernImageCell(style, reuseIdentifier,
                           Look{FormSignatureColorConstants::mediaBackgroundViewColor(),
                                FormSignatureColorConstants::removeButtonTintColor(), true}) {}

MediaModernSignatureCell::~MediaModernSignatureCell() = default;

}  // namespace plexora
