#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "Form/LiveForm/ViewModel/FormDataSource+TextChanges.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/MultiLineViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using formtest::named;

namespace {

// The text a converted view model holds, whatever its kind.
std::string textOf(const FieldViewModel& vm) {
    if (auto text = dynamic_cast<const OnUserInputChangeProtocol*>(vm.get())) return text->fieldValue();
    if (auto formula = vm.as<FormulaViewModel>()) return formula->fieldValue;
    if (auto lumo = vm.as<LumoViewModel>()) return lumo->getCustomLumoFieldValue().value_or(lumo->fieldValue);
    return "<no text>";
}

FieldViewModel phone(const std::string& number, std::optional<Choice> code) {
    PhoneNumberField field(named("ph"));
    field.number = TextFieldValue{number};
    field.selectedCallingCode = std::move(code);
    return PhoneNumberViewModel(field);
}

}  // namespace

using TextChanges = formtest::TranslatedTexts;

TEST_F(TextChanges, TextKindsTakeAChangedTextOnlyAndOtherKindsNone) {
    LumoField custom(named("custom"));
    custom.isCustomLumoField = true;
    custom.baseFieldType = FieldType::singleLine;
    custom.innerField = std::make_shared<SingleLineField>(named("inner"), "old");
    struct Case {
        const char* name;
        FieldViewModel vm;
    };
    const Case cases[] = {
        {"single line", SingleLineViewModel(SingleLineField(named("s"), "old"))},
        {"multi line", MultiLineViewModel(MultiLineField(named("m"), "old"))},
        {"date", DateViewModel(DateField(named("d"), "old"), FormatDetails{})},
        {"formula", FormulaViewModel(FormulaField(named("f"), "old"))},
        {"plain assistant", LumoViewModel(LumoField(named("l"), "old"))},
        {"custom assistant", LumoViewModel(custom)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(textChanges(c.vm, "old", true));
        FieldViewModel changed = textChanges(c.vm, "new", true);
        ASSERT_TRUE(changed);
        EXPECT_EQ(textOf(changed), "new");
        EXPECT_EQ(textOf(c.vm), "old");  // the caller's view model stays
        EXPECT_FALSE(changed->fieldBase.error);
    }
    FieldViewModel wrapped = textChanges(cases[5].vm, "new", false);
    EXPECT_TRUE(wrapped->fieldBase.isDisabled);
    EXPECT_FALSE(textChanges(DecisionBoxViewModel(DecisionBox(named("b"))), "x", true));
    EXPECT_FALSE(textChanges(FieldViewModel(), "x", true));
}

TEST_F(TextChanges, PhoneNumbersAlwaysComeBackAndAreValidatedOnRequest) {
    const Choice india{"IN", "+91"};
    struct Case {
        const char* name;
        std::optional<Choice> code;
        std::string text;
        bool errors;
        std::optional<std::string> expectedError;
    };
    const Case cases[] = {
        {"valid number", india, "9876543210", true, std::nullopt},
        {"too short", india, "98765", true, "T(form.phonenumber.entervalidmessage)"},
        {"no calling code", std::nullopt, "9876543210", true, "T(form.phonenumber.entervalidmessage)"},
        {"empty number", india, "", true, std::nullopt},
        {"not validated", india, "98765", false, "stale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldViewModel vm = phone("98765", c.code);
        vm.mutate().fieldBase.error = "stale";
        FieldViewModel changed = textChanges(vm, c.text, c.errors);
        ASSERT_TRUE(changed.as<PhoneNumberViewModel>());
        EXPECT_EQ(changed.as<PhoneNumberViewModel>()->fieldValue(), c.text);
        EXPECT_EQ(changed->fieldBase.error, c.expectedError);
    }
    setViewModelTextProvider(nullptr);
}
