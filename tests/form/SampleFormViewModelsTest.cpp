/*
 * Loads the sample form and builds a view model for each of its fields, first to see which field
 * types get none and then to compare the results with the field-kind table. Both tests use the
 * date settings of the form itself, and both stop early if it does not load.
 */
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <set>

#include "Form/LiveForm/ViewModel/FieldKinds.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

using namespace RIRavaRodidirov;
using namespace plexora;

TEST(SampleFormViewModels, EveryKindWithAViewModelGetsOneThatAnswersItsCell) {
    auto form = FormDocument::load(plx::build::resourcesDir() +
                                   "/sample-app/apps/plexora_demo/field_catalog/forms/every_field.json");
    ASSERT_TRUE(form);
    FormatDetails details{form->dateFormat, form->timeZoneString, form->is24HourFormat, true, "en"};
    // Types without a view model are gathered and not failed on the spot, so they can be compared
    // as a set at the end.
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
    // Equality works both ways: the test fails when a type gains or loses its view model, and also
    // when the form no longer contains one of these types.
    EXPECT_EQ(without, (std::set<FieldType>{FieldType::autoNumber, FieldType::externalLink, FieldType::section,
                                            FieldType::picklist, FieldType::newRadio, FieldType::unknown}));
}

TEST(SampleFormViewModels, TheKindTableSaysWhichKindsHaveAViewModelAndNamesTheirCells) {
    auto form = FormDocument::load(plx::build::resourcesDir() +
                                   "/sample-app/apps/plexora_demo/field_catalog/forms/every_field.json");
    ASSERT_TRUE(form);
    FormatDetails details{form->dateFormat, form->timeZoneString, form->is24HourFormat, true, "en"};
    for (const auto& field : form->fields()) {
        SCOPED_TRACE(field->linkName());
        const auto& kind = fieldKind(field->fieldType());
        // This catches a lookup that answers with the entry of a different type.
        EXPECT_EQ(kind.type, field->fieldType());
        FieldViewModel vm = ViewModelConstructor::viewModel(*field, details);
        // The table has to agree with what the constructor really returns, in both directions.
        EXPECT_EQ(bool(vm), kind.hasViewModel);
        // A custom assistant field takes the cell of the kind it stands for.
        if (vm && field->fieldType() != FieldType::lumo) {
            EXPECT_EQ(vm->fieldBase.reusableIdentifier, kind.cellIdentifier);
        }
    }
    EXPECT_TRUE(isMediaKind(FieldType::signature));
    EXPECT_FALSE(isMediaKind(FieldType::ar));
    EXPECT_TRUE(isChoiceKind(FieldType::usersMultiSelect));
}
