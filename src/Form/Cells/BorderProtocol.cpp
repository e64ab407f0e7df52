/*
 * Draws a table cell's share of the border around a group of rows, so that neighbouring rows join
 * up. The mixin keeps one border layer and one mask layer per object, made on first use, and hands
 * both to the helper, which rebuilds the paths from the cell's current bounds. It has to run again
 * when the bounds, the row's place or the view mode changes.
 */
#include "Form/Cells/BorderProtocol.h"

#include "Form/Cells/FormColorConstants.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UITableViewCell.h"

#include "Base/RememberedCast.h"

#include <numbers>

namespace plexora {

BorderProtocol::~BorderProtocol() = default;

const std::shared_ptr<UIKit::CAShapeLayer>& BorderProtocol::maskBorder() {
    if (!m_maskBorder) m_maskBorder = BorderHelper::borderLayer();
    return m_maskBorder;
}

const std::shared_ptr<UIKit::CAShapeLayer>& BorderProtocol::maskLayer() {
    if (!m_maskLayer) m_maskLayer = std::make_shared<UIKit::CAShapeLayer>();
    return m_maskLayer;
}

void BorderProtocol::reloadBorders(MaskType maskType, FormViewMode viewMode) {
    // An object that is not also a table view cell is left alone.
    if (auto* cell = Base::rememberedCast<UIKit::UITableViewCell>(this))
        BorderHelper::reloadBorders(*cell, *maskBorder(), maskLayer(), maskType, viewMode);
}

std::shared_ptr<UIKit::CAShapeLayer> BorderHelper::borderLayer() {
    auto layer = std::make_shared<UIKit::CAShapeLayer>();
    layer->setLineWidth(1.0);
    layer->setStrokeColor(FormColorConstants::separatorColor());
    layer->setFillColor(UIKit::UIColor::clear());
    return layer;
}

void BorderHelper::reloadBorders(UIKit::UIView& cell, UIKit::CAShapeLayer& maskBorder,
                                 const std::shared_ptr<UIKit::CAShapeLayer>& maskLayer, MaskType maskType,
                                 FormViewMode viewMode) {
    const auto bounds = cell.bounds();
    const double w = bounds.origin.x + bounds.size.width;
    const double h = bounds.origin.y + bounds.size.height;
    // With r = 0 the arcs below shrink to the corner points and the corners come out square.
    const double r = viewMode == FormViewMode::regular ? 5.0 : 0.0;
    const auto shape = UIKit::UIBezierPath::roundedRect(bounds, roundedCorners(maskType), {r, r});
    maskLayer->setPath(shape);
    constexpr double pi = std::numbers::pi;
    switch (maskType) {
        case MaskType::top:
        case MaskType::topBottom:
            maskBorder.setPath(shape);
            maskBorder.setFrame(bounds);
            cell.layer().setMask(maskLayer);
            break;
        // The top edge stays open, since the row above draws that line. For bounds of 320 by 44
        // and r = 5 the path runs down to (0, 39), round to (5, 44), along to (315, 44), round to
        // (320, 39) and up to (320, 0).
        case MaskType::bottom: {
            UIKit::UIBezierPath path;
            path.move({0, 0});
            path.addLine({0, h - r});
            path.addArc({r, h - r}, r, pi, pi / 2, false);
            path.addLine({w - r, h});
            path.addArc({w - r, h - r}, r, pi / 2, 0, false);
            path.addLine({w, 0});
            maskBorder.setPath(path);
            maskBorder.setFrame(bounds);
            cell.layer().setMask(maskLayer);
            break;
        }
        case MaskType::none:
            // A middle row draws its left, bottom and right sides in regular mode; in other modes
            // it falls through to the bottom line alone.
            if (viewMode == FormViewMode::regular) {
                UIKit::UIBezierPath path;
                path.move({0, 0});
                path.addLine({0, h});
                path.addLine({w, h});
                path.addLine({w, 0});
                maskBorder.setFrame(bounds);
                maskBorder.setPath(path);
                cell.layer().setMask(nullptr);
                break;
            }
            [[fallthrough]];
        case MaskType::notNeeded: {
            UIKit::UIBezierPath path;
            path.move({0, h});
            path.addLine({w, h});
            maskBorder.setFrame(bounds);
            maskBorder.setPath(path);
            // A mask kept from an earlier place in the group would go on cutting the corners.
            cell.layer().setMask(nullptr);
            break;
        }
    }
    // Set on each call, so a layer made earlier takes up a changed separator colour.
    maskBorder.setStrokeColor(FormColorConstants::separatorColor());
    cell.setClipsToBounds(true);
}

}  // namespace plexora
