#include "Utilities/HostQueryString.h"

#include "Foundation/PercentEncoding.h"

namespace plexora {

HostQueryString HostQueryString::from(std::string_view queryString) {
    HostQueryString result;
    result.encoded.reserve(queryString.size());
    for (char c : queryString) {
        if (c == '+') {
            result.encoded += "%20";
        } else {
            result.encoded += c;
        }
    }
    // Each "name=value" part is decoded on its own, so that one that does not
    // decode (a bad escape, bytes that are not UTF-8) is left out instead of
    // taking the link's other values with it.
    std::string decoded;
    bool any = false;
    std::string_view rest = result.encoded;
    for (;;) {
        const auto end = rest.find('&');
        if (auto part = Foundation::Strings::removingPercentEncoding(rest.substr(0, end))) {
            if (any) decoded += '&';
            decoded += *part;
            any = true;
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    if (any) result.decoded = std::move(decoded);
    return result;
}

}  // namespace plexora
