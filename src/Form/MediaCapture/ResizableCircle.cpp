#include "Form/MediaCapture/ResizableCircle.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"

namespace plexora {

namespace {
// The holders' half plus the ellipse's own inset.
constexpr UIKit::CGFloat kCircleInset = 5;
constexpr UIKit::CGFloat kCircleMargin = ResizingHolder::side / 2 + kCircleInset;
}  // namespace

std::shared_ptr<ResizableCircle> ResizableCircle::make(UIKit::CGRect frame, ImageAnnotationType type) {
    auto mark = std::make_shared<ResizableCircle>(frame, type);
    mark->areaView()->layer().addSublayer(mark->circleLayer());
    mark->ResizableShape::configure(mark->areaView());
    return mark;
}

ResizableCircle::ResizableCircle(UIKit::CGRect frame, ImageAnnotationType type)
    : UIView(frame), ResizableShape(type, kCircleMargin) {}

ResizableCircle::~ResizableCircle() = default;

const std::shared_ptr<UIKit::UIView>& ResizableCircle::areaView() {
    if (!m_areaView) {
        m_areaView = UIKit::UIView::make();
        m_areaView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_areaView->layer().setBorderColor(color(lineColor()).withAlphaComponent(0.7));
        m_areaView->layer().setBorderWidth(rawValue(lineWidth()));
    }
    return m_areaView;
}

const std::shared_ptr<UIKit::CAShapeLayer>& ResizableCircle::circleLayer() {
    if (!m_circleLayer) {
        m_circleLayer = UIKit::CAShapeLayer::layer();
        m_circleLayer->setLineWidth(rawValue(lineWidth()));
        m_circleLayer->setFillColor(color(lineColor()).withAlphaComponent(0.2));
        m_circleLayer->setStrokeColor(color(lineColor()));
        m_circleLayer->setPath(UIKit::UIBezierPath::ovalIn(areaView()->bounds()));
    }
    return m_circleLayer;
}

void ResizableCircle::layoutSubviews() {
    UIView::layoutSubviews();
    const auto area = areaView()->bounds();
    circleLayer()->setPath(
        UIKit::UIBezierPath::ovalIn({kCircleInset, kCircleInset, area.size.width - 2 * kCircleInset,
                                     area.size.height - 2 * kCircleInset}));
}

void ResizableCircle::selectionDidChange() {
    const auto shown = color(lineColor());
    areaView()->layer().setBorderColor(isSelected() ? shown.withAlphaComponent(0.7)
                                                    : UIKit::UIColor::clear());
    circleLayer()->setFillColor(isSelected() ? shown.withAlphaComponent(0.2) : UIKit::UIColor::clear());
    for (const auto& holder : resizingHolders) holder->setHidden(!isSelected());
    tellSelection();
}

void ResizableCircle::lineColorDidChange() {
    const auto shown = color(lineColor());
    areaView()->layer().setBorderColor(shown.withAlphaComponent(0.7));
    circleLayer()->setStrokeColor(shown);
    if (isSelected()) circleLayer()->setFillColor(shown.withAlphaComponent(0.2));
}

void ResizableCircle::lineWidthDidChange() {
    circleLayer()->setLineWidth(rawValue(lineWidth()));
}

}  // namespace plexora
