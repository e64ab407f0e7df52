/*
 * Supplies the colours and small building blocks from which the export rows are put together. The
 * colours are looked up once and shared, while labels and lines are made new at each call, since a
 * view can have only one superview. The two layout functions set up stacks that their callers own.
 */
#include "Report/ExportSettings/ExportColorConstants.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

const UIKit::UIColor& ExportColorConstants::marginBorderClr() {
    // Looked up on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto colour = namedColor("margin_border_color", fixedHexColor("#E5E5E5"));
    return colour;
}

const UIKit::UIColor& ExportColorConstants::separatorClor() {
    static const auto colour = namedColor("export_sperator_color", fixedHexColor("#000000", 0.1));
    return colour;
}

const UIKit::UIColor& ExportColorConstants::passwordEyeIconClr() {
    static const auto colour = namedColor("clr_form_selection_button_text", fixedHexColor("#666666"));
    return colour;
}

UIKit::NSTextAlignment exportTextAlignment() {
    // Read when a view is built: a label made earlier keeps its alignment if the layout direction
    // changes.
    return appLayoutIsRightToLeft() ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left;
}

std::shared_ptr<UIKit::UILabel> exportLabel(UIKit::CGFloat size, const UIKit::UIFontWeight& weight,
                                            const std::string& text) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(FontManager::shared().customFont(size, weight));
    label->setBackgroundColor(UIKit::UIColor::clear());
    label->setTextAlignment(exportTextAlignment());
    // An empty text leaves the label's own initial text in place.
    if (!text.empty()) label->setText(text);
    return label;
}

std::shared_ptr<UIKit::UIView> exportSeparatorLine() {
    auto line = UIKit::UIView::make<UIKit::UIView>();
    line->setBackgroundColor(ExportColorConstants::separatorClor());
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Required priorities in both directions stop a stack from stretching the line to fill spare
    // room or squeezing it when room is short.
    for (const auto axis :
         {UIKit::NSLayoutConstraintAxis::horizontal, UIKit::NSLayoutConstraintAxis::vertical}) {
        line->setContentHuggingPriority(UIKit::LayoutPriority::required, axis);
        line->setContentCompressionResistancePriority(UIKit::LayoutPriority::required, axis);
    }
    line->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);
    return line;
}

void arrangeExportColumn(UIKit::UIStackView& column, UIKit::CGFloat spacing) {
    column.setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    column.setAlignment(UIKit::UIStackViewAlignment::fill);
    // With equal spacing, the spacing set below is the smallest gap, not a fixed one.
    column.setDistribution(UIKit::UIStackViewDistribution::equalSpacing);
    column.setSpacing(spacing);
}

void layOutChoiceRow(UIKit::UIStackView& row, const std::shared_ptr<UIKit::UIImageView>& mark,
                     const std::shared_ptr<UIKit::UILabel>& title) {
    namespace LayoutPriority = UIKit::LayoutPriority;
    using UIKit::NSLayoutConstraintAxis;
    row.setAxis(NSLayoutConstraintAxis::horizontal);
    row.setAlignment(UIKit::UIStackViewAlignment::top);
    // The mark keeps its size; the title takes the rest of the row.
    row.setDistribution(UIKit::UIStackViewDistribution::fill);
    row.setSpacing(15);
    mark->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Half of the 24-point side set below, which makes the square mark a circle.
    mark->layer().setCornerRadius(12);
    // A filling stack stretches the view that hugs its content least, so the title's low priority
    // sends the spare width to it and not to the mark.
    mark->setContentHuggingPriority(LayoutPriority::required, NSLayoutConstraintAxis::horizontal);
    title->setContentHuggingPriority(LayoutPriority::defaultLow, NSLayoutConstraintAxis::horizontal);
    mark->setTintColor(UIKit::UIColor::lightGray());
    row.addArrangedSubview(mark);
    row.addArrangedSubview(title);
    // The fixed size keeps the mark at 24 points whatever the size of its image.
    activateConstraints({sizeEqualToConstant(*mark, {24, 24})});
}

std::optional<UIKit::UIColor> exportFadedBlack(double alpha) {
    const auto& black = ColorConstants::black();
    // Without a base colour there is nothing to fade, so callers must be ready for an empty
    // result.
    if (!black) return std::nullopt;
    // This replaces the alpha of the base colour and doesn't multiply it.
    return black->withAlphaComponent(alpha);
}

}  // namespace plexora
