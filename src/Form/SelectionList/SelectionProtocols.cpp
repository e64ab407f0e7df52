/*
 * Defines the protocols' virtual destructors in one place, so that an object held through a
 * protocol pointer is destroyed as its concrete type.
 */
#include "Form/SelectionList/SelectionProtocols.h"

namespace plexora {

SelectionViewProtocol::~SelectionViewProtocol() = default;
SelectionPresenterProtocol::~SelectionPresenterProtocol() = default;
SelectionInteractorInputProtocol::~SelectionInteractorInputProtocol() = default;
SelectionInteractorOutputProtocol::~SelectionInteractorOutputProtocol() = default;
SelectionRouterProtocol::~SelectionRouterProtocol() = default;
SelectionModuleDelegate::~SelectionModuleDelegate() = default;

}  // namespace plexora
