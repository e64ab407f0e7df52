/*
 * Copies an augmented-reality field's settings and stored value into its view model, and looks up
 * a row's model name in a value dictionary.
 */
#include "Form/LiveForm/ViewModel/ARViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

ARViewModel::ARViewModel(const RIRavaRodidirov::ARField& field)
    : ClonableViewModel(FieldBaseViewModel(field)),
      shouldAnnotate(field.shouldAnnotate),
      arLibrary(field.arLibrary),
      userInput(field.inputProperties),
      model(field.value.model),
      annotation(field.value.annotation),
      saturation(field.value.saturation) {}

std::optional<std::string> ARViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                    const std::string& entryId,
                                                    const std::string& subFormLinkName) const {
    const auto* ar = valueInRow<RIRavaRodidirov::ARFieldValue>(values, entryId, subFormLinkName);
    // The text comes from the row's stored value, not from this object's model: a row without a
    // value, or with one lacking a model, gives none.
    if (!ar || !ar->model) return std::nullopt;
    return ar->model->name;
}

}  // namespace plexora
