/*
 * Recognises GIF, WebP, TIFF and HEIF bytes by their signatures and gives either the picture's
 * size or the pixels of one picture in a cairo surface. A caller gets a Format from formatOf and
 * passes it, with the same bytes, to pixelSize or decode, which pick the function for that format.
 * The decoders check the size against the cap before they allocate a surface, convert to cairo's
 * premultiplied ARGB32, and return null on failure; a returned surface belongs to the caller. The
 * libraries read the caller's vector in place, so it must stay alive and unchanged during the
 * call. Unique pointers release the library objects on early returns too.
 */
#include "UIKit/UIImageFormats.h"

#include <cairo.h>
#include <gif_lib.h>
#include <libheif/heif.h>
#include <tiffio.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

namespace UIKit::imageformats {

namespace {

// The length is checked before the comparison, so short input answers false. It compares
// text.size() bytes, so the text may contain zero bytes.
bool startsWith(const std::vector<std::uint8_t>& b, std::size_t at, std::string_view text) {
    return b.size() >= at + text.size() && std::memcmp(b.data() + at, text.data(), text.size()) == 0;
}

bool isHeifBrand(const std::vector<std::uint8_t>& b) {
    // The file opens with a box: a 4-byte size, "ftyp" at 4 and the major brand at 8, hence 12
    // bytes at least. The compatible brands listed after it are not looked at.
    if (!startsWith(b, 4, "ftyp") || b.size() < 12) return false;
    static constexpr std::string_view brands[] = {"heic", "heix", "hevc", "hevx", "heim",
                                                  "heis", "mif1", "msf1", "avif", "avis"};
    const std::string_view major(reinterpret_cast<const char*>(b.data() + 8), 4);
    return std::find(std::begin(brands), std::end(brands), major) != std::end(brands);
}

// Limiting a side to 1,048,576 keeps the product within 2^40, so it cannot overflow, and lets
// callers narrow both sides to int.
bool withinCap(std::int64_t width, std::int64_t height, std::int64_t maximumPixels) {
    return width > 0 && height > 0 && width <= 1 << 20 && height <= 1 << 20 &&
           width * height <= maximumPixels;
}

// cairo returns an error surface rather than null, which is turned into null here. A new surface
// starts fully transparent, and decodeGif relies on that for the pixels it skips.
cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

// Cairo expects colours already multiplied by alpha, with alpha in the word's top byte. Adding 127
// rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100, and alpha 255 leaves a
// colour unchanged.
std::uint32_t premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const auto times = [a](std::uint8_t c) { return std::uint32_t((c * a + 127) / 255); };
    return std::uint32_t(a) << 24 | times(r) << 16 | times(g) << 8 | times(b);
}

// The stride counts bytes, so it is applied to the byte pointer before the cast to 32-bit pixels.
std::uint32_t* row(cairo_surface_t* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            std::size_t(y) *
                                                std::size_t(cairo_image_surface_get_stride(surface)));
}

// GIF --------------------------------------------------------------------

struct GifSource {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset = 0;
};

// giflib's read callback. At the end of the data it returns fewer bytes than asked, which giflib
// takes as an error. A negative length counts as 0, and offset never passes the size.
int readGif(GifFileType* file, GifByteType* into, int length) {
    auto* source = static_cast<GifSource*>(file->UserData);
    const std::size_t n =
        std::min<std::size_t>(std::size_t(std::max(length, 0)), source->bytes->size() - source->offset);
    std::memcpy(into, source->bytes->data() + source->offset, n);
    source->offset += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* file) const {
        int error = 0;
        DGifCloseFile(file, &error);
    }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// giflib keeps the pointer to source for later reads, so source must outlive the returned file.
// Callers declare it first, which makes it the last to be destroyed.
GifFile openGif(GifSource& source) {
    int error = 0;
    return GifFile(DGifOpen(&source, readGif, &error));
}

// The first frame over a transparent screen; later frames are not read, so an
// animation costs one frame however long it is.
cairo_surface_t* decodeGif(const std::vector<std::uint8_t>& bytes, std::int64_t maximumPixels) {
    GifSource source{&bytes};
    GifFile file = openGif(source);
    if (!file) return nullptr;
    int transparent = NO_TRANSPARENT_COLOR;
    // Steps through the records up to the first image. Extensions loop again; all other outcomes
    // return.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(file.get(), &type) == GIF_ERROR) return nullptr;
        // The trailer came before any image, so there is no frame to show.
        if (type == TERMINATE_RECORD_TYPE) return nullptr;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(file.get(), &code, &block) == GIF_ERROR) return nullptr;
            // block[0] is the payload's length and the payload follows it. The control block
            // precedes the image it applies to, and names the palette index to leave transparent.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            // The extension's remaining sub-blocks have to be read before the next record can be;
            // block becomes null after the last one.
            while (block) {
                if (DGifGetExtensionNext(file.get(), &block) == GIF_ERROR) return nullptr;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return nullptr;
        if (DGifGetImageDesc(file.get()) == GIF_ERROR) return nullptr;
        const GifImageDesc& frame = file->Image;
        // A frame's own palette takes precedence over the file's shared one.
        const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : file->SColorMap;
        if (!colours || frame.Width <= 0 || frame.Height <= 0) return nullptr;
        // The picture has the size of the logical screen. If that is 0, the frame's far edge
        // serves: a frame 50 wide at left 10 gives 60.
        const int width = file->SWidth > 0 ? file->SWidth : frame.Left + frame.Width;
        const int height = file->SHeight > 0 ? file->SHeight : frame.Top + frame.Height;
        // The frame is checked on its own because it may be larger than the screen, and the line
        // buffer is sized by it.
        if (!withinCap(width, height, maximumPixels) || !withinCap(frame.Width, frame.Height, maximumPixels))
            return nullptr;
        cairo_surface_t* surface = newSurface(width, height);
        if (!surface) return nullptr;
        std::vector<GifPixelType> line(std::size_t(frame.Width));
        // Copies one decoded line to its place on the screen and clips what lies outside. Pixels
        // with the transparent index, or an index beyond the palette, are skipped and stay
        // transparent. NO_TRANSPARENT_COLOR is -1, which no index equals.
        const auto put = [&](int y) {
            if (frame.Top + y < 0 || frame.Top + y >= height) return;
            std::uint32_t* out = row(surface, frame.Top + y);
            for (int x = 0; x < frame.Width; ++x) {
                const int column = frame.Left + x;
                const int index = line[std::size_t(x)];
                if (column < 0 || column >= width || index == transparent || index >= colours->ColorCount)
                    continue;
                const GifColorType& c = colours->Colors[index];
                out[column] = premultiplied(c.Red, c.Green, c.Blue, 255);
            }
        };
        // Interlaced frames store every eighth row from 0, then from 4, every fourth from
        // 2, every second from 1.
        static constexpr int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
        // A 10-row interlaced frame arrives as rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. A
        // plain frame takes one pass from top to bottom.
        const int passes = frame.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = frame.Interlace ? starts[pass] : 0; y < frame.Height;
                 y += frame.Interlace ? steps[pass] : 1) {
                // Lines come in stored order, so y says where a line belongs, not which one to
                // fetch. A failure drops the rows already drawn, and a truncated file gives null.
                if (DGifGetLine(file.get(), line.data(), frame.Width) == GIF_ERROR) {
                    cairo_surface_destroy(surface);
                    return nullptr;
                }
                put(y);
            }
        }
        cairo_surface_mark_dirty(surface);
        return surface;
    }
}

std::optional<CGSize> gifSize(const std::vector<std::uint8_t>& bytes) {
    GifSource source{&bytes};
    GifFile file = openGif(source);
    // Opening the file has already read the screen descriptor, so no frame needs decoding.
    if (!file || file->SWidth <= 0 || file->SHeight <= 0) return std::nullopt;
    return CGSize{CGFloat(file->SWidth), CGFloat(file->SHeight)};
}

// WebP -------------------------------------------------------------------

struct WebPDecoderCloser {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// Still and animated files alike through the animation decoder, whose
// premultiplied BGRA is cairo's ARGB32 in memory on little-endian machines.
cairo_surface_t* decodeWebP(const std::vector<std::uint8_t>& bytes, std::int64_t maximumPixels) {
    int width = 0, height = 0;
    // Reads the header alone, so an oversized picture is refused before the decoder allocates its
    // canvas.
    if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height) || !withinCap(width, height, maximumPixels))
        return nullptr;
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return nullptr;
    // The capital A means premultiplied alpha. With plain BGRA, cairo would draw half-transparent
    // pixels too bright.
    options.color_mode = MODE_bgrA;
    options.use_threads = 0;
    // Points at the caller's bytes without copying them; the decoder reads from there.
    const WebPData data{bytes.data(), bytes.size()};
    std::unique_ptr<WebPAnimDecoder, WebPDecoderCloser> decoder(WebPAnimDecoderNew(&data, &options));
    if (!decoder) return nullptr;
    WebPAnimInfo info;
    // The surface and the copy below are sized by the canvas, so the canvas is checked against the
    // cap as well.
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info) ||
        !withinCap(info.canvas_width, info.canvas_height, maximumPixels))
        return nullptr;
    std::uint8_t* pixels = nullptr;
    int timestamp = 0;
    // The first call gives the first frame, already composed onto the full canvas. The buffer
    // belongs to the decoder, so it is copied out before the decoder is destroyed.
    if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp) || !pixels) return nullptr;
    cairo_surface_t* surface = newSurface(int(info.canvas_width), int(info.canvas_height));
    if (!surface) return nullptr;
    const std::size_t rowBytes = std::size_t(info.canvas_width) * 4;
    // The decoder's rows are packed at width * 4 bytes, while the surface's rows follow its
    // stride, so they are copied one at a time.
    for (int y = 0; y < int(info.canvas_height); ++y)
        std::memcpy(row(surface, y), pixels + std::size_t(y) * rowBytes, rowBytes);
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::optional<CGSize> webpSize(const std::vector<std::uint8_t>& bytes) {
    int width = 0, height = 0;
    // The size comes from the header; no decoder is created.
    if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height)) return std::nullopt;
    return CGSize{CGFloat(width), CGFloat(height)};
}

// TIFF -------------------------------------------------------------------

struct TiffSource {
    const std::vector<std::uint8_t>* bytes;
    toff_t offset = 0;
};

tmsize_t tiffRead(thandle_t handle, void* into, tmsize_t length) {
    auto* source = static_cast<TiffSource*>(handle);
    const toff_t size = source->bytes->size();
    // tiffSeek may leave the offset beyond the end, so this test comes before the subtraction,
    // which would otherwise wrap.
    if (length <= 0 || source->offset >= size) return 0;
    const tmsize_t n = tmsize_t(std::min<toff_t>(toff_t(length), size - source->offset));
    std::memcpy(into, source->bytes->data() + source->offset, std::size_t(n));
    source->offset += toff_t(n);
    return n;
}
// The file is opened for reading, so the callback libtiff asks for writes nothing.
tmsize_t tiffWrite(thandle_t, void*, tmsize_t) {
    return 0;
}
toff_t tiffSeek(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<TiffSource*>(handle);
    // toff_t is unsigned, and a negative offset works by wrapping: from the end of 100 bytes, -8
    // gives 92. The end is not enforced here; tiffRead answers 0 bytes for a position past it.
    const toff_t base = whence == SEEK_CUR ? source->offset : whence == SEEK_END ? source->bytes->size() : 0;
    source->offset = base + offset;
    return source->offset;
}
// Nothing to release, as the bytes belong to the caller.
int tiffClose(thandle_t) {
    return 0;
}
toff_t tiffSize(thandle_t handle) {
    return static_cast<TiffSource*>(handle)->bytes->size();
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

TiffFile openTiff(TiffSource& source) {
    // The library's messages go to standard error by default; a refused file
    // answers null instead.
    static std::once_flag quiet;
    // The handlers are global to the process, so this silences libtiff for its other users too.
    // call_once keeps threads that open their first TIFF together from setting them at the same
    // time.
    std::call_once(quiet, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
    // "r" reads and "m" turns memory mapping off, which is why the two mapping callbacks can be
    // null. "memory" is just the name libtiff would use in messages. source must outlive the
    // result.
    return TiffFile(TIFFClientOpen("memory", "rm", &source, tiffRead, tiffWrite, tiffSeek, tiffClose,
                                   tiffSize, nullptr, nullptr));
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> tiffDimensions(TIFF* tiff) {
    std::uint32_t width = 0, height = 0;
    // Opening has already read the first directory, so these are the first page's tags. A file
    // that lacks either has no usable size.
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
        return std::nullopt;
    return std::pair{width, height};
}

// libtiff's RGBA reader answers premultiplied samples, R in the low byte.
cairo_surface_t* decodeTiff(const std::vector<std::uint8_t>& bytes, std::int64_t maximumPixels) {
    TiffSource source{&bytes};
    TiffFile tiff = openTiff(source);
    if (!tiff) return nullptr;
    const auto size = tiffDimensions(tiff.get());
    // Checked before the raster is allocated, because the tags can claim any 32-bit size.
    if (!size || !withinCap(size->first, size->second, maximumPixels)) return nullptr;
    const int width = int(size->first), height = int(size->second);
    // A full second copy of the picture besides the surface: 4000 by 3000 pixels take 48 MB in
    // each.
    std::vector<std::uint32_t> raster(std::size_t(width) * std::size_t(height));
    // TOPLEFT puts the top row first, as cairo has it; libtiff's default starts at the bottom. The
    // final 1 stops at the first read error, so a damaged page gives null rather than a partial
    // picture.
    if (!TIFFReadRGBAImageOriented(tiff.get(), size->first, size->second, raster.data(), ORIENTATION_TOPLEFT,
                                   1))
        return nullptr;
    cairo_surface_t* surface = newSurface(width, height);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* out = row(surface, y);
        const std::uint32_t* in = raster.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = in[x];
            // Exchanges red and blue: 0x80102030 holds A 80, B 10, G 20, R 30 and becomes
            // 0x80302010. The samples are premultiplied already, so no scaling is needed.
            out[x] = TIFFGetA(p) << 24 | TIFFGetR(p) << 16 | TIFFGetG(p) << 8 | TIFFGetB(p);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::optional<CGSize> tiffSize(const std::vector<std::uint8_t>& bytes) {
    TiffSource source{&bytes};
    TiffFile tiff = openTiff(source);
    // Reads the tags without decoding a strip or tile.
    const auto size = tiff ? tiffDimensions(tiff.get()) : std::nullopt;
    if (!size) return std::nullopt;
    return CGSize{CGFloat(size->first), CGFloat(size->second)};
}

// HEIF -------------------------------------------------------------------

struct HeifContextCloser {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleCloser {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageCloser {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

// Members are destroyed in reverse order, so the handle is released before the context it came
// from.
struct HeifPrimary {
    std::unique_ptr<heif_context, HeifContextCloser> context;
    std::unique_ptr<heif_image_handle, HeifHandleCloser> handle;
};

// Reads the container's boxes only; no pixel is decoded.
std::optional<HeifPrimary> heifPrimary(const std::vector<std::uint8_t>& bytes) {
    HeifPrimary primary{std::unique_ptr<heif_context, HeifContextCloser>(heif_context_alloc()), nullptr};
    if (!primary.context) return std::nullopt;
    // The context refers to the caller's bytes instead of copying them, so they must outlive the
    // returned HeifPrimary.
    if (heif_context_read_from_memory_without_copy(primary.context.get(), bytes.data(), bytes.size(), nullptr)
            .code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* handle = nullptr;
    // A container may hold several images; the primary one is the picture meant to be shown.
    if (heif_context_get_primary_image_handle(primary.context.get(), &handle).code != heif_error_Ok)
        return std::nullopt;
    primary.handle.reset(handle);
    return primary;
}

cairo_surface_t* decodeHeif(const std::vector<std::uint8_t>& bytes, std::int64_t maximumPixels) {
    auto primary = heifPrimary(bytes);
    if (!primary) return nullptr;
    const int width = heif_image_handle_get_width(primary->handle.get());
    const int height = heif_image_handle_get_height(primary->handle.get());
    // The handle knows the size before decoding, so an oversized picture is refused before the
    // costly step.
    if (!withinCap(width, height, maximumPixels)) return nullptr;
    heif_image* decoded = nullptr;
    // Asks for four bytes per pixel in R, G, B, A order, whatever the file's own colour layout is.
    // The loop below depends on that order.
    if (heif_decode_image(primary->handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                          nullptr)
            .code != heif_error_Ok)
        return nullptr;
    // Takes ownership at once, so the returns that follow release the decoded image.
    std::unique_ptr<heif_image, HeifImageCloser> image(decoded);
    int stride = 0;
    const std::uint8_t* pixels =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // The decoded image's own size bounds the loop and the surface, so it is checked again instead
    // of relying on the handle's.
    const int shownWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int shownHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || !withinCap(shownWidth, shownHeight, maximumPixels)) return nullptr;
    // Multiplying a second time would darken translucent pixels: 200 at alpha 128 is stored as 100
    // and would become 50.
    const bool alreadyPremultiplied = heif_image_handle_is_premultiplied_alpha(primary->handle.get());
    cairo_surface_t* surface = newSurface(shownWidth, shownHeight);
    if (!surface) return nullptr;
    for (int y = 0; y < shownHeight; ++y) {
        std::uint32_t* out = row(surface, y);
        // libheif's stride may include padding, so a row's start is computed from it rather than
        // from the width.
        const std::uint8_t* in = pixels + std::size_t(y) * std::size_t(stride);
        for (int x = 0; x < shownWidth; ++x, in += 4) {
            out[x] = alreadyPremultiplied ? std::uint32_t(in[3]) << 24 | std::uint32_t(in[0]) << 16 |
                                                std::uint32_t(in[1]) << 8 | in[2]
                                          : premultiplied(in[0], in[1], in[2], in[3]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::optional<CGSize> heifSize(const std::vector<std::uint8_t>& bytes) {
    // Opens the container as decodeHeif does, but stops at the handle, which already carries the
    // size.
    auto primary = heifPrimary(bytes);
    if (!primary) return std::nullopt;
    return CGSize{CGFloat(heif_image_handle_get_width(primary->handle.get())),
                  CGFloat(heif_image_handle_get_height(primary->handle.get()))};
}

}  // namespace

// Looks at the signature alone, so a match does not mean that the rest can be decoded. Unknown or
// too short input gives none.
std::optional<Format> formatOf(const std::vector<std::uint8_t>& bytes) {
    if (startsWith(bytes, 0, "GIF87a") || startsWith(bytes, 0, "GIF89a")) return Format::gif;
    // Other file types share the RIFF wrapper. Bytes 4 to 7 hold a length, so the actual type is
    // found at 8.
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WEBP")) return Format::webp;
    // II marks little-endian and MM big-endian files; '*' is 42 for classic TIFF and '+' is 43 for
    // BigTIFF. The explicit length 4 is needed because the literals contain a zero byte, where a
    // plain string_view would stop.
    if (startsWith(bytes, 0, std::string_view("II*\0", 4)) ||
        startsWith(bytes, 0, std::string_view("MM\0*", 4)) ||
        startsWith(bytes, 0, std::string_view("II+\0", 4)) ||
        startsWith(bytes, 0, std::string_view("MM\0+", 4)))
        return Format::tiff;
    if (isHeifBrand(bytes)) return Format::heif;
    return std::nullopt;
}

// No cap applies here, so the size of a picture that decode would refuse can still be read.
std::optional<CGSize> pixelSize(Format format, const std::vector<std::uint8_t>& bytes) {
    switch (format) {
        case Format::gif:
            return gifSize(bytes);
        case Format::webp:
            return webpSize(bytes);
        case Format::tiff:
            return tiffSize(bytes);
        case Format::heif:
            return heifSize(bytes);
    }
    // Reached only by a value outside the enumerators listed above.
    return std::nullopt;
}

// Null stands for all failures alike: damaged data, a picture over the cap, or a surface that
// could not be created.
cairo_surface_t* decode(Format format, const std::vector<std::uint8_t>& bytes, std::int64_t maximumPixels) {
    switch (format) {
        case Format::gif:
            return decodeGif(bytes, maximumPixels);
        case Format::webp:
            return decodeWebP(bytes, maximumPixels);
        case Format::tiff:
            return decodeTiff(bytes, maximumPixels);
        case Format::heif:
            return decodeHeif(bytes, maximumPixels);
    }
    return nullptr;
}

}  // namespace UIKit::imageformats
