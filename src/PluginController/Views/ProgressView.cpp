/*
 * Draws progress as a stroked line over a rounded track, using two nested shape layers. Layout
 * rebuilds both paths from the current bounds, while rectProgress only moves the end of the
 * stroke.
 */
#include "PluginController/Views/ProgressView.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIBezierPath.h"

#include <algorithm>

namespace plexora {

ProgressView::ProgressView()
    : m_progressLayer(UIKit::CAShapeLayer::layer()), m_staticLayer(UIKit::CAShapeLayer::layer()) {}

ProgressView::~ProgressView() = default;

std::string ProgressView::className() const { return "ProgressView"; }

void ProgressView::layoutSubviews() {
    UIView::layoutSubviews();
    auto track = UIKit::UIBezierPath::roundedRect(bounds(), m_viewCornerRadius);
    track.close();
    m_staticLayer->setPath(track);
    m_staticLayer->setFillColor(UIKit::UIColor::red());
    // Adding a layer that is already a child moves it to the front rather than duplicating it, so
    // repeated layout passes are harmless.
    layer().addSublayer(m_staticLayer);

    const UIKit::CGFloat middle = bounds().size.height / 2;
    UIKit::UIBezierPath line;
    // In bounds of 200 by 10 the line runs from (0, 5) to (200, 5), and a progress of 0.25 strokes
    // its first 50 points.
    line.move({0, middle});
    line.addLine({bounds().size.width, middle});
    m_progressLayer->setPath(line);
    m_progressLayer->setLineCap(UIKit::CAShapeLayerLineCap::butt);
    m_progressLayer->setCornerRadius(m_viewCornerRadius);
    m_progressLayer->setFillColor(UIKit::UIColor::clear());
    m_progressLayer->setStrokeColor(tintColor());
    m_progressLayer->setLineWidth(5);
    m_progressLayer->setStrokeStart(0);
    // The drawn fraction survives a layout pass.
    m_progressLayer->setStrokeEnd(m_progress);
    m_staticLayer->addSublayer(m_progressLayer);
}

// Takes a step, not a total: 0.4 and then 0.3 give 0.7, a further 0.5 stops at 1, and a negative
// step moves the line back.
void ProgressView::rectProgress(float incremented) {
    m_progress = std::clamp(m_progress + incremented, 0.0f, 1.0f);
    m_progressLayer->setStrokeEnd(m_progress);
}

}  // namespace plexora
