/*
 * Paints and reuses the four corner covers of a cell. Building a CornerViewConstructor prepares
 * four fresh views, then either adopts the ones already in the content view or installs the new
 * ones with their constraints. Either way all four end hidden, and showCorners reveals those the
 * row needs. The content view keeps the corner views alive, so the constructor object itself can
 * be a short-lived local, but it holds a plain reference and must not outlive the content view.
 */
#include "Parent/CornerViewConstructor.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"

#include <numbers>

namespace plexora {

using namespace UIKit;

CornerView::CornerView() : UIView(CGRect{0, 0, side, side}), m_maskLayer(CAShapeLayer::layer()) {}

CornerView::~CornerView() = default;

void CornerView::updateView(LayoutType position) {
    // The tag is how assignCornerSubview recognises the position later: topLeft is 0 and gets tag
    // 1, bottomRight is 3 and gets tag 4. Change the enum's order and that switch together.
    setTag(static_cast<long>(position) + 1);
    setBackgroundColor(ColorConstants::groupedBackground());
    // The corner point the quarter circle is drawn around, in the view's own square.
    CGPoint corner{0, 0};
    // The centre is the square's corner that points into the card. For topLeft it is (10, 10) with
    // radius 11: the outer point (0, 0) lies about 14.1 away, outside the circle, so it is
    // painted, while points near (10, 10) are not.
    switch (position) {
        case LayoutType::topLeft: corner = {side, side}; break;
        case LayoutType::topRight: corner = {0, side}; break;
        case LayoutType::bottomLeft: corner = {side, 0}; break;
        case LayoutType::bottomRight: corner = {0, 0}; break;
    }
    // The whole circle: against the clock from 0 to 6.28 the arc is a sliver,
    // and the corner would paint a square notch instead of the card's curve.
    auto path = UIBezierPath::arc(corner, side + 1, 0, 2 * std::numbers::pi, true);
    path.append(UIBezierPath::rect(CGRect{0, 0, side, side}));
    m_maskLayer->setPath(path);
    // With even-odd filling, a point in both the square and the circle counts twice and is masked
    // out; a point in the square alone counts once and stays. The circle's part beyond the square
    // has no effect, as the background ends at the view's bounds.
    m_maskLayer->setFillRule(CGPathFillRule::evenOdd);
    layer().setMask(m_maskLayer);
}

CornerViewConstructor::CornerViewConstructor(UIView& contentView)
    : m_topLeft(UIView::make<CornerView>()),
      m_topRight(UIView::make<CornerView>()),
      m_bottomLeft(UIView::make<CornerView>()),
      m_bottomRight(UIView::make<CornerView>()),
      m_contentView(contentView) {
    configureView();
}

void CornerViewConstructor::configureView() {
    const std::pair<CornerView*, CornerView::LayoutType> corners[] = {
        {m_topLeft.get(), CornerView::LayoutType::topLeft},
        {m_topRight.get(), CornerView::LayoutType::topRight},
        {m_bottomLeft.get(), CornerView::LayoutType::bottomLeft},
        {m_bottomRight.get(), CornerView::LayoutType::bottomRight},
    };
    // Runs before the lookup, so the new views carry their tags by the time they are installed and
    // a later construction can find them.
    for (const auto& [view, position] : corners) {
        view->updateView(position);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    // Adding and constraining happen on a cell's first display alone; otherwise a reused cell
    // would pile up four more views each time. When old views are found, the fresh ones are
    // dropped as the members are reassigned.
    if (!assignCornerSubview()) {
        for (const auto& view : {m_topLeft, m_topRight, m_bottomLeft, m_bottomRight}) m_contentView.addSubview(view);
        activateConstrinat(*m_topLeft, CornerSide::left, CornerEdge::top);
        activateConstrinat(*m_topRight, CornerSide::right, CornerEdge::top);
        activateConstrinat(*m_bottomLeft, CornerSide::left, CornerEdge::bottom);
        activateConstrinat(*m_bottomRight, CornerSide::right, CornerEdge::bottom);
    }
    // A reused cell may still show the corners of its previous row.
    for (const auto& view : {m_topLeft, m_topRight, m_bottomLeft, m_bottomRight}) view->setAlpha(0);
}

bool CornerViewConstructor::assignCornerSubview() {
    bool found = false;
    for (const auto& subview : m_contentView.subviews()) {
        // Checked by type before the tag, so another subview that happens to have a tag from 1 to
        // 4 isn't taken for a corner.
        auto corner = std::dynamic_pointer_cast<CornerView>(subview);
        if (!corner) continue;
        found = true;
        switch (corner->tag()) {
            case 1: m_topLeft = corner; break;
            case 2: m_topRight = corner; break;
            case 3: m_bottomLeft = corner; break;
            case 4: m_bottomRight = corner; break;
            default: break;
        }
    }
    return found;
}

void CornerViewConstructor::activateConstrinat(CornerView& view, CornerSide side, CornerEdge edge) {
    // Left and right, not leading and trailing: the corners keep their sides
    // in right-to-left layouts.
    activateConstraints({
        {side == CornerSide::left ? view.leftAnchor().constraintEqualTo(m_contentView.leftAnchor())
                                  : view.rightAnchor().constraintEqualTo(m_contentView.rightAnchor()),
         edge == CornerEdge::top ? view.topAnchor().constraintEqualTo(m_contentView.topAnchor())
                                 : view.bottomAnchor().constraintEqualTo(m_contentView.bottomAnchor())},
        sizeEqualToConstant(view, {CornerView::side, CornerView::side}),
    });
}

// In a section of 3 rows, row 0 shows the top pair, row 1 nothing and row 2 the bottom pair. In a
// section of 1, row 0 is both first and last and shows all four.
void CornerViewConstructor::showCorners(long row, long rowCount) const {
    const bool first = row == 0;
    const bool last = row == rowCount - 1;
    m_topLeft->setAlpha(first ? 1 : 0);
    m_topRight->setAlpha(first ? 1 : 0);
    m_bottomLeft->setAlpha(last ? 1 : 0);
    m_bottomRight->setAlpha(last ? 1 : 0);
}

}  // namespace plexora
