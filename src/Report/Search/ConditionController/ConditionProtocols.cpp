/*
 * Defines the virtual destructors of the condition module's interfaces out of line, so that they
 * are compiled here rather than in each includer.
 */
#include "Report/Search/ConditionController/ConditionProtocols.h"

#include "Report/Search/ConditionController/ConditionModuleDelegate.h"

namespace plexora {

ConditionViewProtocol::~ConditionViewProtocol() = default;
ConditionPresenterProtocol::~ConditionPresenterProtocol() = default;
ConditionRouterProtocol::~ConditionRouterProtocol() = default;
ConditionModuleDelegate::~ConditionModuleDelegate() = default;

}  // namespace plexora
