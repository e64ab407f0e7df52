#pragma once
// Percent-encoding as the platform does it. "+" is an ordinary character here:
// callers that treat it as a space replace it themselves.

#include "Foundation/StringUtils.h"

#include <optional>
#include <string>
#include <string_view>

namespace Foundation::Strings {

// Every UTF-8 byte of a scalar outside `allowed` becomes "%XX" (upper-case hex).
std::string addingPercentEncoding(std::string_view s, const CharacterSet& allowed);
// Null when an escape is malformed ("%", "%2", "%zz") or the decoded bytes are
// not valid UTF-8.
std::optional<std::string> removingPercentEncoding(std::string_view s);

}  // namespace Foundation::Strings
