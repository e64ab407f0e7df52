#pragma once
// What a web view is made with: its user scripts, its named message handlers
// and its handlers of private URL schemes. Read once, when the view makes
// its page.

#include "WebKit/WKContentRuleList.h"
#include "WebKit/WKTypes.h"

#include "Base/Error.h"
#include "Foundation/Data.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace WebKit {

class WKScriptMessageHandler {
public:
    virtual ~WKScriptMessageHandler();
    virtual void userContentControllerDidReceive(const WKScriptMessage& message) = 0;
};

class WKUserContentController {
public:
    void addUserScript(WKUserScript script) { m_userScripts.push_back(std::move(script)); }
    // The page reaches the handler as window.webkit.messageHandlers.<name>.postMessage(body).
    void add(std::shared_ptr<WKScriptMessageHandler> handler, const std::string& name);
    void removeScriptMessageHandler(const std::string& name) { m_handlers.erase(name); }
    // Content rules hold for the loads that start after they are added.
    void add(std::shared_ptr<const WKContentRuleList> list);
    void removeAllContentRuleLists() { m_ruleLists.clear(); }
    const std::vector<std::shared_ptr<const WKContentRuleList>>& contentRuleLists() const {
        return m_ruleLists;
    }

    const std::vector<WKUserScript>& userScripts() const { return m_userScripts; }
    const std::map<std::string, std::shared_ptr<WKScriptMessageHandler>>& handlers() const {
        return m_handlers;
    }

private:
    std::vector<WKUserScript> m_userScripts;
    std::map<std::string, std::shared_ptr<WKScriptMessageHandler>> m_handlers;
    std::vector<std::shared_ptr<const WKContentRuleList>> m_ruleLists;
};

// One request of a private scheme; the handler answers it once, or fails it.
class WKURLSchemeTask {
public:
    virtual ~WKURLSchemeTask();
    virtual const std::string& requestURL() const = 0;
    virtual void didReceiveResponse(const std::string& mimeType, std::size_t expectedLength) = 0;
    virtual void didReceiveData(const Foundation::Data& data) = 0;
    virtual void didFinish() = 0;
    virtual void didFailWithError(const Base::Error& error) = 0;
};

class WKWebView;

class WKURLSchemeHandler {
public:
    virtual ~WKURLSchemeHandler();
    virtual void startURLSchemeTask(WKWebView& webView, std::shared_ptr<WKURLSchemeTask> task) = 0;
    virtual void stopURLSchemeTask(WKWebView& webView, const std::shared_ptr<WKURLSchemeTask>& task) = 0;
};

class WKWebViewConfiguration {
public:
    WKWebViewConfiguration();
    std::shared_ptr<WKUserContentController> userContentController;
    // Videos play in the page rather than full screen.
    bool allowsInlineMediaPlayback = false;
    // Scheme (without "://") to its handler.
    std::map<std::string, std::shared_ptr<WKURLSchemeHandler>> urlSchemeHandlers;

    void setURLSchemeHandler(std::shared_ptr<WKURLSchemeHandler> handler, const std::string& scheme) {
        urlSchemeHandlers[scheme] = std::move(handler);
    }
};

}  // namespace WebKit
