#pragma once
// What every choice field view model offers: its lookup settings, the extra
// columns a lookup picker shows, and its choice state, all of which lives in
// its ChoiceModelManager. Drop-down, radio, users and integration fields use
// RadioDropDownViewModel; multi-select, check box and users multi-select use
// CheckMultiSelectViewModel.

#include <optional>
#include <vector>

#include "Form/LiveForm/ViewModel/ChoiceModelManager.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/LoadMore.h"

namespace plexora {

class ChoiceViewModelProtocol : public FieldViewModelProtocol {
public:
    // Lookup settings.
    bool isLookupfield = false;
    bool allowNewEntries = false;
    std::string allowNewEntriesText;
    std::string referenceFormName;
    std::string referenceFormDisplayName;
    std::string referenceApplicationName;
    std::string referenceEnvironmentAppName;
    bool isDynamicLookup = false;
    LoadMore loadMore = LoadMore::canLoad;
    // Display settings.
    std::vector<RIRavaRodidirov::IntegrationDisplayField> displayFields;
    std::vector<RIRavaRodidirov::AdvancedLookupDisplayField> advancedLookupDisplayFields;
    bool isInlineCompatible = false;
    // Choice settings.
    std::vector<std::string> filterFields;
    bool enableAdvancedLookupSearch = false;
    bool disableCombinedLookupSearch = false;
    int initialFetchLimit = 0;
    ChoiceModelManager manager;

    const ChoiceModels& selectedChoiceModels() const { return manager.selectedModels; }
    void setSelectedChoiceModels(ChoiceModels models);
    // The same for a selection that changes only the choices at the indices
    // (ChoiceModelManager::reselect).
    void reselectChoiceModels(ChoiceModels models, const std::vector<std::size_t>& changed);
    const ChoiceModelList& choiceModels() const { return manager.models; }
    void setChoiceModels(ChoiceModelList models);
    const ChoiceModels& modifiedChoiceModels() const { return manager.modifiedModels; }
    bool existingChoicesCleared() const { return manager.exisitingChoicesCleared; }
    void setSelectedChoice(const std::optional<ChoiceModel>& model) { manager.setSelectedModel(model); }
    void setLoading(bool loading, const std::optional<std::string>& tagId) { manager.setLoading(loading, tagId); }

    // The text of the picker-based cells: the selected values joined with
    // ", ", an empty value shown as one blank; none without a selection.
    std::optional<std::string> displayText() const;
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;
    double estimatedHeight(FormViewMode mode) const override;

    bool isMultiSelect() const;
    bool canAllowOtherChoice() const;
    const std::optional<std::string>& otherChoiceFieldValue() const { return manager.otherChoiceInfo.fieldValue; }
    // Inline-compatible with at most ten choices.
    bool isInline() const;
    ChoiceModels nonEmptyChoiceModels() const;
    int allowedNumberOfColumns(FormViewMode mode) const;
    std::optional<RIRavaRodidirov::FieldAccessPath> filterFieldAccessPath(
        const RIRavaRodidirov::FieldAccessPath& parentFieldAccessPath) const;
    std::string displayTitleName() const;

protected:
    ChoiceViewModelProtocol(const RIRavaRodidirov::FieldProtocol& field);
    void copyLookupSettings(const RIRavaRodidirov::LookupSettings& settings);
    // Used by users and integration fields.
    void setUserLookupDefaults();
};

}  // namespace plexora
