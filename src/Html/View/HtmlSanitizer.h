#pragma once
// Purifies HTML in a hidden web view that runs only the security script (the
// bundled purifier and the page policy): the hostile text is parsed by the
// purifier into an inert document, and only the string it answers goes on.
// A script error, an answer that is not text, text that cannot be escaped
// (not UTF-8) or a missing security script all end in an error, never in the
// raw HTML.

#include "Html/View/SanitizedHTML.h"

#include "WebKit/WKWebView.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class HtmlSanitizer : public WebKit::WKNavigationDelegate,
                      public std::enable_shared_from_this<HtmlSanitizer> {
public:
    using Completion = Base::UniqueFunction<void(Base::Expected<SanitizedHTML, Base::Error>)>;
    using EachCompletion =
        Base::UniqueFunction<void(Base::Expected<std::vector<SanitizedHTML>, Base::Error>)>;

    // The bundled security script.
    static std::shared_ptr<HtmlSanitizer> make();
    // Another security script in its place (tests prove their oracles with one
    // that keeps everything).
    static std::shared_ptr<HtmlSanitizer> makeWithSecurityScript(std::string securityScript);
    ~HtmlSanitizer() override;

    // The purifier and the page policy from the framework bundle; empty when missing.
    static std::string bundledSecurityScript();
    // The text as a script string literal, quotes included; none for text
    // that is not UTF-8.
    static std::optional<std::string> javaScriptEscapedString(const std::string& text);

    // One sanitising at a time: a new call replaces the waiting content, and
    // the earlier completion hears an error.
    void sanitize(std::string rawContent, Completion completion);
    // Several texts in one script call; every one must come back as text.
    void sanitizeEach(std::vector<std::string> rawContents, EachCompletion completion);
    // The hidden view (made on first use), for the screen to place while it works.
    const std::shared_ptr<WebKit::WKWebView>& sanitizerWebView();

    void webViewDidFinish(WebKit::WKWebView& webView) override;
    void webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) override;

private:
    explicit HtmlSanitizer(std::shared_ptr<const std::string> securityScript);
    void start(std::vector<std::string> rawContents, bool single, EachCompletion completion);
    void finish(Base::Expected<std::vector<SanitizedHTML>, Base::Error> result);

    // Shared: every sanitizer of the bundled script holds the same text.
    std::shared_ptr<const std::string> m_securityScript;
    std::shared_ptr<WebKit::WKWebView> m_webView;
    std::optional<std::vector<std::string>> m_rawContents;
    // One text answers one string; several answer an array of strings.
    bool m_single = true;
    EachCompletion m_completion;
};

class HtmlSanitizerError final : public Base::ErrorBase {
public:
    explicit HtmlSanitizerError(std::string message) : m_message(std::move(message)) {}
    std::string localizedDescription() const override { return m_message; }

private:
    std::string m_message;
};

}  // namespace plexora
