#pragma once
// Text helpers private to the core library.

#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov::internal {

// Equal as canonically equivalent Unicode (composed and decomposed forms match).
bool canonicallyEqual(std::string_view lhs, std::string_view rhs);
bool canonicallyEqualOptional(const std::optional<std::string>& lhs, const std::optional<std::string>& rhs);

// Percent-decoding; none when an escape is malformed or decodes to invalid UTF-8.
std::optional<std::string> removingPercentEncoding(std::string_view text);
std::string lowercasedASCII(std::string_view text);

}  // namespace RIRavaRodidirov::internal
