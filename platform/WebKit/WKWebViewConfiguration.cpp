/*
 * Keeps one message handler per name and one rule list per identifier, a later add replacing the
 * earlier.
 */
#include "WebKit/WKWebViewConfiguration.h"

namespace WebKit {

WKScriptMessageHandler::~WKScriptMessageHandler() = default;
WKURLSchemeTask::~WKURLSchemeTask() = default;
WKURLSchemeHandler::~WKURLSchemeHandler() = default;

void WKUserContentController::add(std::shared_ptr<WKScriptMessageHandler> handler, const std::string& name) {
    m_handlers[name] = std::move(handler);
}

void WKUserContentController::add(std::shared_ptr<const WKContentRuleList> list) {
    if (!list) return;
    for (auto& kept : m_ruleLists) {
        if (kept->identifier() == list->identifier()) {
            // Replaced in place, so order holds: adding A, B, then a new A leaves the new A before
            // B.
            kept = std::move(list);
            return;
        }
    }
    m_ruleLists.push_back(std::move(list));
}

// Copies of a configuration share this one controller.
WKWebViewConfiguration::WKWebViewConfiguration()
    : userContentController(std::make_shared<WKUserContentController>()) {}

}  // namespace WebKit
