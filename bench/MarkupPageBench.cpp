// Cost of opening a large or deep markup page to its laid-out first screen
// on a phone, through the page module as a person opens it: the markup
// fetched from a page service that answers at once, parsed, drawn as
// element views and laid out. Two shapes: rows of one titled panel holding
// one text (the count of panels grows), and panel columns nested inside each
// other (the depth grows). Beside them, the parse of the same markup alone,
// the floor the open is held against. Goals: a 1,000-panel page opens in at
// most eight times its parse and holds at most 15 MB at its peak, and time
// and peak grow linearly with panels (each a panel within 1.2x of a page of
// 100's) and with depth.
// A page past the page module's limits (its elements in all, how deep they
// nest) ends in an error before it is parsed: such a size reports that error
// instead of a figure, and the largest page within the limits is measured
// beside it.
//
// "heap held" is what the open page holds (malloc's count of bytes in use,
// after less before); "peak heap" the most the open itself took at once,
// counted over one more open after the timed ones (the program counts every
// allocation while a measurement runs, so it is a program of its own).

#include <benchmark/benchmark.h>
#include "BuildPaths.h"
#include "HeapPeak.h"

#include "OML/OMLPageInteractor.h"
#include "OML/OMLPageRouter.h"
#include "OML/OMLPageViewController.h"
#include "Placeholder/ModuleArguments.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/Clock.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "OMLKit/NSXMLParser.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/PageService.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"

#include <malloc.h>

#include <string>

namespace {

namespace RR = RIRavaRodidirov;

std::string rowsPage(int panels) {
    std::string markup = R"(<page displayName="Rows">)";
    for (int i = 0; i < panels; ++i) {
        const auto n = std::to_string(i);
        markup += R"(<row id="r)" + n + R"("><column><panel id="p)" + n + R"(" componentId="c)" + n +
                  R"("><title text="Panel )" + n + R"("/><panelRow><panelColumn id="pc)" + n +
                  R"(" padding="8"><element type="Text" id="t)" + n + R"(" value="Row )" + n +
                  R"( of the page"/></panelColumn></panelRow></panel></column></row>)";
    }
    return markup + "</page>";
}

std::string deepPage(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"(<panelRow><panelColumn id="d)" + std::to_string(i) + R"(" padding="1">)";
        close = "</panelColumn></panelRow>" + close;
    }
    return R"(<page displayName="Deep"><row id="r"><column><panel id="p" componentId="c">)" + open +
           R"(<element type="Text" id="deepest" value="At the bottom"/>)" + close +
           "</panel></column></row></page>";
}

class AnsweringPageService final : public RR::KQPageAPIService {
public:
    std::string markup;
    void fetchHTML(const RR::Reports::PageInfo&, RR::CompletionHandler<std::string> completion) override {
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("no HTML"))));
    }
    void fetchPage(const RR::Reports::PageInfo&, bool,
                   RR::CompletionHandler<RR::PageMarkup> completion) override {
        completion(RR::PageMarkup{markup, std::nullopt});
    }
};

struct PageBench {
    PageBench() {
        Foundation::setMainThread();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        clock = std::make_shared<Foundation::ManualClock>();
        Foundation::setCurrentClock(clock);
        service = std::make_shared<AnsweringPageService>();
        RR::KQPageAPIService::setShared(service);
    }
    ~PageBench() {
        RR::KQPageAPIService::setShared(nullptr);
        Foundation::setCurrentClock(nullptr);
    }
    static void settle() {
        while (Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped() > 0) {
        }
    }
    std::shared_ptr<Foundation::ManualClock> clock;
    std::shared_ptr<AnsweringPageService> service;
};

struct OpenedPage {
    std::shared_ptr<UIKit::UIWindow> window;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<UIKit::UIViewController> screen;
};

// The timed open and the untimed close are functions of their own, so a
// profiler can count one open alone (callgrind --toggle-collect=*openMarkupPage*).
[[gnu::noinline]] void openMarkupPage(OpenedPage& opened) {
    plexora::ReportModuleArguments arguments;
    arguments.component =
        RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Big", "Big",
                      RR::ComponentType::page, false, {}, std::nullopt, std::nullopt, std::nullopt);
    opened.screen = plexora::OMLPageRouter::createModule(arguments);
    opened.navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    opened.navigation->setViewControllers({opened.screen}, false);
    opened.window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect(0, 0, 390, 844));
    opened.window->makeKeyAndVisible();
    opened.window->setRootViewController(opened.navigation);
    PageBench::settle();
    opened.window->layoutNow();
    PageBench::settle();
}

[[gnu::noinline]] void closeMarkupPage(OpenedPage& opened) {
    opened.window->setRootViewController(nullptr);
    opened.navigation.reset();
    opened.screen.reset();
    opened.window.reset();
    PageBench::settle();
}

void openPage(benchmark::State& state, const std::string& markup) {
    if (const auto fault = plexora::OMLPageInteractor::markupSizeFault(markup)) {
        state.SkipWithError(("refused, nothing drawn: " + fault->message()).c_str());
        return;
    }
    PageBench bench;
    bench.service->markup = markup;
    double held = 0;
    // malloc's count walks its free lists, longer after a larger page: it is
    // read while the clock is stopped, never inside an open.
    auto before = mallinfo2().uordblks;
    for (auto _ : state) {
        OpenedPage opened;
        openMarkupPage(opened);
        state.PauseTiming();
        held = double(mallinfo2().uordblks) - double(before);
        closeMarkupPage(opened);
        before = mallinfo2().uordblks;
        state.ResumeTiming();
    }
    // Outside the timed loop: the benchmark library refuses a pause once the loop has ended.
    double peak = 0;
    {
        OpenedPage opened;
        heappeak::Measurement measured;
        openMarkupPage(opened);
        peak = double(measured.peakBytes());
        closeMarkupPage(opened);
    }
    state.counters["heap held MB"] = held / (1024.0 * 1024.0);
    state.counters["peak heap MB"] = peak / (1024.0 * 1024.0);
    state.counters["bytes"] = double(markup.size());
}

void BM_MarkupPageOpenRows(benchmark::State& state) {
    openPage(state, rowsPage(int(state.range(0))));
}
BENCHMARK(BM_MarkupPageOpenRows)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    // The most panels within the limit: seven elements each, and the page.
    ->Arg(int((plexora::OMLPageInteractor::maximumMarkupElements - 1) / 7))
    ->Unit(benchmark::kMillisecond);

void BM_MarkupPageOpenDepth(benchmark::State& state) {
    openPage(state, deepPage(int(state.range(0))));
}
// Each level is two elements (a panel row and its column), below the page,
// its row, column and panel and above the text: 500 levels is past the
// deepest page the module shows, and ends in that error.
BENCHMARK(BM_MarkupPageOpenDepth)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Arg(int((plexora::OMLPageInteractor::maximumMarkupDepth - 5) / 2))
    ->Unit(benchmark::kMillisecond);

// The floor: the same markup parsed into the page model, nothing drawn.
void BM_MarkupPageParseRows(benchmark::State& state) {
    const auto markup = rowsPage(int(state.range(0)));
    for (auto _ : state) {
        auto page = OMLKit::NSXMLParser::parsePage(markup);
        benchmark::DoNotOptimize(page.hasValue());
    }
}
BENCHMARK(BM_MarkupPageParseRows)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
