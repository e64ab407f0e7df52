/*
 * Declares a view that draws one background picture and the interface through which it obtains the
 * picture's bytes. The view asks its delegate for data, keeps the decoded picture and works out
 * its placement during layout, so a fetch and a resize both end in the same layout step. The
 * delegate has to be set before fetchImage(), which otherwise returns without a request.
 */
#pragma once
// The background picture of a panel column or a search bar: an image view
// laid out inside by the markup's size mode (fill, fit or automatic),
// alignment and repeat mode, under an optional colour overlay. The picture
// comes through a fetching delegate (the column, which asks the page).

#include "OMLKit/PagePanel.h"
#include "RIRavaRodidirov/Services.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

// Supplies picture data by file name or by address. The completion may come later or, if the
// source cannot be asked, not at all, so a caller must not wait for it.
class PanelBackgroundImageFetchingDelegate {
public:
    virtual ~PanelBackgroundImageFetchingDelegate();
    virtual void fetchImageWithFileName(const std::string& fileName,
                                        RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) = 0;
    virtual void fetchImage(const std::string& url,
                            RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) = 0;
};

// Names the side of the picture that was made equal to the view's; the other side follows from the
// picture's ratio.
enum class ImageSizeMatching { width = 0, height = 1 };

class PanelBackgroundImageView : public UIKit::UIView {
public:
    explicit PanelBackgroundImageView(std::optional<OMLKit::PanelBackgroundImageProperties> imageProperties);
    ~PanelBackgroundImageView() override;

    const std::optional<OMLKit::PanelBackgroundImageProperties>& imageProperties() const {
        return m_imageProperties;
    }
    void setImageFetchingDelegate(std::weak_ptr<PanelBackgroundImageFetchingDelegate> delegate) {
        m_imageFetchingDelegate = std::move(delegate);
    }
    const std::shared_ptr<UIKit::UIImageView>& imageView();
    const std::shared_ptr<UIKit::UIView>& overLayView();
    const std::shared_ptr<UIKit::UIImage>& bgImage() const { return m_bgImage; }
    // Meaningful after a layout pass in fit or fill mode; the automatic mode leaves it as it was.
    ImageSizeMatching sizeMatching() const { return m_sizeMatching; }
    const std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>& imgViewConstraints() const {
        return m_imgViewConstraints;
    }

    void fetchImage();
    void setImage(const std::shared_ptr<UIKit::UIImage>& image);
    void layoutSubviews() override;
    std::string className() const override { return "PanelBackgroundImageView"; }

private:
    void alignImageForFitOrFillOrRepeat();
    void configureImageViewWithDefaultConstraints();
    void configureHorizontalAlignment();
    void configureVerticalAlignment();
    void configureImageAlinmentForFit(const UIKit::UIImage& image);
    void configureImageAlinmentForFill(const UIKit::UIImage& image);
    void drop(const std::shared_ptr<UIKit::NSLayoutConstraint>& constraint);
    void replace(std::shared_ptr<UIKit::NSLayoutConstraint>& stored,
                 std::shared_ptr<UIKit::NSLayoutConstraint> made);

    std::optional<OMLKit::PanelBackgroundImageProperties> m_imageProperties;
    // The constraints of the latest pass, kept so that the next pass can deactivate them.
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_imgViewConstraints;
    // Weak, because the column that acts as delegate owns this view; a strong pointer would keep
    // both alive.
    std::weak_ptr<PanelBackgroundImageFetchingDelegate> m_imageFetchingDelegate;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_leadingConstraint, m_trailingConstraint, m_topConstraint,
        m_bottomConstraint, m_heightConstraint, m_widthConstraint;
    ImageSizeMatching m_sizeMatching = ImageSizeMatching::width;
    UIKit::CGFloat m_widthScaleFactor = 1, m_heightScaleFactor = 1;
    std::shared_ptr<UIKit::UIImage> m_bgImage;
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    std::shared_ptr<UIKit::UIView> m_overLayView;
    // Size and picture of the latest pass, compared in layoutSubviews() to skip a needless
    // rebuild.
    bool m_laidOut = false;
    UIKit::CGSize m_laidOutSize;
    std::shared_ptr<UIKit::UIImage> m_laidOutImage;
};

}  // namespace plexora
