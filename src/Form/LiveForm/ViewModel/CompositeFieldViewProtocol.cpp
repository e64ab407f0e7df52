#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"

#include <algorithm>

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using namespace RIRavaRodidirov;

CompositeFieldViewProtocol::CompositeFieldViewProtocol(const FieldProtocol& field, const std::vector<SubField>& subFields)
    : FieldViewModelProtocol(FieldBaseViewModel(field)) {
    m_accessoryContents = AccessoryContentProtocol::accessoryContents(field);
    m_subFieldViewModels = getSubFieldViews(subFields, fieldBase.descriptionType, fieldBase.descriptionValue);
}

void CompositeFieldViewProtocol::restack() {
    m_stack.clear();
    for (const auto& kinds : rowKinds()) {
        SubFieldViewModels row;
        for (const auto& sub : m_subFieldViewModels) {
            const auto& c = common(sub);
            if (!c.isHidden && std::find(kinds.begin(), kinds.end(), c.type) != kinds.end()) row.push_back(sub);
        }
        if (!row.empty()) m_stack.push_back(std::move(row));
    }
}

void CompositeFieldViewProtocol::setSubFieldViewModels(SubFieldViewModels subFields) {
    m_subFieldViewModels = std::move(subFields);
    restack();
    if (m_stack.empty()) m_primaryViewModel.reset();
    else m_primaryViewModel = m_stack.front().back();
    auto current = currentElementsText();
    fieldBase.isHighLighted =
        current && std::any_of(m_cardScannerAccessoryContents.begin(), m_cardScannerAccessoryContents.end(),
                               [&](const KeyboardAccessoryContent& c) { return c.text == *current; });
}

bool CompositeFieldViewProtocol::setSubFieldViewModel(std::size_t index, SubFieldViewModel subField) {
    if (index >= m_subFieldViewModels.size()) return false;
    SubFieldViewModels copy = m_subFieldViewModels;
    copy[index] = std::move(subField);
    setSubFieldViewModels(std::move(copy));
    return true;
}

std::optional<std::size_t> CompositeFieldViewProtocol::getSubView(std::string_view linkName) const {
    for (std::size_t i = 0; i < m_subFieldViewModels.size(); ++i)
        if (common(m_subFieldViewModels[i]).linkName == linkName) return i;
    return std::nullopt;
}

SubFieldViewModels CompositeFieldViewProtocol::getSubFieldViews(const std::vector<SubField>& subFields,
                                                                DescriptionType descriptionType,
                                                                const std::string& descriptionValue) {
    SubFieldViewModels out;
    for (const SubField& sub : subFields) {
        if (sub.textValue()) out.emplace_back(TextSubFieldViewModel(sub, descriptionType, descriptionValue));
        else out.emplace_back(ChoiceSubFieldViewModel(sub, descriptionType, descriptionValue));
    }
    return out;
}

std::optional<std::string> CompositeFieldViewProtocol::displayText(const FieldValueDictionary& values,
                                                                   const std::string& entryId,
                                                                   const std::string& subFormLinkName) const {
    if (values.empty()) return std::nullopt;
    std::string out;
    for (const auto& sub : m_subFieldViewModels) {
        auto path = FieldAccessPath::subFormSubField(fieldBase.linkName, subFormLinkName, entryId, common(sub).linkName);
        auto it = values.find(path);
        if (it == values.end()) continue;
        std::string piece;
        if (auto text = std::get_if<TextFieldValue>(&it->second)) piece = text->value;
        else if (auto choice = std::get_if<SingleSelectChoiceFieldValue>(&it->second); choice && choice->selectedChoice)
            piece = choice->selectedChoice->value;
        if (piece.empty()) continue;
        if (!out.empty()) out += ' ';
        out += piece;
    }
    if (out.empty()) return std::nullopt;
    return out;
}

double CompositeFieldViewProtocol::estimatedHeight(FormViewMode mode) const {
    double height = 0;
    for (const auto& sub : m_subFieldViewModels) height += common(sub).estimatedHeight(mode);
    if (fieldBase.error) height += 20;
    if (m_locationIndicatorInfo)
        height += LocationIndicatorHelper::estimatedHeight(*m_locationIndicatorInfo, mode);
    return std::max(height, 30.0);
}

double LocationIndicatorHelper::estimatedHeight(const LocationIndicatorInfo& info, FormViewMode viewMode) {
    if (viewMode == FormViewMode::compact) return 49;
    return info.type == LocationIndicatorInfo::ContentType::found && info.isModifyable ? 35 : 25;
}

bool CompositeFieldViewProtocol::keepsCardScannerContent(const KeyboardAccessoryContent& content) const {
    if (content.type != KeyboardAccessoryContentType::text) return true;
    auto scanned = scannedElementsText(content);
    if (!scanned) return true;
    auto current = currentElementsText();
    return !(current && !current->empty() && *current == *scanned);
}

namespace {

const std::string& textOf(const SubFieldViewModel& sub, const std::string& fallback) {
    if (auto text = std::get_if<TextSubFieldViewModel>(&sub)) return text->fieldValue;
    return fallback;
}

std::string choiceTextOf(const SubFieldViewModel& sub) {
    if (auto choice = std::get_if<ChoiceSubFieldViewModel>(&sub); choice && choice->fieldValue.selectedChoice)
        return choice->fieldValue.selectedChoice->value;
    return {};
}

}  // namespace

std::optional<NameElements> nameElements(const SubFieldViewModels& subFields) {
    NameElements name;
    static const std::string kNone;
    for (const auto& sub : subFields) {
        bool isText = std::holds_alternative<TextSubFieldViewModel>(sub);
        switch (common(sub).type) {
            case SubFieldViewType::prefix: if (!isText) name.prefix = choiceTextOf(sub); break;
            case SubFieldViewType::firstName: if (isText) name.firstName = textOf(sub, kNone); break;
            case SubFieldViewType::lastName: if (isText) name.lastName = textOf(sub, kNone); break;
            case SubFieldViewType::suffix: if (isText) name.suffix = textOf(sub, kNone); break;
            default: break;
        }
    }
    if (name == NameElements{}) return std::nullopt;
    return name;
}

std::optional<AddressElements> addressElements(const SubFieldViewModels& subFields) {
    AddressElements address;
    static const std::string kNone;
    for (const auto& sub : subFields) {
        bool isText = std::holds_alternative<TextSubFieldViewModel>(sub);
        switch (common(sub).type) {
            case SubFieldViewType::addressLine1: if (isText) address.addressLine1 = textOf(sub, kNone); break;
            case SubFieldViewType::addressLine2: if (isText) address.addressLine2 = textOf(sub, kNone); break;
            case SubFieldViewType::districtCity: if (isText) address.city = textOf(sub, kNone); break;
            case SubFieldViewType::state: if (isText) address.state = textOf(sub, kNone); break;
            case SubFieldViewType::postal_code: if (isText) address.postalCode = textOf(sub, kNone); break;
            case SubFieldViewType::country: if (!isText) address.country = choiceTextOf(sub); break;
            default: break;
        }
    }
    if (address == AddressElements{}) return std::nullopt;
    return address;
}

std::optional<AddressElements> addressElements(const std::vector<SubField>& subFields) {
    return addressElements(CompositeFieldViewProtocol::getSubFieldViews(subFields, DescriptionType::none, {}));
}

}  // namespace plexora
