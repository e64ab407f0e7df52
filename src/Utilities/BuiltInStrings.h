#pragma once
// The English table of the framework bundle as it was when the library was
// built: the texts the screens show when the resources folder's English
// table is missing or cannot be read, so that no screen shows a key.

#include <string_view>

namespace plexora {

// The contents of "en.lproj/Localizable.strings", in UTF-8.
std::string_view builtInEnglishStrings();

}  // namespace plexora
