#pragma once
// URLs as RFC 3986 references: URL::make refuses text that is not a valid URL
// (spaces, stray "%", bad ports) instead of guessing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class URL {
public:
    // URL(string:); null for text that is not a URL reference.
    static std::optional<URL> make(std::string_view string);
    // URL(string:relativeTo:): resolved against `base` (RFC 3986, section 5).
    static std::optional<URL> make(std::string_view string, const URL& base);
    // A "file://" URL of an absolute path (a relative path is taken from "/").
    static URL fileURLWithPath(std::string_view path, bool isDirectory = false);

    // The resolved text when made relative to a base.
    const std::string& absoluteString() const { return m_absolute; }
    // The text as given.
    const std::string& relativeString() const { return m_relative; }
    const std::optional<std::string>& baseString() const { return m_base; }
    URL absoluteURL() const;

    std::optional<std::string> scheme() const;
    std::optional<std::string> user() const;
    std::optional<std::string> password() const;
    // Percent-decoded; IPv6 hosts without brackets.
    std::optional<std::string> host() const;
    std::optional<int> port() const;
    // Percent-decoded path, without a trailing "/" (except the root "/").
    std::string path() const;
    std::string percentEncodedPath() const;
    // Still percent-encoded, as the platform gives them.
    std::optional<std::string> query() const;
    std::optional<std::string> fragment() const;
    std::vector<std::string> pathComponents() const;
    std::string lastPathComponent() const;
    std::string pathExtension() const;
    bool hasDirectoryPath() const;
    bool isFileURL() const;

    // Components are percent-encoded for a path as needed.
    URL appendingPathComponent(std::string_view component, bool isDirectory = false) const;
    URL appendingPathExtension(std::string_view extension) const;
    URL deletingLastPathComponent() const;
    URL deletingPathExtension() const;

    bool operator==(const URL& other) const {
        return m_relative == other.m_relative && m_base == other.m_base;
    }

private:
    URL() = default;
    static std::optional<URL> fromAbsolute(std::string absolute);
    URL withPercentEncodedPath(std::string path) const;

    std::string m_relative;
    std::optional<std::string> m_base;
    std::string m_absolute;
};

}  // namespace Foundation
