/*
 * Builds the two table cells that show a stored video, and the text of the video's length. Both
 * constructors make their views, arrange them inside the content view inherited from
 * MediaFieldCell and finish with buildDefaultLayout. After that, data comes in through reload,
 * which hands the video's view model and the thumbnail to helpers of the base. The modern cell
 * splits that pass into showPreview and finishReload and sets its length text in between. It also
 * holds two gradient layers that Auto Layout does not size, so their frames are set again on
 * reload and on layout.
 */
#include "Form/Cells/MediaCells/VideoCells.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FieldContextMenuTarget.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/MediaCells/MediaModernButtonHelper.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/Data.h"
#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"

#include <cstdio>

namespace plexora {

namespace {

// Added to preferredTextSize(), not a full size by itself: if that returned 2, the length would be
// drawn at 14 points.
constexpr double videoLengthPoints = 12;

// Worked out on every call rather than kept, so the next reload picks up a changed text size.
UIKit::UIFont videoLengthFont() {
    return FontManager::shared().customFont(preferredTextSize() + videoLengthPoints,
                                            UIKit::UIFontWeight::regular);
}

// The points are fractions of the layer, with (0, 0) at the top left and (1, 1) at the bottom
// right. A run from y 0.8 to 1.0 on a card 195 points tall therefore fades between 156 and 195.
// The layer leaves here without a frame and covers nothing until reloadGradientFrame gives it one.
std::shared_ptr<UIKit::CAGradientLayer> videoGradient(std::vector<UIKit::UIColor> colors,
                                                      UIKit::CGPoint start, UIKit::CGPoint end) {
    auto layer = UIKit::CAGradientLayer::layer();
    layer->colors = std::move(colors);
    layer->startPoint = start;
    layer->endPoint = end;
    return layer;
}

}  // namespace

std::string videoLengthText(const std::optional<RecordLimit>& length) {
    // The empty text is also what debugAttributes of the modern cell tests to leave the length
    // out.
    if (!length) return {};
    // Room enough for two 32-bit numbers at their longest: 11 characters each with the sign, the
    // colon and the terminator make 24.
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", length->minutes, length->seconds);
    return text;
}

// --- Classic ---------------------------------------------------------------------------------

VideoCell::VideoCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_videoImageView(pictureView(FormMediaColorConstants::mediaBorderColor(), 2,
                                   UIKit::UIViewContentMode::scaleAspectFit)),
      m_videoPlayImageView(UIKit::UIView::make<UIKit::UIImageView>()) {
    FieldContextMenuTarget::install(*this, *m_videoImageView);
    m_videoPlayImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_videoPlayImageView->setImage(UIKit::UIImage::named("ic_video_play", frameworkBundle()));
    // The play view is pinned to all edges of the thumbnail, so this 20 percent black darkens the
    // whole picture, while the centre mode keeps the symbol at its own size in the middle.
    m_videoPlayImageView->setBackgroundColor(UIKit::UIColor::black().withAlphaComponent(0.2));
    m_videoPlayImageView->setContentMode(UIKit::UIViewContentMode::center);
    configureVideoImageView();
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

VideoCell::~VideoCell() = default;

// Null when the field's model is not a video model, so the result needs a check before it is read.
const VideoViewModel* VideoCell::videoViewModel() const {
    return viewModel().as<VideoViewModel>();
}

void VideoCell::configureVideoImageView() {
    const auto& content = m_mediaContentView;
    const auto& thumbnail = m_videoImageView;
    const auto& play = m_videoPlayImageView;
    placeCard(thumbnail);
    thumbnail->addSubview(play);
    // Added after the play view, so the progress bar is drawn above the darkened picture.
    thumbnail->addSubview(m_progressView);

    // An upper limit, not a fixed height: the card may be lower than 180 points.
    thumbnail->heightAnchor().constraintLessThanOrEqualToConstant(180)->setActive(true);

    activateConstraints({edgesEqual(*play, *thumbnail),
                         compactCardConstraints(*content, *thumbnail, *errorLabel(), 10),
                         progressBarConstraints(*thumbnail)});
}

// A view's opacity carries over to its subviews, so the play symbol and the progress bar fade
// together with the thumbnail.
UIKit::UIView* VideoCell::dimmedView() const {
    return m_videoImageView.get();
}

void VideoCell::reload() {
    reloadPicture(videoViewModel(), *m_videoImageView);
}

std::vector<std::string> VideoCell::debugAttributes() const {
    auto attributes = MediaFieldCell::debugAttributes();
    addPictureAttribute(attributes, *m_videoImageView);
    return attributes;
}

// --- Modern ----------------------------------------------------------------------------------

VideoModernCell::VideoModernCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_videoImageView(pictureView(FormMediaColorConstants::mediaModernBorderColor(), 5,
                                   UIKit::UIViewContentMode::scaleAspectFill)),
      m_durationLabel(UIKit::UIView::make<UIKit::UILabel>()),
      m_durationImageView(UIKit::UIView::make<UIKit::UIImageView>()),
      m_gradientLayer(
          videoGradient({UIKit::UIColor::clear(), UIKit::UIColor::black().withAlphaComponent(0.8)},
                        {0.5, 0.8}, {0.5, 1.0})),
      m_removeButton(
          MediaModernButtonHelper::removeButton(MediaFieldCell::removeButtonTapped, UIKit::UIColor::white())),
      m_removeButtonGradientLayer(
          videoGradient({UIKit::UIColor::black().withAlphaComponent(0.8), UIKit::UIColor::clear()},
                        {1.0, 0.0}, {0.85, 0.15})) {
    FieldContextMenuTarget::install(*this, *m_videoImageView);
    m_durationLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_durationLabel->setFont(videoLengthFont());
    m_durationLabel->setTextColor(UIKit::UIColor::white());
    m_durationLabel->setNumberOfLines(0);
    auto& icon = *m_durationImageView;
    icon.setTranslatesAutoresizingMaskIntoConstraints(false);
    // As a template the image takes the white tint set below. If it is not found the view stays
    // empty, but its fixed width still keeps the length in the same place.
    if (auto image = UIKit::UIImage::named("ic_media_duration", frameworkBundle()))
        icon.setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
    icon.setTintColor(UIKit::UIColor::white());
    icon.setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    icon.setUserInteractionEnabled(true);
    // The one size given for the icon: its height is tied to its width in
    // configureVideoModernView, which makes it 18 by 18.
    icon.widthAnchor().constraintEqualToConstant(18)->setActive(true);
    configureVideoModernView();
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

VideoModernCell::~VideoModernCell() = default;

const VideoViewModel* VideoModernCell::videoViewModel() const {
    return viewModel().as<VideoViewModel>();
}

// Puts every view into the hierarchy before activating constraints between them, because UIKit
// raises an exception for a constraint whose views share no ancestor.
void VideoModernCell::configureVideoModernView() {
    const auto& content = m_mediaContentView;
    const auto& card = m_videoImageView;
    const auto& icon = m_durationImageView;
    const auto& length = m_durationLabel;
    const auto& remove = m_removeButton;
    loaderImageView()->setTintColor(UIKit::UIColor::white());
    // Under the card's subviews, above its picture.
    card->layer().addSublayer(m_gradientLayer);
    // This one starts dark in the top right corner and is clear by (0.85, 0.15). On a card of 310
    // by 195 that is 46.5 points to the left and 29.25 down.
    card->layer().addSublayer(m_removeButtonGradientLayer);
    placeCard(card);
    // A child of the content view and not of the card, so it does not fade with the card.
    content->addSubview(toolTipButton());
    card->addSubview(length);
    card->addSubview(icon);
    card->addSubview(remove);
    card->addSubview(m_progressView);

    auto layout = modernCardConstraints(*card, *remove, 10, *card);
    // The length hangs from the card's bottom and grows upwards, and the icon follows its centre.
    // With a 20 point line on the 195 point card the text spans 165 to 185 and the icon 166 to
    // 184.
    layout.insert(layout.end(),
                  {
                      card->heightAnchor().constraintEqualToConstant(195),
                      icon->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 10),
                      icon->topAnchor().constraintGreaterThanOrEqualTo(card->topAnchor(), 10),
                      icon->bottomAnchor().constraintLessThanOrEqualTo(card->bottomAnchor(), -10),
                      icon->centerYAnchor().constraintEqualTo(length->centerYAnchor()),
                      icon->heightAnchor().constraintEqualTo(icon->widthAnchor()),
                      length->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 5),
                      length->trailingAnchor().constraintEqualTo(card->trailingAnchor(), -10),
                      length->topAnchor().constraintGreaterThanOrEqualTo(card->topAnchor(), 10),
                      length->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -10),
                  });
    UIKit::NSLayoutConstraint::activate(layout);
}

UIKit::UIView* VideoModernCell::dimmedView() const {
    return m_videoImageView.get();
}

// Takes the bounds and not the frame, since sublayers are placed in the card's own coordinates;
// the frame's origin would shift them by the card's offset.
void VideoModernCell::reloadGradientFrame() {
    const auto bounds = m_videoImageView->bounds();
    m_gradientLayer->setFrame(bounds);
    m_removeButtonGradientLayer->setFrame(bounds);
}

void VideoModernCell::reload() {
    const auto* video = videoViewModel();
    showPreview(video, *m_videoImageView);
    // Without a video the text becomes empty, so a reused cell does not keep the length of the
    // field it showed before.
    m_durationLabel->setText(videoLengthText(video ? video->recordedDuration : std::nullopt));
    m_durationLabel->setFont(videoLengthFont());
    reloadGradientFrame();
    finishReload(video, *m_videoImageView);
}

void VideoModernCell::layoutSubviews() {
    // The base lays out first, so the bounds are read after its pass.
    MediaFieldCell::layoutSubviews();
    reloadGradientFrame();
}

// Text alignment is set by hand, while the leading and trailing constraints mirror by themselves
// in a right-to-left layout.
void VideoModernCell::updateSemanticContent() {
    errorLabel()->setTextAlignment(leftAlignment());
    m_durationLabel->setTextAlignment(leftAlignment());
}

void VideoModernCell::focusEnabled() {
    // The thumbnail goes along with the request as the view it concerns.
    reportOutput(MediaOutputType::view, m_videoImageView);
}

std::vector<std::string> VideoModernCell::debugAttributes() const {
    auto attributes = MediaFieldCell::debugAttributes();
    addPictureAttribute(attributes, *m_videoImageView);
    if (!m_durationLabel->text().empty()) attributes.push_back("length=" + m_durationLabel->text());
    return attributes;
}

}  // namespace plexora
