#pragma once
// A choice field's selection as the form engine stores it: every choice,
// the selection, the modified choices and the cleared flag. The other-choice
// entry is stored under the text the user typed, as key and value both.

#include "Form/LiveForm/ViewModel/ChoiceModel.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ChoiceViewModelProtocol;

RIRavaRodidirov::Choice coreChoice(const ChoiceModel& model);
std::vector<RIRavaRodidirov::Choice> coreChoices(const ChoiceModels& models);
RIRavaRodidirov::SingleSelectChoiceFieldValue singleSelectValue(const ChoiceViewModelProtocol& field,
                                                                const std::optional<ChoiceModel>& selected);
RIRavaRodidirov::MultiSelectChoiceFieldValue multiSelectValue(const ChoiceViewModelProtocol& field,
                                                              const ChoiceModels& selected);
// The country an address text names: by its key, else by its name, else
// the text itself as key and name; none for an empty text.
std::optional<RIRavaRodidirov::Choice> addressCountry(const std::string& text);

}  // namespace plexora
