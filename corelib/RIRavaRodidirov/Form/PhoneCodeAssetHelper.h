#pragma once
// Country calling codes: the grouped lists the country-code picker shows, the
// split of a number into code and national number, and a length check.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RIRavaRodidirov/Form/FieldValues.h"

namespace RIRavaRodidirov {

struct PhoneCode {
    std::string countryName;
    std::string region;       // ISO region code, e.g. "IN"
    std::string callingCode;  // with its plus sign, e.g. "+91"
    int minDigits = 0;        // national number length
    int maxDigits = 0;
    bool operator==(const PhoneCode&) const = default;
};

struct PhoneCodeAssetHelper {
    // Every known code, ordered by country name.
    static const std::vector<PhoneCode>& allPhoneCodes();
    // The codes grouped by the first letter of the country name, one
    // single-entry dictionary per letter in alphabetical order. With allowed
    // countries (regions), only those are listed.
    static std::vector<std::map<std::string, std::vector<PhoneCode>>> phoneCodes(
        const std::optional<std::vector<std::string>>& allowedCountries);
    // The calling code (longest known prefix) and the rest of the digits.
    static std::optional<PhoneInputValue> parse(std::string_view phoneNumber);
    // Whether the number starts with the region's calling code and has a
    // national number of an allowed length.
    static bool isValid(std::string_view phoneNumberWithCode, std::string_view region);
    // The calling-code choice (key: region, value: calling code) of a code.
    static std::optional<Choice> choice(std::string_view callingCode, std::string_view phoneNumberWithCode);
    static std::vector<Choice> callingCodeChoices();
};

}  // namespace RIRavaRodidirov
