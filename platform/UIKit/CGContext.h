#pragma once
// A simple drawing context over an RGBA bitmap: fills rectangles (through
// the current transform and clip) and records every operation as text, so
// tests can read both what was drawn and how.

#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIImage;
class UIBezierPath;

// Premultiplied-free RGBA, 8 bits a channel, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    // Colour of a pixel (pixel coordinates); clear outside.
    UIColor pixel(int x, int y) const;
    std::uint8_t alphaAt(int x, int y) const;
};

enum class CGBlendMode { normal = 0, clear = 16, copy = 17, sourceIn = 18, sourceOut = 19, destinationIn = 22 };
enum class CGLineCap { butt, round, square };

class CGContext {
public:
    // A bitmap of size*scale pixels; user space is in points.
    CGContext(CGSize size, double scale, bool opaque = false);
    ~CGContext();

    CGSize size() const { return m_size; }
    double scale() const { return m_scale; }
    const Bitmap& bitmap() const { return m_bitmap; }
    // Every drawing call, in order, e.g. "fill (0, 0, 10, 10) #FF0000FF".
    const std::vector<std::string>& operations() const { return m_ops; }

    void saveGState();
    void restoreGState();
    void translateBy(CGFloat x, CGFloat y);
    void scaleBy(CGFloat sx, CGFloat sy);
    void rotate(CGFloat radians);
    void concatenate(const CGAffineTransform& transform);
    CGAffineTransform ctm() const { return m_state.ctm; }
    void clip(const CGRect& rect);

    void setFillColor(const UIColor& color);
    void setStrokeColor(const UIColor& color);
    void setLineWidth(CGFloat width);
    void setLineCap(CGLineCap cap);
    void setAlpha(double alpha);
    double alpha() const { return m_state.alpha; }
    void setBlendMode(CGBlendMode mode);

    void fill(const CGRect& rect);
    void clear(const CGRect& rect);
    void stroke(const CGRect& rect);
    void fillEllipse(const CGRect& rect);
    void fillPath(const UIBezierPath& path);
    void strokePath(const UIBezierPath& path);
    // Draws the image's pixels scaled into rect (nearest neighbour); images
    // without pixels fill nothing.
    void draw(const UIImage& image, const CGRect& rect);
    void drawText(const std::string& text, CGPoint at);
    void record(std::string operation);

    // An image of what has been drawn so far.
    std::shared_ptr<UIImage> makeImage() const;

private:
    struct State {
        CGAffineTransform ctm;
        CGRect clip;
        UIColor fill = UIColor::black();
        UIColor stroke = UIColor::black();
        CGFloat lineWidth = 1;
        CGLineCap lineCap = CGLineCap::butt;
        double alpha = 1;
        CGBlendMode blend = CGBlendMode::normal;
    };
    void paint(const CGRect& rect, const UIColor& color, const std::function<bool(CGPoint)>& inside = nullptr);
    void blend(int x, int y, double r, double g, double b, double a);

    CGSize m_size;
    double m_scale;
    Bitmap m_bitmap;
    State m_state;
    std::vector<State> m_stack;
    std::vector<std::string> m_ops;
};

}  // namespace UIKit
