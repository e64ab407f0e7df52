/*
 * Fetches a background picture and places it by constraints computed from the view's size and the
 * picture's size. The fetch stores the picture and asks for layout; the layout pass then collects
 * constraints in one list, lets alignment, size mode and repeat mode edit that list, and activates
 * it as the last step. Nothing in the list is active while it is being edited, which is why
 * entries can be dropped or swapped freely. The owner must put the image view inside this view
 * before a layout pass with a picture, because the constraints tie the two together.
 */
#include "OML/OMLPageViews/PanelBackgroundImageView.h"

#include "Extensions/UIView+Layout.h"

#include "Base/WeakCallback.h"
#include "Foundation/Data.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"

#include <algorithm>

namespace plexora {

using Properties = OMLKit::PanelBackgroundImageProperties;

PanelBackgroundImageFetchingDelegate::~PanelBackgroundImageFetchingDelegate() = default;

PanelBackgroundImageView::PanelBackgroundImageView(std::optional<Properties> imageProperties)
    : m_imageProperties(std::move(imageProperties)) {}

PanelBackgroundImageView::~PanelBackgroundImageView() = default;

// Made on first use but not added to this view, unlike the overlay below; the owner adds it and so
// decides its place in the stacking order.
const std::shared_ptr<UIKit::UIImageView>& PanelBackgroundImageView::imageView() {
    if (!m_imageView) {
        m_imageView = UIView::make<UIKit::UIImageView>();
        m_imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        m_imageView->setClipsToBounds(true);
        m_imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_imageView;
}

// The first call also adds the overlay on top of the present subviews and pins it, so merely
// asking for it changes the view tree.
const std::shared_ptr<UIKit::UIView>& PanelBackgroundImageView::overLayView() {
    if (!m_overLayView) {
        m_overLayView = UIView::make();
        m_overLayView->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(m_overLayView);
        fillSuperView(*m_overLayView);
    }
    return m_overLayView;
}

// Does nothing without a source or a living delegate. The completion holds the view weakly, so a
// slow download does not keep a discarded view alive.
void PanelBackgroundImageView::fetchImage() {
    if (!m_imageProperties || !m_imageProperties->source) return;
    auto delegate = m_imageFetchingDelegate.lock();
    if (!delegate) return;
    auto done = Base::weakCallback(
        std::weak_ptr<PanelBackgroundImageView>(
            std::static_pointer_cast<PanelBackgroundImageView>(sharedView())),
        [](PanelBackgroundImageView& view, RIRavaRodidirov::Result<Foundation::Data> result) {
            // A failed fetch leaves the present picture in place.
            if (!result) return;
            view.m_bgImage = UIKit::imageWithData(*result);
            // The picture is not shown here, because its constraints depend on the view's size,
            // which is settled by layout. The layout pass sees the changed picture and builds
            // them.
            view.setNeedsLayout();
        });
    switch (m_imageProperties->sourceType) {
        case Properties::SourceType::fileName:
            delegate->fetchImageWithFileName(*m_imageProperties->source, std::move(done));
            break;
        case Properties::SourceType::url:
            delegate->fetchImage(*m_imageProperties->source, std::move(done));
            break;
        // No request is made for this kind, and the completion is dropped without being called.
        case Properties::SourceType::other:
            break;
    }
}

void PanelBackgroundImageView::layoutSubviews() {
    UIView::layoutSubviews();
    // New constraints ask for layout again: the same size and picture give
    // the same constraints, so they are made again only when either changes.
    const auto size = frame().size;
    // Pictures are compared by pointer, so a newly decoded copy counts as a change. The flag makes
    // the first pass run even when the size is zero and there is no picture, which would otherwise
    // equal the stored defaults.
    if (m_laidOut && size == m_laidOutSize && m_bgImage == m_laidOutImage) return;
    m_laidOut = true;
    m_laidOutSize = size;
    m_laidOutImage = m_bgImage;
    alignImageForFitOrFillOrRepeat();
}

// Takes the constraint out of the pending list while the member keeps pointing to it. It does not
// deactivate anything, so it has to run before the list is activated; a constraint that is not in
// the list is ignored.
void PanelBackgroundImageView::drop(const std::shared_ptr<UIKit::NSLayoutConstraint>& constraint) {
    std::erase(m_imgViewConstraints, constraint);
}

// Swaps a constraint at its position in the list and in its member. If the old one is no longer
// listed, the member changes but the new constraint is not added, so dropping first and replacing
// afterwards would lose it.
void PanelBackgroundImageView::replace(std::shared_ptr<UIKit::NSLayoutConstraint>& stored,
                                       std::shared_ptr<UIKit::NSLayoutConstraint> made) {
    // The search must come before the assignment, since the old pointer is the key.
    auto at = std::find(m_imgViewConstraints.begin(), m_imgViewConstraints.end(), stored);
    stored = std::move(made);
    if (at != m_imgViewConstraints.end()) *at = stored;
}

// Rebuilds the whole constraint set from scratch. The old list is deactivated before it is
// cleared, as afterwards nothing here could reach the active centre constraints. Without a picture
// or a size mode the method stops there, leaving the image view unconstrained by this class.
void PanelBackgroundImageView::alignImageForFitOrFillOrRepeat() {
    UIKit::NSLayoutConstraint::deactivate(m_imgViewConstraints);
    m_imgViewConstraints.clear();
    if (!m_bgImage || !m_imageProperties || !m_imageProperties->sizeMode) return;
    configureImageViewWithDefaultConstraints();
    const auto frameSize = frame().size;
    const auto imageSize = m_bgImage->size();
    // Each factor tells how far the picture must be scaled to match that side. A 300x200 view with
    // a 100x100 picture gives 3 for width and 2 for height; fit then follows the smaller factor
    // and fill the larger.
    m_widthScaleFactor = imageSize.width > 0 ? frameSize.width / imageSize.width : 1;
    m_heightScaleFactor = imageSize.height > 0 ? frameSize.height / imageSize.height : 1;
    switch (*m_imageProperties->sizeMode) {
        case Properties::SizeMode::fill:
            configureHorizontalAlignment();
            configureVerticalAlignment();
            configureImageAlinmentForFill(*m_bgImage);
            break;
        case Properties::SizeMode::fit:
            configureHorizontalAlignment();
            configureVerticalAlignment();
            configureImageAlinmentForFit(*m_bgImage);
            break;
        case Properties::SizeMode::automatic:
            // The picture keeps its natural size from the top leading corner. An edge limit is
            // lifted just where the picture is larger: a 400x100 picture in a 300x200 view loses
            // the trailing limit and keeps the bottom one.
            if (frameSize.height < imageSize.height) drop(m_bottomConstraint);
            if (frameSize.width < imageSize.width) drop(m_trailingConstraint);
            break;
    }
    if (m_widthConstraint) m_imgViewConstraints.push_back(m_widthConstraint);
    if (m_heightConstraint) m_imgViewConstraints.push_back(m_heightConstraint);
    // This has to come before activation, because a repeat mode still adds and drops constraints
    // in the list.
    setImage(m_bgImage);
    UIKit::NSLayoutConstraint::activate(m_imgViewConstraints);
}

// Starts from the top leading corner, with the other two edges as limits the picture may stay
// short of. These members are made anew on each pass, so the alignment steps can recognise them by
// pointer.
void PanelBackgroundImageView::configureImageViewWithDefaultConstraints() {
    auto& image = *imageView();
    m_leadingConstraint = image.leadingAnchor().constraintEqualTo(leadingAnchor());
    m_trailingConstraint = image.trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor());
    m_topConstraint = image.topAnchor().constraintEqualTo(topAnchor());
    m_bottomConstraint = image.bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor());
    m_imgViewConstraints = {m_leadingConstraint, m_trailingConstraint, m_topConstraint, m_bottomConstraint};
}

// Without an alignment the defaults stand. Otherwise the edge opposite the chosen side is freed,
// so a picture wider than the view can run past it.
void PanelBackgroundImageView::configureHorizontalAlignment() {
    if (!m_imageProperties || !m_imageProperties->horizontalAlignment) return;
    switch (*m_imageProperties->horizontalAlignment) {
        case Properties::HorizontalAlignment::left:
            drop(m_trailingConstraint);
            break;
        case Properties::HorizontalAlignment::center:
            drop(m_leadingConstraint);
            drop(m_trailingConstraint);
            m_imgViewConstraints.push_back(imageView()->centerXAnchor().constraintEqualTo(centerXAnchor()));
            break;
        case Properties::HorizontalAlignment::right:
            drop(m_leadingConstraint);
            // The default trailing edge is a limit and would not hold the picture against the
            // right side, so an equality takes its place.
            replace(m_trailingConstraint, imageView()->trailingAnchor().constraintEqualTo(trailingAnchor()));
            break;
    }
}

// The same scheme as for the horizontal direction: top frees the bottom edge, centre frees both,
// and bottom turns the limit into an equality.
void PanelBackgroundImageView::configureVerticalAlignment() {
    if (!m_imageProperties || !m_imageProperties->verticalAlignment) return;
    switch (*m_imageProperties->verticalAlignment) {
        case Properties::VerticalAlignment::top:
            drop(m_bottomConstraint);
            break;
        case Properties::VerticalAlignment::center:
            drop(m_topConstraint);
            drop(m_bottomConstraint);
            m_imgViewConstraints.push_back(imageView()->centerYAnchor().constraintEqualTo(centerYAnchor()));
            break;
        case Properties::VerticalAlignment::bottom:
            drop(m_topConstraint);
            replace(m_bottomConstraint, imageView()->bottomAnchor().constraintEqualTo(bottomAnchor()));
            break;
    }
}

// Matches the side with the smaller factor and derives the other from the picture's ratio, so the
// whole picture stays inside. A 400x100 picture in a 300x200 view has factors 0.75 and 2: the
// width becomes 300 and the height 300 / 400 * 100 = 75.
void PanelBackgroundImageView::configureImageAlinmentForFit(const UIKit::UIImage& image) {
    const auto frameSize = frame().size;
    const auto size = image.size();
    if (m_heightScaleFactor < m_widthScaleFactor) {
        m_sizeMatching = ImageSizeMatching::height;
        m_widthConstraint =
            imageView()->widthAnchor().constraintEqualToConstant(frameSize.height / size.height * size.width);
        m_heightConstraint = imageView()->heightAnchor().constraintEqualToConstant(frameSize.height);
    } else {
        m_sizeMatching = ImageSizeMatching::width;
        m_heightConstraint =
            imageView()->heightAnchor().constraintEqualToConstant(frameSize.width / size.width * size.height);
        m_widthConstraint = imageView()->widthAnchor().constraintEqualToConstant(frameSize.width);
    }
}

// The opposite choice to fit: the side with the larger factor is matched and the other runs over.
// The same 400x100 picture in 300x200 gets height 200 and width 200 / 100 * 400 = 800.
void PanelBackgroundImageView::configureImageAlinmentForFill(const UIKit::UIImage& image) {
    const auto frameSize = frame().size;
    const auto size = image.size();
    if (m_heightScaleFactor < m_widthScaleFactor) {
        m_sizeMatching = ImageSizeMatching::width;
        m_heightConstraint =
            imageView()->heightAnchor().constraintEqualToConstant(frameSize.width / size.width * size.height);
        m_widthConstraint = imageView()->widthAnchor().constraintEqualToConstant(frameSize.width);
    } else {
        m_sizeMatching = ImageSizeMatching::height;
        m_widthConstraint =
            imageView()->widthAnchor().constraintEqualToConstant(frameSize.height / size.height * size.width);
        m_heightConstraint = imageView()->heightAnchor().constraintEqualToConstant(frameSize.height);
    }
}

// Shows the picture once, or as tiles. For tiles it also edits the constraint list, and those
// edits take effect because the layout pass activates the list right after this call.
void PanelBackgroundImageView::setImage(const std::shared_ptr<UIKit::UIImage>& image) {
    using Repeat = Properties::RepeatMode;
    Repeat repeat = Repeat::noRepeat;
    if (m_imageProperties && m_imageProperties->repeatMode) repeat = *m_imageProperties->repeatMode;
    if (repeat == Repeat::noRepeat || !image) return imageView()->setImage(image);
    // Repeated pictures are tiles of the image view's background.
    imageView()->setBackgroundColor(UIKit::UIColor::patternImage(image));
    const auto frameSize = frame().size;
    // One tile's size, capped by the view: a 100x300 picture in a 300x200 view gives dx 100 and dy
    // 200.
    const auto dx = std::min(frameSize.width, image->size().width);
    const auto dy = std::min(frameSize.height, image->size().height);
    switch (repeat) {
        case Repeat::repeat:
            // The limits on the far edges become equalities, so the tiled area reaches the view's
            // edges instead of possibly stopping short.
            drop(m_trailingConstraint);
            drop(m_bottomConstraint);
            m_trailingConstraint = imageView()->trailingAnchor().constraintEqualTo(trailingAnchor());
            m_bottomConstraint = imageView()->bottomAnchor().constraintEqualTo(bottomAnchor());
            m_imgViewConstraints.push_back(m_trailingConstraint);
            m_imgViewConstraints.push_back(m_bottomConstraint);
            break;
        case Repeat::repeatHorizontally:
            // Height is held to one tile so that the pattern does not run downwards. An existing
            // height constraint from fit or fill is changed in place, since a second one with
            // another value would contradict it.
            if (m_heightConstraint) {
                m_heightConstraint->setConstant(dy);
            } else {
                m_heightConstraint = imageView()->heightAnchor().constraintEqualToConstant(dy);
            }
            m_imgViewConstraints.push_back(m_heightConstraint);
            break;
        case Repeat::repeatVertically:
            // The mirror case: width is held to one tile, reusing the width constraint if there is
            // one.
            if (m_widthConstraint) {
                m_widthConstraint->setConstant(dx);
            } else {
                m_widthConstraint = imageView()->widthAnchor().constraintEqualToConstant(dx);
            }
            m_imgViewConstraints.push_back(m_widthConstraint);
            break;
        case Repeat::noRepeat:
            break;
    }
}

}  // namespace plexora
