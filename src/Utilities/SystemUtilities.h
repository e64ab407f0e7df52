#pragma once
// Copying to the system's general clipboard.

#include <any>

namespace plexora {

struct SystemUtilities {
    // A text, a list of texts, a URL or a list of URLs goes to the clipboard
    // as such; any other value, or none, leaves it unchanged.
    void copy(const std::any& value) const;
};

}  // namespace plexora
