#pragma once
// What may be fetched for an image address the user typed: only a web
// address (http or https, with a host and no user name or password in it).
// The application's names go along only to the platform's own host, never to
// a host the user named. A downloaded image is held to a size cap.

#include "RIRavaRodidirov/Forward.h"

#include <cstddef>
#include <optional>
#include <string>

namespace plexora {

struct PublicImageRequest {
    std::string url;
    // Empty for any host but the platform's.
    std::string appOwnerName;
    std::string appLinkName;
};

// None for text that is no fetchable web address.
std::optional<PublicImageRequest> publicImageRequest(const std::string& typed,
                                                     const RIRavaRodidirov::Application& application,
                                                     const std::string& platformBaseURL);

// The largest image taken from an address.
constexpr std::size_t maximumPublicImageBytes = 20u * 1024u * 1024u;

}  // namespace plexora
