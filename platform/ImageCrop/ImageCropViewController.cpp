/*
 * Holds the crop as a rectangle in the photo's points and shows it as a frame over the photo,
 * which is scaled to fit its view. Setters and resets compute the rectangle afresh in
 * resetCropRect(), while drags shift it through moveCropRect(); both end in placeFrame(), which
 * maps it to view coordinates. The Done button cuts the photo with croppedImage() and passes the
 * result to the delegate. The views exist only from viewDidLoad() on, so until then the rectangle
 * changes without anything being drawn.
 */
#include "ImageCrop/ImageCropViewController.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/StandInChoiceList.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

#include <algorithm>
#include <cmath>

namespace ImageCrop {

namespace {

// Only the proportion of the result counts, since resetCropRect() scales it to the photo: {3, 2}
// and {300, 200} give the same frame.
UIKit::CGSize presetRatio(AspectRatioPreset preset, UIKit::CGSize custom, UIKit::CGSize photo) {
    switch (preset) {
        case AspectRatioPreset::original:
            return photo;
        case AspectRatioPreset::square:
            return {1, 1};
        case AspectRatioPreset::r3x2:
            return {3, 2};
        case AspectRatioPreset::r5x3:
            return {5, 3};
        case AspectRatioPreset::r4x3:
            return {4, 3};
        case AspectRatioPreset::r5x4:
            return {5, 4};
        case AspectRatioPreset::r7x5:
            return {7, 5};
        case AspectRatioPreset::r16x9:
            return {16, 9};
        case AspectRatioPreset::custom:
            return custom;
    }
    // Reached only by a number outside the enumerators, cast to the preset type; it acts like the
    // original ratio.
    return photo;
}

// Where an image of `size` shows inside `bounds` at aspect fit.
UIKit::CGRect aspectFit(UIKit::CGSize size, UIKit::CGRect bounds) {
    // Keeps the divisions below from dividing by zero; the caller gets an empty rectangle at the
    // origin.
    if (size.width <= 0 || size.height <= 0) return {};
    // The smaller factor lets both sides fit. A 4 by 3 ratio in 1000 by 1000 gives min(250, 333.3)
    // = 250, so 1000 by 750 at (0, 125).
    const double scale = std::min(bounds.size.width / size.width, bounds.size.height / size.height);
    const double width = size.width * scale, height = size.height * scale;
    return {bounds.origin.x + (bounds.size.width - width) / 2,
            bounds.origin.y + (bounds.size.height - height) / 2, width, height};
}

}  // namespace

ImageCropViewControllerDelegate::~ImageCropViewControllerDelegate() = default;

ImageCropViewController::ImageCropViewController(std::shared_ptr<UIKit::UIImage> image)
    : m_image(std::move(image)) {
    // Makes cropRect() and croppedImage() usable before the view loads; placeFrame() returns at
    // once here because no view exists yet.
    resetCropRect();
}

ImageCropViewController::~ImageCropViewController() = default;

void ImageCropViewController::setAspectRatioPreset(AspectRatioPreset preset) {
    m_preset = preset;
    resetCropRect();
}

// The ratio shapes the frame only under the custom preset, but under any preset this call centres
// the frame again and drops an earlier drag.
void ImageCropViewController::setCustomAspectRatio(UIKit::CGSize ratio) {
    m_customRatio = ratio;
    resetCropRect();
}

void ImageCropViewController::resetCropRect() {
    const auto photo = m_image ? m_image->size() : UIKit::CGSize{};
    auto ratio = presetRatio(m_preset, m_customRatio, photo);
    // A ratio without area keeps the whole photo.
    if (!(ratio.width > 0 && ratio.height > 0)) ratio = photo;
    // A square ratio on a 4000 by 3000 photo gives a 3000 by 3000 frame at (500, 0). Without an
    // image the photo is 0 by 0 and the frame is empty.
    m_cropRect = aspectFit(ratio, {0, 0, photo.width, photo.height});
    placeFrame();
}

// Changes the origin only, never the size. A 3000 wide frame on a 4000 wide photo may start
// between 0 and 1000, so moving it by 700 from 500 stops at 1000. The inner max keeps the upper
// bound from falling below 0, which std::clamp does not allow.
void ImageCropViewController::moveCropRect(UIKit::CGPoint by) {
    const auto photo = m_image ? m_image->size() : UIKit::CGSize{};
    m_cropRect.origin.x =
        std::clamp(m_cropRect.origin.x + by.x, 0.0, std::max(0.0, photo.width - m_cropRect.size.width));
    m_cropRect.origin.y =
        std::clamp(m_cropRect.origin.y + by.y, 0.0, std::max(0.0, photo.height - m_cropRect.size.height));
    placeFrame();
}

// Going back to the original preset leaves m_customRatio as it was, so choosing the custom preset
// later uses it again.
void ImageCropViewController::reset() {
    if (resetAspectRatioEnabled) m_preset = AspectRatioPreset::original;
    resetCropRect();
}

std::shared_ptr<UIKit::UIImage> ImageCropViewController::croppedImage() const {
    if (!m_image || m_image->bitmap().empty()) return nullptr;
    const auto crop = m_cropRect;
    // Whole pixels: the frame's edges rounded to the photo's pixel grid.
    const double scale = m_image->scale() > 0 ? m_image->scale() : 1;
    // At scale 2 an x of 10.3 points is 20.6 pixels, which rounds to 21 and gives 10.5 points.
    const double x = std::round(crop.origin.x * scale) / scale, y = std::round(crop.origin.y * scale) / scale;
    const double width = std::round(crop.size.width * scale) / scale;
    const double height = std::round(crop.size.height * scale) / scale;
    // A side shorter than half a pixel has rounded to zero, and there is nothing to render.
    if (width <= 0 || height <= 0) return nullptr;
    UIKit::UIGraphicsImageRendererFormat format;
    // Rendering at the photo's own scale keeps one photo pixel to one result pixel, whatever the
    // screen's scale is.
    format.scale = scale;
    format.opaque = true;
    const auto photo = m_image->size();
    return UIKit::UIGraphicsImageRenderer(UIKit::CGSize{width, height}, format)
        .image([&](UIKit::CGContext& context) {
            // The whole photo is drawn at full size, shifted so that the crop's corner lands on
            // the canvas origin; what lies outside the canvas is cut off.
            context.draw(*m_image, {-x, -y, photo.width, photo.height});
        });
}

// The inverse of the factor in placeFrame(): a 4000 wide photo shown 400 wide gives 10. One number
// serves both axes because aspect fit scales them alike. It is 1 while nothing is shown, which
// also avoids dividing by zero.
double ImageCropViewController::photoScale() const {
    if (!m_photo || !m_image) return 1;
    const auto shown = aspectFit(m_image->size(), m_photo->bounds());
    return shown.size.width > 0 ? m_image->size().width / shown.size.width : 1;
}

void ImageCropViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIKit::UIColor::black());
    // The views below keep these callbacks, and the controller keeps the views, so a strong
    // pointer here would form a cycle and the controller would never be freed.
    std::weak_ptr<ImageCropViewController> weak = weakAs<ImageCropViewController>();
    const auto cancel = [weak] {
        auto self = weak.lock();
        if (auto owner = self ? self->m_delegate.lock() : nullptr) owner->cropViewControllerDidCancel(*self);
    };
    const auto reset = Base::weakCallback(weak, &ImageCropViewController::reset);
    const auto done = [weak] {
        auto self = weak.lock();
        auto owner = self ? self->m_delegate.lock() : nullptr;
        if (!owner) return;
        // Without a picture to hand over the delegate hears nothing, and the screen stays as it
        // is.
        const auto cropped = self->croppedImage();
        if (!cropped) return;
        const double scale = self->m_image->scale() > 0 ? self->m_image->scale() : 1;
        const auto rect = self->m_cropRect;
        // The origin is rounded to pixels just as in croppedImage(), and the size is taken from
        // the finished bitmap, so the rectangle and the picture agree in size.
        owner->cropViewControllerDidCrop(
            *self, cropped,
            {std::round(rect.origin.x * scale), std::round(rect.origin.y * scale),
             cropped->bitmap().width * 1.0, cropped->bitmap().height * 1.0},
            0);
    };

    // The tool bar along the bottom: Cancel at the leading end, Reset in the
    // middle, Done at the trailing end, as one row.
    m_bar = UIKit::UIView::make();
    m_bar->setBackgroundColor(UIKit::UIColor::black());
    m_bar->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_bar->setAccessibilityIdentifier("crop_toolbar");
    view()->addSubview(m_bar);
    m_buttons = UIKit::UIView::make<UIKit::UIStackView>();
    m_buttons->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    m_buttons->setDistribution(UIKit::UIStackViewDistribution::equalCentering);
    m_buttons->setAlignment(UIKit::UIStackViewAlignment::center);
    m_buttons->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_bar->addSubview(m_buttons);
    UIKit::addChoice(*m_buttons, "Cancel", cancel);
    UIKit::addChoice(*m_buttons, "Reset", reset);
    UIKit::addChoice(*m_buttons, "Done", done);
    const auto safe = view()->safeAreaLayoutGuide();
    // The bar has no height of its own: it follows from the buttons' 44 points plus the space
    // below the safe area. With a bottom inset of 34 it is 78 high, and its black background
    // reaches the screen's edge while the buttons stay above the inset.
    UIKit::NSLayoutConstraint::activate({
        m_bar->leadingAnchor().constraintEqualTo(view()->leadingAnchor()),
        m_bar->trailingAnchor().constraintEqualTo(view()->trailingAnchor()),
        m_bar->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
        m_buttons->topAnchor().constraintEqualTo(m_bar->topAnchor()),
        m_buttons->heightAnchor().constraintEqualToConstant(toolbarHeight),
        m_buttons->bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
        m_buttons->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 16),
        m_buttons->trailingAnchor().constraintEqualTo(safe->trailingAnchor(), -16),
    });

    m_photo = std::make_shared<UIKit::UIImageView>(m_image);
    m_photo->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_photo->setBackgroundColor(UIKit::UIColor::black());
    // Image views ignore touches by default, and the pan recognizer added below would then never
    // fire.
    m_photo->setUserInteractionEnabled(true);
    m_photo->setAccessibilityIdentifier("crop_photo");
    m_photo->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The photo takes the room the buttons leave, whatever its own size.
    for (const auto axis :
         {UIKit::NSLayoutConstraintAxis::horizontal, UIKit::NSLayoutConstraintAxis::vertical}) {
        m_photo->setContentHuggingPriority(1, axis);
        m_photo->setContentCompressionResistancePriority(1, axis);
    }
    view()->addSubview(m_photo);
    UIKit::NSLayoutConstraint::activate({
        m_photo->topAnchor().constraintEqualTo(safe->topAnchor(), 16),
        m_photo->leadingAnchor().constraintEqualTo(view()->leadingAnchor()),
        m_photo->trailingAnchor().constraintEqualTo(view()->trailingAnchor()),
        m_photo->bottomAnchor().constraintEqualTo(m_bar->topAnchor(), -16),
    });
    m_photo->addGestureRecognizer(std::make_shared<UIKit::UIPanGestureRecognizer>(
        Base::weakCallback(weak, &ImageCropViewController::panned)));

    // What the cut leaves out is dimmed.
    for (auto& shade : m_shades) {
        shade = UIKit::UIView::make();
        // Shades and frame let touches through, so a drag that starts on them still reaches the
        // photo's recognizer.
        shade->setUserInteractionEnabled(false);
        shade->setBackgroundColor(UIKit::UIColor::black().withAlphaComponent(0.6));
        m_photo->addSubview(shade);
    }
    m_frame = UIKit::UIView::make();
    m_frame->setUserInteractionEnabled(false);
    m_frame->layer().setBorderWidth(2);
    m_frame->layer().setBorderColor(UIKit::UIColor::white());
    m_frame->setAccessibilityIdentifier("crop_frame");
    // Added after the shades so that its border is drawn above them.
    m_photo->addSubview(m_frame);
}

// The photo view's bounds are known only after layout and change with the screen's size; the crop
// itself is in photo points and needs no change.
void ImageCropViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    placeFrame();
}

// The frame follows the crop at once: a move changes no view's size, so no
// layout pass would come to place it.
void ImageCropViewController::placeFrame() {
    // viewDidLoad() fills the shades before it makes the frame, so a frame that exists means all
    // four shades do too.
    if (!m_photo || !m_frame || !m_image) return;
    const auto shown = aspectFit(m_image->size(), m_photo->bounds());
    const double perPoint = m_image->size().width > 0 ? shown.size.width / m_image->size().width : 0;
    // A 4000 by 3000 photo in a 400 by 600 view shows as 400 by 300 at (0, 150), with perPoint
    // 0.1. A crop of (500, 0, 3000, 3000) then lands at (50, 150, 300, 300).
    const UIKit::CGRect cut{shown.origin.x + m_cropRect.origin.x * perPoint,
                            shown.origin.y + m_cropRect.origin.y * perPoint, m_cropRect.size.width * perPoint,
                            m_cropRect.size.height * perPoint};
    m_frame->setFrame(cut);
    // Above and below the cut across the photo, left and right of it beside the cut.
    m_shades[0]->setFrame({shown.minX(), shown.minY(), shown.size.width, cut.minY() - shown.minY()});
    m_shades[1]->setFrame({shown.minX(), cut.maxY(), shown.size.width, shown.maxY() - cut.maxY()});
    // The side shades are only as high as the cut, so they never overlap the full-width ones and
    // no area is dimmed twice.
    m_shades[2]->setFrame({shown.minX(), cut.minY(), cut.minX() - shown.minX(), cut.size.height});
    m_shades[3]->setFrame({cut.maxX(), cut.minY(), shown.maxX() - cut.maxX(), cut.size.height});
}

void ImageCropViewController::panned(UIKit::UIGestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<UIKit::UIPanGestureRecognizer*>(&recognizer);
    if (!pan) return;
    using State = UIKit::UIGestureRecognizerState;
    // The translation counts from the start of the drag, so each call moves the frame by the
    // difference from the last one: readings of 10 and then 25 give steps of 10 and 15.
    const auto translation = pan->translation(m_photo.get());
    if (recognizer.state() == State::began) m_lastTranslation = {};
    // A cancelled or failed drag leaves the frame where the last step put it.
    if (recognizer.state() != State::began && recognizer.state() != State::changed &&
        recognizer.state() != State::ended)
        return;
    const double scale = photoScale();
    moveCropRect(
        {(translation.x - m_lastTranslation.x) * scale, (translation.y - m_lastTranslation.y) * scale});
    // Stored even when the frame was stopped at the photo's edge, so it moves back as soon as the
    // finger turns round.
    m_lastTranslation = translation;
}

}  // namespace ImageCrop
