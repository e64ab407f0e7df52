#include "UIKit/UIImagePickerController.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/StandInChoiceList.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIStackView.h"

#include "Foundation/Data.h"
#include "Foundation/URL.h"

namespace UIKit {

UIImagePickerControllerDelegate::~UIImagePickerControllerDelegate() = default;

UIImagePickerController::UIImagePickerController() = default;
UIImagePickerController::~UIImagePickerController() = default;

void UIImagePickerController::viewDidLoad() {
    UIViewController::viewDidLoad();
    m_choices = makeChoiceList(*view());
}

void UIImagePickerController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    rebuildChoices();
}

void UIImagePickerController::rebuildChoices() {
    clearChoices(*m_choices);
    std::weak_ptr<UIImagePickerController> weak =
        std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    auto addButton = [&](const std::string& title, std::function<void(UIImagePickerController&)> act) {
        addChoice(*m_choices, title, [weak, act] {
            if (auto self = weak.lock()) act(*self);
        });
    };
    const auto& settings = PlatformSettings::current();
    if (m_sourceType == UIImagePickerControllerSourceType::camera) {
        if (settings.cameraCapture && offers(*settings.cameraCapture))
            addButton(settings.cameraCapture->movie ? "Use Video" : "Use Photo",
                      [](UIImagePickerController& p) { p.choose(0); });
    } else {
        for (std::size_t i = 0; i < settings.photoLibrary.size(); ++i)
            if (offers(settings.photoLibrary[i]))
                addButton(settings.photoLibrary[i].name, [i](UIImagePickerController& p) { p.choose(i); });
    }
    addButton("Cancel", [](UIImagePickerController& p) { p.cancel(); });
}

bool UIImagePickerController::offers(const LibraryPhoto& item) const {
    auto has = [this](std::string_view type) {
        for (const auto& offered : m_mediaTypes)
            if (offered == type) return true;
        return false;
    };
    return item.movie ? has(kUTTypeMovie) || has(kUTTypeVideo) : has(kUTTypeImage);
}

void UIImagePickerController::choose(std::size_t index) {
    const auto& settings = PlatformSettings::current();
    const bool camera = m_sourceType == UIImagePickerControllerSourceType::camera;
    const LibraryPhoto* photo =
        camera ? (settings.cameraCapture ? &*settings.cameraCapture : nullptr)
               : (index < settings.photoLibrary.size() ? &settings.photoLibrary[index] : nullptr);
    auto owner = delegate();
    if (!photo || !owner) return;
    ImagePickerInfo info;
    if (photo->movie) {
        if (photo->filePath)
            info[UIImagePickerControllerMediaURL] = Foundation::URL::fileURLWithPath(*photo->filePath);
        owner->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
        return;
    }
    if (auto picture = imageWithData(Foundation::Data(photo->bytes)))
        info[UIImagePickerControllerOriginalImage] = picture;
    if (!camera) {
        if (photo->filePath)
            info[UIImagePickerControllerImageURL] = Foundation::URL::fileURLWithPath(*photo->filePath);
        const auto dot = photo->name.rfind('.');
        const std::string ext = dot == std::string::npos ? "JPG" : photo->name.substr(dot + 1);
        if (auto reference = Foundation::URL::make("assets-library://asset/asset." + ext +
                                                   "?id=" + std::to_string(index + 1) + "&ext=" + ext))
            info[UIImagePickerControllerReferenceURL] = *reference;
        info[UIImagePickerControllerPHAsset] = PHAssetInfo{photo->location};
    }
    owner->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

void UIImagePickerController::cancel() {
    if (auto owner = delegate()) owner->imagePickerControllerDidCancel(*this);
}

}  // namespace UIKit
