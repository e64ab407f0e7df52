#pragma once
// The compact bar's row of buttons: right to left from the trailing edge, as
// wide as its buttons, scrolling sideways when they do not fit.

#include "Dispatcher/PageComponentBarItems.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class PageComponentBarButton;

class PageComponentBarButtonView final : public UIKit::UIView {
public:
    explicit PageComponentBarButtonView(
        std::optional<std::vector<PageComponentBarButtonItem>> barButtonItems);
    ~PageComponentBarButtonView() override;

    const std::optional<std::vector<PageComponentBarButtonItem>>& barButtonItems() const {
        return m_barButtonItems;
    }
    // Rebuilds every button from the items.
    void update(std::optional<std::vector<PageComponentBarButtonItem>> barButtonItems);
    // Re-reads each button's item in place.
    void refresh();
    // The first button whose item has the item's tag.
    std::shared_ptr<PageComponentBarButton> getButton(const PageComponentBarButtonItem& item) const;
    std::vector<std::shared_ptr<PageComponentBarButton>> buttons() const;

private:
    void configure();
    void rebuildButtons();
    const std::shared_ptr<UIKit::UIScrollView>& scrollView();
    const std::shared_ptr<UIKit::UIStackView>& contentView();

    std::optional<std::vector<PageComponentBarButtonItem>> m_barButtonItems;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<UIKit::UIStackView> m_contentView;
};

}  // namespace plexora
