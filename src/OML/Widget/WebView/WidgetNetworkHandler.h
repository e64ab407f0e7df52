#pragma once
// The network bridge of a widget page. The page asks for data, downloads and
// uploads by navigating to "kqprotocol" URLs whose parts are split at
// "--KQSeparator--" (identifier, kind, service path, method, Base64 body or
// file name); the handler performs them through the core library, which adds
// the server and the user's credentials, and answers by calling the page's
// global functions with the request's identifier. Nothing is kept between
// requests; answers arriving after the widget is gone are dropped.

#include "Foundation/Forward.h"

#include <memory>
#include <string>

namespace WebKit {
class WKWebView;
}

namespace plexora {

// The widget web view that owns a handler: the view scripts run in.
class NetworkHandlerProtocol {
public:
    virtual ~NetworkHandlerProtocol();
    virtual std::shared_ptr<WebKit::WKWebView> networkHandlerWebView() = 0;
};

class WidgetNetworkHandler : public std::enable_shared_from_this<WidgetNetworkHandler> {
public:
    static constexpr const char* separator = "--KQSeparator--";

    WidgetNetworkHandler();
    virtual ~WidgetNetworkHandler();

    const std::weak_ptr<NetworkHandlerProtocol>& delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<NetworkHandlerProtocol> delegate) { m_delegate = std::move(delegate); }

    // The URL's absolute text, as the page wrote it.
    virtual void makeHttpRequest(const std::string& urlString);
    virtual void downloadFileData(const std::string& path, const std::string& body,
                                  const std::string& httpMethod, const std::string& idx);
    virtual void fetchData(const std::string& path, const std::string& body, const std::string& httpMethod,
                           const std::string& idx);
    // fileString: the page's answer to getFileFromRequest, a URL of the file.
    virtual void uploadFile(const std::string& path, const std::string& fileString,
                            const std::string& fileName, const std::string& idx);
    virtual void sendImageResponse(const Foundation::Data& responseData, const std::string& contentType,
                                   const std::string& idx);
    virtual void sendDataResponse(const Foundation::Data& responseData, const std::string& idx);
    virtual void sendErrorResponse(long errorCode, const std::string& desc, const std::string& idx);

private:
    std::weak_ptr<NetworkHandlerProtocol> m_delegate;
};

}  // namespace plexora
