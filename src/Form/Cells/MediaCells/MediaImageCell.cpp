#include "Form/Cells/MediaCells/MediaImageCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FieldContextMenuTarget.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "Foundation/Data.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"

namespace plexora {

MediaImageCell::MediaImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_mediaImageView(pictureView(FormMediaColorConstants::mediaBorderColor(), 2,
                                   UIKit::UIViewContentMode::scaleAspectFit)) {
    FieldContextMenuTarget::install(*this, *m_mediaImageView);
    configureMediaImageView();
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

MediaImageCell::~MediaImageCell() = default;

void MediaImageCell::configureMediaImageView() {
    const auto& content = m_mediaContentView;
    const auto& image = m_mediaImageView;
    const auto& error = errorLabel();
    const auto& loader = loaderImageView();
    content->addSubview(image);
    content->addSubview(error);
    content->addSubview(loader);
    image->addSubview(m_progressView);

    makeAccessoryConstraints();

    // The fixed-ratio state keeps one height for the cell's whole life.
    const bool aspect = reuseIdentifier().find("image_aspect") != std::string::npos;
    (aspect ? image->heightAnchor().constraintEqualToConstant(60)
            : image->heightAnchor().constraintLessThanOrEqualToConstant(180))
        ->setActive(true);

    activateConstraints(
        {compactCardConstraints(*content, *image, *error, 10), progressBarConstraints(*image)});
}

UIKit::UIView* MediaImageCell::dimmedView() const {
    return m_mediaImageView.get();
}

void MediaImageCell::reload() {
    reloadPicture(mediaViewModel(), *m_mediaImageView);
}

void MediaImageCell::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    MediaFieldCell::traitCollectionDidChange(previous);
    m_mediaImageView->layer().setBorderColor(FormMediaColorConstants::mediaBorderColor());
}

std::vector<std::string> MediaImageCell::debugAttributes() const {
    auto attributes = MediaFieldCell::debugAttributes();
    addPictureAttribute(attributes, *m_mediaImageView);
    return attributes;
}

}  // namespace plexora
