#include "Extensions/UIViewController+BarButtons.h"

#include "Extensions/CustomBarButtonItem.h"
#include "Utilities/PlexoraIcon.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIViewController.h"

namespace plexora {

BarButtonHandlingProtocol::~BarButtonHandlingProtocol() = default;

void BarButtonHandlingProtocol::slidePaneAction() {}

std::shared_ptr<CustomBarButtonItem> customSlidePaneButtonItem(UIKit::UIViewController& controller) {
    std::weak_ptr<UIKit::UIViewController> screen = controller.weakController();
    return std::make_shared<CustomBarButtonItem>(
        CustomBarButtonType::makeImage(UIKit::UIImage::named("ic_slidingPane", frameworkBundle())),
        UIKit::UIBarButtonItemStyle::done, screen,
        [](void* target) { slidePaneAction(*static_cast<UIKit::UIViewController*>(target)); });
}

void slidePaneAction(UIKit::UIViewController& controller) {
    if (auto* handler = dynamic_cast<BarButtonHandlingProtocol*>(&controller)) handler->slidePaneAction();
}

void closeController(UIKit::UIViewController& controller) {
    if (auto presented = controller.presentedViewController()) {
        std::weak_ptr<UIKit::UIViewController> screen = controller.weakController();
        presented->dismiss(
            false, Base::weakCallback(screen, [](UIKit::UIViewController& strong) { strong.dismiss(true); }));
        return;
    }
    controller.dismiss(true);
}

}  // namespace plexora
