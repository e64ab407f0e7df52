/*
 * Adjusts a Quick Look viewer in two stages. viewDidLoad fixes the light style once if asked, and
 * viewWillAppear then works on the bars of the navigation controller found among the viewer's
 * children. addCoveringView supplies blank views without a position, so each call must be followed
 * by constraints that pin the new view to a bar.
 */
#include "Report/DetailView/FilePreview/OldFilePreviewController.h"

#include "Extensions/UIView+Layout.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIToolbar.h"

namespace plexora {

using namespace UIKit;

OldFilePreviewController::OldFilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                                                   std::weak_ptr<PreviewDelegate> previewDelegate,
                                                   const std::optional<Foundation::URL>& currentItem,
                                                   bool disableDarkMode)
    : PreviewItemsController(std::move(previewObjects), std::move(previewDelegate), currentItem,
                             disableDarkMode) {}

OldFilePreviewController::~OldFilePreviewController() = default;

std::string OldFilePreviewController::className() const {
    return "OldFilePreviewController";
}

void OldFilePreviewController::viewDidLoad() {
    QLPreviewController::viewDidLoad();
    if (disableDarkMode()) view()->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
}

std::shared_ptr<UIView> OldFilePreviewController::addCoveringView() {
    // White whatever the appearance: it stands for an empty bar.
    auto cover = UIView::make();
    cover->setBackgroundColor(UIColor::white());
    // Otherwise the autoresizing mask would become constraints of its own and conflict with those
    // the caller activates.
    cover->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Must come before the caller's constraints: a constraint between views with no common
    // ancestor raises when activated.
    view()->addSubview(cover);
    return cover;
}

void OldFilePreviewController::viewWillAppear(bool animated) {
    QLPreviewController::viewWillAppear(animated);
    // The bars belong to the navigation controller expected as first child. With no children, or
    // another kind of controller in that place, the method ends here and changes nothing.
    if (children().empty()) return;
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(children().front());
    if (!navigation) return;
    auto& bar = navigation->navigationBar();
    bar.setTranslucent(false);
    if (!bar.items().empty()) bar.items().front()->setRightBarButtonItem(nullptr);
    if (!navigation->isToolbarHidden()) {
        auto& toolbar = navigation->toolbar();
        auto cover = addCoveringView();
        activateConstraints({edgesEqual(*cover, toolbar)});
    }
    // This cover is added whether or not the toolbar is hidden. It is 80 points wide and flush
    // with the trailing edge, so on a bar 390 points wide it spans 310 to 390 when the layout runs
    // left to right.
    auto cover = addCoveringView();
    activateConstraints({verticalEdgesEqual(*cover, bar),
                         {cover->widthAnchor().constraintEqualToConstant(80),
                          cover->trailingAnchor().constraintEqualTo(bar.trailingAnchor())}});
}

}  // namespace plexora
