#include "RIRavaRodidirov/Form/StoredChoices.h"

#include "RIRavaRodidirov/JSONReading.h"

#include <nlohmann/json.hpp>

namespace RIRavaRodidirov {

namespace {

// A mark link names do not use; a form field that has such a name is read as
// its own column first.
constexpr std::string_view kSuffix = "#choices";

}  // namespace

std::string storedChoicesName(std::string_view column) {
    return std::string(column) + std::string(kSuffix);
}

std::optional<std::string_view> storedChoicesColumn(std::string_view name) {
    if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    return name.substr(0, name.size() - kSuffix.size());
}

std::string storedChoicesText(const std::vector<Choice>& chosen) {
    auto list = nlohmann::json::array();
    for (const auto& choice : chosen) list.push_back({choice.key, choice.value});
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::vector<Choice>> readStoredChoices(std::string_view kept, std::string_view text,
                                                     bool several) {
    const auto list = jsonreading::parse(kept, "the record's choices");
    if (!list || !list->is_array() || list->empty() || (!several && list->size() != 1)) return std::nullopt;
    std::vector<Choice> chosen;
    std::string spelled;
    for (const auto& pair : *list) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return std::nullopt;
        chosen.push_back({jsonreading::textValue(pair[0], "key"), jsonreading::textValue(pair[1], "value")});
        // Joined as the record's text is: empty values leave no mark.
        if (chosen.back().value.empty()) continue;
        if (!spelled.empty()) spelled += ", ";
        spelled += chosen.back().value;
    }
    if (spelled != text) return std::nullopt;
    return chosen;
}

}  // namespace RIRavaRodidirov
