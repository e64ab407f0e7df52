#pragma once
// A pad drawn on with a finger: each drag is one stroke, drawn in black as
// it goes, over white or over a picture shown to fit. The signature pad and
// the scribbler draw on it.

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DrawingCanvasView : public UIKit::UIView {
public:
    static constexpr UIKit::CGFloat lineWidth = 3;

    DrawingCanvasView();
    ~DrawingCanvasView() override;

    using Stroke = std::vector<UIKit::CGPoint>;
    const std::vector<Stroke>& strokes() const { return m_strokes; }
    void setStrokes(std::vector<Stroke> strokes);
    void clear();
    // Shown under the strokes, fitted into the pad.
    const std::shared_ptr<UIKit::UIImage>& background() const { return m_background; }
    void setBackground(std::shared_ptr<UIKit::UIImage> picture);
    // The strokes (over the background) on white at the pad's size and the
    // screen's scale; none while nothing is drawn or the pad has no size.
    std::shared_ptr<UIKit::UIImage> image() const;

    // The strokes as data a pad takes back (setStrokes(strokesFromData)):
    // a JSON object {"strokes": [[x, y, x, y, …], …]} in the pad's points.
    RIRavaRodidirov::Bytes strokesData() const;
    // None for data that is not such an object.
    static std::optional<std::vector<Stroke>> strokesFromData(const RIRavaRodidirov::Bytes& data);

    void draw(UIKit::CGRect rect) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "DrawingCanvasView"; }

private:
    void panned(UIKit::UIGestureRecognizer& recognizer);
    void drawAll(UIKit::CGContext& context) const;

    std::vector<Stroke> m_strokes;
    std::shared_ptr<UIKit::UIImage> m_background;
};

}  // namespace plexora
