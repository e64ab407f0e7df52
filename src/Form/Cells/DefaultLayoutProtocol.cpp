/*
 * Builds the two-column layout of a field cell and refreshes it for each field shown. A cell calls
 * buildDefaultLayout once its own input view exists; the steps then add a title band on the
 * leading side, the input area beside it, and the error line, border and divider. The views come
 * from accessors that the cell provides, so the steps share them without passing them along.
 * Later, reloadDefaultLayout changes texts, colours and visibility but builds no views.
 */
#include "Form/Cells/DefaultLayoutProtocol.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

LayoutProtocol::~LayoutProtocol() = default;
DefaultLayoutProtocol::~DefaultLayoutProtocol() = default;

// The order matters. The input area is constrained to the title band, and the error line and
// divider to the input view, so each of these must already be in the cell when the next step
// activates its constraints. Running this twice would add a second notch view and duplicate
// constraints.
void DefaultLayoutProtocol::buildDefaultLayout(TitleLayout titleLayout, InputAlignment alignment) {
    layoutCell().setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    configureNotchView();
    configureTitleBackGroundView();
    configureTitleContentView(titleLayout);
    configureDescription();
    configureInputContentView(alignment);
    configureErrorLine();
    // Added after the error line, so the border is drawn above the views placed directly in the
    // cell so far.
    layoutCell().layer().addSublayer(maskBorder());
    configureDivider();
}

// Fills the strip between the cell's leading edge and its content view, which has width only while
// the content view is set in from that edge.
void DefaultLayoutProtocol::configureNotchView() {
    auto& cell = layoutCell();
    auto notch = UIKit::UIView::make(UIKit::CGRect{});
    notch->setBackgroundColor(FormColorConstants::translucentBackgroundColor());
    notch->setTranslatesAutoresizingMaskIntoConstraints(false);
    cell.addSubview(notch);
    activateConstraints({
        verticalEdgesEqual(*notch, cell),
        {notch->leadingAnchor().constraintEqualTo(cell.leadingAnchor()),
         notch->trailingAnchor().constraintEqualTo(cell.contentView().leadingAnchor())},
    });
}

void DefaultLayoutProtocol::configureTitleBackGroundView() {
    auto& content = layoutCell().contentView();
    const auto& band = titleBackGroundView();
    // The disabled gesture covers the whole band, not just the title's text.
    band->addGestureRecognizer(disabledGesture());
    content.addSubview(band);
    // The band takes 35 percent of the width: 140 points of a content view 400 wide, which leaves
    // 260 for the input. With margins of 15 on both sides, the title gets 110.
    activateConstraints({
        verticalEdgesEqual(*band, content),
        {band->leadingAnchor().constraintEqualTo(content.leadingAnchor()),
         band->widthAnchor().constraintEqualTo(content.widthAnchor(), 0.35, 0)},
    });
}

void DefaultLayoutProtocol::configureTitleContentView(TitleLayout titleLayout) {
    auto& content = layoutCell().contentView();
    const auto& band = titleBackGroundView();
    const auto& title = titleLabel();
    const auto& help = helpTextLabel();
    // The direct layout pins the title to the top of the band and does not use the title content
    // view. The title's own bottom limit is activated as well, so it stays inside the band whether
    // or not a help text shows.
    if (titleLayout == TitleLayout::direct) {
        band->addSubview(title);
        band->addSubview(help);
        setHelpTextHideConstraint(
            title->bottomAnchor().constraintLessThanOrEqualTo(band->bottomAnchor(), -15));
        setHelpTextShowConstraint(title->bottomAnchor().constraintEqualTo(help->topAnchor(), -5));
        activateConstraints({
            {title->topAnchor().constraintEqualTo(band->topAnchor(), 15),
             title->bottomAnchor().constraintLessThanOrEqualTo(band->bottomAnchor(), -15),
             title->trailingAnchor().constraintEqualTo(band->trailingAnchor(), -15),
             title->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15)},
            horizontalEdgesEqual(*help, *title),
            {help->bottomAnchor().constraintLessThanOrEqualTo(band->bottomAnchor(), -15)},
        });
        return;
    }
    // The other layout wraps title and help in a block that is centred in the band. The block's
    // height follows its contents, and its 15-point limits above and below make the band grow with
    // a long title.
    const auto& block = titleContentView();
    band->addSubview(block);
    block->addSubview(title);
    block->addSubview(help);
    // These two must not be active together. The help text's bottom is fixed to the block's
    // bottom, so a title that ended both there and 5 points above the help text would need a help
    // text of negative height.
    setHelpTextHideConstraint(title->bottomAnchor().constraintEqualTo(block->bottomAnchor()));
    setHelpTextShowConstraint(title->bottomAnchor().constraintEqualTo(help->topAnchor(), -5));
    activateConstraints({
        {block->topAnchor().constraintGreaterThanOrEqualTo(band->topAnchor(), 15),
         block->centerYAnchor().constraintEqualTo(band->centerYAnchor()),
         block->bottomAnchor().constraintLessThanOrEqualTo(band->bottomAnchor(), -15),
         block->trailingAnchor().constraintEqualTo(band->trailingAnchor(), -15),
         block->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
         title->topAnchor().constraintEqualTo(block->topAnchor())},
        horizontalEdgesEqual(*title, *block),
        horizontalEdgesEqual(*help, *title),
        {help->bottomAnchor().constraintEqualTo(block->bottomAnchor())},
    });
}

// The button starts at width 0 and widens to 47 for a tool tip. A fixed width concerns the button
// alone, so it can be activated before the button is in any view; leave one width before taking
// the other, as both cannot hold.
void DefaultLayoutProtocol::configureDescription() {
    const auto& button = toolTipButton();
    setToolTipShowConstraint(button->widthAnchor().constraintEqualToConstant(47));
    setToolTipHideConstraint(button->widthAnchor().constraintEqualToConstant(0));
    if (const auto& hide = toolTipHideConstraint()) hide->setActive(true);
}

// The input view is the cell's own and must be ready here. The focus view around it fills the
// whole column, so a touch beside or below a small input still reaches the focus gesture.
void DefaultLayoutProtocol::configureInputContentView(InputAlignment alignment) {
    auto& content = layoutCell().contentView();
    const auto& focus = inputContentFocusView();
    const auto input = inputContentView();
    content.addSubview(focus);
    activateConstraints({
        {focus->leadingAnchor().constraintEqualTo(titleBackGroundView()->trailingAnchor()),
         focus->trailingAnchor().constraintEqualTo(content.trailingAnchor())},
        verticalEdgesEqual(*focus, content),
    });
    focus->addGestureRecognizer(inputContentFocusGesture());
    focus->addSubview(input);
    // Top alignment leaves spare height below the input, the other choice splits it. For an input
    // 40 high in an area of 100, that is 60 below, or 30 above and 30 below. Either way the area
    // must be at least as high as the input.
    if (alignment == InputAlignment::top) {
        activateConstraints({
            {input->topAnchor().constraintEqualTo(focus->topAnchor())},
            horizontalEdgesEqual(*input, *focus),
            {input->bottomAnchor().constraintLessThanOrEqualTo(focus->bottomAnchor())},
        });
    } else {
        activateConstraints({
            {input->topAnchor().constraintGreaterThanOrEqualTo(focus->topAnchor())},
            horizontalEdgesEqual(*input, *focus),
            {input->bottomAnchor().constraintLessThanOrEqualTo(focus->bottomAnchor()),
             input->centerYAnchor().constraintEqualTo(focus->centerYAnchor())},
        });
    }
}

// The line is added to the cell, not the content view, so it lies along the cell's very bottom,
// while its sides follow the input view.
void DefaultLayoutProtocol::configureErrorLine() {
    auto& cell = layoutCell();
    const auto& line = errorLine();
    const auto input = inputContentView();
    cell.addSubview(line);
    activateConstraints({
        horizontalEdgesEqual(*line, *input),
        {line->bottomAnchor().constraintEqualTo(cell.bottomAnchor())},
    });
}

// Centred on the input's leading edge, so half of its width lies over the title band and half over
// the input.
void DefaultLayoutProtocol::configureDivider() {
    auto& content = layoutCell().contentView();
    const auto& line = divider();
    content.addSubview(line);
    activateConstraints({
        {line->centerXAnchor().constraintEqualTo(inputContentView()->leadingAnchor())},
        verticalEdgesEqual(*line, content),
    });
}

void DefaultLayoutProtocol::reloadDefaultLayout(const FieldViewModel& viewModel, DisableMode disableMode,
                                                RIRavaRodidirov::FormLayoutType layoutType,
                                                FormViewMode viewMode, MaskType maskType) {
    auto& cell = layoutCell();
    const auto& title = titleLabel();
    // Has to come first: the accessibility label below is read back from the title it writes.
    DefaultLayoutHelper::reloadTitleAndDisabledLook(cell, *title, *disabledGesture(), viewModel, disableMode,
                                                    DefaultLayoutHelper::titleFont(),
                                                    FormColorConstants::inputContentBackgroundColor());
    // The value's area, which a finger touches to edit it, is named by its field.
    inputContentFocusView()->setAccessibilityLabel(title->text());
    const auto& semantics = descriptionSemantics();
    // The layout type picks the side, and the description semantics say which alignment that side
    // stands for.
    title->setTextAlignment(isLeadingAlignedLayout(layoutType) ? semantics.leftAlignment()
                                                               : semantics.rightAlignment());
    // Compact mode hides both lines, whatever the error. In regular mode the divider shows, and
    // the error line shows just for a field that has an error. Both branches set both lines, so a
    // change of mode leaves nothing behind.
    if (viewMode == FormViewMode::compact) {
        errorLine()->setHidden(true);
        divider()->setHidden(true);
    } else {
        divider()->setHidden(false);
        errorLine()->setHidden(!viewModel || !viewModel->fieldBase.error);
    }
    disabledBanner()->hide(false);
    // A virtual call: a cell can override how its description is shown and still keep the rest of
    // this method.
    updateDescription(viewModel, viewMode, layoutType);
    reloadBorders(maskType, viewMode);
}

}  // namespace plexora
