#include "Form/MediaCapture/ResizableSquare.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"

namespace plexora {

namespace {
constexpr UIKit::CGFloat kSquareMargin = ResizingHolder::side / 2;
}

std::shared_ptr<ResizableSquare> ResizableSquare::make(UIKit::CGRect frame, ImageAnnotationType type) {
    auto mark = std::make_shared<ResizableSquare>(frame, type);
    mark->ResizableShape::configure(mark->areaView());
    return mark;
}

ResizableSquare::ResizableSquare(UIKit::CGRect frame, ImageAnnotationType type)
    : UIView(frame), ResizableShape(type, kSquareMargin) {}

ResizableSquare::~ResizableSquare() = default;

const std::shared_ptr<UIKit::UIView>& ResizableSquare::areaView() {
    if (!m_areaView) {
        m_areaView = UIKit::UIView::make();
        m_areaView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_areaView->layer().setBorderColor(color(lineColor()));
        m_areaView->layer().setBorderWidth(rawValue(lineWidth()));
        m_areaView->setBackgroundColor(color(lineColor()).withAlphaComponent(0.2));
    }
    return m_areaView;
}

void ResizableSquare::selectionDidChange() {
    areaView()->setBackgroundColor(isSelected() ? color(lineColor()).withAlphaComponent(0.2)
                                                : UIKit::UIColor::clear());
    for (const auto& holder : resizingHolders) holder->setHidden(!isSelected());
    tellSelection();
}

void ResizableSquare::lineColorDidChange() {
    areaView()->layer().setBorderColor(color(lineColor()));
    if (isSelected()) areaView()->setBackgroundColor(color(lineColor()).withAlphaComponent(0.2));
}

void ResizableSquare::lineWidthDidChange() {
    areaView()->layer().setBorderWidth(rawValue(lineWidth()));
}

}  // namespace plexora
