/*
 * Shows one key and value pair as a two-column row that can form part of a bordered card. The
 * constructor fixes the layout, reload fills in the texts, and reloadBorders draws the outline and
 * mask for the row's place in the card. Because those paths are plain geometry that does not
 * follow Auto Layout, layoutSubviews recomputes them on each layout pass from the stored mask type
 * and the delegate's mode.
 */
#include "Form/LiveForm/HelperControllers/CRMControllers/CRMChoiceRecord/CRMChoiceRecordCell.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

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

// Border and mask are separate layers because a layer used as a mask cannot also sit in the layer
// tree as a sublayer.
CRMChoiceRecordCell::CRMChoiceRecordCell(UIKit::UITableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : UIKit::UITableViewCell(style, reuseIdentifier),
      m_maskBorder(BorderHelper::borderLayer()),
      m_maskLayer(std::make_shared<UIKit::CAShapeLayer>()) {
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    m_leftLabel = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{});
    m_leftLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_leftLabel->setNumberOfLines(0);
    m_leftLabel->setTextColor(FormCRMColorConstants::summaryDisplayLabelColor());
    m_leftBackground = UIKit::UIView::make(UIKit::CGRect{});
    m_leftBackground->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_leftBackground->setBackgroundColor(FormCRMColorConstants::summaryDisplayBackgroundColor());
    m_rightTextView = UIKit::UIView::make<UIKit::UITextView>(UIKit::CGRect{});
    m_rightTextView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // With scrolling off the text view reports its full text height as its intrinsic size, which
    // lets the value take part in the row's height.
    m_rightTextView->setScrollEnabled(false);
    // Clearing the inset and the fragment padding removes the text view's built-in margins, so its
    // first line starts level with the label's.
    m_rightTextView->setTextContainerInset({});
    m_rightTextView->textContainer().lineFragmentPadding = 0;
    // Data detectors turn phone numbers and links into tappable text only while the text view is
    // not editable.
    m_rightTextView->setEditable(false);
    m_rightTextView->setDataDetectorTypes(UIKit::UIDataDetectorTypes::phoneNumber |
                                          UIKit::UIDataDetectorTypes::link);
    m_separator = UIKit::UIView::make(UIKit::CGRect{});
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator->setBackgroundColor(FormColorConstants::separatorColor());

    auto& content = contentView();
    content.addSubview(m_leftBackground);
    m_leftBackground->addSubview(m_leftLabel);
    content.addSubview(m_rightTextView);
    content.addSubview(m_separator);
    // In a content view 400 wide the left column runs from 10 to 170, its label from 20 to 160 and
    // the value from 180 to 380. Both texts have only an upper limit on their bottom edge, so the
    // taller one decides the minimum height, its own plus 20, and the shorter one leaves space
    // below it.
    NSLayoutConstraint::activate({
        m_leftBackground->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 10),
        m_leftBackground->topAnchor().constraintEqualTo(content.topAnchor()),
        m_leftBackground->bottomAnchor().constraintEqualTo(content.bottomAnchor()),
        m_leftBackground->widthAnchor().constraintEqualTo(content.widthAnchor(), 0.4, 0),
        m_separator->widthAnchor().constraintEqualToConstant(0.5),
        m_separator->topAnchor().constraintEqualTo(content.topAnchor()),
        m_separator->bottomAnchor().constraintEqualTo(content.bottomAnchor()),
        m_separator->trailingAnchor().constraintEqualTo(m_leftBackground->trailingAnchor()),
        m_leftLabel->leadingAnchor().constraintEqualTo(m_leftBackground->leadingAnchor(), 10),
        m_leftLabel->topAnchor().constraintEqualTo(m_leftBackground->topAnchor(), 10),
        m_leftLabel->bottomAnchor().constraintLessThanOrEqualTo(m_leftBackground->bottomAnchor(), -10),
        m_leftLabel->trailingAnchor().constraintEqualTo(m_leftBackground->trailingAnchor(), -10),
        m_rightTextView->leadingAnchor().constraintEqualTo(m_leftBackground->trailingAnchor(), 10),
        m_rightTextView->topAnchor().constraintEqualTo(content.topAnchor(), 10),
        m_rightTextView->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor(), -10),
        m_rightTextView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -20),
    });
    // The border goes on the cell's layer, not the content view's, so the mask set on the content
    // view does not cut into the stroke.
    layer().addSublayer(m_maskBorder);
}

CRMChoiceRecordCell::~CRMChoiceRecordCell() = default;

UIKit::UIFont CRMChoiceRecordCell::rowFont() {
    return FontManager::shared().customFont(preferredTextSize() + 13, UIKit::UIFontWeight::regular,
                                            std::nullopt);
}

// Falls back to regular once the delegate is gone, so a layout pass still has a mode to draw with.
FormViewMode CRMChoiceRecordCell::viewMode() const {
    auto owner = m_delegate.lock();
    return owner ? owner->viewMode() : FormViewMode::regular;
}

// Fonts are fetched again on each call, so a reloaded row picks up a changed text size. Borders
// are not touched here; they come from reloadBorders.
void CRMChoiceRecordCell::reload(const RIRavaRodidirov::Choice& choice,
                                 std::weak_ptr<CRMChoiceRecordCellDelegate> delegate) {
    m_delegate = std::move(delegate);
    m_leftLabel->setText(choice.key);
    m_rightTextView->setText(choice.value);
    m_leftLabel->setFont(rowFont());
    m_rightTextView->setFont(rowFont());
    // The direction comes from the app-wide appearance setting rather than from this cell's own
    // attribute.
    const bool rightToLeft =
        UIKit::UIView::userInterfaceLayoutDirection(UIKit::UIView::appearance().semanticContentAttribute()) ==
        UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
    const auto alignment = rightToLeft ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left;
    m_leftLabel->setTextAlignment(alignment);
    m_rightTextView->setTextAlignment(alignment);
}

void CRMChoiceRecordCell::layoutSubviews() {
    // The base class must run first: it sizes the content view, whose bounds reloadBorders reads.
    UIKit::UITableViewCell::layoutSubviews();
    reloadBorders(m_maskType, viewMode());
}

// Keeps the mask type for later layout passes but not the mode, which layoutSubviews asks the
// delegate for again.
void CRMChoiceRecordCell::reloadBorders(MaskType maskType, FormViewMode mode) {
    m_maskType = maskType;
    constexpr double pi = std::numbers::pi;
    const CGFloat r = mode == FormViewMode::regular ? 5 : 0;
    const auto bounds = contentView().bounds();
    // The card stands 10 in from each side.
    const UIKit::CGRect card{bounds.origin.x + 10, bounds.origin.y, bounds.size.width - 20,
                             bounds.size.height};
    const CGFloat left = card.origin.x;
    const CGFloat right = card.origin.x + card.size.width;
    const CGFloat top = card.origin.y;
    const CGFloat bottom = card.origin.y + card.size.height;
    const auto shape = UIKit::UIBezierPath::roundedRect(card, roundedCorners(maskType), {r, r});
    m_maskLayer->setPath(shape);
    UIKit::UIBezierPath outline;
    switch (maskType) {
        case MaskType::top:
        // The closed shape includes the bottom edge, which also serves as the dividing line to a
        // row below.
        case MaskType::topBottom:
            outline = shape;
            break;
        case MaskType::bottom:
            // Left open at the top, where the row above has already drawn its bottom edge. For a
            // card from x 10 to 390, 44 high with r 5, the first arc is centred on (15, 39) and
            // runs from (10, 39) to (15, 44); the second mirrors it on the right. With r 0 both
            // arcs shrink to points and the corners are square.
            outline.move({left, top});
            outline.addLine({left, bottom - r});
            outline.addArc({left + r, bottom - r}, r, pi, pi / 2, false);
            outline.addLine({right - r, bottom});
            outline.addArc({right - r, bottom - r}, r, pi / 2, 0, false);
            outline.addLine({right, top});
            break;
        case MaskType::none:
            // A middle row draws its sides and bottom in regular mode. In compact mode it has only
            // a bottom line, indented 10 further on the left: from 20 to 390 in a width of 400.
            if (mode == FormViewMode::regular) {
                outline.move({left, top});
                outline.addLine({left, bottom});
                outline.addLine({right, bottom});
                outline.addLine({right, top});
            } else {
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
        outline.move({0, own.size.height});
        outline.addLine({own.size.width, own.size.height});
        m_maskBorder->setPath(outline);
        m_maskBorder->setFrame(own);
        layer().setMask(nullptr);
    } else {
        m_maskBorder->setPath(outline);
        m_maskBorder->setFrame(bounds);
        // The mask trims the content, including the left column's background, to the card's
        // rounded corners.
        contentView().layer().setMask(m_maskLayer);
    }
    m_separator->setHidden(mode == FormViewMode::compact);
    // Set on each pass, as a layer's colour does not follow appearance changes by itself.
    m_maskBorder->setStrokeColor(FormColorConstants::separatorColor());
    contentView().setClipsToBounds(true);
}

}  // namespace plexora
