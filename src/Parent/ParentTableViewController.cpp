#include "Parent/ParentTableViewController.h"

#include "Parent/ParentLifeCycle.h"

#include "UIKit/UIApplication.h"

namespace plexora {

ParentTableViewController::ParentTableViewController(UIKit::UITableViewStyle style) : m_style(style) {}

ParentTableViewController::~ParentTableViewController() { kqDeinit(); }

void ParentTableViewController::didMake() {
    UIViewController::didMake();
    recordLifeCycleIdentity();
}

const std::shared_ptr<UIKit::UITableView>& ParentTableViewController::tableView() {
    loadViewIfNeeded();
    return m_tableView;
}

void ParentTableViewController::loadView() {
    m_tableView = UIKit::UIView::make<UIKit::UITableView>(UIKit::CGRect{}, m_style);
    setView(m_tableView);
}

void ParentTableViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    parentViewDidLoad(*this, *this);
    m_tableView->setCellLayoutMarginsFollowReadableWidth(false);
}

void ParentTableViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    parentViewWillAppear(*this, *this);
}

void ParentTableViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    parentViewWillDisappear(*this, *this);
}

void ParentTableViewController::addChild(std::shared_ptr<UIKit::UIViewController> child) {
    auto added = child;
    UIViewController::addChild(std::move(child));
    parentDidAddChild(*added);
}

void ParentTableViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIViewController::traitCollectionDidChange(previous);
    parentTraitCollectionDidChange(*this);
}

UIKit::UIStatusBarStyle ParentTableViewController::preferredStatusBarStyle() const {
    return const_cast<ParentTableViewController*>(this)->kqPreferredStatusBarStyle();
}

}  // namespace plexora
