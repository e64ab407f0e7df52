#pragma once
// A query string as a host or a link gives it: "+" stands for a space and
// percent escapes are allowed.

#include <optional>
#include <string>
#include <string_view>

namespace plexora {

struct HostQueryString {
    // Every "+" turned into "%20", escapes kept.
    std::string encoded;
    // The encoded text with its escapes removed; none when one is malformed.
    std::optional<std::string> decoded;

    static HostQueryString from(std::string_view queryString);
};

}  // namespace plexora
