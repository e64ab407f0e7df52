#pragma once
// What a scanned business card offers a form: its name, postal addresses,
// web sites, e-mail addresses and phone numbers, as the suggestions of the
// fields' keyboard bars show and compare them (by their one-line texts,
// NameElements::stringValue and AddressElements::stringValue).

#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"
#include "Form/LiveForm/ViewModel/NameElements.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

class FormCardScannerManager {
public:
    struct CardScanResults {
        // A number without its calling code, and the code as a choice of the
        // phone field's country list when the number carried one.
        using Phone = ScannedPhone;

        std::vector<RIRavaRodidirov::AddressElements> addresses;
        std::optional<NameElements> name;
        std::vector<std::string> websites;
        std::vector<std::string> emails;
        std::vector<Phone> phoneNumbers;

        bool operator==(const CardScanResults&) const = default;
    };
};

}  // namespace plexora
