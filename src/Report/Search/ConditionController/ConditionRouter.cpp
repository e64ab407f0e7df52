/*
 * Wires up the condition module and opens its operator list. The screen is given the presenter,
 * the presenter holds the router, and the router points back to the screen weakly, so the three do
 * not keep each other alive.
 */
#include "Report/Search/ConditionController/ConditionRouter.h"

#include "Form/SelectionList/SelectionRouter.h"
#include "Form/SelectionList/SelectionViewController.h"
#include "Report/Search/ConditionController/ConditionPresenter.h"
#include "Report/Search/ConditionController/ConditionViewController.h"
#include "Utilities/Translator.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

ConditionRouter::~ConditionRouter() = default;

std::shared_ptr<UIKit::UIViewController> ConditionRouter::createModuleWithSearchColumn(
    const RR::SearchableColumn& searchColumn, const std::optional<RR::SearchableColumn>& superColumn,
    const std::optional<std::vector<RR::SearchOperator>>& overrideOperatorList,
    std::weak_ptr<ConditionModuleDelegate> delegate, RR::ColumnAccessType accessType) {
    auto screen = UIKit::UIViewController::make<ConditionViewController>();
    auto router = std::make_shared<ConditionRouter>();
    auto presenter =
        std::make_shared<ConditionPresenter>(std::static_pointer_cast<ConditionViewProtocol>(screen), router,
                                             searchColumn, superColumn, overrideOperatorList, accessType);
    presenter->delegate = std::move(delegate);
    // The router and the caller get no hold on the presenter, so it lives on after this function
    // only through the screen.
    screen->setPresenter(presenter);
    // Without this link the router could not find a navigation controller and the operator list
    // would not open.
    router->m_viewController = screen;
    return screen;
}

void ConditionRouter::presentOperatorSelectionController(const SelectionModel& model,
                                                         const SelectionConfiguration& configuration,
                                                         std::weak_ptr<SelectionModuleDelegate> delegate) {
    // The empty any is the source of the selection; the presenter's didApply ignores it.
    auto list = SelectionRouter::plainStyleSelection(std::any(), model, configuration, std::move(delegate),
                                                     KQLocalizedString("form.rule.label.operator"));
    auto screen = m_viewController.lock();
    auto navigation = screen ? screen->navigationController() : nullptr;
    // If the screen is gone or sits in no navigation controller, the list is dropped silently.
    if (navigation) navigation->pushViewController(list, true);
}

}  // namespace plexora
