#pragma once
// Country calling codes: the grouped lists the country-code picker shows, the
// split of a number into code and national number, and the validity check.
// The numbering plans come from the phone-number metadata library, the
// country names from ICU, so every region it knows is listed. The lists are
// made from the library's regions and codes and ICU's names, as written out at build time
// (PhoneCallingCodes.h), without the plans' set-up; parsing, checking and
// formatting use the plans.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RIRavaRodidirov/Form/FieldValues.h"

namespace RIRavaRodidirov {

struct PhoneCode {
    std::string countryName;  // English, e.g. "India"
    std::string region;       // ISO region code, e.g. "IN"
    std::string callingCode;  // with its plus sign, e.g. "+91"
    bool operator==(const PhoneCode&) const = default;
};

// Codes grouped by the first letter of the country name, one single-entry
// dictionary per letter in alphabetical order.
using PhoneCodeGroups = std::vector<std::map<std::string, std::vector<PhoneCode>>>;

struct PhoneCodeAssetHelper {
    // Makes the shared lists of codes, which a form's decode reads (a frame's
    // fraction); the start-up call makes them ahead of need on a thread of
    // the idle priority. A form that asks first makes them itself.
    static void prepareLists();
    // Starts the numbering plans' one-time set-up (a frame or two), which only
    // a number read or checked needs, on a background queue, once: for a
    // number about to be typed, whose first check then need not wait for them.
    static void preparePlansInBackground();
    // Every region with a calling code, ordered by country name.
    static const std::vector<PhoneCode>& allPhoneCodes();
    // The codes grouped by the first letter of the country name, one
    // single-entry dictionary per letter in alphabetical order. With allowed
    // countries (regions), only those are listed.
    static PhoneCodeGroups phoneCodes(const std::optional<std::vector<std::string>>& allowedCountries);
    // The same groups, made once for every list of all countries and shared.
    static std::shared_ptr<const PhoneCodeGroups> sharedPhoneCodes(
        const std::optional<std::vector<std::string>>& allowedCountries);
    // The calling code and the national number of an international number
    // ("+91 98765 43210", or its digits alone); none when no plan knows it.
    static std::optional<PhoneInputValue> parse(std::string_view phoneNumber);
    // Whether the number carries the region's calling code and is a valid
    // number of that code's plan; a number with an extension is not.
    static bool isValid(std::string_view phoneNumberWithCode, std::string_view region);
    // The number in the plan's international form without separators
    // ("+919876543210") when the region's plan reads it; else, and for a
    // number with an extension, the input.
    static std::string normalise(std::string_view phoneNumberWithCode, std::string_view region);
    // The one reader of a number written after a calling code, whichever
    // road brings it (typed, pasted, a link, a row): every space and format
    // mark left out, normalised under the code's region, and given back
    // without the code. A number written with its own code ("+91 98765
    // 43210") is read whole: without the code when it is the field's, in
    // its international form ("+14155550123") when it names another.
    // Without a code, the text without its spaces.
    static std::string nationalNumber(std::string_view typed, const std::optional<Choice>& callingCode);
    // The calling-code choice (key: region, value: calling code) of a code;
    // the number picks among regions sharing it (+1), else the code's main
    // region. None for a code no region has.
    static std::optional<Choice> choice(std::string_view callingCode, std::string_view phoneNumberWithCode);
    // Every region's choice, one list shared by every phone field.
    static ChoiceList callingCodeChoices();
    // The choice of callingCodeChoices() whose key is the region, as given
    // ("IN", not "in"); none for a region the list lacks.
    static std::optional<Choice> callingCodeChoice(std::string_view region);
};

}  // namespace RIRavaRodidirov
