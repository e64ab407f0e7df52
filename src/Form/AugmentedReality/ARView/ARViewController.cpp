/*
 * Sets up the AR viewer around its data source, which answers for the mode and the tags.
 * Construction only stores what it is given. didMake() then connects the data source to the viewer
 * and the host's delegate and prepares the animator, and viewDidLoad() starts the data source. The
 * animator is created on first use and reports to that same data source.
 */
#include "Form/AugmentedReality/ARView/ARViewController.h"

#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "Presentation/ExpandCollapseAnimator.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

ARViewControllerDelegate::~ARViewControllerDelegate() = default;
void ARViewControllerDelegate::arViewControllerDidSelectModel(ARViewController&,
                                                              const RIRavaRodidirov::ARModel&,
                                                              const std::vector<RIRavaRodidirov::ARTag>&) {}

ARViewController::ARViewController(std::vector<RIRavaRodidirov::ARSet> sets,
                                   std::optional<RIRavaRodidirov::ARModel> model, ARViewMode viewMode,
                                   bool shouldAnnotate, std::weak_ptr<ARViewControllerDelegate> delegate,
                                   std::weak_ptr<UIKit::UIView> embeddedView,
                                   std::weak_ptr<UIKit::UIViewController> embeddedViewController,
                                   std::optional<ARUserInfo> userInfo)
    : m_dataSource(
          std::make_shared<ARViewDataSource>(std::move(sets), std::move(model), viewMode, shouldAnnotate)),
      m_delegate(std::move(delegate)),
      m_userInfo(std::move(userInfo)),
      m_embeddedView(std::move(embeddedView)),
      m_embeddedViewController(std::move(embeddedViewController)) {}

// With no sets given, the model is all the data source has to work from.
ARViewController::ARViewController(RIRavaRodidirov::ARModel model, ARViewMode viewMode, bool shouldAnnotate,
                                   std::weak_ptr<ARViewControllerDelegate> delegate,
                                   std::weak_ptr<UIKit::UIView> embeddedView,
                                   std::weak_ptr<UIKit::UIViewController> embeddedViewController,
                                   std::optional<ARUserInfo> userInfo)
    : ARViewController({}, std::optional(std::move(model)), viewMode, shouldAnnotate, std::move(delegate),
                       std::move(embeddedView), std::move(embeddedViewController), std::move(userInfo)) {}

ARViewController::~ARViewController() = default;

// This wiring needs a shared pointer to the viewer, which does not exist yet while the constructor
// runs. The viewer and delegate are set before the animator is touched, because collapsing may
// load the view, and viewDidLoad() starts the data source.
void ARViewController::didMake() {
    ParentViewController::didMake();
    m_dataSource->setViewController(std::static_pointer_cast<ARViewController>(sharedController()));
    m_dataSource->setViewDelegate(m_delegate);
    auto& wired = animator();
    wired.setEmbeddedView(m_embeddedView);
    wired.setEmbeddedViewController(m_embeddedViewController);
    // Embedded: the viewer's view goes into the host view at once.
    if (wired.embeddedView()) wired.collapse();
}

// What moves is decided once, at the first call: the navigation controller if the viewer has one
// by then, else the viewer itself. Later calls return the same animator and do not look again.
ExpandCollapseAnimator& ARViewController::animator() {
    if (!m_animator) {
        std::shared_ptr<UIKit::UIViewController> moving = navigationController();
        if (!moving) moving = sharedController();
        m_animator = std::make_shared<ExpandCollapseAnimator>(moving);
        m_animator->setDelegate(m_dataSource);
    }
    return *m_animator;
}

ARViewMode ARViewController::viewMode() const {
    return m_dataSource->viewMode();
}
bool ARViewController::shouldAnnotate() const {
    return m_dataSource->shouldAnnotate();
}
const std::vector<RIRavaRodidirov::ARTag>& ARViewController::tags() const {
    // The reference leads to the tag manager's own tags, so a caller that needs them fixed while
    // editing goes on should take a copy.
    return m_dataSource->tagManager().tags();
}

void ARViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(FormARColorConstants::arModelBgColor());
    // Comes last, so that anything the data source shows finds the view loaded and its background
    // set.
    m_dataSource->initiate();
}

void ARViewController::showContentLoader(const std::optional<std::string>& message,
                                         const std::optional<UIKit::UIColor>& bgColor) {
    // Removing the previous loader first keeps repeated calls from stacking loaders.
    hideContentLoader();
    auto loader = UIKit::UIViewController::make<ContentLoadingController>(true);
    loader->slowNetThresoldValue = 8.0;
    // UIKit's containment order: the child is added, its view goes into the hierarchy, then it is
    // told that it has moved.
    addChild(loader);
    view()->addSubview(loader->view());
    loader->didMove(this);
    // Needs the loader's view to be in the parent's view already, as layout against the parent
    // requires a shared hierarchy.
    fillParentSafeArea(*loader);
    loader->view()->setBackgroundColor(bgColor);
    loader->setContentMessage(message);
    view()->sendSubviewToBack(loader->view().get());
}

}  // namespace plexora
