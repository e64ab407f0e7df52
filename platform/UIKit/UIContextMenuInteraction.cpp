/*
 * Opens, tracks and closes context menus. Adding an interaction to a view stores it in a list
 * associated with that view and installs a long-press recogniser; when the press begins, the
 * delegate is asked for a configuration, and a non-null answer becomes the one open menu. The
 * static calls then read, clear or take that shared slot. Committing a preview takes it, lets the
 * delegate add completions to an animator and runs them before returning.
 */
#include "UIKit/UIContextMenuInteraction.h"

#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"

#include <utility>

namespace UIKit {

namespace {

// Only the address serves as the key; the value is not read.
const char kContextMenuInteractionsKey = 0;
using ContextMenuInteractions = std::vector<std::shared_ptr<UIContextMenuInteraction>>;

// The one open menu; menus open and close on the main thread.
struct OpenMenu {
    std::shared_ptr<UIContextMenuConfiguration> configuration;
    std::shared_ptr<UIContextMenuInteraction> interaction;
};
OpenMenu& openMenu() {
    // Allocated once and never freed, so the slot outlives static destruction at exit.
    static auto* menu = new OpenMenu;
    return *menu;
}

}  // namespace

UIContextMenuInteractionDelegate::~UIContextMenuInteractionDelegate() = default;

void UIContextMenuInteractionDelegate::contextMenuInteractionWillPerformPreviewAction(
    UIContextMenuInteraction&, const std::shared_ptr<UIContextMenuConfiguration>&,
    const std::shared_ptr<UIContextMenuInteractionCommitAnimating>&) {}

UIContextMenuInteraction::~UIContextMenuInteraction() = default;

void UIContextMenuInteraction::add(UIView& view, std::shared_ptr<UIContextMenuInteraction> interaction) {
    if (!interaction) return;
    auto list = view.associated<ContextMenuInteractions>(&kContextMenuInteractionsKey);
    if (!list) {
        list = std::make_shared<ContextMenuInteractions>();
        view.setAssociatedObject(&kContextMenuInteractionsKey, list);
    }
    interaction->m_view = &view;
    // The recogniser's closure holds the interaction weakly, so it does not prolong its life, and
    // a press after it is gone does nothing. Taken here because the move into the list below
    // empties the pointer.
    std::weak_ptr<UIContextMenuInteraction> weak = interaction;
    view.addGestureRecognizer(
        std::make_shared<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& press) {
            auto self = weak.lock();
            if (self && press.state() == UIGestureRecognizerState::began)
                self->pressBegan(press.location(self->view()));
        }));
    list->push_back(std::move(interaction));
}

std::vector<std::shared_ptr<UIContextMenuInteraction>> UIContextMenuInteraction::interactions(
    const UIView& view) {
    auto list = view.associated<ContextMenuInteractions>(&kContextMenuInteractionsKey);
    return list ? *list : ContextMenuInteractions{};
}

void UIContextMenuInteraction::pressBegan(CGPoint location) {
    auto owner = delegate();
    if (!owner) return;
    auto configuration = owner->contextMenuInteractionConfigurationForMenu(*this, location);
    if (!configuration) return;
    // Replaces a menu already open, while the early returns above leave that one in place. The
    // slot also keeps the interaction alive as long as its menu is open.
    openMenu() = {std::move(configuration), shared_from_this()};
}

std::shared_ptr<UIContextMenuConfiguration> UIContextMenuInteraction::presentedConfiguration() {
    return openMenu().configuration;
}

std::shared_ptr<UIContextMenuInteraction> UIContextMenuInteraction::presentedInteraction() {
    return openMenu().interaction;
}

void UIContextMenuInteraction::dismissMenu() {
    openMenu() = {};
}

bool UIContextMenuInteraction::commitPresentedPreview() {
    // Emptied before the delegate runs, so a menu the delegate opens from its callback is not
    // cleared afterwards. A menu without a preview is closed too, though the result is false.
    auto [configuration, interaction] = std::exchange(openMenu(), {});
    if (!configuration || !interaction) return false;
    auto preview = configuration->preview();
    if (!preview) return false;
    auto animator = std::make_shared<UIContextMenuInteractionCommitAnimating>(std::move(preview));
    if (auto owner = interaction->delegate())
        owner->contextMenuInteractionWillPerformPreviewAction(*interaction, configuration, animator);
    animator->finishAnimation();
    return true;
}

UIContextMenuInteractionCommitAnimating::UIContextMenuInteractionCommitAnimating(
    std::shared_ptr<UIViewController> previewViewController)
    : m_previewViewController(std::move(previewViewController)) {}

UIContextMenuInteractionCommitAnimating::~UIContextMenuInteractionCommitAnimating() = default;

void UIContextMenuInteractionCommitAnimating::addCompletion(std::function<void()> completion) {
    if (completion) m_completions.push_back(std::move(completion));
}

void UIContextMenuInteractionCommitAnimating::finishAnimation() {
    // Moved out first: a completion that adds another does not disturb this loop, and the new one
    // waits for the next call.
    auto completions = std::exchange(m_completions, {});
    for (auto& completion : completions) completion();
}

}  // namespace UIKit
