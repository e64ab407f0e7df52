#pragma once
// The common record of a field on screen, filled from its core field.

#include <optional>
#include <string>

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

struct FieldBaseViewModel {
    std::string displayName;
    RIRavaRodidirov::FieldType fieldType = RIRavaRodidirov::FieldType::unknown;
    std::string linkName;
    RIRavaRodidirov::DescriptionType descriptionType = RIRavaRodidirov::DescriptionType::none;
    std::string descriptionValue;
    bool fieldRequired = false;
    std::string reusableIdentifier;
    bool isDisabled = false;
    bool isReadOnly = false;
    std::optional<std::string> error;
    // A typed text the field did not read: its box shows it as typed, with
    // the error, while the field keeps the value it held; no save goes on
    // while one stands.
    std::optional<std::string> refusedText;
    bool isLoading = false;
    bool isHidden = false;
    bool isHighLighted = false;
    int fieldColumn = 0;  // zero-based
    bool isPii = false;
    int numberOfColumnsInSection = 1;

    FieldBaseViewModel() = default;
    explicit FieldBaseViewModel(const RIRavaRodidirov::FieldProtocol& field);

    bool operator==(const FieldBaseViewModel&) const = default;
};

}  // namespace plexora
