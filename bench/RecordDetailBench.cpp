// Cost of the record detail screen over large reports:
// - a page turn (the next record's summary page built and shown, the index
//   found again by the landed page's record) over 1,000 and 10,000 loaded
//   records in 200 groups; a turn should cost the same at either size;
// - a load-more answer of 50 records reaching the screen that already shows
//   1,000 or 10,000 records (new data source, page rebuilt, the first turn
//   after it);
// - a custom action's confirmation with 100 placeholders over a record of
//   500 columns;
// - printing 10 and 100 records: each record's page drawn in turn and the
//   pages stacked into one picture; the heap held when the picture arrives
//   (the run's peak: every page and the stack) should grow with the records.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"

#include "Report/Actions/ReportMetaTexts.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"

#include "RIRavaRodidirov/Component.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/Clock.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIPageViewController.h"

#include <malloc.h>

#include <algorithm>

namespace {

namespace RR = RIRavaRodidirov;
using namespace plexora;

// Sets both the columns of the base report and the values of each of its records, so the two lists
// name the same fields in the same order.
constexpr int kDetailColumns = 6;
constexpr int kGroups = 200;

RR::Component benchReport() {
    return RR::Component(RR::Application::minimal("bench", "detail"), "Orders", "Orders",
                         RR::ComponentType::report, false, {}, std::nullopt, std::nullopt, std::nullopt);
}

// The name "Field_" plus the index is a contract with the confirmation benchmark, whose
// placeholders spell the same names.
RR::Column benchColumn(int c) {
    RR::ColumnProperty property;
    property.kind = 7;
    return RR::Column("Field_" + std::to_string(c), "Field " + std::to_string(c),
                      static_cast<RR::ColumnType>(1), property, std::nullopt, std::nullopt,
                      RR::ColumnAccessType::standard);
}

// Each index gives its own ID and texts: index 12 becomes record 5000012, and its fourth value
// reads "Value 12.3". Equal indexes in two reports therefore mean the same record, which the
// load-more benchmark relies on.
RR::Reports::Record benchRecord(int index, int columns) {
    RR::Reports::Record record;
    record.recordID = std::to_string(5000000 + index);
    for (int c = 0; c < columns; ++c) {
        record.values.push_back(
            {benchColumn(c), RR::Reports::Value{RR::Reports::TextValue{"Value " + std::to_string(index) +
                                                                       "." + std::to_string(c)}}});
    }
    return record;
}

// `records` records of six text columns in 200 groups of equal size.
RR::ListReport benchListReport(int records, int from = 0) {
    RR::ListReport report;
    report.meta.displayName = "Orders";
    report.component = std::make_shared<RR::Component>(benchReport());
    RR::Reports::BaseReport base;
    for (int c = 0; c < kDetailColumns; ++c) base.columns.push_back(benchColumn(c));
    base.isGrouped = true;
    report.baseReport = base;
    // At least one record per group: 10 / 200 would give 0, and the group loop below would never
    // end. 1,000 records make groups of 5; 10 records make 10 groups of one.
    const int perGroup = std::max(1, records / kGroups);
    std::vector<RR::Reports::Record> all;
    for (int i = 0; i < records; ++i) all.push_back(benchRecord(from + i, kDetailColumns));
    for (int g = 0; g * perGroup < records; ++g) {
        RR::Reports::Group group;
        group.groupingColumns = {"Group " + std::to_string(g)};
        // Cuts the last group short when the records do not divide evenly: 405 records in groups
        // of 2 make 203 groups, the last ending at 405 instead of 406.
        const int end = std::min(records, (g + 1) * perGroup);
        group.records = RR::Reports::RecordList(std::vector(all.begin() + g * perGroup, all.begin() + end));
        report.groups.push_back(std::move(group));
    }
    // The groups copy their ranges out of this vector, so it may be moved away only after the
    // loop.
    report.records = RR::Reports::RecordList(std::move(all));
    // Claims 50 records beyond those loaded, in keeping with the load-more flag set next.
    report.totalRecords = records + 50;
    report.shouldLoadMore = true;
    return report;
}

// The surroundings a screen needs: main thread, resource bundle and a hand-driven clock. Each
// screen benchmark creates it before any screen, so that it is destroyed after them.
struct DetailBench {
    DetailBench() {
        Foundation::setMainThread();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        clock = std::make_shared<Foundation::ManualClock>();
        Foundation::setCurrentClock(clock);
    }
    ~DetailBench() { Foundation::setCurrentClock(nullptr); }
    // Runs the main run loop and the dispatch queues until a round finds nothing in either, since
    // work in one may post to the other. The sum makes both run every round; a short-circuiting
    // "or" would skip one.
    static void settle() {
        while (Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped() > 0) {
        }
    }
    // Moves the run loop forward, then drains whatever that set off.
    static void pass(double seconds) {
        Foundation::RunLoop::main().advance(seconds);
        settle();
    }
    std::shared_ptr<Foundation::ManualClock> clock;
};

// A detail screen opened on the first record and settled. The interactor is kept beside the screen
// because a later load-more answer is delivered through it.
struct OpenDetail {
    explicit OpenDetail(int records) {
        interactor = std::make_shared<QuickViewInteractor>();
        auto report = benchListReport(records);
        interactor->setReport(report);
        DetailViewRequest request{report.records[0],   report,    report.records, report.groups,
                                  report.totalRecords, interactor};
        screen = std::dynamic_pointer_cast<DetailViewController>(
            DetailViewRouter::createModule(DetailViewConfiguration{}, request, std::nullopt));
        screen->view()->setFrame({0, 0, 390, 844});
        DetailBench::settle();
    }
    std::shared_ptr<QuickViewInteractor> interactor;
    std::shared_ptr<DetailViewController> screen;
};

void BM_DetailPageTransition(benchmark::State& state) {
    DetailBench bench;
    const int records = int(state.range(0));
    OpenDetail open(records);
    auto& pager = *open.screen->pageViewController();
    for (auto _ : state) {
        // Near the end, pages back until no page is left to go back to, with the timer stopped.
        // With 1,000 records this happens at index 998, so every timed turn has a next record.
        if (open.screen->currentRecordIndex() >= records - 2) {
            state.PauseTiming();
            while (pager.simulatePageBack()) DetailBench::pass(1);
            state.ResumeTiming();
        }
        pager.simulatePageForward();
        DetailBench::pass(1);
    }
    benchmark::DoNotOptimize(open.screen->currentRecordIndex());
}
BENCHMARK(BM_DetailPageTransition)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DetailLoadMore(benchmark::State& state) {
    DetailBench bench;
    const int records = int(state.range(0));
    auto loaded = benchListReport(records);
    // Starts at index 0 like the loaded report, so the records already on screen keep their IDs
    // and the 50 new ones follow them.
    auto more = benchListReport(records + 50);
    more.shouldLoadMore = false;
    for (auto _ : state) {
        state.PauseTiming();
        OpenDetail open(records);
        // Stands on the last loaded record, so the turn forward after the answer needs one of the
        // new records: from index 999 to 1,000.
        open.screen->setCurrentRecordIndex(records - 1);
        state.ResumeTiming();
        open.interactor->setReport(more);
        open.interactor->onlineReport(more, ReportServiceOperations{ReportServiceOperations::LoadMore{}});
        DetailBench::settle();
        open.screen->pageViewController()->simulatePageForward();
        DetailBench::pass(1);
        state.PauseTiming();
        // Swaps in a one-record screen while the timer is stopped. The variable is destroyed after
        // timing resumes, and tearing down the large screen there would count towards the load.
        open = OpenDetail(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DetailLoadMore)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ConfirmationPlaceholders(benchmark::State& state) {
    const auto record = benchRecord(1, 500);
    std::string text;
    // Steps of 5 spread the names from Field_0 to Field_495, so each one matches a column of the
    // record.
    for (int i = 0; i < 100; ++i) text += "Close ${Field_" + std::to_string(i * 5) + "} — ";
    for (auto _ : state) benchmark::DoNotOptimize(fillRecordPlaceholders(text, record));
}
BENCHMARK(BM_ConfirmationPlaceholders)->Unit(benchmark::kMicrosecond);

void BM_PrintRecords(benchmark::State& state) {
    DetailBench bench;
    const int records = int(state.range(0));
    ReportModuleArguments arguments;
    arguments.component = benchReport();
    arguments.hasPreloadedReport = true;
    arguments.preloadedReport = std::make_shared<const RR::ListReport>(benchListReport(records));
    auto listing =
        std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
    listing->view()->setFrame({0, 0, 390, 844});
    DetailBench::settle();
    // A plain reference into the listing, which has to stay alive for the whole benchmark.
    auto& presenter = dynamic_cast<QuickViewPresenter&>(*listing->presenter());
    const auto& report = *arguments.preloadedReport;
    const std::vector<RR::Reports::Record> chosen(report.records.begin(), report.records.end());
    double peakBytes = 0;
    double pictureHeight = 0;
    for (auto _ : state) {
        // Taken anew in each run, so the figure is growth in allocated heap over that run's start;
        // the largest of the runs is reported.
        const auto before = mallinfo2().uordblks;
        std::shared_ptr<UIKit::UIImage> picture;
        presenter.print(chosen, report, [&](std::shared_ptr<UIKit::UIImage> image) {
            peakBytes = std::max(peakBytes, double(mallinfo2().uordblks) - double(before));
            picture = std::move(image);
        });
        // The callback writes to this iteration's locals by reference, so pending work is drained
        // before they go out of scope. If no picture came, the height is 0 and so is the page
        // count.
        DetailBench::settle();
        pictureHeight = picture ? picture->size().height : 0;
    }
    state.counters["peak_MB"] = peakBytes / (1024.0 * 1024.0);
    state.counters["peak_MB_per_record"] = peakBytes / (1024.0 * 1024.0) / records;
    state.counters["pages"] = pictureHeight / 802.0;
}
BENCHMARK(BM_PrintRecords)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
