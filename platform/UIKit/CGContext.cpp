#include "UIKit/CGContext.h"

#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"
#include "UIKit/UITraitCollection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace UIKit {

UIColor Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return UIColor::clear();
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return UIColor(rgba[i] / 255.0, rgba[i + 1] / 255.0, rgba[i + 2] / 255.0, rgba[i + 3] / 255.0);
}

std::uint8_t Bitmap::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
}

CGContext::CGContext(CGSize size, double scale, bool opaque)
    : m_size(size),
      m_scale(scale > 0 ? scale : 1),
      m_bitmap(int(std::ceil(size.width * m_scale)), int(std::ceil(size.height * m_scale))) {
    m_state.clip = CGRect({0, 0}, size);
    if (opaque) {
        for (size_t i = 3; i < m_bitmap.rgba.size(); i += 4) m_bitmap.rgba[i] = 255;
    }
}

CGContext::~CGContext() = default;

void CGContext::saveGState() { m_stack.push_back(m_state); }
void CGContext::restoreGState() {
    if (m_stack.empty()) return;
    m_state = m_stack.back();
    m_stack.pop_back();
}
void CGContext::translateBy(CGFloat x, CGFloat y) { concatenate(CGAffineTransform::makeTranslation(x, y)); }
void CGContext::scaleBy(CGFloat sx, CGFloat sy) { concatenate(CGAffineTransform::makeScale(sx, sy)); }
void CGContext::rotate(CGFloat radians) { concatenate(CGAffineTransform::makeRotation(radians)); }
void CGContext::concatenate(const CGAffineTransform& t) { m_state.ctm = t.concatenating(m_state.ctm); }
void CGContext::clip(const CGRect& rect) { m_state.clip = m_state.clip.intersection(m_state.ctm.apply(rect)); }

void CGContext::setFillColor(const UIColor& color) { m_state.fill = color; }
void CGContext::setStrokeColor(const UIColor& color) { m_state.stroke = color; }
void CGContext::setLineWidth(CGFloat width) { m_state.lineWidth = width; }
void CGContext::setLineCap(CGLineCap cap) { m_state.lineCap = cap; }
void CGContext::setAlpha(double alpha) { m_state.alpha = std::clamp(alpha, 0.0, 1.0); }
void CGContext::setBlendMode(CGBlendMode mode) {
    m_state.blend = mode;
    record("blendMode " + std::to_string(int(mode)));
}

void CGContext::record(std::string operation) { m_ops.push_back(std::move(operation)); }

void CGContext::blend(int x, int y, double r, double g, double b, double a) {
    if (x < 0 || y < 0 || x >= m_bitmap.width || y >= m_bitmap.height) return;
    std::uint8_t* px = &m_bitmap.rgba[(size_t(y) * size_t(m_bitmap.width) + size_t(x)) * 4];
    const double dr = px[0] / 255.0, dg = px[1] / 255.0, db = px[2] / 255.0, da = px[3] / 255.0;
    double outR, outG, outB, outA;
    switch (m_state.blend) {
        case CGBlendMode::clear: outR = outG = outB = outA = 0; break;
        case CGBlendMode::copy: outR = r; outG = g; outB = b; outA = a; break;
        case CGBlendMode::sourceIn:
            // Keeps the destination's coverage, takes the source colour.
            outR = r; outG = g; outB = b; outA = a * da;
            break;
        case CGBlendMode::sourceOut: outR = r; outG = g; outB = b; outA = a * (1 - da); break;
        case CGBlendMode::destinationIn: outR = dr; outG = dg; outB = db; outA = da * a; break;
        case CGBlendMode::normal:
        default: {
            outA = a + da * (1 - a);
            if (outA <= 0) {
                outR = outG = outB = 0;
            } else {
                outR = (r * a + dr * da * (1 - a)) / outA;
                outG = (g * a + dg * da * (1 - a)) / outA;
                outB = (b * a + db * da * (1 - a)) / outA;
            }
        }
    }
    auto byte = [](double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    px[0] = byte(outR);
    px[1] = byte(outG);
    px[2] = byte(outB);
    px[3] = byte(outA);
}

void CGContext::paint(const CGRect& rect, const UIColor& color, const std::function<bool(CGPoint)>& inside) {
    const CGRect device = m_state.ctm.apply(rect.standardized()).intersection(m_state.clip);
    if (device.isNull() || device.isEmpty()) return;
    const UIColor c = color.resolvedColor(UITraitCollection::current());
    double r, g, b, a;
    c.getRed(&r, &g, &b, &a);
    a *= m_state.alpha;
    const CGAffineTransform toUser = m_state.ctm.inverted();
    const int x0 = int(std::floor(device.minX() * m_scale)), x1 = int(std::ceil(device.maxX() * m_scale));
    const int y0 = int(std::floor(device.minY() * m_scale)), y1 = int(std::ceil(device.maxY() * m_scale));
    for (int y = std::max(0, y0); y < std::min(m_bitmap.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(m_bitmap.width, x1); ++x) {
            const CGPoint centre{(x + 0.5) / m_scale, (y + 0.5) / m_scale};
            if (!device.contains(centre)) continue;
            if (inside && !inside(toUser.apply(centre))) continue;
            blend(x, y, r, g, b, a);
        }
    }
}

void CGContext::fill(const CGRect& rect) {
    record("fill " + toString(rect) + " " + m_state.fill.hexString(true));
    paint(rect, m_state.fill);
}

void CGContext::clear(const CGRect& rect) {
    record("clear " + toString(rect));
    const CGBlendMode keep = m_state.blend;
    m_state.blend = CGBlendMode::clear;
    paint(rect, UIColor::clear());
    m_state.blend = keep;
}

void CGContext::stroke(const CGRect& rect) {
    record("stroke " + toString(rect) + " " + m_state.stroke.hexString(true) + " width " +
           std::to_string(m_state.lineWidth));
    const CGFloat w = m_state.lineWidth, h = w / 2;
    const CGRect r = rect.standardized();
    paint(CGRect(r.minX() - h, r.minY() - h, r.width() + w, w), m_state.stroke);
    paint(CGRect(r.minX() - h, r.maxY() - h, r.width() + w, w), m_state.stroke);
    paint(CGRect(r.minX() - h, r.minY() + h, w, std::max<CGFloat>(0, r.height() - w)), m_state.stroke);
    paint(CGRect(r.maxX() - h, r.minY() + h, w, std::max<CGFloat>(0, r.height() - w)), m_state.stroke);
}

void CGContext::fillEllipse(const CGRect& rect) {
    record("fillEllipse " + toString(rect) + " " + m_state.fill.hexString(true));
    const CGRect r = rect.standardized();
    paint(r, m_state.fill, [r](CGPoint p) {
        const CGFloat dx = (p.x - r.midX()) / (r.width() / 2), dy = (p.y - r.midY()) / (r.height() / 2);
        return dx * dx + dy * dy <= 1;
    });
}

void CGContext::fillPath(const UIBezierPath& path) {
    record("fillPath " + toString(path.bounds()) + " " + m_state.fill.hexString(true));
    paint(path.bounds(), m_state.fill, [&path](CGPoint p) { return path.contains(p); });
}

void CGContext::strokePath(const UIBezierPath& path) {
    record("strokePath " + toString(path.bounds()) + " " + m_state.stroke.hexString(true) + " width " +
           std::to_string(m_state.lineWidth));
}

void CGContext::draw(const UIImage& image, const CGRect& rect) {
    record("image " + (image.name().empty() ? std::string("<bitmap>") : image.name()) + " " + toString(rect));
    const Bitmap& src = image.bitmap();
    if (src.empty()) return;
    const CGRect r = rect.standardized();
    const CGRect device = m_state.ctm.apply(r).intersection(m_state.clip);
    if (device.isNull() || device.isEmpty() || r.width() <= 0 || r.height() <= 0) return;
    const CGAffineTransform toUser = m_state.ctm.inverted();
    const int x0 = int(std::floor(device.minX() * m_scale)), x1 = int(std::ceil(device.maxX() * m_scale));
    const int y0 = int(std::floor(device.minY() * m_scale)), y1 = int(std::ceil(device.maxY() * m_scale));
    for (int y = std::max(0, y0); y < std::min(m_bitmap.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(m_bitmap.width, x1); ++x) {
            const CGPoint centre{(x + 0.5) / m_scale, (y + 0.5) / m_scale};
            if (!device.contains(centre)) continue;
            const CGPoint u = toUser.apply(centre);
            const int sx = int((u.x - r.minX()) / r.width() * src.width);
            const int sy = int((u.y - r.minY()) / r.height() * src.height);
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            const std::uint8_t* s = &src.rgba[(size_t(sy) * size_t(src.width) + size_t(sx)) * 4];
            blend(x, y, s[0] / 255.0, s[1] / 255.0, s[2] / 255.0, s[3] / 255.0 * m_state.alpha);
        }
    }
}

void CGContext::drawText(const std::string& text, CGPoint at) {
    record("text \"" + text + "\" at " + toString(at));
}

std::shared_ptr<UIImage> CGContext::makeImage() const { return std::make_shared<UIImage>(m_size, m_scale, m_bitmap); }

}  // namespace UIKit
