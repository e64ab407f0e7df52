#pragma once
// The first page of a PDF file as a picture, drawn by poppler, as the file
// viewer shows a document.

#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace QuickLook {

// `scale` pixels to a point; a page too large for its pixels is drawn at
// fewer. Null when the file is no readable PDF (or is locked).
std::shared_ptr<UIKit::UIImage> firstPageOfPDF(const std::string& path, double scale);

}  // namespace QuickLook
