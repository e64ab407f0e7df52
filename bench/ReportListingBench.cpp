// Cost of the report listing's two hot paths, on records the local backend
// serves from its SQLite store:
// - a page of 50 records with 20 columns turned into configured list rows
//   (the data source made from the page, then each row's cell set up and
//   filled through the record layout), and as a grid on a tablet screen
//   (reloaded and laid out: each row on screen keeps its 20 field views,
//   as the columns are unchanged, and takes the page's values);
// - a 10,000-record report paged to its end through the backend, the
//   listing interactor and a data source made after every page from the one
//   before, with the cost of page 1 and of page 200 and the heap held per
//   record after 100 and after 200 pages (linear when both are alike).
// The store's page against its bare SQL is in ReportFetchBench.cpp.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"
#include "ReportDocument.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ViewElements/Cells/ListReportTableViewCell.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

namespace {

namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;
using namespace plexora;
using Ops = ReportServiceOperations;

using plx::bench::columnName;
using plx::bench::kColumns;
using plx::bench::reportDocument;
constexpr int kPage = QuickViewInteractor::pageSize;

// A sample application folder holding the two bench reports, and a local
// backend over it answering the listing's calls.
class Sandbox {
public:
    Sandbox() {
        Foundation::setMainThread();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        m_root = fs::temp_directory_path() / ("plx-report-bench-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        const auto reports = m_root / "sample" / "apps" / "bench" / "listing" / "reports";
        fs::create_directories(reports);
        fs::create_directories(m_root / "data");
        std::ofstream(reports / "Page.json") << reportDocument("Page", kPage);
        std::ofstream(reports / "Large.json") << reportDocument("Large", 10000);
        RR::setNetworkAvailable(true);
        backend = std::make_shared<RR::LocalBackend>(m_root / "sample", m_root / "data");
        RR::ServiceLocator::setBackend(backend);
    }
    ~Sandbox() {
        RR::ServiceLocator::reset();
        backend.reset();
        fs::remove_all(m_root);
    }
    static RR::Component component(const std::string& report) {
        return RR::Component(RR::Application::minimal("bench", "listing"), report, report,
                             RR::ComponentType::report, false, {}, std::nullopt, std::nullopt, std::nullopt);
    }
    static void settle() {
        while (Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped() > 0) {
        }
    }

    std::shared_ptr<RR::LocalBackend> backend;

private:
    fs::path m_root;
};

Sandbox& sandbox() {
    static Sandbox made;
    return made;
}

// Stands for the listing presenter: keeps the merged report and makes a data
// source from every answer and the data source before it.
class Listing final : public ReportDataLoadOutputProtocol {
public:
    void onlineReport(const std::optional<RR::Reports::ChildReport>& report,
                      const RR::Reports::RecordList& records, const std::vector<RR::Reports::Group>& groups,
                      std::optional<int> total, const Ops&, Completion completion) override {
        if (report) {
            dataSource = std::make_shared<QuickViewDataSource>(
                QuickViewDataSource::State::reportState(*report, records, groups, total),
                QuickViewDataSource::CellConfiguration{}, FooterConfiguration{},
                QuickViewDataSource::UIConfiguration{}, ReportAction::Permissions{}, dataSource.get());
        }
        if (completion) completion();
    }
    void offlineReport(const std::optional<RR::Reports::ChildReport>&, const RR::Reports::RecordList&,
                       const std::vector<RR::Reports::Group>&, std::optional<int>, const Ops&,
                       Completion) override {}
    void dataLoaded(const Base::Error& error) override {
        failure = error ? error->localizedDescription() : "error";
    }
    void updateRecordCount(std::optional<int>) override {}

    std::shared_ptr<QuickViewDataSource> dataSource;
    std::string failure;
};

// The first page of the 50-record report, loaded once.
const RR::ListReport& firstPage() {
    static const RR::ListReport page = [] {
        auto& box = sandbox();
        auto listing = std::make_shared<Listing>();
        auto interactor = std::make_shared<QuickViewInteractor>();
        interactor->setQuickViewPresenter(listing);
        interactor->fetchOnlineReport(Sandbox::component("Page"), false);
        Sandbox::settle();
        (void)box;
        return interactor->report() ? *interactor->report() : RR::ListReport{};
    }();
    return page;
}

// A fresh data source of the page, as the listing makes for every answer.
std::shared_ptr<QuickViewDataSource> pageSource(const RR::ListReport& page) {
    return std::make_shared<QuickViewDataSource>(
        QuickViewDataSource::State::reportState(page, page.records, page.groups, page.totalRecords),
        QuickViewDataSource::CellConfiguration{}, FooterConfiguration{},
        QuickViewDataSource::UIConfiguration{}, ReportAction::Permissions{});
}

// Each row set up for the data source and filled with the record `shift`
// places on.
void fillRows(const QuickViewDataSource& source,
              const std::vector<std::shared_ptr<ListReportTableViewCell>>& cells, int shift) {
    const auto& model = source.quickViewBaseCellModel();
    for (int row = 0; row < kPage; ++row) {
        const auto& cell = cells[std::size_t(row)];
        cell->setupCell(*model);
        cell->configureCell(*source.recordConfiguration(0, (row + shift) % kPage));
    }
}

// Pages shown by this process, the library's trial runs counted: a
// profiler's total over the pass divides by it (scripts/bench.sh).
std::int64_t listPagesShown = 0;

// One measured pass of the list bench, kept out of line so that a profiler
// can count one page alone (callgrind --toggle-collect=*showListPage*).
[[gnu::noinline]] void showListPage(const RR::ListReport& page,
                                    const std::vector<std::shared_ptr<ListReportTableViewCell>>& cells,
                                    int shift) {
    fillRows(*pageSource(page), cells, shift);
    ++listPagesShown;
}

void BM_ListPageToConfiguredCells(benchmark::State& state) {
    const auto& page = firstPage();
    if (page.records.size() != std::size_t(kPage)) {
        state.SkipWithError("the bench report did not load");
        return;
    }
    std::vector<std::shared_ptr<ListReportTableViewCell>> cells;
    for (int i = 0; i < kPage; ++i) {
        cells.push_back(UIKit::UIView::make<ListReportTableViewCell>(UIKit::UITableViewCellStyle::default_,
                                                                     std::string("QuickView Listing Cell")));
    }
    // The rows exist already, as the table's reuse pool keeps them: their
    // record layouts and swipe buttons are built once here, not in the
    // measured passes.
    fillRows(*pageSource(page), cells, 0);
    // Each pass shows every row another record, as reused rows do while
    // scrolling, so no row is refilled with the text it already shows.
    int shift = 0;
    for (auto _ : state) {
        shift = (shift + 1) % kPage;
        showListPage(page, cells, shift);
        benchmark::DoNotOptimize(cells.back().get());
    }
    state.SetItemsProcessed(state.iterations() * kPage);
    state.counters["pages shown in process"] = double(listPagesShown);
}

BENCHMARK(BM_ListPageToConfiguredCells)->Unit(benchmark::kMillisecond);

// One measured pass of the grid bench, kept out of line so that a profiler
// can count one page alone (callgrind --toggle-collect=*showGridPage*).
[[gnu::noinline]] void showGridPage(GridReportViewController& grid,
                                    const std::function<std::shared_ptr<QuickViewDataSource>()>& makeSource) {
    grid.reloadChildReport(makeSource());
    grid.view()->layoutIfNeeded();
}

// The same page as grid rows: a fresh data source, then the grid reloaded
// and laid out on a tablet screen, each row it shows filled by the grid
// child in the field views it kept.
void BM_GridPageToConfiguredCells(benchmark::State& state) {
    const auto& page = firstPage();
    if (page.records.size() != std::size_t(kPage)) {
        state.SkipWithError("the bench report did not load");
        return;
    }
    auto makeSource = [&page] { return pageSource(page); };
    auto grid =
        UIKit::UIViewController::make<GridReportViewController>(UIKit::UITableViewStyle::plain, makeSource());
    grid->loadViewIfNeeded();
    auto& gridView = grid->gridView();
    if (gridView.numberOfColumns(gridView.columnHeader()) != kColumns) {
        state.SkipWithError("the grid did not get its 20 columns");
        return;
    }
    // A tablet screen: the table shows the rows that fit and takes them
    // from its own reuse pool, as on screen.
    grid->view()->setFrame(UIKit::CGRect{{0, 0}, {1024, 768}});
    grid->view()->layoutIfNeeded();
    const std::function<std::shared_ptr<QuickViewDataSource>()> source = makeSource;
    for (auto _ : state) showGridPage(*grid, source);
    const auto shown = gridView.tableView().visibleCells().size();
    if (shown == 0) {
        state.SkipWithError("the grid showed no row");
        return;
    }
    state.counters["rows_on_screen"] = double(shown);
    state.SetItemsProcessed(state.iterations() * std::int64_t(shown));
}

BENCHMARK(BM_GridPageToConfiguredCells)->Unit(benchmark::kMillisecond);

void BM_PageTenThousandRecordsToTheEnd(benchmark::State& state) {
    sandbox();
    using Clock = std::chrono::steady_clock;
    double firstPage = 0, twoHundredthPage = 0, bytesAt100 = 0, bytesAt200 = 0;
    int pages = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto listing = std::make_shared<Listing>();
        auto interactor = std::make_shared<QuickViewInteractor>();
        interactor->setQuickViewPresenter(listing);
        pages = 0;
        auto started = Clock::now();
        interactor->fetchOnlineReport(Sandbox::component("Large"), false);
        Sandbox::settle();
        for (;;) {
            const double spent = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            ++pages;
            if (pages == 1) firstPage += spent;
            if (pages == 200) twoHundredthPage += spent;
            if (pages == 100 || pages == 200) {
                const double perRecord = double(mallinfo2().uordblks - before) / double(pages * kPage);
                (pages == 100 ? bytesAt100 : bytesAt200) = perRecord;
            }
            if (!listing->failure.empty()) {
                state.SkipWithError(listing->failure.c_str());
                return;
            }
            if (!interactor->report() || !interactor->report()->shouldLoadMore) break;
            started = Clock::now();
            interactor->loadMoreOnlineRecords();
            Sandbox::settle();
        }
        benchmark::DoNotOptimize(listing->dataSource.get());
    }
    const double runs = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["page1_ms"] = firstPage / runs;
    state.counters["page200_ms"] = twoHundredthPage / runs;
    state.counters["page200_over_page1"] = firstPage > 0 ? twoHundredthPage / firstPage : 0;
    state.counters["bytes_per_record_at_100_pages"] = bytesAt100;
    state.counters["bytes_per_record_at_200_pages"] = bytesAt200;
}

BENCHMARK(BM_PageTenThousandRecordsToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
