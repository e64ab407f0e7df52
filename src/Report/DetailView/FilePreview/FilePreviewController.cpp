/*
 * Shows files in an embedded Quick Look viewer and lets a downward drag dismiss it.
 * FilePreviewController feeds the viewer as its data source, while the navigation controller
 * around it acts as its own transitioning delegate. A drag marks the shared interaction object as
 * started and then calls dismiss; the delegate methods answer with the animator and that object,
 * and later drag events move the animation along. The Done button takes the same animator without
 * the interaction. Audio and video get a separate player screen that takes no part in this.
 */
#include "Report/DetailView/FilePreview/FilePreviewController.h"

#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

// --- Container -----------------------------------------------------------------------------------

FilePreviewController::FilePreviewController(std::vector<std::shared_ptr<PreviewItem>> previewObjects,
                                             std::weak_ptr<PreviewDelegate> previewDelegate,
                                             std::optional<Foundation::URL> currentItem, bool disableDarkMode)
    : m_previewItems(std::move(previewObjects)),
      m_previewDelegate(std::move(previewDelegate)),
      m_currentItem(std::move(currentItem)),
      m_disableDarkMode(disableDarkMode) {}

FilePreviewController::~FilePreviewController() = default;

std::string FilePreviewController::className() const {
    return "FilePreviewController";
}

std::vector<std::shared_ptr<UIAction>> FilePreviewController::previewActionItems() const {
    // The qualified name reaches the free function; unqualified, the member would be found first
    // and hide it.
    return plexora::previewActionItems(m_previewDelegate);
}

// Looks the viewer up among the children instead of keeping a second reference, so the result is
// null until viewDidLoad has added it.
std::shared_ptr<QuickLook::QLPreviewController> FilePreviewController::embeddedPreview() const {
    for (const auto& child : children()) {
        if (auto preview = std::dynamic_pointer_cast<QuickLook::QLPreviewController>(child)) return preview;
    }
    return nullptr;
}

long FilePreviewController::numberOfPreviewItems(QuickLook::QLPreviewController&) {
    return long(m_previewItems.size());
}

std::shared_ptr<QuickLook::QLPreviewItem> FilePreviewController::previewItem(QuickLook::QLPreviewController&,
                                                                             long index) {
    // The sign is tested first, because a negative index cast to an unsigned type would become a
    // huge one.
    if (index < 0 || std::size_t(index) >= m_previewItems.size()) return nullptr;
    const auto& item = m_previewItems[std::size_t(index)];
    // The bar names the file the viewer shows.
    navigationItem().setTitle(item->imageTitle());
    return item;
}

void FilePreviewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    auto preview = UIViewController::make<QuickLook::QLPreviewController>();
    // The screen must already be owned by a shared pointer here, since the viewer's data source
    // and delegate are made from it.
    auto self = std::static_pointer_cast<FilePreviewController>(weakController().lock());
    preview->setDataSource(std::static_pointer_cast<QuickLook::QLPreviewControllerDataSource>(self));
    preview->setDelegate(std::static_pointer_cast<QuickLook::QLPreviewControllerDelegate>(self));
    // With no match for the current item, the viewer's index is left as it is.
    if (auto index = indexOfPreviewItem(m_previewItems, m_currentItem))
        preview->setCurrentPreviewItemIndex(*index);
    addChild(preview);
    view()->addSubview(preview->view());
    preview->didMove(this);
    fillParentContentArea(*preview);
    if (m_disableDarkMode) view()->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
    // The bar item belongs to this screen's navigation item, so its handler holds the screen
    // weakly to avoid a cycle.
    std::weak_ptr<UIViewController> weak = weakController();
    auto done = UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::done, [weak](UIBarButtonItem&) {
            auto screen = std::static_pointer_cast<FilePreviewController>(weak.lock());
            if (screen) screen->doneButtonTapped();
        });
    navigationItem().setLeftBarButtonItem(done);
}

void FilePreviewController::doneButtonTapped() {
    // This screen presents nothing itself, so UIKit passes the call on to whoever presented it,
    // and the surrounding navigation controller goes away as well.
    dismiss(true);
}

// --- Drag to dismiss -----------------------------------------------------------------------------

double FilePreviewTransitionController::transitionDuration(
    const UIViewControllerContextTransitioning*) const {
    // In seconds; animateTransition uses the same value, so the two cannot drift apart.
    return 0.3;
}

// Works its way from the context to the picture: the departing navigation controller, its first
// screen, and the viewer embedded in that screen. The bar, the background and the picture are then
// animated separately.
void FilePreviewTransitionController::animateTransition(UIViewControllerContextTransitioning& context) {
    auto fromView = context.view(UITransitionContextKey::from);
    auto toView = context.view(UITransitionContextKey::to);
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(
        context.viewController(UITransitionContextKey::from));
    auto container =
        navigation && !navigation->viewControllers().empty()
            ? std::dynamic_pointer_cast<FilePreviewController>(navigation->viewControllers().front())
            : nullptr;
    auto preview = container ? container->embeddedPreview() : nullptr;
    // Whatever is missing, the transition that started still completes.
    if (!fromView || !navigation || !container || !preview) {
        context.completeTransition(!context.transitionWasCancelled());
        return;
    }
    // The revealed screen goes under the preview unless it is back in place already.
    if (toView && !toView->superview()) context.containerView().insertSubviewBelow(toView, fromView.get());
    auto pictureView = preview->view();
    // Lets the revealed screen show around the picture as it shrinks.
    pictureView->setBackgroundColor(UIColor::clear());
    const CGFloat bottom = context.containerView().frame().maxY();
    // Frame and background are saved before the animation changes them, for the run back after a
    // cancelled drag.
    const auto pictureFrame = pictureView->frame();
    const auto background = container->view()->backgroundColor();
    // The completion block works through this pointer, so the context has to stay alive until
    // completeTransition is called.
    auto* contextPtr = &context;
    UIView::animate(
        transitionDuration(&context),
        [navigation, container, pictureView, bottom] {
            navigation->navigationBar().setAlpha(0);
            container->view()->setBackgroundColor(UIColor::clear());
            auto frame = pictureView->frame();
            // The frame is set while the transform is still the identity, because UIKit leaves
            // frame undefined under any other transform. In a container 800 high that starts at 0,
            // the picture's top moves to y = 800, and the scale then halves it about its centre.
            pictureView->setFrame({0, bottom, frame.size.width, frame.size.height});
            pictureView->setTransform(CGAffineTransform::makeScale(0.5, 0.5));
        },
        [contextPtr, navigation, container, pictureView, pictureFrame, background](bool) {
            // Asked only now, because a drag can be cancelled long after the animation began.
            const bool cancelled = contextPtr->transitionWasCancelled();
            if (cancelled) {
                // Run back: the preview stays as it was.
                navigation->navigationBar().setAlpha(1);
                container->view()->setBackgroundColor(background);
                // The transform goes back first, so that the frame set next is taken literally.
                pictureView->setTransform(CGAffineTransform::identity());
                pictureView->setFrame(pictureFrame);
            }
            // UIKit waits for this call after a cancelled run too; the flag tells it which screen
            // remains.
            contextPtr->completeTransition(!cancelled);
        });
}

// A single interaction object is made up front and serves every drag on this controller.
FilePreviewNavigationController::FilePreviewNavigationController(
    std::shared_ptr<UIViewController> rootViewController)
    : ParentNavigationController(std::move(rootViewController)),
      m_interactionController(std::make_shared<FilePreviewInteractiveTransition>()) {}

FilePreviewNavigationController::~FilePreviewNavigationController() = default;

std::string FilePreviewNavigationController::className() const {
    return "FilePreviewNavigationController";
}

void FilePreviewNavigationController::viewDidLoad() {
    ParentNavigationController::viewDidLoad();
    auto self = std::static_pointer_cast<FilePreviewNavigationController>(weakController().lock());
    // Makes this controller answer for its own dismissal; without it the custom animator and the
    // drag would not be used.
    setTransitioningDelegate(std::static_pointer_cast<UIViewControllerTransitioningDelegate>(self));
    std::weak_ptr<UIViewController> weak = weakController();
    // The controller keeps the recognizer in m_panGesture, so the handler refers back to it
    // weakly.
    m_panGesture = std::make_shared<UIPanGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
        auto screen = std::static_pointer_cast<FilePreviewNavigationController>(weak.lock());
        if (auto* pan = dynamic_cast<UIPanGestureRecognizer*>(&recognizer); screen && pan)
            screen->handlePan(*pan);
    });
    view()->addGestureRecognizer(m_panGesture);
}

std::shared_ptr<UIViewControllerAnimatedTransitioning>
FilePreviewNavigationController::animationControllerForDismissed(UIViewController&) {
    return std::make_shared<FilePreviewTransitionController>();
}

std::shared_ptr<UIViewControllerInteractiveTransitioning>
FilePreviewNavigationController::interactionControllerForDismissal(UIViewControllerAnimatedTransitioning&) {
    // Null makes the dismissal run as a plain timed animation, which is what a tap on Done gets.
    if (!m_interactionController->hasStarted()) return nullptr;
    return m_interactionController;
}

void FilePreviewNavigationController::handlePan(UIPanGestureRecognizer& recognizer) {
    // Single precision, as the drag is measured: exactly a fifth lies just
    // above 0.2 once widened.
    const float height = float(view()->bounds().size.height);
    const float moved = float(recognizer.translation(view().get()).y);
    // The share of the height dragged, kept within 0 and 1: 200 points down in a view 800 high
    // give 0.25, an upward drag gives 0. A view without height counts as no progress, which avoids
    // a division by zero.
    const double progress = height > 0 ? double(std::clamp(moved / height, 0.0f, 1.0f)) : 0.0;
    auto& interaction = *m_interactionController;
    switch (recognizer.state()) {
        case UIGestureRecognizerState::began:
            // Must precede dismiss, since interactionControllerForDismissal reads the flag to
            // decide whether the drag drives the animation.
            interaction.setHasStarted(true);
            dismiss(true);
            break;
        case UIGestureRecognizerState::changed:
            // Decided anew on each move, so dragging back up withdraws the decision. In a view 800
            // high, 160 points are enough and 159 are not.
            interaction.setShouldFinish(progress > 0.2);
            interaction.update(progress);
            break;
        case UIGestureRecognizerState::ended:
            // Cleared before the outcome, so that a later dismissal without a drag is not taken
            // for an interactive one.
            interaction.setHasStarted(false);
            if (interaction.shouldFinish())
                interaction.finish();
            else
                interaction.cancel();
            break;
        case UIGestureRecognizerState::cancelled:
            // An interrupted gesture runs back however far the drag had come.
            interaction.setHasStarted(false);
            interaction.cancel();
            break;
        default:
            break;
    }
}

// --- Audio and video ------------------------------------------------------------------------------

AVPreviewController::AVPreviewController(Foundation::URL fileUrl, std::string fileName,
                                         std::weak_ptr<PreviewDelegate> previewDelegate)
    : m_fileUrl(std::move(fileUrl)),
      m_fileName(std::move(fileName)),
      m_previewItem(std::make_shared<PreviewItem>(m_fileName, m_fileUrl)),
      m_previewDelegate(std::move(previewDelegate)) {
    // Reads the member, because the fileUrl parameter has already been moved from.
    setPlayer(std::make_shared<AVKit::AVPlayer>(m_fileUrl));
}

AVPreviewController::~AVPreviewController() = default;

std::string AVPreviewController::className() const {
    return "AVPreviewController";
}

std::vector<std::shared_ptr<UIAction>> AVPreviewController::previewActionItems() const {
    return plexora::previewActionItems(m_previewDelegate);
}

}  // namespace plexora
