#pragma once
// Shows an image (or its highlighted variant), tinting template images and
// cycling animation images while animating.

#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

class UIImage;

class UIImageView : public UIView {
public:
    UIImageView();
    explicit UIImageView(CGRect frame);
    explicit UIImageView(std::shared_ptr<UIImage> image, std::shared_ptr<UIImage> highlightedImage = nullptr);
    ~UIImageView() override;

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(std::shared_ptr<UIImage> image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // The image on screen now: an animation frame, the highlighted image, or the image.
    std::shared_ptr<UIImage> displayedImage() const;
    // The colour a template image is drawn in (the tint), null for an
    // original image.
    std::optional<UIColor> displayedTintColor() const;

    const std::vector<std::shared_ptr<UIImage>>& animationImages() const { return m_animationImages; }
    void setAnimationImages(std::vector<std::shared_ptr<UIImage>> images);
    double animationDuration() const;  // 0: 1/30 s per image
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    int animationRepeatCount() const { return m_repeatCount; }
    void setAnimationRepeatCount(int count) { m_repeatCount = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;
    // The frame shown at a time since startAnimating; the last after a
    // finite repeat count runs out.
    std::size_t animationFrameIndex() const;

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    std::vector<std::string> debugAttributes() const override;

    void renderContent(CGContext& context) const override;

private:
    std::shared_ptr<UIImage> m_image;
    std::shared_ptr<UIImage> m_highlightedImage;
    std::vector<std::shared_ptr<UIImage>> m_animationImages;
    double m_animationDuration = 0;
    int m_repeatCount = 0;
    std::optional<double> m_animationStart;
    bool m_highlighted = false;
};

}  // namespace UIKit
