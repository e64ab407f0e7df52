#include "Parent/ParentSplitViewController.h"

#include "Parent/ParentLifeCycle.h"
#include "PluginController/FontHandlingProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"

#include "UIKit/UIApplication.h"

namespace plexora {

ParentSplitViewController::ParentSplitViewController() = default;

ParentSplitViewController::ParentSplitViewController(UIKit::UISplitViewControllerStyle style)
    : UISplitViewController(style) {}

ParentSplitViewController::~ParentSplitViewController() { kqDeinit(); }

void ParentSplitViewController::didMake() {
    UISplitViewController::didMake();
    recordLifeCycleIdentity();
}

void ParentSplitViewController::viewDidLoad() {
    UISplitViewController::viewDidLoad();
    configureForLargeTitleProtocol();
    setExtendedLayoutIncludesOpaqueBars(true);
    setDefinesPresentationContext(true);
    reloadThemeAnimated(*this, false);
    if (auto* fonts = dynamic_cast<FontHandlingProtocol*>(this)) fonts->configureFontNotification();
    configureBackButton();
}

void ParentSplitViewController::viewWillAppear(bool animated) {
    UISplitViewController::viewWillAppear(animated);
    parentViewWillAppear(*this, *this);
}

void ParentSplitViewController::viewWillDisappear(bool animated) {
    UISplitViewController::viewWillDisappear(animated);
    parentViewWillDisappear(*this, *this);
}

void ParentSplitViewController::addChild(std::shared_ptr<UIKit::UIViewController> child) {
    auto added = child;
    UISplitViewController::addChild(std::move(child));
    parentDidAddChild(*added);
}

void ParentSplitViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UISplitViewController::traitCollectionDidChange(previous);
    parentTraitCollectionDidChange(*this);
}

UIKit::UIStatusBarStyle ParentSplitViewController::preferredStatusBarStyle() const {
    return const_cast<ParentSplitViewController*>(this)->kqPreferredStatusBarStyle();
}

}  // namespace plexora
