#pragma once
// Builds the HTML page module (screen, presenter, interactor, router), runs
// the page's open-URL tasks from its screen and previews the PDF the page
// exported. The module is registered for HTML page components.

#include "Alert/URLRouterProtocol.h"
#include "Html/HtmlPageViewController.h"

#include "QuickLook/QLPreviewController.h"
#include "RIRavaRodidirov/Component.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

struct ReportModuleArguments;

class HtmlPageRouter final : public URLRouterProtocol,
                             public QuickLook::QLPreviewControllerDataSource,
                             public std::enable_shared_from_this<HtmlPageRouter> {
public:
    ~HtmlPageRouter() override;

    static std::shared_ptr<HtmlPageViewController> createModule(
        const RIRavaRodidirov::Component& component, std::optional<std::string> dspString,
        std::optional<UIKit::UIColor> dspBackgroudColor, HtmlPageAction action,
        std::weak_ptr<URLRouterProtocol> parentRouterProtocol, std::optional<std::string> fontUrlCss);
    static std::shared_ptr<UIKit::UIViewController> createModule(const ReportModuleArguments& arguments);

    UIKit::UIViewController* viewController() override { return m_viewController.lock().get(); }
    std::shared_ptr<URLRouterProtocol> sharedURLRouter() override { return shared_from_this(); }
    // The PDF the page last exported, for the preview.
    const std::string& qlFilePathUrl() const { return m_qlFilePathUrl; }
    void setQlFilePathUrl(std::string path) { m_qlFilePathUrl = std::move(path); }
    // The exported PDF, full screen, over the module's screen.
    void presentPreview();

    // One item: the exported PDF.
    long numberOfPreviewItems(QuickLook::QLPreviewController&) override { return 1; }
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController&, long) override;

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::string m_qlFilePathUrl;
};

void registerHtmlPageModule();

}  // namespace plexora
