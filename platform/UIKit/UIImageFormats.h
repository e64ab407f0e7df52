#pragma once
// Decoders for the picture formats a phone's photo library hands over besides
// JPEG and PNG: GIF (giflib; the first frame), WebP (libwebp; the first frame
// of an animation), TIFF (libtiff; the first directory) and HEIF/HEIC (libheif;
// the primary image). Each answers premultiplied cairo ARGB32 pixels, or null
// when the bytes are not a whole picture of its format or it has more than
// `maximumPixels` pixels (checked before any pixel is read). Internal to the
// stand-in: UIImageData.h is the interface.

#include "UIKit/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace UIKit::imageformats {

enum class Format { gif, webp, tiff, heif };

// The format the bytes' signature names; none for JPEG, PNG and unknown bytes.
std::optional<Format> formatOf(const std::vector<std::uint8_t>& bytes);
// The picture's pixel size from its header, without decoding pixels.
std::optional<CGSize> pixelSize(Format format, const std::vector<std::uint8_t>& bytes);
cairo_surface_t* decode(Format format, const std::vector<std::uint8_t>& bytes, std::int64_t maximumPixels);

}  // namespace UIKit::imageformats
