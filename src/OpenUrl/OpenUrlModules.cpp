/*
 * Connects the open-URL layer at start-up: it sets the handling shared by routers and installs the
 * builders for application and component tasks.
 */
#include "OpenUrl/OpenUrlModules.h"

#include "OpenUrl/OpenURLUtil.h"
#include "OpenUrl/OpenUrlManager.h"
#include "OpenUrl/URLRouterHandling.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

void registerOpenUrlModules() {
    URLRouterProtocol::setHandling(std::make_shared<URLRouterHandling>());
    OpenUrlTaskBuilders::install(
        RR::OpenUrlType::Tag::application, [](const RR::OpenUrlTask& task, OpenUrlManager& manager,
                                              const RR::OptionalEnvironmentInfo& environmentInfo) {
            // The dereference relies on build() picking this builder by the task's tag, so the
            // payload is an ApplicationInfo.
            const auto info = *task.type.as<RR::ApplicationInfo>();
            auto runner = manager.shared_from_this();
            // The controller is made only after the application lookup succeeds; its value is not
            // used here. The captures are copies because environmentInfo may refer to a caller's
            // temporary, and runner keeps the manager alive meanwhile.
            return OpenUrlScreenBuild(OpenURLUtil::rawApplication(info).then(
                [info, task, runner, environmentInfo](const RR::Application&) {
                    return OpenURLUtil::appLicationController(info, task, runner, environmentInfo);
                }));
        });
    OpenUrlTaskBuilders::install(
        RR::OpenUrlType::Tag::component, [](const RR::OpenUrlTask& task, OpenUrlManager& manager,
                                            const RR::OptionalEnvironmentInfo& environmentInfo) {
            return OpenUrlScreenBuild(OpenURLUtil::componentController(
                *task.type.as<RR::ComponentInfo>(), manager.shared_from_this(), environmentInfo));
        });
}

}  // namespace plexora
