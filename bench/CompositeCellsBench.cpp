// A keystroke in a name box that already holds 255 user-perceived characters,
// on forms of 10 and 1,000 fields: the limit refuses the 256th, the edit that
// shortens the text reaches the presenter, the data source and the engine's
// form, the cell checks its boxes still suit the field and measures itself.
// The cost should not grow with the form.
//
// A picked choice applied to the form (stored, written, on-user-input,
// rules) on a drop-down of 10, 1,000 and 10,000 choices: the cost should grow
// linearly with the choices, since the whole choice list is written.

#include <benchmark/benchmark.h>

#include "Form/Cells/CompositeCells/CompositeCell.h"
#include "Form/Cells/CompositeCells/CompositeTextView.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"

#include "UIKit/UITextView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace RIRavaRodidirov;

FieldBase compositeBenchBase(const std::string& linkName) {
    FieldBase base;
    base.linkName = linkName;
    base.displayName = linkName;
    return base;
}

SubField compositeBenchText(SubFieldType type, const std::string& linkName, std::string value) {
    SubField sub;
    sub.type = type;
    sub.displayName = linkName;
    sub.linkName = linkName;
    sub.value = TextFieldValue{std::move(value)};
    return sub;
}

// Mixed text: letters, accented letters and emoji with joiners.
std::string graphemes(int count) {
    const char* pieces[] = {"a", "e\u0301", "\U0001F469\u200D\U0001F467", "z"};
    std::string out;
    for (int i = 0; i < count; ++i) out += pieces[i % 4];
    return out;
}

Form compositeBenchForm(std::size_t count, const std::string& firstName) {
    std::vector<FieldPtr> fields;
    for (std::size_t i = 0; i + 1 < count; ++i)
        fields.push_back(
            std::make_shared<SingleLineField>(compositeBenchBase("field_" + std::to_string(i)), "value"));
    auto name = std::make_shared<NameField>(compositeBenchBase("customer_name"));
    name->subFieldList = {compositeBenchText(SubFieldType::firstName, "first_name", firstName),
                          compositeBenchText(SubFieldType::lastName, "last_name", "Verma")};
    fields.insert(fields.begin() + static_cast<long>(fields.size() / 2), name);
    return Form(std::move(fields));
}

struct CompositeBenchModule {
    std::shared_ptr<plexora::FormInteractor> interactor;
    std::shared_ptr<plexora::FormPresenter> presenter;

    explicit CompositeBenchModule(const Form& form) {
        interactor = std::make_shared<plexora::FormInteractor>(
            plexora::FormInteractor::Configuration{.form = form, .accessType = FormAccessType::newRecord});
        interactor->setForm(form);
        presenter =
            std::make_shared<plexora::FormPresenter>(std::weak_ptr<plexora::FormViewProtocol>(), interactor,
                                                     nullptr, plexora::FormPresenter::Options{});
        interactor->presenter = presenter;
        presenter->dataSource()->reload(form, {}, plexora::FormUIMode::normal, presenter);
    }
};

void BM_CompositeKeystrokeAtTheLimit(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string full = graphemes(255);
    const std::string shorter = graphemes(254);
    CompositeBenchModule module(compositeBenchForm(count, full));
    auto cell = UIKit::UIView::make<plexora::CompositeCell>(UIKit::UITableViewCellStyle::default_, "name");
    cell->setDelegate(module.presenter->fieldEditor());
    cell->setViewModel(module.presenter->dataSource()->getViewModel(FieldAccessPath::field("customer_name")));
    cell->reload();
    cell->setFrame({0, 0, 390, 200});
    auto box = std::dynamic_pointer_cast<plexora::CompositeTextView>(cell->subFieldViews().front());
    auto& textView = *box->textView();

    std::size_t keystroke = 0;
    for (auto _ : state) {
        const std::string& text = keystroke++ % 2 ? full : shorter;
        textView.setText(text);
        const Foundation::NSRange end{Foundation::Strings::utf16Count(text), 0};
        const bool allowed = cell->shouldChangeText(textView, text, end, "x");
        benchmark::DoNotOptimize(allowed);
        cell->didChange(text, &box->subField(), textView, false);
        cell->reload();
        benchmark::DoNotOptimize(cell->systemLayoutSizeFitting({390, 0}));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompositeKeystrokeAtTheLimit)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

Form choiceBenchForm(std::size_t choices) {
    auto dropdown = std::make_shared<DropdownField>(compositeBenchBase("priority"));
    for (std::size_t i = 0; i < choices; ++i)
        dropdown->value.choices.push_back({"k" + std::to_string(i), "Choice " + std::to_string(i)});
    return Form({dropdown});
}

void BM_PickedChoiceApplied(benchmark::State& state) {
    const auto choices = static_cast<std::size_t>(state.range(0));
    CompositeBenchModule module(choiceBenchForm(choices));
    const auto path = FieldAccessPath::field("priority");
    const auto field = module.presenter->dataSource()->getViewModel(path);
    const auto& models = field.as<plexora::ChoiceViewModelProtocol>()->choiceModels();
    const plexora::ChoiceModel first = models.front();
    const plexora::ChoiceModel last = models.back();
    std::size_t pick = 0;
    for (auto _ : state) module.presenter->fieldEditor()->didSelectChoice(pick++ % 2 ? first : last, field);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PickedChoiceApplied)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
