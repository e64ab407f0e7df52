// Values dropped from a contact card: a phone number, an e-mail address, a
// name or an address, stored like a finished edit, with the field's
// on-user-input work and rules; a dropped file goes the way a picked one
// does. A field the user may not edit (disabled, read-only or hidden)
// refuses the drop.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Helpers/CompositeElementValues.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

// The data source's copy decides: the dragged cell's may be stale.
bool takesDrops(const FieldViewModel& current) {
    return current && !current->isDisabledOrReadOnly() && !current->fieldBase.isHidden;
}

}  // namespace

void FormPresenter::dropComposite(
    const FieldAccessPath& path, const std::function<std::optional<ViewModelColumnPosition>()>& fill,
    const std::function<std::vector<FormEditValue>(const FieldViewModel&)>& values) {
    const FieldViewModel before = m_dataSource->getViewModel(path);
    if (!takesDrops(before)) return;
    m_dataSource->clearError(path);
    auto screen = m_view.lock();
    if (screen) screen->hideDisabledBanner(true);
    const auto position = fill();
    if (position && screen) screen->reload({*position}, true);
    if (!m_interactor) return;
    for (const FormEditValue& value : values(m_dataSource->getViewModel(path)))
        m_interactor->saveChanges(value);
    // An address's coordinates follow its new text.
    m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(before->linkName());
}

void FormPresenter::dropAddress(const RIRavaRodidirov::AddressElements& address,
                                const AddressViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    dropComposite(
        path, [&] { return m_dataSource->updateCompositeChanges(path, address, true); },
        [&](const FieldViewModel& filled) { return compositeElementValues(filled, address, true); });
}

void FormPresenter::dropName(const NameElements& name, const NameViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    dropComposite(
        path, [&] { return m_dataSource->updateCompositeChanges(path, name, true); },
        [&](const FieldViewModel& filled) { return compositeElementValues(filled, name, true); });
}

void FormPresenter::dropPhoneNumber(const std::string& number,
                                    const std::optional<RIRavaRodidirov::Choice>& callingCode,
                                    const PhoneNumberViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!takesDrops(m_dataSource->getViewModel(path))) return;
    m_dataSource->clearError(path);
    auto screen = m_view.lock();
    if (screen) screen->hideDisabledBanner(true);
    if (callingCode) {
        m_dataSource->updatePhoneNumberChanges(path, *callingCode, {.makeOnUserInputChanges = false});
        if (m_interactor) {
            const auto& codes = viewModel.countryCode().fieldValue;
            m_interactor->saveChanges(
                FormEditValue{path, RIRavaRodidirov::SingleSelectChoiceFieldValue{
                                        codes.choices, callingCode, codes.modifiedChoices, false}});
        }
    }
    const auto result = m_dataSource->updateTextChanges(path, number);
    if (result.position && screen) screen->reload({*result.position}, true);
    if (!m_interactor) return;
    // The form takes code and number together, so its country follows the
    // whole number (a Canadian number under +1 is Canadian).
    FieldViewModel current = m_dataSource->getViewModel(path);
    if (!current) current = FieldViewModel(viewModel);
    m_interactor->saveChanges(FormEditValue{path, modifiedTextFieldValue(number, current)});
    if (result.shouldExecuteOnUserInput) m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(viewModel.linkName());
}

void FormPresenter::dropEmail(const std::string& email, const SingleLineViewModel& viewModel) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    if (!takesDrops(m_dataSource->getViewModel(path))) return;
    m_dataSource->clearError(path);
    auto screen = m_view.lock();
    if (screen) screen->hideDisabledBanner(true);
    const auto result = m_dataSource->updateTextChanges(path, email, {.makeErrorChanges = false});
    if (result.position && screen) screen->reload({*result.position}, true);
    if (!m_interactor) return;
    m_interactor->saveChanges(FormEditValue{path, RIRavaRodidirov::TextFieldValue{email}});
    if (result.shouldExecuteOnUserInput) m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(viewModel.linkName());
}

}  // namespace plexora
