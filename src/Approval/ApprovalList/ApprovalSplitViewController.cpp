/*
 * Hosts the tablet layout: the approval list on the left and one task's summary on the right,
 * inside a child split controller. Both panes are filled in viewDidLoad, the right one with a
 * loading placeholder. openApprovalTask then replaces the summary whenever the presenter, a tapped
 * row or a removed record calls for it. The summary controller is kept in a field, so later calls
 * know what the pane last held.
 */
#include "Approval/ApprovalList/ApprovalSplitViewController.h"

#include "Approval/ApprovalList/ApprovalListViewController.h"
#include "Approval/ApprovalSummary/ApprovalSummaryRouter.h"
#include "Approval/ApprovalSummary/ipad/ApprovalSummaryIpadViewController.h"

#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/ParentNavigationController.h"
#include "Parent/ParentSplitViewController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UISplitViewController.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

// Both conditions are needed for regular: a tablet window narrowed to compact width counts as
// compact, and so does any device that is not a tablet.
ApprovalSplitViewController::Mode ApprovalSplitViewController::mode(const UITraitCollection& traitCollection) {
    return isPadIdiom() && traitCollection.horizontalSizeClass == UIUserInterfaceSizeClass::regular ? Mode::regular
                                                                                                     : Mode::compact;
}

// Both children are made here and not in viewDidLoad, because the router gives the list to the
// presenter as its view before this screen's view loads.
ApprovalSplitViewController::ApprovalSplitViewController()
    : m_approvalSplitViewController(UIViewController::make<ParentSplitViewController>()),
      m_approvalListViewController(UIViewController::make<ApprovalListViewController>()) {}

ApprovalSplitViewController::~ApprovalSplitViewController() = default;

// Creates the pane's controller on first use and keeps it. With a component it is a summary screen
// showing its loader, tagged so that openApprovalTask can tell it from a real summary; without one
// it is a plain controller.
const std::shared_ptr<UIViewController>& ApprovalSplitViewController::approvalSummaryController() {
    if (m_approvalSummaryController) return m_approvalSummaryController;
    if (m_component) {
        auto placeholder = UIViewController::make<ApprovalSummaryIpadViewController>();
        placeholder->view()->setTag(approvalSummarLoaderTag);
        placeholder->showContentLoader(std::nullopt, UIColor::clear());
        m_approvalSummaryController = placeholder;
    } else {
        m_approvalSummaryController = UIViewController::make<UIViewController>();
    }
    return m_approvalSummaryController;
}

void ApprovalSplitViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    m_viewMode = mode(traitCollection());
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    // The list needs its presenter and reserved bar items before its own view loads, since its
    // viewDidLoad reads them once. That is why they are handed over before the split controller
    // gets its panes.
    m_approvalListViewController->setPresenter(m_presenter);
    auto& listCarrier = holder(*m_approvalListViewController);
    listCarrier.setReservedCustomBarButtonItem(holder(*this).reservedCustomBarButtonItem());
    const auto& custom = listCarrier.reservedCustomBarButtonItem();
    listCarrier.setReservedLeftBarButtonItem(custom ? custom->getBarButtonItem() : nullptr);

    auto& split = *m_approvalSplitViewController;
    split.setPreferredDisplayMode(UISplitViewControllerDisplayMode::oneBesideSecondary);
    // UIKit's order for a child controller: add the child, add its view, then tell it that it has
    // moved.
    addChild(m_approvalSplitViewController);
    view()->addSubview(split.view());
    fillSuperView(*split.view());
    split.didMove(this);
    split.setViewControllers({UIViewController::make<ParentNavigationController>(m_approvalListViewController),
                              UIViewController::make<ParentNavigationController>(approvalSummaryController())});
}

void ApprovalSplitViewController::viewWillTransition(CGSize size, UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    m_viewMode = mode(traitCollection());
}

// With a component and a task, builds that task's summary and puts it in the pane. Without a task,
// as when the first list is empty, the placeholder stays and only its loader ends.
void ApprovalSplitViewController::openApprovalTask(const std::optional<RR::ApprovalTask>& task) {
    if (m_component && task) {
        const auto& current = approvalSummaryController();
        auto summary =
            ApprovalSummaryRouter::createModule(task->form.linkName, task->recordID, task->approvalID, *m_component);
        // current refers to the field m_approvalSummaryController itself, so the navigation and
        // the placeholder test must be read before the field is assigned; afterwards current would
        // mean the new summary.
        auto navigation = current->navigationController();
        // isViewLoaded is asked first because view() would load the view just to read its tag.
        const bool placeholder = current->isViewLoaded() && current->view()->tag() == approvalSummarLoaderTag;
        m_approvalSummaryController = summary;
        if (placeholder && navigation && m_viewMode == Mode::compact) {
            // In compact width the placeholder's navigation stays and only its root is exchanged.
            // In the other cases the summary comes in a new navigation controller, shown as the
            // detail pane.
            navigation->setViewControllers({summary}, false);
        } else {
            m_approvalSplitViewController->showDetailViewController(
                UIViewController::make<ParentNavigationController>(summary), nullptr);
        }
        return;
    }
    auto empty = std::dynamic_pointer_cast<ApprovalSummaryIpadViewController>(approvalSummaryController());
    // A plain controller, made when there was no component, fails the cast and is left as it is.
    if (!empty) return;
    empty->hideAllLoader();
    // Already the root of the summary pane's navigation: it shows as it is.
    if (empty->navigationController()) return;
    m_approvalSplitViewController->showDetailViewController(UIViewController::make<ParentNavigationController>(empty),
                                                            nullptr);
}

}  // namespace plexora
