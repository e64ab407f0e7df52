#include "UIKit/UIImagePickerController.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIStackView.h"

#include "Foundation/Data.h"
#include "Foundation/URL.h"

namespace UIKit {

UIImagePickerControllerDelegate::~UIImagePickerControllerDelegate() = default;

UIImagePickerController::UIImagePickerController() = default;
UIImagePickerController::~UIImagePickerController() = default;

void UIImagePickerController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::white());
    m_choices = UIView::make<UIStackView>();
    m_choices->setAxis(NSLayoutConstraintAxis::vertical);
    m_choices->setSpacing(8);
    m_choices->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(m_choices);
    NSLayoutConstraint::activate({
        m_choices->topAnchor().constraintEqualTo(view()->safeAreaLayoutGuide()->topAnchor(), 16),
        m_choices->leadingAnchor().constraintEqualTo(view()->leadingAnchor(), 16),
        m_choices->trailingAnchor().constraintEqualTo(view()->trailingAnchor(), -16),
    });
}

void UIImagePickerController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    rebuildChoices();
}

void UIImagePickerController::rebuildChoices() {
    for (const auto& old : std::vector<std::shared_ptr<UIView>>(m_choices->arrangedSubviews())) {
        m_choices->removeArrangedSubview(old.get());
        old->removeFromSuperview();
    }
    std::weak_ptr<UIImagePickerController> weak =
        std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    auto addButton = [&](const std::string& title, std::function<void(UIImagePickerController&)> act) {
        auto button = UIButton::button(UIButtonType::system);
        button->setTitle(title);
        button->addAction(
            UIAction::make(title, nullptr, {}, UIMenuElementAttributes::none, UIMenuElementState::off,
                           [weak, act](UIAction&) {
                               if (auto self = weak.lock()) act(*self);
                           }),
            UIControlEvents::touchUpInside);
        m_choices->addArrangedSubview(button);
    };
    const auto& settings = PlatformSettings::current();
    if (m_sourceType == UIImagePickerControllerSourceType::camera) {
        if (settings.cameraCapture) addButton("Use Photo", [](UIImagePickerController& p) { p.choose(0); });
    } else {
        for (std::size_t i = 0; i < settings.photoLibrary.size(); ++i)
            addButton(settings.photoLibrary[i].name, [i](UIImagePickerController& p) { p.choose(i); });
    }
    addButton("Cancel", [](UIImagePickerController& p) { p.cancel(); });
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
