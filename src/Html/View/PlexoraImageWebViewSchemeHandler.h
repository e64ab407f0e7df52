#pragma once
// Answers a page's "plexora-image://" requests with the bytes of the same
// image over https, from the core library's image cache or its server. Only
// the platform's own hosts are fetched, and only bytes that are an image go
// back to the page, with the image type they carry; anything else fails the
// request. Pending requests are kept by identity, so a stopped one is never
// answered and never costs an equal one its answer.

#include "WebKit/WKWebViewConfiguration.h"

#include "Foundation/Data.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class PlexoraImageWebViewSchemeHandler
    : public WebKit::WKURLSchemeHandler,
      public std::enable_shared_from_this<PlexoraImageWebViewSchemeHandler> {
public:
    static constexpr const char* plexoraImageURLScheme = "plexora-image://";

    ~PlexoraImageWebViewSchemeHandler() override;

    void startURLSchemeTask(WebKit::WKWebView& webView,
                            std::shared_ptr<WebKit::WKURLSchemeTask> task) override;
    void stopURLSchemeTask(WebKit::WKWebView& webView,
                           const std::shared_ptr<WebKit::WKURLSchemeTask>& task) override;

    // The image type that the bytes' signature names; none for anything else.
    static std::optional<std::string> imageMIMEType(const Foundation::Data& data);
    // The https text of a private image URL of a platform host; none otherwise.
    static std::optional<std::string> platformImageURL(const std::string& url);

    int tag() const { return m_tag; }
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    void deliver(int tag, const Foundation::Data& data, const std::weak_ptr<WebKit::WKWebView>& webView);
    void fail(int tag, const std::string& reason);

    int m_tag = 0;
    std::map<int, std::shared_ptr<WebKit::WKURLSchemeTask>> m_pending;
};

}  // namespace plexora
