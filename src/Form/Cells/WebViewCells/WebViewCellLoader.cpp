#include "Form/Cells/WebViewCells/WebViewCellLoader.h"

#include "Html/View/HtmlSanitizer.h"
#include "Html/View/WebView.h"

#include "RIRavaRodidirov/HTMLParser.h"

#include "Base/WeakCallback.h"

#include <algorithm>
#include <deque>

namespace plexora {

// One sanitiser for every web-view cell alive: its hidden page and security
// script are made once per screenful of cells instead of once per cell. The
// sanitiser answers one request at a time, so requests wait their turn; a
// loader's newer request takes the place of its waiting one.
class WebViewCellSanitizer : public std::enable_shared_from_this<WebViewCellSanitizer> {
public:
    static std::shared_ptr<WebViewCellSanitizer> shared() {
        static std::weak_ptr<WebViewCellSanitizer> alive;
        auto sanitizer = alive.lock();
        if (!sanitizer) {
            sanitizer = std::make_shared<WebViewCellSanitizer>();
            alive = sanitizer;
        }
        return sanitizer;
    }

    void sanitize(const void* requester, std::string text, HtmlSanitizer::Completion completion) {
        for (auto& waiting : m_waiting) {
            if (waiting.requester != requester) continue;
            auto replaced = std::move(waiting.completion);
            waiting.text = std::move(text);
            waiting.completion = std::move(completion);
            replaced(Base::makeUnexpected(Base::makeError<HtmlSanitizerError>("replaced by newer content")));
            return;
        }
        m_waiting.push_back({requester, std::move(text), std::move(completion)});
        startNext();
    }

private:
    struct Request {
        const void* requester;
        std::string text;
        HtmlSanitizer::Completion completion;
    };

    void startNext() {
        if (m_busy || m_waiting.empty()) return;
        m_busy = true;
        auto request = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!m_sanitizer) m_sanitizer = HtmlSanitizer::make();
        m_sanitizer->sanitize(std::move(request.text),
                              [weakSelf = weak_from_this(), completion = std::move(request.completion)](
                                  Base::Expected<SanitizedHTML, Base::Error> result) mutable {
                                  completion(std::move(result));
                                  if (auto self = weakSelf.lock()) {
                                      self->m_busy = false;
                                      self->startNext();
                                  }
                              });
    }

    std::shared_ptr<HtmlSanitizer> m_sanitizer;
    std::deque<Request> m_waiting;
    bool m_busy = false;
};

WebViewCellLoader::WebViewCellLoader(std::weak_ptr<WebView> webView) : m_webView(std::move(webView)) {}

WebViewCellLoader::~WebViewCellLoader() = default;

void WebViewCellLoader::load(std::string html, RIRavaRodidirov::Application application,
                             HeightUnknown heightUnknown) {
    const unsigned generation = ++m_generation;
    RIRavaRodidirov::HTMLParser(std::move(html), application, false, std::nullopt)
        .parse()
        .then(Base::weakCallback(weak_from_this(),
                                 [generation, application, heightUnknown = std::move(heightUnknown)](
                                     WebViewCellLoader& self, RIRavaRodidirov::ParsedHTML page) {
                                     std::string text = std::move(page.htmlString);
                                     text.erase(std::remove(text.begin(), text.end(), '\\'), text.end());
                                     self.parsed(generation, std::move(text), application, heightUnknown);
                                 }));
}

void WebViewCellLoader::parsed(unsigned generation, std::string text,
                               RIRavaRodidirov::Application application, const HeightUnknown& heightUnknown) {
    if (generation != m_generation) return;
    if (m_shownSource == text && !(heightUnknown && heightUnknown())) return;
    if (!m_sanitizer) m_sanitizer = WebViewCellSanitizer::shared();
    // Only the latest request's page reaches the view: an earlier answer
    // finds a newer generation and is dropped.
    m_sanitizer->sanitize(
        this, text,
        Base::weakCallback(
            weak_from_this(),
            [generation, source = text, application = std::move(application)](
                WebViewCellLoader& self, Base::Expected<SanitizedHTML, Base::Error> result) mutable {
                if (!result || generation != self.m_generation) return;
                auto view = self.m_webView.lock();
                if (!view) return;
                self.m_shownSource = std::move(source);
                view->reload(std::move(*result), std::move(application));
            }));
}

}  // namespace plexora
