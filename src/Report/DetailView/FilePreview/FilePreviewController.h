/*
 * Declares the file viewer, the player screen, and the three classes that together dismiss the
 * viewer by dragging. FilePreviewNavigationController owns the gesture and the interaction object,
 * and hands UIKit a FilePreviewTransitionController for the animation. That animator expects a
 * FilePreviewController as the navigation controller's first screen and reaches the picture
 * through embeddedPreview.
 */
#pragma once
// The viewer for files the user may not download: the file under a bar with
// its name and a Done button, and no share action. Images come inside a
// navigation controller that a downward drag dismisses; audio and video
// play in the player screen, which has no share action either.

#include "Parent/ParentNavigationController.h"
#include "Parent/ParentViewController.h"
#include "Report/DetailView/FilePreview/PreviewItem.h"

#include "AVKit/AVPlayerViewController.h"
#include "QuickLook/QLPreviewController.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewControllerTransitioning.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

// Data source and delegate of the viewer it embeds, so the item list here decides what can be
// shown and in what order.
class FilePreviewController final : public ParentViewController,
                                    public QuickLook::QLPreviewControllerDataSource,
                                    public QuickLook::QLPreviewControllerDelegate {
public:
    // currentItem picks the file shown first; disableDarkMode forces the light appearance on this
    // screen's view.
    FilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                          std::weak_ptr<PreviewDelegate> previewDelegate,
                          std::optional<Foundation::URL> currentItem, bool disableDarkMode);
    ~FilePreviewController() override;

    const std::vector<std::shared_ptr<PreviewItem>>& previewItems() const { return m_previewItems; }
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;
    // The embedded viewer, once the view has loaded.
    std::shared_ptr<QuickLook::QLPreviewController> embeddedPreview() const;

    long numberOfPreviewItems(QuickLook::QLPreviewController& controller) override;
    // Also sets the bar's title as a side effect; returns null for an index outside the list.
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController& controller,
                                                          long index) override;
    void doneButtonTapped();

    void viewDidLoad() override;
    std::string className() const override;

private:
    std::vector<std::shared_ptr<PreviewItem>> m_previewItems;
    // Held weakly, so the preview does not keep its delegate alive.
    std::weak_ptr<PreviewDelegate> m_previewDelegate;
    std::optional<Foundation::URL> m_currentItem;
    bool m_disableDarkMode;
};

// Tracks the downward drag that dismisses an image preview.
class FilePreviewInteractiveTransition final : public UIKit::UIPercentDrivenInteractiveTransition {
public:
    bool hasStarted() const { return m_hasStarted; }
    // Switched on before the dismissal is requested and off once the drag ends or is cancelled.
    void setHasStarted(bool on) { m_hasStarted = on; }
    bool shouldFinish() const { return m_shouldFinish; }
    // Holds the verdict of the latest move, which the end of the drag then acts on.
    void setShouldFinish(bool on) { m_shouldFinish = on; }

private:
    bool m_hasStarted = false;
    bool m_shouldFinish = false;
};

// The dismissal: the bar fades while the picture shrinks and slides off
// the bottom.
class FilePreviewTransitionController final : public UIKit::UIViewControllerAnimatedTransitioning {
public:
    double transitionDuration(const UIKit::UIViewControllerContextTransitioning* context) const override;
    // Calls completeTransition in every case, also when it finds nothing to animate.
    void animateTransition(UIKit::UIViewControllerContextTransitioning& context) override;
};

// Its root should be a FilePreviewController with a loaded view; with any other root, the
// dismissal completes at once without an animation.
class FilePreviewNavigationController final : public ParentNavigationController,
                                              public UIKit::UIViewControllerTransitioningDelegate {
public:
    explicit FilePreviewNavigationController(std::shared_ptr<UIKit::UIViewController> rootViewController);
    ~FilePreviewNavigationController() override;

    const std::shared_ptr<FilePreviewInteractiveTransition>& interactionController() const {
        return m_interactionController;
    }
    const std::shared_ptr<UIKit::UIPanGestureRecognizer>& panGesture() const { return m_panGesture; }

    std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        UIKit::UIViewController& dismissed) override;
    // Null unless a drag is under way.
    std::shared_ptr<UIKit::UIViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        UIKit::UIViewControllerAnimatedTransitioning& animator) override;
    // Turns the gesture's states into calls on the interaction object; a drag of a fifth of the
    // height or more lets the dismissal finish.
    void handlePan(UIKit::UIPanGestureRecognizer& recognizer);

    void viewDidLoad() override;
    std::string className() const override;

private:
    // Created in the constructor, so it is there before any gesture or dismissal can ask for it.
    std::shared_ptr<FilePreviewInteractiveTransition> m_interactionController;
    // Null until viewDidLoad creates it.
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_panGesture;
};

// Plays one file, and unlike the image viewer brings no transition or drag of its own.
class AVPreviewController final : public AVKit::AVPlayerViewController {
public:
    AVPreviewController(Foundation::URL fileUrl, std::string fileName,
                        std::weak_ptr<PreviewDelegate> previewDelegate);
    ~AVPreviewController() override;

    const Foundation::URL& fileUrl() const { return m_fileUrl; }
    const std::string& fileName() const { return m_fileName; }
    const std::shared_ptr<PreviewItem>& previewItem() const { return m_previewItem; }
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;
    std::string className() const override;

private:
    // The URL and the name must stay declared before m_previewItem, which the constructor builds
    // from these two members; members are initialised in declaration order.
    Foundation::URL m_fileUrl;
    std::string m_fileName;
    std::shared_ptr<PreviewItem> m_previewItem;
    std::weak_ptr<PreviewDelegate> m_previewDelegate;
};

}  // namespace plexora
