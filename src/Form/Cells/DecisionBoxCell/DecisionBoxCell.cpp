/*
 * Shows a yes-or-no field as a switch with a description, an error text and a loader, and hands a
 * toggle on to the cell's delegate. The shared constructor makes the controls but places none of
 * them; the two concrete constructors add them to a view and constrain them, one through the
 * common title band, the other straight in the content view. State comes in from the view model
 * through reload, while updateAccessory writes the texts and switches the constraints that give
 * them room. It goes out through switchAction, which leaves the view model untouched.
 */
#include "Form/Cells/DecisionBoxCell/DecisionBoxCell.h"

#include "Extensions/NSLayoutConstraint+Swap.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "ToolTip/PopView.h"

#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UISwitch.h"

namespace plexora {

// --- Both styles -------------------------------------------------------------------

DecisionBoxCellBase::DecisionBoxCellBase(UIKit::UITableViewCellStyle style,
                                         const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier) {
    // The switch and labels are made here without a parent view. A concrete constructor must add
    // them to one view tree before it activates constraints between them, since UIKit rejects
    // constraints between views with no common ancestor.
    m_switchView = UIKit::UIView::make<UIKit::UISwitch>();
    m_switchView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The action holds a bare this. A shared pointer would make a cycle, cell to switch to action
    // to cell, so instead the switch must send no events once the cell is gone.
    m_switchView->addAction(
        UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                              UIKit::UIMenuElementState::off, [this](UIKit::UIAction&) { switchAction(); }),
        UIKit::UIControlEvents::valueChanged);
    m_infoLabel = DefaultLayoutHelper::errorLabel();
    m_infoLabel->setTextColor(FormColorConstants::infoDescriptionFontColor());
    m_errorLabel = DefaultLayoutHelper::errorLabel();
    loaderImageView()->setTranslatesAutoresizingMaskIntoConstraints(false);
}

DecisionBoxCellBase::~DecisionBoxCellBase() = default;

// The result can be null, so test it before reading the value, as reload does.
const DecisionBoxViewModel* DecisionBoxCellBase::decisionBoxViewModel() const {
    return viewModel().as<DecisionBoxViewModel>();
}

void DecisionBoxCellBase::reload() {
    const auto* decision = decisionBoxViewModel();
    // Without a decision model the switch shows off. Setting it from code sends no valueChanged in
    // UIKit, so a reload does not come back through switchAction as if the user had toggled.
    m_switchView->setOn(decision && decision->fieldValue, false);
    if (const auto identifier = accessibilityIdentifierText())
        m_switchView->setAccessibilityIdentifier(*identifier);
    // The switch stands for its field: a screen reader names it so.
    const auto& model = viewModel();
    // Uses the same text as the visible title, required mark included, and an empty label when
    // there is no field, so a reused cell does not go on announcing its former one.
    m_switchView->setAccessibilityLabel(
        model ? DefaultLayoutHelper::titleText(*model, DefaultLayoutHelper::titleFont()).string()
              : std::string());
    // Virtual: the concrete cell picks the text alignments. Both labels must exist by then, as the
    // overrides use them unchecked.
    updateSemanticContent();
}

// The error label goes first, the description second. Enable, disable and both versions of
// updateAccessory end their own changes with this call, so a new text or state gets its colours
// again.
void DecisionBoxCellBase::updateAccessoryColor() {
    colourMessageLine(*m_errorLabel, *m_infoLabel);
}

void DecisionBoxCellBase::enable() {
    m_switchView->setUserInteractionEnabled(true);
    m_switchView->setAlpha(1.0);
    updateAccessoryColor();
}

// Only the default mode fades the switch, to 0.4 like the title in DefaultLayoutHelper. In another
// mode it stays at 1.0 and merely stops taking touches. The enable method has to undo both
// settings.
void DecisionBoxCellBase::disable() {
    m_switchView->setUserInteractionEnabled(false);
    m_switchView->setAlpha(disableMode() == DisableMode::default_ ? 0.4 : 1.0);
    updateAccessoryColor();
}

// The error goes away even when there is no delegate to report to. The model and the tool tip are
// read after the report, so they reflect whatever the delegate did in response to it.
void DecisionBoxCellBase::switchAction() {
    setError(std::nullopt);
    auto owner = delegate();
    if (!owner) return;
    owner->switchValueChanged(m_switchView->isOn(), viewModel());
    // On a phone the field's tool tip has no button of its own: a toggle shows it.
    const auto& model = viewModel();
    const auto tip = model ? model->toolTip() : std::nullopt;
    const auto source = owner->sourceView();
    // A pop-up needs a tip, a view to show it in and compact mode; with one of them lacking, the
    // toggle ends with the report.
    if (!tip || !source || owner->viewMode() != FormViewMode::compact) return;
    const auto theme = owner->theme();
    PopView::showPopIfHidden(*tip, m_switchView, source, PopUpType::center, PopUpAdjustType::auto_,
                             PopUpAppearanceType::custom, 3.0, true, std::nullopt,
                             UIKit::UIEdgeInsets{0, 15, 0, -15},
                             theme ? getThemeColour(*theme, false) : std::nullopt);
}

std::vector<std::string> DecisionBoxCellBase::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    attributes.push_back(std::string("on=") + (m_switchView->isOn() ? "true" : "false"));
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

// --- Classic -----------------------------------------------------------------------

DecisionBoxCell::DecisionBoxCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : DecisionBoxCellBase(style, reuseIdentifier) {
    // The content view has to exist before buildDefaultLayout, which fetches it through
    // inputContentView and puts it into the cell.
    m_contentView = UIKit::UIView::make(UIKit::CGRect{});
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& loader = loaderImageView();
    const auto& content = m_contentView;
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{m_infoLabel, m_switchView,
                                                                                  m_errorLabel, loader})
        content->addSubview(view);
    makeMessageLineConstraints(*m_errorLabel, *content);
    makeLoaderConstraints();
    // The row reads description, loader, switch, with the error line below. The description must
    // end at or before the loader's leading edge, so a long text wraps instead of running under
    // the switch. The switch keeps at least 10 points above it and 10 between it and the error
    // label.
    activateConstraints({
        {m_switchView->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
         m_switchView->topAnchor().constraintGreaterThanOrEqualTo(content->topAnchor(), 10),
         m_switchView->leadingAnchor().constraintEqualTo(loader->trailingAnchor(), 15),
         m_switchView->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -15),
         m_switchView->bottomAnchor().constraintLessThanOrEqualTo(m_errorLabel->topAnchor(), -10)},
        horizontalEdgesEqual(*m_errorLabel, *content, 15),
        {loader->centerYAnchor().constraintEqualTo(m_switchView->centerYAnchor()),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
         m_infoLabel->trailingAnchor().constraintLessThanOrEqualTo(loader->leadingAnchor()),
         m_infoLabel->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 10),
         m_infoLabel->topAnchor().constraintGreaterThanOrEqualTo(content->topAnchor(), 10),
         m_infoLabel->centerYAnchor().constraintEqualTo(m_switchView->centerYAnchor())},
    });
    // Must be called from this constructor, not the base one: during base construction a virtual
    // call would not reach this class's inputContentView.
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

DecisionBoxCell::~DecisionBoxCell() = default;

void DecisionBoxCell::updateAccessory() {
    // A call that comes before the labels are made does nothing.
    if (!m_errorLabel) return;
    auto owner = delegate();
    const bool regular = owner && owner->viewMode() == FormViewMode::regular;
    // In regular mode the description has the cell base's own place.
    m_infoLabel->setText(regular ? std::string() : infoDescription().value_or(""));
    m_errorLabel->setText(error().value_or(""));
    // The font is worked out from the preferred text size at the time of the call, so setting it
    // again lets the label follow a changed size.
    m_errorLabel->setFont(DefaultLayoutHelper::smallTextFont());
    showErrorRoom(error().has_value());
    // The line needs both regular mode and an error. With an error in compact mode, or with no
    // delegate, the error text is still set but the line stays hidden.
    errorLine()->setHidden(!(regular && error()));
    updateAccessoryColor();
}

void DecisionBoxCell::updateSemanticContent() {
    m_errorLabel->setTextAlignment(leftAlignment());
    m_infoLabel->setTextAlignment(leftAlignment());
}

// --- Modern ------------------------------------------------------------------------

DecisionBoxModernCell::DecisionBoxModernCell(UIKit::UITableViewCellStyle style,
                                             const std::string& reuseIdentifier)
    : DecisionBoxCellBase(style, reuseIdentifier) {
    // This style does not call buildDefaultLayout, so the parts it shares with the classic one,
    // such as the selection style, disabled gesture, tool-tip widths and border, are set up here
    // by hand.
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    auto content = contentView().sharedView();
    content->addGestureRecognizer(disabledGesture());
    const auto& title = titleLabel();
    const auto& loader = loaderImageView();
    const auto& toolTip = toolTipButton();
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             title, m_infoLabel, m_switchView, m_errorLabel, loader, toolTip})
        content->addSubview(view);
    // The first constraint keeps the whole error label 15 points inside the cell. The second ties
    // just its top edge, 5 points above the bottom, so the label itself claims no further height.
    setMessageLineConstraints(
        m_errorLabel->bottomAnchor().constraintLessThanOrEqualTo(content->bottomAnchor(), -15),
        m_errorLabel->topAnchor().constraintLessThanOrEqualTo(content->bottomAnchor(), -5));
    // The same idea for the description. Shown, its bottom stays 15 points inside the cell.
    // Hidden, only its top is tied, 10 points above the bottom; as the title ends 5 points above
    // that top, the title still keeps 15 points of space below it.
    m_infoShowConstraint =
        m_infoLabel->bottomAnchor().constraintLessThanOrEqualTo(content->bottomAnchor(), -15);
    m_infoHideConstraint = m_infoLabel->topAnchor().constraintLessThanOrEqualTo(content->bottomAnchor(), -10);
    m_infoHideConstraint->setActive(true);
    setToolTipShowConstraint(toolTip->widthAnchor().constraintEqualToConstant(47));
    // Hidden means 15 wide, not 0 as in the shared layout: the switch ends where the button
    // begins, so this width is the right margin. The switch thus stops 15 points from the edge
    // without a tool tip and 47 with one.
    setToolTipHideConstraint(toolTip->widthAnchor().constraintEqualToConstant(15));
    toolTipHideConstraint()->setActive(true);
    makeLoaderConstraints();
    // The title ends 15 points before the error label, so the error's width decides how much room
    // the title has. The error may take 0.4 of the content width less 15: at most 145 points in a
    // cell 400 wide. It must also start no further right than the switch, so it reaches at least
    // under it.
    activateConstraints({
        {m_switchView->centerYAnchor().constraintEqualTo(title->centerYAnchor()),
         m_switchView->topAnchor().constraintGreaterThanOrEqualTo(content->topAnchor(), 15),
         m_switchView->leadingAnchor().constraintEqualTo(loader->trailingAnchor(), 15),
         m_switchView->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor()),
         m_switchView->bottomAnchor().constraintEqualTo(m_errorLabel->topAnchor(), -10),
         m_errorLabel->trailingAnchor().constraintEqualTo(m_switchView->trailingAnchor(), -15),
         m_errorLabel->widthAnchor().constraintLessThanOrEqualTo(content->widthAnchor(), 0.4, -15),
         m_errorLabel->leadingAnchor().constraintLessThanOrEqualTo(m_switchView->leadingAnchor()),
         loader->centerYAnchor().constraintEqualTo(m_switchView->centerYAnchor()),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
         title->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
         title->trailingAnchor().constraintEqualTo(m_errorLabel->leadingAnchor(), -15),
         title->topAnchor().constraintGreaterThanOrEqualTo(content->topAnchor(), 15),
         title->bottomAnchor().constraintEqualTo(m_infoLabel->topAnchor(), -5)},
        horizontalEdgesEqual(*m_infoLabel, *title),
        {toolTip->centerYAnchor().constraintEqualTo(m_switchView->centerYAnchor()),
         toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor())},
    });
    layer().addSublayer(maskBorder());
}

DecisionBoxModernCell::~DecisionBoxModernCell() = default;

void DecisionBoxModernCell::updateAccessory() {
    if (!m_errorLabel) return;
    m_infoLabel->setText(infoDescription().value_or(""));
    m_infoLabel->setFont(DefaultLayoutHelper::smallTextFont());
    m_errorLabel->setText(error().value_or(""));
    m_errorLabel->setFont(DefaultLayoutHelper::smallTextFont());
    showErrorRoom(error().has_value());
    // Presence decides, not length: a description that is present but empty still takes the shown
    // constraint. Each branch names the constraint to leave first and the one to take second, and
    // the two are not meant to hold together.
    if (infoDescription())
        swapConstraints(m_infoHideConstraint, m_infoShowConstraint);
    else
        swapConstraints(m_infoShowConstraint, m_infoHideConstraint);
    updateAccessoryColor();
    // Lays the cell out at once, so the swapped constraints and new texts have their final frames
    // when the call returns.
    layoutIfNeeded();
}

// The error sits under the switch on the right and the description under the title on the left, so
// the two take opposite alignments.
void DecisionBoxModernCell::updateSemanticContent() {
    m_errorLabel->setTextAlignment(rightAlignment());
    m_infoLabel->setTextAlignment(leftAlignment());
}

// Replaces the shared version, which also handles the divider, the error line and the focus view's
// label; this style builds none of these into its layout.
void DecisionBoxModernCell::reloadDefaultLayout(const FieldViewModel& viewModel, DisableMode disableMode,
                                                RIRavaRodidirov::FormLayoutType layoutType,
                                                FormViewMode viewMode, MaskType maskType) {
    const auto& title = titleLabel();
    DefaultLayoutHelper::reloadTitleAndDisabledLook(*this, *title, *disabledGesture(), viewModel, disableMode,
                                                    DefaultLayoutHelper::titleFont(),
                                                    FormColorConstants::inputContentBackgroundColor());
    title->setTextAlignment(leftAlignment());
    // Takes away a banner left over from before this configuration.
    disabledBanner()->hide(false);
    updateDescription(viewModel, viewMode, layoutType);
    reloadBorders(maskType, viewMode);
}

void DecisionBoxModernCell::updateDescription(const FieldViewModel& viewModel, FormViewMode viewMode,
                                              RIRavaRodidirov::FormLayoutType) {
    // The description shows only as a tool tip, and only in regular mode.
    if (viewModel)
        setToolTip(viewModel->fieldBase.descriptionType != RIRavaRodidirov::DescriptionType::toolTip,
                   viewMode);
}

// The names given here equal what each class returns from className, so change them together.
void installDecisionBoxCell() {
    FieldCellClasses::install(CellClass::of<DecisionBoxCell>("DecisionBoxCell"));
    FieldCellClasses::install(CellClass::of<DecisionBoxModernCell>("DecisionBoxModernCell"));
}

}  // namespace plexora
