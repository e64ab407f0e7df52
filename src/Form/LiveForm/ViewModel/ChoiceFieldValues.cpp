/*
 * Turns the view side's choice models into the values the form engine stores. Both
 * singleSelectValue and multiSelectValue send every list through coreChoices, and so through
 * coreChoice, which is where the process-wide other-choice key is replaced by the typed text.
 * addressCountry stands apart and resolves a country text against the country table.
 */
#include "Form/LiveForm/ViewModel/ChoiceFieldValues.h"

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include "RIRavaRodidirov/Form/CountryAssetHelper.h"

namespace plexora {

// An other entry whose value is "Mango" is stored as {"Mango", "Mango"}; the isOtherChoice flag
// plays no part.
RIRavaRodidirov::Choice coreChoice(const ChoiceModel& model) {
    // The test is on the key alone, so no stored list ever holds the constant.
    if (model.key == ChoiceModel::OTHER_CHOICE_KEY()) return {model.value, model.value};
    return {model.key, model.value};
}

std::vector<RIRavaRodidirov::Choice> coreChoices(const ChoiceModels& models) {
    std::vector<RIRavaRodidirov::Choice> out;
    out.reserve(models.size());
    for (const auto& model : models) out.push_back(coreChoice(model));
    return out;
}

RIRavaRodidirov::SingleSelectChoiceFieldValue singleSelectValue(const ChoiceViewModelProtocol& field,
                                                                const std::optional<ChoiceModel>& selected) {
    // No selection is stored as an absent choice, not as one with empty texts.
    return {coreChoices(field.choiceModels()), selected ? std::optional(coreChoice(*selected)) : std::nullopt,
            coreChoices(field.modifiedChoiceModels()), field.existingChoicesCleared()};
}

RIRavaRodidirov::MultiSelectChoiceFieldValue multiSelectValue(const ChoiceViewModelProtocol& field,
                                                              const ChoiceModels& selected) {
    return {coreChoices(field.choiceModels()), coreChoices(selected),
            coreChoices(field.modifiedChoiceModels()), field.existingChoicesCleared()};
}

std::optional<RIRavaRodidirov::Choice> addressCountry(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // The key is tried first, so a text that is one country's key and another's name resolves by
    // key.
    if (auto byKey = RIRavaRodidirov::CountryAssetHelper::getCountryPair(text)) return byKey;
    if (auto byName = RIRavaRodidirov::CountryAssetHelper::getCountryPairForValue(text)) return byName;
    // A country the table lacks is kept as typed rather than lost.
    return RIRavaRodidirov::Choice{text, text};
}

}  // namespace plexora
