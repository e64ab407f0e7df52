/*
 * Builds the summary cell for a sub-form, fills it and reports its taps. The constructor makes the
 * whole layout once; later calls change texts, colours and a few constraints that open or close
 * room. reload writes the summary or leaves the prompt, updateAccessory handles the description
 * and the error, and enable and disable recolour what is there. The title is styled separately in
 * reloadDefaultLayout. Row data is not touched here: a tap goes to the delegate.
 */
#include "Form/Cells/OtherCells/SubFormModernCell.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

// The 23 is added to preferredTextSize(), so a returned 0 gives 23 points and a returned 2 gives
// 25. reloadDefaultLayout asks for the font anew each time, which lets the title follow the text
// size.
UIKit::UIFont subFormTitleFont() {
    return FontManager::shared().customFont(preferredTextSize() + 23, UIKit::UIFontWeight::bold);
}

// Used for both the summary and the prompt, so the two differ in colour alone. They share one
// frame, and equal font and wrapping keep the text in the same place when one replaces the other.
std::shared_ptr<UIKit::UILabel> subFormSummaryLabel(const FormColorConstants::Color& color) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(DefaultLayoutHelper::valueFont());
    label->setTextAlignment(UIKit::NSTextAlignment::natural);
    label->setTextColor(color);
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

// Unlike the cells that call buildDefaultLayout, this one places the title itself, so the full
// vertical chain from the title to the content's bottom has to be made here.
SubFormModernCell::SubFormModernCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier) {
    m_subFormContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_subFormContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_subFormContentView->setBackgroundColor(FormColorConstants::inputContentBackgroundColor());
    m_subFormContentView->layer().setBorderColor(FormColorConstants::separatorColor());
    m_subFormContentView->layer().setBorderWidth(0.5);
    m_subFormContentView->layer().setCornerRadius(5);
    m_subFormLabel = subFormSummaryLabel(FormColorConstants::textColor());
    m_subFormPlaceHolderLabel = subFormSummaryLabel(FormColorConstants::placeholderTextColor());
    // The prompt's text is set once; reload only decides whether it shows.
    m_subFormPlaceHolderLabel->setText(KQLocalizedString("form.subform.taptoadd"));
    m_arrowImageView = ChoiceHelper::arrowImageView();
    m_infoLabel = DefaultLayoutHelper::errorLabel();
    // The helper gives the description the look of an error line, so its colour has to be
    // replaced.
    m_infoLabel->setTextColor(FormColorConstants::infoDescriptionFontColor());
    m_errorLabel = DefaultLayoutHelper::errorLabel();

    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    auto content = contentView().sharedView();
    content->addGestureRecognizer(disabledGesture());
    // Attached to the box alone, so this gesture does not answer a tap on the title or the
    // description, whereas the disabled gesture covers the whole content.
    m_subFormContentView->addGestureRecognizer(inputContentFocusGesture());
    const auto& title = titleLabel();
    for (const auto& view :
         std::initializer_list<std::shared_ptr<UIKit::UIView>>{title, m_infoLabel, m_subFormContentView})
        content->addSubview(view);
    // Left inactive here and switched by updateAccessory. It collapses the line but not the gaps
    // around it: without a description the box still starts 5 + 15 = 20 points below the title.
    m_infoHideConstraint = m_infoLabel->heightAnchor().constraintEqualToConstant(0);
    const auto& box = m_subFormContentView;
    // The unbroken chain from top to bottom gives the row its height. A 28 point title, no
    // description and a 50 point box make 25 + 28 + 5 + 0 + 15 + 50 = 123 points.
    activateConstraints({
        horizontalEdgesEqual(*title, *content, 50),
        {title->topAnchor().constraintEqualTo(content->topAnchor(), 25)},
        horizontalEdgesEqual(*m_infoLabel, *title),
        {m_infoLabel->bottomAnchor().constraintEqualTo(box->topAnchor(), -15),
         m_infoLabel->topAnchor().constraintEqualTo(title->bottomAnchor(), 5)},
        horizontalEdgesEqual(*box, *m_infoLabel),
        {box->bottomAnchor().constraintEqualTo(content->bottomAnchor())},
    });

    // Inside the box: the summary with the prompt laid over it, the error
    // under it, and the tool tip and arrow at its end.
    const auto& toolTip = toolTipButton();
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_subFormPlaceHolderLabel, m_subFormLabel, m_errorLabel, m_arrowImageView, toolTip})
        box->addSubview(view);
    makeMessageLineConstraints(*m_errorLabel, *box);
    // The two widths contradict each other, so no more than one may be active at a time. The cell
    // starts with the tool tip closed.
    setToolTipShowConstraint(toolTip->widthAnchor().constraintEqualToConstant(47));
    setToolTipHideConstraint(toolTip->widthAnchor().constraintEqualToConstant(0));
    toolTipHideConstraint()->setActive(true);
    const auto& label = m_subFormLabel;
    const auto& prompt = m_subFormPlaceHolderLabel;
    // The summary may end before its limit but not pass it. In a box 668 points wide the arrow
    // spans 638 to 658, so the text may run to 623, or to 576 once the tool tip takes its 47
    // points.
    activateConstraints({
        edgesEqual(*prompt, *label),
        {label->topAnchor().constraintEqualTo(box->topAnchor(), 15),
         label->leadingAnchor().constraintEqualTo(box->leadingAnchor(), 15),
         label->bottomAnchor().constraintEqualTo(m_errorLabel->topAnchor(), -15),
         label->trailingAnchor().constraintLessThanOrEqualTo(toolTip->leadingAnchor(), -15)},
        horizontalEdgesEqual(*m_errorLabel, *label),
        {m_arrowImageView->centerYAnchor().constraintEqualTo(label->centerYAnchor()),
         m_arrowImageView->widthAnchor().constraintEqualToConstant(20),
         m_arrowImageView->trailingAnchor().constraintEqualTo(box->trailingAnchor(), -10),
         toolTip->centerYAnchor().constraintEqualTo(label->centerYAnchor()),
         toolTip->trailingAnchor().constraintEqualTo(m_arrowImageView->leadingAnchor())},
    });
}

SubFormModernCell::~SubFormModernCell() = default;

// Null when the model is not a sub-form's; reload then passes no value to showValue.
const SubFormViewModel* SubFormModernCell::subFormViewModel() const {
    return viewModel().as<SubFormViewModel>();
}

void SubFormModernCell::reload() {
    const auto* subForm = subFormViewModel();
    showValue(*m_subFormLabel, *m_subFormPlaceHolderLabel, subForm ? subForm->displayText() : std::nullopt);
    updateSemanticContent();
}

void SubFormModernCell::updateAccessory() {
    // Past this check the labels and m_infoHideConstraint are in use, so the constructor has to go
    // on making them before the error's constraints.
    if (!errorShowConstraint()) return;  // still being built
    // A missing text is written as an empty one, so a reused cell drops the message of its last
    // field.
    m_infoLabel->setText(infoDescription().value_or(""));
    m_infoLabel->setFont(DefaultLayoutHelper::smallTextFont());
    m_errorLabel->setText(error().value_or(""));
    m_errorLabel->setFont(DefaultLayoutHelper::smallTextFont());
    // The room depends on whether there is an error, not on its length, so an empty error text
    // still opens it.
    showErrorRoom(error().has_value());
    m_infoHideConstraint->setActive(!infoDescription());
    updateAccessoryColor();
}

void SubFormModernCell::updateAccessoryColor() {
    colourMessageLine(*m_errorLabel, *m_infoLabel);
}

// The prompt is not passed along, here or in disable, and keeps its placeholder colour in both
// states.
void SubFormModernCell::enable() {
    colourValueAndArrow(*m_subFormLabel, *m_arrowImageView, true);
    updateAccessoryColor();
}

void SubFormModernCell::disable() {
    colourValueAndArrow(*m_subFormLabel, *m_arrowImageView, false);
    updateAccessoryColor();
}

void SubFormModernCell::updateSemanticContent() {
    const auto alignment = leftAlignment();
    // Replaces the natural alignment the labels were made with. The title is not in this list;
    // reloadDefaultLayout aligns it.
    for (const auto* label : {&m_infoLabel, &m_subFormLabel, &m_subFormPlaceHolderLabel, &m_errorLabel})
        (*label)->setTextAlignment(alignment);
}

void SubFormModernCell::reloadDefaultLayout(const FieldViewModel& viewModel, DisableMode disableMode,
                                            RIRavaRodidirov::FormLayoutType layoutType, FormViewMode viewMode,
                                            MaskType) {
    const auto& title = titleLabel();
    DefaultLayoutHelper::reloadTitleAndDisabledLook(*this, *title, *disabledGesture(), viewModel, disableMode,
                                                    subFormTitleFont(), UIKit::UIColor::clear());
    title->setTextAlignment(leftAlignment());
    disabledBanner()->hide(false);
    updateDescription(viewModel, viewMode, layoutType);
}

// The description shows only as a tool tip, in both view modes.
void SubFormModernCell::updateDescription(const FieldViewModel& viewModel, FormViewMode,
                                          RIRavaRodidirov::FormLayoutType) {
    // With no model the tool tip stays as it was.
    if (viewModel)
        setToolTip(viewModel->fieldBase.descriptionType != RIRavaRodidirov::DescriptionType::toolTip,
                   FormViewMode::regular);
}

void SubFormModernCell::layoutSubviews() {
    // Calls the table cell's version directly, so nothing FieldCell does at this point runs.
    UIKit::UITableViewCell::layoutSubviews();
}

void SubFormModernCell::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    FieldCell::traitCollectionDidChange(previous);
    // A layer stores a resolved colour that does not adapt by itself, so it has to be set again
    // when the appearance changes.
    m_subFormContentView->layer().setBorderColor(FormColorConstants::separatorColor());
}

void SubFormModernCell::focusEnabled() {
    // Cleared before the tap is reported, so the delegate already finds the field without its
    // error. This happens even when there is no delegate.
    setError(std::nullopt);
    if (auto owner = delegate()) owner->tapped(viewModel(), m_subFormContentView);
}

std::vector<std::string> SubFormModernCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

void installSubFormModernCell() {
    // Registered under the same name that className() returns.
    FieldCellClasses::install(CellClass::of<SubFormModernCell>("SubFormModernCell"));
}

}  // namespace plexora
