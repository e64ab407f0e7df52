/*
 * Shows one record choice as a two-column row and draws its part of a card that can span several
 * rows. The constructor builds the views, reload fills them and stores the delegate, and
 * reloadBorders shapes the outline and mask for the row's place in the card. Those paths are fixed
 * coordinates, so layoutSubviews draws them again at each layout, using the last mask type and the
 * view mode asked from the delegate.
 */
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "TableModel/CRMRecordRowViews.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

#include <numbers>

namespace plexora {

using UIKit::CGFloat;
using UIKit::NSLayoutConstraint;

CRMChoiceRecordCellDelegate::~CRMChoiceRecordCellDelegate() = default;

CRMChoiceRecordCell::CRMChoiceRecordCell(UIKit::UITableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : UIKit::UITableViewCell(style, reuseIdentifier),
      m_maskBorder(BorderHelper::borderLayer()),
      m_maskLayer(std::make_shared<UIKit::CAShapeLayer>()) {
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    auto& content = contentView();
    auto row = CRMRecordRowViews::make(content, FormCRMColorConstants::summaryDisplayLabelColor(),
                                       FormCRMColorConstants::summaryDisplayBackgroundColor());
    m_leftLabel = row.leftLabel;
    m_leftBackground = row.leftBackground;
    m_rightTextView = row.rightTextView;
    // A vertical line between the columns.
    m_separator = UIKit::UIView::make(UIKit::CGRect{});
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator->setBackgroundColor(FormColorConstants::separatorColor());
    // Must be in the content view before its constraints to the left background are activated.
    content.addSubview(m_separator);
    activateConstraints(
        {{m_separator->widthAnchor().constraintEqualToConstant(0.5)},
         verticalEdgesEqual(*m_separator, content),
         {m_separator->trailingAnchor().constraintEqualTo(m_leftBackground->trailingAnchor())}});
    // The border goes on the cell's own layer, beside the content view's, so the mask put on the
    // content view doesn't cut into the stroke.
    layer().addSublayer(m_maskBorder);
}

CRMChoiceRecordCell::~CRMChoiceRecordCell() = default;

UIKit::UIFont CRMChoiceRecordCell::rowFont() {
    return CRMRecordRowViews::font();
}

FormViewMode CRMChoiceRecordCell::viewMode() const {
    auto owner = m_delegate.lock();
    // Without a living delegate the cell draws itself as regular, with rounded corners and the
    // column line.
    return owner ? owner->viewMode() : FormViewMode::regular;
}

void CRMChoiceRecordCell::reload(const RIRavaRodidirov::Choice& choice,
                                 std::weak_ptr<CRMChoiceRecordCellDelegate> delegate) {
    m_delegate = std::move(delegate);
    // A temporary wrapper around this cell's own views, so the shared row code can fill them.
    CRMRecordRowViews{m_leftLabel, m_leftBackground, m_rightTextView}.reload(choice);
    // The direction comes from the app-wide appearance setting and not from this cell, and both
    // columns are then aligned to the same side.
    const bool rightToLeft =
        UIKit::UIView::userInterfaceLayoutDirection(UIKit::UIView::appearance().semanticContentAttribute()) ==
        UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
    const auto alignment = rightToLeft ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left;
    m_leftLabel->setTextAlignment(alignment);
    m_rightTextView->setTextAlignment(alignment);
}

void CRMChoiceRecordCell::layoutSubviews() {
    // The base class goes first, because it sizes the content view whose bounds the borders are
    // measured from.
    UIKit::UITableViewCell::layoutSubviews();
    reloadBorders(m_maskType, viewMode());
}

void CRMChoiceRecordCell::reloadBorders(MaskType maskType, FormViewMode mode) {
    // Kept so that the next layout pass can draw the same borders again.
    m_maskType = maskType;
    constexpr double pi = std::numbers::pi;
    // A radius of 0 in compact mode turns the arcs below into plain corners.
    const CGFloat r = mode == FormViewMode::regular ? 5 : 0;
    const auto bounds = contentView().bounds();
    // The card stands 10 in from each side.
    const UIKit::CGRect card{bounds.origin.x + 10, bounds.origin.y, bounds.size.width - 20,
                             bounds.size.height};
    // For a content view 320 wide, the card's edges are at 10 and 310.
    const CGFloat left = card.origin.x;
    const CGFloat right = card.origin.x + card.size.width;
    const CGFloat top = card.origin.y;
    const CGFloat bottom = card.origin.y + card.size.height;
    const auto shape = UIKit::UIBezierPath::roundedRect(card, roundedCorners(maskType), {r, r});
    m_maskLayer->setPath(shape);
    UIKit::UIBezierPath outline;
    switch (maskType) {
        case MaskType::top:
        case MaskType::topBottom:
            // The closed shape includes the bottom edge, which also serves as the top edge of a
            // row below.
            outline = shape;
            break;
        case MaskType::bottom:
            // Open at the top, since the row above has already drawn that edge; a second line
            // there would look thicker.
            outline.move({left, top});
            outline.addLine({left, bottom - r});
            // Angles run with y pointing down, so pi is the left side and pi / 2 the bottom. With
            // left 10, bottom 44 and r 5, the arc goes from (10, 39) to (15, 44); the second one
            // mirrors it on the right.
            outline.addArc({left + r, bottom - r}, r, pi, pi / 2, false);
            outline.addLine({right - r, bottom});
            outline.addArc({right - r, bottom - r}, r, pi / 2, 0, false);
            outline.addLine({right, top});
            break;
        case MaskType::none:
            if (mode == FormViewMode::regular) {
                // A middle row draws its sides and bottom and leaves the top to the row above.
                outline.move({left, top});
                outline.addLine({left, bottom});
                outline.addLine({right, bottom});
                outline.addLine({right, top});
            } else {
                // Compact rows get only a dividing line, set in a further 10 on the left: from 20
                // to 310 in a cell 320 wide.
                outline.move({left + 10, bottom});
                outline.addLine({right, bottom});
            }
            break;
        case MaskType::notNeeded:
            break;
    }
    if (maskType == MaskType::notNeeded) {
        // Outside a card: a hairline along the cell's own bottom.
        const auto own = this->bounds();
        // The switch left the outline empty for this type, so the hairline is all it holds. It
        // spans the full width, without the card's 10-point margins.
        outline.move({0, own.size.height});
        outline.addLine({own.size.width, own.size.height});
        m_maskBorder->setPath(outline);
        m_maskBorder->setFrame(own);
        layer().setMask(nullptr);
    } else {
        m_maskBorder->setPath(outline);
        m_maskBorder->setFrame(bounds);
        // Cuts the content to the card, so backgrounds don't show in the side margins or outside
        // the rounded corners.
        contentView().layer().setMask(m_maskLayer);
    }
    m_separator->setHidden(mode == FormViewMode::compact);
    m_maskBorder->setStrokeColor(FormColorConstants::separatorColor());
    contentView().setClipsToBounds(true);
}

}  // namespace plexora
