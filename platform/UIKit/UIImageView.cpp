/*
 * Chooses which picture the view presents and derives its size, tint and debug text from that
 * choice. displayedImage is the single point of decision: a running animation comes first, then
 * the highlighted image, then the plain one. No timer runs here; the animation is only a start
 * time, and the current frame is worked out from the clock whenever it is asked for.
 */
#include "UIKit/UIImageView.h"

#include "Foundation/Clock.h"
#include "UIKit/UIImage.h"

#include <cmath>

namespace UIKit {

namespace {
Foundation::TimeInterval uptime() {
    return Foundation::currentClock()->uptime();
}
}  // namespace

UIImageView::UIImageView() : UIImageView(CGRect{}) {}

UIImageView::UIImageView(CGRect frame) : UIView(frame) {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

// The frame takes the image's size. The delegated constructor runs before the body, so the image
// is read before it is moved away.
UIImageView::UIImageView(std::shared_ptr<UIImage> image, std::shared_ptr<UIImage> highlightedImage)
    : UIImageView(CGRect({0, 0}, image ? image->size() : CGSize{})) {
    m_image = std::move(image);
    m_highlightedImage = std::move(highlightedImage);
}

UIImageView::~UIImageView() = default;

void UIImageView::setImage(std::shared_ptr<UIImage> image) {
    // Setting the same image object again costs no layout or redraw.
    if (m_image == image) return;
    m_image = std::move(image);
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(std::shared_ptr<UIImage> image) {
    m_highlightedImage = std::move(image);
    // While not highlighted this image isn't the one shown, so the size can't have changed.
    if (m_highlighted) invalidateIntrinsicContentSize();
}

void UIImageView::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    if (m_highlightedImage) invalidateIntrinsicContentSize();
}

std::shared_ptr<UIImage> UIImageView::displayedImage() const {
    // isAnimating guarantees a non-empty list, and the index is clamped, so the lookup stays in
    // range.
    if (isAnimating()) return m_animationImages[animationFrameIndex()];
    if (m_highlighted && m_highlightedImage) return m_highlightedImage;
    return m_image;
}

std::optional<UIColor> UIImageView::displayedTintColor() const {
    auto image = displayedImage();
    if (!image) return std::nullopt;
    // The image's own tint wins over the view's. An image in automatic mode takes the view's tint
    // only if it is a symbol.
    if (image->tintColor()) return image->tintColor();
    const bool templ = image->renderingMode() == UIImageRenderingMode::alwaysTemplate ||
                       (image->renderingMode() == UIImageRenderingMode::automatic && image->isSymbolImage());
    if (!templ) return std::nullopt;
    return tintColor();
}

void UIImageView::setAnimationImages(std::vector<std::shared_ptr<UIImage>> images) {
    m_animationImages = std::move(images);
    // An empty list ends the animation; a new non-empty one carries on from the old start time.
    if (m_animationImages.empty()) m_animationStart.reset();
}

double UIImageView::animationDuration() const {
    if (m_animationDuration > 0) return m_animationDuration;
    // With no duration set, each image gets a thirtieth of a second: 15 images last 0.5 seconds.
    return double(m_animationImages.size()) / 30.0;
}

void UIImageView::startAnimating() {
    if (m_animationImages.empty()) return;
    m_animationStart = uptime();
}

void UIImageView::stopAnimating() {
    m_animationStart.reset();
}

bool UIImageView::isAnimating() const {
    if (!m_animationStart || m_animationImages.empty()) return false;
    // A repeat count of zero or less means endless. Otherwise 2 repeats of 0.5 seconds end after 1
    // second, though the start time stays set.
    if (m_repeatCount <= 0) return true;
    return uptime() - *m_animationStart < animationDuration() * m_repeatCount;
}

std::size_t UIImageView::animationFrameIndex() const {
    const std::size_t count = m_animationImages.size();
    if (!m_animationStart || count == 0) return 0;
    const double duration = animationDuration();
    if (duration <= 0) return 0;
    const double elapsed = uptime() - *m_animationStart;
    // The clock may have passed the end since isAnimating was asked; the last frame is the answer
    // then.
    if (m_repeatCount > 0 && elapsed >= duration * m_repeatCount) return count - 1;
    // With 4 images over 2 seconds, 2.6 seconds elapsed leave 0.6, a phase of 0.3, and 0.3 * 4 =
    // 1.2 picks frame 1.
    const double phase = std::fmod(elapsed, duration) / duration;
    return std::min(count - 1, std::size_t(phase * double(count)));
}

CGSize UIImageView::intrinsicContentSize() const {
    auto image = displayedImage();
    if (!image) return {UIViewNoIntrinsicMetric, UIViewNoIntrinsicMetric};
    return image->size();
}

CGSize UIImageView::sizeThatFits(CGSize) const {
    auto image = displayedImage();
    // Without an image the present size is kept, so fitting doesn't collapse the view.
    return image ? image->size() : bounds().size;
}

std::vector<std::string> UIImageView::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    if (auto image = displayedImage())
        attrs.push_back("image=" + (image->name().empty() ? std::string("drawn") : image->name()));
    if (m_highlighted) attrs.push_back("highlighted");
    return attrs;
}

}  // namespace UIKit
