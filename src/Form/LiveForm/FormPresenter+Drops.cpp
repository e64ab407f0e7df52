// Phone numbers and e-mail addresses dropped from a contact card: stored like
// a finished edit, with the field's on-user-input work and rules. A field the
// user may not edit (disabled, read-only or hidden) refuses the drop.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

// The data source's copy decides: the dragged cell's may be stale.
bool takesDrops(const FieldViewModel& current) {
    return current && !current->isDisabledOrReadOnly() && !current->fieldBase.isHidden;
}

}  // namespace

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
        if (m_interactor)
            m_interactor->saveChanges(FormEditValue{
                path, RIRavaRodidirov::SingleSelectChoiceFieldValue{{}, callingCode, {}, false}});
    }
    const auto result = m_dataSource->updateTextChanges(path, number);
    if (result.position && screen) screen->reload({*result.position}, true);
    if (!m_interactor) return;
    // A text keeps the calling code the form holds.
    m_interactor->saveChanges(FormEditValue{path, RIRavaRodidirov::TextFieldValue{number}});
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
