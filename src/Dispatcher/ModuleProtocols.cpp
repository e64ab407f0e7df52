#include "Dispatcher/ModuleProtocols.h"

namespace plexora {

URLRouterProtocol::~URLRouterProtocol() = default;
ComponentUIDelegate::~ComponentUIDelegate() = default;
FormModuleDelegate::~FormModuleDelegate() = default;
ReportModuleDelegate::~ReportModuleDelegate() = default;
SectionListNotificationProtocol::~SectionListNotificationProtocol() = default;

}  // namespace plexora
