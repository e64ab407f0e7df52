#pragma once
// A URL taken apart, with query items split and decoded as the platform does:
// items split at "&", name and value at the first "=", each percent-decoded;
// "+" is kept as it is.

#include "Foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const URLQueryItem&) const = default;
};

class URLComponents {
public:
    URLComponents() = default;
    // URLComponents(string:); null for text that is not a URL reference.
    static std::optional<URLComponents> make(std::string_view string);
    static URLComponents make(const URL& url, bool resolvingAgainstBaseURL = true);

    // Decoded getters; setters encode what the part does not allow.
    std::optional<std::string> scheme() const { return m_scheme; }
    // False (and unchanged) for a scheme that is not ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ).
    bool setScheme(std::optional<std::string> scheme);
    std::optional<std::string> user() const;
    void setUser(const std::optional<std::string>& user);
    std::optional<std::string> password() const;
    void setPassword(const std::optional<std::string>& password);
    std::optional<std::string> host() const;
    // A name is percent-encoded; text with ":" or in brackets must be an IPv6
    // address (it is bracketed). False (and unchanged) for anything else.
    bool setHost(const std::optional<std::string>& host);
    std::optional<int> port() const { return m_port; }
    void setPort(std::optional<int> port) { m_port = port; }
    std::string path() const;
    void setPath(std::string_view path);
    std::optional<std::string> query() const;
    void setQuery(const std::optional<std::string>& query);
    std::optional<std::string> fragment() const;
    void setFragment(const std::optional<std::string>& fragment);

    // Encoded forms; the setters return false (and change nothing) for text
    // holding characters the part does not allow or malformed escapes.
    const std::optional<std::string>& percentEncodedUser() const { return m_user; }
    const std::optional<std::string>& percentEncodedPassword() const { return m_password; }
    const std::optional<std::string>& percentEncodedHost() const { return m_host; }
    const std::string& percentEncodedPath() const { return m_path; }
    bool setPercentEncodedPath(std::string_view path);
    const std::optional<std::string>& percentEncodedQuery() const { return m_query; }
    bool setPercentEncodedQuery(const std::optional<std::string>& query);
    const std::optional<std::string>& percentEncodedFragment() const { return m_fragment; }
    bool setPercentEncodedFragment(const std::optional<std::string>& fragment);

    // Null when there is no query; "" gives no items.
    std::optional<std::vector<URLQueryItem>> queryItems() const;
    // Names and values are encoded for a query; "&", "=" (in names), "+" and
    // "#" are escaped too so that the items read back as they were set.
    void setQueryItems(const std::optional<std::vector<URLQueryItem>>& items);
    // Items as they stand in the text, not decoded.
    std::optional<std::vector<URLQueryItem>> percentEncodedQueryItems() const;

    // The text of the parts; null when they cannot form a URL (a path not
    // starting with "/" under an authority, or "//" without one).
    std::optional<std::string> string() const;
    std::optional<URL> url() const;

    bool operator==(const URLComponents&) const = default;

private:
    std::optional<std::string> m_scheme;
    std::optional<std::string> m_user;
    std::optional<std::string> m_password;
    std::optional<std::string> m_host;
    std::optional<int> m_port;
    std::string m_path;
    std::optional<std::string> m_query;
    std::optional<std::string> m_fragment;
};

}  // namespace Foundation
