// The one entry for an edit that the interactor also writes: the value is
// read by kind here, and a phone's by the same reading the interactor uses.
#include "Form/LiveForm/DataSource/FormDataSource.h"

#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

FormDataSource::EditResult FormDataSource::update(const FormEditValue& edit, FormEditOptions options) {
    const FieldViewModel viewModel = getViewModel(edit.path);
    if (!viewModel) return {};
    if (viewModel.as<PhoneNumberViewModel>()) {
        const auto phone = phoneEdit(edit.value);
        if (!phone) return {};
        EditResult result;
        // The code first, so that a number coming with it is checked against it.
        if (phone->changesCallingCode && phone->callingCode) {
            result = updatePhoneNumberChanges(edit.path, *phone->callingCode, options);
        }
        if (phone->number) {
            const auto typed = updateTextChanges(edit.path, phone->number, options);
            if (typed.position) result.position = typed.position;
            result.shouldExecuteOnUserInput =
                result.shouldExecuteOnUserInput || typed.shouldExecuteOnUserInput;
        }
        return result;
    }
    if (const auto* text = edit.value.as<rr::TextFieldValue>()) {
        return updateTextChanges(edit.path, text->value, options);
    }
    if (const auto* decision = edit.value.as<rr::DecisionFieldValue>()) {
        return {updateDecisionChanges(edit.path, decision->value), false};
    }
    return {};
}

}  // namespace plexora
