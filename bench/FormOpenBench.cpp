// Cost of opening a form held against one plain JSON parse of the same bytes:
// the document decoded and the complete and displayed view-model libraries
// built, for 1,000 and 10,000 fields of the common mix. Beside it, the memory
// each field view model holds by kind, and the cost of a change set of 10
// values on 1,000 fields through the merge and the data source.
//
// Goals: the open within 2x the parse (1.2x stretch), 1,000 -> 10,000 fields
// growing at most 11x, at most 1 KB per view model, 25 us per change set of
// 10 (on fresh copies and on an open screen), linear in the changes.
// The machine is shared: read the ratios, which are taken within one
// iteration, rather than the times.

#include <benchmark/benchmark.h>
#include "GeneratedForm.h"

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Form/LiveForm/DataSource/Form+Combine.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

namespace {

using namespace RIRavaRodidirov;
using Clock = std::chrono::steady_clock;
using plx::bench::FieldMix;

using plx::bench::commonForm;

Form decoded(int fields) {
    auto form = FormDocument::parse(commonForm(fields));
    return form ? *form : Form();
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The thread's own processor time: on a loaded machine the wall clock also
// counts the time other programs held the core.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + long(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// What the screen does before its first layout: decode, then both libraries.
struct OpenedForm {
    Form form;
    plexora::ViewModelConstructor::BaseLibrary base;
    plexora::FormViewModelLibrary shown;
};
std::optional<OpenedForm> openedForm(const std::string& document) {
    auto form = FormDocument::parse(document);
    if (!form) return std::nullopt;
    auto base =
        plexora::ViewModelConstructor::baseViewModelWithBaseIndices(*form, plexora::FormUIMode::normal);
    auto shown = std::move(base.shownViewModel);
    return OpenedForm{std::move(*form), std::move(base), std::move(shown)};
}
std::size_t openForm(const std::string& document) {
    auto opened = openedForm(document);
    return opened ? opened->shown.sections.size() : 0;
}

// Open medians at 1,000 fields (wall, processor), kept for the 10,000-field
// run's growth figures.
std::vector<double>& openAtThousand() {
    static std::vector<double> medians;
    return medians;
}
std::vector<double>& openCpuAtThousand() {
    static std::vector<double> medians;
    return medians;
}
std::vector<double>& buildCpuAtThousand() {
    static std::vector<double> medians;
    return medians;
}

// Each iteration parses and opens the same bytes back to back, so load on the
// machine falls on both alike; the iteration's time is the open's.
void BM_FormOpenAgainstParse(benchmark::State& state) {
    const int fields = int(state.range(0));
    const std::string& document = commonForm(fields);
    if (openForm(document) == 0) {
        state.SkipWithError("the generated form does not open");
        return;
    }
    // The open is timed with the freeing of what it made, which a screen
    // pays when it closes; the freeing is also given apart.
    std::vector<double> parses, opens, parsesCpu, opensCpu, buildsCpu;
    for (auto _ : state) {
        auto start = Clock::now();
        double cpu = threadMilliseconds();
        auto parsed = nlohmann::json::parse(document);
        benchmark::DoNotOptimize(parsed.size());
        parsesCpu.push_back(threadMilliseconds() - cpu);
        parses.push_back(millisecondsSince(start));

        start = Clock::now();
        cpu = threadMilliseconds();
        auto opened = openedForm(document);
        benchmark::DoNotOptimize(opened->shown.sections.data());
        const double built = threadMilliseconds() - cpu;
        opened.reset();
        opensCpu.push_back(threadMilliseconds() - cpu);
        opens.push_back(millisecondsSince(start));
        buildsCpu.push_back(built);
        state.SetIterationTime(opens.back() / 1000.0);
    }
    std::vector<double> ratios, ratiosCpu;
    for (std::size_t i = 0; i < opens.size(); ++i) {
        ratios.push_back(opens[i] / parses[i]);
        ratiosCpu.push_back(opensCpu[i] / parsesCpu[i]);
    }
    const double open = median(opens);
    const double openCpu = median(opensCpu);
    state.counters["parse_ms"] = median(parses);
    state.counters["open_ms"] = open;
    state.counters["open_per_parse"] = median(ratios);
    state.counters["cpu_parse_ms"] = median(parsesCpu);
    state.counters["cpu_open_ms"] = openCpu;
    state.counters["cpu_open_per_parse"] = median(ratiosCpu);
    state.counters["KB"] = double(document.size()) / 1024.0;
    const double buildCpu = median(buildsCpu);
    state.counters["cpu_teardown_ms"] = openCpu - buildCpu;
    if (fields == 1000) {
        openAtThousand().push_back(open);
        openCpuAtThousand().push_back(openCpu);
        buildCpuAtThousand().push_back(buildCpu);
    }
    if (fields == 10000 && !openAtThousand().empty()) {
        state.counters["growth_from_1000"] = open / median(openAtThousand());
        state.counters["cpu_growth_from_1000"] = openCpu / median(openCpuAtThousand());
        state.counters["cpu_growth_without_teardown"] = buildCpu / median(buildCpuAtThousand());
    }
}
BENCHMARK(BM_FormOpenAgainstParse)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The open's two halves, to see which one grows.
void BM_FormDecode(benchmark::State& state) {
    const std::string& document = commonForm(int(state.range(0)));
    for (auto _ : state) {
        auto form = FormDocument::parse(document);
        benchmark::DoNotOptimize(form.hasValue());
    }
}
BENCHMARK(BM_FormDecode)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FormLibraries(benchmark::State& state) {
    const Form form = decoded(int(state.range(0)));
    for (auto _ : state) {
        auto base =
            plexora::ViewModelConstructor::baseViewModelWithBaseIndices(form, plexora::FormUIMode::normal);
        benchmark::DoNotOptimize(base.shownViewModel.sections.data());
    }
}
BENCHMARK(BM_FormLibraries)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// Heap bytes per field view model, by kind, from the allocator's statistics;
// a sub-form counts per field of its rows. Then the whole libraries: bytes
// per field of the complete library and per shown field of the displayed one.
// Everything is built once before it is counted, so what the process makes
// once on first use (formatters, the calling-code table) is left out.
void BM_ViewModelBytes(benchmark::State& state) {
    const Form form = decoded(1000);
    const auto details = plexora::ViewModelConstructor::formatDetails(form);
    std::map<FieldType, std::vector<FieldPtr>> byKind;
    for (const auto& field : form.fields())
        if (field->fieldType() != FieldType::section) byKind[field->fieldType()].push_back(field);
    for (const auto& [kind, fields] : byKind)
        for (const auto& field : fields)
            benchmark::DoNotOptimize(plexora::ViewModelConstructor::viewModel(*field, details));
    benchmark::DoNotOptimize(openForm(commonForm(1000)));
    std::map<std::string, double> bytes;
    for (auto _ : state) {
        for (const auto& [kind, fields] : byKind) {
            std::vector<plexora::FieldViewModel> viewModels;
            viewModels.reserve(fields.size());
            const std::size_t before = heapInUse();
            for (const auto& field : fields)
                viewModels.push_back(plexora::ViewModelConstructor::viewModel(*field, details));
            double perField = double(heapInUse() - before) / double(fields.size());
            if (kind == FieldType::subForm) {
                const auto& sub = static_cast<const SubFormField&>(*fields.front());
                perField /= double(std::max<std::size_t>(1, sub.fields().size() * sub.getEntriesCount()));
            }
            bytes[std::string(fieldTypeName(kind))] = perField;
            benchmark::DoNotOptimize(viewModels.data());
        }
        // The libraries are made together; the displayed one is measured on
        // its own by filtering the complete one again, which makes the same.
        std::size_t before = heapInUse();
        auto base =
            plexora::ViewModelConstructor::baseViewModelWithBaseIndices(form, plexora::FormUIMode::normal);
        const std::size_t both = heapInUse() - before;
        before = heapInUse();
        auto shown = plexora::ViewModelConstructor::filteredViewModel(base.baseViewModel);
        const std::size_t displayed = heapInUse() - before;
        std::size_t shownFields = 0;
        for (const auto& section : shown.sections) shownFields += section.fieldsInSection.size();
        bytes["~complete library per field"] = double(both - displayed) / double(form.fieldCount());
        bytes["~displayed library per shown field"] =
            double(displayed) / double(std::max<std::size_t>(1, shownFields));
    }
    for (const auto& [name, value] : bytes) state.counters[name] = value;
}
BENCHMARK(BM_ViewModelBytes)->Iterations(1);

using plx::bench::valueChanges;

class QuietPresenter final : public plexora::FormDataSourceDelegate {
public:
    plexora::FormViewMode viewMode() const override { return plexora::FormViewMode::regular; }
};

// A workflow's answer on an open form: merged into the interactor's form, then
// mapped by the data source into view models and table operations.
void BM_ChangeSetOnOpenForm(benchmark::State& state) {
    const Form form = decoded(1000);
    const WorkFlowChangeSet changes = valueChanges(form, std::size_t(state.range(0)));
    const std::unordered_map<std::string, std::string> deleted;
    auto presenter = std::make_shared<QuietPresenter>();
    plexora::FormDataSource loaded(plexora::FormUIMode::normal, presenter);
    loaded.reload(form, {}, plexora::FormUIMode::normal, presenter);
    // The copies are made and freed while the clock stands: freeing a whole
    // data source is no part of a change set.
    std::optional<Form> merged;
    std::optional<plexora::FormDataSource> dataSource;
    for (auto _ : state) {
        state.PauseTiming();
        merged.reset();
        dataSource.reset();
        merged.emplace(form);
        dataSource.emplace(loaded);
        state.ResumeTiming();
        plexora::combine(*merged, changes, deleted);
        auto mapped = dataSource->map(changes, {});
        auto operations = dataSource->operationsAfterRefurbishing(mapped.changeSet);
        benchmark::DoNotOptimize(operations);
    }
}
BENCHMARK(BM_ChangeSetOnOpenForm)->Arg(10)->Unit(benchmark::kMicrosecond);

// The same change set's three steps apart: 0 the merge into the form, 1 the
// data source's mapping into view models, 2 its table operations.
void BM_ChangeSetSteps(benchmark::State& state) {
    const Form form = decoded(1000);
    const WorkFlowChangeSet changes = valueChanges(form, 10);
    const std::unordered_map<std::string, std::string> deleted;
    auto presenter = std::make_shared<QuietPresenter>();
    plexora::FormDataSource loaded(plexora::FormUIMode::normal, presenter);
    loaded.reload(form, {}, plexora::FormUIMode::normal, presenter);
    const long step = state.range(0);
    std::optional<Form> merged;
    std::optional<plexora::FormDataSource> dataSource;
    std::optional<plexora::FormDataSource::MappedChangeSet> mapped;
    for (auto _ : state) {
        state.PauseTiming();
        merged.reset();
        dataSource.reset();
        mapped.reset();
        merged.emplace(form);
        dataSource.emplace(loaded);
        if (step == 2) mapped = dataSource->map(changes, {});
        state.ResumeTiming();
        if (step == 0) plexora::combine(*merged, changes, deleted);
        if (step == 1) benchmark::DoNotOptimize(dataSource->map(changes, {}));
        if (step == 2) benchmark::DoNotOptimize(dataSource->operationsAfterRefurbishing(mapped->changeSet));
    }
    state.SetLabel(step == 0 ? "merge" : step == 1 ? "map" : "table operations");
}
BENCHMARK(BM_ChangeSetSteps)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// What a screen pays: one form and one data source live on, as on a screen,
// and take change set after change set (two that set other values in turn, so
// each one changes every field it names). The benchmarks above copy both
// before every change set, so each write there also pays for copying what the
// copy shares with the original.
struct OpenScreen {
    explicit OpenScreen(const Form& opened)
        : form(opened), dataSource(plexora::FormUIMode::normal, presenter) {
        dataSource.reload(form, {}, plexora::FormUIMode::normal, presenter);
    }
    std::shared_ptr<QuietPresenter> presenter = std::make_shared<QuietPresenter>();
    Form form;
    plexora::FormDataSource dataSource;
};

void BM_ChangeSetOnOpenScreen(benchmark::State& state) {
    const Form form = decoded(1000);
    const auto touched = std::size_t(state.range(0));
    const WorkFlowChangeSet changes[] = {valueChanges(form, touched, "changed "),
                                         valueChanges(form, touched, "again ")};
    const std::unordered_map<std::string, std::string> deleted;
    OpenScreen screen(form);
    std::size_t turn = 0;
    for (auto _ : state) {
        const WorkFlowChangeSet& next = changes[turn++ % 2];
        plexora::combine(screen.form, next, deleted);
        auto mapped = screen.dataSource.map(next, {});
        auto operations = screen.dataSource.operationsAfterRefurbishing(mapped.changeSet);
        benchmark::DoNotOptimize(operations);
    }
}
BENCHMARK(BM_ChangeSetOnOpenScreen)->Arg(10)->Unit(benchmark::kMicrosecond);

// Its three steps, each timed inside the whole change set (0 merge, 1 map,
// 2 table operations), so every step starts from what a screen holds.
void BM_ChangeSetOnOpenScreenSteps(benchmark::State& state) {
    const Form form = decoded(1000);
    const WorkFlowChangeSet changes[] = {valueChanges(form, 10, "changed "),
                                         valueChanges(form, 10, "again ")};
    const std::unordered_map<std::string, std::string> deleted;
    OpenScreen screen(form);
    const long step = state.range(0);
    std::size_t turn = 0;
    for (auto _ : state) {
        const WorkFlowChangeSet& next = changes[turn++ % 2];
        Clock::time_point marks[4];
        marks[0] = Clock::now();
        plexora::combine(screen.form, next, deleted);
        marks[1] = Clock::now();
        auto mapped = screen.dataSource.map(next, {});
        marks[2] = Clock::now();
        auto operations = screen.dataSource.operationsAfterRefurbishing(mapped.changeSet);
        marks[3] = Clock::now();
        benchmark::DoNotOptimize(operations);
        state.SetIterationTime(std::chrono::duration<double>(marks[step + 1] - marks[step]).count());
    }
    state.SetLabel(step == 0 ? "merge" : step == 1 ? "map" : "table operations");
}
BENCHMARK(BM_ChangeSetOnOpenScreenSteps)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
