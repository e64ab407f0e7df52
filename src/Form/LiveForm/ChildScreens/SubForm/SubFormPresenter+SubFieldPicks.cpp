// The chosen parts of a row's composite and phone fields: a press on a
// prefix, country or calling code opens its picker, and the pick reaches
// the row, then the owner; a dropped phone number; the location adjuster and
// the address picker map of an address field.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Helpers/CompositeElementValues.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

// The pressed sub-field as the field holds it, when it offers choices.
const ChoiceSubFieldViewModel* choiceSubField(const FieldViewModel& viewModel, const std::string& linkName) {
    const auto* composite = viewModel.as<CompositeFieldViewProtocol>();
    if (!composite) return nullptr;
    for (const auto& held : composite->subFieldViewModels())
        if (const auto* choice = std::get_if<ChoiceSubFieldViewModel>(&held);
            choice && choice->linkName == linkName)
            return choice;
    return nullptr;
}

}  // namespace

void SubFormPresenter::didPress(SubFieldRef subField, FieldRef viewModel, const View& view) {
    const auto path = rowSubFieldPath(subField, viewModel);
    if (!path) return;
    // The error goes on the press itself, whether or not anything is picked.
    clearRowError(*path, true);
    if (!m_router) return;
    // The pickers answer the field editor.
    const auto editor = fieldEditor();
    auto& screens = m_router->fieldScreens();
    switch (subField->type) {
        case SubFieldViewType::countryCode:
            if (const auto* phone = viewModel.as<PhoneNumberViewModel>())
                screens.presentPhoneCodePicker(*phone, view, editor);
            return;
        case SubFieldViewType::country:
        case SubFieldViewType::prefix:
            if (const auto* choice = choiceSubField(viewModel, subField->linkName))
                screens.presentSubFieldChoicePicker(*choice, viewModel, view, editor, editor);
            return;
        default:
            return;
    }
}

void SubFormPresenter::storePhoneCode(const PhoneNumberViewModel& viewModel, const rr::PhoneCode& phoneCode) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    const rr::Choice code{phoneCode.region, phoneCode.callingCode};
    // A number that does not fit the new code shows its error now.
    const auto change = m_dataSource->updatePhoneNumberChanges(*path, code, true);
    if (change.indexPath) reloadView({*change.indexPath}, true);
    const FieldViewModel stored = m_dataSource->getViewModel(*path);
    const auto* phone = stored.as<PhoneNumberViewModel>();
    auto owner = m_delegate.lock();
    if (!phone || !owner) return;
    owner->update(rr::PhoneInputValue{phoneCode.callingCode, phone->fieldValue()}, *path,
                  change.shouldExecuteOnUserInput, RowEditFollowUp::updateLocation);
}

void SubFormPresenter::storeBoxChoice(const std::optional<rr::Choice>& picked,
                                      const ChoiceSubFieldViewModel& subField,
                                      const FieldViewModel& viewModel, PickedBox kind) {
    const bool isCountry = kind == PickedBox::country;
    const auto path = rowSubFieldPath(&subField, viewModel);
    if (!path) return;
    const SubFormDataSource::SubFieldInput value =
        picked ? SubFormDataSource::SubFieldInput(*picked) : SubFormDataSource::SubFieldInput();
    const auto change = m_dataSource->updateCompositeChanges(
        *path, value, {.makeVisibilityChanges = !isCountry, .makeOnUserInputChanges = true});
    if (change.indexPath) reloadView({*change.indexPath}, isCountry);
    auto owner = m_delegate.lock();
    if (!owner) return;
    // The choices the picker was opened with, not the row's current ones.
    owner->update(rr::SingleSelectChoiceFieldValue{subField.fieldValue.choices, picked, {}, false}, *path,
                  change.shouldExecuteOnUserInput, RowEditFollowUp::updateLocation);
    if (isCountry && m_dataSource->canFetchLocation(*path))
        owner->fetchLocation(*path, m_dataSource->getAddressElements(*path));
}

// --- Dropped phone numbers ---------------------------------------------------------------------------

void SubFormPresenter::dropPhoneNumber(const std::string& number,
                                       const std::optional<rr::Choice>& callingCode,
                                       const PhoneNumberViewModel& viewModel) {
    const auto path = rowFieldPath(viewModel);
    if (!path) return;
    clearDropTarget(*path);
    SubFormDataSource::TextChange code;
    if (callingCode) code = m_dataSource->updatePhoneNumberChanges(*path, *callingCode, true);
    // Checked against the (possibly new) code: an invalid number shows its error at once.
    const auto typed = m_dataSource->updateTextChanges(
        *path, number, {.makeErrorChanges = true, .makeOnUserInputChanges = true});
    if (const auto place = typed.indexPath ? typed.indexPath : code.indexPath) reloadView({*place}, true);
    auto owner = m_delegate.lock();
    if (!owner) return;
    const FieldViewModel stored = m_dataSource->getViewModel(*path);
    const FieldViewModelProtocol& field =
        stored ? *stored : static_cast<const FieldViewModelProtocol&>(viewModel);
    owner->update(modifiedTextFieldValue(number, field), *path,
                  code.shouldExecuteOnUserInput || typed.shouldExecuteOnUserInput,
                  RowEditFollowUp::updateLocation);
}

// --- Address screens ---------------------------------------------------------------------------------

void SubFormPresenter::modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view) {
    const auto path = viewModel ? rowFieldPath(*viewModel) : std::nullopt;
    if (!path || !m_router) return;
    // The row's own copy: the cell may show coordinates since replaced.
    const FieldViewModel stored = m_dataSource->getViewModel(*path);
    const auto* address = stored.as<AddressViewModel>();
    if (!address) return;
    m_router->fieldScreens().presentMapModifierController(*address, view, fieldEditor());
}

void SubFormPresenter::storePlace(const AddressViewModel& opened, const rr::AddressMapInfo& place) {
    const auto path = rowFieldPath(opened);
    if (!path) return;
    const auto& elements = place.addressElements;
    if (const auto shown = m_dataSource->updateCompositeChanges(*path, elements)) reloadView({*shown}, true);
    auto owner = m_delegate.lock();
    if (!owner) return;
    rr::CompositeInputValue value;
    value.subFieldValues.emplace_back(opened.latitudeLinkName,
                                      rr::TextFieldValue{storedCoordinateText(place.latitude)});
    value.subFieldValues.emplace_back(opened.longitudeLinkName,
                                      rr::TextFieldValue{storedCoordinateText(place.longitude)});
    // The boxes as the field was opened, each with its part of the place.
    for (const FormEditValue& edit : compositeElementValues(FieldViewModel(opened), elements)) {
        std::optional<rr::FieldValue> part;
        if (const auto* text = edit.value.as<rr::TextFieldValue>())
            part = *text;
        else if (const auto* choice = edit.value.as<rr::SingleSelectChoiceFieldValue>())
            part = *choice;
        if (part) value.subFieldValues.emplace_back(edit.path.subFieldLinkName(), std::move(*part));
    }
    owner->update(value, *path, RowEditFollowUp::runOnUserInput, RowEditFollowUp::updateLocation);
}

}  // namespace plexora
