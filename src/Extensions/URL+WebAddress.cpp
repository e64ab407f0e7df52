#include "Extensions/URL+WebAddress.h"

#include "Foundation/URL.h"

#include <cctype>

namespace plexora {

std::string addressScheme(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (const char c : text.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(u));
    }
    return std::isalpha(static_cast<unsigned char>(scheme.front())) ? scheme : std::string();
}

bool isWebAddress(std::string_view text, WebAddressRule rule) {
    const std::string scheme = addressScheme(text);
    if (scheme != "https" && (rule.secureOnly || scheme != "http")) return false;
    if (text.substr(scheme.size(), 3) != "://") return false;
    const auto url = Foundation::URL::make(text);
    return url && url->host() && !url->host()->empty();
}

std::string webOrigin(std::string_view text) {
    if (!isWebAddress(text)) return {};
    const auto url = Foundation::URL::make(text);
    const std::string scheme = addressScheme(text);
    std::string host = url->host().value_or("");
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int port = url->port().value_or(scheme == "https" ? 443 : 80);
    return scheme + "://" + host + ":" + std::to_string(port);
}

}  // namespace plexora
