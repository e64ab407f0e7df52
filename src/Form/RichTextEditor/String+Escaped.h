#pragma once
// Texts and numbers written into the editor page's scripts: a text that
// stands between apostrophes in a script string, and numbers in the form a
// script reads back as the same value.

#include <cstdint>
#include <string>
#include <string_view>

namespace plexora {

// Backslash, apostrophe and control characters (except tab) as escapes; every
// other character unchanged.
std::string escaped(std::string_view text);

// Decimal integers; floats as the shortest decimal that reads back as the
// same value, whole values with ".0" (28 is "28.0").
std::string scriptNumber(std::int64_t value);
std::string scriptNumber(float value);
std::string scriptNumber(double value);

}  // namespace plexora
