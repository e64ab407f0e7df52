#pragma once
// The field values a form's open-URL query carries: "a=b&c=d" with percent
// escapes and "+" for spaces.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov {

struct FormQueryParserUtil {
    // None for an empty query. Pairs without "=" and pairs whose escapes are
    // malformed are left out; a repeated name keeps its last value.
    static std::optional<std::map<std::string, std::string>> fetchQueryStringParameters(
        std::string_view query);
};

}  // namespace RIRavaRodidirov
