/*
 * Turns encoded bytes into a UIImage, and a UIImage back into JPEG bytes. The leading bytes choose
 * the decoder: libjpeg for JPEG, cairo for PNG, and the imageformats functions for the rest; the
 * resulting ARGB32 surface goes into the image's Bitmap. For JPEG and PNG the size in the header
 * is held against the pixel cap before pixels are decoded, while imageformats::decode receives the
 * cap as an argument. Encoding first renders the picture with its orientation applied, then
 * compresses those pixels. libjpeg errors leave by longjmp, so both JPEG functions set their jump
 * point before they create the libjpeg object.
 */
#include "UIKit/UIImageData.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageFormats.h"

#include "Foundation/Data.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

// After <cstdio>: the library's header needs FILE and size_t.
#include <jerror.h>
#include <jpeglib.h>

namespace UIKit {

namespace {

// Most significant byte first: 01 2C gives 1 * 256 + 44 = 300. The result holds at most four
// bytes, and the caller must have checked that they lie inside the buffer.
std::uint32_t bigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

bool isPNG(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= 8 && std::equal(std::begin(signature), std::end(signature), b.begin());
}

// FF D8 opens a JPEG stream; the third byte is the FF that starts the next marker.
bool isJPEG(const std::vector<std::uint8_t>& b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// After the 8 signature bytes come the first chunk's length (4 bytes) and type (at 12), then the
// width at 16 and the height at 20, so 24 bytes are enough. PNG requires IHDR to be that first
// chunk.
std::optional<CGSize> pngSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 24 || !isPNG(b)) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    return CGSize{CGFloat(bigEndian(&b[16], 4)), CGFloat(bigEndian(&b[20], 4))};
}

// Walks the marker segments from just after FF D8 until one is a frame header, which carries the
// size. The result is the stored size, before any EXIF turn.
std::optional<CGSize> jpegSize(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const std::uint8_t marker = b[i + 1];
        // End of image, or start of the compressed scan, which cannot be stepped over by segment
        // lengths. No frame header came before it, so there is no size to give.
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        const std::size_t length = bigEndian(&b[i + 2], 2);
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions), whose bytes would be misread as a size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // A frame header holds marker (2 bytes), length (2) and sample precision (1), then
            // height at i + 5 and width at i + 7. Height comes first, so the two are swapped into
            // CGSize order.
            if (i + 9 > b.size()) return std::nullopt;
            return CGSize{CGFloat(bigEndian(&b[i + 7], 2)), CGFloat(bigEndian(&b[i + 5], 2))};
        }
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16 is
        // followed by one at 2 + 2 + 16 = 20.
        if (length < 2) return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

constexpr int kLowestJpegQuality = 40;

// The product is taken in 64 bits, since 50000 by 50000 is already too large for a 32-bit int. A
// count equal to the cap passes: 8000 by 8000 fits a cap of 64,000,000.
bool withinPixelCap(CGSize size, std::int64_t maximumPixels) {
    return size.width > 0 && size.height > 0 &&
           std::int64_t(size.width) * std::int64_t(size.height) <= maximumPixels;
}

// libjpeg reports errors by a jump back here; a stream that ends early is
// an error too, not a grey-filled picture.
struct JpegFailure {
    // Must stay the first member: jpegFail casts libjpeg's pointer to the manager back to the
    // whole JpegFailure.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires its error_exit not to return. The jump lands in the setjmp of the function that
// owns the JpegFailure, which must still be running.
[[noreturn]] void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

// Level -1 marks a warning about damaged data. Other messages are dropped here, so they are not
// printed.
void jpegMessage(j_common_ptr info, int level) {
    if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF) jpegFail(info);
}

// Pixels are written as cairo's ARGB32, which is B, G, R, A in memory on
// the little-endian machines this runs on.
cairo_surface_t* decodeJPEG(const std::vector<std::uint8_t>& bytes, std::int64_t maximumPixels) {
    jpeg_decompress_struct info;
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFail;
    failure.manager.emit_message = jpegMessage;
    // Assigned after setjmp and read after a jump back; without volatile its value there would be
    // indeterminate.
    cairo_surface_t* volatile surface = nullptr;
    // Zero on the first pass, nonzero when jpegFail jumps here. This is the one place that cleans
    // up for errors in the calls below.
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The header is read, but the output buffers are not yet set up. This ordinary return does not
    // pass through the jump, so it destroys the decompressor itself.
    if (!withinPixelCap({CGFloat(info.image_width), CGFloat(info.image_height)}, maximumPixels)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Set after jpeg_read_header, which fills in defaults, and before decompression starts.
    // libjpeg-turbo writes 255 as alpha, so the pixels need no premultiplying.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(info.output_width), int(info.output_height));
    // cairo reports failure through the surface's status, not a null pointer. Jumping lets the
    // block above release both objects.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        jpegFail(reinterpret_cast<j_common_ptr>(&info));
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are placed by cairo's stride, which may exceed width * 4. jpeg_read_scanlines advances
    // output_scanline itself.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + std::size_t(info.output_scanline) * std::size_t(stride);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    cairo_surface_mark_dirty(surface);
    return surface;
}

struct PngReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset = 0;
};

cairo_surface_t* decodePNG(const std::vector<std::uint8_t>& bytes) {
    PngReader reader{&bytes};
    const auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<PngReader*>(closure);
        // offset never passes the size, so the subtraction cannot wrap. A short stream is an
        // error, not a partial read.
        if (r->bytes->size() - r->offset < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->offset, length);
        r->offset += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(read, &reader);
    // A failed read still returns a surface object, which has to be destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) return surface;
    // Opaque pictures come as RGB24; every pixel reader here expects ARGB32.
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    // SOURCE replaces the target's pixels instead of blending with them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return argb;
}

// EXIF numbers the orientations 1 to 8. For example 6, a picture to be turned a quarter clockwise
// for display, becomes right; 1 and unknown values leave it up.
UIImageOrientation orientationOfExif(int value) {
    switch (value) {
        case 2:
            return UIImageOrientation::upMirrored;
        case 3:
            return UIImageOrientation::down;
        case 4:
            return UIImageOrientation::downMirrored;
        case 5:
            return UIImageOrientation::leftMirrored;
        case 6:
            return UIImageOrientation::right;
        case 7:
            return UIImageOrientation::rightMirrored;
        case 8:
            return UIImageOrientation::left;
        default:
            return UIImageOrientation::up;
    }
}

// The picture as shown, in pixels: turns applied, scale kept.
std::optional<Bitmap> shownPixels(const UIImage& image) {
    const auto size = image.size();
    const double scale = image.scale() > 0 ? image.scale() : 1;
    // Points times scale, rounded: 100.5 points at scale 2 are 201 pixels.
    const int width = int(std::lround(size.width * scale));
    const int height = int(std::lround(size.height * scale));
    if (width <= 0 || height <= 0 || std::int64_t(width) * height > kMaximumDecodedPixels)
        return std::nullopt;
    const Bitmap& source = image.bitmap();
    // Upright pixels of the right size are already the picture as shown and need no redrawing.
    if (!source.empty() && image.imageOrientation() == UIImageOrientation::up && source.width == width &&
        source.height == height)
        return source;
    CGContext context(CGSize{CGFloat(width), CGFloat(height)}, 1.0, true);
    const Bitmap& shown = context.bitmap();
    if (shown.empty()) return std::nullopt;
    // White goes down before the picture, so transparent parts blend with white and an image
    // without pixels comes out white.
    cairo_t* cr = cairo_create(shown.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (!source.empty()) context.draw(image, CGRect{0, 0, CGFloat(width), CGFloat(height)});
    return shown;
}

}  // namespace

std::optional<CGSize> imagePixelSize(const Foundation::Data& data) {
    const auto& bytes = data.vector();
    auto size = pngSize(bytes);
    if (!size) size = jpegSize(bytes);
    if (size) return size;
    const auto format = imageformats::formatOf(bytes);
    return format ? imageformats::pixelSize(*format, bytes) : std::nullopt;
}

std::shared_ptr<UIImage> imageWithData(const Foundation::Data& data, std::int64_t maximumPixels) {
    const auto& bytes = data.vector();
    if (isJPEG(bytes)) {
        cairo_surface_t* surface = decodeJPEG(bytes, maximumPixels);
        // Bytes that begin as JPEG are not tried as another format when decoding fails.
        if (!surface) return nullptr;
        const auto orientation = orientationOfExif(exifOrientation(data).value_or(1));
        auto image = std::make_shared<UIImage>(Bitmap(surface), 1.0, orientation);
        image->setSourceJPEG(std::make_shared<const std::vector<std::uint8_t>>(bytes));
        return image;
    }
    if (isPNG(bytes)) {
        const auto size = pngSize(bytes);
        // decodePNG has no cap of its own, so the header's size is checked before it is called.
        if (!size || !withinPixelCap(*size, maximumPixels)) return nullptr;
        cairo_surface_t* surface = decodePNG(bytes);
        if (!surface) return nullptr;
        return std::make_shared<UIImage>(Bitmap(surface), 1.0, UIImageOrientation::up);
    }
    const auto format = imageformats::formatOf(bytes);
    cairo_surface_t* surface = format ? imageformats::decode(*format, bytes, maximumPixels) : nullptr;
    if (!surface) return nullptr;
    return std::make_shared<UIImage>(Bitmap(surface), 1.0, UIImageOrientation::up);
}

std::optional<Foundation::Data> jpegData(const UIImage& image, double compressionQuality) {
    auto pixels = shownPixels(image);
    if (!pixels) return std::nullopt;
    // NaN and infinities count as 0. A q of 0.5 gives 40 + 30 = 70 on libjpeg's scale.
    const double q = std::isfinite(compressionQuality) ? std::clamp(compressionQuality, 0.0, 1.0) : 0.0;
    // The platform's lowest quality still gives a picture a person reads:
    // its scale runs over libjpeg's legible range, not down to 1, where
    // every block is one flat colour.
    const int quality = kLowestJpegQuality + int(std::lround(q * (100 - kLowestJpegQuality)));

    cairo_surface_t* surface = pixels->surface();
    // Finishes any drawing cairo still holds back, before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    jpeg_compress_struct info;
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFail;
    unsigned char* volatile out = nullptr;
    unsigned long outSize = 0;
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        std::free(out);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    jpeg_mem_dest(&info, &buffer, &outSize);
    info.image_width = JDIMENSION(pixels->width);
    info.image_height = JDIMENSION(pixels->height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRA;
    // Needs in_color_space to be set already, and must come before the quality and sampling
    // settings, which it would otherwise overwrite.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Colour at full resolution: halved chroma bleeds a red mark into the
    // sky beside it as pink and green fringes.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(rows + std::size_t(info.next_scanline) * std::size_t(stride));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Writes out the last bytes and sets the final buffer address and length, so neither may be
    // used earlier. jpeg_mem_dest allocates with malloc, hence std::free below.
    jpeg_finish_compress(&info);
    out = buffer;
    Foundation::Data result(out, outSize);
    jpeg_destroy_compress(&info);
    std::free(out);
    return result;
}

}  // namespace UIKit
