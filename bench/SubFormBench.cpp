// Cost of a sub-form's rows listing on a live form whose sub-form holds 100
// or 1,000 rows of 20 fields: opening the listing, adding a row, deleting
// one, deleting 100 ticked in delete mode, moving the first row to the end,
// a workflow refresh, 1,000 upload progress reports and one keystroke in an
// open row editor. Goals: each operation linear in rows (1,000 rows within
// 12 times the cost at 100) and a keystroke independent of the row count.
// The listing's copy of the sub-form is reported as bytes per row.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "RIRavaRodidirov/Form/FormDocument.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/Clock.h"
#include "Foundation/IndexPath.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIWindow.h"

#include <malloc.h>

#include <string>

namespace {

namespace rr = RIRavaRodidirov;
constexpr int kFieldsPerRow = 20;

std::string subFormDocument(int rows) {
    std::string fields;
    for (int f = 0; f < kFieldsPerRow; ++f)
        fields += std::string(f ? "," : "") + R"({"type": "singleLine", "linkName": "f)" + std::to_string(f) +
                  R"(", "displayName": "Field )" + std::to_string(f) + "\"}";
    std::string values;
    for (int f = 0; f < kFieldsPerRow; ++f)
        values +=
            std::string(f ? "," : "") + "\"f" + std::to_string(f) + "\": \"value " + std::to_string(f) + "\"";
    std::string rowList;
    for (int r = 0; r < rows; ++r)
        rowList += std::string(r ? "," : "") + R"({"entryId": "e)" + std::to_string(r) + R"(", "values": {)" +
                   values + "}}";
    return R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
        "buttons": [], "fields": [{"type": "subForm", "linkName": "items", "displayName": "Items",
        "viewType": 1, "customSort": true, "fields": [)" +
           fields + "], \"rows\": [" + rowList + "]}]}";
}

void settle() {
    while (Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped() > 0) {
    }
}

// Lets pushes, presentations and the form's answers run their course.
void finish() {
    Foundation::RunLoop::main().advance(1);
    settle();
}

// A live form on a phone's window with its sub-form's listing pushed.
struct RowsScreen {
    explicit RowsScreen(int rows) {
        auto form = rr::FormDocument::parse(subFormDocument(rows));
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::FormRouter::createFormModule(*form, plexora::FormRouter::ModuleOptions{}));
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
        navigation->setViewControllers({screen}, false);
        window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect(0, 0, 390, 844));
        window->makeKeyAndVisible();
        window->setRootViewController(navigation);
        settle();
        window->layoutNow();
        settle();
        form_ = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    ~RowsScreen() {
        window->setRootViewController(nullptr);
        settle();
    }
    std::shared_ptr<plexora::SubFormReportPresenter> openListing() {
        form_->fieldEditor()->tapped(form_->dataSource()->getViewModel(rr::FieldAccessPath::field("items")),
                                     nullptr);
        finish();
        window->layoutNow();
        settle();
        auto listing =
            std::dynamic_pointer_cast<plexora::SubFormReportViewController>(navigation->topViewController());
        return listing ? listing->presenter() : nullptr;
    }

    std::shared_ptr<plexora::FormViewController> screen;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<UIKit::UIWindow> window;
    std::shared_ptr<plexora::FormPresenter> form_;
};

struct RowsBench {
    RowsBench() {
        Foundation::setMainThread();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        clock = std::make_shared<Foundation::ManualClock>();
        Foundation::setCurrentClock(clock);
    }
    ~RowsBench() { Foundation::setCurrentClock(nullptr); }
    std::shared_ptr<Foundation::ManualClock> clock;
};

Foundation::IndexPath rowAt(int section) {
    return Foundation::IndexPath::forRow(0, section);
}

void BM_SubFormListingOpen(benchmark::State& state) {
    RowsBench bench;
    const int rows = int(state.range(0));
    double bytesPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<RowsScreen>(rows);
        const auto before = mallinfo2().uordblks;
        state.ResumeTiming();
        auto listing = screen->openListing();
        if (!listing) {
            state.SkipWithError("the listing did not open");
            return;
        }
        state.PauseTiming();
        // What the listing's screen and its copy of the rows hold.
        bytesPerRow = double(mallinfo2().uordblks - before) / rows;
        listing.reset();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = bytesPerRow;
}

// One operation on a freshly opened listing per iteration.
template <typename Operation>
void onFreshListing(benchmark::State& state, Operation operation) {
    RowsBench bench;
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<RowsScreen>(rows);
        auto listing = screen->openListing();
        if (!listing) {
            state.SkipWithError("the listing did not open");
            return;
        }
        state.ResumeTiming();
        operation(*listing, rows);
        finish();
        state.PauseTiming();
        listing.reset();
        screen.reset();
        state.ResumeTiming();
    }
}

void BM_SubFormAddRow(benchmark::State& state) {
    onFreshListing(state, [](plexora::SubFormReportPresenter& listing, int) { listing.addRecord(); });
}

void BM_SubFormDeleteRow(benchmark::State& state) {
    onFreshListing(
        state, [](plexora::SubFormReportPresenter& listing, int rows) { listing.deleteRecord(rows / 2); });
}

void BM_SubFormDeleteHundredTicked(benchmark::State& state) {
    onFreshListing(state, [](plexora::SubFormReportPresenter& listing, int rows) {
        listing.setDeleteMode(true);
        for (int section = 0; section < 100 && section < rows; ++section)
            listing.didSelectRow(rowAt(section));
        listing.deleteRecords(listing.selectedRecordIndices());
    });
}

// What a drag's step does: the rows move in the listing and the form, then the
// table moves the row's section.
void BM_SubFormMoveFirstToLast(benchmark::State& state) {
    RowsBench bench;
    const int rows = int(state.range(0));
    bool moved = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<RowsScreen>(rows);
        auto listing = screen->openListing();
        auto table = std::dynamic_pointer_cast<plexora::SubFormReportViewController>(
            screen->navigation->topViewController());
        if (!listing || !table || !listing->canReorder()) {
            state.SkipWithError("the listing did not open for reordering");
            return;
        }
        state.ResumeTiming();
        listing->swapRecords(rowAt(0), rowAt(rows - 1));
        table->tableView()->moveSection(0, rows - 1);
        finish();
        state.PauseTiming();
        moved = moved && listing->listedSubForm().records.back().entry.entryId == "e0";
        table.reset();
        listing.reset();
        screen.reset();
        state.ResumeTiming();
    }
    if (!moved) state.SkipWithError("the first row did not move to the end");
}

void BM_SubFormWorkflowRefresh(benchmark::State& state) {
    onFreshListing(state, [](plexora::SubFormReportPresenter& listing, int) {
        listing.workFlowActionsCompleted(listing.listedSubForm());
    });
}

void BM_SubFormThousandProgressReports(benchmark::State& state) {
    onFreshListing(state, [](plexora::SubFormReportPresenter& listing, int rows) {
        for (int report = 0; report < 1000; ++report)
            listing.updateProgress(
                float(report) / 1000,
                rr::FieldAccessPath::subFormField("items", "e" + std::to_string(report % rows), "f0"));
    });
}

void BM_SubFormRowEditorKeystroke(benchmark::State& state) {
    RowsBench bench;
    RowsScreen screen(int(state.range(0)));
    auto listing = screen.openListing();
    if (!listing) {
        state.SkipWithError("the listing did not open");
        return;
    }
    listing->didSelectRow(rowAt(0));
    finish();
    auto editor = std::dynamic_pointer_cast<plexora::SubFormPresenter>(listing->subFormCallBack());
    if (!editor) {
        state.SkipWithError("the row editor did not open");
        return;
    }
    const auto path = rr::FieldAccessPath::subFormField("items", "e0", "f0");
    const auto field = editor->viewModel(path);
    std::string text = "value 0";
    for (auto _ : state) {
        text += "x";
        editor->fieldEditor()->didChange(text, field, false, nullptr);
    }
}

constexpr auto kUnit = benchmark::kMillisecond;

BENCHMARK(BM_SubFormListingOpen)->Arg(100)->Arg(1000)->Iterations(5)->Unit(kUnit);
BENCHMARK(BM_SubFormAddRow)->Arg(100)->Arg(1000)->Iterations(5)->Unit(kUnit);
BENCHMARK(BM_SubFormDeleteRow)->Arg(100)->Arg(1000)->Iterations(5)->Unit(kUnit);
BENCHMARK(BM_SubFormDeleteHundredTicked)->Arg(100)->Arg(1000)->Iterations(5)->Unit(kUnit);
BENCHMARK(BM_SubFormMoveFirstToLast)->Arg(100)->Arg(1000)->Iterations(5)->Unit(kUnit);
BENCHMARK(BM_SubFormWorkflowRefresh)->Arg(100)->Arg(1000)->Iterations(5)->Unit(kUnit);
BENCHMARK(BM_SubFormThousandProgressReports)->Arg(100)->Arg(1000)->Iterations(5)->Unit(kUnit);
BENCHMARK(BM_SubFormRowEditorKeystroke)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
