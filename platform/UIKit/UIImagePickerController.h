#pragma once
// The system's photo picker and camera screen. The stand-in lists the
// simulated photo library (PlatformSettings::photoLibrary) as one button
// per photo with "Cancel". The camera shows a shutter at the bottom centre
// and "Cancel"; the shutter (or takePicture()) takes the camera's next
// capture and shows it (in an image view of the class "PLImageView") with
// "Retake" and "Use Photo", posting "_UIImagePickerControllerUserDidCaptureItem";
// "Retake" posts "_UIImagePickerControllerUserDidRejectItem" and shows the
// shutter again. A movie picker lists the library's movies and
// hands over the file of the one chosen; a movie camera hands over the
// camera's recording (PlatformSettings::cameraRecording). A choice reaches the delegate with
// the info keys below; the picker does not dismiss itself.

#include "UIKit/UIViewController.h"
#include "UIKit/UTType.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIButton;
class UIImage;
class UIImagePickerController;
class UIStackView;
struct LibraryPhoto;

enum class UIImagePickerControllerSourceType { photoLibrary = 0, camera = 1, savedPhotosAlbum = 2 };
enum class UIImagePickerControllerCameraDevice { rear = 0, front = 1 };

// The info of a pick: the picture (std::shared_ptr<UIImage>), the library
// file's URL (Foundation::URL), the library's reference URL
// (Foundation::URL) and the asset (PHAssetInfo).
using ImagePickerInfo = std::map<std::string, std::any>;
inline constexpr const char* UIImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";
inline constexpr const char* UIImagePickerControllerImageURL = "UIImagePickerControllerImageURL";
inline constexpr const char* UIImagePickerControllerReferenceURL = "UIImagePickerControllerReferenceURL";
inline constexpr const char* UIImagePickerControllerPHAsset = "UIImagePickerControllerPHAsset";
// A picked or recorded movie's file (Foundation::URL).
inline constexpr const char* UIImagePickerControllerMediaURL = "UIImagePickerControllerMediaURL";

enum class UIImagePickerControllerQualityType { high = 0, medium = 1, low = 2 };

// What the library records of a picked asset.
struct PHAssetInfo {
    std::optional<std::pair<double, double>> location;  // latitude, longitude
};

class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate();
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                    const ImagePickerInfo& info) = 0;
    virtual void imagePickerControllerDidCancel(UIImagePickerController& picker) = 0;
};

class UIImagePickerController : public UIViewController {
public:
    UIImagePickerController();
    ~UIImagePickerController() override;

    UIImagePickerControllerSourceType sourceType() const { return m_sourceType; }
    void setSourceType(UIImagePickerControllerSourceType type) { m_sourceType = type; }
    UIImagePickerControllerCameraDevice cameraDevice() const { return m_cameraDevice; }
    void setCameraDevice(UIImagePickerControllerCameraDevice device) { m_cameraDevice = device; }
    // What it offers: pictures ("public.image", the default), movies
    // ("public.movie", "public.video") or both.
    const std::vector<std::string>& mediaTypes() const { return m_mediaTypes; }
    void setMediaTypes(std::vector<std::string> types) { m_mediaTypes = std::move(types); }
    double videoMaximumDuration() const { return m_videoMaximumDuration; }
    void setVideoMaximumDuration(double seconds) { m_videoMaximumDuration = seconds; }
    UIImagePickerControllerQualityType videoQuality() const { return m_videoQuality; }
    void setVideoQuality(UIImagePickerControllerQualityType quality) { m_videoQuality = quality; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    void setDelegate(std::weak_ptr<UIImagePickerControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::shared_ptr<UIImagePickerControllerDelegate> delegate() const { return m_delegate.lock(); }

    // The camera's shutter: shows the next capture for the person to use or
    // take again; nothing without a capture or outside the camera.
    void takePicture();
    // The picker's own screen, under whatever is laid over its view.
    const std::shared_ptr<UIView>& contentView() const { return m_content; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "UIImagePickerController"; }

private:
    bool photoCamera() const;
    const LibraryPhoto* cameraItem() const;
    void showCamera();
    void showCaptured();
    void retake();
    void rebuildChoices();
    void choose(std::size_t index);
    bool offers(const LibraryPhoto& item) const;
    void cancel();

    UIImagePickerControllerSourceType m_sourceType = UIImagePickerControllerSourceType::photoLibrary;
    UIImagePickerControllerCameraDevice m_cameraDevice = UIImagePickerControllerCameraDevice::rear;
    std::weak_ptr<UIImagePickerControllerDelegate> m_delegate;
    std::vector<std::string> m_mediaTypes{kUTTypeImage};
    double m_videoMaximumDuration = 600;
    UIImagePickerControllerQualityType m_videoQuality = UIImagePickerControllerQualityType::medium;
    bool m_allowsEditing = false;
    std::shared_ptr<UIStackView> m_choices;
    std::shared_ptr<UIView> m_content;
    std::shared_ptr<UIImage> m_captured;
};

}  // namespace UIKit
