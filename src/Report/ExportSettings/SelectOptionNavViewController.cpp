/*
 * When this controller is about to appear inside a custom-presented navigation controller, it has
 * the presentation lay out its container again.
 */
#include "Report/ExportSettings/SelectOptionNavViewController.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIPresentationController.h"

namespace plexora {

using namespace UIKit;

SelectOptionNavViewController::~SelectOptionNavViewController() = default;

void SelectOptionNavViewController::viewWillAppear(bool animated) {
    ParentNavigationController::viewWillAppear(animated);
    auto navigation = navigationController();
    if (!navigation || navigation->modalPresentationStyle() != UIModalPresentationStyle::custom) return;
    std::weak_ptr<UIViewController> weak = navigation;
    // Queued on the main queue so that it runs after the current appearance call has returned; the
    // weak pointer drops the work if the navigation controller is gone by then.
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weak, [](UIViewController& presented) {
        if (auto presentation = presented.presentationController())
            presentation->containerViewWillLayoutSubviews();
    }));
}

}  // namespace plexora
