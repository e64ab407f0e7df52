/*
 * Lays out a name field in two rows and turns its parts into one text. The typed parts and a
 * scanned name both go through NameElements::stringValue, so the two texts follow the same joining
 * rule and can be compared directly.
 */
#include "Form/LiveForm/ViewModel/NameViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

NameViewModel::NameViewModel(const RIRavaRodidirov::NameField& field)
    : ClonableViewModel(field, field.subFieldList) {
    restack();
    makeFirstShownPrimary();
}

const std::vector<std::vector<SubFieldViewType>>& NameViewModel::rowKinds() const {
    // Allocated once and never destroyed, so the returned reference stays valid even while static
    // objects are torn down at exit.
    static const auto& kRows = *new const std::vector<std::vector<SubFieldViewType>>{
        {SubFieldViewType::prefix, SubFieldViewType::firstName},
        {SubFieldViewType::lastName, SubFieldViewType::suffix}};
    return kRows;
}

std::optional<std::string> NameViewModel::currentElementsText() const {
    auto name = nameElements(subFieldViewModels());
    // No name gives nullopt, whereas a name whose parts are all empty gives an empty string.
    if (!name) return std::nullopt;
    return name->stringValue();
}

std::optional<std::string> NameViewModel::scannedElementsText(const KeyboardAccessoryContent& content) const {
    if (auto name = std::get_if<NameElements>(&content.rawValue)) return name->stringValue();
    return std::nullopt;
}

}  // namespace plexora
