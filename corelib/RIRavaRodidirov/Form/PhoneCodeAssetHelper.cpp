#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/IdleWork.h"
#include "RIRavaRodidirov/Form/NumberText.h"
#include "RIRavaRodidirov/Form/PhoneCallingCodes.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace RIRavaRodidirov {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// The plans (every numbering pattern compiled, tens of millions of
// instructions) are set up by a phone field's editing begun, or else by the
// first number read or checked; never at the start nor for a list of codes,
// so a form's open does not share its core with them.
const PhoneNumberUtil& phoneUtil() {
    return *PhoneNumberUtil::GetInstance();
}

// Digits of every script are digits of the number.
std::string digitsOnly(std::string_view text) {
    std::string out;
    for (char c : asciiDigits(text))
        if (std::isdigit(static_cast<unsigned char>(c))) out += c;
    return out;
}

// The library reads a number without a region only when it is written
// internationally; bare digits are taken as code and number, as typed.
std::optional<PhoneNumber> parsedInternational(std::string_view text) {
    const std::string digits = digitsOnly(text);
    if (digits.empty()) return std::nullopt;
    PhoneNumber number;
    if (phoneUtil().Parse("+" + digits, "ZZ", &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return std::nullopt;
    return number;
}

// A region with a place on the map; the non-geographic entities ("001") and
// the unknown region ("ZZ") are no country to pick.
bool isCountry(const std::string& region) {
    return region.size() == 2 && region != "ZZ";
}

// Whether the text, read as a person wrote it, ends in an extension
// ("ext 77", "x 9"): no stored number carries one.
bool hasExtension(std::string_view text, std::string_view region) {
    PhoneNumber number;
    const std::string written(text);
    const std::string from = !written.empty() && written.front() == '+' ? "ZZ" : std::string(region);
    return phoneUtil().Parse(written, from, &number) == PhoneNumberUtil::NO_PARSING_ERROR &&
           number.has_extension();
}

// The text without any space of any width (a tab, a no-break or a narrow
// no-break space among them) or invisible format mark: none is part of a
// number, and the plans read only some of them.
std::string phoneTextWithoutSpaces(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    std::string out;
    out.reserve(text.size());
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c;
        U8_NEXT(bytes, at, length, c);
        if (c >= 0 && (u_isUWhiteSpace(c) || u_charType(c) == U_FORMAT_CHAR)) continue;
        out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
    }
    return out;
}

// Whether a number is in the plans' international form ("+919876543210"):
// a text no plan reads, an extension among it, is not, and stays as typed
// for the check to refuse.
bool isInternationalForm(std::string_view number) {
    return number.size() > 1 && number.front() == '+' &&
           number.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

}  // namespace

void PhoneCodeAssetHelper::prepareLists() {
    sharedPhoneCodes(std::nullopt);
    callingCodeChoice("US");
}

void PhoneCodeAssetHelper::preparePlansInBackground() {
    static std::atomic<bool> asked{false};
    if (asked.exchange(true)) return;
    Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::utility).async([] { (void)phoneUtil(); });
}

const std::vector<PhoneCode>& PhoneCodeAssetHelper::allPhoneCodes() {
    // Made by the first to ask, the start's idle-priority thread or an open,
    // neither waiting for the other.
    static Dispatch::MadeOnFirstUse<std::vector<PhoneCode>> codes([] {
        // The library's own regions and codes, and ICU's names of them, written
        // out when it was built against; put in name order as the table's
        // entries, since sorting the made codes moved their texts, half of
        // what a form's first decode paid for the list.
        const auto table = regionCallingCodes();
        std::vector<std::pair<std::string_view, const RegionCallingCode*>> countries;
        countries.reserve(table.size());
        for (const RegionCallingCode& entry : table)
            if (entry.callingCode != 0 && isCountry(entry.region)) countries.emplace_back(entry.name, &entry);
        std::stable_sort(countries.begin(), countries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<PhoneCode> list;
        list.reserve(countries.size());
        for (const auto& [name, entry] : countries)
            list.push_back({std::string(name), entry->region, "+" + std::to_string(entry->callingCode)});
        return list;
    });
    return codes.get();
}

PhoneCodeGroups PhoneCodeAssetHelper::phoneCodes(
    const std::optional<std::vector<std::string>>& allowedCountries) {
    PhoneCodeGroups groups;
    for (const PhoneCode& code : allPhoneCodes()) {
        if (allowedCountries && !allowedCountries->empty() &&
            std::find(allowedCountries->begin(), allowedCountries->end(), code.region) ==
                allowedCountries->end())
            continue;
        std::string letter = code.countryName.substr(0, 1);
        if (groups.empty() || groups.back().begin()->first != letter) groups.push_back({{letter, {}}});
        groups.back().begin()->second.push_back(code);
    }
    return groups;
}

std::optional<PhoneInputValue> PhoneCodeAssetHelper::parse(std::string_view phoneNumber) {
    const auto number = parsedInternational(phoneNumber);
    if (!number) return std::nullopt;
    std::string national;
    phoneUtil().GetNationalSignificantNumber(*number, &national);
    return PhoneInputValue{"+" + std::to_string(number->country_code()), national};
}

bool PhoneCodeAssetHelper::isValid(std::string_view typed, std::string_view region) {
    const std::string ascii = asciiDigits(typed);
    const std::string_view phoneNumberWithCode = ascii;
    const int code = phoneUtil().GetCountryCodeForRegion(std::string(region));
    if (code == 0) return false;
    // An extension is no part of the number: refused, never dropped unseen.
    if (hasExtension(phoneNumberWithCode, region)) return false;
    const auto number = parsedInternational(phoneNumberWithCode);
    // Regions sharing a code share its plan: a Canadian number under +1 (US) is valid.
    return number && number->country_code() == code && phoneUtil().IsValidNumber(*number);
}

std::string PhoneCodeAssetHelper::normalise(std::string_view typed, std::string_view region) {
    const std::string ascii = asciiDigits(typed);
    const std::string_view phoneNumberWithCode = ascii;
    PhoneNumber number;
    if (phoneUtil().Parse(std::string(phoneNumberWithCode), std::string(region), &number) !=
        PhoneNumberUtil::NO_PARSING_ERROR)
        return std::string(phoneNumberWithCode);
    // The number's own form has no room for an extension: the text stays as
    // written, for the validity check to refuse.
    if (number.has_extension()) return std::string(phoneNumberWithCode);
    std::string out;
    phoneUtil().Format(number, PhoneNumberUtil::E164, &out);
    return out;
}

std::string PhoneCodeAssetHelper::nationalNumber(std::string_view typed,
                                                 const std::optional<Choice>& callingCode) {
    std::string written = phoneTextWithoutSpaces(typed);
    if (written.rfind("\uFF0B", 0) == 0) written.replace(0, std::string_view("\uFF0B").size(), "+");
    // A number written with its own code is read whole: under the field's
    // code it is that code's national number, under another it stays whole
    // ("+14155550123") for its road to take the code it names.
    if (!written.empty() && written.front() == '+') {
        const auto number = parsedInternational(written);
        if (!number) return std::string(typed);
        std::string region;
        phoneUtil().GetRegionCodeForCountryCode(number->country_code(), &region);
        const std::string own = normalise(written, region);
        if (!isInternationalForm(own)) return std::string(typed);
        const std::string code = "+" + std::to_string(number->country_code());
        if (callingCode && digitsOnly(callingCode->value) == code.substr(1) && own.rfind(code, 0) == 0)
            return own.substr(code.size());
        return own;
    }
    if (!callingCode) return written;
    const std::string& code = callingCode->value;
    const std::string normalised = normalise(code + written, callingCode->key);
    if (!isInternationalForm(normalised)) return std::string(typed);
    // Only a leading code is the calling code; the same digits later on are
    // part of the number.
    if (!code.empty() && normalised.rfind(code, 0) == 0) return normalised.substr(code.size());
    return normalised;
}

std::optional<Choice> PhoneCodeAssetHelper::choice(std::string_view callingCode,
                                                   std::string_view phoneNumberWithCode) {
    const std::string digits = digitsOnly(callingCode);
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    const int code = std::stoi(digits);
    std::string region;
    if (const auto number = parsedInternational(phoneNumberWithCode);
        number && number->country_code() == code)
        phoneUtil().GetRegionCodeForNumber(*number, &region);
    if (!isCountry(region)) phoneUtil().GetRegionCodeForCountryCode(code, &region);
    if (!isCountry(region)) return std::nullopt;
    return Choice{region, "+" + digits};
}

std::shared_ptr<const PhoneCodeGroups> PhoneCodeAssetHelper::sharedPhoneCodes(
    const std::optional<std::vector<std::string>>& allowedCountries) {
    if (allowedCountries && !allowedCountries->empty())
        return std::make_shared<const PhoneCodeGroups>(phoneCodes(allowedCountries));
    static Dispatch::MadeOnFirstUse<std::shared_ptr<const PhoneCodeGroups>> every(
        [] { return std::make_shared<const PhoneCodeGroups>(phoneCodes(std::nullopt)); });
    return every.get();
}

ChoiceList PhoneCodeAssetHelper::callingCodeChoices() {
    static Dispatch::MadeOnFirstUse<ChoiceList> every([] {
        std::vector<Choice> out;
        for (const PhoneCode& code : allPhoneCodes()) out.push_back({code.region, code.callingCode});
        return ChoiceList(std::move(out));
    });
    return every.get();
}

std::optional<Choice> PhoneCodeAssetHelper::callingCodeChoice(std::string_view region) {
    // Every phone field of a form looks its region up: by key, not along the list.
    struct Indexed {
        ChoiceList every;
        std::unordered_map<std::string, std::size_t> byRegion;
    };
    static Dispatch::MadeOnFirstUse<Indexed> indexed([] {
        Indexed made{callingCodeChoices(), {}};
        for (std::size_t i = 0; i < made.every.size(); ++i) made.byRegion[made.every[i].key] = i;
        return made;
    });
    const Indexed& made = indexed.get();
    const auto found = made.byRegion.find(std::string(region));
    if (found == made.byRegion.end()) return std::nullopt;
    return made.every[found->second];
}

}  // namespace RIRavaRodidirov
