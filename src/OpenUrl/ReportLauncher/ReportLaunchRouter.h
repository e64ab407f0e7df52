#pragma once
// Builds the report launcher's module and swaps the real report screen in
// for the launcher once the report's view has arrived.

#include "OpenUrl/ReportLauncher/ReportLaunchProtocols.h"

#include "Foundation/NotificationCenter.h"
#include "OMLKit/EmbedProperties.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>

namespace plexora {

class ComponentUIDelegate;
class SectionListNotificationProtocol;
class URLRouterProtocol;
struct ReportModuleArguments;

class ReportLaunchRouter final : public ReportLaunchRouterProtocol {
public:
    ReportLaunchRouter();
    ~ReportLaunchRouter() override;

    // The launcher for the arguments' component; a placeholder without one.
    static std::shared_ptr<UIKit::UIViewController> createModule(const ReportModuleArguments& arguments);

    void pushRespective(const RIRavaRodidirov::ComponentData& componentData) override;

    UIKit::UIViewController* viewController() const { return m_viewController.lock().get(); }

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    Foundation::AnyObject m_moduleDelegate;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::weak_ptr<URLRouterProtocol> m_parentURLRouterProtocol;
    std::weak_ptr<SectionListNotificationProtocol> m_notificationProtocol;
};

// Registers the launcher in the module registry.
void registerReportLaunchModule();

}  // namespace plexora
