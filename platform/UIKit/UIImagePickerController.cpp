/*
 * Runs the picker from the current PlatformSettings, read afresh at each step. Each appearance
 * picks one of two screens: a viewfinder for still photos, or a list of choices for the library
 * and movie recordings. On the camera path takePicture fills m_captured, which switches the screen
 * to the review, and showCamera empties it again. Both paths end in choose, which packs the info
 * for the delegate, or in cancel. The view must be loaded before either screen is built, since
 * both draw into m_content.
 */
#include "UIKit/UIImagePickerController.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/StandInChoiceList.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIStackView.h"

#include "Foundation/Data.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/URL.h"

#include <algorithm>

namespace UIKit {

namespace {

// The camera's view of the captured photo, under its own class name.
class PLImageView final : public UIImageView {
public:
    using UIImageView::UIImageView;
    std::string className() const override { return "PLImageView"; }
};

}  // namespace

UIImagePickerControllerDelegate::~UIImagePickerControllerDelegate() = default;

UIImagePickerController::UIImagePickerController() = default;
UIImagePickerController::~UIImagePickerController() = default;

void UIImagePickerController::viewDidLoad() {
    UIViewController::viewDidLoad();
    m_content = UIView::make();
    m_content->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(m_content);
    NSLayoutConstraint::activate({
        m_content->topAnchor().constraintEqualTo(view()->topAnchor()),
        m_content->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
        m_content->leadingAnchor().constraintEqualTo(view()->leadingAnchor()),
        m_content->trailingAnchor().constraintEqualTo(view()->trailingAnchor()),
    });
    // rebuildChoices dereferences this list without a check, so it relies on viewDidLoad having
    // run.
    m_choices = makeChoiceList(*m_content);
}

void UIImagePickerController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Decided on every appearance, so a source or media type set in between takes effect. Coming
    // back to the camera also drops a photo that was taken but not used.
    if (photoCamera())
        showCamera();
    else
        rebuildChoices();
}

// True also when there is no capture at all: the camera then shows its black screen and buttons,
// and takePicture does nothing. Only a capture that is a movie, another source, or media types
// without images send the picker to the choice list.
bool UIImagePickerController::photoCamera() const {
    const auto& capture = PlatformSettings::current().cameraCapture;
    return m_sourceType == UIImagePickerControllerSourceType::camera && !(capture && capture->movie) &&
           std::find(m_mediaTypes.begin(), m_mediaTypes.end(), kUTTypeImage) != m_mediaTypes.end();
}

namespace {

// The tapped callback is stored in the button's action, so it should not own the picker; callers
// pass one made from a weak pointer.
std::shared_ptr<UIButton> cameraButton(const std::string& title, std::function<void()> tapped) {
    auto button = UIButton::button(UIButtonType::system);
    button->setTitle(title);
    button->setTitleColor(UIColor::white());
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->addAction(UIAction::make(title, nullptr, {}, UIMenuElementAttributes::none,
                                     UIMenuElementState::off, [tapped](UIAction&) { tapped(); }),
                      UIControlEvents::touchUpInside);
    return button;
}

}  // namespace

// The viewfinder: what the camera sees, where the photo taken will show,
// the shutter at the bottom centre, "Cancel" beside it.
void UIImagePickerController::showCamera() {
    // takePicture refuses to run while a photo is held, so clearing it is what makes the shutter
    // work again after "Retake".
    m_captured = nullptr;
    // Loops over a copy, because removing a view changes the list of subviews being walked.
    for (const auto& old : std::vector<std::shared_ptr<UIView>>(m_content->subviews()))
        old->removeFromSuperview();
    m_content->setBackgroundColor(UIColor::black());
    const auto& capture = PlatformSettings::current().cameraCapture;
    // Without a capture, or with bytes that don't decode, the viewfinder is left out and the
    // buttons still appear.
    if (auto seen = capture ? imageWithData(Foundation::Data(capture->bytes)) : nullptr) {
        auto finder = UIView::make<UIImageView>(std::move(seen));
        finder->setContentMode(UIViewContentMode::scaleAspectFit);
        finder->setAccessibilityIdentifier("camera_viewfinder");
        finder->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_content->addSubview(finder);
        const auto guide = m_content->safeAreaLayoutGuide();
        // The shutter is 64 high and ends 20 above the safe area's bottom, so its top lies at 84.
        // Ending the viewfinder at 104 leaves a gap of 20 between them.
        NSLayoutConstraint::activate({
            finder->topAnchor().constraintEqualTo(guide->topAnchor()),
            finder->leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
            finder->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
            finder->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -104),
        });
    }
    // The picker owns the views that own these callbacks; a strong pointer here would form a cycle
    // and keep the picker alive.
    std::weak_ptr<UIImagePickerController> weak =
        std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    auto shutter = cameraButton("", Base::weakCallback(weak, &UIImagePickerController::takePicture));
    shutter->setAccessibilityLabel("Take Picture");
    shutter->setBackgroundColor(UIColor::white());
    // Half of the 64-point side, which makes the shutter a circle.
    shutter->layer().setCornerRadius(32);
    auto cancelButton = cameraButton("Cancel", Base::weakCallback(weak, &UIImagePickerController::cancel));
    m_content->addSubview(shutter);
    m_content->addSubview(cancelButton);
    const auto guide = m_content->safeAreaLayoutGuide();
    NSLayoutConstraint::activate({
        shutter->centerXAnchor().constraintEqualTo(guide->centerXAnchor()),
        shutter->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -20),
        shutter->widthAnchor().constraintEqualToConstant(64),
        shutter->heightAnchor().constraintEqualToConstant(64),
        cancelButton->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 20),
        cancelButton->centerYAnchor().constraintEqualTo(shutter->centerYAnchor()),
    });
}

void UIImagePickerController::takePicture() {
    // A second press during the review is ignored, so it neither replaces the photo nor posts the
    // notification twice.
    if (!photoCamera() || !isViewLoaded() || m_captured) return;
    const auto& capture = PlatformSettings::current().cameraCapture;
    if (!capture) return;
    // The decoded picture is kept, so "Use Photo" hands over what was shown even if the settings'
    // capture changes meanwhile. If decoding fails the pointer stays null and the viewfinder
    // remains usable.
    m_captured = imageWithData(Foundation::Data(capture->bytes));
    if (!m_captured) return;
    showCaptured();
    // Posted after the review screen is built, so observers already find the photo and its buttons
    // in place.
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name("_UIImagePickerControllerUserDidCaptureItem"), sharedController());
}

// The photo just taken, with "Retake" and "Use Photo" under it.
void UIImagePickerController::showCaptured() {
    for (const auto& old : std::vector<std::shared_ptr<UIView>>(m_content->subviews()))
        old->removeFromSuperview();
    std::weak_ptr<UIImagePickerController> weak =
        std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    auto photo = UIView::make<PLImageView>(m_captured);
    photo->setContentMode(UIViewContentMode::scaleAspectFit);
    photo->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto retakeButton = cameraButton("Retake", Base::weakCallback(weak, &UIImagePickerController::retake));
    // The index is ignored for the camera source, where choose takes its item from cameraItem; 0
    // is only a filler.
    auto useButton = cameraButton(
        "Use Photo", Base::weakCallback(weak, [](UIImagePickerController& self) { self.choose(0); }));
    m_content->addSubview(retakeButton);
    m_content->addSubview(useButton);
    // The photo is the screen's last picture.
    m_content->addSubview(photo);
    const auto guide = m_content->safeAreaLayoutGuide();
    // The photo stops 60 above the bottom to leave a strip for the two buttons, which sit 20 above
    // it.
    NSLayoutConstraint::activate({
        photo->topAnchor().constraintEqualTo(guide->topAnchor()),
        photo->leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
        photo->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
        photo->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -60),
        retakeButton->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 20),
        retakeButton->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -20),
        useButton->trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -20),
        useButton->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -20),
    });
}

void UIImagePickerController::retake() {
    // Comes before the notification, so an observer may call takePicture at once: m_captured is
    // already empty.
    showCamera();
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name("_UIImagePickerControllerUserDidRejectItem"), sharedController());
}

void UIImagePickerController::rebuildChoices() {
    // The list outlives each appearance, so old rows must go first or they would be doubled.
    clearChoices(*m_choices);
    std::weak_ptr<UIImagePickerController> weak =
        std::static_pointer_cast<UIImagePickerController>(shared_from_this());
    auto addButton = [&](const std::string& title, std::function<void(UIImagePickerController&)> act) {
        addChoice(*m_choices, title, Base::weakCallback(weak, act));
    };
    const auto& settings = PlatformSettings::current();
    if (m_sourceType == UIImagePickerControllerSourceType::camera) {
        // cameraItem can return an item of a kind the media types don't include, so offers has the
        // last word on showing it.
        if (const auto* item = cameraItem(); item && offers(*item))
            addButton(item->movie ? "Use Video" : "Use Photo",
                      [](UIImagePickerController& p) { p.choose(0); });
    } else {
        // Each button keeps the item's index in the whole library, not its row. With photo, movie,
        // photo and only images wanted, the two rows carry 0 and 2, which is what choose looks up.
        for (std::size_t i = 0; i < settings.photoLibrary.size(); ++i)
            if (offers(settings.photoLibrary[i]))
                addButton(settings.photoLibrary[i].name, [i](UIImagePickerController& p) { p.choose(i); });
    }
    // Added in every case, so the person can leave even when nothing matches.
    addButton("Cancel", [](UIImagePickerController& p) { p.cancel(); });
}

// What the camera hands over: the photo it takes, or, asked for movies, the
// movie it records.
const LibraryPhoto* UIImagePickerController::cameraItem() const {
    const auto& settings = PlatformSettings::current();
    const bool movies =
        std::find(m_mediaTypes.begin(), m_mediaTypes.end(), kUTTypeMovie) != m_mediaTypes.end() ||
        std::find(m_mediaTypes.begin(), m_mediaTypes.end(), kUTTypeVideo) != m_mediaTypes.end();
    // The recording is used only when the photo screen isn't. If both images and movies are wanted
    // and the capture is a still, the photo wins. The pointer refers into the current settings and
    // is meant for immediate use, not for keeping.
    if (!photoCamera() && movies && settings.cameraRecording) return &*settings.cameraRecording;
    return settings.cameraCapture ? &*settings.cameraCapture : nullptr;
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
    // A library index past the end gives null, and the pick is then dropped without telling the
    // delegate.
    const LibraryPhoto* photo =
        camera ? cameraItem()
               : (index < settings.photoLibrary.size() ? &settings.photoLibrary[index] : nullptr);
    // Locking the weak delegate here keeps it alive until its callback returns.
    auto owner = delegate();
    if (!photo || !owner) return;
    ImagePickerInfo info;
    // A movie's info holds at most its file URL. Without a file path the delegate is still called,
    // with an empty map, so it can't count on the key.
    if (photo->movie) {
        if (photo->filePath)
            info[UIImagePickerControllerMediaURL] = Foundation::URL::fileURLWithPath(*photo->filePath);
        owner->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
        return;
    }
    // The camera hands over the photo it showed.
    if (auto picture = camera && m_captured ? m_captured : imageWithData(Foundation::Data(photo->bytes)))
        info[UIImagePickerControllerOriginalImage] = picture;
    // The file URL, reference URL and asset describe a library entry, so a camera photo comes
    // without them.
    if (!camera) {
        if (photo->filePath)
            info[UIImagePickerControllerImageURL] = Foundation::URL::fileURLWithPath(*photo->filePath);
        const auto dot = photo->name.rfind('.');
        // "beach.HEIC" at index 2 gives the extension HEIC and, as ids start at 1, id=3. A name
        // without a dot falls back to JPG.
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
