#pragma once
// The base of a markup page's element views: it holds the page delegate
// weakly, shows a loader over the element, and refreshes the element when
// the page posts "relationship_" + its id (show or hide the loader, or take
// new markup and build again).
//
// Elements are built with PageParentView::make<T>(…), which runs configure()
// once the view exists (a constructor cannot reach a subclass's configure,
// and observation needs the view's shared handle). configure() rebuilds the
// element from its model and may run again.

#include "OML/PageDelegate.h"

#include "Base/OutOfLine.h"
#include "Foundation/Forward.h"
#include "OMLKit/XMLNode.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plexora {

// Constraints that hold a view at least as large as a stopped loader, at the
// loader's own priorities: the room every element keeps.
std::pair<std::shared_ptr<UIKit::NSLayoutConstraint>, std::shared_ptr<UIKit::NSLayoutConstraint>>
loaderRoomConstraints(const UIKit::UIView& view);

class PageParentView : public UIKit::UIView {
public:
    template <typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        view->configure();
        return view;
    }

    explicit PageParentView(std::weak_ptr<PageDelegate> pageDelegate);
    ~PageParentView() override;

    virtual bool hasRelationship() const;
    std::shared_ptr<PageDelegate> pageDelegate() const { return m_pageDelegate.lock(); }
    const std::weak_ptr<PageDelegate>& weakPageDelegate() const { return m_pageDelegate; }
    void setPageDelegate(std::weak_ptr<PageDelegate> delegate) { m_pageDelegate = std::move(delegate); }

    // Rebuilds the element: drops its observations and subviews, then adds
    // the loader and the relationship observation. Subclasses call it first.
    virtual void configure();
    // Made and laid over the element on first use: most elements never load.
    UIKit::UIActivityIndicatorView& activityIndicator();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& activityIndicatorHeightConstraint();
    virtual void configureLoader();
    // The element's markup id; empty for an element without one.
    virtual std::string identifier() const;
    virtual void hideContent();
    virtual void showContent();
    virtual void showLoader();
    virtual void hideLoader();
    const std::optional<std::string>& addedRelationshipObserverName() const {
        return m_rare.get().observerName;
    }
    virtual void configureRelationshipObserver();
    virtual void observeRelationship(const Foundation::Notification& notification);
    // Takes the model parsed from refreshed markup; the base has none.
    virtual void update(const OMLKit::XMLNode& node);

    std::string className() const override { return "PageParentView"; }

protected:
    // This view's shared handle as its own type.
    template <typename T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(sharedView());
    }

private:
    void installActivityIndicator();

    // The room the loader takes whether or not it was made yet.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_loaderWidth;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_loaderHeight;
    std::weak_ptr<PageDelegate> m_pageDelegate;
    // Apart, made with the first: a page has thousands of elements, and few
    // load or are related to another.
    struct Rare {
        std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator;
        std::shared_ptr<UIKit::NSLayoutConstraint> activityIndicatorHeightConstraint;
        std::optional<std::string> observerName;
    };
    Base::OutOfLine<Rare> m_rare;
};

}  // namespace plexora
