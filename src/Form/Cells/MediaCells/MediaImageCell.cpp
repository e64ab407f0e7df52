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

namespace {

std::shared_ptr<UIKit::UIImageView> mediaImageViewMade() {
    auto view = UIKit::UIView::make<UIKit::UIImageView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->layer().setCornerRadius(2);
    view->setClipsToBounds(true);
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(FormMediaColorConstants::mediaBorderColor());
    view->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    view->setUserInteractionEnabled(true);
    return view;
}

}  // namespace

MediaImageCell::MediaImageCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true), m_mediaImageView(mediaImageViewMade()) {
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

    const double border = image->layer().borderWidth();
    activateConstraints({
        {image->topAnchor().constraintEqualTo(content->topAnchor(), 10),
         image->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 10),
         image->trailingAnchor().constraintEqualTo(loader->leadingAnchor(), -5),
         image->bottomAnchor().constraintEqualTo(error->topAnchor(), -10)},
        horizontalEdgesEqual(*error, *image, 5),
        {loader->centerYAnchor().constraintEqualTo(image->centerYAnchor()),
         loader->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -10),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor())},
        horizontalEdgesEqual(*m_progressView, *image),
        {m_progressView->bottomAnchor().constraintEqualTo(image->bottomAnchor(), -border)},
    });
}

UIKit::UIView* MediaImageCell::dimmedView() const {
    return m_mediaImageView.get();
}

void MediaImageCell::reload() {
    const auto* media = mediaViewModel();
    showPreview(media, *m_mediaImageView);
    m_mediaImageView->setAccessibilityIdentifier(accessibilityIdentifierText().value_or(""));
    setProgress(media ? media->progress : -1);
    updateSemanticContent();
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
