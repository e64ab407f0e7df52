/*
 * Fits a Quick Look viewer into the application's theme, titles and language direction.
 * viewDidLoad does the one-time setup, viewWillAppear renews what depends on the screen being
 * shown, and viewWillDisappear hands the navigation stack back its own look. Since Quick Look
 * shows its content in child controllers, addChild and traitCollectionDidChange pass the theme on
 * to them.
 */
#include "Report/DetailView/FilePreview/QLFilePreviewController.h"

#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/LifeCycleProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

// Either direction is applied outright, so a controller that was laid out the other way before is
// turned back.
void applyActualLanguageLayout(UIViewController& controller) {
    if (actualLanguageLayout(controller) == RIRavaRodidirov::Language::Layout::rightToLeft)
        applyRightToLeftLayout(controller);
    else
        applyLeftToRightLayout(controller);
}

QLFilePreviewController::QLFilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                                                 std::weak_ptr<PreviewDelegate> previewDelegate,
                                                 const std::optional<Foundation::URL>& currentItem,
                                                 bool disableDarkMode)
    : PreviewItemsController(std::move(previewObjects), std::move(previewDelegate), currentItem,
                             disableDarkMode) {}

QLFilePreviewController::~QLFilePreviewController() = default;

void QLFilePreviewController::didMake() {
    // The base call makes this object the data source; without it the viewer would have no items.
    // The same object then becomes the delegate too.
    PreviewItemsController::didMake();
    auto self = std::static_pointer_cast<QLFilePreviewController>(weakController().lock());
    setDelegate(std::static_pointer_cast<QuickLook::QLPreviewControllerDelegate>(self));
}

std::string QLFilePreviewController::className() const {
    return "QLFilePreviewController";
}

void QLFilePreviewController::viewDidLoad() {
    QLPreviewController::viewDidLoad();
    configureForLargeTitle(*this);
    setExtendedLayoutIncludesOpaqueBars(true);
    setDefinesPresentationContext(true);
    reloadThemeAnimated(*this, false);
    configureBackButton(*this);
    if (disableDarkMode()) view()->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
}

void QLFilePreviewController::viewWillAppear(bool animated) {
    QLPreviewController::viewWillAppear(animated);
    // Repeated here because viewDidLoad runs once, while the screen can appear many times.
    configureForLargeTitle(*this);
    // Runs only if a hook is set; viewWillDisappear runs its counterpart, so the two stay paired.
    if (auto& hook = lifeCycleHooks().configureKeyboardToggle) hook(*this);
    applyActualLanguageLayout(*this);
    kqSetCurrentApplicationInfo(*this);
}

void QLFilePreviewController::viewWillDisappear(bool animated) {
    QLPreviewController::viewWillDisappear(animated);
    // Popped off a stack: the stack gets back its own direction and bar.
    if (auto navigation = navigationController()) {
        const auto& stack = navigation->viewControllers();
        // This method also runs when another screen is pushed on top. The stack then still holds
        // this controller and nothing is reset; after a pop, the controller is no longer in the
        // list and the test is true.
        const bool popped = std::none_of(stack.begin(), stack.end(),
                                         [this](const auto& controller) { return controller.get() == this; });
        if (popped) {
            applyActualLanguageLayout(*navigation);
            reloadTheme(*navigation, false);
        }
    }
    if (auto& hook = lifeCycleHooks().deConfigureKeyboardToggle) hook(*this);
}

void QLFilePreviewController::addChild(std::shared_ptr<UIViewController> child) {
    QLPreviewController::addChild(child);
    // A child whose view is not loaded yet is left alone here. The pointer was copied to the base
    // call, not moved, because it is needed again.
    if (child && child->isViewLoaded()) reloadThemeAnimated(*child, false);
}

void QLFilePreviewController::traitCollectionDidChange(const UITraitCollection* previous) {
    QLPreviewController::traitCollectionDidChange(previous);
    // A change of size class alone stops here, while one from light to dark goes on. Without a
    // previous collection there is nothing to compare, so the children are themed again.
    if (previous && !traitCollection().hasDifferentColorAppearance(*previous)) return;
    for (const auto& child : children()) reloadThemeAnimated(*child, false);
}

}  // namespace plexora
