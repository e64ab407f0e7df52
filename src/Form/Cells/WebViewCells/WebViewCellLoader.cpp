#include "Form/Cells/WebViewCells/WebViewCellLoader.h"

#include "Html/View/HtmlSanitizer.h"
#include "Html/View/WebView.h"

#include "RIRavaRodidirov/HTMLParser.h"

#include "Base/WeakCallback.h"

#include <algorithm>

namespace plexora {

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
    if (!m_sanitizer) m_sanitizer = HtmlSanitizer::make();
    // The sanitiser answers one request at a time: a newer one ends this one
    // with an error, so only the latest page reaches the view.
    m_sanitizer->sanitize(
        text, Base::weakCallback(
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
