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
    auto it = values.find(rowPath(subFormLinkName, entryId, fieldBase.linkName));
    if (it == values.end()) return std::nullopt;
    auto ar = std::get_if<RIRavaRodidirov::ARFieldValue>(&it->second);
    if (!ar || !ar->model) return std::nullopt;
    return ar->model->name;
}

}  // namespace plexora
