#pragma once
// The root of a drawn markup page, which the page screen puts into its
// scroll view: the page's rows stacked (or its columns one by one, or its
// single component filling the page) on the page's background colour.

#include "OML/PageDelegate.h"

#include "OMLKit/Page.h"
#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

class PageView : public UIKit::UIView {
public:
    // Stores the two; the caller then calls configure().
    PageView(OMLKit::Page page, std::weak_ptr<PageDelegate> delegate);
    // A page the caller holds too: the rows, columns and panels drawn from
    // it share it instead of copying their parts.
    PageView(std::shared_ptr<const OMLKit::Page> page, std::weak_ptr<PageDelegate> delegate);
    ~PageView() override;

    const OMLKit::Page& page() const { return *m_page; }
    std::shared_ptr<PageDelegate> pageDelegate() const { return m_pageDelegate.lock(); }
    const std::shared_ptr<UIKit::UIStackView>& stackView();
    void configure();
    std::string className() const override { return "PageView"; }

private:
    void configureForOneComponenet();
    void configureForOneByOneLayout();
    void configureForActualLayout();

    std::shared_ptr<const OMLKit::Page> m_page;
    std::weak_ptr<PageDelegate> m_pageDelegate;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
};

}  // namespace plexora
