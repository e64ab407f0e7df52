#pragma once
// A view's context menu: the interaction a long press on the view starts,
// and the animator of a tap on the menu's preview, which runs its
// completions once the commit animation has ended.

#include <functional>
#include <memory>
#include <vector>

namespace UIKit {

class UIViewController;

class UIContextMenuInteraction {
public:
    UIContextMenuInteraction() = default;
    virtual ~UIContextMenuInteraction();
};

class UIContextMenuInteractionCommitAnimating {
public:
    explicit UIContextMenuInteractionCommitAnimating(std::shared_ptr<UIViewController> previewViewController);
    virtual ~UIContextMenuInteractionCommitAnimating();

    // The preview the menu showed; null when it had none.
    const std::shared_ptr<UIViewController>& previewViewController() const { return m_previewViewController; }
    void addCompletion(std::function<void()> completion);
    // The commit animation has ended: each completion runs once, in order.
    void finishAnimation();

private:
    std::shared_ptr<UIViewController> m_previewViewController;
    std::vector<std::function<void()>> m_completions;
};

}  // namespace UIKit
