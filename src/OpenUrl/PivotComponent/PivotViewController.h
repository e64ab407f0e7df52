#pragma once
// The screen of a pivot table or chart: the platform renders the pivot as a
// web page, which this screen loads (from the address it was given, else
// from the one the report service names) behind a loader. On tablets the
// page sees the host application and the device in the browser identity.

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Component.h"
#include "WebKit/WKWebView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ComponentUIDelegate;
struct ReportModuleArguments;

class PivotViewController final : public ParentViewController,
                                  public ContentLoading<PivotViewController>,
                                  public ErrorHandling<PivotViewController>,
                                  public WebKit::WKNavigationDelegate {
public:
    PivotViewController(RIRavaRodidirov::Component component, std::optional<std::string> reportURLString,
                        std::weak_ptr<ComponentUIDelegate> componentUIDelegate,
                        std::optional<OMLKit::EmbedProperties> embedProperties);
    ~PivotViewController() override;

    // The pivot screen for the arguments' component; a placeholder without one.
    static std::shared_ptr<UIKit::UIViewController> createModule(const ReportModuleArguments& arguments);

    void viewDidLoad() override;
    void webViewDidFinish(WebKit::WKWebView& webView) override;
    // A page that failed to load: its error, with a retry.
    void webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) override;
    void networkFailureReloadData() override;

    const RIRavaRodidirov::Component& component() const { return m_component; }
    const std::shared_ptr<WebKit::WKWebView>& webView() const { return m_webView; }
    std::shared_ptr<ComponentUIDelegate> componentUIDelegate() const { return m_componentUIDelegate.lock(); }
    void setComponentUIDelegate(std::weak_ptr<ComponentUIDelegate> delegate) {
        m_componentUIDelegate = std::move(delegate);
    }

    // Bundle name and short version of the host, "name/version"; none when
    // either is missing.
    static std::optional<std::string> appDetail();
    // The tablet identity made from the engine's: its first word replaced
    // by the host's detail, then the device's model.
    static std::string browserIdentity(const std::string& defaultUserAgent, const std::string& appDetail,
                                       const std::string& deviceModel);

private:
    void configureWebView();
    void fetchPivotURL();
    void loadWebView(const std::string& url);
    void configureComponentBar();

    RIRavaRodidirov::Component m_component;
    std::optional<std::string> m_reportURLString;
    std::shared_ptr<WebKit::WKWebView> m_webView;
    std::weak_ptr<ComponentUIDelegate> m_componentUIDelegate;
    std::optional<OMLKit::EmbedProperties> m_embedProperties;
};

// Registers the pivot screen in the module registry.
void registerPivotModule();

}  // namespace plexora
