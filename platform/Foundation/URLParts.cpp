/*
 * Splits URL text into parts, checks the characters of each, joins parts back into text and
 * resolves relative references. parse cuts at the delimiters and then runs isValid on the pieces,
 * while compose reverses the split without checking anything. resolve works on parts that are
 * already split and uses removeDotSegments to clean the paths it builds. Nothing is decoded on the
 * way, so an escaped delimiter such as "%2F" never acts as a separator.
 */
#include "Foundation/URLParts.h"

#include <cctype>

namespace Foundation::UrlDetail {

namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

}  // namespace

bool isValidScheme(std::string_view scheme) {
    if (scheme.empty() || !isAlpha(scheme[0])) return false;
    for (char c : scheme) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Outside an IP literal, unreserved characters and sub-delimiters pass in any part and the switch
// decides on the rest. Its continue statements go on with the loop, so ":" passes in a password
// but makes a user name invalid.
bool isValid(std::string_view text, Part part) {
    if (part == Part::host && !text.empty() && text.front() == '[') {
        // IP literal: hex digits, ":" and "." (and a zone or IPvFuture kept simple).
        if (text.back() != ']' || text.size() < 3) return false;
        for (char c : text.substr(1, text.size() - 2)) {
            if (!isHex(c) && c != ':' && c != '.' && c != '%' && !isUnreserved(c)) return false;
        }
        return true;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // An escape needs two hex digits after "%", so "%4" and "%zz" fail.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
            continue;
        }
        if (isUnreserved(c) || isSubDelim(c)) continue;
        switch (part) {
            case Part::user: return false;
            case Part::password:
                if (c == ':') continue;
                return false;
            case Part::host: return false;
            case Part::path:
                if (c == ':' || c == '@' || c == '/') continue;
                return false;
            case Part::query:
            case Part::fragment:
                if (c == ':' || c == '@' || c == '/' || c == '?') continue;
                return false;
        }
    }
    return true;
}

std::optional<Parts> parse(std::string_view text) {
    Parts parts;
    std::string_view rest = text;

    // The fragment goes first because it may itself hold "?", and the query next because it may
    // hold ":" and "/": "a?x:y#b?c" gives path "a", query "x:y" and fragment "b?c".
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (auto colon = rest.find(':'); colon != std::string_view::npos) {
        auto slash = rest.find('/');
        // Only a colon before the first slash ends a scheme: in "/a:b" it belongs to the path, and
        // in "//h:80" to the authority.
        if (slash == std::string_view::npos || colon < slash) {
            std::string_view scheme = rest.substr(0, colon);
            if (!isValidScheme(scheme)) return std::nullopt;  // a relative path's first segment may hold no ":"
            parts.scheme = std::string(scheme);
            rest = rest.substr(colon + 1);
        }
    }
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        auto end = rest.find('/');
        std::string_view authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        // Searching for the last "@" puts any earlier one in the user info, where isValid then
        // refuses it.
        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            std::string_view userinfo = authority.substr(0, at);
            authority = authority.substr(at + 1);
            if (auto colon = userinfo.find(':'); colon != std::string_view::npos) {
                parts.user = std::string(userinfo.substr(0, colon));
                parts.password = std::string(userinfo.substr(colon + 1));
            } else {
                parts.user = std::string(userinfo);
            }
        }
        std::string_view host = authority;
        std::size_t portColon = std::string_view::npos;
        // The address in brackets holds colons of its own, so the port is looked for only after
        // "]": "[::1]:80" gives host "[::1]" and port "80".
        if (!authority.empty() && authority.front() == '[') {
            auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = authority.substr(0, close + 1);
            if (close + 1 < authority.size()) {
                if (authority[close + 1] != ':') return std::nullopt;
                portColon = close + 1;
            }
        } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            portColon = colon;
        }
        if (portColon != std::string_view::npos) {
            std::string_view port = authority.substr(portColon + 1);
            for (char c : port) {
                if (!isDigit(c)) return std::nullopt;
            }
            // The length test runs first and keeps stoi within the range of int; "00080" passes,
            // "000080" does not.
            if (port.size() > 5 || (!port.empty() && std::stoi(std::string(port)) > 65535)) return std::nullopt;
            parts.port = std::string(port);
        }
        parts.host = std::string(host);
    }
    parts.path = std::string(rest);

    if (parts.user && !isValid(*parts.user, Part::user)) return std::nullopt;
    if (parts.password && !isValid(*parts.password, Part::password)) return std::nullopt;
    if (parts.host && !isValid(*parts.host, Part::host)) return std::nullopt;
    if (!isValid(parts.path, Part::path)) return std::nullopt;
    if (parts.query && !isValid(*parts.query, Part::query)) return std::nullopt;
    if (parts.fragment && !isValid(*parts.fragment, Part::fragment)) return std::nullopt;
    return parts;
}

std::string compose(const Parts& parts) {
    std::string out;
    if (parts.scheme) out += *parts.scheme + ":";
    if (parts.hasAuthority()) {
        out += "//";
        if (parts.user) {
            out += *parts.user;
            if (parts.password) out += ":" + *parts.password;
            out += "@";
        }
        out += *parts.host;
        if (parts.port) out += ":" + *parts.port;
    }
    out += parts.path;
    if (parts.query) out += "?" + *parts.query;
    if (parts.fragment) out += "#" + *parts.fragment;
    return out;
}

std::string removeDotSegments(std::string_view input) {
    std::string in(input);
    std::string out;
    // Moves segments from in to out, each pass shortening in. For "/a/b/../c", out grows to
    // "/a/b", the ".." cuts it to "/a", and "/c" then makes it "/a/c".
    while (!in.empty()) {
        if (in.rfind("../", 0) == 0) {
            in.erase(0, 3);
        } else if (in.rfind("./", 0) == 0) {
            in.erase(0, 2);
        } else if (in.rfind("/./", 0) == 0) {
            in.erase(0, 2);
        } else if (in == "/.") {
            in = "/";
        } else if (in.rfind("/../", 0) == 0 || in == "/..") {
            in = in == "/.." ? "/" : in.substr(3);
            // Drops the last segment together with its slash. With nothing left to drop, as in
            // "/../a", the extra ".." has no effect and the result is "/a".
            auto slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (in == "." || in == "..") {
            in.clear();
        } else {
            // The search skips a leading slash so that it moves along with its segment, and the
            // pass takes at least one character, so the loop ends.
            std::size_t next = in.find('/', in[0] == '/' ? 1 : 0);
            out += in.substr(0, next);
            in.erase(0, next == std::string::npos ? in.size() : next);
        }
    }
    return out;
}

Parts resolve(const Parts& base, const Parts& reference) {
    Parts target;
    if (reference.scheme) {
        target = reference;
        target.path = removeDotSegments(reference.path);
        return target;
    }
    target.scheme = base.scheme;
    // The fragment is never inherited from the base, so it is set before the branches return.
    target.fragment = reference.fragment;
    if (reference.hasAuthority()) {
        target.user = reference.user;
        target.password = reference.password;
        target.host = reference.host;
        target.port = reference.port;
        target.path = removeDotSegments(reference.path);
        target.query = reference.query;
        return target;
    }
    target.user = base.user;
    target.password = base.password;
    target.host = base.host;
    target.port = base.port;
    if (reference.path.empty()) {
        target.path = base.path;
        // An empty reference keeps the base query, while "?y" replaces it: base "/a/b?x" gives
        // "/a/b?x" and "/a/b?y".
        target.query = reference.query ? reference.query : base.query;
        return target;
    }
    if (reference.path.front() == '/') {
        target.path = removeDotSegments(reference.path);
    } else {
        std::string merged;
        if (base.hasAuthority() && base.path.empty()) {
            merged = "/" + reference.path;
        } else {
            // Replaces what follows the last slash of the base: "/a/b" with "../c" merges to
            // "/a/../c" and ends as "/c".
            auto slash = base.path.rfind('/');
            merged = (slash == std::string::npos ? std::string() : base.path.substr(0, slash + 1)) + reference.path;
        }
        target.path = removeDotSegments(merged);
    }
    target.query = reference.query;
    return target;
}

}  // namespace Foundation::UrlDetail
