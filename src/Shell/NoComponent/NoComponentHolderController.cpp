/*
 * Embeds the no-component screen in a navigation controller that fills this container, and hands
 * the container's reserved bar item down to it. Each time the container is about to appear it
 * records its application as the last state. Reloads go to the screen's presenter, while a new
 * layout goes through SectionListUtil with this container as the one to change.
 */
#include "Shell/NoComponent/NoComponentHolderController.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "Shell/ComponentList/ComponentsListViewDataSource.h"
#include "Shell/NoComponent/NoComponentController.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"

#include "UIKit/UINavigationItem.h"

namespace plexora {

NoComponentHolderController::NoComponentHolderController(
    std::shared_ptr<NoComponentController> noComponentController, RIRavaRodidirov::Application application,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo)
    : ShellEnvironmentHandler(environmentInfo),
      m_noComponentController(std::move(noComponentController)),
      m_application(std::move(application)) {}

NoComponentHolderController::~NoComponentHolderController() = default;

void NoComponentHolderController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(m_noComponentController);
    navigation->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    // UIKit's containment order: the child is added first, then its view, and didMove closes the
    // sequence.
    addChild(navigation);
    view()->addSubview(navigation->view());
    navigation->didMove(this);
    fillSuperView(*navigation->view());
    // The item is reserved on the container, but the bar belongs to the inner screen, so it is
    // copied to that screen's carrier. With no item, the carrier's left item becomes null and the
    // screen keeps its home item.
    auto item = holder(*this).reservedCustomBarButtonItem();
    InstanceCarrier& carrier = holder(*m_noComponentController);
    carrier.setReservedCustomBarButtonItem(item);
    carrier.setReservedLeftBarButtonItem(item ? item->getBarButtonItem() : nullptr);
    // Set directly as well, because the screen may have loaded its view during the embedding,
    // before its carrier held the item.
    if (item) m_noComponentController->navigationItem().setLeftBarButtonItem(carrier.reservedLeftBarButtonItem());
    m_noComponentController->setTitle(applicationTitle(m_application));
    setParentEnvironmentInfo(*this, getEnvironmentInfo());
}

void NoComponentHolderController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    recordLastState(m_application, getEnvironmentInfo());
}

void NoComponentHolderController::changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) {
    SectionListUtil::changeInSectionController(viewController, sharedController());
}

void NoComponentHolderController::reloadView() {
    const auto& presenter = m_noComponentController->presenter();
    // A module built without an interactor has nothing to fetch with, so the reload is then
    // skipped.
    if (presenter && presenter->hasInteractor()) presenter->fetchSectionList(getEnvironmentInfo(), false);
}

std::string NoComponentHolderController::className() const { return "NoComponentHolderController"; }

}  // namespace plexora
