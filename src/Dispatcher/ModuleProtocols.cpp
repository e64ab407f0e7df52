/*
 * Defines the protocols' destructors, which are virtual so that a delegate can be destroyed
 * through any of these base types.
 */
#include "Dispatcher/ModuleProtocols.h"

namespace plexora {

ComponentUIDelegate::~ComponentUIDelegate() = default;
ComponentUIConfirmingProtocol::~ComponentUIConfirmingProtocol() = default;
FormModuleDelegate::~FormModuleDelegate() = default;
ReportModuleDelegate::~ReportModuleDelegate() = default;
SectionListNotificationProtocol::~SectionListNotificationProtocol() = default;

}  // namespace plexora
