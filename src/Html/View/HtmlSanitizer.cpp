#include "Html/View/HtmlSanitizer.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "UIKit/UIScreen.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace plexora {

namespace {

std::string readBundleText(const std::string& name) {
    const auto path = Foundation::Bundle::framework().path(name, "js", "Web");
    if (!path) return {};
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::shared_ptr<HtmlSanitizer> HtmlSanitizer::make() {
    return std::shared_ptr<HtmlSanitizer>(new HtmlSanitizer(bundledSecurityScript()));
}

std::shared_ptr<HtmlSanitizer> HtmlSanitizer::makeWithSecurityScript(std::string securityScript) {
    return std::shared_ptr<HtmlSanitizer>(new HtmlSanitizer(std::move(securityScript)));
}

HtmlSanitizer::HtmlSanitizer(std::string securityScript) : m_securityScript(std::move(securityScript)) {}

HtmlSanitizer::~HtmlSanitizer() = default;

std::string HtmlSanitizer::bundledSecurityScript() {
    const std::string purifier = readBundleText("purify.min");
    const std::string policy = readBundleText("PageSanitizer");
    if (purifier.empty() || policy.empty()) return {};
    return purifier + "\n" + policy;
}

std::optional<std::string> HtmlSanitizer::javaScriptEscapedString(const std::string& text) {
    std::string literal;
    try {
        literal = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    // JSON leaves the two line separators raw; escaped, no script parser of
    // any age reads them as the end of the line.
    replaceAll(literal, "\u2028", "\\u2028");
    replaceAll(literal, "\u2029", "\\u2029");
    return literal;
}

const std::shared_ptr<WebKit::WKWebView>& HtmlSanitizer::sanitizerWebView() {
    if (!m_webView) {
        WebKit::WKWebViewConfiguration configuration;
        configuration.userContentController->addUserScript(
            {m_securityScript, WebKit::WKUserScriptInjectionTime::atDocumentStart, true});
        m_webView = std::make_shared<WebKit::WKWebView>(
            UIKit::CGRect{0, 0, UIKit::UIScreen::main().bounds().width(), 1}, std::move(configuration));
        m_webView->setAlpha(0);
        m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_webView->setNavigationDelegate(weak_from_this());
    }
    return m_webView;
}

void HtmlSanitizer::sanitize(std::string rawContent, Completion completion) {
    if (m_completion)
        finish(Base::makeUnexpected(Base::makeError<HtmlSanitizerError>("replaced by newer content")));
    m_rawContent = std::move(rawContent);
    m_completion = std::move(completion);
    if (m_securityScript.empty()) {
        Dispatch::DispatchQueue::main().async(Base::weakCallback(weak_from_this(), [](HtmlSanitizer& self) {
            self.finish(
                Base::makeUnexpected(Base::makeError<HtmlSanitizerError>("the security script is missing")));
        }));
        return;
    }
    sanitizerWebView()->loadHTMLString("", std::nullopt);
}

void HtmlSanitizer::webViewDidFinish(WebKit::WKWebView& webView) {
    if (&webView != m_webView.get() || !m_rawContent) return;
    const auto literal = javaScriptEscapedString(*m_rawContent);
    m_rawContent.reset();
    if (!literal) {
        return finish(
            Base::makeUnexpected(Base::makeError<HtmlSanitizerError>("the HTML is not valid UTF-8 text")));
    }
    webView.evaluateJavaScript(
        "pageSanitizer.sanitize(" + *literal + ")",
        Base::weakCallback(
            weak_from_this(), [](HtmlSanitizer& self, Base::Expected<WebKit::JSValue, Base::Error> r) {
                if (!r) return self.finish(Base::makeUnexpected(r.error()));
                auto text = r->stringValue();
                if (!text) {
                    return self.finish(Base::makeUnexpected(
                        Base::makeError<HtmlSanitizerError>("the sanitiser answered no text")));
                }
                self.finish(SanitizedHTML(std::move(*text)));
            }));
}

void HtmlSanitizer::webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) {
    if (&webView != m_webView.get() || !m_completion) return;
    m_rawContent.reset();
    finish(Base::makeUnexpected(error));
}

void HtmlSanitizer::finish(Base::Expected<SanitizedHTML, Base::Error> result) {
    auto completion = std::move(m_completion);
    m_completion = {};
    if (completion) completion(std::move(result));
}

}  // namespace plexora
