// Cost of bringing a 1,000-field form up to date after a workflow: merging a
// change set that sets the value of 10, 100 or 1,000 fields into the core
// form, and applying it to the data source (view models, then the table
// operations).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Form/LiveForm/DataSource/Form+Combine.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

namespace {

using namespace RIRavaRodidirov;

constexpr std::size_t kFields = 1000;

std::string name(std::size_t i) { return "field_" + std::to_string(i); }

// 1,000 text fields in sections of 20, in two columns.
Form formOfSize(std::size_t count, const std::string& value) {
    std::vector<FieldPtr> fields;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 20 == 0) {
            FieldBase section;
            section.linkName = "section_" + std::to_string(i);
            fields.push_back(std::make_shared<SectionField>(section));
        }
        FieldBase base;
        base.linkName = name(i);
        base.fieldColumn = 1 + static_cast<int>(i % 2);
        fields.push_back(std::make_shared<SingleLineField>(base, value));
    }
    return Form(std::move(fields));
}

// Value entries for `touched` fields spread over the whole form.
WorkFlowChangeSet valueChanges(std::size_t touched, const std::string& value = "changed") {
    Form altered = formOfSize(kFields, value);
    std::vector<FieldAccessPath> paths;
    std::vector<FieldTaskType> tasks;
    std::size_t step = kFields / touched;
    for (std::size_t i = 0; i < touched; ++i) {
        paths.push_back(FieldAccessPath::field(name(i * step)));
        tasks.push_back(FieldTaskType::setValue());
    }
    return WorkFlowChangeSet(std::move(paths), std::move(tasks), {}, altered);
}

class NoPresenter final : public plexora::FormDataSourceDelegate {
public:
    plexora::FormViewMode viewMode() const override { return plexora::FormViewMode::regular; }
};

void BM_CombineIntoForm(benchmark::State& state) {
    const Form form = formOfSize(kFields, "");
    const WorkFlowChangeSet changes = valueChanges(static_cast<std::size_t>(state.range(0)));
    const std::unordered_map<std::string, std::string> deleted;
    // The copy (a list of shared fields) stays in the timed region: pausing
    // the clock around it costs more than the copy (5 → 8 µs at 10 changes).
    for (auto _ : state) {
        Form copy = form;
        plexora::combine(copy, changes, deleted);
        benchmark::DoNotOptimize(copy);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CombineIntoForm)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

void BM_ApplyToDataSource(benchmark::State& state) {
    const Form form = formOfSize(kFields, "");
    const WorkFlowChangeSet changes = valueChanges(static_cast<std::size_t>(state.range(0)));
    auto presenter = std::make_shared<NoPresenter>();
    plexora::FormDataSource loaded(plexora::FormUIMode::normal, presenter);
    loaded.reload(form, {}, plexora::FormUIMode::normal, presenter);
    for (auto _ : state) {
        state.PauseTiming();
        auto dataSource = std::make_unique<plexora::FormDataSource>(loaded);
        state.ResumeTiming();
        auto mapped = dataSource->map(changes, {});
        auto operations = dataSource->operationsAfterRefurbishing(mapped.changeSet);
        benchmark::DoNotOptimize(operations);
        // The copy goes while the clock stands; what the step made is its own cost.
        state.PauseTiming();
        dataSource.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApplyToDataSource)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

// The same on one data source that lives on, as a screen's does, taking two
// change sets with other values in turn: above, each write also pays for
// copying what the fresh copy shares with the loaded data source.
void BM_ApplyToLiveDataSource(benchmark::State& state) {
    const Form form = formOfSize(kFields, "");
    const auto touched = static_cast<std::size_t>(state.range(0));
    const WorkFlowChangeSet changes[] = {valueChanges(touched, "changed"), valueChanges(touched, "again")};
    auto presenter = std::make_shared<NoPresenter>();
    plexora::FormDataSource dataSource(plexora::FormUIMode::normal, presenter);
    dataSource.reload(form, {}, plexora::FormUIMode::normal, presenter);
    std::size_t turn = 0;
    for (auto _ : state) {
        const WorkFlowChangeSet& next = changes[turn++ % 2];
        auto mapped = dataSource.map(next, {});
        auto operations = dataSource.operationsAfterRefurbishing(mapped.changeSet);
        benchmark::DoNotOptimize(operations);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ApplyToLiveDataSource)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

}  // namespace
