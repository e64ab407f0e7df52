// The image field's camera overlay: a transparent shutter over the
// picker's own, the capture countdown, the preview countdown that uses the
// shown photo at its end, and the button that turns the preview, all laid
// over the camera picker and put back on every retake, cancel or photo.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/Timer.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImagePickerController.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

#include <functional>
#include <map>

namespace plexora {

namespace {

// Both names are matched as plain strings in addCameraObservers(): the first leads to captured(),
// when the picker shows the picture it took, the second to retake(), when the person turns that
// picture down.
constexpr const char* kCaptureNotification = "_UIImagePickerControllerUserDidCaptureItem";
constexpr const char* kRejectNotification = "_UIImagePickerControllerUserDidRejectItem";
// Seconds from the tap on the shutter to the photo. The circle's first text, the length of the
// strip and the restart of m_captureTime in resetCustomisables() share this value.
constexpr int kCaptureCountdown = 3;

// The next orientation a quarter turn gives; none for mirrored pictures.
std::optional<UIKit::UIImageOrientation> turned(UIKit::UIImageOrientation orientation) {
    using O = UIKit::UIImageOrientation;
    // The cycle is up, left, down, right and up again, a quarter turn to the left at each step.
    // picked() repeats it from a bare count of turns, so its table has to follow the same order. A
    // camera photo stored as right, for example, is shown as up after one tap.
    switch (orientation) {
        case O::up:
            return O::left;
        case O::down:
            return O::right;
        case O::left:
            return O::down;
        case O::right:
            return O::up;
        default:
            return std::nullopt;
    }
}

std::string previewText(int seconds) {
    std::string text = KQLocalizedString("form.qrandbarcodescanner.label.scannedphotowillbeset");
    // Two characters, the length of "%d", give way to the number. A translation without the
    // placeholder is shown unchanged, and only the first placeholder is filled.
    if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(seconds));
    return text;
}

UIKit::UIFont overlayFont(double size, UIKit::UIFontWeight weight = UIKit::UIFontWeight::regular) {
    return FontManager::shared().customFont(size, weight);
}

// Adds the view to the host once, activating its constraints only then.
void addOnce(UIKit::UIView& host, const std::shared_ptr<UIKit::UIView>& view,
             const std::function<LayoutConstraints()>& constraints) {
    // The camera picker's view outlives a single photo and the configure methods run again for
    // later ones. A second pass would activate the same constraints twice, so a view that is
    // already a direct child is left alone.
    for (const auto& child : host.subviews())
        if (child == view) return;
    // The view has to be in the host before its constraints are activated, because UIKit raises an
    // exception for constraints between views with no common ancestor. The callback runs here or
    // not at all, so callers may let it borrow their local variables by reference.
    host.addSubview(view);
    UIKit::NSLayoutConstraint::activate(constraints());
}

// A clear, centred, white label of the overlay.
std::shared_ptr<UIKit::UILabel> overlayLabel(double fontSize) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(overlayFont(fontSize));
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setBackgroundColor(UIKit::UIColor::clear());
    label->setTextColor(UIKit::UIColor::white());
    return label;
}

// A tap on `button` reaches `tapped` while the overlay it belongs to lives.
void onTap(const std::shared_ptr<UIKit::UIButton>& button, std::weak_ptr<const void> alive,
           std::function<void(UIKit::UIButton&)> tapped) {
    // The button keeps the action and the action keeps this closure, so a strong pointer to the
    // button here would form a cycle and neither would be freed.
    std::weak_ptr<UIKit::UIButton> sender = button;
    button->addAction(
        UIKit::UIAction::make(
            "", nullptr, {}, UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
            [alive = std::move(alive), sender, tapped = std::move(tapped)](UIKit::UIAction&) {
                auto control = sender.lock();
                // The callbacks passed in hold a bare pointer to the manager. The token behind
                // `alive` goes with the overlay, which the manager owns, so a tap that arrives
                // later does nothing.
                if (alive.lock() && control) tapped(*control);
            }),
        UIKit::UIControlEvents::touchUpInside);
}

}  // namespace

// The views are made by their accessors on first use, so a pointer stays null until its view is
// needed, and resetCustomisables() tests the ones it touches. They are then kept, and later photos
// hide, show and rewrite them instead of building new ones.
struct FormImageManager::Overlay {
    std::shared_ptr<UIKit::UIButton> cameraButton;
    std::shared_ptr<UIKit::UILabel> captureTimerLabel;
    std::shared_ptr<UIKit::UIButton> rotateButton;
    std::shared_ptr<UIKit::UILabel> previewTimerLabel;
    std::shared_ptr<UIKit::UIView> timerBackground;
    std::shared_ptr<UIKit::UILabel> timerLabel;
    std::shared_ptr<Foundation::Timer> captureTimer;
    std::shared_ptr<Foundation::Timer> previewTimer;
    std::weak_ptr<UIKit::UIImageView> capturedImageView;
    // Turned copies of one photo, by orientation. resetCustomisables() empties the map, since a
    // copy left from an earlier photo would otherwise appear on the next one's preview.
    std::map<UIKit::UIImageOrientation, std::shared_ptr<UIKit::UIImage>> imageOrientationDictionary;
    std::vector<Foundation::ObserverToken> observers;
    // Forwards the overlay's buttons to the manager while it lives.
    std::shared_ptr<const void> target = std::make_shared<char>(0);
};

// Here, where the overlay is a complete type.
FormImageManager::FormImageManager() : m_pickerDelegate(makePickerDelegate(*this)) {}

FormImageManager::~FormImageManager() {
    // The notification centre and the run loop may still hold closures with a bare pointer to this
    // manager, so both are cleared of them before the members go.
    removeCameraObservers();
    stopCountdowns();
}

FormImageManager::Overlay& FormImageManager::overlayViews() {
    if (!m_overlay) m_overlay = std::make_unique<Overlay>();
    return *m_overlay;
}

bool FormImageManager::regularLayout() const {
    auto owner = delegate.lock();
    return owner && owner->viewMode() == FormViewMode::regular;
}

bool FormImageManager::previewCountdownAsked() const {
    // A true result also means that the field is an image field, and resetCustomisables() relies
    // on this when it reads the view model without a further test. The switch for the timer
    // itself, isPreviewTimerEnabled, is tested separately in captured().
    const auto* image = viewModel.as<ImageViewModel>();
    // Under a second there is nothing to count down: the countdown is off.
    return image && image->cameraProperties.isPreviewEnabled && image->cameraProperties.previewDuration >= 1;
}

// --- The views ------------------------------------------------------------------------------

const std::shared_ptr<UIKit::UIButton>& FormImageManager::cameraButton() {
    auto& overlay = overlayViews();
    if (!overlay.cameraButton) {
        // A custom button with no image, title or background draws nothing, so the picker's own
        // shutter stays visible while the taps land on this one.
        auto button = UIKit::UIButton::button(UIKit::UIButtonType::custom);
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        button->setAccessibilityIdentifier("camera_shutter_overlay");
        button->setAccessibilityLabel(KQLocalizedString("form.label.takephoto"));
        onTap(button, overlay.target, [this](UIKit::UIButton& control) { cameraButtonTapped(control); });
        overlay.cameraButton = button;
    }
    return overlay.cameraButton;
}

const std::shared_ptr<UIKit::UILabel>& FormImageManager::captureTimerLabel() {
    auto& overlay = overlayViews();
    if (!overlay.captureTimerLabel) {
        auto label = overlayLabel(45);
        // Half of the 100 points that configureCaptureTimerViews() gives the label, which makes it
        // a circle. A change of one needs a change of the other.
        label->layer().setCornerRadius(50);
        label->layer().setBorderColor(UIKit::UIColor::white());
        label->layer().setBorderWidth(2);
        // Needed for the first countdown: the reset before the camera opens skips a label that
        // does not exist yet, and this one is first made when the countdown starts.
        label->setText(std::to_string(kCaptureCountdown));
        overlay.captureTimerLabel = label;
    }
    return overlay.captureTimerLabel;
}

const std::shared_ptr<UIKit::UIButton>& FormImageManager::rotateButton() {
    auto& overlay = overlayViews();
    if (!overlay.rotateButton) {
        auto button = UIKit::UIButton::button(UIKit::UIButtonType::custom);
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        button->setImage(UIKit::UIImage::named("ic_rotate_image", frameworkBundle()));
        button->setImageEdgeInsets({0, 3, 3, 0});
        button->setBackgroundColor(UIKit::UIColor::white());
        // Half of the 56 points set in configureRotateButtonView(), for a round button.
        button->layer().setCornerRadius(28);
        button->setAccessibilityIdentifier("camera_rotate");
        button->setAccessibilityLabel(KQLocalizedString("camera.label.switch"));
        onTap(button, overlay.target, [this](UIKit::UIButton& control) { rotateButtonTapped(control); });
        button->setHidden(true);
        overlay.rotateButton = button;
    }
    return overlay.rotateButton;
}

const std::shared_ptr<UIKit::UILabel>& FormImageManager::previewTimerLabel() {
    auto& overlay = overlayViews();
    if (!overlay.previewTimerLabel) {
        auto label = overlayLabel(16);
        overlay.previewTimerLabel = label;
    }
    return overlay.previewTimerLabel;
}

const std::shared_ptr<UIKit::UIView>& FormImageManager::timerBackground() {
    auto& overlay = overlayViews();
    if (!overlay.timerBackground) {
        auto banner = UIKit::UIView::make();
        banner->setTranslatesAutoresizingMaskIntoConstraints(false);
        banner->setBackgroundColor(UIKit::UIColor::black().withAlphaComponent(0.8));
        overlay.timerBackground = banner;
    }
    return overlay.timerBackground;
}

const std::shared_ptr<UIKit::UILabel>& FormImageManager::timerLabel() {
    auto& overlay = overlayViews();
    if (!overlay.timerLabel) {
        auto label = overlayLabel(50);
        label->setAdjustsFontSizeToFitWidth(true);
        overlay.timerLabel = label;
    }
    return overlay.timerLabel;
}

// --- Showing and placing ---------------------------------------------------------------------

void FormImageManager::configureCameraViews() {
    const auto& button = cameraButton();
    // Both flags have to be restored, because resetCustomisables() disables and hides the shutter,
    // and a running countdown disables it as well.
    button->setEnabled(true);
    button->setHidden(false);
    auto& host = *cameraPicker()->view();
    addOnce(host, button, [&] {
        const auto guide = host.safeAreaLayoutGuide();
        return joinedConstraints({{button->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -15),
                                   button->centerXAnchor().constraintEqualTo(guide->centerXAnchor())},
                                  sizeEqualToConstant(*button, {70, 75})});
    });
}

void FormImageManager::configureCaptureTimerViews() {
    const auto& circle = captureTimerLabel();
    // The circle and the banner are both placed in either layout and differ in visibility alone.
    // Each branch sets both flags, so a change of view mode between two photos leaves nothing of
    // the other layout on screen.
    if (regularLayout()) {
        circle->setHidden(true);
        timerBackground()->setHidden(false);
        setTimerLabelTime(kCaptureCountdown, kCaptureCountdown);
    } else {
        circle->setHidden(false);
        timerBackground()->setHidden(true);
    }
    auto& host = *cameraPicker()->view();
    addOnce(host, circle, [&] {
        const auto guide = host.safeAreaLayoutGuide();
        return joinedConstraints({{circle->centerXAnchor().constraintEqualTo(guide->centerXAnchor()),
                                   circle->centerYAnchor().constraintEqualTo(guide->centerYAnchor())},
                                  sizeEqualToConstant(*circle, {100, 100})});
    });
    configureTimerViews();
}

void FormImageManager::configurePreviewTimerViews() {
    const auto& label = previewTimerLabel();
    const auto* image = viewModel.as<ImageViewModel>();
    if (regularLayout()) {
        label->setHidden(true);
        timerBackground()->setHidden(false);
        if (image)
            setTimerLabelTime(image->cameraProperties.previewDuration,
                              image->cameraProperties.previewDuration);
    } else {
        label->setHidden(false);
        timerBackground()->setHidden(true);
    }
    auto& host = *cameraPicker()->view();
    addOnce(host, label, [&] {
        const auto guide = host.safeAreaLayoutGuide();
        return joinedConstraints({{label->topAnchor().constraintEqualTo(guide->topAnchor(), 10),
                                   label->centerXAnchor().constraintEqualTo(guide->centerXAnchor())},
                                  horizontalEdgesEqual(*label, *guide, 10)});
    });
    configureTimerViews();
}

void FormImageManager::configureTimerViews() {
    const auto& banner = timerBackground();
    const auto& strip = timerLabel();
    auto& host = *cameraPicker()->view();
    addOnce(host, banner, [&] {
        const auto guide = host.safeAreaLayoutGuide();
        return joinedConstraints({{banner->topAnchor().constraintEqualTo(guide->topAnchor())},
                                  horizontalEdgesEqual(*banner, *guide),
                                  {banner->heightAnchor().constraintEqualToConstant(90)}});
    });
    addOnce(*banner, strip, [&] {
        return joinedConstraints({{strip->centerYAnchor().constraintEqualTo(banner->centerYAnchor())},
                                  horizontalEdgesEqual(*strip, *banner, 10)});
    });
}

void FormImageManager::configureRotateButtonView() {
    auto shown = getImagePickerImageView();
    if (!shown) return;
    overlayViews().capturedImageView = shown;
    const auto& button = rotateButton();
    button->setHidden(false);
    auto& host = *cameraPicker()->view();
    addOnce(host, button, [&] {
        const auto guide = host.safeAreaLayoutGuide();
        return joinedConstraints(
            {{button->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -93),
              button->trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -20),
              button->leadingAnchor().constraintGreaterThanOrEqualTo(guide->leadingAnchor(), 10),
              button->topAnchor().constraintGreaterThanOrEqualTo(guide->topAnchor())},
             sizeEqualToConstant(*button, {56, 56})});
    });
}

void FormImageManager::setTimerLabelTime(int time, int limit) {
    // A limit below 1 would leave the loop without a pass and the strip empty; it is raised to 1,
    // which shows a lone "1".
    limit = std::max(limit, 1);
    UIKit::NSMutableAttributedString strip;
    // With time 2 and limit 3 this writes "3   2   1", with the 2 in full white and the others at
    // a fifth of its strength. A time outside 1 to limit lights no number.
    for (int number = limit; number >= 1; --number) {
        const auto colour =
            number == time ? UIKit::UIColor::white() : UIKit::UIColor::white().withAlphaComponent(0.2);
        strip.append(UIKit::NSAttributedString(
            std::to_string(number), {{std::string(UIKit::NSAttributedStringKey::foregroundColor), colour}}));
        if (number > 1) strip.append(UIKit::NSAttributedString("   "));
    }
    const auto& label = timerLabel();
    label->setAttributedText(strip);
    label->setFont(overlayFont(limit == 3 || limit == 5 ? 50 : 30, UIKit::UIFontWeight::semibold));
}

// --- The picker's notifications ------------------------------------------------------------

void FormImageManager::addCameraObservers() {
    auto& overlay = overlayViews();
    // Once per opening, however often the camera opens.
    if (!overlay.observers.empty()) return;
    std::weak_ptr<const void> alive = overlay.target;
    auto& centre = Foundation::NotificationCenter::defaultCenter();
    // The null object means that notifications are not filtered by sender, so the registration is
    // kept to the time the camera is open: picked(), pickCancelled() and the destructor end it.
    overlay.observers.push_back(centre.addObserver(Foundation::Notification::Name(kCaptureNotification),
                                                   nullptr, [this, alive](const auto&) {
                                                       if (alive.lock()) captured();
                                                   }));
    overlay.observers.push_back(centre.addObserver(Foundation::Notification::Name(kRejectNotification),
                                                   nullptr, [this, alive](const auto&) {
                                                       if (alive.lock()) retake();
                                                   }));
}

void FormImageManager::removeCameraObservers() {
    if (!m_overlay) return;
    for (const auto& token : m_overlay->observers)
        Foundation::NotificationCenter::defaultCenter().removeObserver(token);
    // The empty list is what lets addCameraObservers() register again at the next opening.
    m_overlay->observers.clear();
}

// --- Shutter, countdowns, turns ------------------------------------------------------------

void FormImageManager::cameraButtonTapped(UIKit::UIControl& sender) {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    if (!image->cameraProperties.isCaptureTimerEnabled) {
        resetCustomisables();
        cameraPicker()->takePicture();
        return;
    }
    // A second tap would start another timer and overwrite the pointer to the first, which
    // stopCountdowns() could then no longer reach.
    sender.setEnabled(false);
    configureCaptureTimerViews();
    std::weak_ptr<const void> alive = overlayViews().target;
    m_overlay->captureTimer =
        Foundation::Timer::scheduledTimer(1.0, true, [this, alive](Foundation::Timer& timer) {
            if (alive.lock()) captureTimerTriggered(timer);
        });
}

void FormImageManager::captureTimerTriggered(Foundation::Timer& timer) {
    // From 3 the ticks leave 2, 1 and 0: two of them rewrite the number and the third takes the
    // photo.
    --m_captureTime;
    RIRavaRodidirov::printOnDebug("capture countdown: " + std::to_string(m_captureTime));
    if (m_captureTime != 0) {
        captureTimerLabel()->setText(std::to_string(m_captureTime));
        setTimerLabelTime(m_captureTime, kCaptureCountdown);
        return;
    }
    resetCustomisables();
    cameraPicker()->takePicture();
    timer.invalidate();
}

void FormImageManager::captured() {
    // This has to come before the preview countdown is set up: it stops old timers, forgets the
    // last photo's turns and loads m_previewTime with the field's duration.
    resetCustomisables();
    const auto* image = viewModel.as<ImageViewModel>();
    if (image && image->cameraProperties.isPreviewTimerEnabled && previewCountdownAsked()) {
        configurePreviewTimerViews();
        std::weak_ptr<const void> alive = overlayViews().target;
        m_overlay->previewTimer =
            Foundation::Timer::scheduledTimer(1.0, true, [this, alive](Foundation::Timer& timer) {
                if (alive.lock()) previewTimerTriggered(timer);
            });
    }
    configureRotateButtonView();
}

void FormImageManager::previewTimerTriggered(Foundation::Timer& timer) {
    --m_previewTime;
    // With a duration of 5, four ticks show 4, 3, 2 and 1, and the fifth goes on to use the photo.
    if (m_previewTime > 0) {
        previewTimerLabel()->setText(previewText(m_previewTime));
        if (const auto* image = viewModel.as<ImageViewModel>())
            setTimerLabelTime(m_previewTime, image->cameraProperties.previewDuration);
        return;
    }
    // Held for the call: the pick below resets the overlay and its timers.
    auto keep = timer.shared_from_this();
    // If no photo can be read from the picker's screen, the countdown just ends and the choice
    // stays with the person.
    if (auto shown = extractImage()) {
        // The turns are already part of the image read from the screen, because
        // rotateButtonTapped() puts the turned copy into the picker's own view. With the count
        // left in place, picked() would turn the photo a second time.
        m_noOfRotations = 0;
        picked(*cameraPicker(), {{UIKit::UIImagePickerControllerOriginalImage, shown}});
    }
    timer.invalidate();
}

void FormImageManager::rotateButtonTapped(UIKit::UIControl&) {
    auto shownView = m_overlay ? m_overlay->capturedImageView.lock() : nullptr;
    const auto shown = shownView ? shownView->image() : nullptr;
    if (!shown) return;
    const auto next = turned(shown->imageOrientation());
    // A mirrored photo is left as it is, and the count must not move either, or picked() would
    // turn a photo that was not turned on screen.
    if (!next) return;
    // The fourth turn brings the count back to 0, where picked() leaves the photo unturned.
    m_noOfRotations = (m_noOfRotations + 1) % 4;
    auto& cache = m_overlay->imageOrientationDictionary;
    auto found = cache.find(*next);
    if (found == cache.end()) {
        // A turned copy shares the photo's pixels; only its orientation differs.
        auto copy = shown->bitmap().empty()
                        ? shown
                        : std::make_shared<UIKit::UIImage>(shown->bitmap(), shown->scale(), *next);
        found = cache.emplace(*next, std::move(copy)).first;
    }
    shownView->setImage(found->second);
}

void FormImageManager::retake() {
    // The order matters: the reset hides and disables the shutter, and configureCameraViews()
    // brings it back. The reset also ends a preview countdown that would otherwise go on to use
    // the rejected photo.
    resetCustomisables();
    configureCameraViews();
}

void FormImageManager::stopCountdowns() {
    if (!m_overlay) return;
    if (m_overlay->previewTimer) m_overlay->previewTimer->invalidate();
    if (m_overlay->captureTimer) m_overlay->captureTimer->invalidate();
}

// Returns the overlay to its state before a photo. It runs before the camera opens, around the
// taking of a picture, and on a retake, a cancel or a pick, so it has to work without an overlay,
// with some views missing and twice in a row.
void FormImageManager::resetCustomisables() {
    if (m_overlay) {
        m_overlay->imageOrientationDictionary.clear();
        if (m_overlay->rotateButton) m_overlay->rotateButton->setHidden(true);
    }
    // picked() needs this count and copies it before it calls the reset.
    m_noOfRotations = 0;
    stopCountdowns();
    if (m_overlay) {
        if (m_overlay->cameraButton) {
            m_overlay->cameraButton->setEnabled(false);
            m_overlay->cameraButton->setHidden(true);
        }
        if (m_overlay->captureTimerLabel) {
            m_overlay->captureTimerLabel->setHidden(true);
            m_overlay->captureTimerLabel->setText(std::to_string(kCaptureCountdown));
        }
        if (m_overlay->previewTimerLabel) m_overlay->previewTimerLabel->setHidden(true);
        if (m_overlay->timerBackground) m_overlay->timerBackground->setHidden(true);
    }
    if (previewCountdownAsked()) {
        const int duration = viewModel.as<ImageViewModel>()->cameraProperties.previewDuration;
        previewTimerLabel()->setText(previewText(duration));
        m_previewTime = duration;
    }
    m_captureTime = kCaptureCountdown;
}

// --- Finding the picker's views -------------------------------------------------------------

std::vector<std::shared_ptr<UIKit::UIImageView>> FormImageManager::getAllImageViewsInsideImageViewController(
    const UIKit::UIView& sourceView) {
    std::vector<std::shared_ptr<UIKit::UIImageView>> found;
    for (const auto& child : sourceView.subviews()) {
        // The walk goes depth first in subview order. An image view joins the list but is not
        // searched itself, so an image view nested in another is not found.
        if (auto imageView = std::dynamic_pointer_cast<UIKit::UIImageView>(child)) {
            found.push_back(imageView);
        } else if (!child->subviews().empty()) {
            auto inner = getAllImageViewsInsideImageViewController(*child);
            found.insert(found.end(), inner.begin(), inner.end());
        }
    }
    return found;
}

std::shared_ptr<UIKit::UIImageView> FormImageManager::getImagePickerImageView() {
    if (!m_cameraPicker || !m_cameraPicker->isViewLoaded()) return nullptr;
    for (const auto& imageView : getAllImageViewsInsideImageViewController(*m_cameraPicker->view()))
        if (imageView->className() == imageViewClassName) return imageView;
    return nullptr;
}

std::shared_ptr<UIKit::UIImage> FormImageManager::extractImage() {
    if (!m_cameraPicker) return nullptr;
    // The picker's own screen, without the overlay laid over it.
    const auto screen = m_cameraPicker->contentView();
    if (!screen) return nullptr;
    const auto shown = imageViews(*screen);
    // The last image view is taken for the photo. No view, or a view without an image, gives null,
    // and previewTimerTriggered() then picks nothing.
    return shown.empty() ? nullptr : shown.back()->image();
}

}  // namespace plexora
