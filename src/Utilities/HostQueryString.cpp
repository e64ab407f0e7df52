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
    result.decoded = Foundation::Strings::removingPercentEncoding(result.encoded);
    return result;
}

}  // namespace plexora
