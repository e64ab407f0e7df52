/*
 * Builds and refreshes the row button for one choice and the bar with the "other" text field. A
 * row works from its own copy of a ChoiceModel: construction and reload push that copy into the
 * subviews, while a tap flips the selection, writes it back to the copy and then tells the
 * delegate. Changes of the selected or enabled state end in the two-argument configure, which sets
 * icon strength and text colour together. The delegate is held weakly, so a row still draws and
 * toggles without one.
 */
#include "Form/Cells/ChoiceCells/InlineChoices/InlineChoiceView.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/FormColorConstants.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UITextField.h"

namespace plexora {

namespace {

// The thickness constraint is active on return, but the line is in no parent yet; the caller adds
// it and pins its other edges. A vertical line fixes its width at 0.5 points, a horizontal one its
// height.
std::shared_ptr<UIKit::UIView> hairline(bool vertical = false) {
    auto line = UIKit::UIView::make(UIKit::CGRect{});
    line->setBackgroundColor(FormColorConstants::separatorColor());
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    (vertical ? line->widthAnchor() : line->heightAnchor()).constraintEqualToConstant(0.5)->setActive(true);
    return line;
}

}  // namespace

InlineChoiceViewDelegate::~InlineChoiceViewDelegate() = default;

UIKit::UIFont InlineChoiceView::bodyFont() {
    return DefaultLayoutHelper::valueFont();
}

// --- InlineChoiceView ---------------------------------------------------------------------------

std::shared_ptr<UIKit::UIImage> InlineChoiceView::unselectedImage() {
    // Looked up once, on the first call, and shared by the rows after that. A failed lookup is
    // kept as null as well and is not tried again.
    static const auto image = [] {
        auto found = UIKit::UIImage::named(rawValue(SharedAssets::icInlineChoiceCircle), frameworkBundle());
        // In the text colour of the look it is seen in, whatever the cell's tint.
        return found ? found->withTintColor(UIKit::UIColor::label(),
                                            UIKit::UIImageRenderingMode::alwaysOriginal)
                     : nullptr;
    }();
    return image;
}

// The disable mode keeps its default here and the text alignment is not set; both arrive with
// reload, so a new row needs one before it fully matches its cell.
InlineChoiceView::InlineChoiceView(ChoiceModel choiceModel, AccessoryIconType iconType, bool showsSeparator,
                                   std::weak_ptr<InlineChoiceViewDelegate> delegate, FormViewMode viewMode)
    : UIKit::UIButton(UIKit::UIButtonType::custom),
      m_delegate(std::move(delegate)),
      m_viewMode(viewMode),
      m_choiceModel(std::move(choiceModel)),
      m_iconType(iconType),
      m_showsSeparator(showsSeparator) {
    configure();
}

InlineChoiceView::~InlineChoiceView() = default;

// The order matters: setValues and reconfigureForViewMode use the subviews and the two background
// constraints without null checks, so they run only after these exist.
void InlineChoiceView::configure() {
    // The button owns the action, so it may reach the button directly.
    addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                    UIKit::UIMenuElementState::off, [this](UIKit::UIAction&) { tapped(); }),
              UIKit::UIControlEvents::touchUpInside);
    setTranslatesAutoresizingMaskIntoConstraints(false);

    m_backgroundSelectionView = UIKit::UIView::make(UIKit::CGRect{});
    m_backgroundSelectionView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // From this assignment on, setSelected and setEnabled treat the row as built and also use
    // m_textLabel. Nothing between here and the creation of the label may change either state.
    m_selectionImageView = UIKit::UIView::make<UIKit::UIImageView>(unselectedImage());
    m_selectionImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_loaderImageView = DefaultLayoutHelper::loaderImageView();
    m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setFont(InlineChoiceView::bodyFont());
    m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    // A low horizontal resistance lets a long text give way and wrap, which the line limit of 0
    // allows, instead of pushing the row wider.
    m_textLabel->setContentCompressionResistancePriority(250, UIKit::NSLayoutConstraintAxis::horizontal);
    m_separator = hairline();
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_backgroundSelectionView, m_selectionImageView, m_loaderImageView, m_textLabel, m_separator}) {
        // Touches go to the button.
        view->setUserInteractionEnabled(false);
    }
    // Kept in fields because reconfigureForViewMode changes their constants later; they take
    // effect only when activated with the others below.
    m_backgroundWidthConstraint = m_backgroundSelectionView->widthAnchor().constraintEqualTo(widthAnchor());
    m_backgroundHeightConstraint =
        m_backgroundSelectionView->heightAnchor().constraintEqualTo(heightAnchor());

    setValues();
    reconfigureForViewMode();
    // Must come before the constraints are activated: a constraint between views without a common
    // ancestor raises an exception.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_backgroundSelectionView, m_selectionImageView, m_loaderImageView, m_textLabel, m_separator})
        addSubview(view);

    const auto& icon = m_selectionImageView;
    const auto& loader = m_loaderImageView;
    // The label drives the row height, with at least 15 points above and below it, so a text 20
    // points high needs a row of at least 50. Across, the text starts at 15 + 20 + 10 = 45 and
    // ends 15 before the edge, which leaves 260 points in a row 320 wide. The loader lies exactly
    // over the icon, so swapping them moves nothing.
    activateConstraints({
        centersEqual(*m_backgroundSelectionView, *this),
        {m_backgroundWidthConstraint, m_backgroundHeightConstraint,
         icon->leadingAnchor().constraintEqualTo(leadingAnchor(), 15),
         icon->centerYAnchor().constraintEqualTo(m_textLabel->centerYAnchor()),
         icon->heightAnchor().constraintEqualTo(icon->widthAnchor()),
         icon->widthAnchor().constraintEqualToConstant(20)},
        edgesEqual(*loader, *icon),
        {m_textLabel->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 10),
         m_textLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -15),
         m_textLabel->topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), 15),
         m_textLabel->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -15),
         m_textLabel->centerYAnchor().constraintEqualTo(centerYAnchor()),
         m_separator->leadingAnchor().constraintEqualTo(icon->leadingAnchor()),
         m_separator->trailingAnchor().constraintEqualTo(trailingAnchor()),
         m_separator->bottomAnchor().constraintEqualTo(bottomAnchor())},
    });
}

// Refreshes the row in place. The fields are all stored first because setValues reaches
// setSelected and configure, which read the icon type and the disable mode from them.
void InlineChoiceView::reload(const ChoiceModel& choiceModel, AccessoryIconType iconType, bool showsSeparator,
                              DisableMode disableMode, FormViewMode viewMode) {
    m_choiceModel = choiceModel;
    m_iconType = iconType;
    m_showsSeparator = showsSeparator;
    m_disableMode = disableMode;
    m_viewMode = viewMode;
    setValues();
    reconfigureForViewMode();
    updateSemanticContent();
}

void InlineChoiceView::reconfigureForViewMode() {
    // An inset, rounded highlight on a regular form; edge to edge on a compact one.
    const bool regular = m_viewMode == FormViewMode::regular;
    // The highlight is centred on the row, so a constant of -5 takes 2.5 points off each side: a
    // row of 300 by 50 gets a highlight of 295 by 45.
    m_backgroundWidthConstraint->setConstant(regular ? -5 : 0);
    m_backgroundHeightConstraint->setConstant(regular ? -5 : 0);
    m_backgroundSelectionView->layer().setCornerRadius(regular ? 4 : 0);
}

void InlineChoiceView::setValues() {
    const std::string text =
        m_choiceModel.isOtherChoice ? KQLocalizedString("ui.label.other") : m_choiceModel.value;
    m_textLabel->setText(text);
    // Set on each refresh and not just at build, so a value font that has changed since reaches
    // rows that are kept.
    m_textLabel->setFont(InlineChoiceView::bodyFont());
    // Goes through the override, which also picks the icon and the text colour. It has to precede
    // the accessibility texts below, which read isSelected().
    setSelected(m_choiceModel.selected);
    // An empty choice turns transparent instead of hidden, so it keeps its place in the layout;
    // tapped ignores it.
    setAlpha(m_choiceModel.empty ? 0 : 1);
    // The loader's hidden flag records which of the two pictures is up, so they are swapped only
    // on a change. The rotation is requested on each pass while loading, even if the loader was
    // already showing.
    if (m_choiceModel.isLoading) {
        if (m_loaderImageView->isHidden()) {
            m_loaderImageView->setHidden(false);
            m_selectionImageView->setHidden(true);
        }
        addRotationAnimation(m_loaderImageView->layer());
    } else if (!m_loaderImageView->isHidden()) {
        m_loaderImageView->setHidden(true);
        m_selectionImageView->setHidden(false);
        m_loaderImageView->layer().removeAllAnimations();
    }
    m_separator->setHidden(!m_showsSeparator);
    // A selected choice "Blue" is exposed as "Blue_selected", an unselected one as "Blue". Without
    // text all three are cleared, so a refreshed row doesn't keep the marks of the choice it
    // showed before.
    if (text.empty()) {
        setAccessibilityIdentifier("");
        setAccessibilityValue("");
        setAccessibilityLabel("");
    } else {
        const std::string marked = text + (isSelected() ? "_selected" : "");
        setAccessibilityIdentifier(marked);
        setAccessibilityValue(marked);
        setAccessibilityLabel(marked);
    }
}

void InlineChoiceView::updateSemanticContent() {
    // The owner's alignment wins; the row's own reading direction decides only when there is no
    // delegate or it is gone.
    if (auto owner = m_delegate.lock())
        m_textLabel->setTextAlignment(owner->leftAlignment());
    else
        m_textLabel->setTextAlignment(isAppearanceRightToLeft() ? UIKit::NSTextAlignment::right
                                                                : UIKit::NSTextAlignment::left);
}

void InlineChoiceView::setSelected(bool selected) {
    UIKit::UIButton::setSelected(selected);
    if (!m_selectionImageView) return;  // still being built
    // The selected pictures are meant to take the tint that tintColorDidChange sets on the image
    // view, while the open circle is rendered as original and ignores it.
    if (selected)
        m_selectionImageView->setImage(templateImage(m_iconType == AccessoryIconType::radio
                                                         ? SharedAssets::icInlineChoiceRadio
                                                         : SharedAssets::icInlineChoiceTick));
    else
        m_selectionImageView->setImage(unselectedImage());
    configure(selected, isEnabled());
}

void InlineChoiceView::setEnabled(bool enabled) {
    UIKit::UIButton::setEnabled(enabled);
    // The new state is passed on so the colours follow at once; during construction setValues does
    // this later through setSelected.
    if (m_selectionImageView) configure(isSelected(), enabled);
}

void InlineChoiceView::setHighlighted(bool highlighted) {
    UIKit::UIButton::setHighlighted(highlighted);
    if (m_backgroundSelectionView)
        m_backgroundSelectionView->setBackgroundColor(highlighted ? tintColor().withAlphaComponent(0.05)
                                                                  : UIKit::UIColor::clear());
}

void InlineChoiceView::tintColorDidChange() {
    UIKit::UIButton::tintColorDidChange();
    // The check covers a tint change that comes before the image view exists.
    if (m_selectionImageView) m_selectionImageView->setTintColor(tintColor());
}

// Only the icon fades; the text changes colour instead. In the default_ mode a choice that is
// picked and disabled gets 0.4, while one that is picked but enabled, or disabled but not picked,
// stays at 1.
void InlineChoiceView::configure(bool isSelected, bool isEnabled) {
    // A picked choice of a field shown disabled fades, unless the account keeps it at full strength.
    m_selectionImageView->setAlpha(isSelected && !isEnabled && m_disableMode == DisableMode::default_ ? 0.4
                                                                                                      : 1);
    if (isEnabled)
        m_textLabel->setTextColor(FormColorConstants::textColor());
    else
        m_textLabel->setTextColor(FormColorConstants::disabledTextColor(m_disableMode));
}

// An empty choice does nothing. A selected one that doesn't allow deselection, as when a radio row
// is tapped twice, keeps its state and the delegate isn't called again.
void InlineChoiceView::tapped() {
    if (m_choiceModel.empty) return;
    if (isSelected() && !m_choiceModel.allowsDeselection) return;
    setSelected(!isSelected());
    // The copy is brought in line before the call because the delegate receives this model, not
    // just the view.
    m_choiceModel.selected = isSelected();
    // The delegate may rebuild the row; keep this view alive until the flash is set.
    auto self = std::static_pointer_cast<InlineChoiceView>(sharedView());
    if (auto owner = m_delegate.lock()) {
        if (isSelected())
            owner->selected(m_choiceModel, *this);
        else
            owner->deSelected(m_choiceModel, *this);
    }
    m_backgroundSelectionView->setBackgroundColor(tintColor().withAlphaComponent(0.05));
    // The animation captures the background view, not the row, so the 0.2 second fade doesn't
    // depend on the row staying alive.
    UIKit::UIView::animate(0.2, [background = m_backgroundSelectionView] {
        background->setBackgroundColor(UIKit::UIColor::clear());
    });
}

std::string InlineChoiceView::className() const {
    return "InlineChoiceView";
}

// --- OtherChoiceView -------------------------------------------------------------------------------

OtherChoiceView::OtherChoiceView(std::weak_ptr<UIKit::UITextFieldDelegate> delegate)
    : UIKit::UIView(UIKit::CGRect{}) {
    m_textField = UIKit::UIView::make<UIKit::UITextField>();
    m_textField->setFont(InlineChoiceView::bodyFont());
    m_textField->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textField->setAutocorrectionType(UIKit::UITextAutocorrectionType::no);
    m_textField->setBackgroundColor(UIKit::UIColor::clear());
    m_textField->setClearButtonMode(UIKit::UITextFieldViewMode::whileEditing);
    m_textField->setAccessibilityIdentifier("other_text_field");
    m_topSeparator = hairline();
    m_bottomSeparator = hairline();
    // The view owns the recogniser, so it may reach the view directly.
    addGestureRecognizer(
        std::make_shared<UIKit::UITapGestureRecognizer>([this](UIKit::UIGestureRecognizer&) { focus(); }));
    addSubview(m_textField);
    addSubview(m_topSeparator);
    addSubview(m_bottomSeparator);
    // These two leading constraints are kept so that reload can move them; they start with the
    // values of a regular form.
    m_textFieldLeadingConstraint = m_textField->leadingAnchor().constraintEqualTo(leadingAnchor(), 15);
    m_topSeparatorLeadingConstraint = m_topSeparator->leadingAnchor().constraintEqualTo(leadingAnchor());
    activateConstraints({
        {m_textFieldLeadingConstraint,
         m_textField->trailingAnchor().constraintEqualTo(trailingAnchor(), -15)},
        verticalEdgesEqual(*m_textField, *this, 15),
        {m_topSeparatorLeadingConstraint,
         m_topSeparator->trailingAnchor().constraintEqualTo(trailingAnchor()),
         m_topSeparator->topAnchor().constraintEqualTo(topAnchor())},
        horizontalEdgesEqual(*m_bottomSeparator, *this),
        {m_bottomSeparator->bottomAnchor().constraintEqualTo(bottomAnchor())},
    });
    m_textField->setDelegate(std::move(delegate));
}

OtherChoiceView::~OtherChoiceView() = default;

void OtherChoiceView::reload(FormViewMode viewMode) {
    // In line with the choice texts above on a compact form: 15 + 20 + 10.
    const bool regular = viewMode == FormViewMode::regular;
    // The bottom hairline isn't touched and spans the full width in both modes.
    m_topSeparatorLeadingConstraint->setConstant(regular ? 0 : 45);
    m_textFieldLeadingConstraint->setConstant(regular ? 15 : 45);
}

void OtherChoiceView::focus() {
    m_textField->becomeFirstResponder();
}

std::string OtherChoiceView::className() const {
    return "OtherChoiceView";
}

}  // namespace plexora
