#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <set>

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

using namespace RIRavaRodidirov;
using namespace plexora;

TEST(SampleFormViewModels, EveryKindWithAViewModelGetsOneThatAnswersItsCell) {
    auto form = FormDocument::load(plx::build::resourcesDir() +
                                   "/sample-app/apps/plexora_demo/field_catalog/forms/every_field.json");
    ASSERT_TRUE(form);
    FormatDetails details{form->dateFormat, form->timeZoneString, form->is24HourFormat, true, "en"};
    std::set<FieldType> without;
    for (const auto& field : form->fields()) {
        FieldViewModel vm = ViewModelConstructor::viewModel(*field, details);
        if (!vm) {
            without.insert(field->fieldType());
            continue;
        }
        SCOPED_TRACE(field->linkName());
        EXPECT_EQ(vm->linkName(), field->linkName());
        EXPECT_FALSE(vm->reusableIdentifier(FormViewMode::compact).empty());
        EXPECT_FALSE(vm->reusableIdentifier(FormViewMode::regular).empty());
        EXPECT_GE(vm->estimatedHeight(FormViewMode::regular), 30);
    }
    EXPECT_EQ(without, (std::set<FieldType>{FieldType::autoNumber, FieldType::externalLink, FieldType::section,
                                            FieldType::picklist, FieldType::newRadio, FieldType::unknown}));
}
