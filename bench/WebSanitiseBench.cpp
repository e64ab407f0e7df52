// Purifying and showing HTML pages through the real browser: the cost should
// grow with the page's size and no faster. Needs chromium-headless-shell.
//
// Where the time goes (measured phase by phase, load average about 22 on 8
// cores): the round trip to the browser is 1-5 ms and not the cost. Purifying
// is linear: DOMPurify takes about 0.1 s per 100 KB inside the page (0.8-1.3 s
// per MB), and carrying the text there and back (JSON over the pipe) adds
// about a third. Showing dominates: about 2 s per 100 KB and 13-15 s per MB,
// all of it inside the browser before its load event (DOMContentLoaded alone
// about 1 s per 100 KB). The generated page has one image per row (612 per
// 100 KB) on the private image scheme, which this bare view has no handler
// for; each image is a request the browser starts and fails, about 2 ms
// apiece. So the cost is linear in the number of images and lies in the
// browser, not in our code.

#include "BuildPaths.h"
#include "Html/View/HtmlSanitizer.h"

#include "WebKit/ChromiumWebEngine.h"
#include "WebKit/WKWebView.h"

#include "Foundation/Bundle.h"
#include "Foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {

struct ShownRecorder : WebKit::WKNavigationDelegate {
    int finished = 0;
    void webViewDidFinish(WebKit::WKWebView&) override { ++finished; }
    void webViewDidFail(WebKit::WKWebView&, const Base::Error&) override { ++finished; }
};

std::string pageOfSize(std::size_t bytes) {
    std::string html = "<style>p{margin:4px}</style>";
    for (int i = 0; html.size() < bytes; ++i) {
        html += "<div class=\"row\"><p>Row " + std::to_string(i) +
                " <b>bold</b> <a href=\"https://example.test/" + std::to_string(i) +
                "\" onclick=\"x()\">link</a> <img src=\"plexora-image://files.test/" + std::to_string(i) +
                ".png\" onerror=\"y()\"></p></div>";
    }
    return html;
}

// A 5 MB page takes over a minute to show on a loaded machine.
constexpr double kWait = 600;

void SanitiseAndShowPage(benchmark::State& state) {
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    static auto engine = std::make_shared<WebKit::ChromiumWebEngine>(WebKit::ChromiumWebEngine::Options{});
    WebKit::WebEngine::setShared(engine);
    if (auto started = engine->start(); !started) {
        state.SkipWithError(started.error()->localizedDescription().c_str());
        return;
    }
    const std::string html = pageOfSize(static_cast<std::size_t>(state.range(0)));
    auto sanitizer = plexora::HtmlSanitizer::make();
    auto recorder = std::make_shared<ShownRecorder>();
    auto view =
        std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 390, 844}, WebKit::WKWebViewConfiguration{});
    view->setNavigationDelegate(recorder);
    for (auto _ : state) {
        std::optional<Base::Expected<plexora::SanitizedHTML, Base::Error>> clean;
        sanitizer->sanitize(html, [&](Base::Expected<plexora::SanitizedHTML, Base::Error> r) {
            clean.emplace(std::move(r));
        });
        Foundation::RunLoop::main().runUntil([&] { return clean.has_value(); }, kWait);
        if (!clean || !clean->hasValue()) {
            state.SkipWithError("the sanitiser gave no HTML");
            return;
        }
        const int before = recorder->finished;
        view->loadHTMLString(clean->value().html(), std::nullopt);
        Foundation::RunLoop::main().runUntil([&] { return recorder->finished > before; }, kWait);
        // A page still loading would be timed at the wait, not at its cost.
        if (recorder->finished == before) {
            state.SkipWithError("the page did not finish showing");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(html.size()));
}
BENCHMARK(SanitiseAndShowPage)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Arg(5 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
