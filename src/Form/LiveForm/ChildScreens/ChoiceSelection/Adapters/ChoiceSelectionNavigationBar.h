#pragma once
// The picker's bar at the top of the sheet: a centred, wrapping title, an
// optional search bar under it, an optional button at its right, and the
// height all of this needs, which the sheet adds to the list's height.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceSelectionBarButtonItem;

class ChoiceSelectionNavigationBar : public UIKit::UIView {
public:
    // Bottom and right insets are negative: they are the constants of
    // bottom and trailing constraints.
    static constexpr UIKit::UIEdgeInsets titleEdgeInsets{20, 20, -20, -20};
    static constexpr UIKit::UIEdgeInsets searchEdgeInsets{5, 10, -5, -10};
    static constexpr UIKit::UIEdgeInsets buttonEdgeInsets{15, 0, -15, -15};

    explicit ChoiceSelectionNavigationBar(UIKit::CGRect frame = {});
    ~ChoiceSelectionNavigationBar() override;

    const std::shared_ptr<ChoiceSelectionBarButtonItem>& rightBarButtonItem() const {
        return m_rightBarButtonItem;
    }
    // The old item's button leaves the bar first.
    void setRightBarButtonItem(std::shared_ptr<ChoiceSelectionBarButtonItem> item);
    // Stored only: whoever sets it also sets the title label's text.
    const std::optional<std::string>& title() const { return m_title; }
    void setTitle(std::optional<std::string> title) { m_title = std::move(title); }
    bool showsTitle() const { return m_showsTitle; }
    // Hidden, the title takes no room of its own but the insets above it.
    void setShowsTitle(bool shows);
    UIKit::UILabel& titleLabel() const { return *m_titleLabel; }
    std::shared_ptr<UIKit::UISearchBar> searchBar() const { return m_searchBar.lock(); }
    // The old search bar leaves the bar; the new one (or none) is laid out.
    void setSearchBar(const std::shared_ptr<UIKit::UISearchBar>& searchBar);

    // Title (measured at the bar's width less the title insets) and search bar with their insets.
    UIKit::CGFloat absoluteHeight() const;
    std::string className() const override { return "ChoiceSelectionNavigationBar"; }

private:
    void configure();
    void configureRightBarButtonItem();
    void configureSearchBar();

    std::shared_ptr<ChoiceSelectionBarButtonItem> m_rightBarButtonItem;
    std::optional<std::string> m_title;
    bool m_showsTitle = true;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::weak_ptr<UIKit::UISearchBar> m_searchBar;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_titleLabelTopConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_titleLabelBottomConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_titleLabelTrailingConstraint;
};

}  // namespace plexora
