#pragma once
// One column of a markup page: its title strip above a frame (a shadowed
// card, or a bordered box in the plain layout) holding either rows of its
// own or the element view of its component.

#include "OML/PageDelegate.h"

#include "OMLKit/Page.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace plexora {

class PageColumnView : public UIKit::UIView {
public:
    // Stores the values; the caller calls configure() once.
    PageColumnView(OMLKit::PageColumn pageColumn, bool isCardLayout, std::weak_ptr<PageDelegate> delegate);
    // A column of a page the caller holds: shared, not copied, down to its panel.
    PageColumnView(std::shared_ptr<const OMLKit::PageColumn> pageColumn, bool isCardLayout,
                   std::weak_ptr<PageDelegate> delegate);
    ~PageColumnView() override;

    const OMLKit::PageColumn& pageColumn() const { return *m_pageColumn; }
    std::shared_ptr<PageDelegate> pageDelegate() const { return m_pageDelegate.lock(); }
    bool isCardLayout() const { return m_isCardLayout; }
    // The title strip's height, which the row lines up across its columns.
    const std::optional<UIKit::NSLayoutDimension>& titleViewHeightAnchor() const {
        return m_titleViewHeightAnchor;
    }
    const std::shared_ptr<UIKit::UIView>& titleView();
    // Before configure(): whether the column's row, or one above it, has a
    // height of its own. A column that may be squeezed keeps its border on a
    // container around its content: which of the title and the content gives
    // way then is settled by the views there, and fewer would settle it
    // otherwise.
    void setHeightHeld(bool held) { m_heightHeld = held; }
    // Before configure(): whether the row lines this column's title up with
    // another column's (its strip then stays a view of its own).
    void setTitleShared(bool shared) { m_titleShared = shared; }
    // The element view of the column's component, if one was made: for a
    // panel of one row that nothing refreshes, that row's view.
    const std::shared_ptr<UIKit::UIView>& elementView() const { return m_elementView; }
    void configure();
    std::string className() const override { return "PageColumnView"; }

private:
    std::shared_ptr<UIKit::UIView> makeElementView(const OMLKit::PageColumnComponentProperties& component);

    std::shared_ptr<const OMLKit::PageColumn> m_pageColumn;
    std::weak_ptr<PageDelegate> m_pageDelegate;
    std::optional<UIKit::NSLayoutDimension> m_titleViewHeightAnchor;
    std::shared_ptr<UIKit::UIView> m_titleView;
    std::shared_ptr<UIKit::UIView> m_elementView;
    bool m_isCardLayout;
    bool m_heightHeld = false;
    bool m_titleShared = false;
};

}  // namespace plexora
