// Cost of turning a form's fields into view models, and the memory each view
// model holds, for forms of 10, 100 and 1,000 fields with the sample form's
// mix of kinds.

#include "BuildPaths.h"
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

namespace {

using namespace RIRavaRodidirov;

// The bundle folder beside this source's folder.

// The sample form's fields repeated (with fresh link names) up to `count`.
std::vector<FieldPtr> fieldsOfSize(std::size_t count) {
    static const Form sample = [] {
        auto form = FormDocument::load((std::filesystem::path(plx::build::resourcesDir()) /
                                        "sample-app/apps/plexora_demo/field_catalog/forms/every_field.json")
                                           .string());
        return form ? *form : Form();
    }();
    std::vector<FieldPtr> fields;
    if (sample.fieldCount() == 0) return fields;
    for (std::size_t i = 0; fields.size() < count; ++i) {
        auto copy = sample.fields()[i % sample.fieldCount()]->clone();
        copy->mutableBase().linkName += "_" + std::to_string(i);
        fields.push_back(std::move(copy));
    }
    return fields;
}

void BM_FieldViewModels(benchmark::State& state) {
    auto fields = fieldsOfSize(static_cast<std::size_t>(state.range(0)));
    plexora::FormatDetails details{"dd-MMM-yyyy", "UTC", false, true, "en"};
    double bytesPerViewModel = 0;
    for (auto _ : state) {
        std::size_t before = mallinfo2().uordblks;
        std::vector<plexora::FieldViewModel> viewModels;
        viewModels.reserve(fields.size());
        for (const auto& field : fields)
            if (auto vm = plexora::ViewModelConstructor::viewModel(*field, details)) viewModels.push_back(std::move(vm));
        std::size_t after = mallinfo2().uordblks;
        if (!viewModels.empty())
            bytesPerViewModel = static_cast<double>(after - before) / static_cast<double>(viewModels.size());
        benchmark::DoNotOptimize(viewModels.data());
    }
    state.counters["bytes_per_view_model"] = bytesPerViewModel;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FieldViewModels)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
