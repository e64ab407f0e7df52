#pragma once
// The countries an address offers: ISO 3166-1 as the system's iso-codes
// package lists it (key: the alpha-2 code, value: the English name), read
// once from its JSON table.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "RIRavaRodidirov/Form/FieldValues.h"

namespace RIRavaRodidirov {

struct CountryAssetHelper {
    // Where the table is read from; a test may point elsewhere (before the
    // first use). A missing or unreadable table lists no country.
    static constexpr const char* defaultTablePath = "/usr/share/iso-codes/json/iso_3166-1.json";
    static void setTablePath(std::filesystem::path path);

    // Every country, in the table's order; a country with a common name
    // ("Bolivia") goes by it rather than its formal one.
    static const std::vector<Choice>& allCountries();
    // The country with this alpha-2 code (any letter case), or with this name.
    static std::optional<Choice> getCountryPair(std::string_view forKey);
    static std::optional<Choice> getCountryPairForValue(std::string_view value);
};

}  // namespace RIRavaRodidirov
