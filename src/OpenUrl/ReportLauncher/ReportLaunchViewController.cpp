/*
 * Hands the loading of the view to the presenter, then sets the left bar button, the title and the
 * background. The title is the component's link name, so it is there before the fetch has
 * answered.
 */
#include "OpenUrl/ReportLauncher/ReportLaunchViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/Strings.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "Parent/PresentationInfoProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"

namespace plexora {

ReportLaunchViewController::ReportLaunchViewController() = default;
ReportLaunchViewController::~ReportLaunchViewController() = default;

void ReportLaunchViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // The fetch answers on a later turn of the main queue, so the set-up below is complete before
    // this screen can be replaced.
    if (m_presenter) m_presenter->viewDidLoad();
    configureLeftBarItem();
    if (m_presenter) {
        if (auto title = m_presenter->screenTitle()) setTitle(*title);
    }
    view()->setBackgroundColor(ColorConstants::groupedBackground());
}

void ReportLaunchViewController::configureLeftBarItem() {
    auto& item = navigationItem();
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem()) item.setLeftBarButtonItem(reserved);
    // A reserved button set just above wins over the close button. The callback refers to the
    // screen weakly, as the screen's own navigation item holds the button.
    if (isPresented(*this) && !item.leftBarButtonItem()) {
        item.setLeftBarButtonItem(UIKit::UIBarButtonItem::withTitle(
            Strings::uiLabelClose(), UIKit::UIBarButtonItemStyle::plain,
            Base::weakCallback<ReportLaunchViewController>(
                weakController(), [](ReportLaunchViewController& self) { closeController(self); })));
    }
}

void ReportLaunchViewController::networkFailureReloadData() {}

}  // namespace plexora
