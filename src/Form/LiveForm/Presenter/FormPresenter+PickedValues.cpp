// The presenter's answers to the pickers it opens. Each value they hand back
// goes through one sequence: the data source stores it and names the cell to
// redraw, the engine's form takes it, then the field's on-user-input work
// and, after that, its rules. A value equal to the one held goes through all
// of it again; only the redraw falls away.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::applyChildScreenValue(const FieldAccessPath& path, const std::string& ruleLinkName,
                                          const std::function<StoredChildValue()>& store, bool animated,
                                          const std::function<RIRavaRodidirov::InputValues()>& coreValue) {
    const auto stored = store();
    if (auto screen = m_view.lock(); screen && stored.position) screen->reload({*stored.position}, animated);
    // Each step asks for the engine anew: a step may have let it go.
    if (m_interactor) m_interactor->saveChanges(path, coreValue());
    if (m_interactor && stored.runsOnUserInput)
        m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    if (m_interactor) m_interactor->checkAndExecuteRule(ruleLinkName);
}

void FormPresenter::dismissedLookupChoice(const RIRavaRodidirov::Choice&,
                                          const FieldAccessPath& fieldAccessPath) {
    if (m_interactor) m_interactor->checkForUserInputChanges(fieldAccessPath, std::nullopt, true);
    if (m_interactor) m_interactor->checkAndExecuteRule(fieldAccessPath.fieldLinkName());
}

void FormPresenter::storePhoneCode(const PhoneNumberViewModel& viewModel,
                                   const RIRavaRodidirov::PhoneCode& phoneCode) {
    const auto path = FieldAccessPath::field(viewModel.linkName());
    const RIRavaRodidirov::Choice code{phoneCode.region, phoneCode.callingCode};
    applyChildScreenValue(
        path, viewModel.linkName(),
        [&] {
            const auto result = m_dataSource->updatePhoneNumberChanges(path, code);
            return StoredChildValue{result.position, result.shouldExecuteOnUserInput};
        },
        true,
        [&] {
            // Only the code travels; the number typed so far is not part of it.
            return RIRavaRodidirov::InputValues(RIRavaRodidirov::SingleSelectChoiceFieldValue{
                viewModel.countryCode().fieldValue.choices, code, {}, false});
        });
}

void FormPresenter::storeBoxChoice(const std::optional<RIRavaRodidirov::Choice>& picked,
                                   const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel,
                                   PickedBox kind) {
    if (!viewModel) return;
    const auto path = FieldAccessPath::subField(viewModel->linkName(), subField.linkName);
    applyChildScreenValue(
        path, viewModel->linkName(),
        [&] {
            const FormDataSource::CompositeValue value =
                picked ? FormDataSource::CompositeValue(*picked) : FormDataSource::CompositeValue();
            const auto result = m_dataSource->updateCompositeChanges(path, value);
            return StoredChildValue{result.position, result.shouldExecuteOnUserInput};
        },
        // A country redraws with an animation: the address's lines may follow it.
        kind == PickedBox::country,
        [&] {
            return RIRavaRodidirov::InputValues(RIRavaRodidirov::SingleSelectChoiceFieldValue{
                subField.fieldValue.choices, picked, subField.fieldValue.modifiedChoices, false});
        });
}

}  // namespace plexora
