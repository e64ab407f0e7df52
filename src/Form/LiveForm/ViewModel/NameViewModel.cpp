#include "Form/LiveForm/ViewModel/NameViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

std::optional<SubFieldViewModel> firstShownSubField(const SubFieldViewModels& subFields) {
    for (const auto& sub : subFields)
        if (!common(sub).isHidden) return sub;
    return std::nullopt;
}

NameViewModel::NameViewModel(const RIRavaRodidirov::NameField& field)
    : ClonableViewModel(field, field.subFieldList) {
    restack();
    m_primaryViewModel = firstShownSubField(m_subFieldViewModels);
}

const std::vector<std::vector<SubFieldViewType>>& NameViewModel::rowKinds() const {
    static const std::vector<std::vector<SubFieldViewType>> kRows{
        {SubFieldViewType::prefix, SubFieldViewType::firstName},
        {SubFieldViewType::lastName, SubFieldViewType::suffix}};
    return kRows;
}

std::optional<std::string> NameViewModel::currentElementsText() const {
    auto name = nameElements(m_subFieldViewModels);
    if (!name) return std::nullopt;
    return name->stringValue();
}

std::optional<std::string> NameViewModel::scannedElementsText(const KeyboardAccessoryContent& content) const {
    if (auto name = std::get_if<NameElements>(&content.rawValue)) return name->stringValue();
    return std::nullopt;
}

}  // namespace plexora
