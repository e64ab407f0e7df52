#include "Report/QuickView/ReportModules.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Report/QuickView/QuickViewRouter.h"

namespace plexora {

void registerReportModules() {
    using Builder = ModuleRegistry::Builder<ReportModuleArguments>;
    ModuleRegistry::registerModule(ScreenModule::report, Builder(&QuickViewRouter::createReportModule));
    ModuleRegistry::registerModule(ScreenModule::iPadReport,
                                   Builder(&QuickViewRouter::createiPadReportModule));
}

}  // namespace plexora
