#pragma once
// Which addresses from a page, a server or a push payload may be loaded in a
// web view or handed to the system: web addresses only, never a script, data,
// file or unknown scheme.

#include <string>
#include <string_view>

namespace plexora {

struct WebAddressRule {
    // Only https (payments), not http.
    bool secureOnly = false;
};

// An absolute http(s) address with a host, as written (no leading spaces).
bool isWebAddress(std::string_view text, WebAddressRule rule = {});

// The scheme of an absolute address in lower case; empty when there is none.
std::string addressScheme(std::string_view text);

// "scheme://host:port" of a web address (the default port filled in, names in
// lower case); empty for anything else.
std::string webOrigin(std::string_view text);

}  // namespace plexora
