#pragma once
// A platform string holds only UTF-8: bytes from outside (a link, a keyboard, a file) become a
// string with U+FFFD for each byte that is not.

#include <string>
#include <string_view>

namespace Foundation::Strings {

// The text as it stands when it is UTF-8, else with U+FFFD for each bad byte.
std::string validUtf8(std::string_view text);

}  // namespace Foundation::Strings
