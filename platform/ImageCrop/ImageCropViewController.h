#pragma once
// The image-crop screen the image field opens on a picked photo: the photo
// on black above a tool bar of Cancel, Reset and Done, with a crop frame of
// the chosen ratio (what it leaves out dimmed), which a drag moves over it; "Done" hands the cropped picture
// (with its rectangle in the photo's pixels and the turn, always 0 here) to the delegate, "Cancel" reports
// the cancel. "Reset" puts a moved frame back: centred, at the ratio set, or at the photo's own ratio when
// `resetAspectRatioEnabled`. The screen does not dismiss itself. The ratio picker and turn buttons are not
// built: the image field hides them (their options are kept as set).

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIViewController.h"

#include <array>
#include <memory>

namespace ImageCrop {

class ImageCropViewController;

class ImageCropViewControllerDelegate {
public:
    virtual ~ImageCropViewControllerDelegate();
    virtual void cropViewControllerDidCrop(ImageCropViewController& controller,
                                           const std::shared_ptr<UIKit::UIImage>& image,
                                           UIKit::CGRect cropRect, int angle) = 0;
    virtual void cropViewControllerDidCancel(ImageCropViewController& controller) = 0;
};

// The ratio the frame keeps, by number.
enum class AspectRatioPreset : int {
    original = 0,
    square = 1,
    r3x2 = 2,
    r5x3 = 3,
    r4x3 = 4,
    r5x4 = 5,
    r7x5 = 6,
    r16x9 = 7,
    custom = 8
};

class ImageCropViewController : public UIKit::UIViewController {
public:
    explicit ImageCropViewController(std::shared_ptr<UIKit::UIImage> image);
    ~ImageCropViewController() override;

    void setDelegate(std::weak_ptr<ImageCropViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    const std::shared_ptr<UIKit::UIImage>& image() const { return m_image; }

    AspectRatioPreset aspectRatioPreset() const { return m_preset; }
    void setAspectRatioPreset(AspectRatioPreset preset);
    // Width by height, for the custom preset.
    UIKit::CGSize customAspectRatio() const { return m_customRatio; }
    void setCustomAspectRatio(UIKit::CGSize ratio);

    bool aspectRatioLockEnabled = false;
    bool resetAspectRatioEnabled = true;
    bool aspectRatioPickerButtonHidden = false;
    bool rotateButtonsHidden = false;
    bool rotateClockwiseButtonHidden = true;

    // The frame in the photo's points: the largest of the ratio, centred,
    // until a drag moves it.
    UIKit::CGRect cropRect() const { return m_cropRect; }
    // Moves the frame by a distance in the photo's points, kept inside it.
    void moveCropRect(UIKit::CGPoint by);
    // What "Reset" does.
    void reset();
    // The photo's part inside the frame, upright and opaque; none for a
    // photo without pixels or an empty frame.
    std::shared_ptr<UIKit::UIImage> croppedImage() const;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    std::string className() const override { return "ImageCropViewController"; }

private:
    void resetCropRect();
    void placeFrame();
    void panned(UIKit::UIGestureRecognizer& pan);
    // The photo's points per screen point, as shown (aspect fit).
    double photoScale() const;

    std::shared_ptr<UIKit::UIImage> m_image;
    std::weak_ptr<ImageCropViewControllerDelegate> m_delegate;
    AspectRatioPreset m_preset = AspectRatioPreset::original;
    UIKit::CGSize m_customRatio{1, 1};
    UIKit::CGRect m_cropRect;
    UIKit::CGPoint m_lastTranslation;
    static constexpr double toolbarHeight = 44;

    std::shared_ptr<UIKit::UIView> m_bar;
    std::shared_ptr<UIKit::UIStackView> m_buttons;
    std::shared_ptr<UIKit::UIImageView> m_photo;
    std::shared_ptr<UIKit::UIView> m_frame;
    std::array<std::shared_ptr<UIKit::UIView>, 4> m_shades;
};

}  // namespace ImageCrop
