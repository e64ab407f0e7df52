#include "Form/Cells/PhoneCell/PhoneCell.h"

#include "Form/Cells/CompositeCells/CompositeSubFieldProtocol.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FieldDropTarget.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UITextView.h"

namespace plexora {

namespace {
const Foundation::Notification::Name kPhoneCellDidBeginEditing("FormTableViewCellDidBeginEditing");
constexpr double kPhoneFontSize = 3 + 14;
}  // namespace

std::string phoneRawValue(const std::string& typed,
                          const std::optional<RIRavaRodidirov::Choice>& callingCode) {
    if (!callingCode) return typed;
    const std::string& code = callingCode->value;
    const std::string normalised =
        RIRavaRodidirov::PhoneCodeAssetHelper::normalise(code + typed, callingCode->key);
    // Only a leading code is the calling code; the same digits later on are
    // part of the number.
    if (!code.empty() && normalised.rfind(code, 0) == 0) return normalised.substr(code.size());
    return normalised;
}

// Reaches the cell through a plain reference: the cell owns this object.
class PhoneCell::EditorDelegate final : public UIKit::UITextViewDelegate {
public:
    explicit EditorDelegate(PhoneCell& cell) : m_cell(cell) {}
    bool textViewShouldBeginEditing(UIKit::UITextView&) override { return m_cell.textShouldBeginEditing(); }
    void textViewDidBeginEditing(UIKit::UITextView&) override { m_cell.didBeginEditing(); }
    bool textViewShouldChangeTextIn(UIKit::UITextView&, UIKit::NSRange range,
                                    const std::string& text) override {
        return m_cell.shouldChangeText(range, text);
    }
    void textViewDidChange(UIKit::UITextView&) override { m_cell.didChangeEditing(); }
    void textViewDidEndEditing(UIKit::UITextView&) override { m_cell.didEndEditing(); }

private:
    PhoneCell& m_cell;
};

PhoneCell::PhoneCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier) {
    FieldDropTarget::install(*this);
    m_editorDelegate = std::make_shared<EditorDelegate>(*this);
    m_phoneContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_phoneContentView->setTranslatesAutoresizingMaskIntoConstraints(false);

    m_extensionButton = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    m_extensionButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_extensionButton->setContentHuggingPriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    m_extensionButton->setContentCompressionResistancePriority(1000,
                                                               UIKit::NSLayoutConstraintAxis::horizontal);
    m_extensionButton->addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                                       UIKit::UIMenuElementState::off,
                                                       [this](UIKit::UIAction&) { extensionButtonTapped(); }),
                                 UIKit::UIControlEvents::touchUpInside);

    m_textView = UIKit::UIView::make<UIKit::UITextView>();
    m_textView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textView->setTextContainerInset({});
    m_textView->textContainer().lineFragmentPadding = 0;
    m_textView->setKeyboardType(UIKit::UIKeyboardType::numberPad);
    m_textView->setTextContentType(std::string("telephoneNumber"));
    m_textView->setScrollEnabled(false);
    m_textView->setContentHuggingPriority(250, UIKit::NSLayoutConstraintAxis::horizontal);
    m_textView->setBackgroundColor(UIKit::UIColor::clear());
    m_textView->setFont(FontManager::shared().customFont(kPhoneFontSize, UIKit::UIFontWeight::regular));
    m_textView->setDelegate(m_editorDelegate);

    m_errorLabel = DefaultLayoutHelper::errorLabel();
    const auto& loader = loaderImageView();
    loader->setTranslatesAutoresizingMaskIntoConstraints(false);

    const auto& content = m_phoneContentView;
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_extensionButton, m_textView, m_errorLabel, loader})
        content->addSubview(view);
    m_errorShowConstraint = m_errorLabel->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -10);
    m_errorHideConstraint = m_errorLabel->topAnchor().constraintEqualTo(content->bottomAnchor());
    m_errorHideConstraint->setActive(true);
    UIKit::NSLayoutConstraint::activate({
        m_extensionButton->topAnchor().constraintEqualTo(content->topAnchor()),
        m_extensionButton->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
        m_extensionButton->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
        // The code never takes the number's room: 85 points of text and its margins.
        m_extensionButton->widthAnchor().constraintLessThanOrEqualToConstant(85 + 30),
        m_textView->topAnchor().constraintEqualTo(content->topAnchor(), 15),
        m_textView->leadingAnchor().constraintEqualTo(m_extensionButton->trailingAnchor(), 15),
        m_textView->heightAnchor().constraintGreaterThanOrEqualToConstant(22),
        loader->leadingAnchor().constraintEqualTo(m_textView->trailingAnchor(), 5),
        loader->centerYAnchor().constraintEqualTo(m_textView->centerYAnchor()),
        loader->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -15),
        m_textView->bottomAnchor().constraintEqualTo(m_errorLabel->topAnchor(), -15),
        m_errorLabel->leadingAnchor().constraintEqualTo(m_textView->leadingAnchor()),
        m_errorLabel->trailingAnchor().constraintEqualTo(m_textView->trailingAnchor()),
    });
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

PhoneCell::~PhoneCell() = default;

const PhoneNumberViewModel* PhoneCell::phoneNumberViewModel() const {
    return viewModel().as<PhoneNumberViewModel>();
}

std::string PhoneCell::rawValue() const {
    const auto* phone = phoneNumberViewModel();
    return phoneRawValue(m_textView->text(),
                         phone ? phone->countryCode().fieldValue.selectedChoice : std::nullopt);
}

void PhoneCell::reload() {
    const auto* phone = phoneNumberViewModel();
    if (!m_textView->isFirstResponder()) m_textView->setText(phone ? phone->fieldValue() : std::string());
    const auto& code = phone ? phone->countryCode().fieldValue.selectedChoice : std::nullopt;
    const std::string codeText = code ? code->value : std::string();
    m_extensionButton->setTitle(codeText + " \u203A", UIKit::UIControlState::normal);
    m_extensionButton->setAccessibilityIdentifier(codeText);
    if (const auto identifier = accessibilityIdentifierText())
        m_textView->setAccessibilityIdentifier(*identifier);
    if (const auto& model = viewModel()) m_textView->setAccessibilityLabel(model->displayName());
    updateSemanticContent();
    highLight(m_highLighted);
}

void PhoneCell::updateAccessory() {
    if (m_errorLabel) reloadMessageLine(*m_errorLabel, m_errorShowConstraint, m_errorHideConstraint);
}

void PhoneCell::updateAccessoryColor() {
    colourMessageLine(*m_errorLabel);
}

void PhoneCell::showLoader() {
    loaderImageView()->setHidden(false);
}

void PhoneCell::hideLoader() {
    loaderImageView()->setHidden(true);
}

void PhoneCell::updateSemanticContent() {
    m_textView->setTextAlignment(leftAlignment());
    m_errorLabel->setTextAlignment(leftAlignment());
}

void PhoneCell::enable() {
    m_textView->setEditable(true);
    m_textView->setSelectable(true);
    m_textView->setUserInteractionEnabled(true);
    m_textView->setTextColor(FormColorConstants::textColor());
    m_extensionButton->setTitleColor(FormColorConstants::textColor(), UIKit::UIControlState::normal);
    updateAccessoryColor();
}

void PhoneCell::disable() {
    m_textView->setEditable(false);
    m_textView->setSelectable(false);
    m_textView->setUserInteractionEnabled(false);
    const auto color = disableMode() == DisableMode::special ? FormColorConstants::specialDisabledTextColor()
                                                             : FormColorConstants::normalDisabledTextColor();
    m_textView->setTextColor(color);
    // The code button stays tappable; its action checks the disabled state.
    m_extensionButton->setTitleColor(color, UIKit::UIControlState::normal);
    updateAccessoryColor();
}

void PhoneCell::highLight(bool isHighLighted) {
    m_highLighted = isHighLighted;
    m_textView->setBackgroundColor(isHighLighted && !m_textView->text().empty()
                                       ? FormColorConstants::inputContentBackgroundColor()
                                       : UIKit::UIColor::clear());
}

void PhoneCell::makeKeyboardLessFirstResponder() {
    m_textView->setInputView(UIKit::UIView::make(UIKit::CGRect{}));
    m_textView->setAutocorrectionType(UIKit::UITextAutocorrectionType::no);
    m_textView->setSpellCheckingType(UIKit::UITextSpellCheckingType::no);
    m_textView->becomeFirstResponder();
}

void PhoneCell::focusEnabled() {
    if (!viewModel()) return;
    if (m_textView->inputView()) {
        m_textView->setInputView(nullptr);
        m_textView->reloadInputViews();
    }
    m_textView->becomeFirstResponder();
}

void PhoneCell::extensionButtonTapped() {
    const auto& model = viewModel();
    auto owner = delegate();
    if (model && model->shouldDisableDisplay()) {
        showDisabledFieldAlert(model, owner.get(), owner ? owner->viewMode() : FormViewMode::compact);
        return;
    }
    if (!owner) return;
    const auto* phone = phoneNumberViewModel();
    owner->didPress(phone ? &phone->countryCode() : nullptr, model, m_extensionButton);
}

// --- Editing steps ---------------------------------------------------------------------------

bool PhoneCell::textShouldBeginEditing() {
    if (error()) {
        setError(std::nullopt);
        if (auto owner = delegate()) owner->willBeginEditing(viewModel());
    }
    return true;
}

void PhoneCell::didBeginEditing() {
    if (auto owner = delegate()) owner->didBeginEditing(viewModel(), m_textView);
    Foundation::NotificationCenter::defaultCenter().post(kPhoneCellDidBeginEditing,
                                                         std::static_pointer_cast<PhoneCell>(sharedView()));
}

bool PhoneCell::shouldChangeText(Foundation::NSRange range, const std::string& replacementText) {
    if (replacementText == "\n") {
        m_textView->resignFirstResponder();
        return false;
    }
    if (!viewModel()) return true;
    return subFieldEditAllowed(m_textView->text(), range, replacementText);
}

void PhoneCell::didChangeEditing() {
    if (auto owner = delegate()) owner->didChange(rawValue(), viewModel(), false, m_textView);
    highLight(m_highLighted);
}

void PhoneCell::didEndEditing() {
    m_textView->setText(rawValue());
    if (auto owner = delegate()) owner->didEndEditing(rawValue(), viewModel());
    if (m_textView->inputView()) {
        m_textView->setInputView(nullptr);
        m_textView->reloadInputViews();
    }
}

std::vector<std::string> PhoneCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    attributes.push_back("text=" + m_textView->text());
    if (error()) attributes.push_back("error=" + *error());
    return attributes;
}

void installPhoneCell() {
    FieldCellClasses::install(CellClass::of<PhoneCell>("PhoneCell"));
}

}  // namespace plexora
