#pragma once
// The server URLs of an application font's four weights, as stored beside the
// downloaded files ("response.json"); web views put them into their
// font-face rules.

#include <optional>
#include <string>
#include <string_view>

namespace plexora {

struct FontURLS {
    std::string regular;
    std::string semibold;
    std::string bold;
    std::string light;

    // All four keys are required, each a text; anything else gives none.
    static std::optional<FontURLS> decode(std::string_view json);
    bool operator==(const FontURLS&) const = default;
};

}  // namespace plexora
