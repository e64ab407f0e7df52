#pragma once
// Names that come from outside (a theme's font name, a language code, a file
// name in a stored value) and become one path component.

#include <string_view>

namespace plexora {

// One component that stays in its folder: not empty, not "." or "..", and
// without "/", "\" or NUL.
bool isFolderName(std::string_view name);

}  // namespace plexora
