// Cost of the choice picker as a person uses it on a long list: one
// keystroke of a search and one tap on a choice over 1,000 and 10,000
// choices with a tenth of them selected, 100 drag steps of the sheet over
// lists of 500 and 5,000 rows, a lookup page arriving over 1,000 and 10,000
// listed choices, a lookup paged to 1,000 and 10,000 choices through the
// form's data source, a CRM record page arriving over 1,000 and 10,000
// listed records and a keystroke filtering them, one keystroke of the
// accent-blind country search over every country, and a writable copy of a
// long inline choice field.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"

#include <filesystem>
#include <string>

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CrmChoiceSelectionPresenter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionPresenter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/CountrySelection/CountrySelectionViewController.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionPresenter.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/CountryAssetHelper.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"

namespace {

using namespace plexora;

const RIRavaRodidirov::Form& sampleForm() {
    static const RIRavaRodidirov::Form sample = [] {
        auto form = RIRavaRodidirov::FormDocument::load(
            (std::filesystem::path(plx::build::resourcesDir()) /
             "sample-app/apps/plexora_demo/field_catalog/forms/every_field.json")
                .string());
        return form ? *form : RIRavaRodidirov::Form();
    }();
    return sample;
}

// A field of the sample form (its multi-select by default) with `count`
// choices, a tenth selected.
FieldViewModel longChoiceField(std::size_t count, const std::string& linkName = "skills") {
    const auto field = sampleForm().getField(linkName);
    if (!field) return {};
    FieldViewModel model = ViewModelConstructor::viewModel(*field, FormatDetails{});
    if (!model.as<ChoiceViewModelProtocol>()) return {};
    auto* choice = model.mutateAs<ChoiceViewModelProtocol>();
    ChoiceModels models, selected;
    for (std::size_t i = 0; i < count; ++i) {
        ChoiceModel m;
        m.key = "key" + std::to_string(i);
        m.value = "Choice " + std::to_string(i) + (i % 7 == 0 ? " \u00e9clair" : " plain");
        models.push_back(m);
        if (i % 10 == 0) selected.push_back(m);
    }
    choice->setChoiceModels(std::move(models));
    choice->setSelectedChoiceModels(std::move(selected));
    return model;
}

void BM_PickerKeystroke(benchmark::State& state) {
    const auto field = longChoiceField(static_cast<std::size_t>(state.range(0)));
    ChoiceSelectionPresenter presenter({}, field);
    bool flip = false;
    for (auto _ : state) {
        presenter.updateSearchResults(flip ? "e" : "ec");
        flip = !flip;
        benchmark::DoNotOptimize(presenter.filteredChoiceModels().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PickerKeystroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PickerTap(benchmark::State& state) {
    const auto field = longChoiceField(static_cast<std::size_t>(state.range(0)));
    auto presenter =
        std::make_shared<ChoiceSelectionPresenter>(std::weak_ptr<ChoiceSelectionViewProtocol>(), field);
    for (auto _ : state) {
        presenter->didSelectRow(5);  // toggles one unselected choice in and out
        benchmark::DoNotOptimize(presenter->choiceViewModel().selectedChoiceModels().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PickerTap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

// A lookup's next page of 50 reaching the open picker that asked for it
// while `held` choices are already listed: what the picker does with one
// page of a long paging. The form's copy holds the picker's selection, as
// it does once each tap has been reported.
void BM_LookupPageArrives(benchmark::State& state) {
    const auto held = static_cast<std::size_t>(state.range(0));
    auto before = longChoiceField(held);
    auto after = longChoiceField(held + 50);
    if (!before || !after) {
        state.SkipWithError("no sample field");
        return;
    }
    before.mutateAs<ChoiceViewModelProtocol>()->loadMore = LoadMore::canLoad;
    auto* answer = after.mutateAs<ChoiceViewModelProtocol>();
    answer->loadMore = LoadMore::canLoad;
    answer->setSelectedChoiceModels(before.as<ChoiceViewModelProtocol>()->selectedChoiceModels());
    for (auto _ : state) {
        state.PauseTiming();
        auto presenter = std::make_shared<LookUpChoiceSelectionPresenter>(
            std::weak_ptr<LookUpChoiceSelectionViewProtocol>(), nullptr, before);
        presenter->loadMore();
        state.ResumeTiming();
        presenter->fetchedChoices(after);
        benchmark::DoNotOptimize(presenter->numberOfRows());
        state.PauseTiming();
        presenter.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LookupPageArrives)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

class PagingOwner final : public FormDataSourceDelegate {
public:
    FormViewMode viewMode() const override { return FormViewMode::compact; }
};

// The sample form's lookup paged from nothing to `pages` pages of 50, each
// placed at its start index in the form's data source as it arrives: the
// whole paging, so per page it grows with the page alone or with what is
// held as well.
void BM_LookupPagedIntoForm(benchmark::State& state) {
    const auto pages = static_cast<std::size_t>(state.range(0));
    const auto path = RIRavaRodidirov::FieldAccessPath::field("work_order");
    auto owner = std::make_shared<PagingOwner>();
    FormDataSource loaded(FormUIMode::normal, owner);
    loaded.reload(sampleForm(), {}, FormUIMode::normal, owner);
    if (!loaded.getViewModel(path).as<ChoiceViewModelProtocol>()) {
        state.SkipWithError("the sample form has no lookup");
        return;
    }
    std::vector<ChoiceModels> answers(pages);
    for (std::size_t p = 0; p < pages; ++p)
        for (std::size_t i = 0; i < 50; ++i) {
            ChoiceModel m;
            m.key = std::to_string(p * 50 + i);
            m.value = "Work order " + m.key;
            answers[p].push_back(m);
        }
    for (auto _ : state) {
        state.PauseTiming();
        auto dataSource = std::make_unique<FormDataSource>(loaded);
        state.ResumeTiming();
        for (std::size_t p = 0; p < pages; ++p)
            benchmark::DoNotOptimize(dataSource->updateChoiceChanges(path, answers[p], p * 50));
        state.PauseTiming();
        dataSource.reset();
        state.ResumeTiming();
    }
    state.counters["choices"] = static_cast<double>(pages * 50);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LookupPagedIntoForm)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

class CRMPagingRouter final : public CRMChoiceSelectionRouterProtocol {
public:
    std::shared_ptr<CRMChoiceRecordPageDelegate> recordPageDelegate() const override { return nullptr; }
    void puchRecordSummary(std::size_t, const CRMViewModel&) override {}
};

// A contacts field holding `count` records.
CRMViewModel crmField(std::size_t count) {
    RIRavaRodidirov::FieldBase base;
    base.linkName = "contact";
    base.displayName = "Contact";
    RIRavaRodidirov::CRMField field(base);
    field.moduleType = RIRavaRodidirov::ModuleType::contacts;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string id = std::to_string(i);
        field.fetchedValues.push_back({"Contact " + id + (i % 7 == 0 ? " \u00e9lise" : " plain"),
                                       "r" + id,
                                       {},
                                       RIRavaRodidirov::ModuleType::contacts});
    }
    return CRMViewModel(field);
}

// A page of CRM records reaching the open picker that asked for it while
// `held` records are listed; the owner's answer holds them all. The page
// timed is the picker's second: its first makes room for more than one
// page, as in any paging.
void BM_CRMPageArrives(benchmark::State& state) {
    const auto held = static_cast<std::size_t>(state.range(0));
    const auto page = static_cast<std::size_t>(RIRavaRodidirov::CoreConstants::crmChoiceFetchLimit);
    const CRMViewModel before = crmField(held);
    const CRMViewModel first = crmField(held + page);
    const CRMViewModel second = crmField(held + 2 * page);
    auto router = std::make_shared<CRMPagingRouter>();
    for (auto _ : state) {
        state.PauseTiming();
        auto presenter = std::make_shared<CrmChoiceSelectionPresenter>(
            std::weak_ptr<CRMChoiceSelectionViewProtocol>(), router, before);
        presenter->loadMore();
        presenter->fetchedChoices(first);
        presenter->loadMore();
        state.ResumeTiming();
        presenter->fetchedChoices(second);
        benchmark::DoNotOptimize(presenter->numberOfRows());
        state.PauseTiming();
        presenter.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CRMPageArrives)->Arg(1000)->Arg(10000)->Iterations(300)->Unit(benchmark::kMicrosecond);

// One keystroke filtering every loaded CRM record.
void BM_CRMKeystroke(benchmark::State& state) {
    CRMViewModel all = crmField(static_cast<std::size_t>(state.range(0)));
    all.loadMore = LoadMore::loaded;
    CrmChoiceSelectionPresenter presenter({}, std::make_shared<CRMPagingRouter>(), all);
    bool flip = false;
    for (auto _ : state) {
        presenter.updateSearchResults(flip ? "e" : "el");
        flip = !flip;
        benchmark::DoNotOptimize(presenter.numberOfRows());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CRMKeystroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Content of a given number of rows for the sheet.
class LongContent : public UIKit::UIViewController, public DraggableDelegate {
public:
    explicit LongContent(int rows) : m_rows(rows) {}
    UIKit::CGFloat nominalHeight() const override { return 50.0 * m_rows; }
    UIKit::CGFloat minimumHeight() const override { return 94; }

private:
    int m_rows;
};

void BM_SheetPan(benchmark::State& state) {
    auto content = UIKit::UIViewController::make<LongContent>(static_cast<int>(state.range(0)));
    auto sheet = UIKit::UIViewController::make<DraggableViewController>(content, nullptr);
    sheet->view()->setFrame({{0, 0}, {390, 844}});
    sheet->view()->layoutIfNeeded();
    sheet->setHeight(sheet->heights().nominal);
    std::shared_ptr<UIKit::UIPanGestureRecognizer> pan;
    for (const auto& recognizer : sheet->view()->gestureRecognizers())
        if (auto found = std::dynamic_pointer_cast<UIKit::UIPanGestureRecognizer>(recognizer)) pan = found;
    if (!pan) {
        state.SkipWithError("the sheet has no pan recogniser");
        return;
    }
    pan->simulateBegan({200, 500});
    for (auto _ : state) {
        for (int step = 0; step < 100; ++step) pan->simulateChanged({200, 500}, {0, step % 2 ? 3.0 : -3.0});
        benchmark::DoNotOptimize(sheet->height());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SheetPan)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// "e" matches most countries, "land" some, "ivo" (Côte d'Ivoire) one.
void BM_CountrySearch(benchmark::State& state) {
    const auto& countries = RIRavaRodidirov::CountryAssetHelper::allCountries();
    if (countries.empty()) {
        state.SkipWithError("no country table");
        return;
    }
    const char* texts[] = {"e", "land", "ivo"};
    std::size_t next = 0;
    for (auto _ : state) {
        const auto sections = searchedCountrySections(countries, texts[next++ % 3]);
        benchmark::DoNotOptimize(sections.size());
    }
    state.counters["countries"] = static_cast<double>(countries.size());
}
BENCHMARK(BM_CountrySearch)->Unit(benchmark::kMicrosecond);

// A copy of a choice view model made writable, as each edit of a field
// does, for an inline check-box field with its layout rows cached (second
// argument 1) and without them (0).
void BM_ChoiceViewModelCopy(benchmark::State& state) {
    auto field = longChoiceField(static_cast<std::size_t>(state.range(0)), "checks");
    auto* choice = field ? field.mutateAs<ChoiceViewModelProtocol>() : nullptr;
    if (!choice || !choice->isInlineCompatible) {
        state.SkipWithError("the sample's check-box field is not laid out inline");
        return;
    }
    if (state.range(1) == 0) choice->manager.cachedStacks.clear();
    for (auto _ : state) {
        FieldViewModel copy = field;
        benchmark::DoNotOptimize(copy.mutateAs<ChoiceViewModelProtocol>());
    }
    state.counters["cachedRows"] = static_cast<double>(
        choice->manager.cachedStacks.empty() ? 0 : choice->manager.cachedStacks.begin()->second.size());
}
BENCHMARK(BM_ChoiceViewModelCopy)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
