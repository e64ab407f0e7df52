#include "UIKit/UIImageData.h"

#include "UIKit/UIImage.h"

#include "Foundation/Data.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace UIKit {

namespace {

std::uint32_t bigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

std::optional<CGSize> pngSize(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() < 24 || !std::equal(std::begin(signature), std::end(signature), b.begin())) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    return CGSize{CGFloat(bigEndian(&b[16], 4)), CGFloat(bigEndian(&b[20], 4))};
}

std::optional<CGSize> jpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        const std::size_t length = bigEndian(&b[i + 2], 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return std::nullopt;
            return CGSize{CGFloat(bigEndian(&b[i + 7], 2)), CGFloat(bigEndian(&b[i + 5], 2))};
        }
        if (length < 2) return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

std::optional<CGSize> gifSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 10 || b[0] != 'G' || b[1] != 'I' || b[2] != 'F' || b[3] != '8') return std::nullopt;
    return CGSize{CGFloat(b[6] | (b[7] << 8)), CGFloat(b[8] | (b[9] << 8))};
}

}  // namespace

std::shared_ptr<UIImage> imageWithData(const Foundation::Data& data) {
    const auto& bytes = data.vector();
    auto size = pngSize(bytes);
    if (!size) size = jpegSize(bytes);
    if (!size) size = gifSize(bytes);
    if (!size || size->width <= 0 || size->height <= 0) return nullptr;
    return std::make_shared<UIImage>(*size, 1.0);
}

std::optional<Foundation::Data> jpegData(const UIImage& image, double compressionQuality) {
    const auto size = image.size();
    const int width = int(size.width * image.scale());
    const int height = int(size.height * image.scale());
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return std::nullopt;
    const auto quality = std::uint8_t(std::clamp(compressionQuality, 0.0, 1.0) * 100);
    std::vector<std::uint8_t> out{0xFF, 0xD8,
                                  // A comment segment with the quality asked for.
                                  0xFF, 0xFE, 0x00, 0x03, quality,
                                  // Baseline frame: precision, height, width, one component.
                                  0xFF, 0xC0, 0x00, 0x0B, 0x08, std::uint8_t(height >> 8), std::uint8_t(height),
                                  std::uint8_t(width >> 8), std::uint8_t(width), 0x01, 0x01, 0x11, 0x00,
                                  0xFF, 0xD9};
    return Foundation::Data(std::move(out));
}

}  // namespace UIKit
