/*
 * Keeps a URL as separate parts in percent-encoded form and converts at the edges: the plain
 * getters decode, the plain setters encode, and the percent-encoded setters check the text and
 * store it unchanged. UrlDetail::parse fills the parts, string() hands them to UrlDetail::compose,
 * and url() builds on string(). Each setter looks at its own part alone, so combinations that
 * cannot be written as a URL are found only in string(). Query items are not stored: they are
 * split from the query text on reading and joined into it on setting.
 */
#include "Foundation/URLComponents.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/StringUtils.h"
#include "Foundation/URLParts.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace Foundation {

using UrlDetail::Part;

namespace {

// Text that fails to decode is returned as it stands, so a getter gives null only for an absent
// part.
std::optional<std::string> decodedOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return Strings::removingPercentEncoding(*text).value_or(*text);
}

const CharacterSet& queryItemAllowed(bool name) {
    // Escape the item separators and "+", which many servers read as a space.
    static const CharacterSet names = CharacterSet::urlQueryAllowed().subtracting(CharacterSet::charactersIn("&=+#"));
    static const CharacterSet values = CharacterSet::urlQueryAllowed().subtracting(CharacterSet::charactersIn("&+#"));
    return name ? names : values;
}

std::vector<URLQueryItem> splitQuery(const std::string& query, bool decode) {
    std::vector<URLQueryItem> items;
    if (query.empty()) return items;
    for (const auto& piece : Strings::componentsSeparatedBy(query, "&")) {
        URLQueryItem item;
        auto equals = piece.find('=');
        // Without "=", find gives npos, so the whole piece becomes the name and the value stays
        // null; "a" and "a=" therefore differ, the second having an empty value.
        item.name = piece.substr(0, equals);
        if (equals != std::string::npos) item.value = piece.substr(equals + 1);
        // Decoding comes after splitting, so an escaped separator stays inside its item: "a=1%262"
        // gives one item with value "1&2".
        if (decode) {
            item.name = Strings::removingPercentEncoding(item.name).value_or(item.name);
            if (item.value) item.value = Strings::removingPercentEncoding(*item.value).value_or(*item.value);
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

std::optional<URLComponents> URLComponents::make(std::string_view string) {
    auto parts = UrlDetail::parse(string);
    if (!parts) return std::nullopt;
    URLComponents c;
    c.m_scheme = parts->scheme;
    c.m_user = parts->user;
    c.m_password = parts->password;
    c.m_host = parts->host;
    if (parts->port && !parts->port->empty()) c.m_port = std::stoi(*parts->port);
    c.m_path = parts->path;
    c.m_query = parts->query;
    c.m_fragment = parts->fragment;
    return c;
}

URLComponents URLComponents::make(const URL& url, bool resolvingAgainstBaseURL) {
    auto made = make(resolvingAgainstBaseURL ? url.absoluteString() : url.relativeString());
    return made.value_or(URLComponents());
}

bool URLComponents::setScheme(std::optional<std::string> scheme) {
    if (scheme && !UrlDetail::isValidScheme(*scheme)) return false;
    m_scheme = std::move(scheme);
    return true;
}

std::optional<std::string> URLComponents::user() const { return decodedOf(m_user); }
std::optional<std::string> URLComponents::password() const { return decodedOf(m_password); }

std::optional<std::string> URLComponents::host() const {
    // Undoes the brackets that setHost adds, so "[::1]" reads as "::1". The size test comes first
    // because front() and back() need a non-empty string.
    if (m_host && m_host->size() >= 2 && m_host->front() == '[' && m_host->back() == ']')
        return m_host->substr(1, m_host->size() - 2);
    return decodedOf(m_host);
}

std::string URLComponents::path() const { return Strings::removingPercentEncoding(m_path).value_or(m_path); }
std::optional<std::string> URLComponents::query() const { return decodedOf(m_query); }
std::optional<std::string> URLComponents::fragment() const { return decodedOf(m_fragment); }

void URLComponents::setUser(const std::optional<std::string>& user) {
    m_user = user ? std::optional(Strings::addingPercentEncoding(*user, CharacterSet::urlUserAllowed())) : std::nullopt;
}

void URLComponents::setPassword(const std::optional<std::string>& password) {
    m_password = password ? std::optional(Strings::addingPercentEncoding(*password, CharacterSet::urlPasswordAllowed()))
                          : std::nullopt;
}

bool URLComponents::setHost(const std::optional<std::string>& host) {
    if (!host) {
        m_host.reset();
        return true;
    }
    std::string_view text = *host;
    const bool bracketed = !text.empty() && text.front() == '[';
    if (bracketed || text.find(':') != std::string_view::npos) {
        // Only an IPv6 address stands in brackets.
        if (bracketed) {
            if (text.size() < 2 || text.back() != ']') return false;
            text = text.substr(1, text.size() - 2);
        }
        in6_addr address{};
        // inet_pton reads a C string and would stop at an embedded NUL, accepting "::1" followed
        // by other bytes, so such text is refused first.
        if (text.find('\0') != std::string_view::npos ||
            inet_pton(AF_INET6, std::string(text).c_str(), &address) != 1)
            return false;
        m_host = "[" + std::string(text) + "]";
        return true;
    }
    if (text.find_first_of("[]") != std::string_view::npos) return false;
    // An empty name is kept as a present, empty host, which string() writes as an empty authority.
    m_host = Strings::addingPercentEncoding(text, CharacterSet::urlHostAllowed());
    return true;
}

void URLComponents::setPath(std::string_view path) {
    m_path = Strings::addingPercentEncoding(path, CharacterSet::urlPathAllowed());
}

void URLComponents::setQuery(const std::optional<std::string>& query) {
    m_query = query ? std::optional(Strings::addingPercentEncoding(*query, CharacterSet::urlQueryAllowed()))
                    : std::nullopt;
}

void URLComponents::setFragment(const std::optional<std::string>& fragment) {
    m_fragment = fragment
                     ? std::optional(Strings::addingPercentEncoding(*fragment, CharacterSet::urlFragmentAllowed()))
                     : std::nullopt;
}

bool URLComponents::setPercentEncodedPath(std::string_view path) {
    if (!UrlDetail::isValid(path, Part::path)) return false;
    m_path = std::string(path);
    return true;
}

bool URLComponents::setPercentEncodedQuery(const std::optional<std::string>& query) {
    if (query && !UrlDetail::isValid(*query, Part::query)) return false;
    m_query = query;
    return true;
}

bool URLComponents::setPercentEncodedFragment(const std::optional<std::string>& fragment) {
    if (fragment && !UrlDetail::isValid(*fragment, Part::fragment)) return false;
    m_fragment = fragment;
    return true;
}

std::optional<std::vector<URLQueryItem>> URLComponents::queryItems() const {
    if (!m_query) return std::nullopt;
    return splitQuery(*m_query, true);
}

std::optional<std::vector<URLQueryItem>> URLComponents::percentEncodedQueryItems() const {
    if (!m_query) return std::nullopt;
    return splitQuery(*m_query, false);
}

void URLComponents::setQueryItems(const std::optional<std::vector<URLQueryItem>>& items) {
    // Null removes the query, while an empty list leaves an empty one, which string() writes as a
    // bare "?".
    if (!items) {
        m_query.reset();
        return;
    }
    std::string query;
    for (const auto& item : *items) {
        if (&item != &items->front()) query += '&';
        query += Strings::addingPercentEncoding(item.name, queryItemAllowed(true));
        if (item.value) query += "=" + Strings::addingPercentEncoding(*item.value, queryItemAllowed(false));
    }
    m_query = std::move(query);
}

std::optional<std::string> URLComponents::string() const {
    UrlDetail::Parts parts;
    parts.scheme = m_scheme;
    parts.user = m_user;
    parts.password = m_password;
    parts.host = m_host;
    // compose writes a port only under an authority, which exists only when host is set, so a
    // missing host becomes an empty one: port 80 with path "/a" gives "//:80/a".
    if (m_port) {
        if (!m_host) parts.host = "";
        parts.port = std::to_string(*m_port);
    }
    if ((m_user || m_password) && !parts.host) parts.host = "";
    parts.path = m_path;
    parts.query = m_query;
    parts.fragment = m_fragment;
    // Without the slash the path would run into the authority: host "h" and path "a" would give
    // "//ha".
    if (parts.hasAuthority() && !m_path.empty() && m_path.front() != '/') return std::nullopt;
    // Such a path would be read back as an authority: "//x" has host "x" and no path.
    if (!parts.hasAuthority() && m_path.rfind("//", 0) == 0) return std::nullopt;
    // parse takes a colon before the first slash as the end of a scheme, so the relative path
    // "a:b/c" would come back with scheme "a"; "/a:b" is fine because its first segment is empty.
    if (!m_scheme && !parts.hasAuthority()) {
        auto firstSegment = m_path.substr(0, m_path.find('/'));
        if (firstSegment.find(':') != std::string::npos) return std::nullopt;
    }
    return UrlDetail::compose(parts);
}

std::optional<URL> URLComponents::url() const {
    auto text = string();
    if (!text || text->empty()) return std::nullopt;
    return URL::make(*text);
}

}  // namespace Foundation
