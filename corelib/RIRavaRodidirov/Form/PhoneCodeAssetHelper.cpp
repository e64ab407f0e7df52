#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include <algorithm>
#include <cctype>

namespace RIRavaRodidirov {
namespace {

std::string digitsOnly(std::string_view text) {
    std::string out;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c))) out += c;
    return out;
}

}  // namespace

const std::vector<PhoneCode>& PhoneCodeAssetHelper::allPhoneCodes() {
    static const std::vector<PhoneCode> codes = [] {
        std::vector<PhoneCode> list{
            {"Australia", "AU", "+61", 9, 9},      {"Brazil", "BR", "+55", 10, 11},
            {"Canada", "CA", "+1", 10, 10},        {"China", "CN", "+86", 11, 11},
            {"France", "FR", "+33", 9, 9},         {"Germany", "DE", "+49", 6, 11},
            {"India", "IN", "+91", 10, 10},        {"Japan", "JP", "+81", 9, 10},
            {"Mexico", "MX", "+52", 10, 10},       {"Saudi Arabia", "SA", "+966", 9, 9},
            {"Singapore", "SG", "+65", 8, 8},      {"South Africa", "ZA", "+27", 9, 9},
            {"Spain", "ES", "+34", 9, 9},          {"United Arab Emirates", "AE", "+971", 8, 9},
            {"United Kingdom", "GB", "+44", 10, 10}, {"United States", "US", "+1", 10, 10},
        };
        std::stable_sort(list.begin(), list.end(),
                         [](const PhoneCode& a, const PhoneCode& b) { return a.countryName < b.countryName; });
        return list;
    }();
    return codes;
}

std::vector<std::map<std::string, std::vector<PhoneCode>>> PhoneCodeAssetHelper::phoneCodes(
    const std::optional<std::vector<std::string>>& allowedCountries) {
    std::vector<std::map<std::string, std::vector<PhoneCode>>> groups;
    for (const PhoneCode& code : allPhoneCodes()) {
        if (allowedCountries && !allowedCountries->empty() &&
            std::find(allowedCountries->begin(), allowedCountries->end(), code.region) == allowedCountries->end())
            continue;
        std::string letter = code.countryName.substr(0, 1);
        if (groups.empty() || groups.back().begin()->first != letter) groups.push_back({{letter, {}}});
        groups.back().begin()->second.push_back(code);
    }
    return groups;
}

std::optional<PhoneInputValue> PhoneCodeAssetHelper::parse(std::string_view phoneNumber) {
    std::string digits = digitsOnly(phoneNumber);
    const PhoneCode* best = nullptr;
    for (const PhoneCode& code : allPhoneCodes()) {
        std::string codeDigits = code.callingCode.substr(1);
        if (digits.compare(0, codeDigits.size(), codeDigits) == 0 &&
            (!best || codeDigits.size() > best->callingCode.size() - 1))
            best = &code;
    }
    if (!best) return std::nullopt;
    return PhoneInputValue{best->callingCode, digits.substr(best->callingCode.size() - 1)};
}

bool PhoneCodeAssetHelper::isValid(std::string_view phoneNumberWithCode, std::string_view region) {
    auto it = std::find_if(allPhoneCodes().begin(), allPhoneCodes().end(),
                           [&](const PhoneCode& c) { return c.region == region; });
    if (it == allPhoneCodes().end()) return false;
    std::string digits = digitsOnly(phoneNumberWithCode);
    std::string codeDigits = it->callingCode.substr(1);
    if (digits.compare(0, codeDigits.size(), codeDigits) != 0) return false;
    auto national = static_cast<int>(digits.size() - codeDigits.size());
    return national >= it->minDigits && national <= it->maxDigits;
}

std::optional<Choice> PhoneCodeAssetHelper::choice(std::string_view callingCode, std::string_view) {
    std::string wanted = "+" + digitsOnly(callingCode);
    for (const PhoneCode& code : allPhoneCodes())
        if (code.callingCode == wanted) return Choice{code.region, code.callingCode};
    return std::nullopt;
}

std::vector<Choice> PhoneCodeAssetHelper::callingCodeChoices() {
    std::vector<Choice> out;
    for (const PhoneCode& code : allPhoneCodes()) out.push_back({code.region, code.callingCode});
    return out;
}

}  // namespace RIRavaRodidirov
