#include "RIRavaRodidirov/Form/CountryAssetHelper.h"

#include "RIRavaRodidirov/Internal/Text.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>

namespace RIRavaRodidirov {

namespace {

struct CountryTable {
    std::mutex mutex;
    std::filesystem::path path = CountryAssetHelper::defaultTablePath;
    std::optional<std::vector<Choice>> countries;
};

CountryTable& countryTable() {
    static CountryTable table;
    return table;
}

std::vector<Choice> readCountries(const std::filesystem::path& path) {
    std::vector<Choice> countries;
    std::ifstream in(path);
    if (!in) return countries;
    const auto document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return countries;
    const auto list = document.find("3166-1");
    if (list == document.end() || !list->is_array()) return countries;
    for (const auto& entry : *list) {
        if (!entry.is_object()) continue;
        const auto code = entry.value("alpha_2", std::string());
        auto name = entry.value("common_name", entry.value("name", std::string()));
        if (code.empty() || name.empty()) continue;
        countries.push_back({code, std::move(name)});
    }
    return countries;
}

}  // namespace

void CountryAssetHelper::setTablePath(std::filesystem::path path) {
    auto& table = countryTable();
    std::lock_guard lock(table.mutex);
    table.path = std::move(path);
    table.countries.reset();
}

const std::vector<Choice>& CountryAssetHelper::allCountries() {
    auto& table = countryTable();
    std::lock_guard lock(table.mutex);
    if (!table.countries) table.countries = readCountries(table.path);
    return *table.countries;
}

std::optional<Choice> CountryAssetHelper::getCountryPair(std::string_view forKey) {
    const auto key = internal::lowercasedASCII(forKey);
    for (const auto& country : allCountries())
        if (internal::lowercasedASCII(country.key) == key) return country;
    return std::nullopt;
}

std::optional<Choice> CountryAssetHelper::getCountryPairForValue(std::string_view value) {
    for (const auto& country : allCountries())
        if (internal::canonicallyEqual(country.value, value)) return country;
    return std::nullopt;
}

}  // namespace RIRavaRodidirov
