#pragma once
// One button of the compact bar: an icon button 30 points square, or a text
// button in the tint colour, with a number badge on its top trailing corner.
// It keeps its item; a tap runs the item's action.

#include "Dispatcher/PageComponentBarItems.h"
#include "Extensions/TintButton.h"

#include <memory>

namespace plexora {

class PageComponentBadge;

class PageComponentBarButton final : public TintButton {
public:
    explicit PageComponentBarButton(PageComponentBarButtonItem item);
    ~PageComponentBarButton() override;

    const PageComponentBarButtonItem& item() const { return m_item; }
    const std::shared_ptr<PageComponentBadge>& badge();
    // Takes the item's title, image, enabled state and badge again.
    void refresh();
    void refresh(PageComponentBarButtonItem item);

    void sendActions(UIKit::UIControlEvents events) override;

private:
    void reloadBadge();

    PageComponentBarButtonItem m_item;
    std::shared_ptr<PageComponentBadge> m_badge;
};

}  // namespace plexora
