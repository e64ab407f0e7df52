#include "SectionList/Utils/FontURLS.h"

#include "RIRavaRodidirov/JSONReading.h"

#include <nlohmann/json.hpp>

namespace plexora {

std::optional<FontURLS> FontURLS::decode(std::string_view json) {
    nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    FontURLS urls;
    for (auto [key, field] : {std::pair{"regular", &urls.regular}, std::pair{"semibold", &urls.semibold},
                              std::pair{"bold", &urls.bold}, std::pair{"light", &urls.light}}) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string()) return std::nullopt;
        *field = RIRavaRodidirov::jsonreading::textValue(*it, key);
    }
    return urls;
}

}  // namespace plexora
