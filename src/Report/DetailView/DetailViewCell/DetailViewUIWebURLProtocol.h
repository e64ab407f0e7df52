#pragma once
// Answers the loads of linked-record images ("plexora-linked-record" URLs)
// in web content at once: with the core cache's bytes when it holds the
// image, else with the loading placeholder while the image downloads; each
// finished download posts "PlexoraImageLoaded", on which the screens that
// show such content reload and find the image cached. Served to web views
// as the scheme's handler.

#include "WebKit/WKWebViewConfiguration.h"

#include <memory>
#include <string>

namespace plexora {

class DetailViewUIWebURLProtocol final : public WebKit::WKURLSchemeHandler {
public:
    static constexpr const char* scheme = "plexora-linked-record";

    ~DetailViewUIWebURLProtocol() override;
    // The one handler every web view shares.
    static const std::shared_ptr<DetailViewUIWebURLProtocol>& shared();
    // Exactly the scheme, letter case included.
    static bool canInit(const std::string& url);
    // The same URL loaded twice is two loads: never answered from another.
    static bool requestIsCacheEquivalent(const std::string&, const std::string&) { return false; }

    void startURLSchemeTask(WebKit::WKWebView& webView, std::shared_ptr<WebKit::WKURLSchemeTask> task) override;
    // A started download runs to its end.
    void stopURLSchemeTask(WebKit::WKWebView&, const std::shared_ptr<WebKit::WKURLSchemeTask>&) override {}
    // The answer of one load, whoever asks.
    void startLoading(WebKit::WKURLSchemeTask& task);
};

// Lets the web views of a configuration load linked-record images.
void registerLinkedRecordImages(WebKit::WKWebViewConfiguration& configuration);

}  // namespace plexora
