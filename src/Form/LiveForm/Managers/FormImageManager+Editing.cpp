// The image field's editing screens and their results: the crop screen of
// a field with a fixed ratio, the annotation editor and the scribbler.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Constants/ColorConstants.h"
#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/MediaCapture/ImageAnnotationController.h"
#include "Form/MediaCapture/ScribblerController.h"
#include "Parent/ParentNavigationController.h"

#include "Base/WeakCallback.h"
#include "Foundation/Data.h"
#include "ImageCrop/ImageCropViewController.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImagePickerController.h"

namespace plexora {

// picked() comes here with the photo already turned and redrawn. The crop screen answers through
// the manager's delegate object, so the flow goes on in cropDone() or cropCancelled(); the
// location and source that picked() noted stay in place until one of them clears them.
void FormImageManager::crop(const std::shared_ptr<UIKit::UIImage>& picture) {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    auto screen = UIKit::UIViewController::make<ImageCrop::ImageCropViewController>(picture);
    // The frame keeps the field's ratio: no picker, reset or turns.
    screen->aspectRatioLockEnabled = true;
    screen->aspectRatioPickerButtonHidden = true;
    screen->rotateButtonsHidden = true;
    screen->rotateClockwiseButtonHidden = true;
    screen->resetAspectRatioEnabled = false;
    screen->setDelegate(cropScreenDelegate());
    const auto& ratio = imageRatio(image->imageDimension());
    screen->setAspectRatioPreset(ImageCrop::AspectRatioPreset(ratio.preset));
    if (ratio.preset != 0) screen->setCustomAspectRatio({ratio.width, ratio.height});
    presentScreen(screen);
}

void FormImageManager::cropCancelled(UIKit::UIViewController& screen) {
    // What picked() noted belongs to the photo just given up and must not reach a later one.
    m_assetLocation.reset();
    m_assetSourceType.reset();
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return screen.dismiss(true);
    std::weak_ptr<FormImageManagerDelegate> owner = delegate;
    // The delegate hears of it after the screen has gone, with a copy of the field taken now,
    // since the view model may have changed by then.
    screen.dismiss(true, Base::weakCallback(owner, [copy = *image](FormImageManagerDelegate& alive) {
                       alive.cancelledCapturing(copy);
                   }));
}

void FormImageManager::cropDone(UIKit::UIViewController& screen,
                                const std::shared_ptr<UIKit::UIImage>& cropped) {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return screen.dismiss(true);
    // Copied before handOver(), which puts the new file into the view model: finishCapture()
    // reports the field as it was before this photo.
    const ImageViewModel copy = *image;
    // When the picture cannot be compressed nothing is handed over, yet the screen still closes
    // below.
    if (auto data = compress(cropped.get(), kImageFieldSizeLimit)) {
        auto preview = jpegPreview(*cropped);
        const bool fromCamera = m_assetSourceType == UIKit::UIImagePickerControllerSourceType::camera;
        // The location goes into photos from the library alone, and only if the picked asset had
        // one. It is written into the finished JPEG, so this has to follow the compression.
        if (!fromCamera && m_assetLocation)
            *data = insertLocationMetaData(*data, m_assetLocation->first, m_assetLocation->second);
        handOver(MediaMetaData(copy.linkName(), "jpg", std::move(*data), std::move(preview),
                               MediaMetaData::MediaType::image),
                 std::nullopt);
    }
    m_assetLocation.reset();
    m_assetSourceType.reset();
    finishCapture(screen, copy, cropped);
}

void FormImageManager::annotate() {
    record("annotate()");
    // Without a picture the other overload decodes the field's stored bytes. The menu and sheet
    // options point at this form, as they take steps without parameters.
    annotate(nullptr);
}

void FormImageManager::annotate(std::shared_ptr<UIKit::UIImage> picture) {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    std::shared_ptr<ImageAnnotationController> editor;
    if (image->data && image->data->data) {
        // A picture that was just taken or cropped is used as it is, which saves decoding the
        // bytes again.
        if (!picture) picture = UIKit::imageWithData(Foundation::Data(*image->data->data));
        // Bytes that are no picture open the editor on an empty one.
        if (!picture) picture = std::make_shared<UIKit::UIImage>(UIKit::CGSize{}, 1.0);
        editor = UIKit::UIViewController::make<ImageAnnotationController>(picture, image->annotationDict);
    } else {
        // The field's file has not arrived: reload(_:) fills the editor in.
        editor = UIKit::UIViewController::make<ImageAnnotationController>();
        // Held weakly: once the person closes the editor, reload(_:) finds nothing to fill and
        // updates the field alone.
        m_imageAnnotationCallBack = editor;
    }
    editor->delegate = annotationEditorDelegate();
    editor->toolTip = image->toolTip();
    editor->toolTipDuration = 3.0;
    editor->setTitle(image->displayName());
    presentScreen(UIKit::UIViewController::make<ParentNavigationController>(editor));
}

void FormImageManager::annotatedImage(const std::shared_ptr<UIKit::UIImage>& rendered,
                                      const std::shared_ptr<UIKit::UIImage>& picture,
                                      const std::optional<RIRavaRodidirov::JSONDictionary>& annotation) {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image || !picture) return;
    // The file is the picture without its marks; the marks travel apart.
    auto data = compress(picture.get(), kImageFieldSizeLimit);
    if (!data) return;
    // The preview does show the marks, if there are any; a missing rendering falls back to the
    // plain picture.
    const auto& shown = annotation && rendered ? rendered : picture;
    reset(MediaMetaData(image->linkName(), "jpg", std::move(*data), jpegPreview(*shown),
                        MediaMetaData::MediaType::image),
          annotation);
}

void FormImageManager::annotationRemoved() {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image || !image->data) return;
    // The field's own file again, without marks.
    std::optional<RIRavaRodidirov::Bytes> preview;
    // The preview is made afresh at the lowest JPEG quality, because the old one may still show
    // the marks. Bytes that are absent or no picture leave the file without a preview.
    if (image->data->data)
        if (auto picture = UIKit::imageWithData(Foundation::Data(*image->data->data)))
            if (auto jpeg = UIKit::jpegData(*picture, 0.0)) preview = jpeg->vector();
    reset(MediaMetaData(image->linkName(), "jpg", image->data->data, std::move(preview),
                        MediaMetaData::MediaType::image),
          std::nullopt);
}

void FormImageManager::downloadAnnotationInfo() {
    const auto* image = viewModel.as<ImageViewModel>();
    auto owner = delegate.lock();
    if (image && owner) owner->downloadAnnotationInfo(*image);
}

void FormImageManager::completedAnnotating() {
    const auto* image = viewModel.as<ImageViewModel>();
    auto owner = delegate.lock();
    // The field goes out as it stands now, with the edits that annotatedImage() has stored, and
    // not as a copy from before them.
    if (image && owner) owner->completedCapturing(*image);
}

void FormImageManager::reset(const MediaMetaData& file,
                             const std::optional<RIRavaRodidirov::JSONDictionary>& annotation) {
    // takeImage() stores the file and returns the field as it was. The annotation is replaced
    // after that, so the delegate gets the old marks in `before` and the new ones in `annotation`.
    const auto before = takeImage(file);
    if (!before) return;
    viewModel.mutateAs<ImageViewModel>()->annotationDict = annotation;
    if (auto owner = delegate.lock()) owner->reset(file, annotation, *before);
}

void FormImageManager::showScribbler() {
    record("showScribbler()");
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    auto scribbler = UIKit::UIViewController::make<ScribblerController>();
    scribbler->delegate = scribblerDelegate();
    scribbler->setTitle(image->displayName());
    scribbler->scribbledData = image->scribbledData;
    scribbler->toolTip = image->toolTip();
    scribbler->toolTipDuration = 3.0;
    presentScreen(UIKit::UIViewController::make<ParentNavigationController>(scribbler));
}

void FormImageManager::scribbled(const std::shared_ptr<UIKit::UIImage>& drawing,
                                 const RIRavaRodidirov::Bytes& scribbledData) {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image || !drawing) return;
    // The drawing's background is transparent, which JPEG would turn black
    // under black ink: it is stored on the page it was drawn on.
    const auto size = drawing->size();
    UIKit::UIGraphicsImageRendererFormat format;
    // The scale is kept so that the page has the drawing's resolution: 100 by 50 points at scale 2
    // give 200 by 100 pixels.
    format.scale = drawing->scale();
    format.opaque = true;
    const auto page = UIKit::UIGraphicsImageRenderer(size, format).image([&](UIKit::CGContext& context) {
        // The page colour goes down first and the ink over it; white is used when the colour
        // cannot be found.
        context.setFillColor(ColorConstants::background().value_or(UIKit::UIColor::white()));
        context.fill({0, 0, size.width, size.height});
        context.draw(*drawing, {0, 0, size.width, size.height});
    });
    auto data = compress(page.get(), kImageFieldSizeLimit);
    if (!data) return;
    // The strokes go along with the flattened picture, so showScribbler() can open the drawing
    // again.
    handOver(MediaMetaData(image->linkName(), "jpg", std::move(*data), jpegPreview(*page),
                           MediaMetaData::MediaType::image),
             scribbledData);
}

void FormImageManager::scribblerControllerDidDismiss() {
    const auto* image = viewModel.as<ImageViewModel>();
    auto owner = delegate.lock();
    if (image && owner) owner->completedCapturing(*image);
}

void FormImageManager::reload(const FormImageAnnotation& annotation) {
    record("reload(annotation)");
    auto* image = viewModel.mutateAs<ImageViewModel>();
    if (!image) return;
    // The bytes go into a file entry the field already has; none is created here.
    if (image->data && annotation.imageData) image->data->data = annotation.imageData;
    // Assigned even when empty, so that marks the field held before do not outlive the newer
    // information.
    image->annotationDict = annotation.annotationInfo;
    if (!annotation.imageData) return;
    auto picture = UIKit::imageWithData(Foundation::Data(*annotation.imageData));
    auto editor = m_imageAnnotationCallBack.lock();
    if (!picture || !editor) return;
    editor->reload(picture, annotation.annotationInfo);
}

}  // namespace plexora
