#pragma once
// How a field's HTML reaches a cell's web view: the core's parse, every
// backslash removed, the page sanitiser, then the view. Only the latest
// request of a cell may load (a reused cell never shows its former field's
// page), an unchanged page whose height is known is not loaded again, and a
// failed parse or sanitising leaves the view as it was: HTML that did not
// pass the sanitiser is never shown. Every cell alive shares one sanitiser
// page, taking turns.

#include "RIRavaRodidirov/Application.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class WebView;
class WebViewCellSanitizer;

class WebViewCellLoader : public std::enable_shared_from_this<WebViewCellLoader> {
public:
    // Asked when the parsed page is ready: whether the cell's view model still
    // waits for a measured height (which loads an unchanged page again).
    using HeightUnknown = std::function<bool()>;

    explicit WebViewCellLoader(std::weak_ptr<WebView> webView);
    ~WebViewCellLoader();

    void load(std::string html, RIRavaRodidirov::Application application, HeightUnknown heightUnknown);
    // The parsed text behind what the view shows; none before the first load.
    const std::optional<std::string>& shownSource() const { return m_shownSource; }

private:
    void parsed(unsigned generation, std::string text, RIRavaRodidirov::Application application,
                const HeightUnknown& heightUnknown);

    std::weak_ptr<WebView> m_webView;
    std::shared_ptr<WebViewCellSanitizer> m_sanitizer;
    std::optional<std::string> m_shownSource;
    unsigned m_generation = 0;
};

}  // namespace plexora
