/*
 * Builds the views for a card's drag and hands them to the caller without keeping a reference. The
 * floating view has only a background and a shadow, while the drop frame is a dashed shape layer
 * with a centred label over it.
 */
#include "Kanban/ViewHelpers/KanbanViewFactory.h"

#include "Extensions/UIView+Layout.h"
#include "Kanban/ViewHelpers/KanbanColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

std::shared_ptr<UIView> KanbanViewFactory::panningView(CGRect rect, const std::optional<UIColor>& cellBG) {
    auto view = std::make_shared<UIView>(rect);
    view->setBackgroundColor(cellBG);
    // The shadow falls outside the bounds, so clipping this layer to them would cut it off.
    auto& layer = view->layer();
    layer.setShadowColor(KanbanColorConstants::panningViewShadowColor());
    layer.setShadowOpacity(0.1f);
    layer.setShadowRadius(4.0);
    layer.setShadowOffset({0, 2});
    return view;
}

std::shared_ptr<UIView> KanbanViewFactory::viewWithDottedBorder(CGRect rect) {
    auto view = std::make_shared<UIView>(rect);
    // A layer's own border can't be dashed, so a shape layer draws both the line and the fill.
    auto border = std::make_shared<CAShapeLayer>();
    border->setStrokeColor(KanbanColorConstants::dropViewBorderColor());
    border->setFillColor(KanbanColorConstants::dropViewBackgroundColor());
    border->setLineDashPattern({3, 3});
    const CGRect frame{0.1, 0, rect.width() - 0.4, rect.height()};
    border->setFrame(frame);
    // The path is in the layer's own coordinates, so the 0.1 offset counts twice. For a rect 280
    // wide the line runs from 0.2 to 279.8, the same distance from both sides.
    border->setPath(UIBezierPath::rect(frame));
    // Added before the label, so that the fill lies under the text.
    view->layer().addSublayer(border);

    auto label = std::make_shared<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setText(KQLocalizedString("kanban.label.drophere"));
    label->setTextAlignment(NSTextAlignment::center);
    label->setFont(FontManager::shared().customFont(13, UIFontWeight::regular));
    label->setTextColor(KanbanColorConstants::dropViewTextLabel());
    view->addSubview(label);
    activateConstraints({centersEqual(*label, *view)});
    return view;
}

}  // namespace plexora
