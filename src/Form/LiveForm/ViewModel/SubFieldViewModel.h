#pragma once
// One input box of a name, address, URL or phone field: a text or a single
// choice sub-field, with the kinds, hints and heights they share.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

enum class SubFieldViewType : unsigned char {
    prefix = 0, firstName, lastName, suffix, addressLine1, addressLine2, districtCity, state, postal_code,
    country, countryCode, url, urlLinkName, urlTitle, unknown,
};
std::optional<SubFieldViewType> subFieldViewTypeFromRawValue(int raw);
// Core kinds 0 to 9 keep their place; the core's "unknown" gives unknown.
SubFieldViewType toSubFieldViewType(RIRavaRodidirov::SubFieldType type);
// The platform keyboard hint a kind offers, or none. A first name hints the
// given name and a last name the family name.
std::optional<std::string_view> textContentType(SubFieldViewType type);

// How a sub-field shows, named where it is made: {.isDisabled = locked}.
struct SubFieldFlags {
    bool isHidden = false;
    bool shouldShow = true;
    bool isDisabled = false;
    bool isHighLighted = false;
};

// What both sub-field kinds hold besides their value.
struct SubFieldViewModelProtocol {
    SubFieldViewType type = SubFieldViewType::unknown;
    std::string displayName;
    std::string linkName;
    bool isHidden = false;
    bool shouldShow = true;
    bool isDisabled = false;
    bool isHighLighted = false;
    RIRavaRodidirov::DescriptionType descriptionType = RIRavaRodidirov::DescriptionType::none;
    std::string descriptionValue;
    std::optional<std::string> error;

    // The leading sub-field of a name, an address or a URL.
    bool isDefault() const;
    // Only the leading sub-field shows the parent's help text.
    bool isDescription() const;
    // The share of a row's width a prefix takes.
    std::optional<double> percentWidth() const;
    double estimatedHeight(FormViewMode mode) const;
    bool operator==(const SubFieldViewModelProtocol&) const = default;
};

struct TextSubFieldViewModel : SubFieldViewModelProtocol {
    std::string fieldValue;
    std::string initialValue;

    TextSubFieldViewModel() = default;
    TextSubFieldViewModel(SubFieldViewType type, std::string displayName, std::string linkName,
                          SubFieldFlags flags, std::string fieldValue,
                          RIRavaRodidirov::DescriptionType descriptionType, std::string descriptionValue);
    TextSubFieldViewModel(const RIRavaRodidirov::SubField& field, RIRavaRodidirov::DescriptionType descriptionType,
                          std::string descriptionValue);
    bool operator==(const TextSubFieldViewModel&) const = default;
};

struct ChoiceSubFieldViewModel : SubFieldViewModelProtocol {
    RIRavaRodidirov::SingleSelectChoiceFieldValue fieldValue;
    RIRavaRodidirov::SingleSelectChoiceFieldValue initialValue;

    ChoiceSubFieldViewModel() = default;
    ChoiceSubFieldViewModel(SubFieldViewType type, std::string displayName, std::string linkName,
                            SubFieldFlags flags, RIRavaRodidirov::SingleSelectChoiceFieldValue fieldValue,
                            RIRavaRodidirov::DescriptionType descriptionType, std::string descriptionValue);
    ChoiceSubFieldViewModel(const RIRavaRodidirov::SubField& field, RIRavaRodidirov::DescriptionType descriptionType,
                            std::string descriptionValue);
    bool operator==(const ChoiceSubFieldViewModel&) const = default;
};

// A sub-field of either kind.
using SubFieldViewModel = std::variant<TextSubFieldViewModel, ChoiceSubFieldViewModel>;
using SubFieldViewModels = std::vector<SubFieldViewModel>;
using SubFieldViewModelRows = std::vector<SubFieldViewModels>;

const SubFieldViewModelProtocol& common(const SubFieldViewModel& subField);
SubFieldViewModelProtocol& common(SubFieldViewModel& subField);

std::size_t textModelsCount(const SubFieldViewModels& subFields);
std::size_t choiceModelsCount(const SubFieldViewModels& subFields);
// Same length and, place by place, sub-fields of the same kind.
bool isEqualTo(const SubFieldViewModels& subFields, const SubFieldViewModels& other);
bool isEqualTo(const SubFieldViewModelRows& rows, const SubFieldViewModelRows& other);

}  // namespace plexora
