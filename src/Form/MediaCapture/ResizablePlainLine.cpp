#include "Form/MediaCapture/ResizablePlainLine.h"

#include "UIKit/UIBezierPath.h"

namespace plexora {

std::shared_ptr<ResizablePlainLine> ResizablePlainLine::make(UIKit::CGRect frame) {
    auto mark = std::make_shared<ResizablePlainLine>(frame);
    mark->configure();
    return mark;
}

ResizablePlainLine::ResizablePlainLine(UIKit::CGRect frame)
    : UIView(frame), ResizableLine(ImageAnnotationType::lines(Line::plain)) {}

ResizablePlainLine::~ResizablePlainLine() = default;

void ResizablePlainLine::layoutSubviews() {
    UIView::layoutSubviews();
    configureLine();
}

UIKit::UIBezierPath ResizablePlainLine::linePath(UIKit::CGPoint start, UIKit::CGPoint end) const {
    UIKit::UIBezierPath path;
    path.move(start);
    path.addLine(end);
    return path;
}

}  // namespace plexora
