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
    // The encoded text with its escapes removed, part by part ("a=b&c=d"):
    // a part whose escapes are malformed or not UTF-8 is left out; none when
    // no part is left.
    std::optional<std::string> decoded;

    static HostQueryString from(std::string_view queryString);
};

}  // namespace plexora
