#pragma once
// Images from encoded bytes and back, as the platform's UIImage(data:) and
// jpegData(compressionQuality:). The stand-in reads the picture's size from
// PNG, JPEG and GIF headers (no pixels are decoded) and writes a JPEG
// stream that carries the size.

#include <memory>
#include <optional>

namespace Foundation {
class Data;
}

namespace UIKit {

class UIImage;

// Null when the bytes are not a PNG, JPEG or GIF picture with a size.
std::shared_ptr<UIImage> imageWithData(const Foundation::Data& data);
// Null for an image without size; quality is clamped to 0…1.
std::optional<Foundation::Data> jpegData(const UIImage& image, double compressionQuality);

}  // namespace UIKit
