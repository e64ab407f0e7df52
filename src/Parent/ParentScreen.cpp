#include "Parent/ParentScreen.h"

#include "Parent/ParentLifeCycle.h"
// The carriers' headers declare their instantiations extern; they come before the definitions
// below, as they must when a unity batch holds this file and one of theirs.
#include "Parent/ParentPageViewController.h"
#include "Parent/ParentSplitViewController.h"

#include "UIKit/UIPageViewController.h"
#include "UIKit/UISplitViewController.h"

namespace plexora {

template <typename Platform>
ParentScreen<Platform>::~ParentScreen() {
    this->kqDeinit();
}

template <typename Platform>
void ParentScreen<Platform>::didMake() {
    Platform::didMake();
    this->recordLifeCycleIdentity();
}

template <typename Platform>
void ParentScreen<Platform>::viewDidLoad() {
    Platform::viewDidLoad();
    parentViewDidLoad(*this, *this, followsNetworkChanges());
}

template <typename Platform>
void ParentScreen<Platform>::viewWillAppear(bool animated) {
    Platform::viewWillAppear(animated);
    parentViewWillAppear(*this, *this);
}

template <typename Platform>
void ParentScreen<Platform>::viewWillDisappear(bool animated) {
    Platform::viewWillDisappear(animated);
    parentViewWillDisappear(*this, *this);
}

template <typename Platform>
void ParentScreen<Platform>::addChild(std::shared_ptr<UIKit::UIViewController> child) {
    auto added = child;
    Platform::addChild(std::move(child));
    parentDidAddChild(*added);
}

template <typename Platform>
void ParentScreen<Platform>::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    Platform::traitCollectionDidChange(previous);
    parentTraitCollectionDidChange(*this);
}

template <typename Platform>
UIKit::UIStatusBarStyle ParentScreen<Platform>::preferredStatusBarStyle() const {
    // The look-ups keep what they find on the screen's carrier.
    return const_cast<ParentScreen*>(this)->kqPreferredStatusBarStyle();
}

template class ParentScreen<UIKit::UIViewController>;
template class ParentScreen<UIKit::UIPageViewController>;
template class ParentScreen<UIKit::UISplitViewController>;

}  // namespace plexora
