/*
 * Holds a URL as text and parses the absolute text again for each question, so no parsed state can
 * drift from the string. The relative and absolute texts can differ only when a base was given.
 * Accessors pick one part and decode it where the header promises so. The path edits work on the
 * still-encoded path, then compose and parse the result through withPercentEncodedPath().
 */
#include "Foundation/URL.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/StringUtils.h"
#include "Foundation/URLParts.h"

namespace Foundation {

using UrlDetail::Parts;

namespace {

Parts partsOf(const std::string& absolute) {
    // Only texts that parsed are ever stored.
    return UrlDetail::parse(absolute).value_or(Parts{});
}

// Text with a malformed escape comes back as it stands instead of failing.
std::string decoded(const std::string& text) { return Strings::removingPercentEncoding(text).value_or(text); }

// The path split as the platform splits it: a leading "/" is a component of its own.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> out;
    if (path.empty()) return out;
    if (path.front() == '/') out.emplace_back("/");
    // Splits before decoding, so an encoded slash stays inside its component: "/a%2Fb//c/" gives
    // "/", "a/b", "c". Empty pieces from doubled or trailing slashes are dropped.
    for (auto& piece : Strings::componentsSeparatedBy(path, "/")) {
        if (!piece.empty()) out.push_back(decoded(piece));
    }
    return out;
}

CharacterSet componentAllowed() {
    // Without "/" in the set, a slash inside an extension is encoded instead of starting a new
    // component.
    static const CharacterSet set = CharacterSet::urlPathAllowed().subtracting(CharacterSet::charactersIn("/;"));
    return set;
}

std::string extensionOf(const std::string& component) {
    auto dot = component.rfind('.');
    // A leading dot marks a hidden name and a final dot has nothing after it, so ".profile" and
    // "name." have no extension; "a.tar.gz" has "gz".
    if (dot == std::string::npos || dot == 0 || dot + 1 == component.size()) return {};
    return component.substr(dot + 1);
}

}  // namespace

std::optional<URL> URL::make(std::string_view string) {
    if (string.empty() || !UrlDetail::parse(string)) return std::nullopt;
    URL url;
    url.m_relative = std::string(string);
    url.m_absolute = url.m_relative;
    return url;
}

std::optional<URL> URL::make(std::string_view string, const URL& base) {
    auto reference = UrlDetail::parse(string);
    if (!reference) return std::nullopt;
    URL url;
    url.m_relative = std::string(string);
    // Stores the base's resolved text, so a base that was itself relative to another is flattened
    // to one level.
    url.m_base = base.m_absolute;
    url.m_absolute = UrlDetail::compose(UrlDetail::resolve(partsOf(base.m_absolute), *reference));
    return url;
}

std::optional<URL> URL::fromAbsolute(std::string absolute) {
    if (!UrlDetail::parse(absolute)) return std::nullopt;
    URL url;
    url.m_relative = std::move(absolute);
    url.m_absolute = url.m_relative;
    return url;
}

URL URL::fileURLWithPath(std::string_view path, bool isDirectory) {
    std::string absolute(path);
    if (absolute.empty() || absolute.front() != '/') absolute.insert(0, "/");
    if (isDirectory && absolute.back() != '/') absolute += '/';
    static const CharacterSet allowed = CharacterSet::urlPathAllowed();
    URL url;
    url.m_relative = "file://" + Strings::addingPercentEncoding(absolute, allowed);
    url.m_absolute = url.m_relative;
    return url;
}

URL URL::absoluteURL() const {
    URL url;
    // The base is dropped, so the result compares unequal to a URL that had one, even though both
    // have the same absolute text.
    url.m_relative = m_absolute;
    url.m_absolute = m_absolute;
    return url;
}

std::optional<std::string> URL::scheme() const { return partsOf(m_absolute).scheme; }

std::optional<std::string> URL::user() const {
    auto user = partsOf(m_absolute).user;
    if (user) return decoded(*user);
    return std::nullopt;
}

std::optional<std::string> URL::password() const {
    auto password = partsOf(m_absolute).password;
    if (password) return decoded(*password);
    return std::nullopt;
}

std::optional<std::string> URL::host() const {
    auto host = partsOf(m_absolute).host;
    if (!host) return std::nullopt;
    // "[::1]" is returned as "::1", without decoding. The size test comes first because front()
    // and back() need a non-empty string.
    if (host->size() >= 2 && host->front() == '[' && host->back() == ']') return host->substr(1, host->size() - 2);
    return decoded(*host);
}

std::optional<int> URL::port() const {
    auto port = partsOf(m_absolute).port;
    if (!port || port->empty()) return std::nullopt;
    return std::stoi(*port);
}

std::string URL::percentEncodedPath() const { return partsOf(m_absolute).path; }

std::string URL::path() const {
    std::string path = decoded(partsOf(m_absolute).path);
    // The size test keeps the root "/" from becoming empty.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::optional<std::string> URL::query() const { return partsOf(m_absolute).query; }

std::optional<std::string> URL::fragment() const { return partsOf(m_absolute).fragment; }

std::vector<std::string> URL::pathComponents() const { return splitPath(partsOf(m_absolute).path); }

std::string URL::lastPathComponent() const {
    auto components = pathComponents();
    return components.empty() ? std::string() : components.back();
}

std::string URL::pathExtension() const {
    auto last = lastPathComponent();
    return last == "/" ? std::string() : extensionOf(last);
}

bool URL::hasDirectoryPath() const {
    // Reads the raw path, because path() strips the trailing slash this test looks for.
    const std::string path = partsOf(m_absolute).path;
    return !path.empty() && path.back() == '/';
}

bool URL::isFileURL() const {
    auto scheme = this->scheme();
    // Schemes are case-insensitive, so "FILE" counts too.
    return scheme && Strings::lowercased(*scheme) == "file";
}

URL URL::withPercentEncodedPath(std::string path) const {
    Parts parts = partsOf(m_absolute);
    parts.path = std::move(path);
    // If the composed text does not parse, the caller gets this URL back unchanged. On success the
    // result is absolute and carries no base.
    return fromAbsolute(UrlDetail::compose(parts)).value_or(*this);
}

URL URL::appendingPathComponent(std::string_view component, bool isDirectory) const {
    std::string path = partsOf(m_absolute).path;
    std::string piece;
    // Slashes in the component separate segments, and empty segments vanish: adding "b//c d/" to
    // "/a" gives "/a/b/c%20d". A trailing slash is kept only through isDirectory.
    for (const auto& segment : Strings::componentsSeparatedBy(component, "/")) {
        if (segment.empty()) continue;
        if (!piece.empty()) piece += '/';
        piece += Strings::addingPercentEncoding(segment, componentAllowed());
    }
    // With nothing to add, only a directory request goes on, and it just ensures the final slash.
    if (piece.empty() && !isDirectory) return *this;
    if (path.empty() || path.back() != '/') path += '/';
    path += piece;
    if (isDirectory && path.back() != '/') path += '/';
    return withPercentEncodedPath(std::move(path));
}

URL URL::appendingPathExtension(std::string_view extension) const {
    std::string path = partsOf(m_absolute).path;
    // There is no name here to carry an extension.
    if (extension.empty() || path.empty() || path == "/") return *this;
    bool directory = path.back() == '/';
    // The slash is set aside so the extension joins the name: "/a/b/" with "txt" becomes
    // "/a/b.txt/".
    if (directory) path.pop_back();
    path += "." + Strings::addingPercentEncoding(extension, componentAllowed());
    if (directory) path += '/';
    return withPercentEncodedPath(std::move(path));
}

URL URL::deletingLastPathComponent() const {
    std::string path = partsOf(m_absolute).path;
    if (path.empty() || path == "/") return *this;
    if (path.back() == '/') path.pop_back();
    auto slash = path.rfind('/');
    // Keeps the slash, so "/a/b" and "/a/b/" both become "/a/". A lone relative name such as "b"
    // becomes "./".
    path = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    return withPercentEncodedPath(std::move(path));
}

URL URL::deletingPathExtension() const {
    std::string path = partsOf(m_absolute).path;
    bool directory = !path.empty() && path.back() == '/';
    if (directory) path.pop_back();
    auto slash = path.rfind('/');
    // Looks at the last component only, so the dot in "/v1.2/file" is not taken for an extension.
    std::string last = path.substr(slash == std::string::npos ? 0 : slash + 1);
    std::string extension = extensionOf(last);
    if (extension.empty()) return *this;
    // The extra 1 is the dot: "/a/b.txt" has 8 characters, less 3 and 1 leaves "/a/b". The name
    // was not decoded, so its length matches the encoded path.
    path.resize(path.size() - extension.size() - 1);
    if (directory) path += '/';
    return withPercentEncodedPath(std::move(path));
}

}  // namespace Foundation
