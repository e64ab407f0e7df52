#include "Parent/ParentCollectionViewController.h"

#include "Parent/ParentLifeCycle.h"

#include "UIKit/UIApplication.h"

namespace plexora {

ParentCollectionViewController::ParentCollectionViewController(std::shared_ptr<UIKit::UICollectionViewLayout> layout)
    : m_layout(std::move(layout)) {}

ParentCollectionViewController::~ParentCollectionViewController() { kqDeinit(); }

void ParentCollectionViewController::didMake() {
    UIViewController::didMake();
    recordLifeCycleIdentity();
}

const std::shared_ptr<UIKit::UICollectionView>& ParentCollectionViewController::collectionView() {
    loadViewIfNeeded();
    return m_collectionView;
}

void ParentCollectionViewController::loadView() {
    m_collectionView = UIKit::UIView::make<UIKit::UICollectionView>(UIKit::CGRect{}, m_layout);
    setView(m_collectionView);
}

void ParentCollectionViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    parentViewDidLoad(*this, *this);
    m_collectionView->setBackgroundColor(UIKit::UIColor::white());
}

void ParentCollectionViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    parentViewWillAppear(*this, *this);
}

void ParentCollectionViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    parentViewWillDisappear(*this, *this);
}

void ParentCollectionViewController::addChild(std::shared_ptr<UIKit::UIViewController> child) {
    auto added = child;
    UIViewController::addChild(std::move(child));
    parentDidAddChild(*added);
}

void ParentCollectionViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIViewController::traitCollectionDidChange(previous);
    parentTraitCollectionDidChange(*this);
}

UIKit::UIStatusBarStyle ParentCollectionViewController::preferredStatusBarStyle() const {
    return const_cast<ParentCollectionViewController*>(this)->kqPreferredStatusBarStyle();
}

}  // namespace plexora
