// The read-only rows as a person reads them: a formula's value, an
// assistant's value or "-NA-", and a sub-form's count of rows or its prompt.

#include "FormScreenFixture.h"

#include "Form/Cells/OtherCells/ValueCell.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include "UIKit/UILabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace valuecells {

using namespace formscreen;
namespace rr = RIRavaRodidirov;

rr::FieldBase valueCellBase(const std::string& linkName) {
    rr::FieldBase base;
    base.linkName = linkName;
    base.displayName = linkName;
    return base;
}

plexora::FieldViewModel assistant(const std::string& value, bool computed) {
    rr::LumoField field(valueCellBase("summary"));
    plexora::LumoViewModel viewModel(field);
    viewModel.fieldValue = value;
    viewModel.isComputed = computed;
    return viewModel;
}

plexora::FieldViewModel subFormWithRows(int rows) {
    auto field = std::make_shared<rr::SubFormField>(valueCellBase("parts"));
    field->setFields({std::make_shared<rr::SingleLineField>(valueCellBase("item"), "")});
    for (int row = 0; row < rows; ++row)
        field->appendEntry(rr::SubFormEntry{"r" + std::to_string(row), {}, {}, {}});
    return plexora::SubFormViewModel(*field, plexora::FormatDetails{});
}

plexora::FieldViewModel crm(const std::optional<std::string>& chosen) {
    rr::CRMField field(valueCellBase("contact"));
    if (chosen) field.value = rr::CRMFieldValue{*chosen, "id-1", {}, rr::ModuleType::leads};
    return plexora::CRMViewModel(field);
}

TEST(ValueCellTest, EachReadOnlyRowShowsItsValueOrItsPrompt) {
    rr::FormulaField formulaField(valueCellBase("total"));
    plexora::FormulaViewModel formula(formulaField);
    formula.fieldValue = "1250.00";
    struct Case {
        const char* name;
        const plexora::ValueCellKind& kind;
        plexora::FieldViewModel viewModel;
        std::string shown;
        bool prompt;
    };
    const Case cases[] = {
        {"formula", plexora::ValueCellKind::formula, formula, "1250.00", false},
        {"assistant computed to nothing", plexora::ValueCellKind::assistant, assistant("", true), "-NA-",
         false},
        {"assistant not computed yet", plexora::ValueCellKind::assistant, assistant("", false), "", false},
        {"assistant value", plexora::ValueCellKind::assistant, assistant("Low", true), "Low", false},
        {"sub-form without rows", plexora::ValueCellKind::subForm, subFormWithRows(0), "", true},
        {"sub-form with one row", plexora::ValueCellKind::subForm, subFormWithRows(1),
         "1 " + plexora::KQLocalizedString("form.subform.label.recordadded"), false},
        {"sub-form with twelve rows", plexora::ValueCellKind::subForm, subFormWithRows(12),
         "12 " + plexora::KQLocalizedString("form.subform.label.recordsadded"), false},
        {"CRM record chosen", plexora::ValueCellKind::crm, crm("Acme Ltd"), "Acme Ltd", false},
        {"CRM without a record", plexora::ValueCellKind::crm, crm(std::nullopt), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell =
            UIKit::UIView::make<plexora::ValueCell>(c.kind, UIKit::UITableViewCellStyle::default_, "id");
        cell->setViewModel(c.viewModel);
        cell->reload();
        EXPECT_EQ(cell->valueLabel()->text(), c.shown);
        EXPECT_EQ(!cell->promptLabel()->isHidden(), c.prompt);
    }
}

}  // namespace valuecells
