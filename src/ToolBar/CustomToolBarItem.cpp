/*
 * Makes the descriptions from which the tool bar builds its views, and sends an item's action.
 * Each factory sets the type and the fields that go with it and leaves the others at their
 * defaults. The target is held weakly, so an item never keeps it alive.
 */
#include "ToolBar/CustomToolBarItem.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIView.h"

namespace plexora {

CustomToolBarItem::CustomToolBarItem(Type itemType) : type(itemType) {}

CustomToolBarItem::~CustomToolBarItem() = default;

std::shared_ptr<CustomToolBarItem> CustomToolBarItem::withImage(std::shared_ptr<UIKit::UIImage> image,
                                                            std::weak_ptr<void> target, Action action) {
    auto item = std::make_shared<CustomToolBarItem>(Type::image);
    item->image = std::move(image);
    item->width = 54;
    item->target = std::move(target);
    item->action = std::move(action);
    return item;
}

std::shared_ptr<CustomToolBarItem> CustomToolBarItem::withTitle(std::string title, std::weak_ptr<void> target,
                                                            Action action) {
    // No width is set, so the button is sized by its text.
    auto item = std::make_shared<CustomToolBarItem>(Type::title);
    item->title = std::move(title);
    item->target = std::move(target);
    item->action = std::move(action);
    return item;
}

std::shared_ptr<CustomToolBarItem> CustomToolBarItem::separator() {
    auto item = std::make_shared<CustomToolBarItem>(Type::separator);
    item->width = 1;
    return item;
}

std::shared_ptr<CustomToolBarItem> CustomToolBarItem::fixedSpace(UIKit::CGFloat width) {
    auto item = std::make_shared<CustomToolBarItem>(Type::fixedSpace);
    item->width = width;
    return item;
}

std::shared_ptr<CustomToolBarItem> CustomToolBarItem::flexibleSpace() {
    return std::make_shared<CustomToolBarItem>(Type::flexibleSpace);
}

void CustomToolBarItem::sendAction() const {
    // Calling an empty std::function would throw.
    if (!action) return;
    // The locked pointer keeps the target alive for the whole call, even if the action drops its
    // last other owner.
    if (auto strong = target.lock()) action(strong.get());
}

}  // namespace plexora
