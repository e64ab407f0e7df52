/*
 * Builds an HTML page module and serves the preview of its exported PDF. createModule makes the
 * interactor, router and screen first because the presenter takes all three, then sets the links
 * back to the screen and the presenter. The caller receives the screen, which keeps the presenter
 * and, through it, the other parts.
 */
#include "Html/HtmlPageRouter.h"

#include "Html/HtmlPageInteractor.h"
#include "Html/HtmlPagePresenter.h"
#include "Html/PDFGenerator.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"

namespace plexora {

HtmlPageRouter::~HtmlPageRouter() = default;

// The index is ignored because numberOfPreviewItems answers 1. The path is read at the time of the
// call, so it must be set before the preview is shown.
std::shared_ptr<QuickLook::QLPreviewItem> HtmlPageRouter::previewItem(QuickLook::QLPreviewController&, long) {
    return PDFGenerator::previewItem(m_qlFilePathUrl);
}

void HtmlPageRouter::presentPreview() {
    // The router holds its screen weakly: with the screen gone, no preview opens.
    if (auto screen = m_viewController.lock()) PDFGenerator::presentPreview(*screen, weak_from_this());
}

std::shared_ptr<HtmlPageViewController> HtmlPageRouter::createModule(
    const RIRavaRodidirov::Component& component, std::optional<std::string> dspString,
    std::optional<UIKit::UIColor> dspBackgroudColor, HtmlPageAction action,
    std::weak_ptr<URLRouterProtocol> parentRouterProtocol, std::optional<std::string> fontUrlCss) {
    auto interactor =
        std::make_shared<HtmlPageInteractor>(component, std::move(dspString), std::move(fontUrlCss));
    auto router = std::make_shared<HtmlPageRouter>();
    auto screen = UIKit::UIViewController::make<HtmlPageViewController>(component, std::move(action),
                                                                        dspBackgroudColor);
    auto presenter =
        std::make_shared<HtmlPagePresenter>(screen, interactor, router, std::move(parentRouterProtocol));
    screen->setPresenter(presenter);
    router->m_viewController = screen;
    interactor->setOutput(presenter);
    return screen;
}

std::shared_ptr<UIKit::UIViewController> HtmlPageRouter::createModule(
    const ReportModuleArguments& arguments) {
    // Without a component there is no page to build, so the caller gets a placeholder screen
    // naming the module instead of null.
    if (!arguments.component) {
        return UIKit::UIViewController::make<UnavailableScreenViewController>(
            std::string(ModuleRegistry::routerName(ScreenModule::htmlPage)) + ": no component");
    }
    return createModule(*arguments.component, std::nullopt, std::nullopt,
                        HtmlPageAction{arguments.action, {}}, arguments.parentRouter, std::nullopt);
}

void registerHtmlPageModule() {
    ModuleRegistry::registerModule(
        ScreenModule::htmlPage, ModuleRegistry::Builder<ReportModuleArguments>(
                                    [](const ReportModuleArguments& arguments) -> ModuleRegistry::ScreenPtr {
                                        return HtmlPageRouter::createModule(arguments);
                                    }));
}

}  // namespace plexora
