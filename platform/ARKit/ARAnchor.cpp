/*
 * Constructs the anchors and sizes the reference images; an anchor given no identifier takes the
 * next number of a process-wide counter.
 */
#include "ARKit/ARAnchor.h"

#include "UIKit/UIImage.h"

#include <atomic>
#include <cstdio>

namespace ARKit {

namespace {
// The first is 00000000-0000-4000-8000-000000000001. Its 36 characters and the final zero fit in
// the 40 bytes, and the atomic counter keeps two threads from drawing the same number.
std::string nextAnchorIdentifier() {
    static std::atomic<unsigned> counter{0};
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012x", ++counter);
    return text;
}
}  // namespace

ARAnchor::ARAnchor(SCNMatrix4 transform, std::string identifier)
    : m_identifier(identifier.empty() ? nextAnchorIdentifier() : std::move(identifier)),
      m_transform(transform) {}
ARAnchor::~ARAnchor() = default;

ARPlaneAnchor::ARPlaneAnchor(SCNMatrix4 transform, SCNVector3 c, SCNVector3 e, ARPlaneAnchorAlignment a,
                             std::string identifier)
    : ARAnchor(transform, std::move(identifier)), center(c), extent(e), alignment(a) {}
ARPlaneAnchor::~ARPlaneAnchor() = default;

ARReferenceImage::ARReferenceImage(std::shared_ptr<const UIKit::UIImage> image, CGImagePropertyOrientation,
                                   UIKit::CGFloat physicalWidth)
    : m_image(std::move(image)) {
    // Without an image the size is a square. An image 200 wide and 100 high with a physical width
    // of 0.5 gets the height 0.5 * 100 / 200 = 0.25; a width of zero takes the physical width as
    // height, which avoids the division.
    const auto size = m_image ? m_image->size() : UIKit::CGSize{1, 1};
    m_physicalSize = {physicalWidth,
                      size.width > 0 ? physicalWidth * size.height / size.width : physicalWidth};
}

ARImageAnchor::ARImageAnchor(SCNMatrix4 transform, std::shared_ptr<ARReferenceImage> image,
                             std::string identifier)
    : ARAnchor(transform, std::move(identifier)), m_referenceImage(std::move(image)) {}
ARImageAnchor::~ARImageAnchor() = default;

}  // namespace ARKit
