// A web view as tall as its page (a table of 1,000 or 5,000 rows, 42,000 and
// 210,000 points) inside a scroll view in a phone's window, through the real
// browser: loaded, grown to its page's height and pictured, then scrolled to
// its middle and to its end and pictured there. The browser draws what the
// window shows, so its memory follows the screen, not the page: "browser peak
// MB" is the most the browser's processes held for one page (each one's peak
// resident set, summed, while the page's renderer lives; the next page opens
// once the closed one's renderer has ended), a fresh browser for each size. Needs chromium-headless-shell.

#include "BuildPaths.h"
#include "ProcessTree.h"

#include "WebKit/ChromiumWebEngine.h"
#include "WebKit/WKWebView.h"

#include "Foundation/Bundle.h"
#include "Foundation/RunLoop.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

struct Finished : WebKit::WKNavigationDelegate {
    int finished = 0;
    void webViewDidFinish(WebKit::WKWebView&) override { ++finished; }
    void webViewDidFail(WebKit::WKWebView&, const Base::Error&) override { ++finished; }
};

// The page of the reproducer: a table of rows of a label and a long cell.
std::string tablePage(int rows) {
    std::string html = "<h1>Big HTML</h1><table>";
    for (int i = 0; i < rows; ++i)
        html += "<tr><td>row " + std::to_string(i) + "</td><td>" + std::string(40, 'x') + "</td></tr>";
    return html + "</table><p>End of the big page</p>";
}

// A figure of each of this process's descendants (the browser's processes)
// from its status ("VmHWM:", the peak resident set, in bytes), summed; a
// process without it (one that has ended) counts for nothing.
double browserFigure(const std::string& field, bool counted = false) {
    plxbench::ProcessFigures processes;  // pid -> parent, figure
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "status");
        long parent = 0;
        double figure = 0;
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string key;
            fields >> key;
            if (key == "PPid:") fields >> parent;
            if (key == field) {
                fields >> figure;  // kB
                figure = counted ? 1 : figure * 1024;
            }
        }
        processes[std::stol(name)] = {parent, figure};
    }
    return plxbench::sumOverDescendants(processes);
}
double browserPeakBytes() {
    return browserFigure("VmHWM:");
}
double browserProcesses() {
    return browserFigure("VmRSS:", true);
}

constexpr double kPageWait = 120;
constexpr double kRendererEndWait = 10;

void BM_TallWebPagePictured(benchmark::State& state) {
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    auto engine = std::make_shared<WebKit::ChromiumWebEngine>(WebKit::ChromiumWebEngine::Options{});
    WebKit::WebEngine::setShared(engine);
    if (auto started = engine->start(); !started) {
        state.SkipWithError(started.error()->localizedDescription().c_str());
        return;
    }
    auto& loop = Foundation::RunLoop::main();
    const auto idle = [] { return WebKit::WKWebView::workInFlight() == 0; };
    const std::string html = tablePage(int(state.range(0)));
    auto finished = std::make_shared<Finished>();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 390, 844});
    auto scroller = std::make_shared<UIKit::UIScrollView>(UIKit::CGRect{0, 0, 390, 844});
    window->addSubview(scroller);
    window->makeKeyAndVisible();
    double height = 0;
    double pictured = 0;
    double peak = 0;
    for (auto _ : state) {
        auto view = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 390, 844},
                                                        WebKit::WKWebViewConfiguration{});
        view->setNavigationDelegate(finished);
        scroller->setContentOffset({0, 0});
        scroller->addSubview(view);
        const int before = finished->finished;
        view->loadHTMLString(html, std::nullopt);
        if (!loop.runUntil([&] { return finished->finished > before; }, kPageWait)) {
            state.SkipWithError("the page did not finish loading");
            break;
        }
        height = view->contentSize().height;
        view->setFrame({0, 0, 390, height});
        scroller->setContentSize({390, height});
        bool drawn = true;
        for (const double top : {0.0, height / 2, height - 844}) {
            scroller->setContentOffset({0, top});
            drawn = loop.runUntil(idle, kPageWait) && view->picture();
            if (!drawn) break;
        }
        if (!drawn) {
            const std::string error = "the page was not pictured; browser peak " +
                                      std::to_string(int(browserPeakBytes() / (1024.0 * 1024.0))) + " MB";
            state.SkipWithError(error.c_str());
            break;
        }
        pictured = double(view->picture()->bitmap().height);
        // Taken while the page's renderer lives: an ended process's peak leaves /proc with it.
        peak = std::max(peak, browserPeakBytes());
        const double processesOpen = browserProcesses();
        view->removeFromSuperview();
        view.reset();
        loop.runUntil(idle, kPageWait);
        // The closed page's renderer ends a while after its target is closed; the next page is
        // opened once it has, so that each page's peak is its own and not the sum of two.
        state.PauseTiming();
        loop.runUntil([&] { return browserProcesses() < processesOpen; }, kRendererEndWait);
        state.ResumeTiming();
    }
    state.counters["view height pt"] = height;
    state.counters["picture height px"] = pictured;
    state.counters["browser peak MB"] = peak / (1024.0 * 1024.0);
    WebKit::WebEngine::setShared(nullptr);
}
BENCHMARK(BM_TallWebPagePictured)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
