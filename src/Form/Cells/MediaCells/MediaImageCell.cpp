/*
 * Puts a framed picture into the shared media cell and keeps it current. The constructor makes the
 * picture the cell's card, attaches the context menu to it and lays it out once. Each reload then
 * hands the current view model to reloadPicture, which refreshes the preview, the identifier and
 * the progress together.
 */
#include "Form/Cells/MediaCells/MediaImageCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FieldContextMenuTarget.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "Foundation/Data.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"

namespace plexora {

// Passing true creates the progress bar, which configureMediaImageView adds and constrains without
// a null test.
MediaImageCell::MediaImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_mediaImageView(pictureView(FormMediaColorConstants::mediaBorderColor(), 2,
                                   UIKit::UIViewContentMode::scaleAspectFit)) {
    FieldContextMenuTarget::install(*this, *m_mediaImageView);
    configureMediaImageView();
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

MediaImageCell::~MediaImageCell() = default;

// The reuse identifier picks the height rule: one containing image_aspect fixes the picture at 60
// points, any other only caps it at 180.
void MediaImageCell::configureMediaImageView() {
    const auto& content = m_mediaContentView;
    const auto& image = m_mediaImageView;
    placeCard(image);
    // As a child of the picture, the bar is clipped by its rounded corners and fades with it when
    // the cell is disabled.
    image->addSubview(m_progressView);

    // The fixed-ratio state keeps one height for the cell's whole life.
    const bool aspect = reuseIdentifier().find("image_aspect") != std::string::npos;
    (aspect ? image->heightAnchor().constraintEqualToConstant(60)
            : image->heightAnchor().constraintLessThanOrEqualToConstant(180))
        ->setActive(true);

    activateConstraints(
        {compactCardConstraints(*content, *image, *errorLabel(), 10), progressBarConstraints(*image)});
}

UIKit::UIView* MediaImageCell::dimmedView() const {
    return m_mediaImageView.get();
}

void MediaImageCell::reload() {
    reloadPicture(mediaViewModel(), *m_mediaImageView);
}

std::vector<std::string> MediaImageCell::debugAttributes() const {
    auto attributes = MediaFieldCell::debugAttributes();
    addPictureAttribute(attributes, *m_mediaImageView);
    return attributes;
}

}  // namespace plexora
