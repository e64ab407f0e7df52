#include "PluginController/Views/CircularProgressView.h"

#include "Constants/HelperColorConstants.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIBezierPath.h"

#include <algorithm>
#include <numbers>

namespace plexora {

namespace {

constexpr UIKit::CGFloat ringWidth = 5;
const char* const progressKey = "progress";

std::shared_ptr<UIKit::CAShapeLayer> ring() {
    auto layer = UIKit::CAShapeLayer::layer();
    layer->setFillColor(UIKit::UIColor::clear());
    layer->setLineWidth(ringWidth);
    layer->setLineCap(UIKit::CAShapeLayerLineCap::round);
    return layer;
}

}  // namespace

CircularProgressViewDelegate::~CircularProgressViewDelegate() = default;

CircularProgressView::CircularProgressView() {
    m_staticRingLayer = ring();
    m_staticRingLayer->setStrokeColor(HelperColorConstants::actionLoadingInnerRingColor());
    m_progressRingLayer = ring();
    layer().addSublayer(m_staticRingLayer);
    layer().addSublayer(m_progressRingLayer);
}

CircularProgressView::~CircularProgressView() = default;

std::string CircularProgressView::className() const { return "CircularProgressView"; }

void CircularProgressView::layoutSubviews() {
    UIView::layoutSubviews();
    const UIKit::CGFloat s = std::min(bounds().size.width, bounds().size.height);
    const UIKit::CGPoint centre{s / 2, s / 2};
    const UIKit::CGRect layerBounds{0, 0, frame().size.width, frame().size.height};
    const UIKit::CGFloat radius = s / 2 - ringWidth / 2;
    m_staticRingLayer->setPath(UIKit::UIBezierPath::arc(centre, radius, 0, 2 * std::numbers::pi, true));
    m_staticRingLayer->setBounds(layerBounds);
    m_staticRingLayer->setPosition(centre);
    m_progressRingLayer->setPath(
        UIKit::UIBezierPath::arc(centre, radius, -std::numbers::pi / 2, 3 * std::numbers::pi / 2, true));
    m_progressRingLayer->setStrokeColor(tintColor());
    m_progressRingLayer->setStrokeStart(0);
    // The drawn fraction survives a layout pass (a rotation).
    m_progressRingLayer->setStrokeEnd(m_progress);
    m_progressRingLayer->setBounds(layerBounds);
    m_progressRingLayer->setPosition(centre);
}

void CircularProgressView::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIView::traitCollectionDidChange(previous);
    if (!previous || previous->userInterfaceStyle != traitCollection().userInterfaceStyle) {
        m_staticRingLayer->setStrokeColor(HelperColorConstants::actionLoadingInnerRingColor());
    }
}

void CircularProgressView::setProgress(float progress, bool animated) {
    const float from = m_progress;
    m_progress = std::clamp(progress, 0.0f, 1.0f);
    m_progressRingLayer->removeAnimation(progressKey);
    m_progressRingLayer->setStrokeEnd(m_progress);
    if (!animated) {
        notifyIfComplete();
        return;
    }
    UIKit::CABasicAnimation fill("strokeEnd");
    fill.fromValue = double(from);
    fill.toValue = double(m_progress);
    fill.setDuration(0.3);
    fill.setDelegate(sharedAs<CircularProgressView>());
    m_progressRingLayer->add(fill, progressKey);
}

void CircularProgressView::resetProgress() {
    m_progressRingLayer->removeAnimation(progressKey);
    m_progress = 0;
    m_progressRingLayer->setStrokeEnd(0);
}

void CircularProgressView::animationDidStop(const UIKit::CAAnimation&, bool finished) {
    if (finished) notifyIfComplete();
}

void CircularProgressView::notifyIfComplete() {
    if (m_progress < 1) return;
    if (auto listener = delegate()) listener->progressLoadingCompleted();
}

}  // namespace plexora
