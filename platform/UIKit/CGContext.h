#pragma once
// A drawing context over cairo: paths, fills, strokes, clips, transforms,
// blend modes, images and text (through Pango), into a bitmap or into a
// recording that a view's draw(_:) leaves for the renderer to replay. Every
// drawing call is also kept as text, so tests can read what was drawn and how.

#include "Foundation/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace UIKit {

class UIImage;
class UIBezierPath;

// Pixels, 8 bits a channel, rows top to bottom (a cairo image surface,
// shared by copies: images are never drawn into once made).
class Bitmap {
public:
    Bitmap();
    // Transparent pixels.
    Bitmap(int width, int height);
    // Takes over a reference to an image surface.
    explicit Bitmap(cairo_surface_t* surface);
    ~Bitmap();
    Bitmap(const Bitmap&);
    Bitmap& operator=(const Bitmap&);

    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    // Colour of a pixel (pixel coordinates), not premultiplied; clear outside.
    UIColor pixel(int x, int y) const;
    std::uint8_t alphaAt(int x, int y) const;
    // PNG bytes; none for an empty bitmap.
    std::optional<Foundation::Data> pngData() const;
    // Writes a PNG file; false when it cannot be written.
    bool writePNG(const std::string& path) const;

    cairo_surface_t* surface() const { return m_surface.get(); }

private:
    std::shared_ptr<cairo_surface_t> m_surface;
};

enum class CGBlendMode {
    normal = 0,
    clear = 16,
    copy = 17,
    sourceIn = 18,
    sourceOut = 19,
    destinationIn = 22
};
enum class CGLineCap { butt, round, square };
enum class CGLineJoin { miter, round, bevel };
enum class CGPathFillRule { winding, evenOdd };

// How a block of text sits in its rectangle.
struct CGTextOptions {
    NSTextAlignment alignment = NSTextAlignment::left;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
    int numberOfLines = 0;  // 0: as many as fit
    // Centred vertically in the rectangle (labels) instead of from its top.
    bool centreVertically = false;
    // False when the text's own layout found it fits: glyphs wider than the
    // layout's measure then run past the rectangle rather than being cut.
    bool truncates = true;
};

// A shadow cast by a transparency layer: its coverage blurred over `blur`
// points (the deviation of the blur), moved by `offset`, in `color`.
struct CGShadow {
    UIColor color = UIColor::black();
    CGSize offset;
    CGFloat blur = 0;
};

// What a view's draw(_:) drew, kept as commands; replayed by the renderer.
class CGDrawing {
public:
    CGDrawing();
    ~CGDrawing();
    CGDrawing(const CGDrawing&) = delete;
    CGDrawing& operator=(const CGDrawing&) = delete;

    bool isEmpty() const { return m_operations.empty(); }
    const std::vector<std::string>& operations() const { return m_operations; }

private:
    friend class CGContext;
    cairo_surface_t* m_recording = nullptr;
    std::vector<std::string> m_operations;
};

class CGContext {
public:
    // A bitmap of size*scale pixels; user space is in points.
    CGContext(CGSize size, double scale, bool opaque = false);
    // Records into `drawing`; nothing is made until something is drawn, so
    // a draw(_:) that draws nothing costs nothing.
    explicit CGContext(std::shared_ptr<CGDrawing> drawing);
    ~CGContext();
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    CGSize size() const { return m_size; }
    double scale() const { return m_scale; }
    // The pixels so far (empty for a recording context).
    const Bitmap& bitmap() const;
    // Every drawing call, in order, e.g. "fill (0, 0, 10, 10) #FF0000FF".
    const std::vector<std::string>& operations() const { return m_ops; }

    // --- State
    void saveGState();
    void restoreGState();
    void translateBy(CGFloat x, CGFloat y);
    void scaleBy(CGFloat sx, CGFloat sy);
    void rotate(CGFloat radians);
    void concatenate(const CGAffineTransform& transform);
    CGAffineTransform ctm() const { return m_state.ctm; }
    void clip(const CGRect& rect);
    void clip(const UIBezierPath& path, CGPathFillRule rule = CGPathFillRule::winding);

    void setFillColor(const UIColor& color);
    void setStrokeColor(const UIColor& color);
    void setLineWidth(CGFloat width);
    void setLineCap(CGLineCap cap);
    void setLineJoin(CGLineJoin join);
    void setMiterLimit(CGFloat limit);
    // An empty pattern draws solid lines.
    void setLineDash(CGFloat phase, std::vector<CGFloat> lengths);
    void setAlpha(double alpha);
    double alpha() const { return m_state.alpha; }
    void setBlendMode(CGBlendMode mode);

    // --- Drawing
    void fill(const CGRect& rect);
    void clear(const CGRect& rect);
    void stroke(const CGRect& rect);
    void fillEllipse(const CGRect& rect);
    void strokeEllipse(const CGRect& rect);
    // By the path's own fill rule (usesEvenOddFillRule).
    void fillPath(const UIBezierPath& path);
    void fillPath(const UIBezierPath& path, CGPathFillRule rule);
    void strokePath(const UIBezierPath& path);
    // The image's pixels scaled into rect (smoothed); images without pixels
    // draw nothing.
    void draw(const UIImage& image, const CGRect& rect);
    // The image at its own size, repeated over rect from its top left (a
    // pattern colour's fill).
    void drawTiled(const UIImage& image, const CGRect& rect);
    // The image's coverage filled with a colour (template images).
    void draw(const UIImage& image, const CGRect& rect, const UIColor& tint);
    // Text in the 17-point system font and the fill colour, its first line's
    // top at `at`.
    void drawText(const std::string& text, CGPoint at);
    // Attributed text laid out in rect; runs without a font or colour take
    // the system font and the fill colour.
    void drawText(const NSAttributedString& text, const CGRect& rect, const CGTextOptions& options = {});
    // What a view's draw(_:) recorded, in the current space.
    void draw(const CGDrawing& drawing);
    // Draws what follows into a group composited at the end with `alpha`
    // (and through `mask`'s coverage when ended with one).
    void beginTransparencyLayer();
    void endTransparencyLayer(double alpha = 1);
    // Ends the open transparency layer and draws its shadow under it; the
    // second form draws the shadow alone (a shape that only casts one).
    void endTransparencyLayerWithShadow(const CGShadow& shadow);
    void endTransparencyLayerAsShadow(const CGShadow& shadow);
    // Ends the open transparency layer as the picture to show and starts
    // drawing its mask; endMask shows the picture where the mask is opaque.
    void beginMask();
    void endMask(double alpha = 1);
    // A linear gradient over the whole clip, padded beyond its ends.
    void drawLinearGradient(const std::vector<UIColor>& colors, const std::vector<double>& locations,
                            CGPoint start, CGPoint end);
    void record(std::string operation);

    // An image of what has been drawn so far (null for a recording context).
    std::shared_ptr<UIImage> makeImage() const;

private:
    struct Clip;
    struct State {
        CGAffineTransform ctm;
        UIColor fill = UIColor::black();
        UIColor stroke = UIColor::black();
        CGFloat lineWidth = 1;
        CGLineCap lineCap = CGLineCap::butt;
        CGLineJoin lineJoin = CGLineJoin::miter;
        CGFloat miterLimit = 10;
        CGFloat dashPhase = 0;
        std::vector<CGFloat> dashes;
        double alpha = 1;
        CGBlendMode blend = CGBlendMode::normal;
        std::size_t clipDepth = 0;
    };
    enum class Paint { fill, stroke };

    // The cairo context, made on first use for a recording; null when the
    // current transform cannot draw.
    cairo_t* target();
    bool applyTransform(cairo_t* cr) const;
    void applyClip(cairo_t* cr, const Clip& clip) const;
    void paintPath(const UIBezierPath& path, Paint paint, CGPathFillRule rule);
    void paintRect(const CGRect& rect, Paint paint);
    void setSource(cairo_t* cr, const UIColor& color) const;
    void setLineState(cairo_t* cr) const;
    void endTransparencyLayerCasting(const CGShadow& shadow, bool showLayer);

    CGSize m_size;
    double m_scale = 1;
    Bitmap m_bitmap;
    std::shared_ptr<CGDrawing> m_drawing;
    cairo_t* m_cr = nullptr;
    State m_state;
    std::vector<State> m_stack;
    std::vector<Clip> m_clips;
    int m_groups = 0;
    // Pictures waiting for their masks.
    std::vector<void*> m_masked;
    std::vector<std::string> m_ops;
};

// The context draw(_:) and the image renderer draw into; null outside them.
CGContext* UIGraphicsGetCurrentContext();
// Makes `context` current for the life of the scope.
class UIGraphicsContextScope {
public:
    explicit UIGraphicsContextScope(CGContext& context);
    ~UIGraphicsContextScope();
    UIGraphicsContextScope(const UIGraphicsContextScope&) = delete;
    UIGraphicsContextScope& operator=(const UIGraphicsContextScope&) = delete;

private:
    CGContext* m_previous;
};

}  // namespace UIKit
