#include "Form/LiveForm/ViewModel/FormDataSource+TextChanges.h"

#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

#include <functional>
#include <type_traits>

namespace plexora {

namespace {

FieldViewModel phoneChanges(const FieldViewModel& viewModel, const std::string& text,
                            bool shouldMakeErrorChanges) {
    FieldViewModel copy = viewModel;
    auto phone = copy.mutateAs<PhoneNumberViewModel>();
    if (phone->fieldValue() != text) phone->setFieldValue(text);
    if (shouldMakeErrorChanges) {
        phone->fieldBase.error.reset();
        const auto& selected = phone->countryCode().fieldValue.selectedChoice;
        if (!phone->fieldValue().empty() &&
            !RIRavaRodidirov::PhoneCodeAssetHelper::isValid(phone->fieldValueWithCode(),
                                                            selected ? selected->key : std::string()))
            phone->fieldBase.error = viewModelText("form.phonenumber.entervalidmessage");
    }
    return copy;
}

// Stores the text through the kind's own accessors when it differs.
template <typename T, auto Read, auto Write>
FieldViewModel store(const FieldViewModel& viewModel, const std::string& text, bool) {
    if (std::invoke(Read, *viewModel.as<T>()) == text) return {};
    FieldViewModel copy = viewModel;
    T& target = *copy.mutateAs<T>();
    if constexpr (std::is_member_object_pointer_v<decltype(Write)>)
        target.*Write = text;
    else
        std::invoke(Write, target, text);
    return copy;
}

// An assistant field of its own kind keeps the text as its custom value and
// is no longer edited by the assistant.
FieldViewModel lumoChanges(const FieldViewModel& viewModel, const std::string& text,
                           bool shouldMakeErrorChanges) {
    const auto* lumo = viewModel.as<LumoViewModel>();
    if (!lumo->isCustomLumoField)
        return store<LumoViewModel, &LumoViewModel::fieldValue, &LumoViewModel::fieldValue>(
            viewModel, text, shouldMakeErrorChanges);
    auto current = lumo->getCustomLumoFieldValue();
    if (current && *current == text) return {};
    FieldViewModel copy = viewModel;
    auto changed = copy.mutateAs<LumoViewModel>();
    changed->fieldBase.isDisabled = true;
    changed->setCustomLumoFieldValue(text);
    return copy;
}

template <typename T>
bool is(const FieldViewModel& viewModel) {
    return viewModel.as<T>() != nullptr;
}

// The kinds that take a typed text, each with how it takes it; the first
// that matches answers. A kind not listed takes no text.
struct TextKind {
    bool (*matches)(const FieldViewModel&);
    FieldViewModel (*take)(const FieldViewModel&, const std::string&, bool shouldMakeErrorChanges);
};

constexpr TextKind textKinds[] = {
    {is<PhoneNumberViewModel>, phoneChanges},
    {is<TextValueViewModel>,
     store<TextValueViewModel, &TextValueViewModel::fieldValue, &TextValueViewModel::setFieldValue>},
    {is<TimeStampViewModel>,
     store<TimeStampViewModel, &TimeStampViewModel::fieldValue, &TimeStampViewModel::setFieldValue>},
    {is<FormulaViewModel>,
     store<FormulaViewModel, &FormulaViewModel::fieldValue, &FormulaViewModel::fieldValue>},
    {is<LumoViewModel>, lumoChanges},
};

}  // namespace

FieldViewModel textChanges(const FieldViewModel& viewModel, const std::string& text, bool shouldMakeErrorChanges) {
    if (!viewModel) return {};
    const TextKind* taking = nullptr;
    for (const TextKind& kind : textKinds)
        if (kind.matches(viewModel)) {
            taking = &kind;
            break;
        }
    if (!taking) return {};
    // A text read once an edit ends takes the place of one refused before,
    // even where the value it reads is the one the field kept.
    if (!shouldMakeErrorChanges || !viewModel->fieldBase.refusedText)
        return taking->take(viewModel, text, shouldMakeErrorChanges);
    FieldViewModel read = viewModel;
    read.mutate().fieldBase.refusedText.reset();
    FieldViewModel changed = taking->take(read, text, shouldMakeErrorChanges);
    return changed ? changed : read;
}

}  // namespace plexora
