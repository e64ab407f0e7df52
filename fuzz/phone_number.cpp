// Phone numbers as fields and records hold them ("+44 20 7946 0958"): the calling code and
// number split, validated and normalised for a region.
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include <string>

PLX_FUZZ_TARGET(phone_number) {
    using RIRavaRodidirov::PhoneCodeAssetHelper;
    if (input.size() > 256) return;  // longer than any field takes
    const std::string region = input.size() >= 2 ? std::string(input.substr(0, 2)) : "US";
    const auto number = input.size() >= 2 ? input.substr(2) : input;
    (void)PhoneCodeAssetHelper::parse(number);
    (void)PhoneCodeAssetHelper::isValid(number, region);
    (void)PhoneCodeAssetHelper::normalise(number, region);
    (void)PhoneCodeAssetHelper::choice(region, number);
}
