#pragma once
// The "relationship_<id>" road of one element view whose base is not
// PageParentView (charts, gauges, embedded reports and forms). The view
// observes once it is first in a superview (observing needs its shared
// handle, which its constructor has not); observing again drops the former
// name first, and an element without an id or without a relationship on its
// page observes nothing. A notification shows or hides the view's loader, or
// hands the view the element parsed from new markup, after which it observes
// again under the id that markup gives.
//
// The view answers identifier(), showLoader(), hideLoader(),
// takeNewMarkup(node) (false when the node is not of its kind) and
// observeRelationship(notification), which calls follow().

#include "OML/OMLPageNotifications.h"
#include "OML/PageDelegate.h"

#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// An element's id: its markup id when that is not empty, else its component id.
std::string pageElementIdentifier(const std::optional<std::string>& markupId, const std::string& componentId);

// The page's action a relationship notification carries; none for any other object.
std::optional<PageNotificationActionType> pageNotificationAction(
    const Foundation::Notification& notification);

class PageRelationshipObserver {
public:
    explicit PageRelationshipObserver(std::weak_ptr<PageDelegate> page) : m_page(std::move(page)) {}

    std::shared_ptr<PageDelegate> page() const { return m_page.lock(); }
    const std::weak_ptr<PageDelegate>& weakPage() const { return m_page; }
    const std::optional<std::string>& name() const { return m_name; }

    // From the view's didMoveToSuperview.
    template <typename View>
    void viewMoved(View& view) {
        if (!view.superview() || m_observing) return;
        m_observing = true;
        observe(view);
    }

    template <typename View>
    void observe(View& view) {
        stop(&view);
        const auto identifier = view.identifier();
        auto page = m_page.lock();
        if (identifier.empty() || !page || !page->hasRelationship(identifier)) return;
        const auto name = relationshipNotificationName(identifier);
        Foundation::NotificationCenter::defaultCenter().addObserver(
            std::static_pointer_cast<View>(view.sharedView()), Foundation::Notification::Name(name), nullptr,
            &View::observeRelationship);
        m_name = name;
    }

    template <typename View>
    void follow(View& view, const Foundation::Notification& notification) {
        const auto action = pageNotificationAction(notification);
        if (!action) return;
        switch (action->kind) {
            case PageNotificationActionType::Kind::showLoader:
                return view.showLoader();
            case PageNotificationActionType::Kind::hideLoader:
                return view.hideLoader();
            case PageNotificationActionType::Kind::update: {
                const auto parsed =
                    action->node ? OMLKit::NSXMLParser::parseNode(*action->node) : std::nullopt;
                if (parsed && view.takeNewMarkup(*parsed)) observe(view);
                return;
            }
        }
    }

private:
    void stop(Foundation::ObjectIdentity target);

    std::weak_ptr<PageDelegate> m_page;
    std::optional<std::string> m_name;
    bool m_observing = false;
};

}  // namespace plexora
