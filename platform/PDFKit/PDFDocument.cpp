/*
 * Builds a PDF by having cairo stream its output into a Data buffer, one page per picture. Pages
 * are collected first by insert, and nothing is encoded until dataRepresentation, which handles
 * all pages in one pass and returns either the whole document or none.
 */
#include "PDFKit/PDFDocument.h"

#include "Base/Fatal.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace PDFKit {

// A null result can go straight to insert, which ignores it.
std::shared_ptr<PDFPage> PDFPage::withImage(std::shared_ptr<UIKit::UIImage> image) {
    if (!image || image->bitmap().empty()) return nullptr;
    return std::make_shared<PDFPage>(std::move(image));
}

void PDFDocument::insert(std::shared_ptr<PDFPage> page, std::size_t index) {
    // An index equal to the page count appends. The check comes before the null test, so a bad
    // index is caught even without a page.
    Base::precondition(index <= m_pages.size(), "PDFDocument::insert: the index is beyond the page count");
    if (!page) return;
    m_pages.insert(m_pages.begin() + std::ptrdiff_t(index), std::move(page));
}

namespace {

cairo_status_t appendToData(void* closure, const unsigned char* bytes, unsigned int length) {
    static_cast<Foundation::Data*>(closure)->append(bytes, length);
    return CAIRO_STATUS_SUCCESS;
}

void releaseJpeg(void* data) {
    delete static_cast<Foundation::Data*>(data);
}

}  // namespace

std::optional<Foundation::Data> PDFDocument::dataRepresentation() const {
    if (m_pages.empty()) return std::nullopt;
    // Cairo writes here through appendToData until the surface is finished, so the buffer must
    // outlive the surface.
    Foundation::Data out;
    // The size of 1 by 1 is a placeholder; the loop sets the real size before drawing each page.
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(appendToData, &out, 1, 1);
    cairo_t* cr = cairo_create(pdf);
    bool written = true;
    for (const auto& page : m_pages) {
        // Each picture goes in as a JPEG, upright, its pixels the page's points:
        // an upright picture decoded from a JPEG embeds those very bytes, so a
        // page compressed to a size keeps that size and its quality.
        const auto& image = *page->image();
        std::optional<Foundation::Data> jpeg;
        if (image.sourceJPEG() && image.imageOrientation() == UIKit::UIImageOrientation::up)
            jpeg = Foundation::Data(*image.sourceJPEG());
        else
            jpeg = UIKit::jpegData(image, 0.9);
        // Decoded before the JPEG bytes are moved away below, and used for both the pixels and the
        // page size.
        auto upright = jpeg ? UIKit::imageWithData(*jpeg) : nullptr;
        if (!upright || upright->bitmap().empty()) {
            written = false;
            break;
        }
        cairo_surface_t* picture = upright->bitmap().surface();
        // The bytes move to the heap because cairo keeps the pointer beyond this loop step. It
        // calls releaseJpeg when it drops them, so they must not be deleted here.
        auto* bytes = new Foundation::Data(std::move(*jpeg));
        cairo_surface_set_mime_data(picture, CAIRO_MIME_TYPE_JPEG, bytes->bytes(), bytes->count(),
                                    releaseJpeg, bytes);
        const int width = upright->bitmap().width, height = upright->bitmap().height;
        // Set before the page is drawn on: a bitmap of 640 by 480 pixels gives a page of 640 by
        // 480 points.
        cairo_pdf_surface_set_size(pdf, width, height);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes out what is still pending, so the status and the buffer are read only
    // afterwards. A failed page also comes through here to release the surface.
    cairo_surface_finish(pdf);
    written = written && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf);
    if (!written || out.isEmpty()) return std::nullopt;
    return out;
}

}  // namespace PDFKit
