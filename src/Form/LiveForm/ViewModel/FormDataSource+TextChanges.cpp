#include "Form/LiveForm/ViewModel/FormDataSource+TextChanges.h"

#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

namespace plexora {

namespace {

FieldViewModel phoneChanges(FieldViewModel viewModel, const std::string& text, bool shouldMakeErrorChanges) {
    auto phone = viewModel.mutateAs<PhoneNumberViewModel>();
    if (phone->fieldValue() != text) phone->setFieldValue(text);
    if (shouldMakeErrorChanges) {
        phone->fieldBase.error.reset();
        const auto& selected = phone->countryCode().fieldValue.selectedChoice;
        if (!phone->fieldValue().empty() &&
            !RIRavaRodidirov::PhoneCodeAssetHelper::isValid(phone->fieldValueWithCode(),
                                                            selected ? selected->key : std::string()))
            phone->fieldBase.error = viewModelText("form.phonenumber.entervalidmessage");
    }
    return viewModel;
}

// Stores the text through the kind's own setter when it differs.
template <typename T, typename Read, typename Write>
FieldViewModel storeWhenChanged(FieldViewModel viewModel, const std::string& text, Read read, Write write) {
    if (read(*viewModel.as<T>()) == text) return {};
    write(*viewModel.mutateAs<T>(), text);
    return viewModel;
}

}  // namespace

FieldViewModel textChanges(const FieldViewModel& viewModel, const std::string& text, bool shouldMakeErrorChanges) {
    if (!viewModel) return {};
    if (viewModel.as<PhoneNumberViewModel>()) return phoneChanges(viewModel, text, shouldMakeErrorChanges);
    if (viewModel.as<TextValueViewModel>())
        return storeWhenChanged<TextValueViewModel>(
            viewModel, text, [](const TextValueViewModel& vm) { return vm.fieldValue(); },
            [](TextValueViewModel& vm, const std::string& t) { vm.setFieldValue(t); });
    if (viewModel.as<TimeStampViewModel>())
        return storeWhenChanged<TimeStampViewModel>(
            viewModel, text, [](const TimeStampViewModel& vm) { return vm.fieldValue(); },
            [](TimeStampViewModel& vm, const std::string& t) { vm.setFieldValue(t); });
    if (viewModel.as<FormulaViewModel>())
        return storeWhenChanged<FormulaViewModel>(
            viewModel, text, [](const FormulaViewModel& vm) { return vm.fieldValue; },
            [](FormulaViewModel& vm, const std::string& t) { vm.fieldValue = t; });
    if (auto lumo = viewModel.as<LumoViewModel>()) {
        if (!lumo->isCustomLumoField)
            return storeWhenChanged<LumoViewModel>(
                viewModel, text, [](const LumoViewModel& vm) { return vm.fieldValue; },
                [](LumoViewModel& vm, const std::string& t) { vm.fieldValue = t; });
        auto current = lumo->getCustomLumoFieldValue();
        if (current && *current == text) return {};
        FieldViewModel copy = viewModel;
        auto changed = copy.mutateAs<LumoViewModel>();
        changed->fieldBase.isDisabled = true;
        changed->setCustomLumoFieldValue(text);
        return copy;
    }
    return {};
}

}  // namespace plexora
