#include "Utilities/SDKApphandler.h"

namespace plexora {

AnalyticsService::~AnalyticsService() = default;
void AnalyticsService::sectionListFetchWillStart(const std::string&) {}
void AnalyticsService::sectionListFetchDidFinish(const std::string&) {}
void AnalyticsService::sectionListFetchDidFail(const std::string&) {}
void AnalyticsService::pageFetchWillStart(const std::string&) {}
void AnalyticsService::pageFetchDidFinish(const std::string&) {}
void AnalyticsService::pageFetchDidFail(const std::string&) {}

AppHandlerProtocol::~AppHandlerProtocol() = default;

AppHandler& AppHandler::shared() {
    // Made once, never torn down: loaders may call it while the process ends.
    static AppHandler* const handler = new AppHandler();
    return *handler;
}

}  // namespace plexora
