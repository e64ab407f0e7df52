/*
 * Attaches drag interactions to views and finds the one that answers a lift. Each view carries its
 * list as an associated object, and add and remove keep that list and the interaction's back
 * pointer in step. A lift climbs from the touched view through its superviews and uses the first
 * enabled interaction whose delegate is still alive.
 */
#include "UIKit/UIDragInteraction.h"

#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

UIDragInteractionDelegate::~UIDragInteractionDelegate() = default;

std::optional<UITargetedDragPreview> UIDragInteractionDelegate::dragInteractionPreviewForLifting(
    UIDragInteraction&, const UIDragItem&) {
    return std::nullopt;
}

std::optional<UITargetedDragPreview> UIDragInteractionDelegate::dragInteractionPreviewForCancelling(
    UIDragInteraction&, const UIDragItem&) {
    return std::nullopt;
}

UIDragInteraction::UIDragInteraction(std::weak_ptr<UIDragInteractionDelegate> delegate)
    : m_delegate(std::move(delegate)) {}
UIDragInteraction::~UIDragInteraction() = default;

namespace {
// Only the address serves as the key, so the value does not matter.
const char kDragInteractionsKey = 0;
using DragInteractions = std::vector<std::shared_ptr<UIDragInteraction>>;
}  // namespace

void UIDragInteraction::add(UIView& view, std::shared_ptr<UIDragInteraction> interaction) {
    auto list = view.associated<DragInteractions>(&kDragInteractionsKey);
    if (!list) {
        list = std::make_shared<DragInteractions>();
        view.setAssociatedObject(&kDragInteractionsKey, list);
    }
    if (std::find(list->begin(), list->end(), interaction) != list->end()) return;
    // An interaction sits on one view at a time. The removal clears m_view, so it has to come
    // before the new view is stored.
    if (interaction->m_view && interaction->m_view != &view) remove(*interaction->m_view, interaction);
    interaction->m_view = &view;
    list->push_back(std::move(interaction));
}

void UIDragInteraction::remove(UIView& view, const std::shared_ptr<UIDragInteraction>& interaction) {
    auto list = view.associated<DragInteractions>(&kDragInteractionsKey);
    if (!list) return;
    const auto found = std::find(list->begin(), list->end(), interaction);
    if (found == list->end()) return;
    list->erase(found);
    interaction->m_view = nullptr;
}

std::vector<std::shared_ptr<UIDragInteraction>> UIDragInteraction::interactions(const UIView& view) {
    auto list = view.associated<DragInteractions>(&kDragInteractionsKey);
    return list ? *list : DragInteractions{};
}

UIDragInteraction::Lift UIDragInteraction::lift(UIView& view) {
    for (UIView* target = &view; target; target = target->superview()) {
        // This walks a copy of the list, so a delegate may add or remove interactions while it is
        // being asked.
        for (const auto& interaction : interactions(*target)) {
            auto delegate = interaction->delegate();
            if (!interaction->isEnabled() || !delegate) continue;
            Lift lifted;
            lifted.items = delegate->dragInteractionItemsForBeginning(*interaction);
            if (!lifted.items.empty())
                lifted.preview =
                    delegate->dragInteractionPreviewForLifting(*interaction, lifted.items.front());
            // Returns even when no items were offered: a child's usable interaction that offers
            // nothing still hides those of its superviews.
            return lifted;
        }
    }
    return {};
}

}  // namespace UIKit
