#include "QuickLook/QLPDFPage.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"

#include <cairo.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace QuickLook {

std::shared_ptr<UIKit::UIImage> firstPageOfPDF(const std::string& path, double scale) {
    // Only a file that says it is a PDF reaches the parser.
    std::ifstream file(path, std::ios::binary);
    char signature[5] = {};
    if (!file.read(signature, 5) || std::memcmp(signature, "%PDF-", 5) != 0) return nullptr;
    file.close();
    // A damaged file is shown by its name; poppler's complaints are not the viewer's output.
    static const bool quiet =
        (poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr), true);
    (void)quiet;
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
    if (!document || document->is_locked() || document->pages() < 1) return nullptr;
    std::unique_ptr<poppler::page> page(document->create_page(0));
    if (!page) return nullptr;
    const poppler::rectf box = page->page_rect();
    if (!(box.width() > 0) || !(box.height() > 0)) return nullptr;
    constexpr double maximumPixels = 16e6;
    scale = std::min(scale, std::sqrt(maximumPixels / (box.width() * box.height())));
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_argb32);
    const poppler::image drawn = renderer.render_page(page.get(), 72 * scale, 72 * scale);
    if (!drawn.is_valid() || drawn.format() != poppler::image::format_argb32) return nullptr;
    // Poppler's ARGB32 rows are cairo's (the paper is opaque, so nothing
    // needs premultiplying); copied row by row for their strides.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, drawn.width(), drawn.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const std::size_t rowBytes = std::size_t(drawn.width()) * 4;
    for (int y = 0; y < drawn.height(); ++y)
        std::memcpy(pixels + std::size_t(y) * stride,
                    drawn.const_data() + std::size_t(y) * drawn.bytes_per_row(), rowBytes);
    cairo_surface_mark_dirty(surface);
    const double pixelsPerPoint = drawn.width() / box.width();
    return std::make_shared<UIKit::UIImage>(UIKit::CGSize{box.width(), box.height()}, pixelsPerPoint,
                                            UIKit::Bitmap(surface));
}

}  // namespace QuickLook
