#pragma once
// A view's context menu: the interaction a long press on the view starts,
// and the animator of a tap on the menu's preview, which runs its
// completions once the commit animation has ended.
//
// Added to a view, the interaction puts a long-press recogniser on it; a
// press that begins asks the delegate for the menu of that point, and the
// menu it answers is the one open (one at a time, process-wide) until it is
// dismissed or its preview is tapped.

#include "UIKit/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace UIKit {

class UIContextMenuConfiguration;
class UIContextMenuInteraction;
class UIContextMenuInteractionCommitAnimating;
class UIView;
class UIViewController;

class UIContextMenuInteractionDelegate {
public:
    virtual ~UIContextMenuInteractionDelegate();
    // The menu for a press at the point (the interaction's view's
    // coordinates); none opens no menu.
    virtual std::shared_ptr<UIContextMenuConfiguration> contextMenuInteractionConfigurationForMenu(
        UIContextMenuInteraction& interaction, CGPoint location) = 0;
    // The open menu's preview was tapped.
    virtual void contextMenuInteractionWillPerformPreviewAction(
        UIContextMenuInteraction& interaction,
        const std::shared_ptr<UIContextMenuConfiguration>& configuration,
        const std::shared_ptr<UIContextMenuInteractionCommitAnimating>& animator);
};

class UIContextMenuInteraction : public std::enable_shared_from_this<UIContextMenuInteraction> {
public:
    UIContextMenuInteraction() = default;
    explicit UIContextMenuInteraction(std::weak_ptr<UIContextMenuInteractionDelegate> delegate)
        : m_delegate(std::move(delegate)) {}
    virtual ~UIContextMenuInteraction();

    std::shared_ptr<UIContextMenuInteractionDelegate> delegate() const { return m_delegate.lock(); }
    // The view it was added to; none before.
    UIView* view() const { return m_view; }

    // Keeps the interaction on the view, with its long-press recogniser.
    static void add(UIView& view, std::shared_ptr<UIContextMenuInteraction> interaction);
    static std::vector<std::shared_ptr<UIContextMenuInteraction>> interactions(const UIView& view);

    // The menu open now, and the interaction that opened it; null when none.
    static std::shared_ptr<UIContextMenuConfiguration> presentedConfiguration();
    static std::shared_ptr<UIContextMenuInteraction> presentedInteraction();
    // A tap beside the menu: it closes with nothing done.
    static void dismissMenu();
    // A tap on the open menu's preview: the menu closes, the delegate hears
    // it with an animator whose animation then ends. False when no menu is
    // open or it has no preview.
    static bool commitPresentedPreview();

private:
    void pressBegan(CGPoint location);

    std::weak_ptr<UIContextMenuInteractionDelegate> m_delegate;
    UIView* m_view = nullptr;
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
