#pragma once
// Text helpers private to the core library.

#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov::internal {

// Equal as canonically equivalent Unicode (composed and decomposed forms match).
bool canonicallyEqual(std::string_view lhs, std::string_view rhs);
bool canonicallyEqualOptional(const std::optional<std::string>& lhs, const std::optional<std::string>& rhs);

std::string lowercasedASCII(std::string_view text);

}  // namespace RIRavaRodidirov::internal
