#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include <algorithm>

namespace plexora {

namespace {

std::string withoutHyphens(std::string number) {
    number.erase(std::remove(number.begin(), number.end(), '-'), number.end());
    return number;
}

// The number's normal form for the region with the first occurrence of
// the calling code's text taken out.
std::string withoutCallingCode(const std::string& number, const RIRavaRodidirov::Choice& code) {
    std::string normalised = RIRavaRodidirov::PhoneCodeAssetHelper::normalise(number, code.key);
    if (const auto at = normalised.find(code.value); at != std::string::npos && !code.value.empty())
        normalised.erase(at, code.value.size());
    return normalised;
}

}  // namespace

FormContactsManager::ParsedPhoneNumber FormContactsManager::parse(const std::string& phoneNumber,
                                                                  const FieldViewModel& viewModel) {
    using RIRavaRodidirov::PhoneCodeAssetHelper;
    const auto* phone = viewModel.as<PhoneNumberViewModel>();
    if (!phone) return {std::nullopt, withoutHyphens(phoneNumber)};
    // Only a number written with its "+" carries a calling code: a contact's
    // national number read as international would take a wrong country.
    const auto parsed = phoneNumber.rfind('+', 0) == 0 ? PhoneCodeAssetHelper::parse(phoneNumber) : std::nullopt;
    std::optional<RIRavaRodidirov::Choice> recognised;
    if (parsed && !parsed->callingCode.empty())
        recognised = PhoneCodeAssetHelper::choice(parsed->callingCode, phoneNumber);
    if (recognised) return {recognised, withoutCallingCode(phoneNumber, *recognised)};
    if (const auto& current = phone->countryCode().fieldValue.selectedChoice)
        return {std::nullopt, withoutCallingCode(phoneNumber, *current)};
    return {std::nullopt, withoutHyphens(parsed ? parsed->number : phoneNumber)};
}

}  // namespace plexora
