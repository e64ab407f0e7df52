/*
 * Wires one approval summary screen to its data and opens the action screen from it. createModule
 * links the screen, presenter, interactor and router; the presenter asks for a fetch, and the
 * result comes back through it to the view. The links back towards the screen are weak, so an
 * answer that arrives after the screen is gone is dropped. The free functions translate between
 * action types, their localised titles and the statuses they stand for.
 */
#include "Approval/ApprovalSummary/ApprovalSummaryRouter.h"

#include "Approval/ApprovalActionController/ApproverActionViewController.h"
#include "Approval/ApprovalList/ApprovalSplitViewController.h"
#include "Approval/ApprovalSummary/ipad/ApprovalSummaryIpadViewController.h"
#include "Approval/ApprovalSummary/iphone/ApprovalSummaryIphoneViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Parent/ParentNavigationController.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UISplitViewController.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

std::string title(ApprovalActionType type) {
    return KQLocalizedString(type == ApprovalActionType::review ? "approval.message.review"
                                                                : "approval.message.recall");
}

// Compares with titles localised at the time of the call, so a title made under another language
// may match neither and come back as review.
ApprovalActionType approvalActionType(const std::string& text) {
    // The second test matters only when both keys translate to the same text; review then wins.
    if (text == title(ApprovalActionType::recall) && text != title(ApprovalActionType::review))
        return ApprovalActionType::recall;
    return ApprovalActionType::review;
}

std::vector<RR::ApprovalStatus> statuses(ApprovalActionType type) {
    if (type == ApprovalActionType::recall) return {RR::ApprovalStatus::recall};
    return {RR::ApprovalStatus::approve, RR::ApprovalStatus::reject};
}

std::vector<ApprovalActionType> offeredActionTypes(const RR::ApprovalSummary& summary) {
    if (summary.componentType != RR::ComponentType::pendingApprovals) return {};
    // True when at least one button has one of the wanted statuses. Buttons for approve, reject
    // and recall thus give two types, recall and review, and a lone reject is enough for review.
    const auto has = [&](std::initializer_list<RR::ApprovalStatus> wanted) {
        return std::any_of(summary.buttons.begin(), summary.buttons.end(), [&](const RR::ApprovalButton& button) {
            return std::find(wanted.begin(), wanted.end(), button.action) != wanted.end();
        });
    };
    std::vector<ApprovalActionType> types;
    if (has({RR::ApprovalStatus::recall})) types.push_back(ApprovalActionType::recall);
    if (has({RR::ApprovalStatus::approve, RR::ApprovalStatus::reject})) types.push_back(ApprovalActionType::review);
    return types;
}

ApprovalSummaryInteractorOutputProtocol::~ApprovalSummaryInteractorOutputProtocol() = default;
ApprovalSummaryPresenterProtcol::~ApprovalSummaryPresenterProtcol() = default;

ApprovalSummaryInteractor::ApprovalSummaryInteractor(std::string formLinkname, std::string recordID,
                                                     std::string approvalID, RR::Component component)
    : m_recordID(std::move(recordID)),
      m_approvalID(std::move(approvalID)),
      m_component(std::move(component)),
      m_formLinkname(std::move(formLinkname)) {}

ApprovalSummaryInteractor::~ApprovalSummaryInteractor() = default;

void ApprovalSummaryInteractor::fetchApprovalSummary() {
    // The request holds the interactor only weakly and so does not keep it alive. This needs an
    // interactor owned by a shared_ptr, as createModule makes it; otherwise the pointer is empty
    // and the answer is dropped.
    std::weak_ptr<ApprovalSummaryInteractor> weak = weak_from_this();
    RR::KQApprovalAPIService::fetchApprovalSummary(
        m_formLinkname, m_recordID, m_approvalID, m_component, [weak](RR::Result<RR::ApprovalSummary> result) {
            auto self = weak.lock();
            // Both the interactor and its output must still exist. The locked pointers keep them
            // alive until the result has been delivered.
            auto output = self ? self->m_interactorOutput.lock() : nullptr;
            if (!output) return;
            if (result) {
                output->load(*result);
            } else {
                output->load(result.error());
            }
        });
}

ApprovalSummaryPresenter::ApprovalSummaryPresenter(std::weak_ptr<ApprovalSummaryViewProtocol> view,
                                                   std::shared_ptr<ApprovalSummaryRouter> router,
                                                   std::shared_ptr<ApprovalSummaryInteractor> interactor)
    : m_interactorInput(std::move(interactor)), m_view(std::move(view)), m_router(std::move(router)) {}

ApprovalSummaryPresenter::~ApprovalSummaryPresenter() = default;

void ApprovalSummaryPresenter::summaryViewDidLoad() {
    // The loader goes up before the fetch starts, so that even an immediate answer finds it there
    // to hide.
    if (auto view = m_view.lock()) view->showSummaryLoader();
    m_interactorInput->fetchApprovalSummary();
}

void ApprovalSummaryPresenter::load(const RR::ApprovalSummary& approvalSummary) {
    auto view = m_view.lock();
    if (!view) return;
    // Hiding comes first because the view may put up a message of its own while loading, such as
    // the one for an empty summary, and a later hide could take it down again.
    view->hideSummaryLoaders();
    view->load(approvalSummary);
}

void ApprovalSummaryPresenter::load(const Base::Error& error) {
    auto view = m_view.lock();
    if (!view) return;
    // Same order as for a result: the view shows the error after this, and hiding later could
    // remove it.
    view->hideSummaryLoaders();
    view->load(error);
}

ApprovalSummaryRouter::ApprovalSummaryRouter() = default;
ApprovalSummaryRouter::~ApprovalSummaryRouter() = default;

std::shared_ptr<UIViewController> ApprovalSummaryRouter::createModule(const std::string& formLinkName,
                                                                      const std::string& recordID,
                                                                      const std::string& approvalID,
                                                                      const RR::Component& component) {
    // One object under two types: the screen to return and navigate from, and the view role the
    // presenter talks to.
    std::shared_ptr<UIViewController> screen;
    std::shared_ptr<ApprovalSummaryViewProtocol> view;
    if (isPadIdiom()) {
        auto pad = UIViewController::make<ApprovalSummaryIpadViewController>();
        screen = pad;
        view = pad;
    } else {
        auto phone = UIViewController::make<ApprovalSummaryIphoneViewController>();
        screen = phone;
        view = phone;
    }
    auto interactor = std::make_shared<ApprovalSummaryInteractor>(formLinkName, recordID, approvalID, component);
    auto router = std::make_shared<ApprovalSummaryRouter>();
    auto presenter = std::make_shared<ApprovalSummaryPresenter>(view, router, interactor);
    // The screen's hold on the presenter keeps the module alive once the locals here end. The
    // presenter owns the router and the interactor, and their pointers back are weak, so no
    // ownership cycle forms.
    view->setPresenter(presenter);
    router->m_viewController = screen;
    router->m_summaryView = view;
    // Connected last because the presenter needs the interactor for its own construction. Without
    // this link fetchApprovalSummary would find no output and drop each answer.
    interactor->setInteractorOutput(presenter);
    return screen;
}

UIModalPresentationStyle ApprovalSummaryRouter::adaptivePresentationStyle(UIPresentationController&,
                                                                          const UITraitCollection&) {
    return UIModalPresentationStyle::fullScreen;
}

void ApprovalSummaryRouter::openActionView(const std::vector<RR::ApprovalStatus>& statuses,
                                           const RR::ApprovalSummary& summary, const std::string& title) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    // On a phone the action screen gets neither a split screen nor a summary view, and nothing
    // opens if the summary is not on a navigation stack.
    if (!isPadIdiom()) {
        auto action = UIViewController::make<ApproverActionViewController>(summary, statuses, nullptr, nullptr);
        action->setTitle(title);
        if (auto navigation = screen->navigationController()) navigation->pushViewController(action, true);
        return;
    }
    // The split view is a child of the approval split screen, hence the look at its parent. This
    // stays null when the summary is shown outside such a screen.
    std::shared_ptr<ApprovalSplitViewController> split;
    if (auto splitView = screen->splitViewController())
        split = std::dynamic_pointer_cast<ApprovalSplitViewController>(splitView->parent());
    auto parentView = m_summaryView.lock();
    auto action = UIViewController::make<ApproverActionViewController>(summary, statuses, split, parentView);
    action->setTitle(title);
    // Wrapped in a navigation controller so that the title has a bar to appear in.
    auto navigation = UIViewController::make<ParentNavigationController>(action);
    // Must precede the request for the popover controller below, which UIKit provides only for the
    // popover style.
    navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
    // Presenting from the split screen, where there is one, centres the popover over both panes
    // instead of the summary alone.
    std::shared_ptr<UIViewController> presenting = split ? std::shared_ptr<UIViewController>(split) : screen;
    if (auto popover = navigation->popoverPresentationController()) {
        // Makes this router answer adaptivePresentationStyle. The reference is weak, so the router
        // has to be owned by a shared_ptr elsewhere, which the presenter sees to.
        popover->setDelegate(std::weak_ptr<UIAdaptivePresentationControllerDelegate>(weak_from_this()));
        // No arrow direction is allowed, and the source rect is an empty one in the middle, so the
        // popover sits centred without an arrow. For bounds of 1024 by 768 from the origin, that
        // point is 512, 384.
        popover->setPermittedArrowDirections(UIPopoverArrowDirection(0));
        const auto bounds = presenting->view()->bounds();
        popover->setSourceView(presenting->view());
        popover->setSourceRect(CGRect{bounds.midX(), bounds.midY(), 0, 0});
    }
    presenting->present(navigation, true);
}

}  // namespace plexora
