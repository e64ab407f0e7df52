/*
 * Strips constraints from a view tree and draws borders on chosen sides of a view. When all four
 * sides are wanted, setBorder() uses the layer's own border; otherwise it adds one thin subview a
 * side. Each line is tagged with its side's number, so a repeated call replaces it instead of
 * stacking a second. Tags 1 to 4 are therefore taken below a view with such lines.
 */
#include "OML/OMLPageViews/UIView+PageLayout.h"

#include "Extensions/UIView+Layout.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIView.h"

#include <array>

namespace plexora {

void clearConstraints(UIKit::UIView& view) {
    // Goes down to the subviews first. Only constraints held by this view and its descendants go;
    // those held by a view above stay.
    for (const auto& subview : view.subviews()) clearConstraints(*subview);
    view.removeConstraints(view.constraints());
}

namespace {

enum class BorderSide { top = 1, right = 2, bottom = 3, left = 4 };

void addBorderLine(UIKit::UIView& view, BorderSide side, UIKit::CGFloat width, const UIKit::UIColor& color) {
    // The tag search starts at the view itself, so a view that carries the same tag must not
    // remove itself.
    if (auto* old = view.viewWithTag(long(side)); old && old != &view) old->removeFromSuperview();
    auto line = UIKit::UIView::make();
    line->setTag(long(side));
    line->setBackgroundColor(color);
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added before any constraint is activated, as anchors can only be tied within one hierarchy.
    view.addSubview(line);
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> constraints;
    switch (side) {
        case BorderSide::top:
        case BorderSide::bottom:
            constraints = joinedConstraints(
                {horizontalEdgesEqual(*line, view),
                 {side == BorderSide::top ? line->topAnchor().constraintEqualTo(view.topAnchor())
                                          : line->bottomAnchor().constraintEqualTo(view.bottomAnchor()),
                  line->heightAnchor().constraintEqualToConstant(width)}});
            break;
        case BorderSide::left:
        case BorderSide::right:
            constraints = joinedConstraints(
                {{side == BorderSide::left ? line->leadingAnchor().constraintEqualTo(view.leadingAnchor())
                                           : line->trailingAnchor().constraintEqualTo(view.trailingAnchor())},
                 verticalEdgesEqual(*line, view),
                 {line->widthAnchor().constraintEqualToConstant(width)}});
            break;
    }
    UIKit::NSLayoutConstraint::activate(constraints);
}

}  // namespace

void setBorder(UIKit::UIView& view, UIKit::UIEdgeInsets insets, UIKit::CGFloat borderWidth,
               const UIKit::UIColor& borderColor) {
    if (insets.top > 0 && insets.left > 0 && insets.bottom > 0 && insets.right > 0) {
        view.layer().setBorderWidth(borderWidth);
        view.layer().setBorderColor(borderColor);
        return;
    }
    if (insets.top > 0) addBorderLine(view, BorderSide::top, borderWidth, borderColor);
    if (insets.bottom > 0) addBorderLine(view, BorderSide::bottom, borderWidth, borderColor);
    if (insets.left > 0) addBorderLine(view, BorderSide::left, borderWidth, borderColor);
    if (insets.right > 0) addBorderLine(view, BorderSide::right, borderWidth, borderColor);
}

}  // namespace plexora
