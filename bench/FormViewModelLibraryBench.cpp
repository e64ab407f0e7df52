// Cost of a form's complete and displayed libraries for 10, 100 and 1,000
// fields, and of a sub-form's rows (the sub-form view model and the library
// of every row) for 10, 100 and 1,000 rows of 20 fields.

#include "BuildPaths.h"
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

namespace {

using namespace RIRavaRodidirov;

// The sample form's fields repeated with fresh link names, a section every
// tenth field and every seventh field hidden, up to `count` fields.
Form formOfSize(std::size_t count) {
    static const Form sample = [] {
        auto form = FormDocument::load((std::filesystem::path(plx::build::resourcesDir()) /
                                        "sample-app/apps/plexora_demo/field_catalog/forms/every_field.json")
                                           .string());
        return form ? *form : Form();
    }();
    std::vector<FieldPtr> fields;
    for (std::size_t i = 0; fields.size() < count && sample.fieldCount() > 0; ++i) {
        if (i % 10 == 0) {
            FieldBase base;
            base.linkName = "section_" + std::to_string(i);
            fields.push_back(std::make_shared<SectionField>(base));
            continue;
        }
        auto copy = sample.fields()[i % sample.fieldCount()]->clone();
        copy->mutableBase().linkName += "_" + std::to_string(i);
        copy->mutableBase().isHidden = i % 7 == 0;
        copy->mutableBase().fieldColumn = 1 + static_cast<int>(i % 2);
        fields.push_back(std::move(copy));
    }
    Form form(std::move(fields));
    form.accessType = FormAccessType::editRecord;
    return form;
}

void BM_BaseAndDisplayedLibrary(benchmark::State& state) {
    Form form = formOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto base = plexora::ViewModelConstructor::baseViewModelWithBaseIndices(form, plexora::FormUIMode::normal);
        benchmark::DoNotOptimize(base.shownViewModel.sections.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaseAndDisplayedLibrary)->Arg(10)->Arg(100)->Arg(1000);

// A sub-form of 20 fields (texts, numbers, choices, a phone, a decision box)
// with `rows` rows holding a value for every field.
std::shared_ptr<SubFormField> subFormOfSize(std::size_t rows) {
    FieldBase subBase;
    subBase.linkName = "items";
    auto sub = std::make_shared<SubFormField>(subBase);
    std::vector<FieldPtr> fields;
    for (int i = 0; i < 20; ++i) {
        FieldBase base;
        base.linkName = "f" + std::to_string(i);
        base.fieldColumn = 1 + i % 2;
        switch (i % 5) {
            case 0: fields.push_back(std::make_shared<SingleLineField>(base)); break;
            case 1: fields.push_back(std::make_shared<NumberField>(base)); break;
            case 2: {
                auto choice = std::make_shared<DropdownField>(base);
                choice->value.choices = {{"a", "A"}, {"b", "B"}, {"c", "C"}};
                fields.push_back(choice);
                break;
            }
            case 3: fields.push_back(std::make_shared<PhoneNumberField>(base)); break;
            default: fields.push_back(std::make_shared<DecisionBox>(base)); break;
        }
    }
    sub->setFields(fields);
    for (std::size_t r = 0; r < rows; ++r) {
        SubFormEntry entry{"row" + std::to_string(r), {}, {}, {}};
        for (const auto& f : fields) {
            auto path = FieldAccessPath::subFormField("items", entry.entryId, f->linkName());
            entry.hidden[path] = false;
            switch (f->fieldType()) {
                case FieldType::dropdown:
                    entry.values.emplace(path, SingleSelectChoiceFieldValue{{{"a", "A"}}, Choice{"a", "A"}, {}, false});
                    break;
                case FieldType::phoneNumber: entry.values.emplace(path, TextFieldValue{"+919876543210"}); break;
                case FieldType::decisionBox: entry.values.emplace(path, DecisionFieldValue{true}); break;
                default: entry.values.emplace(path, TextFieldValue{"value " + std::to_string(r)}); break;
            }
        }
        sub->appendEntry(std::move(entry));
    }
    return sub;
}

void BM_SubFormViewModel(benchmark::State& state) {
    auto sub = subFormOfSize(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        plexora::SubFormViewModel vm(*sub, plexora::FormatDetails{});
        benchmark::DoNotOptimize(vm.records.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubFormViewModel)->Arg(10)->Arg(100)->Arg(1000);

void BM_SubFormRowLibraries(benchmark::State& state) {
    auto sub = subFormOfSize(static_cast<std::size_t>(state.range(0)));
    plexora::SubFormViewModel vm(*sub, plexora::FormatDetails{});
    for (auto _ : state) {
        for (const auto& record : vm.records) {
            auto library = plexora::ViewModelConstructor::subFormViewModelLibrary(vm.fieldsViewModelLibrary,
                                                                                 vm.fieldsBaseIndicies, record);
            benchmark::DoNotOptimize(library.sections.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubFormRowLibraries)->Arg(10)->Arg(100)->Arg(1000);

// Storing a value into every row, then reading every row's library: the
// data source's round trip for a change set that touches each row once.
void BM_SubFormRowStoreBack(benchmark::State& state) {
    auto sub = subFormOfSize(static_cast<std::size_t>(state.range(0)));
    plexora::SubFormViewModel vm(*sub, plexora::FormatDetails{});
    for (auto _ : state) {
        for (std::size_t r = 0; r < vm.records.size(); ++r)
            vm.updateRecord(r, FieldAccessPath::subFormField("items", vm.records[r].entry.entryId, "f0"),
                            FieldValue(TextFieldValue{"changed"}), false);
        benchmark::DoNotOptimize(vm.records.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubFormRowStoreBack)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
