#pragma once
// Whether a text is HTML.

#include <string_view>

namespace plexora {

class HTMLUtil {
public:
    HTMLUtil() = delete;
    // True when a "<", a letter, anything (line breaks too) and a ">" occur,
    // in any letter case.
    static bool checkForHTML(std::string_view string);
};

}  // namespace plexora
