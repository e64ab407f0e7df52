#pragma once
// Builds the HTML page module (screen, presenter, interactor, router) and
// runs the page's open-URL tasks from its screen. The module is registered
// for HTML page components.

#include "Alert/URLRouterProtocol.h"
#include "Html/HtmlPageViewController.h"

#include "RIRavaRodidirov/Component.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

struct ReportModuleArguments;

class HtmlPageRouter final : public URLRouterProtocol {
public:
    ~HtmlPageRouter() override;

    static std::shared_ptr<HtmlPageViewController> createModule(
        const RIRavaRodidirov::Component& component, std::optional<std::string> dspString,
        std::optional<UIKit::UIColor> dspBackgroudColor, HtmlPageAction action,
        std::weak_ptr<URLRouterProtocol> parentRouterProtocol, std::optional<std::string> fontUrlCss);
    static std::shared_ptr<UIKit::UIViewController> createModule(const ReportModuleArguments& arguments);

    UIKit::UIViewController* viewController() override { return m_viewController.lock().get(); }
    // The PDF the page last exported, for the preview.
    const std::string& qlFilePathUrl() const { return m_qlFilePathUrl; }
    void setQlFilePathUrl(std::string path) { m_qlFilePathUrl = std::move(path); }

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::string m_qlFilePathUrl;
};

void registerHtmlPageModule();

}  // namespace plexora
