// The paths of a row's fields and the value a row's text edit hands its owner
// (a text, or for a phone number the number with its calling code). A text
// cell's editing cycle and a decision box's switch go through the field
// editor.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

std::optional<rr::FieldAccessPath> SubFormPresenter::rowFieldPath(
    const FieldViewModelProtocol& viewModel) const {
    const auto& subForm = m_dataSource->subFormViewModel;
    const auto& row = m_dataSource->record;
    if (!subForm || !row) return std::nullopt;
    return rowPath(subForm->fieldBase.linkName, row->entry.entryId, viewModel.linkName());
}

rr::InputValues SubFormPresenter::modifiedTextFieldValue(const std::optional<std::string>& text,
                                                         const FieldViewModelProtocol& viewModel) {
    const std::string value = text.value_or("");
    if (const auto* phone = dynamic_cast<const PhoneNumberViewModel*>(&viewModel);
        phone && viewModel.fieldType() == rr::FieldType::phoneNumber) {
        if (value.empty()) return rr::PhoneInputValue{};
        const auto& selected = phone->countryCode().fieldValue.selectedChoice;
        return rr::PhoneInputValue{selected ? selected->value : std::string(), value};
    }
    return rr::TextFieldValue{value};
}

}  // namespace plexora
