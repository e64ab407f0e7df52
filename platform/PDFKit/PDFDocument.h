#pragma once
// PDF documents built from pictures: one page per picture, the page the
// picture's size in points, written with cairo (each picture embedded as
// a JPEG).

#include "Foundation/Data.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <vector>

namespace PDFKit {

class PDFPage {
public:
    // None for a picture without pixels.
    static std::shared_ptr<PDFPage> withImage(std::shared_ptr<UIKit::UIImage> image);
    explicit PDFPage(std::shared_ptr<UIKit::UIImage> image) : m_image(std::move(image)) {}
    const std::shared_ptr<UIKit::UIImage>& image() const { return m_image; }

private:
    std::shared_ptr<UIKit::UIImage> m_image;
};

class PDFDocument {
public:
    std::size_t pageCount() const { return m_pages.size(); }
    // At `index`, at most the page count: an index beyond the end is a
    // programmer's error, as on the platform.
    void insert(std::shared_ptr<PDFPage> page, std::size_t index);
    // The document's bytes; none when it has no page or cannot be written.
    std::optional<Foundation::Data> dataRepresentation() const;

private:
    std::vector<std::shared_ptr<PDFPage>> m_pages;
};

}  // namespace PDFKit
