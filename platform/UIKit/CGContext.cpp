/*
 * Draws through cairo, either into a bitmap's pixels or into a recording that a CGDrawing keeps
 * for replay. The graphics state, its stack and the clips live in the context, and a painting call
 * sets cairo up from them between a save and a restore: target() supplies the cairo context,
 * applyTransform() the matrix, and setSource() or a pattern the paint. Drawing calls also append a
 * line of text to a log, which a CGDrawing receives when its context is destroyed. Transparency
 * layers, masks and shadows are cairo groups, so their begin and end calls must pair up.
 */
#include "UIKit/CGContext.h"

#include "UIKit/StrokedPath.h"
#include "UIKit/TextRendering.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"
#include "UIKit/UITraitCollection.h"

#include "Foundation/Data.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace UIKit {

// --- Bitmap ------------------------------------------------------------------

namespace {

// Takes over the caller's reference: the surface is destroyed when the last holder lets go, so the
// caller must not destroy it as well.
std::shared_ptr<cairo_surface_t> share(cairo_surface_t* surface) {
    return std::shared_ptr<cairo_surface_t>(surface, [](cairo_surface_t* s) { cairo_surface_destroy(s); });
}

// Negative sizes count as zero. The format is one 32-bit word per pixel with premultiplied colour,
// which pixel() and the shadow code rely on.
cairo_surface_t* newSurface(int width, int height) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, width), std::max(0, height));
}

}  // namespace

Bitmap::Bitmap() = default;
Bitmap::Bitmap(int w, int h) : Bitmap(newSurface(w, h)) {}
// Takes ownership of the surface and reads the size back from it, so width and height describe the
// pixels that really exist.
Bitmap::Bitmap(cairo_surface_t* surface) {
    if (!surface) return;
    m_surface = share(surface);
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
}
Bitmap::~Bitmap() = default;
// A copy shares the surface with its source, so drawing into one shows in the other; makeImage()
// paints into a new surface for that reason.
Bitmap::Bitmap(const Bitmap&) = default;
Bitmap& Bitmap::operator=(const Bitmap&) = default;

UIColor Bitmap::pixel(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= width || y >= height) return UIColor::clear();
    // Cairo may hold back drawing, so a flush has to come before its pixels are read directly.
    cairo_surface_flush(m_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    const int stride = cairo_image_surface_get_stride(m_surface.get());
    // Rows are stride bytes apart, which need not be width * 4. The pixel is read as a whole word
    // in the machine's byte order, so alpha sits in the top eight bits on any machine.
    const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    const unsigned a = p >> 24;
    // Has to come before the colours are worked out, as undoing the premultiplication divides by
    // alpha.
    if (a == 0) return UIColor(0, 0, 0, 0);
    // Premultiplied in the surface; whole bytes after undoing it, as a PNG holds them.
    auto channel = [a](unsigned v) { return double((v * 255 + a / 2) / a) / 255.0; };
    // With alpha 128 and a stored red of 64, red is (64 * 255 + 64) / 128 = 128, so about 0.5.
    return UIColor(channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF), a / 255.0);
}

// Reads alpha alone, which is stored as it is and needs no undoing; a point outside the bitmap
// counts as clear.
std::uint8_t Bitmap::alphaAt(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= width || y >= height) return 0;
    cairo_surface_flush(m_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    const int stride = cairo_image_surface_get_stride(m_surface.get());
    return std::uint8_t(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) >> 24);
}

std::optional<Foundation::Data> Bitmap::pngData() const {
    if (empty()) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // Cairo calls this with one chunk after another, so it appends. It captures nothing, as it
    // must convert to a plain function pointer, and reaches the vector through closure.
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    // On failure the bytes gathered so far are dropped, so a caller gets a whole PNG or nothing.
    if (cairo_surface_write_to_png_stream(m_surface.get(), write, &bytes) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return Foundation::Data(std::move(bytes));
}

bool Bitmap::writePNG(const std::string& path) const {
    return !empty() && cairo_surface_write_to_png(m_surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// --- Recorded drawing ----------------------------------------------------------

CGDrawing::CGDrawing() = default;
// The recording exists only if something was painted, as CGContext::target() makes it on first
// need.
CGDrawing::~CGDrawing() {
    if (m_recording) cairo_surface_destroy(m_recording);
}

// --- Context -------------------------------------------------------------------

struct CGContext::Clip {
    UIBezierPath path;
    // The transform at the time of clipping: later changes to the context's transform must not
    // move a clip that target() replays.
    CGAffineTransform ctm;
    CGPathFillRule rule = CGPathFillRule::winding;
};

namespace {

// One per thread, so threads can draw into different contexts at the same time without seeing each
// other's.
thread_local CGContext* currentContext = nullptr;

bool finite(const CGRect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

bool finite(CGPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Appends the path to cairo's current one, in whatever matrix is set; callers set the matrix and
// start a new path first. The current point is tracked here as well because quadratic curves need
// it for their conversion.
void addPath(cairo_t* cr, const UIBezierPath& path) {
    CGPoint current;
    bool hasCurrent = false;
    for (const PathElement& e : path.elements()) {
        switch (e.type) {
            case PathElementType::moveTo:
                // An element with an infinite or NaN coordinate is left out, and the following
                // ones go on from the last good point.
                if (!finite(e.points.back())) break;
                cairo_move_to(cr, e.points.back().x, e.points.back().y);
                current = e.points.back();
                hasCurrent = true;
                break;
            case PathElementType::lineTo:
                if (!finite(e.points.back())) break;
                if (hasCurrent) {
                    cairo_line_to(cr, e.points.back().x, e.points.back().y);
                } else {
                    cairo_move_to(cr, e.points.back().x, e.points.back().y);
                }
                current = e.points.back();
                hasCurrent = true;
                break;
            case PathElementType::quadCurveTo: {
                if (e.points.size() < 2 || !finite(e.points[0]) || !finite(e.points[1])) break;
                const CGPoint c = e.points[0], to = e.points[1];
                if (!hasCurrent) cairo_move_to(cr, c.x, c.y), current = c;
                // The cubic with the same curve.
                const CGPoint c1{current.x + 2.0 / 3.0 * (c.x - current.x),
                                 current.y + 2.0 / 3.0 * (c.y - current.y)};
                // From (0, 0) with control (30, 60) to (60, 0), the cubic's controls are (20, 40)
                // and (40, 40).
                const CGPoint c2{to.x + 2.0 / 3.0 * (c.x - to.x), to.y + 2.0 / 3.0 * (c.y - to.y)};
                cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
                current = to;
                hasCurrent = true;
                break;
            }
            case PathElementType::curveTo: {
                if (e.points.size() < 3 || !finite(e.points[0]) || !finite(e.points[1]) ||
                    !finite(e.points[2]))
                    break;
                // A curve with no point before it starts at its own first control point.
                if (!hasCurrent) cairo_move_to(cr, e.points[0].x, e.points[0].y);
                cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                               e.points[2].y);
                current = e.points[2];
                hasCurrent = true;
                break;
            }
            case PathElementType::arc: {
                const CGFloat sweep = arcSweep(e.startAngle, e.endAngle, e.clockwise);
                if (!std::isfinite(sweep) || !finite(e.center) || !std::isfinite(e.radius) || e.radius < 0)
                    break;
                // Growing angles run clockwise on a screen whose y axis points down.
                if (sweep >= 0) {
                    cairo_arc(cr, e.center.x, e.center.y, e.radius, e.startAngle, e.startAngle + sweep);
                } else {
                    // The direction must be chosen by call: cairo_arc raises an end angle below
                    // the start by full turns, so a sweep of -π/2 from 0 would come out as three
                    // quarters of a turn the other way.
                    cairo_arc_negative(cr, e.center.x, e.center.y, e.radius, e.startAngle,
                                       e.startAngle + sweep);
                }
                current = {e.center.x + e.radius * std::cos(e.startAngle + sweep),
                           e.center.y + e.radius * std::sin(e.startAngle + sweep)};
                hasCurrent = true;
                break;
            }
            case PathElementType::closeSubpath:
                if (hasCurrent) cairo_close_path(cr);
                break;
        }
    }
}

cairo_operator_t cairoOperator(CGBlendMode mode) {
    switch (mode) {
        case CGBlendMode::clear:
            return CAIRO_OPERATOR_CLEAR;
        case CGBlendMode::copy:
            return CAIRO_OPERATOR_SOURCE;
        case CGBlendMode::sourceIn:
            return CAIRO_OPERATOR_IN;
        case CGBlendMode::sourceOut:
            return CAIRO_OPERATOR_OUT;
        case CGBlendMode::destinationIn:
            return CAIRO_OPERATOR_DEST_IN;
        case CGBlendMode::normal:
            // Normal, like a value outside the cases, falls through to plain source-over below.
            break;
    }
    return CAIRO_OPERATOR_OVER;
}

// The log gives a path by its bounds, not its elements, so two paths with equal bounds read the
// same there.
std::string describe(const UIBezierPath& path) {
    return toString(path.bounds());
}

}  // namespace

// A scale of zero or less becomes 1. The pixel size is rounded up, so 10.3 points at scale 2 give
// 21 pixels and no edge is lost. It is computed from m_scale, which therefore has to be
// initialised before m_bitmap. Without opaque the bitmap starts out clear, with it black.
CGContext::CGContext(CGSize size, double scale, bool opaque)
    : m_size(size),
      m_scale(scale > 0 ? scale : 1),
      m_bitmap(int(std::ceil(size.width * m_scale)), int(std::ceil(size.height * m_scale))) {
    m_cr = cairo_create(m_bitmap.surface());
    if (opaque) {
        cairo_set_source_rgb(m_cr, 0, 0, 0);
        cairo_paint(m_cr);
    }
}

// No cairo context is made yet; target() does that at the first call that paints, so a drawing
// without any needs no recording.
CGContext::CGContext(std::shared_ptr<CGDrawing> drawing) : m_drawing(std::move(drawing)) {}

CGContext::~CGContext() {
    if (m_cr) {
        // Pictures still waiting for endMask() belong to the context, so they are released here;
        // cairo_destroy doesn't know of them.
        for (void* picture : m_masked) cairo_pattern_destroy(static_cast<cairo_pattern_t*>(picture));
        while (m_groups > int(m_masked.size())) endTransparencyLayer();
        cairo_destroy(m_cr);
    }
    // The log moves over in one go and replaces what the drawing held, so its operations are
    // complete once the context is gone.
    if (m_drawing) m_drawing->m_operations = std::move(m_ops);
}

// Flushes first, so that a caller reading the pixels sees the drawing done so far.
const Bitmap& CGContext::bitmap() const {
    if (m_cr && !m_drawing) cairo_surface_flush(m_bitmap.surface());
    return m_bitmap;
}

// The cairo context to paint with, or null if there is none. For a drawing it is made on the first
// call, over an unbounded recording surface, and must then catch up with saves and clips that so
// far exist only in m_stack and m_clips.
cairo_t* CGContext::target() {
    if (m_cr) return m_cr;
    if (!m_drawing) return nullptr;
    if (!m_drawing->m_recording)
        m_drawing->m_recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    m_cr = cairo_create(m_drawing->m_recording);
    // Bring cairo's clip stack level with the states saved before it existed.
    std::size_t applied = 0;
    // Clips and saves are replayed in the order they were made. For clip A, save, clip B, the
    // saved depth is 1: A is applied, cairo saves, then B is applied, so a later restoreGState()
    // drops B and keeps A.
    for (const State& saved : m_stack) {
        for (; applied < saved.clipDepth; ++applied) applyClip(m_cr, m_clips[applied]);
        cairo_save(m_cr);
    }
    for (; applied < m_clips.size(); ++applied) applyClip(m_cr, m_clips[applied]);
    return m_cr;
}

// Replaces cairo's matrix with the current transform, so callers wrap it in a save and restore. It
// returns false for a flat or non-finite transform, and the caller then paints nothing: cairo
// would enter an error state on such a matrix, and that state would stick to the context.
bool CGContext::applyTransform(cairo_t* cr) const {
    const CGAffineTransform& t = m_state.ctm;
    const double det = t.a * t.d - t.b * t.c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12 || !std::isfinite(t.tx) || !std::isfinite(t.ty))
        return false;
    // A bitmap context goes from points to pixels here, so a shift of 10 points at scale 2 becomes
    // 20 pixels. A recording stays in points and is scaled when it is replayed.
    const double s = m_drawing ? 1.0 : m_scale;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a * s, t.b * s, t.c * s, t.d * s, t.tx * s, t.ty * s);
    cairo_set_matrix(cr, &m);
    return true;
}

// Narrows cairo's clip by one entry, under the transform that entry was made with. It leaves the
// matrix changed and can't wrap itself in a save and restore, because the restore would undo the
// clip too; painting calls set their own matrix afterwards.
void CGContext::applyClip(cairo_t* cr, const Clip& clip) const {
    const double s = m_drawing ? 1.0 : m_scale;
    const CGAffineTransform& t = clip.ctm;
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a * s, t.b * s, t.c * s, t.d * s, t.tx * s, t.ty * s);
    // The test works on a copy because cairo_matrix_invert overwrites its argument.
    cairo_matrix_t check = m;
    if (cairo_matrix_invert(&check) != CAIRO_STATUS_SUCCESS) {
        // A clip through a flat transform leaves nothing to draw in.
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    }
    cairo_set_matrix(cr, &m);
    cairo_new_path(cr);
    addPath(cr, clip.path);
    cairo_set_fill_rule(
        cr, clip.rule == CGPathFillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
}

// Pushes the state with the number of clips in force and saves cairo in step, so both stacks keep
// the same depth.
void CGContext::saveGState() {
    m_stack.push_back(m_state);
    m_stack.back().clipDepth = m_clips.size();
    if (m_cr) cairo_save(m_cr);
}

void CGContext::restoreGState() {
    // A restore without a matching save is ignored, which also keeps cairo_restore from being
    // called once too often.
    if (m_stack.empty()) return;
    m_state = m_stack.back();
    m_stack.pop_back();
    // Forgets the clips made since the save; cairo's own clip goes back with cairo_restore.
    m_clips.resize(std::min(m_clips.size(), m_state.clipDepth));
    if (m_cr) cairo_restore(m_cr);
}

void CGContext::translateBy(CGFloat x, CGFloat y) {
    concatenate(CGAffineTransform::makeTranslation(x, y));
}
void CGContext::scaleBy(CGFloat sx, CGFloat sy) {
    concatenate(CGAffineTransform::makeScale(sx, sy));
}
void CGContext::rotate(CGFloat radians) {
    concatenate(CGAffineTransform::makeRotation(radians));
}
// The new transform goes in front of the current one: after translateBy(10, 0) and scaleBy(2, 2),
// the point (5, 0) lands on (20, 0). Cairo isn't told until something is painted.
void CGContext::concatenate(const CGAffineTransform& t) {
    m_state.ctm = t.concatenating(m_state.ctm);
}

void CGContext::clip(const CGRect& rect) {
    clip(UIBezierPath::rect(rect.standardized()));
}

// Clips add up, and only restoreGState() widens them again. Without a cairo context the clip is
// just remembered for target() to replay.
void CGContext::clip(const UIBezierPath& path, CGPathFillRule rule) {
    m_clips.push_back(Clip{path, m_state.ctm, rule});
    m_state.clipDepth = m_clips.size();
    if (m_cr) applyClip(m_cr, m_clips.back());
}

void CGContext::setFillColor(const UIColor& color) {
    m_state.fill = color;
}
void CGContext::setStrokeColor(const UIColor& color) {
    m_state.stroke = color;
}
void CGContext::setLineWidth(CGFloat width) {
    m_state.lineWidth = width;
}
void CGContext::setLineCap(CGLineCap cap) {
    m_state.lineCap = cap;
}
void CGContext::setLineJoin(CGLineJoin join) {
    m_state.lineJoin = join;
}
void CGContext::setMiterLimit(CGFloat limit) {
    m_state.miterLimit = limit;
}
void CGContext::setLineDash(CGFloat phase, std::vector<CGFloat> lengths) {
    // Stored as given; setLineState() filters out unusable values when a stroke is painted.
    m_state.dashPhase = phase;
    m_state.dashes = std::move(lengths);
}
void CGContext::setAlpha(double alpha) {
    m_state.alpha = std::clamp(alpha, 0.0, 1.0);
}
void CGContext::setBlendMode(CGBlendMode mode) {
    m_state.blend = mode;
    // Logged as a step of its own because the entries for fills and strokes name their colour but
    // not the blend mode.
    record("blendMode " + std::to_string(int(mode)));
}

void CGContext::record(std::string operation) {
    m_ops.push_back(std::move(operation));
}

void CGContext::setSource(cairo_t* cr, const UIColor& color) const {
    double r, g, b, a;
    // Dynamic colours are resolved at the moment of painting, under the traits current then. The
    // state's alpha multiplies the colour's own: 0.5 and 0.5 paint at 0.25.
    color.resolvedColor(UITraitCollection::current()).getRed(&r, &g, &b, &a);
    cairo_set_source_rgba(cr, r, g, b, a * m_state.alpha);
}

void CGContext::setLineState(cairo_t* cr) const {
    // The width is in the space of the matrix in force when cairo strokes, so a width of 1 on a
    // bitmap of scale 2 covers 2 pixels.
    cairo_set_line_width(cr, std::max<CGFloat>(0, m_state.lineWidth));
    // In the order of the enumerations' cases.
    static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                              CAIRO_LINE_JOIN_BEVEL};
    // A new case in either enumeration needs an entry at the same place in its table, or this
    // reads past the end.
    cairo_set_line_cap(cr, caps[int(m_state.lineCap)]);
    cairo_set_line_join(cr, joins[int(m_state.lineJoin)]);
    cairo_set_miter_limit(cr, std::max<CGFloat>(1, m_state.miterLimit));
    // Cairo enters a lasting error state on a negative length, so such lengths are dropped: 4, -1,
    // 2 becomes 4, 2.
    std::vector<double> dashes;
    for (CGFloat d : m_state.dashes)
        if (std::isfinite(d) && d >= 0) dashes.push_back(d);
    // A pattern of nothing but zeros would draw nothing at all; the platform draws it solid.
    const bool drawable = std::any_of(dashes.begin(), dashes.end(), [](double d) { return d > 0; });
    // A count of zero switches dashing off and gives a solid line.
    cairo_set_dash(cr, drawable ? dashes.data() : nullptr, drawable ? int(dashes.size()) : 0,
                   std::isfinite(m_state.dashPhase) ? m_state.dashPhase : 0);
}

// Where fills and strokes of shapes meet. The transform is set before the path is added, since
// cairo converts points to device space as they come in.
void CGContext::paintPath(const UIBezierPath& path, Paint paint, CGPathFillRule rule) {
    cairo_t* cr = target();
    if (!cr) return;
    cairo_save(cr);
    if (!applyTransform(cr)) {
        cairo_restore(cr);
        return;
    }
    // cairo_save doesn't cover the path, so points left over from earlier would otherwise be
    // painted along.
    cairo_new_path(cr);
    addPath(cr, path);
    setSource(cr, paint == Paint::fill ? m_state.fill : m_state.stroke);
    cairo_set_fill_rule(cr,
                        rule == CGPathFillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    if (paint == Paint::stroke) setLineState(cr);
    const cairo_operator_t op = cairoOperator(m_state.blend);
    cairo_set_operator(cr, op);
    if (op == CAIRO_OPERATOR_OVER) {
        paint == Paint::fill ? cairo_fill(cr) : cairo_stroke(cr);
    } else if (paint == Paint::fill) {
        // The platform's blend modes act inside the shape only; cairo's
        // act on the whole clip, so the shape becomes the clip.
        cairo_clip(cr);
        cairo_paint(cr);
    } else {
        // Strokes keep cairo's reach, bounded by the stroke's box.
        double x0, y0, x1, y1;
        cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
        // Clipping to the box uses up cairo's path, so the outline is set aside and put back for
        // the stroke. The matrix stays the same in between, so it returns to the same place.
        cairo_path_t* outline = cairo_copy_path(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr);
        cairo_append_path(cr, outline);
        cairo_path_destroy(outline);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void CGContext::paintRect(const CGRect& rect, Paint paint) {
    // A rectangle with NaN or infinite values paints nothing; one with a negative size is turned
    // into its positive equal.
    if (!finite(rect)) return;
    paintPath(UIBezierPath::rect(rect.standardized()), paint, CGPathFillRule::winding);
}

void CGContext::fill(const CGRect& rect) {
    // Logged before painting, so the log also holds operations that leave no mark, such as a fill
    // through a flat transform.
    record("fill " + toString(rect) + " " + m_state.fill.hexString(true));
    paintRect(rect, Paint::fill);
}

void CGContext::clear(const CGRect& rect) {
    record("clear " + toString(rect));
    // Borrows the ordinary fill with the blend mode swapped and puts the caller's mode back. The
    // clear operator ignores the fill colour and alpha.
    const CGBlendMode keep = m_state.blend;
    m_state.blend = CGBlendMode::clear;
    paintRect(rect, Paint::fill);
    m_state.blend = keep;
}

void CGContext::stroke(const CGRect& rect) {
    record("stroke " + toString(rect) + " " + m_state.stroke.hexString(true) + " width " +
           std::to_string(m_state.lineWidth));
    paintRect(rect, Paint::stroke);
}

void CGContext::fillEllipse(const CGRect& rect) {
    record("fillEllipse " + toString(rect) + " " + m_state.fill.hexString(true));
    if (finite(rect))
        paintPath(UIBezierPath::ovalIn(rect.standardized()), Paint::fill, CGPathFillRule::winding);
}

void CGContext::strokeEllipse(const CGRect& rect) {
    record("strokeEllipse " + toString(rect) + " " + m_state.stroke.hexString(true) + " width " +
           std::to_string(m_state.lineWidth));
    if (finite(rect))
        paintPath(UIBezierPath::ovalIn(rect.standardized()), Paint::stroke, CGPathFillRule::winding);
}

void CGContext::fillPath(const UIBezierPath& path) {
    // The path's own flag picks the rule; the other overload lets the caller decide, as a shape
    // layer does.
    fillPath(path, path.usesEvenOddFillRule() ? CGPathFillRule::evenOdd : CGPathFillRule::winding);
}

void CGContext::fillPath(const UIBezierPath& path, CGPathFillRule rule) {
    record("fillPath " + describe(path) + " " + m_state.fill.hexString(true) +
           (rule == CGPathFillRule::evenOdd ? " evenOdd" : ""));
    paintPath(path, Paint::fill, rule);
}

void CGContext::strokePath(const UIBezierPath& path) {
    record("strokePath " + describe(path) + " " + m_state.stroke.hexString(true) + " width " +
           std::to_string(m_state.lineWidth));
    paintPath(path, Paint::stroke, CGPathFillRule::winding);
}

namespace {

// From the shown rectangle's space to the pixels' space of a turned or
// mirrored picture: the shown point (u, v) of pixel (x, y).
void applyOrientation(cairo_t* cr, UIImageOrientation orientation, int w, int h, const CGRect& r) {
    // A quarter turn swaps the sides: 40 by 30 pixels are shown as 30 by 40, and the scale to the
    // rectangle must use the shown size.
    const bool turned = orientation == UIImageOrientation::left || orientation == UIImageOrientation::right ||
                        orientation == UIImageOrientation::leftMirrored ||
                        orientation == UIImageOrientation::rightMirrored;
    const double shownW = turned ? h : w;
    const double shownH = turned ? w : h;
    cairo_scale(cr, r.width() / shownW, r.height() / shownH);
    // The arguments run xx, yx, xy, yy, x0, y0, with u = xx * x + xy * y + x0 and v = yx * x + yy
    // * y + y0. For right with w 40 and h 30, pixel (0, 0) goes to (30, 0), the top right corner.
    cairo_matrix_t m;
    switch (orientation) {
        case UIImageOrientation::up:
            return;
        case UIImageOrientation::down:  // u = w - x, v = h - y
            cairo_matrix_init(&m, -1, 0, 0, -1, w, h);
            break;
        case UIImageOrientation::left:  // u = y, v = w - x
            cairo_matrix_init(&m, 0, -1, 1, 0, 0, w);
            break;
        case UIImageOrientation::right:  // u = h - y, v = x
            cairo_matrix_init(&m, 0, 1, -1, 0, h, 0);
            break;
        case UIImageOrientation::upMirrored:  // u = w - x, v = y
            cairo_matrix_init(&m, -1, 0, 0, 1, w, 0);
            break;
        case UIImageOrientation::downMirrored:  // u = x, v = h - y
            cairo_matrix_init(&m, 1, 0, 0, -1, 0, h);
            break;
        case UIImageOrientation::leftMirrored:  // u = y, v = x
            cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0);
            break;
        case UIImageOrientation::rightMirrored:  // u = h - y, v = w - x
            cairo_matrix_init(&m, 0, -1, -1, 0, h, w);
            break;
    }
    // Cairo applies the transform added last first: a pixel is turned, then scaled to the
    // rectangle, then moved to its origin.
    cairo_transform(cr, &m);
}

// A bitmap painted inside r, clipped to it: `place` maps the bitmap's
// pixels into r's own coordinates (orientation, tile scale), `extend` says
// what lies beyond its edges.
template <typename Place>
void paintInRect(cairo_t* cr, const Bitmap& source, const CGRect& r, cairo_extend_t extend,
                 cairo_operator_t op, double alpha, Place place) {
    cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    // The clip keeps the repeated or padded pixels, and operators that reach beyond their source,
    // inside the rectangle.
    cairo_clip(cr);
    cairo_translate(cr, r.minX(), r.minY());
    // Must run before the source is set, as cairo fixes a pattern to the matrix in force at that
    // moment.
    place();
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    // The extend mode belongs to the pattern, so it can only be set once cairo_set_source_surface
    // has made one.
    cairo_pattern_set_extend(cairo_get_source(cr), extend);
    cairo_set_operator(cr, op);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace

void CGContext::draw(const UIImage& image, const CGRect& rect) {
    record("image " + (image.name().empty() ? std::string("<bitmap>") : image.name()) + " " + toString(rect));
    const Bitmap& source = image.bitmap();
    const CGRect r = rect.standardized();
    if (source.empty() || !finite(r) || r.width() <= 0 || r.height() <= 0) return;
    cairo_t* cr = target();
    if (!cr) return;
    cairo_save(cr);
    if (applyTransform(cr)) {
        // Padding repeats the edge pixels outward, so a scaled picture's border doesn't blend with
        // clear pixels.
        paintInRect(cr, source, r, CAIRO_EXTEND_PAD, cairoOperator(m_state.blend), m_state.alpha,
                    [&] { applyOrientation(cr, image.imageOrientation(), source.width, source.height, r); });
    }
    cairo_restore(cr);
}

void CGContext::drawTiled(const UIImage& image, const CGRect& rect) {
    record("tiles " + (image.name().empty() ? std::string("<bitmap>") : image.name()) + " " + toString(rect));
    const Bitmap& source = image.bitmap();
    const CGRect r = rect.standardized();
    const CGSize tile = image.size();
    if (source.empty() || !finite(r) || r.width() <= 0 || r.height() <= 0 || tile.width <= 0 ||
        tile.height <= 0)
        return;
    cairo_t* cr = target();
    if (!cr) return;
    cairo_save(cr);
    if (applyTransform(cr)) {
        // Tiles start at the rectangle's corner. A tile 20 points wide made of 40 pixels is scaled
        // by 0.5, so it repeats every 20 points.
        paintInRect(cr, source, r, CAIRO_EXTEND_REPEAT, cairoOperator(m_state.blend), m_state.alpha,
                    [&] { cairo_scale(cr, tile.width / source.width, tile.height / source.height); });
    }
    cairo_restore(cr);
}

void CGContext::draw(const UIImage& image, const CGRect& rect, const UIColor& tint) {
    record("image " + (image.name().empty() ? std::string("<bitmap>") : image.name()) + " " + toString(rect) +
           " tint " + tint.hexString(true));
    const Bitmap& source = image.bitmap();
    const CGRect r = rect.standardized();
    if (source.empty() || !finite(r) || r.width() <= 0 || r.height() <= 0) return;
    cairo_t* cr = target();
    if (!cr) return;
    cairo_save(cr);
    if (applyTransform(cr)) {
        cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
        cairo_clip(cr);
        setSource(cr, tint);
        cairo_translate(cr, r.minX(), r.minY());
        cairo_scale(cr, r.width() / source.width, r.height() / source.height);
        cairo_set_operator(cr, cairoOperator(m_state.blend));
        // The picture serves as a stencil: its alpha decides where the tint goes, and its own
        // colours are ignored. The state's alpha is already in the source through setSource().
        cairo_mask_surface(cr, source.surface(), 0, 0);
    }
    cairo_restore(cr);
}

void CGContext::drawText(const std::string& text, CGPoint at) {
    record("text \"" + text + "\" at " + toString(at));
    cairo_t* cr = target();
    if (!cr || !finite(at)) return;
    cairo_save(cr);
    if (applyTransform(cr)) {
        // The fill colour is resolved here and the state's alpha handed over separately, not
        // multiplied into it.
        detail::showText(cr, NSAttributedString(text), CGRect(at.x, at.y, -1, -1), CGTextOptions{},
                         m_state.fill.resolvedColor(UITraitCollection::current()), m_state.alpha);
    }
    cairo_restore(cr);
}

void CGContext::drawText(const NSAttributedString& text, const CGRect& rect, const CGTextOptions& options) {
    record("text \"" + text.string() + "\" in " + toString(rect));
    const CGRect r = rect.standardized();
    // Only the width is checked, so a rectangle without height still gets its text drawn.
    if (text.length() == 0 || !finite(r) || r.width() <= 0) return;
    cairo_t* cr = target();
    if (!cr) return;
    cairo_save(cr);
    if (applyTransform(cr)) {
        detail::showText(cr, text, r, options, m_state.fill.resolvedColor(UITraitCollection::current()),
                         m_state.alpha);
    }
    cairo_restore(cr);
}

void CGContext::draw(const CGDrawing& drawing) {
    record("drawing of " + std::to_string(drawing.operations().size()) + " operations");
    // A drawing that painted nothing has no recording; the log entry above is made all the same.
    if (!drawing.m_recording) return;
    cairo_t* cr = target();
    if (!cr) return;
    cairo_save(cr);
    if (applyTransform(cr)) {
        // The recording is replayed under the current transform, so its points are scaled to this
        // context's pixels. The state's alpha applies to it as one picture, not to its operations
        // one by one.
        cairo_set_source_surface(cr, drawing.m_recording, 0, 0);
        cairo_paint_with_alpha(cr, m_state.alpha);
    }
    cairo_restore(cr);
}

void CGContext::beginTransparencyLayer() {
    cairo_t* cr = target();
    if (!cr) return;
    // Drawing now goes to a separate surface until the layer ends. Saves and restores inside the
    // layer must balance, because cairo refuses to pop a group across an open save.
    cairo_push_group(cr);
    ++m_groups;
}

void CGContext::endTransparencyLayer(double alpha) {
    // An end without a begin is ignored.
    if (!m_cr || m_groups == 0) return;
    --m_groups;
    cairo_pop_group_to_source(m_cr);
    // The layer is painted as one picture, so overlapping shapes inside it don't show through each
    // other at a low alpha.
    cairo_paint_with_alpha(m_cr, std::clamp(alpha, 0.0, 1.0));
}

namespace {

// Three box blurs in each direction come close to a Gaussian blur of
// deviation `sigma` (pixels); outside the plane is clear.
void blurCoverage(std::vector<float>& plane, int width, int height, double sigma) {
    // Three boxes of radius r have a joint variance of r * r + r; setting that equal to sigma
    // squared gives this formula. A sigma of 2 yields 1.56, so radius 2, while 0.5 rounds to 0 and
    // leaves the plane as it is.
    const int radius = int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    if (radius <= 0) return;
    const float share = 1.0f / float(2 * radius + 1);
    // Holds the untouched values of a row or column, as the plane is overwritten while the window
    // still needs them.
    std::vector<float> line(std::size_t(std::max(width, height)));
    const auto pass = [&](int count, int length, auto index) {
        for (int k = 0; k < count; ++k) {
            for (int i = 0; i < length; ++i) line[std::size_t(i)] = plane[index(k, i)];
            float sum = 0;
            // The window starts one cell short, and the loop adds the cell at i + radius. With
            // radius 1 the sum starts as cell 0, and the step for i = 0 adds cell 1. The cost per
            // cell thus doesn't grow with the radius.
            for (int i = 0; i < std::min(radius, length); ++i) sum += line[std::size_t(i)];
            for (int i = 0; i < length; ++i) {
                if (i + radius < length) sum += line[std::size_t(i + radius)];
                if (i - radius - 1 >= 0) sum -= line[std::size_t(i - radius - 1)];
                plane[index(k, i)] = sum * share;
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        // Blurring rows and then columns gives the same result as a square box, at far less work.
        pass(height, width,
             [width](int row, int x) { return std::size_t(row) * std::size_t(width) + std::size_t(x); });
        pass(width, height, [width](int column, int y) {
            return std::size_t(y) * std::size_t(width) + std::size_t(column);
        });
    }
}

}  // namespace

void CGContext::endTransparencyLayerWithShadow(const CGShadow& shadow) {
    endTransparencyLayerCasting(shadow, true);
}

void CGContext::endTransparencyLayerAsShadow(const CGShadow& shadow) {
    endTransparencyLayerCasting(shadow, false);
}

void CGContext::endTransparencyLayerCasting(const CGShadow& shadow, bool showLayer) {
    if (!m_cr || m_groups == 0) return;
    --m_groups;
    record("shadow offset " + toString(shadow.offset) + " blur " + std::to_string(shadow.blur));
    // The popped group belongs to this function and is placed relative to the matrix read just
    // below. Painting it under that same matrix puts it back where it was drawn.
    cairo_pattern_t* group = cairo_pop_group(m_cr);
    cairo_matrix_t groupSpace;
    cairo_get_matrix(m_cr, &groupSpace);
    double r, g, b, a;
    shadow.color.resolvedColor(UITraitCollection::current()).getRed(&r, &g, &b, &a);
    const CGAffineTransform& t = m_state.ctm;
    const double s = m_drawing ? 1.0 : m_scale;
    cairo_surface_t* surface = nullptr;
    if (a > 0 && cairo_pattern_get_surface(group, &surface) == CAIRO_STATUS_SUCCESS) {
        // The shadow lies where the layer's coverage does, moved by the
        // offset in device space.
        cairo_matrix_t moved = groupSpace;
        // The offset goes through the transform without its translation, then to pixels: with no
        // transform at scale 2, an offset of (0, 3) moves the shadow down 6 pixels.
        moved.x0 += (t.a * shadow.offset.width + t.c * shadow.offset.height) * s;
        moved.y0 += (t.b * shadow.offset.width + t.d * shadow.offset.height) * s;
        // The blur is scaled by the square root of the determinant, an average over both axes: a
        // blur of 4 at scale 2 under a transform of 3 gives 24 pixels.
        const double sigma =
            std::max<CGFloat>(0, shadow.blur) * s * std::sqrt(std::abs(t.a * t.d - t.b * t.c));
        cairo_save(m_cr);
        cairo_set_matrix(m_cr, &moved);
        cairo_set_source_rgba(m_cr, r, g, b, a);
        if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
            cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 && sigma > 0) {
            cairo_surface_flush(surface);
            const int width = cairo_image_surface_get_width(surface);
            const int height = cairo_image_surface_get_height(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            const unsigned char* pixels = cairo_image_surface_get_data(surface);
            // Only the box the layer covers is blurred: a group is as large as its clip (often the
            // whole screen), and outside the covered box widened by the pad the shadow is clear.
            int left = width, right = -1, top = height, bottom = -1;
            for (int y = 0; y < height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::ptrdiff_t(y) * stride);
                int first = 0;
                while (first < width && (row[first] >> 24) == 0) ++first;
                // Rows without coverage are skipped, which also ensures that the backward search
                // below finds a covered pixel and stops.
                if (first == width) continue;
                int last = width - 1;
                while ((row[last] >> 24) == 0) --last;
                left = std::min(left, first);
                right = std::max(right, last);
                top = std::min(top, y);
                bottom = y;
            }
            // Nothing covered: an empty box, the plane only its clear pad.
            if (right < 0) {
                left = top = 0;
                right = bottom = -1;
            }
            // With sigma 2 the pad is 6, exactly as far as three passes of radius 2 reach, and a
            // box 10 pixels wide becomes a plane of 22.
            const int pad = int(std::ceil(3 * sigma));
            const int w = right - left + 1 + 2 * pad, h = bottom - top + 1 + 2 * pad;
            std::vector<float> plane(std::size_t(w) * std::size_t(h), 0.0f);
            for (int y = top; y <= bottom; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::ptrdiff_t(y) * stride);
                for (int x = left; x <= right; ++x)
                    plane[std::size_t(y - top + pad) * std::size_t(w) + std::size_t(x - left + pad)] =
                        float(row[x] >> 24) / 255.0f;
            }
            blurCoverage(plane, w, h, sigma);
            // One byte of alpha per pixel is enough, as the colour comes from the source. Its rows
            // may be padded, hence the separate stride.
            cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
            cairo_surface_flush(coverage);
            unsigned char* out = cairo_image_surface_get_data(coverage);
            const int outStride = cairo_image_surface_get_stride(coverage);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    out[std::ptrdiff_t(y) * outStride + x] = static_cast<unsigned char>(std::lround(
                        std::clamp(plane[std::size_t(y) * std::size_t(w) + std::size_t(x)], 0.0f, 1.0f) *
                        255));
            // Tells cairo that the pixels were written behind its back; it might otherwise use a
            // stale copy.
            cairo_surface_mark_dirty(coverage);
            // The blurred plane lies where the covered box of the group's pixels does, widened by
            // the pad: the group's surface starts at its clip, not at the origin.
            double dx = 0, dy = 0;
            cairo_surface_get_device_offset(surface, &dx, &dy);
            // If the group's surface starts at 100, dx is -100; with left 20 and pad 6 the offset
            // is -114, so the plane starts at 114, six pixels before the covered box.
            cairo_surface_set_device_offset(coverage, dx + pad - left, dy + pad - top);
            cairo_pattern_t* mask = cairo_pattern_create_for_surface(coverage);
            cairo_matrix_t maskSpace;
            // The mask takes the group's matrix, so both go from user space to pixels in the same
            // way.
            cairo_pattern_get_matrix(group, &maskSpace);
            cairo_pattern_set_matrix(mask, &maskSpace);
            cairo_mask(m_cr, mask);
            cairo_pattern_destroy(mask);
            cairo_surface_destroy(coverage);
        } else {
            // A recording keeps the shadow's shape, unblurred.
            cairo_mask(m_cr, group);
        }
        cairo_restore(m_cr);
    }
    // Painted after the shadow so that it lies on top, and under the unmoved matrix.
    if (showLayer) {
        cairo_save(m_cr);
        cairo_set_matrix(m_cr, &groupSpace);
        cairo_set_source(m_cr, group);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
    }
    // Released last, because the surface read above is owned by this pattern.
    cairo_pattern_destroy(group);
}

void CGContext::beginMask() {
    if (!m_cr || m_groups == 0) return;
    // What the layer holds so far becomes the picture, and a new group collects the mask. One
    // group replaces the other, so m_groups stays the same. The order is beginTransparencyLayer(),
    // the picture, beginMask(), the mask, endMask().
    m_masked.push_back(cairo_pop_group(m_cr));
    cairo_push_group(m_cr);
}

void CGContext::endMask(double alpha) {
    if (!m_cr || m_masked.empty()) return;
    cairo_pattern_t* mask = cairo_pop_group(m_cr);
    auto* picture = static_cast<cairo_pattern_t*>(m_masked.back());
    m_masked.pop_back();
    --m_groups;
    // Picture and mask are combined in a group of their own, so that alpha is applied once to the
    // result. The mask's alpha decides how much of the picture shows.
    cairo_push_group(m_cr);
    cairo_set_source(m_cr, picture);
    cairo_mask(m_cr, mask);
    cairo_pop_group_to_source(m_cr);
    cairo_paint_with_alpha(m_cr, std::clamp(alpha, 0.0, 1.0));
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(picture);
}

void CGContext::drawLinearGradient(const std::vector<UIColor>& colors, const std::vector<double>& locations,
                                   CGPoint start, CGPoint end) {
    record("linearGradient of " + std::to_string(colors.size()) + " colours from " + toString(start) +
           " to " + toString(end));
    if (colors.empty() || !finite(start) || !finite(end)) return;
    cairo_t* cr = target();
    if (!cr) return;
    cairo_save(cr);
    if (applyTransform(cr)) {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
        // Three colours without locations sit at 0, 0.5 and 1; with the single location 0.2 they
        // sit at 0.2, 0.5 and 1. A lone colour goes to 0, which avoids dividing by zero.
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // Without locations the colours spread evenly.
            const double at = i < locations.size() ? locations[i]
                              : colors.size() == 1 ? 0
                                                   : double(i) / double(colors.size() - 1);
            double r, g, b, a;
            colors[i].resolvedColor(UITraitCollection::current()).getRed(&r, &g, &b, &a);
            cairo_pattern_add_color_stop_rgba(gradient, std::clamp(at, 0.0, 1.0), r, g, b, a);
        }
        cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, gradient);
        cairo_set_operator(cr, cairoOperator(m_state.blend));
        // Fills the whole clip, with the end colours continued beyond start and end; callers clip
        // to the area they want.
        cairo_paint_with_alpha(cr, m_state.alpha);
        cairo_pattern_destroy(gradient);
    }
    cairo_restore(cr);
}

std::shared_ptr<UIImage> CGContext::makeImage() const {
    // Only a bitmap context has pixels to copy; a drawing gives null.
    if (m_drawing || !m_bitmap.surface()) return nullptr;
    cairo_surface_flush(m_bitmap.surface());
    // A copy: the context may go on drawing.
    Bitmap copy(m_bitmap.width, m_bitmap.height);
    cairo_t* cr = cairo_create(copy.surface());
    // Copies the pixels with their alpha as they are, instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, m_bitmap.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy.surface());
    return std::make_shared<UIImage>(m_size, m_scale, std::move(copy));
}

// Null while no UIGraphicsContextScope is alive on this thread.
CGContext* UIGraphicsGetCurrentContext() {
    return currentContext;
}

// Scopes nest: each remembers the context before it and puts it back, so they must end in reverse
// order. The scope holds a plain pointer, so the context has to outlive it.
UIGraphicsContextScope::UIGraphicsContextScope(CGContext& context) : m_previous(currentContext) {
    currentContext = &context;
}
UIGraphicsContextScope::~UIGraphicsContextScope() {
    currentContext = m_previous;
}

}  // namespace UIKit
