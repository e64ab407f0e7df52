#include "Parent/ParentSplitViewController.h"

#include "Parent/ParentLifeCycle.h"
#include "PluginController/FontHandlingProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"

#include "UIKit/UIApplication.h"

namespace plexora {

ParentSplitViewController::ParentSplitViewController() = default;

ParentSplitViewController::ParentSplitViewController(UIKit::UISplitViewControllerStyle style)
    : ParentScreen(style) {}

ParentSplitViewController::~ParentSplitViewController() = default;

void ParentSplitViewController::viewDidLoad() {
    UIKit::UISplitViewController::viewDidLoad();
    configureForLargeTitleProtocol();
    setExtendedLayoutIncludesOpaqueBars(true);
    setDefinesPresentationContext(true);
    reloadThemeAnimated(*this, false);
    if (auto* fonts = dynamic_cast<FontHandlingProtocol*>(this)) fonts->configureFontNotification();
    configureBackButton();
}

}  // namespace plexora
