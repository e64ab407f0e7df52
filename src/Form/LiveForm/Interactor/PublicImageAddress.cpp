#include "Form/LiveForm/Interactor/PublicImageAddress.h"

#include "RIRavaRodidirov/Application.h"

#include "Foundation/URL.h"

#include <algorithm>
#include <cctype>

namespace plexora {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isWebScheme(const std::optional<std::string>& scheme) {
    return scheme && (lowered(*scheme) == "https" || lowered(*scheme) == "http");
}

}  // namespace

std::optional<PublicImageRequest> publicImageRequest(const std::string& typed,
                                                     const RIRavaRodidirov::Application& application,
                                                     const std::string& platformBaseURL) {
    const auto url = Foundation::URL::make(typed);
    if (!url || !isWebScheme(url->scheme()) || !url->host() || url->host()->empty()) return std::nullopt;
    // Credentials in the address would go to whoever the user named.
    if (url->user() || url->password()) return std::nullopt;
    PublicImageRequest request{url->absoluteString(), {}, {}};
    const auto platform = Foundation::URL::make(platformBaseURL);
    if (platform && lowered(platform->scheme().value_or("")) == "https" &&
        lowered(url->scheme().value_or("")) == "https" && platform->host() &&
        lowered(*platform->host()) == lowered(*url->host()) && platform->port() == url->port()) {
        request.appOwnerName = application.appOwnerName;
        request.appLinkName = application.appLinkName;
    }
    return request;
}

}  // namespace plexora
