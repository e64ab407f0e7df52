#include "OML/OMLPageViews/PageParentView.h"

#include "OML/OMLPageNotifications.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"

namespace plexora {

PageParentView::PageParentView(std::weak_ptr<PageDelegate> pageDelegate)
    : m_activityIndicator(
          UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray)),
      m_pageDelegate(std::move(pageDelegate)) {
    m_activityIndicator->setHidesWhenStopped(true);
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
}

// Target observations end by themselves once the view is gone.
PageParentView::~PageParentView() = default;

bool PageParentView::hasRelationship() const {
    const auto id = identifier();
    auto delegate = pageDelegate();
    return !id.empty() && delegate && delegate->hasRelationship(id);
}

void PageParentView::configure() {
    Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this));
    m_addedRelationshipObserverName.reset();
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    configureLoader();
    configureRelationshipObserver();
}

const std::shared_ptr<UIKit::NSLayoutConstraint>& PageParentView::activityIndicatorHeightConstraint() {
    if (!m_activityIndicatorHeightConstraint)
        m_activityIndicatorHeightConstraint =
            m_activityIndicator->heightAnchor().constraintGreaterThanOrEqualToConstant(0);
    return m_activityIndicatorHeightConstraint;
}

void PageParentView::configureLoader() {
    addSubview(m_activityIndicator);
    UIKit::NSLayoutConstraint::activate({
        activityIndicatorHeightConstraint(),
        m_activityIndicator->centerXAnchor().constraintEqualTo(centerXAnchor()),
        m_activityIndicator->centerYAnchor().constraintEqualTo(centerYAnchor()),
        m_activityIndicator->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
        m_activityIndicator->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor()),
        m_activityIndicator->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
        m_activityIndicator->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor()),
    });
}

std::string PageParentView::identifier() const {
    return {};
}
void PageParentView::hideContent() {}
void PageParentView::showContent() {}

void PageParentView::showLoader() {
    hideContent();
    m_activityIndicator->startAnimating();
}

void PageParentView::hideLoader() {
    showContent();
    m_activityIndicator->stopAnimating();
}

void PageParentView::configureRelationshipObserver() {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    if (m_addedRelationshipObserverName) {
        center.removeObserver(Foundation::ObjectIdentity(this),
                              Foundation::Notification::Name(*m_addedRelationshipObserverName));
        m_addedRelationshipObserverName.reset();
    }
    if (!hasRelationship()) return;
    const auto name = relationshipNotificationName(identifier());
    center.addObserver(sharedAs<PageParentView>(), Foundation::Notification::Name(name), nullptr,
                       &PageParentView::observeRelationship);
    m_addedRelationshipObserverName = name;
}

void PageParentView::observeRelationship(const Foundation::Notification& notification) {
    const auto action = notification.object.as<PageNotificationActionType>();
    if (!action) return;
    switch (action->kind) {
        case PageNotificationActionType::Kind::showLoader:
            showLoader();
            break;
        case PageNotificationActionType::Kind::hideLoader:
            hideLoader();
            break;
        case PageNotificationActionType::Kind::update:
            if (action->node) update(*action->node);
            configure();
            hideLoader();
            break;
    }
}

void PageParentView::update(const OMLKit::XMLNode&) {}

}  // namespace plexora
