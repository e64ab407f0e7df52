#pragma once
// A markup page's list element: the list's records as a grid of template
// panels, in a grid screen that is a child of the page's screen. The
// element starts 400 points high and grows to the grid's content height,
// so the page scrolls rather than the grid. Without a page screen to hold
// the grid it stays an empty grey view.

#include "OML/List/ListGridViewController.h"
#include "OML/OMLPageViews/PageParentView.h"

#include "OMLKit/Page.h"

#include <memory>

namespace plexora {

class PageListView final : public PageParentView, public ListGridViewControllerDelegate {
public:
    static constexpr UIKit::CGFloat initialHeight = 400;

    PageListView(OMLKit::PageList pageList, std::weak_ptr<PageDelegate> delegate);
    ~PageListView() override;

    const OMLKit::PageList& pageList() const { return m_pageList; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint() const { return m_heightConstraint; }
    const std::shared_ptr<ListGridViewController>& listGridViewController() const {
        return m_listGridViewController;
    }

    // Throws the grid away and builds a new one from the model.
    void configure() override;
    std::string identifier() const override;
    void update(const OMLKit::XMLNode& node) override;
    void hideContent() override;
    void showContent() override;
    void removeController();
    // Taken off its page, the element lets its grid go.
    void didMoveToSuperview() override;
    std::string className() const override { return "PageListView"; }

    // --- ListGridViewControllerDelegate ----------------------------------------------
    void contentHeightDidChange(UIKit::CGFloat height) override;

private:
    OMLKit::PageList m_pageList;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<ListGridViewController> m_listGridViewController;
};

}  // namespace plexora
