#include "RIRavaRodidirov/Form/CountryAssetHelper.h"

#include "RIRavaRodidirov/Internal/Text.h"
#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Plexora.h"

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
    // The bundled table: an entry that cannot be read is left out, the others kept.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto where = "3166-1[" + std::to_string(i) + "]";
        try {
            const auto& entry = jsonreading::object((*list)[i], where);
            const auto code = jsonreading::text(entry, "alpha_2", where);
            auto name =
                jsonreading::text(entry, "common_name", where, jsonreading::text(entry, "name", where));
            if (code.empty() || name.empty()) continue;
            countries.push_back({code, std::move(name)});
        } catch (const jsonreading::Fault& fault) {
            printOnDebug(path.filename().string() + ": " + fault.what());
        }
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
