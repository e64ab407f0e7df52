// The display pass: views that draw themselves record their draw(_:) into
// their layer, to be painted when the layer renders.
#include "UIKit/UIView.h"

#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/SubviewSnapshot.h"
#include "UIKit/UICurrentTraits.h"
#include "UIKit/WalkedTraits.h"

namespace UIKit {

void UIView::draw(CGRect) {}

void UIView::renderContent(CGContext&) const {}

bool UIView::displayIfNeeded() {
    if (isHidden()) return false;
    bool drew = false;
    const detail::WalkedTraits walked(*this, m_isWindow);
    if (m_needsDisplay) {
        m_needsDisplay = false;
        const CGRect rect = bounds();
        std::shared_ptr<CGDrawing> drawing;
        // An empty view has nothing to draw into.
        if (rect.size.width > 0 && rect.size.height > 0) {
            drawing = std::make_shared<CGDrawing>();
            CGContext context(drawing);
            UIGraphicsContextScope current(context);
            const UICurrentTraitsScope drawnIn(walked.traits());
            draw(rect);
            drew = true;
        }
        if (drawing && drawing->isEmpty()) drawing.reset();
        if (drawing || m_layer->m_timing) m_layer->m_timing.own().drawing = std::move(drawing);
    }
    // Only the branches holding a view that needs display are walked; a
    // hidden view keeps its marks and marks the way to it again when shown.
    if (!m_displayBelow) return drew;
    m_displayBelow = false;
    // draw(_:) may add or remove views: walk a copy.
    for (const auto& sub : detail::SubviewSnapshot(m_subviews)) {
        if (sub->m_needsDisplay || sub->m_displayBelow) drew = sub->displayIfNeeded() || drew;
    }
    return drew;
}

}  // namespace UIKit
