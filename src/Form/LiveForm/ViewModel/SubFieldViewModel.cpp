/*
 * Turns core sub-fields into text or choice view models and answers questions about them. The
 * constructors that take a core field map its kind, pick its value or an empty one, and delegate
 * to the constructors that take plain values, which fill the shared part through commonOf. Since a
 * sub-field is a variant of the two kinds, common gives access to the shared part without knowing
 * which it is. The counts and isEqualTo look only at the kinds held, not at the values.
 */
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"

#include <algorithm>

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

using RIRavaRodidirov::DescriptionType;

std::optional<SubFieldViewType> subFieldViewTypeFromRawValue(int raw) {
    // The upper bound is the place of `unknown`, the last enumerator, and has to move with the
    // enum: 14 gives unknown, 15 gives none.
    if (raw < 0 || raw > 14) return std::nullopt;
    return static_cast<SubFieldViewType>(raw);
}

// The cast relies on both enums having the same order from 0 (prefix) to 9 (country). The kinds
// from countryCode on are never produced here.
SubFieldViewType toSubFieldViewType(RIRavaRodidirov::SubFieldType type) {
    int raw = static_cast<int>(type);
    if (raw >= 0 && raw <= 9) return static_cast<SubFieldViewType>(raw);
    return SubFieldViewType::unknown;
}

// Kinds without a case, such as prefix, country and urlTitle, give no hint.
std::optional<std::string_view> textContentType(SubFieldViewType type) {
    switch (type) {
        case SubFieldViewType::firstName: return "UITextContentTypeGivenName";
        case SubFieldViewType::lastName: return "UITextContentTypeFamilyName";
        case SubFieldViewType::suffix: return uiTextContentType(TextContentType::nameSuffix);
        case SubFieldViewType::addressLine1: return uiTextContentType(TextContentType::streetAddressLine1);
        case SubFieldViewType::addressLine2: return uiTextContentType(TextContentType::streetAddressLine2);
        case SubFieldViewType::districtCity: return uiTextContentType(TextContentType::addressCity);
        case SubFieldViewType::state: return uiTextContentType(TextContentType::addressState);
        case SubFieldViewType::postal_code: return uiTextContentType(TextContentType::postalCode);
        case SubFieldViewType::url: return uiTextContentType(TextContentType::url);
        default: return std::nullopt;
    }
}

// A prefix does not count as leading, although it comes first in the enum.
bool SubFieldViewModelProtocol::isDefault() const {
    return type == SubFieldViewType::firstName || type == SubFieldViewType::addressLine1 || type == SubFieldViewType::url;
}

bool SubFieldViewModelProtocol::isDescription() const {
    return isDefault() && descriptionType == DescriptionType::helpText;
}

std::optional<double> SubFieldViewModelProtocol::percentWidth() const {
    if (type == SubFieldViewType::prefix) return 0.35;
    return std::nullopt;
}

// The extra 10 is for the help text: a firstName with helpText gets 40, while a lastName with the
// same description stays at 30.
double SubFieldViewModelProtocol::estimatedHeight(FormViewMode) const { return isDescription() ? 40 : 30; }

namespace {
// The error is not set here, so a new sub-field starts without one.
SubFieldViewModelProtocol commonOf(SubFieldViewType type, std::string displayName, std::string linkName,
                                   SubFieldFlags flags, DescriptionType descriptionType,
                                   std::string descriptionValue) {
    return SubFieldViewModelProtocol{.type = type,
                                     .displayName = std::move(displayName),
                                     .linkName = std::move(linkName),
                                     .isHidden = flags.isHidden,
                                     .shouldShow = flags.shouldShow,
                                     .isDisabled = flags.isDisabled,
                                     .isHighLighted = flags.isHighLighted,
                                     .descriptionType = descriptionType,
                                     .descriptionValue = std::move(descriptionValue)};
}
}  // namespace

// The current and the initial value start out equal. fieldValue is declared first and so copies
// the value before initialValue moves it; swapping the two members would make the copy from a
// moved-from string.
TextSubFieldViewModel::TextSubFieldViewModel(SubFieldViewType kind, std::string label, std::string link,
                                             SubFieldFlags flags, std::string value,
                                             DescriptionType description, std::string descriptionText)
    : SubFieldViewModelProtocol(
          commonOf(kind, std::move(label), std::move(link), flags, description, std::move(descriptionText))),
      fieldValue(value),
      initialValue(std::move(value)) {}

// A sub-field without a text value starts with an empty string. isHighLighted is not taken from
// the core field and stays false.
TextSubFieldViewModel::TextSubFieldViewModel(const RIRavaRodidirov::SubField& field,
                                             DescriptionType description, std::string descriptionText)
    : TextSubFieldViewModel(
          toSubFieldViewType(field.type), field.displayName, field.linkName,
          {.isHidden = field.isHidden, .shouldShow = field.shouldShow, .isDisabled = field.isDisabled},
          field.textValue() ? field.textValue()->value : std::string(), description,
          std::move(descriptionText)) {}

ChoiceSubFieldViewModel::ChoiceSubFieldViewModel(SubFieldViewType kind, std::string label, std::string link,
                                                 SubFieldFlags flags,
                                                 RIRavaRodidirov::SingleSelectChoiceFieldValue value,
                                                 DescriptionType description, std::string descriptionText)
    : SubFieldViewModelProtocol(
          commonOf(kind, std::move(label), std::move(link), flags, description, std::move(descriptionText))),
      fieldValue(value),
      initialValue(std::move(value)) {}

// Without a choice value the sub-field starts from a default-constructed one, which is then its
// initial value too.
ChoiceSubFieldViewModel::ChoiceSubFieldViewModel(const RIRavaRodidirov::SubField& field,
                                                 DescriptionType description, std::string descriptionText)
    : ChoiceSubFieldViewModel(
          toSubFieldViewType(field.type), field.displayName, field.linkName,
          {.isHidden = field.isHidden, .shouldShow = field.shouldShow, .isDisabled = field.isDisabled},
          field.choiceValue() ? *field.choiceValue() : RIRavaRodidirov::SingleSelectChoiceFieldValue{},
          description, std::move(descriptionText)) {}

// The lambda's return type is spelled out because a deduced one would return a copy, leaving a
// dangling reference. The result refers into the variant, so it must not be used after the variant
// is destroyed or changes kind.
const SubFieldViewModelProtocol& common(const SubFieldViewModel& subField) {
    return std::visit([](const auto& s) -> const SubFieldViewModelProtocol& { return s; }, subField);
}

SubFieldViewModelProtocol& common(SubFieldViewModel& subField) {
    return std::visit([](auto& s) -> SubFieldViewModelProtocol& { return s; }, subField);
}

std::size_t textModelsCount(const SubFieldViewModels& subFields) {
    return static_cast<std::size_t>(std::count_if(subFields.begin(), subFields.end(), [](const SubFieldViewModel& s) {
        return std::holds_alternative<TextSubFieldViewModel>(s);
    }));
}

// Subtracting is enough because the variant has just two kinds; a third would be counted as a
// choice here.
std::size_t choiceModelsCount(const SubFieldViewModels& subFields) { return subFields.size() - textModelsCount(subFields); }

// Text then choice differs from choice then text, while two text sub-fields with different values
// match. Two empty lists are equal.
bool isEqualTo(const SubFieldViewModels& subFields, const SubFieldViewModels& other) {
    if (subFields.size() != other.size()) return false;
    for (std::size_t i = 0; i < subFields.size(); ++i)
        if (subFields[i].index() != other[i].index()) return false;
    return true;
}

// The split into rows counts: rows of 2 and 1 sub-fields differ from rows of 1 and 2.
bool isEqualTo(const SubFieldViewModelRows& rows, const SubFieldViewModelRows& other) {
    if (rows.size() != other.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!isEqualTo(rows[i], other[i])) return false;
    return true;
}

}  // namespace plexora
