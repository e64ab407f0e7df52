// Purifying and showing HTML pages through the real browser, each iteration
// timed whole and in its two halves (sanitise_s, show_s). Needs
// chromium-headless-shell.
//
// Where the time goes (load average 12-20 on 8 cores). Purifying grows
// linearly: DOMPurify takes about 1 s per MB inside the page, and carrying the
// text there and back adds a third. A page of text and links also shows in
// linear time. A page with an image per row (600 per 100 KB, 36,000 at 5 MB)
// does not: showing it is the browser fetching and failing every image, and
// the cost of each grows with their number inside the browser itself. Set
// as innerHTML in a target with no protocol domain enabled at all, an image
// costs about 1 ms among 7,000 and 3.4 ms among 36,000 (0.8 and 1.2 ms
// inside a hidden container, where no broken image is drawn). The request
// interception that the navigation policy and the private scheme need adds
// 0.5-0.8 ms a request, whether or not a request matches its patterns.

#include "BuildPaths.h"
#include "Html/View/HtmlSanitizer.h"
#include "Html/View/PlexoraImageWebViewSchemeHandler.h"

#include "WebKit/ChromiumWebEngine.h"
#include "WebKit/WKWebView.h"

#include "Foundation/Bundle.h"
#include "Foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

struct ShownRecorder : WebKit::WKNavigationDelegate {
    int finished = 0;
    void webViewDidFinish(WebKit::WKWebView&) override { ++finished; }
    void webViewDidFail(WebKit::WKWebView&, const Base::Error&) override { ++finished; }
};

// Rows of text and links; with images, one on the private image scheme per
// row (of a host that is not the platform's, so the handler refuses each).
std::string pageOfSize(std::size_t bytes, bool images) {
    std::string html = "<style>p{margin:4px}</style>";
    for (int i = 0; html.size() < bytes; ++i) {
        html += "<div class=\"row\"><p>Row " + std::to_string(i) +
                " <b>bold</b> <a href=\"https://example.test/" + std::to_string(i) +
                "\" onclick=\"x()\">link</a>";
        if (images)
            html += " <img src=\"plexora-image://files.test/" + std::to_string(i) + ".png\" onerror=\"y()\">";
        html += "</p></div>";
    }
    return html;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A 5 MB page with images takes minutes to show on a loaded machine.
constexpr double kWait = 900;

// Sanitising and showing are timed apart as well, as seconds an iteration.
void sanitiseAndShow(benchmark::State& state, bool images) {
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    static auto engine = std::make_shared<WebKit::ChromiumWebEngine>(WebKit::ChromiumWebEngine::Options{});
    WebKit::WebEngine::setShared(engine);
    if (auto started = engine->start(); !started) {
        state.SkipWithError(started.error()->localizedDescription().c_str());
        return;
    }
    const std::string html = pageOfSize(static_cast<std::size_t>(state.range(0)), images);
    auto sanitizer = plexora::HtmlSanitizer::make();
    auto recorder = std::make_shared<ShownRecorder>();
    // The private image scheme has its handler, as in a page's web view.
    WebKit::WKWebViewConfiguration configuration;
    configuration.setURLSchemeHandler(std::make_shared<plexora::PlexoraImageWebViewSchemeHandler>(),
                                      "plexora-image");
    auto view = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 390, 844}, std::move(configuration));
    view->setNavigationDelegate(recorder);
    double sanitising = 0;
    double showing = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::optional<Base::Expected<plexora::SanitizedHTML, Base::Error>> clean;
        sanitizer->sanitize(html, [&](Base::Expected<plexora::SanitizedHTML, Base::Error> r) {
            clean.emplace(std::move(r));
        });
        Foundation::RunLoop::main().runUntil([&] { return clean.has_value(); }, kWait);
        if (!clean || !clean->hasValue()) {
            state.SkipWithError("the sanitiser gave no HTML");
            return;
        }
        sanitising += secondsSince(start);
        start = std::chrono::steady_clock::now();
        const int before = recorder->finished;
        view->loadHTMLString(clean->value().html(), std::nullopt);
        Foundation::RunLoop::main().runUntil([&] { return recorder->finished > before; }, kWait);
        // A page still loading would be timed at the wait, not at its cost.
        if (recorder->finished == before) {
            state.SkipWithError("the page did not finish showing");
            return;
        }
        showing += secondsSince(start);
    }
    state.counters["sanitise_s"] = benchmark::Counter(sanitising, benchmark::Counter::kAvgIterations);
    state.counters["show_s"] = benchmark::Counter(showing, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(html.size()));
}
void SanitiseAndShowPage(benchmark::State& state) {
    sanitiseAndShow(state, true);
}
void SanitiseAndShowTextPage(benchmark::State& state) {
    sanitiseAndShow(state, false);
}

void pageSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100 << 10)
        ->Arg(1 << 20)
        ->Arg(5 << 20)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
}
BENCHMARK(SanitiseAndShowPage)->Apply(pageSizes);
BENCHMARK(SanitiseAndShowTextPage)->Apply(pageSizes);

}  // namespace
