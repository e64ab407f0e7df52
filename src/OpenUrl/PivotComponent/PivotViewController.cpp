/*
 * Shows a pivot report in a web view, using a given web address or one fetched from the report
 * service. viewDidLoad() shows a loader and starts configureWebView(), which picks the address
 * source; both routes meet in loadWebView(), which settles the user agent before loading. The page
 * stays transparent until webViewDidFinish() reveals it, and failures go to handle().
 * networkFailureReloadData() repeats the choice of address without building the views again.
 */
#include "OpenUrl/PivotComponent/PivotViewController.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIDevice+ModelName.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/URL+WebAddress.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "Base/WeakCallback.h"
#include "Foundation/Bundle.h"
#include "Foundation/PropertyListValue.h"
#include "Foundation/URL.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ReportService.h"
#include "UIKit/UIColor.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITraitCollection.h"

#include <sstream>

namespace plexora {

namespace RR = RIRavaRodidirov;

// The web view exists from construction with an empty frame; the constraints set in
// configureWebView() give it its size. The delegate is held weakly, so it has to be locked before
// each use.
PivotViewController::PivotViewController(RR::Component component, std::optional<std::string> reportURLString,
                                         std::weak_ptr<ComponentUIDelegate> componentUIDelegate,
                                         std::optional<OMLKit::EmbedProperties> embedProperties)
    : m_component(std::move(component)),
      m_reportURLString(std::move(reportURLString)),
      m_webView(std::make_shared<WebKit::WKWebView>(UIKit::CGRect{}, WebKit::WKWebViewConfiguration())),
      m_componentUIDelegate(std::move(componentUIDelegate)),
      m_embedProperties(std::move(embedProperties)) {}

PivotViewController::~PivotViewController() = default;

std::shared_ptr<UIKit::UIViewController> PivotViewController::createModule(
    const ReportModuleArguments& arguments) {
    // The component is dereferenced below, so arguments without one get a placeholder screen
    // instead.
    if (!arguments.component) {
        return UIKit::UIViewController::make<UnavailableScreenViewController>(
            "PivotViewController: no component");
    }
    return UIKit::UIViewController::make<PivotViewController>(*arguments.component, arguments.reportURLString,
                                                              arguments.componentUIDelegate,
                                                              arguments.embedProperties);
}

void PivotViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // The loader goes up before any loading starts. It comes down when the page finishes or fails,
    // or when no usable address could be fetched.
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
    configureWebView();
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(reserved);
    // The platform draws its pivots for a light page only.
    view()->setOverrideUserInterfaceStyle(UIKit::UIUserInterfaceStyle::light);
    setTitle(m_component.displayName());
    configureComponentBar();
}

void PivotViewController::configureWebView() {
    view()->setBackgroundColor(UIKit::UIColor::white());
    // Needed for fillSafeArea() to work: otherwise the autoresizing mask would add constraints
    // that conflict with it.
    m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Asks for a shared pointer to this controller, which is not available in the constructor.
    m_webView->setNavigationDelegate(sharedAs<PivotViewController>());
    view()->addSubview(m_webView);
    // The platform's web view insets its page by the bars over it; this one
    // does not, so the page keeps to the safe area and its top stays in sight.
    fillSafeArea(*m_webView);
    // Hidden by alpha rather than removed, so the page can load in place behind the loader;
    // webViewDidFinish() sets it back to 1.
    m_webView->setAlpha(0);
    // Only a web page loads: a given script or file address counts as none.
    if (m_reportURLString && Foundation::URL::make(*m_reportURLString) && isWebAddress(*m_reportURLString))
        return loadWebView(*m_reportURLString);
    fetchPivotURL();
}

// Copies the component's identifying fields into a report description and asks the service for its
// address. The callback holds this controller weakly, so a pending request does not keep a closed
// screen alive.
void PivotViewController::fetchPivotURL() {
    RR::Reports::ReportInfo report;
    report.openUrlInfo = m_component.openUrlInfo();
    report.appOwner = m_component.workSpaceName();
    report.appLinkName = m_component.appLinkName();
    report.linkName = m_component.linkName();
    report.type = m_component.type();
    report.appDisplayname = m_component.appDisplayname();
    report.displayName = m_component.displayName();
    report.notificationEnabled = m_component.notificationEnabled();
    report.environmentInfo = m_component.environmentInfo();
    RR::KQReportService::shared()->fetchPivotUrl(
        report, Base::weakCallback<PivotViewController>(
                    weakController(), [](PivotViewController& self, RR::Result<std::string> result) {
                        // A successful answer can still be refused: an address that is not a web
                        // page becomes a generic error, while a failed request passes on its own.
                        // Both take the loader down first.
                        if (result && isWebAddress(result.value())) return self.loadWebView(result.value());
                        self.hideContentLoader();
                        self.handle(result ? Base::makeError<Base::GenericError>(
                                                 std::string("the pivot's address is not a web page"))
                                           : result.error());
                    }));
}

// Gives name and version as "Name/1.2", or nothing when either entry is absent or not a string, so
// no half-filled identity is sent.
std::optional<std::string> PivotViewController::appDetail() {
    const auto& bundle = Foundation::Bundle::main();
    const auto name = bundle.object("CFBundleName");
    const auto version = bundle.object("CFBundleShortVersionString");
    if (!name || !version || !name->asString() || !version->asString()) return std::nullopt;
    return *name->asString() + "/" + *version->asString();
}

// Replaces the first word of the default agent with the app's detail and appends the device.
// "Mozilla/5.0 (iPad) Web/1", "Name/1.2" and "iPad8,1" give "Name/1.2 (iPad) Web/1; D:iPad8,1;". A
// default without a space adds nothing, leaving "Name/1.2; D:iPad8,1;".
std::string PivotViewController::browserIdentity(const std::string& defaultUserAgent,
                                                 const std::string& appDetail,
                                                 const std::string& deviceModel) {
    std::string identity = appDetail;
    const auto space = defaultUserAgent.find(' ');
    if (space != std::string::npos) identity += defaultUserAgent.substr(space);
    return identity + "; D:" + deviceModel + ";";
}

// The default agent can only be read asynchronously, so loading waits for the answer. The address
// is captured by value because the caller's string may be gone by then.
void PivotViewController::loadWebView(const std::string& url) {
    m_webView->evaluateJavaScript(
        "navigator.userAgent",
        Base::weakCallback<PivotViewController>(
            weakController(),
            [url](PivotViewController& self, Base::Expected<WebKit::JSValue, Base::Error> answer) {
                const auto detail = appDetail();
                const auto userAgent = answer ? answer.value().stringValue() : std::nullopt;
                // The agent must be set before load() for the page's request to carry it. If the
                // script fails, the app detail is missing or the device is not a pad, the default
                // agent stays and the page still loads.
                if (userAgent && detail && isPadIdiom())
                    self.m_webView->setCustomUserAgent(browserIdentity(*userAgent, *detail, modelName()));
                self.m_webView->load(url);
            }));
}

void PivotViewController::webViewDidFinish(WebKit::WKWebView&) {
    m_webView->setAlpha(1);
    view()->setBackgroundColor(UIKit::UIColor::clear());
    hideContentLoader();
}

// Leaves the web view's alpha alone, so a first load that fails keeps the page hidden while the
// error is handled.
void PivotViewController::webViewDidFail(WebKit::WKWebView&, const Base::Error& error) {
    hideContentLoader();
    handle(error);
}

void PivotViewController::networkFailureReloadData() {
    hideErrorMessage();
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
    // The same test as in configureWebView(), so a retry uses the given address again, or asks the
    // service for a fresh one.
    if (m_reportURLString && Foundation::URL::make(*m_reportURLString) && isWebAddress(*m_reportURLString))
        return loadWebView(*m_reportURLString);
    fetchPivotURL();
}

void PivotViewController::configureComponentBar() {
    auto delegate = m_componentUIDelegate.lock();
    // The delegate may already be gone, in which case there is no bar to update.
    if (!delegate) return;
    // Both items must be shown for the title to appear. Missing embed properties count as hidden,
    // and the delegate is then given an empty title, which differs from not being called.
    const bool headerShown = m_embedProperties &&
                             m_embedProperties->reportEmbedProperties().isShown("kq_MobileViewTitle") &&
                             m_embedProperties->reportEmbedProperties().isShown("kq_MobileViewHeaderMenu");
    if (!headerShown) return delegate->updateTitleItem(std::nullopt);
    delegate->updateTitleItem(PageComponentTitleItem{m_component.displayName(), std::nullopt, false, {}});
}

void registerPivotModule() {
    ModuleRegistry::registerModule(ScreenModule::pivot, ModuleRegistry::Builder<ReportModuleArguments>(
                                                            &PivotViewController::createModule));
}

}  // namespace plexora
