/*
 * Adds two kinds of layer to CALayer, one painting a path and one a gradient, each through its
 * override of renderContents. The setters just store values, with strokeStart and strokeEnd
 * clamped, and those values are read when the layer is rendered. They don't mark the layer as
 * needing display.
 */
#pragma once
// A layer that draws a path, with stroke, fill and the stroked portion.

#include "UIKit/CALayer.h"

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

enum class CAShapeLayerLineCap { butt, round, square };
enum class CAShapeLayerLineJoin { miter, round, bevel };
// Declared without its cases so this header needn't include their definition; a scoped enum has a
// known size (int) even so.
enum class CGPathFillRule;

// The part of a path between two fractions of its length (strokeStart and
// strokeEnd); arcs stay arcs, curves become lines.
UIBezierPath trimmedPath(const UIBezierPath& path, CGFloat start, CGFloat end);

class CAShapeLayer : public CALayer {
public:
    static std::shared_ptr<CAShapeLayer> layer();
    CAShapeLayer();
    ~CAShapeLayer() override;

    const std::shared_ptr<const UIBezierPath>& path() const { return m_path; }
    // The layer shares this object; null leaves just what CALayer draws.
    void setPath(std::shared_ptr<const UIBezierPath> path) { m_path = std::move(path); }
    void setPath(const UIBezierPath& path);
    const std::optional<UIColor>& strokeColor() const { return m_strokeColor; }
    void setStrokeColor(std::optional<UIColor> color) { m_strokeColor = std::move(color); }
    const std::optional<UIColor>& fillColor() const { return m_fillColor; }
    void setFillColor(std::optional<UIColor> color) { m_fillColor = std::move(color); }
    CGFloat lineWidth() const { return m_lineWidth; }
    // Zero or less turns the stroke off.
    void setLineWidth(CGFloat width) { m_lineWidth = width; }
    // Clamped to 0…1.
    CGFloat strokeStart() const { return m_strokeStart; }
    void setStrokeStart(CGFloat value);
    CGFloat strokeEnd() const { return m_strokeEnd; }
    void setStrokeEnd(CGFloat value);
    CAShapeLayerLineCap lineCap() const { return m_lineCap; }
    void setLineCap(CAShapeLayerLineCap cap) { m_lineCap = cap; }
    CAShapeLayerLineJoin lineJoin() const { return m_lineJoin; }
    void setLineJoin(CAShapeLayerLineJoin join) { m_lineJoin = join; }
    const std::vector<double>& lineDashPattern() const { return m_dashPattern; }
    void setLineDashPattern(std::vector<double> pattern) { m_dashPattern = std::move(pattern); }
    CGFloat lineDashPhase() const { return m_dashPhase; }
    void setLineDashPhase(CGFloat phase) { m_dashPhase = phase; }
    CGPathFillRule fillRule() const { return m_fillRule; }
    void setFillRule(CGPathFillRule rule) { m_fillRule = rule; }

    std::string className() const override;

protected:
    void renderContents(CGContext& context) const override;

private:
    std::shared_ptr<const UIBezierPath> m_path;
    // Empty means no stroke, which is the default, while the fill below starts as black: a pure
    // outline needs the fill set to empty.
    std::optional<UIColor> m_strokeColor;
    std::optional<UIColor> m_fillColor = UIColor::black();
    CGFloat m_lineWidth = 1;
    CGFloat m_strokeStart = 0;
    CGFloat m_strokeEnd = 1;
    CAShapeLayerLineCap m_lineCap = CAShapeLayerLineCap::butt;
    CAShapeLayerLineJoin m_lineJoin = CAShapeLayerLineJoin::miter;
    std::vector<double> m_dashPattern;
    CGFloat m_dashPhase = 0;
    CGPathFillRule m_fillRule{};  // winding
};

// A layer filled with a linear gradient; drawn with its first colour.
class CAGradientLayer : public CALayer {
public:
    static std::shared_ptr<CAGradientLayer> layer();
    CAGradientLayer();
    ~CAGradientLayer() override;
    std::vector<UIColor> colors;
    // Matched to colors by index, from 0 to 1; a colour without an entry takes its place in an
    // even spread.
    std::vector<double> locations;
    // Points are fractions of the bounds, so the default runs from the middle of the top edge to
    // the middle of the bottom.
    CGPoint startPoint{0.5, 0};
    CGPoint endPoint{0.5, 1};
    std::string className() const override;

protected:
    void renderContents(CGContext& context) const override;
};

}  // namespace UIKit
