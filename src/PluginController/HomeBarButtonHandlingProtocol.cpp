/*
 * Makes the home button in three forms, a plain button, a bar item and a described bar item, and
 * carries out the home action. Only homeButton() is wired to homeBarButtonAction() here; the two
 * bar items run whatever action the caller hands them. The action first records the application
 * list through the shared hooks, then dismisses the screen's sheet, if any, and after it the
 * navigation controller.
 */
#include "PluginController/HomeBarButtonHandlingProtocol.h"

#include "Extensions/CustomBarButtonItem.h"
#include "PluginController/LifeCycleProtocol.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::UIViewController;

namespace {

std::shared_ptr<UIKit::UIImage> homeImage() { return UIKit::UIImage::named("ic_home", frameworkBundle()); }

// The button's image view follows the button's tint.
class HomeButton : public UIKit::UIButton {
public:
    HomeButton() : UIButton(UIKit::UIButtonType::custom) {}
    ~HomeButton() override = default;
    void tintColorDidChange() override {
        UIButton::tintColorDidChange();
        // Passes later tint changes on to the image; homeButton() sets the first tint itself.
        if (auto* image = imageView()) image->setTintColor(tintColor());
    }
};

}  // namespace

HomeBarButtonHandlingProtocol::~HomeBarButtonHandlingProtocol() = default;

// One shared instance, read at each tap, so hooks plugged in after a button was made still take
// effect.
HomeStateRecording& homeStateRecording() {
    static HomeStateRecording recording;
    return recording;
}

std::shared_ptr<UIKit::UIButton> homeButton(UIViewController& screen) {
    auto button = std::make_shared<HomeButton>();
    // Held weakly, because the screen will usually own the button and a strong capture would keep
    // both alive.
    std::weak_ptr<UIViewController> weak = screen.weakController();
    button->addHandler(Base::weakCallback(weak, [](UIViewController& strong,
                                                   UIKit::UIControl&) { homeBarButtonAction(strong); }),
                       UIKit::UIControlEvents::touchUpInside);
    button->setAdjustsImageWhenHighlighted(true);
    auto image = homeImage();
    // Template rendering makes the icon draw in the tint colour and ignore its own. A missing
    // image leaves the button without one.
    button->setImage(image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
    if (auto* imageView = button->imageView()) imageView->setTintColor(button->tintColor());
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    return button;
}

void homeBarButtonAction(UIViewController& screen) {
    const auto& recording = homeStateRecording();
    // Both hooks must be set and the first must answer true. Recording comes before any dismissal,
    // while the screen can still lead to its window.
    if (recording.allowToTrackLastState && recording.recordAppList && recording.allowToTrackLastState()) {
        recording.recordAppList(getParentWindow(screen));
    }
    std::weak_ptr<UIKit::UINavigationController> navigation = screen.navigationController();
    if (auto presented = screen.presentedViewController()) {
        // The navigation controller is dismissed from the completion, because dismissing it while
        // a sheet is up would close only the sheet.
        presented->dismiss(false, Base::weakCallback(navigation, [](UIKit::UINavigationController& strong) {
                               strong.dismiss(true);
                           }));
        return;
    }
    // A screen outside a navigation controller has nothing more to dismiss.
    if (auto strong = navigation.lock()) strong->dismiss(true);
}

std::shared_ptr<UIKit::UIBarButtonItem> homeItem(std::weak_ptr<void> target, HomeItemAction action) {
    auto item = UIKit::UIBarButtonItem::withImage(
        homeImage(), UIKit::UIBarButtonItemStyle::plain,
        [target = std::move(target), action = std::move(action)](UIKit::UIBarButtonItem&) {
            auto strong = target.lock();
            // The target is held strongly while the action runs; a tap after it has gone, or with
            // an empty action, does nothing.
            if (strong && action) action(strong);
        });
    // An icon alone: named for those who cannot see it.
    item->setAccessibilityLabel(KQLocalizedString("ui.label.home"));
    return item;
}

// The action gets an untyped pointer and must cast it back to the very type the weak pointer was
// made from, as the template overload does.
std::shared_ptr<CustomBarButtonItem> customHomeItem(std::weak_ptr<void> controllerTarget,
                                                    std::function<void(void* target)> action) {
    auto item = std::make_shared<CustomBarButtonItem>(CustomBarButtonType::makeImage(homeImage()),
                                                      UIKit::UIBarButtonItemStyle::plain,
                                                      std::move(controllerTarget), std::move(action));
    item->setAccessibility({}, KQLocalizedString("ui.label.home"));
    return item;
}

}  // namespace plexora
