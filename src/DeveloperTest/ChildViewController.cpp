/*
 * Wraps the controller given at construction in a grey screen, which stays empty when that
 * controller is null.
 */
#include "DeveloperTest/ChildViewController.h"

#include "Extensions/UIView+Layout.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

ChildViewController::ChildViewController(std::shared_ptr<UIKit::UIViewController> child) : m_child(std::move(child)) {}

ChildViewController::~ChildViewController() = default;

void ChildViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIKit::UIColor::gray());
    navigationItem().setTitle("Child");
    if (!m_child) return;
    // UIKit's containment order is addChild, then the subview, then didMove once the view is in
    // place.
    addChild(m_child);
    const auto& childView = m_child->view();
    view()->addSubview(childView);
    m_child->didMove(this);
    childView->setTranslatesAutoresizingMaskIntoConstraints(false);
    childView->setClipsToBounds(true);
    childView->layer().setCornerRadius(10);
    // Both views must already share a hierarchy here. In a 400 by 800 view the child measures 360
    // by 720.
    activateConstraints({
        centersEqual(*childView, *view()),
        {childView->widthAnchor().constraintEqualTo(view()->widthAnchor(), 0.9, 0),
         childView->heightAnchor().constraintEqualTo(view()->heightAnchor(), 0.9, 0)},
    });
}

}  // namespace plexora
