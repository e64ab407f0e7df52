/*
 * Turns raw HTML into SanitizedHTML by running the purifier script inside a hidden web view. A
 * request stores its texts and completion and loads an empty page; when that page finishes, the
 * texts are written as string literals into one script call, and its answer goes to the
 * completion. The stored texts mark a request that still waits for its page, the stored completion
 * one that still waits for its answer. Results and errors alike leave through finish().
 */
#include "Html/View/HtmlSanitizer.h"

#include "RIRavaRodidirov/JSONReading.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Html/View/BundledWebScript.h"
#include "Html/View/FrameNavigation.h"
#include "SectionList/Utils/FontManager.h"
#include "UIKit/UIScreen.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <utility>

namespace plexora {

namespace {

// The purifier and the page policy as one script, made once per pair of
// bundled texts (which live as long as the process).
std::shared_ptr<const std::string> sharedSecurityScript() {
    const auto purifier = bundledWebScript("purify.min");
    const auto policy = bundledWebScript("PageSanitizer");
    static std::mutex lock;
    // Kept for the process: a thread may read it while the exit runs.
    static auto& joined = *new std::map<std::pair<const std::string*, const std::string*>,
                                        std::shared_ptr<const std::string>>();
    std::lock_guard guard(lock);
    // The key is the pair of addresses, which works because bundledWebScript() returns the same
    // pointer for the same script. A new entry starts as null and is filled below.
    auto& script = joined[{purifier.get(), policy.get()}];
    // If either text is missing the whole script is empty, which start() turns into an error. The
    // newline keeps a comment on the purifier's last line from swallowing the policy.
    if (!script)
        script = std::make_shared<const std::string>(
            purifier->empty() || policy->empty() ? std::string() : *purifier + "\n" + *policy);
    return script;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, or the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

}  // namespace

std::shared_ptr<HtmlSanitizer> HtmlSanitizer::make() {
    // What is purified is shown next, in views whose frames keep these rules.
    addKeptFrameContentRules(nullptr);
    return std::shared_ptr<HtmlSanitizer>(new HtmlSanitizer(sharedSecurityScript()));
}

std::shared_ptr<HtmlSanitizer> HtmlSanitizer::makeWithSecurityScript(std::string securityScript) {
    return std::shared_ptr<HtmlSanitizer>(
        new HtmlSanitizer(std::make_shared<const std::string>(std::move(securityScript))));
}

HtmlSanitizer::HtmlSanitizer(std::shared_ptr<const std::string> securityScript)
    : m_securityScript(std::move(securityScript)) {}

HtmlSanitizer::~HtmlSanitizer() = default;

std::string HtmlSanitizer::bundledSecurityScript() {
    return *sharedSecurityScript();
}

std::optional<std::string> HtmlSanitizer::javaScriptEscapedString(const std::string& text) {
    std::string literal;
    try {
        // A JSON string is also a script string: a"b becomes "a\"b", quotes included. The strict
        // handler throws on bytes that are not UTF-8 instead of replacing them, and that becomes
        // the empty result.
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
        // A kept style sheet loads only from the app's own font server.
        if (const auto fonts = FontManager::shared().fontServerURLS()) {
            nlohmann::json origins = nlohmann::json::array();
            for (const auto* address : {&fonts->regular, &fonts->semibold, &fonts->bold, &fonts->light})
                origins.push_back(*address);
            // Added ahead of the security script, so the variable is set when that script runs.
            // Here the output is pure ASCII, so the line separators need no extra replacing.
            configuration.userContentController->addUserScript(
                {"var pageStyleOrigins = " +
                     origins.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + ";",
                 WebKit::WKUserScriptInjectionTime::atDocumentStart, true});
        }
        configuration.userContentController->addUserScript(
            {*m_securityScript, WebKit::WKUserScriptInjectionTime::atDocumentStart, true});
        m_webView = std::make_shared<WebKit::WKWebView>(
            UIKit::CGRect{0, 0, UIKit::UIScreen::main().bounds().width(), 1}, std::move(configuration));
        m_webView->setAlpha(0);
        m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_webView->setNavigationDelegate(weak_from_this());
    }
    return m_webView;
}

void HtmlSanitizer::sanitize(std::string rawContent, Completion completion) {
    std::vector<std::string> contents;
    contents.push_back(std::move(rawContent));
    start(std::move(contents), true,
          [completion =
               std::move(completion)](Base::Expected<std::vector<SanitizedHTML>, Base::Error> r) mutable {
              if (!r) return completion(Base::makeUnexpected(r.error()));
              // front() exists because a single request ends with exactly one result or an error.
              completion(std::move(r->front()));
          });
}

void HtmlSanitizer::sanitizeEach(std::vector<std::string> rawContents, EachCompletion completion) {
    start(std::move(rawContents), false, std::move(completion));
}

void HtmlSanitizer::start(std::vector<std::string> rawContents, bool single, EachCompletion completion) {
    // The earlier completion must be told before the new one is stored, because finish() takes
    // whatever m_completion holds.
    if (m_completion)
        finish(Base::makeUnexpected(Base::makeError<HtmlSanitizerError>("replaced by newer content")));
    m_rawContents = std::move(rawContents);
    m_single = single;
    m_completion = std::move(completion);
    if (m_securityScript->empty()) {
        // Reported through the main queue, so the caller never hears its completion from inside
        // its own call.
        Dispatch::DispatchQueue::main().async(Base::weakCallback(weak_from_this(), [](HtmlSanitizer& self) {
            self.finish(
                Base::makeUnexpected(Base::makeError<HtmlSanitizerError>("the security script is missing")));
        }));
        return;
    }
    // Loading an empty page gives this request a fresh document in which the user scripts run
    // again; webViewDidFinish() then carries on.
    sanitizerWebView()->loadHTMLString("", std::nullopt);
}

namespace {

Base::Expected<std::vector<SanitizedHTML>, Base::Error> notText() {
    return Base::makeUnexpected(Base::makeError<HtmlSanitizerError>("the sanitiser answered no text"));
}

}  // namespace

void HtmlSanitizer::webViewDidFinish(WebKit::WKWebView& webView) {
    if (&webView != m_webView.get() || !m_rawContents) return;
    // Taken out of the member, so that another finish without a new request does nothing.
    const auto contents = std::move(*m_rawContents);
    m_rawContents.reset();
    std::string literals;
    for (const auto& content : contents) {
        const auto literal = javaScriptEscapedString(content);
        if (!literal) {
            return finish(Base::makeUnexpected(
                Base::makeError<HtmlSanitizerError>("the HTML is not valid UTF-8 text")));
        }
        // A literal has at least its two quotes, so literals is empty just before the first one.
        // The texts a and b give "a","b".
        literals += (literals.empty() ? "" : ",") + *literal;
    }
    const std::size_t count = contents.size();
    // The wrapping function passes on the text alone; map would otherwise hand the index and the
    // array to sanitize as well. No texts at all give [] and an empty result.
    const std::string script =
        m_single ? "pageSanitizer.sanitize(" + literals + ")"
                 : "[" + literals + "].map(function (t) { return pageSanitizer.sanitize(t); })";
    webView.evaluateJavaScript(
        script, Base::weakCallback(weak_from_this(),
                                   [single = m_single, count](
                                       HtmlSanitizer& self, Base::Expected<WebKit::JSValue, Base::Error> r) {
                                       if (!r) return self.finish(Base::makeUnexpected(r.error()));
                                       std::vector<SanitizedHTML> results;
                                       if (single) {
                                           auto text = r->stringValue();
                                           if (!text) return self.finish(notText());
                                           results.push_back(SanitizedHTML(std::move(*text)));
                                           return self.finish(std::move(results));
                                       }
                                       const auto answer = nlohmann::json::parse(r->json(), nullptr, false);
                                       // Parsing does not throw here: broken JSON gives a value
                                       // that is no array. The count must match so that each
                                       // result belongs to the input at the same position.
                                       if (!answer.is_array() || answer.size() != count)
                                           return self.finish(notText());
                                       for (const auto& item : answer) {
                                           // One item that is not text fails the whole request,
                                           // and the results gathered so far are dropped.
                                           if (!item.is_string()) return self.finish(notText());
                                           results.push_back(SanitizedHTML(
                                               RIRavaRodidirov::jsonreading::textValue(item, "")));
                                       }
                                       self.finish(std::move(results));
                                   }));
}

void HtmlSanitizer::webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) {
    if (&webView != m_webView.get() || !m_completion) return;
    // Dropped so that a later finish of the view does not start work for a request that has
    // already failed.
    m_rawContents.reset();
    finish(Base::makeUnexpected(error));
}

void HtmlSanitizer::finish(Base::Expected<std::vector<SanitizedHTML>, Base::Error> result) {
    auto completion = std::move(m_completion);
    // The member is cleared before the call, so the completion may start the next sanitising from
    // inside itself without being taken for a replaced request.
    m_completion = {};
    if (completion) completion(std::move(result));
}

}  // namespace plexora
