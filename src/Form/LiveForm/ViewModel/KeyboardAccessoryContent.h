#pragma once
// One item of the keyboard accessory bar, and the structured value a scanned
// business card offers behind a text item.

#include <optional>
#include <string>
#include <variant>

#include "Form/LiveForm/ViewModel/NameElements.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

namespace plexora {

enum class KeyboardAccessoryContentType : unsigned char {
    text = 0, qr = 1, bar = 2, qrBar = 3, contacts = 4, maps = 5, minus = 6, dot = 7, comma = 8,
    cardscanner = 9, documentScanner = 10,
};
std::optional<KeyboardAccessoryContentType> keyboardAccessoryContentType(int raw);

// A phone number read from a scanned business card.
struct ScannedPhone {
    std::optional<RIRavaRodidirov::Choice> callingCode;
    std::string phoneNumber;
    bool operator==(const ScannedPhone&) const = default;
};

// What stands behind a text item: nothing, a text, a phone, an address or a name.
using AccessoryRawValue =
    std::variant<std::monostate, std::string, ScannedPhone, RIRavaRodidirov::AddressElements, NameElements>;

struct KeyboardAccessoryContent {
    std::string text;
    std::string imageName;
    KeyboardAccessoryContentType type = KeyboardAccessoryContentType::text;
    AccessoryRawValue rawValue;

    bool operator==(const KeyboardAccessoryContent&) const = default;
};

}  // namespace plexora
