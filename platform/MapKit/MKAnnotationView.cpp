/*
 * Sizes, anchors and draws the views that stand on a map's annotations. Everything rests on two
 * virtual methods: preferredSize() gives the size for the current state, and anchorPoint() tells
 * which point inside it lies on the coordinate. Selecting a view uses both to resize it without
 * moving that point. Setters that change the look only ask for a redraw, and the draw methods then
 * read the stored colours and images and fill the bounds.
 */
#include "MapKit/MKAnnotationView.h"

#include "MapKit/MKMapView.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"

#include <cstdio>

namespace MapKit {

using namespace UIKit;

MKAnnotation::~MKAnnotation() = default;
MKPointAnnotation::~MKPointAnnotation() = default;
MKUserLocation::~MKUserLocation() = default;

MKAnnotationView::MKAnnotationView(std::shared_ptr<MKAnnotation> annotation, std::string reuseIdentifier)
    : m_annotation(std::move(annotation)), m_reuseIdentifier(std::move(reuseIdentifier)) {
    // Overrides cannot be reached while the base is being built, and no image is set yet, so every
    // new view starts at 20 by 20, markers included.
    const CGSize size = MKAnnotationView::preferredSize();
    setFrame({0, 0, size.width, size.height});
}

MKAnnotationView::~MKAnnotationView() = default;

void MKAnnotationView::setSelected(bool selected, bool) {
    if (m_selected == selected) return;
    // The view grows or shrinks around the coordinate it stands on.
    const CGPoint before = anchorPoint();
    const CGPoint at{frame().origin.x + before.x, frame().origin.y + before.y};
    // Must change between the two anchorPoint() calls, because the size depends on it. A marker at
    // (100, 100) has its anchor at (15, 38), thus its coordinate at (115, 138); selected, the
    // anchor is (22, 56) and the frame moves to (93, 82).
    m_selected = selected;
    const CGSize size = preferredSize();
    const CGPoint inside = anchorPoint();
    setFrame({at.x - inside.x, at.y - inside.y, size.width, size.height});
    setNeedsDisplay();
}

void MKAnnotationView::setImage(std::shared_ptr<UIImage> image) {
    m_image = std::move(image);
    setNeedsDisplay();
}

CGSize MKAnnotationView::preferredSize() const {
    if (m_image) return m_image->size();
    return {20, 20};
}

CGPoint MKAnnotationView::anchorPoint() const {
    const CGSize size = preferredSize();
    return {size.width / 2, size.height / 2};
}

// The image is stretched to the bounds; a plain view without an image stays empty.
void MKAnnotationView::draw(CGRect) {
    auto* context = UIGraphicsGetCurrentContext();
    if (!context || !m_image) return;
    context->draw(*m_image, bounds());
}

std::vector<std::string> MKAnnotationView::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    if (m_annotation) {
        char text[64];
        // Five decimals are about a metre of latitude; snprintf cuts off text that would overrun
        // the buffer.
        std::snprintf(text, sizeof text, "at=%.5f,%.5f", m_annotation->coordinate().latitude,
                      m_annotation->coordinate().longitude);
        attributes.emplace_back(text);
    }
    if (m_selected) attributes.emplace_back("selected");
    return attributes;
}

std::string MKAnnotationView::className() const {
    return "MKAnnotationView";
}

MKMarkerAnnotationView::~MKMarkerAnnotationView() = default;

// An empty colour brings back the default, which draw() picks as red.
void MKMarkerAnnotationView::setMarkerTintColor(std::optional<UIColor> color) {
    m_markerTintColor = std::move(color);
    setNeedsDisplay();
}

void MKMarkerAnnotationView::setGlyphTintColor(std::optional<UIColor> color) {
    m_glyphTintColor = std::move(color);
    setNeedsDisplay();
}

void MKMarkerAnnotationView::setGlyphImage(std::shared_ptr<UIImage> image) {
    m_glyphImage = std::move(image);
    setNeedsDisplay();
}

void MKMarkerAnnotationView::setSelectedGlyphImage(std::shared_ptr<UIImage> image) {
    m_selectedGlyphImage = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<UIImage> MKMarkerAnnotationView::shownGlyphImage() const {
    if (isSelected() && m_selectedGlyphImage) return m_selectedGlyphImage;
    return m_glyphImage;
}

CGSize MKMarkerAnnotationView::preferredSize() const {
    return isSelected() ? CGSize{44, 56} : CGSize{30, 38};
}

// The tip of the point that draw() paints, at (15, 38) unselected, so the balloon stands above its
// coordinate.
CGPoint MKMarkerAnnotationView::anchorPoint() const {
    const CGSize size = preferredSize();
    return {size.width / 2, size.height};
}

void MKMarkerAnnotationView::draw(CGRect) {
    auto* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGRect box = bounds();
    const CGFloat diameter = box.width();
    // The balloon: a disc with a point below it reaching the coordinate.
    context->setFillColor(m_markerTintColor.value_or(UIColor::red()));
    UIBezierPath point;
    // On a 30 by 38 marker the corners are (7.5, 24), (15, 38) and (22.5, 24). The upper two lie
    // inside the disc, so disc and point join without a gap.
    point.move({diameter * 0.25, diameter * 0.8});
    point.addLine({diameter / 2, box.height()});
    point.addLine({diameter * 0.75, diameter * 0.8});
    point.close();
    context->fillPath(point);
    context->fillEllipse({0, 0, diameter, diameter});
    if (auto glyph = shownGlyphImage()) {
        // The glyph gets a centred square: 18 points at (6, 6) in a 30 point disc. Without a glyph
        // a dot of 9 points takes its place.
        const CGFloat side = diameter * 0.6;
        const CGRect glyphRect{(diameter - side) / 2, (diameter - side) / 2, side, side};
        context->draw(*glyph, glyphRect, m_glyphTintColor.value_or(UIColor::white()));
    } else {
        const CGFloat dot = diameter * 0.3;
        context->setFillColor(m_glyphTintColor.value_or(UIColor::white()));
        context->fillEllipse({(diameter - dot) / 2, (diameter - dot) / 2, dot, dot});
    }
}

std::vector<std::string> MKMarkerAnnotationView::debugAttributes() const {
    auto attributes = MKAnnotationView::debugAttributes();
    // Listed only when a colour was set; the red default does not appear.
    if (m_markerTintColor) attributes.push_back("marker=" + m_markerTintColor->hexString());
    return attributes;
}

std::string MKMarkerAnnotationView::className() const {
    return "MKMarkerAnnotationView";
}

MKUserLocationView::~MKUserLocationView() = default;

void MKUserLocationView::draw(CGRect) {
    auto* context = UIGraphicsGetCurrentContext();
    if (!context) return;
    const CGRect box = bounds();
    context->setFillColor(UIColor::white());
    context->fillEllipse(box);
    context->setFillColor(UIColor(0.0, 0.478, 1.0));
    // Covers all but a 3 point rim of the white disc: at 18 points across, the blue is 12.
    context->fillEllipse({3, 3, box.width() - 6, box.height() - 6});
}

std::string MKUserLocationView::className() const {
    return "MKUserLocationView";
}

}  // namespace MapKit
