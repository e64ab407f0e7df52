#include "WebKit/WKWebViewConfiguration.h"

namespace WebKit {

WKScriptMessageHandler::~WKScriptMessageHandler() = default;
WKURLSchemeTask::~WKURLSchemeTask() = default;
WKURLSchemeHandler::~WKURLSchemeHandler() = default;

void WKUserContentController::add(std::shared_ptr<WKScriptMessageHandler> handler, const std::string& name) {
    m_handlers[name] = std::move(handler);
}

WKWebViewConfiguration::WKWebViewConfiguration()
    : userContentController(std::make_shared<WKUserContentController>()) {}

}  // namespace WebKit
