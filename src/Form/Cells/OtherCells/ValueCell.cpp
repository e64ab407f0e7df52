/*
 * One cell class draws five kinds of field, and a constant ValueCellKind record says how they
 * differ: where the text comes from, the prompt, whether a tap opens something, what stands at the
 * trailing end, the icon and the message line. The constructor reads the record once to build
 * views and constraints. Parts a kind does not have stay null, so later methods test the pointer
 * or the record before using them. reload writes the text, and enable and disable colour it.
 * installValueCells registers each record under its own class name, with a factory that passes the
 * record to the cell.
 */
#include "Form/Cells/OtherCells/ValueCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

using Trailing = ValueCellKind::Trailing;

// Gives no text for a model of another type, but an empty text for a formula without a value.
// reload treats the two alike.
std::optional<std::string> formulaText(const FieldViewModel& viewModel) {
    const auto* formula = viewModel.as<FormulaViewModel>();
    return formula ? std::optional(formula->fieldValue) : std::nullopt;
}

std::optional<std::string> subFormText(const FieldViewModel& viewModel) {
    const auto* subForm = viewModel.as<SubFormViewModel>();
    return subForm ? subForm->displayText() : std::nullopt;
}

// There are two ways to have no text: the model is of another type, or no record has been
// selected. In both cases reload shows the prompt.
std::optional<std::string> crmText(const FieldViewModel& viewModel) {
    const auto* crm = viewModel.as<CRMViewModel>();
    if (!crm || !crm->selectedRecord) return std::nullopt;
    return crm->selectedRecord->displayText;
}

// Value and prompt come from here with the same font and wrapping, which matters because they are
// laid over each other.
std::shared_ptr<UIKit::UILabel> valueCellLabel(const FormColorConstants::Color& color) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setNumberOfLines(0);
    label->setFont(DefaultLayoutHelper::valueFont());
    label->setTextAlignment(UIKit::NSTextAlignment::left);
    label->setTextColor(color);
    return label;
}

}  // namespace

// The mark stands only for a computed value that came out empty; an empty value that is not
// computed stays empty. showsNotApplicable repeats this condition to choose the colour, so the two
// have to change together.
std::optional<std::string> assistantValueText(const FieldViewModel& viewModel) {
    const auto* lumo = viewModel.as<LumoViewModel>();
    if (!lumo) return std::nullopt;
    if (lumo->fieldValue.empty() && lumo->isComputed) return std::string("-NA-");
    return lumo->fieldValue;
}

// A total whose calculation did not finish says so under its value.
const ValueCellKind ValueCellKind::formula{
    "FormulaCell", formulaText, nullptr, false, Trailing::loaderThenToolTip, nullptr, true};
// Has no prompt, no tap and no message line. It is the one record without a message line, so its
// updateAccessory ends in the early branch.
const ValueCellKind ValueCellKind::assistant{
    "LumoCell", assistantValueText, nullptr, false, Trailing::toolTip, nullptr, false};
const ValueCellKind ValueCellKind::subForm{
    "SubFormCell", subFormText, "form.subform.taptoadd", true, Trailing::toolTipThenArrow, nullptr, true};
// The one record with an icon, which also moves the start of its text and of its message line.
const ValueCellKind ValueCellKind::crm{
    "CRMCell", crmText, "form.label.choice", true, Trailing::loaderThenToolTip, "ic_crm", true};
// Shown only while the field has no model: always the prompt.
const ValueCellKind ValueCellKind::arPlaceholder{
    "ARPlaceholderCell",
    [](const FieldViewModel&) { return std::optional<std::string>(); },
    "ui.label.select",
    true,
    Trailing::toolTipThenArrowOrLoader,
    nullptr,
    true};

// The cell refers to the record instead of copying it, so the record has to outlive the cell. The
// static ones do, and showsNotApplicable relies on their addresses.
ValueCell::ValueCell(const ValueCellKind& kind, UIKit::UITableViewCellStyle style,
                     const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier), m_kind(kind) {
    configureValueContentView();
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

ValueCell::~ValueCell() = default;

// Gathers the constraints in one list and activates it at the very end, once all the views are in
// the content view; UIKit raises an exception for a constraint between views without a common
// ancestor.
void ValueCell::configureValueContentView() {
    m_valueContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_valueContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_valueLabel = valueCellLabel(FormColorConstants::textColor());
    m_promptLabel = valueCellLabel(FormColorConstants::placeholderTextColor());
    // Hidden until the first reload knows whether there is a value.
    m_promptLabel->setHidden(true);
    m_promptLabel->setUserInteractionEnabled(false);
    // A kind without a prompt still gets the label, so other methods can use it without a check;
    // reload keeps it hidden.
    if (m_kind.promptKey) m_promptLabel->setText(KQLocalizedString(m_kind.promptKey));
    const auto& content = m_valueContentView;
    const auto& value = m_valueLabel;
    const auto& toolTip = toolTipButton();

    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> fixed;
    if (m_kind.iconName) {
        // Made a template so that updateIconColor can tint it. If the image is missing, the empty
        // view still takes up its 30 points.
        auto image = UIKit::UIImage::named(m_kind.iconName, frameworkBundle());
        m_iconImageView = UIKit::UIView::make<UIKit::UIImageView>(
            image ? image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
        m_iconImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        m_iconImageView->setAccessibilityIdentifier("_loader_");
        m_iconImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(m_iconImageView);
        // With an icon the text starts at 15 + 30 + 15 = 60 points from the content's edge,
        // without one at 15.
        fixed.insert(fixed.end(),
                     {
                         m_iconImageView->topAnchor().constraintGreaterThanOrEqualTo(value->topAnchor()),
                         m_iconImageView->centerYAnchor().constraintEqualTo(value->centerYAnchor()),
                         m_iconImageView->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
                         m_iconImageView->widthAnchor().constraintEqualToConstant(30),
                         value->leadingAnchor().constraintEqualTo(m_iconImageView->trailingAnchor(), 15),
                     });
    } else {
        fixed.push_back(value->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15));
    }
    content->addSubview(m_promptLabel);
    content->addSubview(value);
    // Hidden labels still take part in Auto Layout. With all edges equal, the pair is as tall as
    // the taller text, so a prompt wrapped onto two lines keeps that height under a one-line
    // value.
    fixed = joinedConstraints({fixed,
                               {value->topAnchor().constraintEqualTo(content->topAnchor(), 15)},
                               edgesEqual(*m_promptLabel, *value)});

    // Under the value: the message line, or the row's bottom margin.
    if (m_kind.showsMessageLine) {
        m_errorLabel = DefaultLayoutHelper::errorLabel();
        content->addSubview(m_errorLabel);
        makeMessageLineConstraints(*m_errorLabel, *content);
        // The message starts below the icon where there is one, otherwise below the text.
        const std::shared_ptr<UIKit::UIView> start =
            m_iconImageView ? std::shared_ptr<UIKit::UIView>(m_iconImageView) : value;
        fixed.insert(fixed.end(), {
                                      value->bottomAnchor().constraintEqualTo(m_errorLabel->topAnchor(), -15),
                                      m_errorLabel->leadingAnchor().constraintEqualTo(start->leadingAnchor()),
                                      m_errorLabel->trailingAnchor().constraintEqualTo(
                                          value->trailingAnchor(), m_iconImageView ? -5 : 0),
                                  });
        // With no prompt an empty value keeps its line above the message.
        if (!m_kind.promptKey)
            fixed.push_back(value->heightAnchor().constraintGreaterThanOrEqualToConstant(20));
    } else {
        // Closes the vertical chain where no message line does it: a 20 point text gives a row of
        // 15 + 20 + 15 = 50 points.
        fixed.push_back(value->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -15));
    }

    const auto& loader = loaderImageView();
    // The cases below that name the arrow use the pointer without a check, so hasArrow() has to be
    // true for each of them.
    if (m_kind.hasArrow()) {
        m_arrowImageView = ChoiceHelper::arrowImageView();
        content->addSubview(m_arrowImageView);
        fixed.insert(fixed.end(),
                     {
                         m_arrowImageView->centerYAnchor().constraintEqualTo(value->centerYAnchor()),
                         m_arrowImageView->widthAnchor().constraintEqualToConstant(20),
                         m_arrowImageView->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -10),
                     });
    }
    // Only the height is tied here, to the width. The width comes from makeLoaderConstraints or
    // from the constant 17 in the switch, depending on the kind.
    if (m_kind.hasLoader()) {
        loader->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(loader);
        fixed.insert(fixed.end(), {
                                      loader->centerYAnchor().constraintEqualTo(value->centerYAnchor()),
                                      loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
                                  });
    }
    // Added for every kind, because each case below ties the value's trailing edge to it, directly
    // or through the loader.
    content->addSubview(toolTip);
    fixed.push_back(toolTip->centerYAnchor().constraintEqualTo(value->centerYAnchor()));

    // Each case has to complete the horizontal chain from the value to the content's trailing
    // edge. A new arrangement that leaves a gap in it would make the text's width ambiguous.
    switch (m_kind.trailing) {
        // From the end inwards: the tool tip touches the edge, the loader stands 15 points before
        // it, and the text stops 5 points before the loader.
        case Trailing::loaderThenToolTip:
            makeLoaderConstraints();
            fixed.insert(fixed.end(),
                         {
                             value->trailingAnchor().constraintEqualTo(loader->leadingAnchor(), -5),
                             loader->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -15),
                             toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
                         });
            break;
        case Trailing::toolTip:
            fixed.insert(fixed.end(),
                         {
                             value->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -15),
                             toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
                         });
            break;
        // The arrow is already fixed at 20 points wide and 10 from the edge, so the tool tip ends
        // 30 points from the edge.
        case Trailing::toolTipThenArrow:
            fixed.insert(fixed.end(),
                         {
                             value->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -15),
                             toolTip->trailingAnchor().constraintEqualTo(m_arrowImageView->leadingAnchor()),
                         });
            break;
        case Trailing::toolTipThenArrowOrLoader:
            // Nothing in this case pins the tool tip's trailing side; that is left to this helper.
            // Arrow and loader share the same end: the arrow covers 30 to 10 points from the edge,
            // the loader 22 to 5.
            makeArrowOrLoaderConstraints(*toolTip, m_arrowImageView, *content);
            fixed.insert(fixed.end(),
                         {
                             value->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -5),
                             loader->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -5),
                             loader->widthAnchor().constraintEqualToConstant(17),
                         });
            break;
    }
    UIKit::NSLayoutConstraint::activate(fixed);
}

// --- Values ----------------------------------------------------------------------------------------

bool ValueCell::showsNotApplicable() const {
    const auto* lumo = viewModel().as<LumoViewModel>();
    // Compares addresses, not contents, so a copy of the assistant's record would not count as the
    // assistant.
    return &m_kind == &ValueCellKind::assistant && lumo && lumo->fieldValue.empty() && lumo->isComputed;
}

void ValueCell::reload() {
    // The function gets whatever model the cell holds, so each kind's function has to cope with a
    // model that is not its own.
    const auto text = m_kind.text(viewModel());
    m_valueLabel->setText(text.value_or(""));
    m_valueLabel->setFont(DefaultLayoutHelper::valueFont());
    m_promptLabel->setFont(DefaultLayoutHelper::valueFont());
    // For a kind with a prompt, no text and an empty text both show it, while "12" hides it. A
    // kind without a prompt never shows the label.
    m_promptLabel->setHidden(!m_kind.promptKey || (text && !text->empty()));
    // Both labels carry the identifier, so it is found whichever of them is showing.
    const auto identifier = accessibilityIdentifierText().value_or("");
    m_valueLabel->setAccessibilityIdentifier(identifier);
    m_promptLabel->setAccessibilityIdentifier(identifier);
    // Has to follow the new text, since the icon's colour depends on whether the value label is
    // empty.
    updateIconColor();
    updateSemanticContent();
}

void ValueCell::updateIconColor() {
    const auto& model = viewModel();
    if (!m_iconImageView || !model) return;
    // The disabled state comes first. Otherwise the icon has the arrow's colour while there is no
    // value and the text colour once there is one.
    if (model->shouldDisableDisplay())
        m_iconImageView->setTintColor(FormColorConstants::disabledTextColor(disableMode()));
    else
        m_iconImageView->setTintColor(m_valueLabel->text().empty() ? FormColorConstants::arrowTintColor()
                                                                   : FormColorConstants::textColor());
}

// --- Error and description -----------------------------------------------------------------------

void ValueCell::updateAccessory() {
    // This also guards the last line: m_errorLabel exists only for kinds built with a message
    // line, and is used there without a check.
    if (!errorHideConstraint()) {
        // The formula and the assistant draw neither text: only the cell
        // base's error rule, on regular forms.
        auto owner = delegate();
        // Visible only if all three hold: there is a delegate, its form is in the regular mode,
        // and there is an error. Without a delegate the line is hidden.
        errorLine()->setHidden(!(owner && owner->viewMode() == FormViewMode::regular && error()));
        return;
    }
    reloadMessageLine(*m_errorLabel);
}

void ValueCell::updateAccessoryColor() {
    // May be called for a kind without a message line, hence the check.
    if (m_errorLabel) colourMessageLine(*m_errorLabel);
}

// --- Loader and arrow ----------------------------------------------------------------------------

void ValueCell::showLoader() {
    // For other kinds the loader was never put into the content view or given constraints, so the
    // call is dropped.
    if (m_kind.hasLoader()) FieldCell::showLoader();
}

void ValueCell::hideLoader() {
    if (m_kind.hasLoader()) FieldCell::hideLoader();
}

// --- Look --------------------------------------------------------------------------------------------

void ValueCell::updateSemanticContent() {
    m_valueLabel->setTextAlignment(leftAlignment());
    m_promptLabel->setTextAlignment(leftAlignment());
    if (m_errorLabel) m_errorLabel->setTextAlignment(leftAlignment());
}

void ValueCell::enable() {
    // The not-applicable mark keeps the placeholder colour here and in disable, so it does not
    // pass for a real value in either state.
    m_valueLabel->setTextColor(showsNotApplicable() ? FormColorConstants::placeholderTextColor()
                                                    : FormColorConstants::textColor());
    if (m_arrowImageView) m_arrowImageView->setTintColor(FormColorConstants::arrowTintColor());
    updateAccessoryColor();
    updateIconColor();
}

void ValueCell::disable() {
    m_valueLabel->setTextColor(showsNotApplicable() ? FormColorConstants::placeholderTextColor()
                                                    : FormColorConstants::disabledTextColor(disableMode()));
    m_valueLabel->setFont(DefaultLayoutHelper::valueFont());
    if (m_arrowImageView)
        m_arrowImageView->setTintColor(FormColorConstants::disabledTextColor(disableMode()));
    updateAccessoryColor();
    // Needs no flag: updateIconColor asks the model itself whether to look disabled, so enable and
    // disable can make the same call.
    updateIconColor();
}

// --- Taps ------------------------------------------------------------------------------------------

void ValueCell::focus() {
    // The formula and the assistant end here: their records do not open on a tap, so FieldCell's
    // handling is not reached.
    if (m_kind.opensOnTap) FieldCell::focus();
}

void ValueCell::focusEnabled() {
    reportTap();
}

std::vector<std::string> ValueCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

void installValueCells() {
    // Goes through pointers, so the cells refer to the static records themselves. A kind left out
    // of this list is not registered here.
    for (const ValueCellKind* kind :
         {&ValueCellKind::formula, &ValueCellKind::assistant, &ValueCellKind::subForm, &ValueCellKind::crm,
          &ValueCellKind::arPlaceholder}) {
        // The factory is written out because the constructor needs the record as well as the style
        // and identifier. It captures the pointer by value, since the loop variable is gone by the
        // time a cell is made.
        FieldCellClasses::install(
            {kind->className, [kind](UIKit::UITableViewCellStyle style, const std::string& id) {
                 return std::static_pointer_cast<UIKit::UITableViewCell>(
                     std::make_shared<ValueCell>(*kind, style, id));
             }});
    }
}

}  // namespace plexora
