#include "Form/Cells/OtherCells/ValueCell.h"

#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

constexpr double kValueCellFontSize = 3 + 14;

std::optional<std::string> formulaText(const FieldViewModel& viewModel) {
    const auto* formula = viewModel.as<FormulaViewModel>();
    return formula ? std::optional(formula->fieldValue) : std::nullopt;
}

std::optional<std::string> subFormText(const FieldViewModel& viewModel) {
    const auto* subForm = viewModel.as<SubFormViewModel>();
    return subForm ? subForm->displayText() : std::nullopt;
}

std::optional<std::string> crmText(const FieldViewModel& viewModel) {
    const auto* crm = viewModel.as<CRMViewModel>();
    if (!crm || !crm->selectedRecord) return std::nullopt;
    return crm->selectedRecord->displayText;
}

std::shared_ptr<UIKit::UILabel> valueCellLabel(const FormColorConstants::Color& color) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setNumberOfLines(0);
    label->setFont(FontManager::shared().customFont(kValueCellFontSize, UIKit::UIFontWeight::regular));
    label->setTextColor(color);
    return label;
}

}  // namespace

std::optional<std::string> assistantValueText(const FieldViewModel& viewModel) {
    const auto* lumo = viewModel.as<LumoViewModel>();
    if (!lumo) return std::nullopt;
    if (lumo->fieldValue.empty() && lumo->isComputed) return std::string("-NA-");
    return lumo->fieldValue;
}

const ValueCellKind ValueCellKind::formula{"FormulaCell", formulaText, nullptr, true, false};
const ValueCellKind ValueCellKind::assistant{"LumoCell", assistantValueText, nullptr, false, false};
const ValueCellKind ValueCellKind::subForm{"SubFormCell", subFormText, "form.subform.taptoadd", false, true};
const ValueCellKind ValueCellKind::crm{"CRMCell", crmText, "form.label.choice", true, true};
// Shown only while the field has no model: always the prompt.
const ValueCellKind ValueCellKind::arPlaceholder{
    "ARPlaceholderCell", [](const FieldViewModel&) { return std::optional<std::string>(); },
    "ui.label.select", true, true};

ValueCell::ValueCell(const ValueCellKind& kind, UIKit::UITableViewCellStyle style,
                     const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier), m_kind(kind) {
    m_valueContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_valueContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_valueLabel = valueCellLabel(FormColorConstants::textColor());
    m_promptLabel = valueCellLabel(FormColorConstants::placeholderTextColor());
    m_promptLabel->setHidden(true);
    if (kind.promptKey) m_promptLabel->setText(KQLocalizedString(kind.promptKey));
    m_errorLabel = DefaultLayoutHelper::errorLabel();
    const auto& loader = loaderImageView();
    loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& content = m_valueContentView;
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{m_valueLabel, m_promptLabel,
                                                                                  m_errorLabel, loader})
        content->addSubview(view);
    UIKit::NSLayoutConstraint::activate({
        m_valueLabel->topAnchor().constraintEqualTo(content->topAnchor(), 15),
        m_valueLabel->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
        m_valueLabel->trailingAnchor().constraintEqualTo(loader->leadingAnchor(), -5),
        m_promptLabel->topAnchor().constraintEqualTo(m_valueLabel->topAnchor()),
        m_promptLabel->leadingAnchor().constraintEqualTo(m_valueLabel->leadingAnchor()),
        m_promptLabel->trailingAnchor().constraintEqualTo(m_valueLabel->trailingAnchor()),
        loader->centerYAnchor().constraintEqualTo(m_valueLabel->centerYAnchor()),
        loader->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -15),
        m_errorLabel->topAnchor().constraintEqualTo(m_valueLabel->bottomAnchor(), 5),
        m_errorLabel->leadingAnchor().constraintEqualTo(m_valueLabel->leadingAnchor()),
        m_errorLabel->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -15),
        m_errorLabel->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -10),
    });
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

ValueCell::~ValueCell() = default;

void ValueCell::reload() {
    const auto text = m_kind.text(viewModel());
    m_valueLabel->setText(text.value_or(""));
    m_promptLabel->setHidden(!m_kind.promptKey || (text && !text->empty()));
    const auto identifier = accessibilityIdentifierText();
    m_valueLabel->setAccessibilityIdentifier(identifier.value_or(""));
    updateSemanticContent();
}

void ValueCell::updateAccessory() {
    if (!m_errorLabel) return;
    m_errorLabel->setText(error().value_or(""));
    m_errorLabel->setHidden(!error());
    auto owner = delegate();
    errorLine()->setHidden(!(owner && owner->viewMode() == FormViewMode::regular && error()));
    updateAccessoryColor();
}

void ValueCell::updateAccessoryColor() {
    m_errorLabel->setTextColor(FormColorConstants::errorFontColor());
}

void ValueCell::showLoader() {
    if (m_kind.hasLoader) loaderImageView()->setHidden(false);
}

void ValueCell::hideLoader() {
    loaderImageView()->setHidden(true);
}

void ValueCell::updateSemanticContent() {
    m_valueLabel->setTextAlignment(leftAlignment());
    m_promptLabel->setTextAlignment(leftAlignment());
}

void ValueCell::enable() {
    m_valueLabel->setTextColor(FormColorConstants::textColor());
}

void ValueCell::disable() {
    m_valueLabel->setTextColor(disableMode() == DisableMode::special
                                   ? FormColorConstants::specialDisabledTextColor()
                                   : FormColorConstants::normalDisabledTextColor());
}

void ValueCell::focusEnabled() {
    if (!m_kind.opensOnTap) return;
    setError(std::nullopt);
    if (auto owner = delegate()) owner->tapped(viewModel(), m_valueContentView);
}

std::vector<std::string> ValueCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

void installValueCells() {
    for (const ValueCellKind* kind :
         {&ValueCellKind::formula, &ValueCellKind::assistant, &ValueCellKind::subForm, &ValueCellKind::crm,
          &ValueCellKind::arPlaceholder}) {
        FieldCellClasses::install(
            {kind->className, [kind](UIKit::UITableViewCellStyle style, const std::string& id) {
                 return std::static_pointer_cast<UIKit::UITableViewCell>(
                     std::make_shared<ValueCell>(*kind, style, id));
             }});
    }
}

}  // namespace plexora
