#pragma once
// Private to URL and URLComponents: an RFC 3986 reference split into its
// still-encoded parts, checked, and put back together.

#include <optional>
#include <string>
#include <string_view>

namespace Foundation::UrlDetail {

struct Parts {
    std::optional<std::string> scheme;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::optional<std::string> host;  // present whenever there is an authority ("//")
    std::optional<std::string> port;  // digits as written
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;

    bool hasAuthority() const { return host.has_value(); }
};

// Null when the text is not a valid URI reference.
std::optional<Parts> parse(std::string_view text);
std::string compose(const Parts& parts);
// RFC 3986 section 5.2: `reference` resolved against the absolute `base`.
Parts resolve(const Parts& base, const Parts& reference);
std::string removeDotSegments(std::string_view path);

enum class Part { user, password, host, path, query, fragment };
// Whether every character is allowed in the part (escapes must be well formed).
bool isValid(std::string_view text, Part part);
bool isValidScheme(std::string_view scheme);

}  // namespace Foundation::UrlDetail
