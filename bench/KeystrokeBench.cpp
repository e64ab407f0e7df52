// One keystroke end to end: the text cell's change goes to the presenter,
// which updates the data source (answering the position to reload) and
// writes the value into the engine's form under the form queue's barrier.
// Forms of 100, 1,000 and 10,000 text fields, each with a sub-form of 100
// rows; the cost should barely grow with the form.

#include <benchmark/benchmark.h>

#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/TextCells/TextInputCell.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormPresenter.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "UIKit/UITextView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace RIRavaRodidirov;

std::string fieldName(std::size_t i) {
    return "field_" + std::to_string(i);
}

Form keystrokeForm(std::size_t count) {
    std::vector<FieldPtr> fields;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 20 == 0) {
            FieldBase section;
            section.linkName = "section_" + std::to_string(i);
            fields.push_back(std::make_shared<SectionField>(section));
        }
        FieldBase base;
        base.linkName = fieldName(i);
        base.displayName = "Field " + std::to_string(i);
        fields.push_back(std::make_shared<SingleLineField>(base, "value"));
    }
    FieldBase rowsBase;
    rowsBase.linkName = "rows";
    auto rows = std::make_shared<SubFormField>(rowsBase);
    FieldBase column;
    column.linkName = "item";
    rows->setFields({std::make_shared<SingleLineField>(column, "")});
    for (int row = 0; row < 100; ++row) {
        SubFormEntry entry;
        entry.entryId = "row-" + std::to_string(row);
        entry.values[FieldAccessPath::subFormField("rows", entry.entryId, "item")] =
            TextFieldValue{"item " + std::to_string(row)};
        rows->appendEntry(std::move(entry));
    }
    fields.push_back(rows);
    return Form(std::move(fields));
}

// The field being typed into sits in the middle of the form.
void BM_Keystroke(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const Form form = keystrokeForm(count);
    auto interactor = std::make_shared<plexora::FormInteractor>(
        plexora::FormInteractor::Configuration{.form = form, .accessType = FormAccessType::newRecord});
    interactor->setForm(form);
    auto presenter = std::make_shared<plexora::FormPresenter>(
        std::weak_ptr<plexora::FormViewProtocol>(), interactor, nullptr, plexora::FormPresenter::Options{});
    interactor->presenter = presenter;
    presenter->dataSource()->reload(form, {}, plexora::FormUIMode::normal, presenter);

    auto cell = std::make_shared<plexora::TextInputCell>(plexora::TextCellKind::singleLine,
                                                         UIKit::UITableViewCellStyle::default_, "singleLine");
    cell->setDelegate(presenter);
    const auto path = FieldAccessPath::field(fieldName(count / 2));
    cell->setViewModel(presenter->dataSource()->getViewModel(path));
    cell->reload();

    std::size_t keystroke = 0;
    const std::string texts[] = {"value a", "value ab"};
    for (auto _ : state) {
        cell->editor()->setText(texts[keystroke++ % 2]);
        cell->didChangeEditing();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Keystroke)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
