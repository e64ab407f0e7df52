/*
 * Creates the interactor, router and presenter for one selection list and links them to a screen
 * made by one of the two factories. Ownership runs one way: the screen owns the presenter, which
 * owns the interactor and the router, while the links back to the screen are weak. The caller
 * therefore keeps the whole module alive by keeping the returned screen.
 */
#include "Form/SelectionList/SelectionRouter.h"

#include "Form/SelectionList/SelectionInteractor.h"
#include "Form/SelectionList/SelectionPresenter.h"
#include "Form/SelectionList/SelectionViewController.h"
#include "Form/SelectionList/ToggleSelectionViewController.h"

namespace plexora {

SelectionRouter::SelectionRouter() = default;
SelectionRouter::~SelectionRouter() = default;

// Must run before the screen loads its view: viewDidLoad reads the configuration from the
// presenter and asks it to load, and without a presenter it skips both.
void SelectionRouter::wire(const std::shared_ptr<SelectionScreen>& view, std::any source,
                           const SelectionModel& model, const SelectionConfiguration& configuration,
                           std::weak_ptr<SelectionModuleDelegate> delegate,
                           std::optional<std::string> title) {
    auto interactor = std::make_shared<SelectionInteractor>(model);
    auto router = std::make_shared<SelectionRouter>();
    auto presenter = std::make_shared<SelectionPresenter>(std::move(source), view, interactor, router,
                                                          configuration, std::move(title));
    presenter->setDelegate(std::move(delegate));
    view->setPresenter(presenter);
    // The interactor takes a weak pointer, since the presenter already owns it and a strong one
    // would form a cycle.
    interactor->setPresenter(presenter);
    router->m_viewController = view;
}

std::shared_ptr<SelectionViewController> SelectionRouter::plainStyleSelection(
    std::any source, const SelectionModel& model, const SelectionConfiguration& configuration,
    std::weak_ptr<SelectionModuleDelegate> delegate, std::optional<std::string> title) {
    // The table style is fixed at construction, so it is taken from the configuration here rather
    // than later through the presenter.
    auto view = UIKit::UIViewController::make<SelectionViewController>(configuration.tableStyle);
    wire(view, std::move(source), model, configuration, std::move(delegate), std::move(title));
    return view;
}

std::shared_ptr<ToggleSelectionViewController> SelectionRouter::toggleStyleSelection(
    std::any source, const SelectionModel& model, const SelectionConfiguration& configuration,
    std::weak_ptr<SelectionModuleDelegate> delegate, std::optional<std::string> title) {
    auto view = UIKit::UIViewController::make<ToggleSelectionViewController>(configuration.tableStyle);
    wire(view, std::move(source), model, configuration, std::move(delegate), std::move(title));
    return view;
}

}  // namespace plexora
