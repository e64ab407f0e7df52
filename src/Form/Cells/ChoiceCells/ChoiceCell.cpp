/*
 * Builds a read-only value row out of two labels laid over each other and a disclosure arrow, and
 * fills it from the field's view model. The kind handed to the constructor decides which view
 * model type is read, which placeholder shows and which class name is reported. Construction lays
 * the views out once; after that reload() writes the text, while enable() and disable() only
 * recolour. A touch is passed on through reportTap(), and nothing here changes the chosen values.
 */
#include "Form/Cells/ChoiceCells/ChoiceCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/CheckMultiSelectViewModel.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

// Cells and their factories refer to these entries instead of copying them, so a kind has to
// outlive every cell built from it; static storage sees to that.
const ChoiceCellKind ChoiceCellKind::dropDown{"DropDownCell", "form.label.choice", false};
const ChoiceCellKind ChoiceCellKind::radio{"RadioCell", "form.label.choice", false};
const ChoiceCellKind ChoiceCellKind::multiSelect{"MultiSelectCell", "form.label.choice.plural", true};
const ChoiceCellKind ChoiceCellKind::checkBox{"CheckBoxCell", "form.label.choice.plural", true};

namespace {

std::shared_ptr<UIKit::UILabel> choiceValueLabel(const FormColorConstants::Color& color) {
    auto label = DefaultLayoutHelper::wrappingLabel(DefaultLayoutHelper::valueFont());
    label->setTextAlignment(UIKit::NSTextAlignment::left);
    label->setTextColor(color);
    return label;
}

}  // namespace

// --- ChoiceHelper -------------------------------------------------------------------------

std::shared_ptr<UIKit::UILabel> ChoiceHelper::choiceLabel() {
    return choiceValueLabel(FormColorConstants::textColor());
}

// A missing text becomes an empty label, so callers may pass on a failed lookup as it is.
std::shared_ptr<UIKit::UILabel> ChoiceHelper::choicePlaceHolderLabel(const std::optional<std::string>& text) {
    auto label = choiceValueLabel(FormColorConstants::placeholderTextColor());
    label->setText(text.value_or(""));
    return label;
}

std::shared_ptr<UIKit::UIImageView> ChoiceHelper::arrowImageView() {
    // Template rendering drops the image's own colours so that the view's tint shows, and the flip
    // makes the arrow point the other way in right-to-left layouts. If the image isn't found, the
    // view is made without one.
    auto image = UIKit::UIImage::named("ic_disclosure", frameworkBundle());
    if (image)
        image = image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate)
                    ->imageFlippedForRightToLeftLayoutDirection();
    auto view = UIKit::UIView::make<UIKit::UIImageView>(image);
    view->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

double ChoiceHelper::estimatedHeight(const FieldViewModelProtocol& viewModel) {
    return simpleCellEstimatedHeight(viewModel.fieldBase);
}

// --- Construction ---------------------------------------------------------------------------

ChoiceCell::ChoiceCell(const ChoiceCellKind& kind, UIKit::UITableViewCellStyle style,
                       const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier), m_kind(kind) {
    // Has to come before buildDefaultLayout(): until it has run, inputContentView() returns null
    // and the labels don't exist.
    configureChoiceContentView();
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    buildDefaultLayout(TitleLayout::direct, InputAlignment::centred);
}

ChoiceCell::~ChoiceCell() = default;

void ChoiceCell::configureChoiceContentView() {
    m_choiceContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_choiceContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_choiceLabel = ChoiceHelper::choiceLabel();
    m_placeHolderLabel = ChoiceHelper::choicePlaceHolderLabel(placeHolderText());
    m_placeHolderLabel->setUserInteractionEnabled(false);
    m_arrowImageView = ChoiceHelper::arrowImageView();
    const auto& content = m_choiceContentView;
    const auto& value = m_choiceLabel;
    // Both labels need to be in the content view before the edge constraints below are activated,
    // since Auto Layout requires a common ancestor. The value is added second and so lies in front
    // of the placeholder.
    content->addSubview(m_placeHolderLabel);
    content->addSubview(value);
    buildDisclosureRow(*content, *value, m_arrowImageView);
    // The placeholder lies over the value.
    activateConstraints({
        edgesEqual(*m_placeHolderLabel, *value),
    });
}

// --- Values ---------------------------------------------------------------------------------

const ChoiceViewModelProtocol* ChoiceCell::choiceViewModel() const {
    // Null when the field's model is of the other type or there is none. A multi-select kind given
    // a radio model, for example, is treated as having no value.
    const auto& model = viewModel();
    if (m_kind.multiple) return model.as<CheckMultiSelectViewModel>();
    return model.as<RadioDropDownViewModel>();
}

std::optional<std::string> ChoiceCell::placeHolderText() const {
    return KQLocalizedString(m_kind.placeHolderKey);
}

void ChoiceCell::reload() {
    const auto* choice = choiceViewModel();
    // Without a usable model the text is nullopt, the same as for a field with nothing chosen.
    showValue(*m_choiceLabel, *m_placeHolderLabel, choice ? choice->displayText() : std::nullopt);
    updateSemanticContent();
}

// --- Error and information line --------------------------------------------------------------

// --- Look ------------------------------------------------------------------------------------------

void ChoiceCell::updateSemanticContent() {
    // The two labels overlap, so they must share one alignment, or the text would change sides
    // when a value replaces the placeholder.
    const auto alignment = leftAlignment();
    m_choiceLabel->setTextAlignment(alignment);
    m_placeHolderLabel->setTextAlignment(alignment);
    errorLabel()->setTextAlignment(alignment);
}

void ChoiceCell::enable() {
    colourValueAndArrow(*m_choiceLabel, *m_arrowImageView, true);
    updateAccessoryColor();
}

void ChoiceCell::disable() {
    colourValueAndArrow(*m_choiceLabel, *m_arrowImageView, false);
    updateAccessoryColor();
}

// --- Touch ------------------------------------------------------------------------------------------

void ChoiceCell::focusEnabled() {
    // The row has no editor of its own to focus, so gaining focus counts as a tap.
    reportTap();
}

std::vector<std::string> ChoiceCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    const auto* choice = choiceViewModel();
    const auto text = choice ? choice->displayText() : std::nullopt;
    // Gives either the value or the placeholder, never both: a model whose text is "Red" yields
    // "value=Red".
    attributes.push_back(text ? "value=" + *text : "placeholder=" + placeHolderText().value_or(""));
    if (error()) attributes.push_back("error=" + *error());
    // The arrow's hidden state stands for loading here, so hiding it for another reason would be
    // reported as loading too.
    if (m_arrowImageView->isHidden()) attributes.push_back("loading");
    return attributes;
}

std::string ChoiceCell::className() const {
    return m_kind.className;
}

void installChoiceCells() {
    for (const ChoiceCellKind* kind : {&ChoiceCellKind::dropDown, &ChoiceCellKind::radio,
                                       &ChoiceCellKind::multiSelect, &ChoiceCellKind::checkBox}) {
        // The lambda copies the pointer, not the loop variable, and the pointer leads to a static
        // kind, so the factory stays valid after this function returns.
        FieldCellClasses::install(
            {kind->className, [kind](UIKit::UITableViewCellStyle style, const std::string& id) {
                 return std::static_pointer_cast<UIKit::UITableViewCell>(
                     std::make_shared<ChoiceCell>(*kind, style, id));
             }});
    }
}

}  // namespace plexora
