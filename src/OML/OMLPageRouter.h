#pragma once
// Builds the markup page module (screen, presenter, interactor, router) and
// performs its navigation: alerts, the confirmation before a page function,
// print and PDF jobs, the chart and gauge detail screens and the preview of
// a generated PDF. Open-URL tasks run from the page screen.

#include "Alert/URLRouterProtocol.h"
#include "Html/HtmlPageViewController.h"

#include "Promise/Promise.h"
#include "QuickLook/QLPreviewController.h"
#include "RIRavaRodidirov/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ComponentUIDelegate;
class OMLPageViewController;
class PrintPdfManager;
class PrintPdfManagerDelegate;
class WebView;
struct ReportModuleArguments;

class OMLPageRouter final : public URLRouterProtocol,
                            public QuickLook::QLPreviewControllerDataSource,
                            public std::enable_shared_from_this<OMLPageRouter> {
public:
    // Makes the chart detail screen for a chart's data text; the chart
    // element installs it.
    using ChartScreenFactory = std::function<std::shared_ptr<UIKit::UIViewController>(const std::string&)>;

    ~OMLPageRouter() override;

    static std::shared_ptr<OMLPageViewController> createModule(
        const RIRavaRodidirov::Component& component, HtmlPageAction action,
        std::weak_ptr<URLRouterProtocol> parentRouter,
        std::weak_ptr<ComponentUIDelegate> componentUIDelegate);
    // The registry's builder: a page component's screen, no print action.
    static std::shared_ptr<UIKit::UIViewController> createModule(const ReportModuleArguments& arguments);
    static void setChartScreenFactory(ChartScreenFactory factory);

    UIKit::UIViewController* viewController() override { return m_viewController.lock().get(); }
    std::shared_ptr<URLRouterProtocol> sharedURLRouter() override { return shared_from_this(); }

    // One "ui.label.done" button, which calls the completion.
    void presentAlertController(const std::optional<std::string>& title, const std::string& message,
                                std::function<void()> completion);
    // An action sheet on a phone, an alert on a tablet; confirm first.
    void presentActionConfirmationAlert(const std::string& message, const std::string& confirmButtonText,
                                        const std::string& cancelButtonText, std::function<void()> success);
    // Already fulfilled without a screen.
    Promises::Promise<void> print(std::shared_ptr<UIKit::UIScrollView> view,
                                  std::weak_ptr<PrintPdfManagerDelegate> delegate);
    Promises::Promise<void> pdf(std::shared_ptr<UIKit::UIScrollView> view,
                                const std::optional<std::string>& name,
                                std::weak_ptr<PrintPdfManagerDelegate> delegate);
    void presentChart(const std::string& dataString);
    void presentGauge(const std::string& dataString);
    // A one-snippet page prints or saves its web view's document.
    void printSingleSnippet(WebView& webView);
    void pdfSingleSnippet(WebView& webView, const std::optional<std::string>& fileName);
    // The preview of a file, full screen.
    void open(const std::string& filePath);

    const std::string& qlFilePathUrl() const { return m_qlFilePathUrl; }
    const std::shared_ptr<PrintPdfManager>& printPdfManager() const { return m_printPdfManager; }

    long numberOfPreviewItems(QuickLook::QLPreviewController&) override { return 1; }
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController&, long) override;

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::string m_qlFilePathUrl;
    std::shared_ptr<PrintPdfManager> m_printPdfManager;
};

void registerOMLPageModules();

}  // namespace plexora
