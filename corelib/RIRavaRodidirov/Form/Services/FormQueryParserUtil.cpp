/*
 * Splits a query at "&" and then at the first "=" of each pair, decoding names and values
 * separately so that escaped separators cannot split a pair.
 */
#include "RIRavaRodidirov/Form/Services/FormQueryParserUtil.h"

#include "Foundation/PercentEncoding.h"

#include <algorithm>

namespace RIRavaRodidirov {

namespace {

std::optional<std::string> decodeComponent(std::string_view text) {
    std::string spaced(text);
    // Plus signs must go before the escapes are decoded, or an escaped plus would turn into a
    // space: "a%2Bb+c" gives "a+b c".
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return Foundation::Strings::removingPercentEncoding(spaced);
}

}  // namespace

std::optional<std::map<std::string, std::string>> FormQueryParserUtil::fetchQueryStringParameters(
    std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    // A lone "?" also gives none, while "&" gives an empty map.
    if (query.empty()) return std::nullopt;
    std::map<std::string, std::string> parameters;
    while (!query.empty()) {
        const auto end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos) continue;
        auto name = decodeComponent(pair.substr(0, equals));
        // Later equals signs stay in the value: "a=b=c" stores "b=c" under "a".
        auto value = decodeComponent(pair.substr(equals + 1));
        if (!name || !value || name->empty()) continue;
        parameters[*name] = std::move(*value);
    }
    return parameters;
}

}  // namespace RIRavaRodidirov
