#include "Form/MediaCapture/ResizableArrow.h"

#include "Extensions/UIBezierPath+Arrow.h"
#include "Utilities/Translator.h"

#include "UIKit/UIBezierPath.h"

#include <cmath>

namespace plexora {

std::shared_ptr<ResizableArrow> ResizableArrow::make(UIKit::CGRect frame) {
    auto mark = std::make_shared<ResizableArrow>(frame);
    mark->configure();
    return mark;
}

ResizableArrow::ResizableArrow(UIKit::CGRect frame)
    : UIView(frame), ResizableLine(ImageAnnotationType::lines(Line::arrow)) {
    // A drawn mark a person drags: a screen reader names it.
    setAccessibilityLabel(KQLocalizedString("ui.label.arrow"));
}

ResizableArrow::~ResizableArrow() = default;

void ResizableArrow::layoutSubviews() {
    UIView::layoutSubviews();
    configureLine();
}

UIKit::UIBezierPath ResizableArrow::linePath(UIKit::CGPoint start, UIKit::CGPoint end) const {
    UIKit::UIBezierPath path;
    addArrow(path, start, end, 20, M_PI / 8);
    return path;
}

}  // namespace plexora
