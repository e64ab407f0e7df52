// The presenter's answers to what a lookup picker asks of the form: pages of
// choices, the advanced search's columns, whether that search may run on the
// device, and the configuration of the add-entry form with which a person
// makes a new record. Each answer reads the picker's view model for the
// field's path and hands the work to the engine, which answers later.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::LookUpAPIConfiguration;

namespace {

std::optional<FieldAccessPath> lookupPath(const FieldViewModel& viewModel) {
    if (!viewModel) return std::nullopt;
    return FieldAccessPath::field(viewModel->linkName());
}

}  // namespace

void FormPresenter::fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                                       const RIRavaRodidirov::IntegrationSearchCriteriaList& searchCriteria) {
    if (const auto path = lookupPath(viewModel); path && m_interactor)
        m_interactor->loadMoreChoice(*path, searchCriteria, startIndex);
}

void FormPresenter::fetchAdvancedLookupDisplayFields(const FieldAccessPath& fieldAccessPath) {
    if (m_interactor) m_interactor->loadAdvancedLookupDisplayFields(fieldAccessPath);
}

bool FormPresenter::shouldLocallySearch(const FieldAccessPath& advancedLookupSearch) const {
    return m_interactor && m_interactor->shouldLocallySearch(advancedLookupSearch);
}

std::optional<LookUpAPIConfiguration> FormPresenter::lookupAssistant(const FieldViewModel& viewModel) const {
    const auto* field = viewModel.as<ChoiceViewModelProtocol>();
    if (!field || !m_interactor) return std::nullopt;
    // Both reads are plain blocks on the form queue; neither waits on this thread.
    const auto form = m_interactor->form();
    if (!form) return std::nullopt;
    const auto component = m_interactor->getComponent();
    const auto accessType = m_interactor->getFormAccessType();
    const auto path = FieldAccessPath::field(field->linkName());

    LookUpAPIConfiguration configuration;
    configuration.formType = RIRavaRodidirov::FormAccessType::lookupAddForm;
    configuration.referenceAppLinkName = field->referenceApplicationName;
    configuration.referenceEnvironmentAppName = field->referenceEnvironmentAppName;
    configuration.referenceFormLinkName = field->referenceFormName;
    configuration.fieldAccessPath = path;
    configuration.formUniqueID = form->getUniqueID();
    configuration.fieldInfo = m_interactor->getFieldInfo(path);

    // A form built without a component (bulk edit) names itself.
    const std::string appLinkName = component ? component->appLinkName() : form->appLinkName;
    const std::string appOwner = component ? component->workSpaceName() : form->appOwnerName;
    const std::string linkName = component ? component->linkName() : form->linkName;
    const std::string displayName = component ? component->displayName() : form->displayName;
    configuration.formInformation =
        RIRavaRodidirov::FormInfo(linkName, displayName, appLinkName, appOwner, std::nullopt, std::nullopt);

    RIRavaRodidirov::LookUpAPIAdapter adapter{appLinkName, path, linkName, accessType};
    // An add-entry form opened from an add-entry form carries the chain,
    // outermost first, and the outermost form's report.
    if (const auto parent = m_interactor->getLookUpAssitant()) {
        configuration.adapters = parent->adapters;
        configuration.viewLinkName = parent->viewLinkName;
    } else {
        configuration.viewLinkName = m_interactor->getViewLinkName();
    }
    configuration.adapters.push_back(std::move(adapter));
    return configuration;
}

void FormPresenter::submittedLookupChoice(const RIRavaRodidirov::Choice& choice,
                                          const FieldAccessPath& fieldAccessPath) {
    const FieldViewModel current = m_dataSource->getViewModel(fieldAccessPath);
    const auto* field = current.as<ChoiceViewModelProtocol>();
    if (!field) return;
    const ChoiceModel added = *ChoiceModel::make(choice, {.allowsDeselection = true, .selected = true});
    // The form stores the record among the choices even while pages are
    // still to come and the screen's list leaves it out.
    ChoiceModels allChoices = field->choiceModels();
    allChoices.push_back(added);
    const auto modified = coreChoices(field->modifiedChoiceModels());
    const bool cleared = field->existingChoicesCleared();
    const bool multiple = field->isMultiSelect();
    ChoiceModels selection = multiple ? field->selectedChoiceModels() : ChoiceModels{};
    selection.push_back(added);

    m_dataSource->updateChoiceChanges(fieldAccessPath, added);
    const auto position = multiple ? m_dataSource->updateMultiSelectChoiceChanges(fieldAccessPath, selection)
                                   : m_dataSource->updateSingleSelectChoiceChanges(fieldAccessPath, added);
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);
    if (!m_interactor) return;
    // On-user-input work and rules wait until the add form has closed.
    if (multiple)
        m_interactor->saveChanges(fieldAccessPath,
                                  RIRavaRodidirov::MultiSelectChoiceFieldValue{
                                      coreChoices(allChoices), coreChoices(selection), modified, cleared});
    else
        m_interactor->saveChanges(fieldAccessPath, RIRavaRodidirov::SingleSelectChoiceFieldValue{
                                                       coreChoices(allChoices), choice, modified, cleared});
}

}  // namespace plexora
