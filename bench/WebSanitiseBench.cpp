// Purifying and showing HTML pages through the real browser, each iteration
// timed whole and in its two halves (sanitise_s, show_s), with the processor
// time of this process (own_cpu_s: pipe, JSON, image handler) and of the
// browser's processes (browser_cpu_s). Three pages: an image per row on a
// foreign host (the handler refuses each), the same on the platform's host
// (each answered with a 1 x 1 PNG), and text and links alone. Needs
// chromium-headless-shell.
//
// Where the time goes (the browser's own trace and profiler, one core). Our
// side is 1-3 % of an iteration (own_cpu_s). Sanitising is DOMPurify inside
// the page (its wrapped DOM getters cost about 1 us a call; our hooks add
// nothing measurable), linear at about 1.1 s per MB there, plus the reload of
// the sanitiser page. Showing costs 1.5-2.5 ms of browser time per image
// request, refused or served, so 600 images make 100 KB take seconds where its
// text alone shows in 0.2 s. Refused images grow fastest: the engine gives
// every broken image a fallback tree, and restyling those grows with the page
// (style recalculation 1.7 s of thread time at 1 MB, 13.2 s at 3 MB), with
// none of our code involved (a bare protocol client, no interception: 5 MB in
// 247 s, 1 MB in 12). Served images grow less, but loading a 3 MB page with
// images again into the same view gets slower each time (41, 47, 64 s through
// a bare client), which the later iterations of the largest page pay for.

#include "BuildPaths.h"
#include "Html/View/HtmlSanitizer.h"
#include "Html/View/PlexoraImageWebViewSchemeHandler.h"
#include "ProcessTree.h"
#include "RIRavaRodidirov/ImageDownloadAPIService.h"
#include "RIRavaRodidirov/Plexora.h"

#include "WebKit/ChromiumWebEngine.h"
#include "WebKit/WKWebView.h"

#include "Foundation/Bundle.h"
#include "Foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

struct ShownRecorder : WebKit::WKNavigationDelegate {
    int finished = 0;
    void webViewDidFinish(WebKit::WKWebView&) override { ++finished; }
    void webViewDidFail(WebKit::WKWebView&, const Base::Error&) override { ++finished; }
};

// Rows of text and links; with an image host, one image on the private
// scheme per row.
std::string pageOfSize(std::size_t bytes, const std::string& imageHost) {
    std::string html = "<style>p{margin:4px}</style>";
    for (int i = 0; html.size() < bytes; ++i) {
        html += "<div class=\"row\"><p>Row " + std::to_string(i) +
                " <b>bold</b> <a href=\"https://example.test/" + std::to_string(i) +
                "\" onclick=\"x()\">link</a>";
        if (!imageHost.empty())
            html += " <img src=\"plexora-image://" + imageHost + "/" + std::to_string(i) +
                    ".png\" onerror=\"y()\">";
        html += "</p></div>";
    }
    return html;
}

// A 1 x 1 PNG: what the platform's image service answers for every image.
const Foundation::Data kPixel = *Foundation::Data::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAAC0lEQVR42mNgAAIAAAUAAen63NgAAAAASUVORK5CYII=");

// Processor seconds of this process (every thread) and of the browser's
// processes, the descendants of this one (with their reaped children: a
// page's process may end between two readings).
double ownCPUSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double browserCPUSeconds() {
    plxbench::ProcessFigures processes;  // pid -> parent, seconds
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // The fields after the command name, which may hold spaces.
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string state;
        long parent = 0;
        std::string skip;
        double user = 0, system = 0, childrenUser = 0, childrenSystem = 0;
        fields >> state >> parent;
        for (int i = 0; i < 9; ++i) fields >> skip;
        fields >> user >> system >> childrenUser >> childrenSystem;
        processes[std::stol(name)] = {parent, (user + system + childrenUser + childrenSystem) / tick};
    }
    return plxbench::sumOverDescendants(processes);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A 5 MB page with images takes minutes to show on a loaded machine.
constexpr double kWait = 900;

// Sanitising and showing are timed apart as well, as seconds an iteration,
// with the processor time spent here and in the browser.
void sanitiseAndShow(benchmark::State& state, const std::string& imageHost) {
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    static auto engine = std::make_shared<WebKit::ChromiumWebEngine>(WebKit::ChromiumWebEngine::Options{});
    WebKit::WebEngine::setShared(engine);
    if (auto started = engine->start(); !started) {
        state.SkipWithError(started.error()->localizedDescription().c_str());
        return;
    }
    const std::string html = pageOfSize(static_cast<std::size_t>(state.range(0)), imageHost);
    // The platform's host, whose images come from the image cache.
    auto platform = std::make_shared<RIRavaRodidirov::RIRavaRodidirovDelegate>();
    RIRavaRodidirov::Plexora::configure(platform);
    RIRavaRodidirov::ImageDownloadAPIService::setCacheSource(
        [](const std::string&) { return std::optional<Foundation::Data>(kPixel); });
    auto sanitizer = plexora::HtmlSanitizer::make();
    auto recorder = std::make_shared<ShownRecorder>();
    // The private image scheme has its handler, as in a page's web view.
    WebKit::WKWebViewConfiguration configuration;
    configuration.setURLSchemeHandler(std::make_shared<plexora::PlexoraImageWebViewSchemeHandler>(),
                                      "plexora-image");
    auto view = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 390, 844}, std::move(configuration));
    view->setNavigationDelegate(recorder);
    // On a screen, in a container, as a page's snippet: the handler answers
    // only such a view.
    auto container = UIKit::UIView::make();
    auto screen = UIKit::UIView::make();
    container->addSubview(view);
    screen->addSubview(container);
    double sanitising = 0;
    double showing = 0;
    const double ownBefore = ownCPUSeconds();
    const double browserBefore = browserCPUSeconds();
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
    state.counters["own_cpu_s"] =
        benchmark::Counter(ownCPUSeconds() - ownBefore, benchmark::Counter::kAvgIterations);
    state.counters["browser_cpu_s"] =
        benchmark::Counter(browserCPUSeconds() - browserBefore, benchmark::Counter::kAvgIterations);
    RIRavaRodidirov::ImageDownloadAPIService::setCacheSource(nullptr);
    RIRavaRodidirov::Plexora::configure(nullptr);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(html.size()));
}
// Every image on a host that is not the platform's: the handler refuses each.
void SanitiseAndShowPage(benchmark::State& state) {
    sanitiseAndShow(state, "files.test");
}
// Every image on the platform's host: the handler answers each with a picture.
void SanitiseAndShowServedImagePage(benchmark::State& state) {
    sanitiseAndShow(state, "plexora.local");
}
void SanitiseAndShowTextPage(benchmark::State& state) {
    sanitiseAndShow(state, {});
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
BENCHMARK(SanitiseAndShowServedImagePage)->Apply(pageSizes);
BENCHMARK(SanitiseAndShowTextPage)->Apply(pageSizes);

}  // namespace
