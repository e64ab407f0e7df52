#pragma once
// Images from encoded bytes and back, as the platform's UIImage(data:),
// jpegData(compressionQuality:) and pngData(). JPEG through libjpeg-turbo,
// PNG through libpng (behind cairo's PNG reader and writer), both into the
// image's cairo pixels; a JPEG's EXIF orientation (read with exiv2) becomes
// the image's orientation. GIF, WebP, TIFF and HEIF/HEIC pictures are decoded
// by their own libraries (UIImageFormats.h): the first frame or page.

#include "Foundation/Forward.h"
#include "UIKit/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {

class UIImage;

// Pictures above this many pixels are refused before any pixel is read.
inline constexpr std::int64_t kMaximumDecodedPixels = std::int64_t(64) * 1000 * 1000;

// Null when the bytes are not a whole picture of a format read here (a
// truncated stream included), or when the picture has more than
// `maximumPixels` pixels.
std::shared_ptr<UIImage> imageWithData(const Foundation::Data& data,
                                       std::int64_t maximumPixels = kMaximumDecodedPixels);
// The picture's pixel size from its header alone; none when unreadable.
std::optional<CGSize> imagePixelSize(const Foundation::Data& data);
// Baseline JPEG of the picture as shown (turns applied), colour at full
// resolution. Quality 0…1 is libjpeg's 40…100, so the lowest is still a
// legible picture; out-of-range values are clamped. An
// image without pixels is written as a white picture of its size. Null for
// an image without size.
std::optional<Foundation::Data> jpegData(const UIImage& image, double compressionQuality);

// The EXIF orientation of JPEG bytes (1…8); none without one.
std::optional<int> exifOrientation(const Foundation::Data& data);
// The bytes with a GPS position (degrees, minutes, seconds with the N/S and
// E/W reference tags) written into their EXIF block; the picture itself is
// not encoded again. None when the bytes are not a JPEG or PNG exiv2 can
// rewrite.
std::optional<Foundation::Data> dataWritingLocation(const Foundation::Data& data, double latitude,
                                                    double longitude);
struct ImageLocation {
    double latitude = 0;
    double longitude = 0;
};
// The GPS position written in the bytes' EXIF block, signed by its
// references; none without one.
std::optional<ImageLocation> exifLocation(const Foundation::Data& data);

}  // namespace UIKit
