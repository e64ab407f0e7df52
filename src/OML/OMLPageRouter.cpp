/*
 * Wires the page's parts together in createModule and then serves as the single place from which
 * other screens are presented. The router refers to its screen weakly, so each presenting method
 * first locks that reference and presents nothing once the screen is gone. Print and PDF jobs for
 * a scroll view run through a manager kept in a member, while single snippets go straight to
 * PDFGenerator. A generated file ends in open(), which stores the path that previewItem() later
 * hands to the preview. registerOMLPageModules() has to run before charts can open.
 */
#include "OML/OMLPageRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Gauge/GaugeViewController.h"
#include "Html/PDFGenerator.h"
#include "Html/View/WebView.h"
#include "OML/Charts/ChartsViewController.h"
#include "OML/OMLPageInteractor.h"
#include "OML/OMLPagePresenter.h"
#include "OML/OMLPageViewController.h"
#include "OML/PrintPdfManager.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"

namespace plexora {

namespace {

// A function-local static is built on first use, so installing a factory does not depend on the
// order in which other globals are initialised. It starts empty, which presentChart() checks for.
OMLPageRouter::ChartScreenFactory& chartScreenFactory() {
    static OMLPageRouter::ChartScreenFactory factory;
    return factory;
}

}  // namespace

OMLPageRouter::~OMLPageRouter() = default;

// The screen keeps the presenter through setPresenter(), and the presenter is built with the
// screen, interactor and router, so those three must exist first. The links pointing back, from
// interactor to presenter and from router to screen, can be set only afterwards.
std::shared_ptr<OMLPageViewController> OMLPageRouter::createModule(
    const RIRavaRodidirov::Component& component, HtmlPageAction action,
    std::weak_ptr<URLRouterProtocol> parentRouter, std::weak_ptr<ComponentUIDelegate> componentUIDelegate) {
    auto screen = UIKit::UIViewController::make<OMLPageViewController>();
    screen->setComponentUIDelegate(std::move(componentUIDelegate));
    auto interactor = std::make_shared<OMLPageInteractor>(component);
    auto router = std::make_shared<OMLPageRouter>();
    auto presenter = std::make_shared<OMLPagePresenter>(screen, interactor, router, std::move(action));
    presenter->setParentRouter(std::move(parentRouter));
    screen->setPresenter(presenter);
    screen->setTitle(component.displayName());
    interactor->setPresenter(presenter);
    // Until this assignment the router has no screen, and its presenting methods would return
    // without showing anything.
    router->m_viewController = screen;
    return screen;
}

std::shared_ptr<UIKit::UIViewController> OMLPageRouter::createModule(const ReportModuleArguments& arguments) {
    // Arguments without a component still yield a screen: a placeholder whose text is the module's
    // name followed by ": no component". Callers therefore never get null from this branch, and
    // the dereference below is guarded.
    if (!arguments.component) {
        return UIKit::UIViewController::make<UnavailableScreenViewController>(
            std::string(ModuleRegistry::routerName(ScreenModule::omlPage)) + ": no component");
    }
    return createModule(*arguments.component, HtmlPageAction{arguments.action, {}}, arguments.parentRouter,
                        arguments.componentUIDelegate);
}

void OMLPageRouter::setChartScreenFactory(ChartScreenFactory factory) {
    chartScreenFactory() = std::move(factory);
}

// The completion runs when the button is tapped, not when the alert appears. If the screen is
// already gone, it is not called at all, so callers must not rely on it for cleanup. An empty
// completion is allowed.
void OMLPageRouter::presentAlertController(const std::optional<std::string>& title,
                                           const std::string& message, std::function<void()> completion) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        title, message, UIKit::UIAlertControllerStyle::alert);
    alert->addAction(std::make_shared<UIKit::UIAlertAction>(
        KQLocalizedString("ui.label.done"), UIKit::UIAlertActionStyle::default_,
        [completion = std::move(completion)](UIKit::UIAlertAction&) {
            if (completion) completion();
        }));
    screen->present(alert, true);
}

void OMLPageRouter::presentActionConfirmationAlert(const std::string& message,
                                                   const std::string& confirmButtonText,
                                                   const std::string& cancelButtonText,
                                                   std::function<void()> success) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    // UIKit requires a popover anchor for an action sheet on an iPad and none is set here, hence
    // the plain alert there.
    const auto style =
        isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet;
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(std::nullopt, message, style);
    alert->addAction(
        std::make_shared<UIKit::UIAlertAction>(confirmButtonText, UIKit::UIAlertActionStyle::default_,
                                               [success = std::move(success)](UIKit::UIAlertAction&) {
                                                   if (success) success();
                                               }));
    // Cancelling has no handler: the caller is not told, and success simply never runs.
    alert->addAction(
        std::make_shared<UIKit::UIAlertAction>(cancelButtonText, UIKit::UIAlertActionStyle::cancel, nullptr));
    screen->present(alert, true);
}

Promises::Promise<void> OMLPageRouter::print(std::shared_ptr<UIKit::UIScrollView> view,
                                             std::weak_ptr<PrintPdfManagerDelegate> delegate) {
    auto screen = m_viewController.lock();
    if (!screen) return Promises::Promise<void>::value();
    // The member holds the manager after this method returns. Print and PDF share it, so starting
    // another job of either kind replaces it and drops the router's hold on the earlier one. The
    // delegate is set before the job starts so that it can be reached from the beginning.
    m_printPdfManager = std::make_shared<PrintPdfManager>(std::move(view), screen, std::nullopt);
    m_printPdfManager->setDelegate(std::move(delegate));
    return m_printPdfManager->print();
}

Promises::Promise<void> OMLPageRouter::pdf(std::shared_ptr<UIKit::UIScrollView> view,
                                           const std::optional<std::string>& name,
                                           std::weak_ptr<PrintPdfManagerDelegate> delegate) {
    auto screen = m_viewController.lock();
    // A fulfilled promise does not prove that a PDF was made, because a missing screen gives the
    // same result.
    if (!screen) return Promises::Promise<void>::value();
    m_printPdfManager = std::make_shared<PrintPdfManager>(std::move(view), screen, name);
    m_printPdfManager->setDelegate(std::move(delegate));
    return m_printPdfManager->pdf();
}

void OMLPageRouter::presentChart(const std::string& dataString) {
    auto screen = m_viewController.lock();
    // Calling an empty std::function throws, so an uninstalled factory ends the method here. A
    // factory may also return null, in which case nothing is presented.
    const auto& factory = chartScreenFactory();
    if (!screen || !factory) return;
    if (auto chart = factory(dataString))
        screen->present(UIKit::UIViewController::make<ParentNavigationController>(chart), true);
}

void OMLPageRouter::presentGauge(const std::string& dataString) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    auto gauge = UIKit::UIViewController::make<GaugeViewController>(dataString);
    screen->present(UIKit::UIViewController::make<ParentNavigationController>(gauge), true);
}

void OMLPageRouter::printSingleSnippet(WebView& webView) {
    PDFGenerator::printPDF(webView.webView());
}

void OMLPageRouter::pdfSingleSnippet(WebView& webView, const std::optional<std::string>& fileName) {
    // Only an absent name becomes "file"; a name that is present is passed on unchanged, even when
    // empty. The callback holds the router weakly, so a running job does not keep it alive.
    // Success leads to open(), and an error is shown only while the screen exists.
    PDFGenerator::generatePDF(
        webView.webView(), fileName ? fileName : std::optional<std::string>("file"),
        Base::weakCallback(weak_from_this(),
                           [](OMLPageRouter& self, Base::Expected<std::string, Base::Error> path) {
                               if (path) return self.open(*path);
                               if (auto screen = self.m_viewController.lock())
                                   PDFGenerator::presentFailure(*screen, path.error());
                           }));
}

void OMLPageRouter::open(const std::string& filePath) {
    // The path is stored before the preview is presented, because previewItem() reads it when the
    // preview asks for its item.
    m_qlFilePathUrl = filePath;
    if (auto screen = m_viewController.lock()) PDFGenerator::presentPreview(*screen, weak_from_this());
}

// The index is ignored since numberOfPreviewItems() reports one item. The path is read at call
// time, so the latest open() decides what is shown.
std::shared_ptr<QuickLook::QLPreviewItem> OMLPageRouter::previewItem(QuickLook::QLPreviewController&, long) {
    return PDFGenerator::previewItem(m_qlFilePathUrl);
}

// Run this at start-up: it installs the chart factory and makes the page available through the
// registry. Running it again replaces the factory.
void registerOMLPageModules() {
    OMLPageRouter::setChartScreenFactory([](const std::string& dataString) {
        return UIKit::UIViewController::make<ChartsViewController>(dataString);
    });
    ModuleRegistry::registerModule(
        ScreenModule::omlPage, ModuleRegistry::Builder<ReportModuleArguments>(
                                   [](const ReportModuleArguments& arguments) -> ModuleRegistry::ScreenPtr {
                                       return OMLPageRouter::createModule(arguments);
                                   }));
}

}  // namespace plexora
