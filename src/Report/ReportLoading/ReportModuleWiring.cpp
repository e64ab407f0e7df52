/*
 * Keeps the delegate, embed properties and parent router given by a module's builder and hands
 * them to the shared presenter code on request, holding delegate and router weakly so that the
 * report doesn't keep its surroundings alive.
 */
#include "Report/ReportLoading/ReportModuleWiring.h"

#include "Report/ReportLoading/ReportURLRouter.h"

#include "Placeholder/ModuleArguments.h"

#include <utility>

namespace plexora {

ReportModuleWiring::~ReportModuleWiring() = default;

void ReportModuleWiring::setParentRouter(std::weak_ptr<URLRouterProtocol> router) {
    // Copied before the next line moves the router away.
    m_parentRouter = router;
    m_parentReportRouter = ReportParentRouter::over(std::move(router));
}

void ReportModuleWiring::wire(const ReportModuleArguments& arguments) {
    setDelegate(arguments.delegate);
    setParentRouter(arguments.parentRouter);
    setEmbedProperties(arguments.embedProperties);
}

std::shared_ptr<ReportRouterProtocol> ReportModuleWiring::parentRouter() const {
    return ReportParentRouter::whileLive(m_parentReportRouter);
}

std::shared_ptr<ReportModuleUpdateDelegate> ReportModuleWiring::delegate() const {
    // Null when the delegate is gone or doesn't also implement the update interface.
    return std::dynamic_pointer_cast<ReportModuleUpdateDelegate>(m_delegate.lock());
}

}  // namespace plexora
