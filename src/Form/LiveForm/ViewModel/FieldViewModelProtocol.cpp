#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"

#include "Base/Fatal.h"

namespace plexora {

using RIRavaRodidirov::DescriptionType;

FieldViewModelProtocol::~FieldViewModelProtocol() = default;

double FieldViewModelProtocol::height() const { return automaticDimension; }

std::optional<std::string> FieldViewModelProtocol::toolTip() const {
    if (fieldBase.descriptionType != DescriptionType::toolTip) return std::nullopt;
    return fieldBase.descriptionValue;
}

bool FieldViewModelProtocol::shouldDisableDisplay() const { return isDisabledOrReadOnly(); }

std::string FieldViewModelProtocol::nonReusableIdentifier() const {
    return fieldBase.reusableIdentifier + "_" + fieldBase.linkName;
}

std::string FieldViewModelProtocol::modernReusableIdentifier() const { return fieldBase.reusableIdentifier + "modern"; }

RIRavaRodidirov::FieldAccessPath rowPath(const std::string& subFormLinkName, const std::string& entryId,
                                         const std::string& fieldLinkName) {
    return RIRavaRodidirov::FieldAccessPath::subFormField(subFormLinkName, entryId, fieldLinkName);
}

std::optional<std::string> rowTextValue(const RIRavaRodidirov::FieldValueDictionary& values,
                                        const RIRavaRodidirov::FieldAccessPath& path) {
    auto it = values.find(path);
    if (it == values.end()) return std::nullopt;
    auto text = std::get_if<RIRavaRodidirov::TextFieldValue>(&it->second);
    if (!text || text->value.empty()) return std::nullopt;
    return text->value;
}

bool showsErrorOrHelpText(const FieldBaseViewModel& base) {
    return base.error.has_value() || base.descriptionType == DescriptionType::helpText;
}

double simpleCellEstimatedHeight(const FieldBaseViewModel& base) { return showsErrorOrHelpText(base) ? 40 : 30; }

FieldViewModelProtocol& FieldViewModel::mutate() {
    Base::precondition(m_ptr != nullptr, "FieldViewModel: mutate() on an empty handle");
    if (m_ptr.use_count() > 1) m_ptr = std::shared_ptr<FieldViewModelProtocol>(m_ptr->clone());
    return *m_ptr;
}

}  // namespace plexora
