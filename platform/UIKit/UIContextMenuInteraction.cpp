#include "UIKit/UIContextMenuInteraction.h"

#include <utility>

namespace UIKit {

UIContextMenuInteraction::~UIContextMenuInteraction() = default;

UIContextMenuInteractionCommitAnimating::UIContextMenuInteractionCommitAnimating(
    std::shared_ptr<UIViewController> previewViewController)
    : m_previewViewController(std::move(previewViewController)) {}

UIContextMenuInteractionCommitAnimating::~UIContextMenuInteractionCommitAnimating() = default;

void UIContextMenuInteractionCommitAnimating::addCompletion(std::function<void()> completion) {
    if (completion) m_completions.push_back(std::move(completion));
}

void UIContextMenuInteractionCommitAnimating::finishAnimation() {
    auto completions = std::exchange(m_completions, {});
    for (auto& completion : completions) completion();
}

}  // namespace UIKit
