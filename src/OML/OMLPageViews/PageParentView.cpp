#include "OML/OMLPageViews/PageParentView.h"

#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageNotifications.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"

#include <tuple>

namespace plexora {

namespace {

std::shared_ptr<UIKit::UIActivityIndicatorView> makeLoader() {
    auto indicator =
        UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray);
    indicator->setHidesWhenStopped(true);
    indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    return indicator;
}

// The loader's size and how hard it resists being squeezed, read once from
// an indicator like the one each element makes.
struct LoaderRoom {
    UIKit::CGSize size;
    UIKit::UILayoutPriority resistWidth, resistHeight;
};

const LoaderRoom& loaderRoom() {
    static const LoaderRoom room = [] {
        const auto indicator = makeLoader();
        return LoaderRoom{
            indicator->intrinsicContentSize(),
            indicator->contentCompressionResistancePriority(UIKit::NSLayoutConstraintAxis::horizontal),
            indicator->contentCompressionResistancePriority(UIKit::NSLayoutConstraintAxis::vertical)};
    }();
    return room;
}

}  // namespace

std::pair<std::shared_ptr<UIKit::NSLayoutConstraint>, std::shared_ptr<UIKit::NSLayoutConstraint>>
loaderRoomConstraints(const UIKit::UIView& view) {
    const auto& room = loaderRoom();
    auto width = view.widthAnchor().constraintGreaterThanOrEqualToConstant(room.size.width);
    width->setPriority(room.resistWidth);
    auto height = view.heightAnchor().constraintGreaterThanOrEqualToConstant(room.size.height);
    height->setPriority(room.resistHeight);
    return {std::move(width), std::move(height)};
}

PageParentView::PageParentView(std::weak_ptr<PageDelegate> pageDelegate)
    : m_pageDelegate(std::move(pageDelegate)) {}

// Target observations end by themselves once the view is gone.
PageParentView::~PageParentView() = default;

bool PageParentView::hasRelationship() const {
    const auto id = identifier();
    auto delegate = pageDelegate();
    return !id.empty() && delegate && delegate->hasRelationship(id);
}

void PageParentView::configure() {
    // Observations need the view's shared handle, which only exists once it
    // is made: one configured for the first time (no loader room yet) has none.
    if (m_loaderWidth)
        Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this));
    if (m_rare) m_rare->observerName.reset();
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    configureLoader();
    configureRelationshipObserver();
}

UIKit::UIActivityIndicatorView& PageParentView::activityIndicator() {
    if (!m_rare.get().activityIndicator) {
        m_rare.own().activityIndicator = makeLoader();
        installActivityIndicator();
    }
    return *m_rare->activityIndicator;
}

const std::shared_ptr<UIKit::NSLayoutConstraint>& PageParentView::activityIndicatorHeightConstraint() {
    if (!m_rare.get().activityIndicatorHeightConstraint) {
        auto constraint = activityIndicator().heightAnchor().constraintGreaterThanOrEqualToConstant(0);
        m_rare->activityIndicatorHeightConstraint = std::move(constraint);
    }
    return m_rare->activityIndicatorHeightConstraint;
}

// A stopped loader still holds its element at least as large as itself (it is
// centred inside it and resists being squeezed), so the element keeps that
// room, at the same priority, before the loader is made.
void PageParentView::configureLoader() {
    if (!m_loaderWidth) std::tie(m_loaderWidth, m_loaderHeight) = loaderRoomConstraints(*this);
    // One at a time: a list of the two would be a vector made for every element.
    m_loaderWidth->setActive(true);
    m_loaderHeight->setActive(true);
    if (m_rare && m_rare->activityIndicator) installActivityIndicator();
}

void PageParentView::installActivityIndicator() {
    // Behind the element's content, where configure() puts it first.
    const auto& indicator = m_rare->activityIndicator;
    insertSubview(indicator, 0);
    activateConstraints({
        {activityIndicatorHeightConstraint()},
        centersEqual(*indicator, *this),
        {indicator->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
         indicator->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor()),
         indicator->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
         indicator->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor())},
    });
}

std::string PageParentView::identifier() const {
    return {};
}
void PageParentView::hideContent() {}
void PageParentView::showContent() {}

void PageParentView::showLoader() {
    hideContent();
    activityIndicator().startAnimating();
}

void PageParentView::hideLoader() {
    showContent();
    if (m_rare && m_rare->activityIndicator) m_rare->activityIndicator->stopAnimating();
}

void PageParentView::configureRelationshipObserver() {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    if (m_rare && m_rare->observerName) {
        center.removeObserver(Foundation::ObjectIdentity(this),
                              Foundation::Notification::Name(*m_rare->observerName));
        m_rare->observerName.reset();
    }
    if (!hasRelationship()) return;
    const auto name = relationshipNotificationName(identifier());
    center.addObserver(sharedAs<PageParentView>(), Foundation::Notification::Name(name), nullptr,
                       &PageParentView::observeRelationship);
    m_rare.own().observerName = name;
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
