#pragma once
// What the field input managers share: the permission checks before a
// camera, photo library, microphone or contacts input (each answers once,
// later on the main queue; a refusal the person can undo offers the
// settings page), removal of cached media, JPEG compression to a byte
// limit and the GPS tags of a picked photo.

#include "Alert/MediaPermissions.h"
#include "Foundation/Forward.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace plexora {

// The byte limits callers compress to.
inline constexpr std::int64_t kImageFieldSizeLimit = 5'242'880;
inline constexpr std::int64_t kFileFieldSizeLimit = 52'428'800;
inline constexpr std::int64_t kScannedPageSizeLimit = 2'097'152;

// Removes the file or folder; a missing item or a failed removal is ignored.
void deleteData(const std::string& path);

// JPEG of the image at quality 1.0, lowered by 0.1 while larger than the
// limit (at most eleven encodings); none for no image, a failed first
// encoding, or data still over the limit.
std::optional<RIRavaRodidirov::Bytes> compress(const UIKit::UIImage* image, std::int64_t sizeLimit);
// The same steps through another encoder (quality 0…1), so that a caller can
// count or watch the encodings.
using JPEGEncoder = std::function<std::optional<Foundation::Data>(const UIKit::UIImage&, double quality)>;
std::optional<RIRavaRodidirov::Bytes> compress(const UIKit::UIImage* image, std::int64_t sizeLimit,
                                               const JPEGEncoder& encode);
// The photo with its place written into its GPS tags, the compressed
// picture untouched (so its size stays within any limit it met but for the
// few bytes of the tags); the input unchanged when it cannot be rewritten.
RIRavaRodidirov::Bytes insertLocationMetaData(const RIRavaRodidirov::Bytes& imageData, double latitude,
                                              double longitude);

}  // namespace plexora
