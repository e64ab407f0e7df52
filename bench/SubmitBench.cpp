// Cost of the engine's submission side as forms grow: the submit-time phone
// checks over a sub-form of 100 and 1,000 rows with three phone fields each
// (linear), bulk deletion of half of 500 and 5,000 rows (one pass, not one
// erase per row), and one upload progress report for a 50 KB and a 50 MB
// file (the same: the report is matched to its upload by token, not bytes).

#include <benchmark/benchmark.h>

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "Foundation/Thread.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace RIRavaRodidirov;

std::shared_ptr<plexora::FormInteractor> engine(Form form) {
    Foundation::setMainThread();
    auto component = std::make_shared<Component>(Application::minimal("owner", "demo"), "order", "Order",
                                                 ComponentType::form, false, ThemeColor{}, std::nullopt,
                                                 std::nullopt, std::nullopt);
    auto interactor = std::make_shared<plexora::FormInteractor>(plexora::FormInteractor::Configuration{
        .component = component, .accessType = FormAccessType::newRecord});
    interactor->setForm(std::move(form));
    return interactor;
}

FieldBase named(std::string linkName) {
    FieldBase base;
    base.linkName = std::move(linkName);
    return base;
}

// A sub-form of `rows` rows; with phones, three phone fields per row.
Form formWithRows(std::size_t rows, bool phones) {
    auto subForm = std::make_shared<SubFormField>(named("contacts"));
    std::vector<FieldPtr> fields;
    const char* phoneNames[] = {"mobile", "office", "home"};
    if (phones)
        for (const char* name : phoneNames) fields.push_back(std::make_shared<PhoneNumberField>(named(name)));
    subForm->setFields(std::move(fields));
    for (std::size_t row = 0; row < rows; ++row) {
        SubFormEntry entry{"r" + std::to_string(row), {}, {}, {}};
        if (phones) {
            for (const char* name : phoneNames)
                entry.values[FieldAccessPath::subFormField("contacts", entry.entryId, name)] =
                    TextFieldValue{"+919876543" + std::to_string(100 + row % 900)};
        }
        subForm->appendEntry(std::move(entry));
    }
    return Form({subForm});
}

void BM_PhoneChecks(benchmark::State& state) {
    auto interactor = engine(formWithRows(static_cast<std::size_t>(state.range(0)), true));
    for (auto _ : state) benchmark::DoNotOptimize(interactor->checkPhoneNumberValidation());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PhoneChecks)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_BulkRowDeletion(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const Form full = formWithRows(rows, false);
    std::vector<int> everyOther;
    for (std::size_t row = 0; row < rows; row += 2) everyOther.push_back(static_cast<int>(row));
    auto interactor = engine(full);
    for (auto _ : state) {
        state.PauseTiming();
        interactor->setForm(full);
        interactor->subFormDeletedEntries.clear();
        state.ResumeTiming();
        interactor->subFormDeleteRows(everyOther, "contacts");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BulkRowDeletion)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_UploadProgressReport(benchmark::State& state) {
    auto interactor = engine(Form({std::make_shared<ImageField>(named("photo"))}));
    const auto path = FieldAccessPath::field("photo");
    Bytes data(static_cast<std::size_t>(state.range(0)), 7);
    interactor->watcherDictionary[path] =
        plexora::UploadWatcher{true, nullptr, "photo.png", data, std::nullopt, 42};
    FormUploadRequest request{path,         "photo.png",  std::move(data),
                              std::nullopt, Form(),       std::nullopt,
                              std::nullopt, std::nullopt, 42};
    auto task = std::make_shared<UploadTask>();
    for (auto _ : state) interactor->percentageUploaded(request, 50, task);
}
BENCHMARK(BM_UploadProgressReport)->Arg(50 << 10)->Arg(50 << 20)->Unit(benchmark::kNanosecond);

}  // namespace
