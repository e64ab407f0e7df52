/*
 * Shows and edits a phone number as two parts, a button with the calling code and a text view with
 * the number. reload() fills both from the view model; after that the text view's own text is the
 * working value, and the cell writes nothing back to the model itself. Text view events pass
 * through EditorDelegate to the editing steps, which report rawValue() to the form's delegate,
 * while a tap on the code is handed to the delegate's didPress. A replaced input view on the text
 * view marks the focus without a keyboard, and resetInputViewToDefault() ends that state. The
 * marker behind the number is sized from the text, its font and the laid-out width, so it is
 * measured again whenever one of these may have changed.
 */
#include "Form/Cells/PhoneCell/PhoneCell.h"

#include "Extensions/NSLayoutConstraint+Swap.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/Cells/CompositeCells/CompositeSubFieldProtocol.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FieldDropTarget.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/HighLightView.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UITextInputAssistantItem.h"
#include "UIKit/UITextView.h"

#include <cmath>
#include <limits>

namespace plexora {

namespace {

// Observers match on the string, which differs from the constant's name: the constant can be
// renamed freely, the string cannot.
const Foundation::Notification::Name kPhoneCellDidBeginEditing("FormTableViewCellDidBeginEditing");

// The code's width limit is that of five characters at the default text
// size, whatever the user's: the number keeps its room.
constexpr double kPhoneCodeLabelMaxWidth = 5 * (3 + 9 + 5);

}  // namespace

std::string phoneRawValue(const std::string& typed,
                          const std::optional<RIRavaRodidirov::Choice>& callingCode) {
    return RIRavaRodidirov::PhoneCodeAssetHelper::nationalNumber(typed, callingCode);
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

// --- Construction -------------------------------------------------------------------------------

PhoneCell::PhoneCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier) {
    // The order of the steps below matters. The editor delegate must exist before
    // configurePhoneContentView() hands it to the text view, and the marker is inserted below a
    // text view that must already be there. The separator comes last because it lies in the cell's
    // content view but is constrained to the code button; such a constraint needs both views under
    // a common ancestor when it is activated.
    FieldDropTarget::install(*this);
    // Held by the cell because a UITextView does not keep its delegate alive.
    m_editorDelegate = std::make_shared<EditorDelegate>(*this);
    configurePhoneContentView();
    configureHighLightView();
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
    configureExtensionSeparator();
    m_extensionButton->addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                                       UIKit::UIMenuElementState::off,
                                                       [this](UIKit::UIAction&) { extensionButtonTapped(); }),
                                 UIKit::UIControlEvents::touchUpInside);
}

PhoneCell::~PhoneCell() = default;

// Builds the code button and both of its width rules, of which just the label's limit is active at
// first; updateExtensionButton() picks between them later. With the limit active the button is as
// wide as its content: for a code that fills the 85 points and an arrow of 15, that is 15 + 85 + 5
// + 15 + 15 = 135 points.
void PhoneCell::configureExtensionButton() {
    const auto& content = m_phoneContentView;
    m_extensionButton = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    m_extensionButton->setTranslatesAutoresizingMaskIntoConstraints(false);

    m_extensionLabel = DefaultLayoutHelper::wrappingLabel(DefaultLayoutHelper::valueFont());
    m_extensionLabel->setTextColor(FormColorConstants::textColor());
    // The label and the arrow lie on top of the button, so they let touches through to it.
    m_extensionLabel->setUserInteractionEnabled(false);
    // Just short of required: on wide forms the button is a third of the row
    // and the code takes its room.
    m_extensionLabel->setContentHuggingPriority(999, UIKit::NSLayoutConstraintAxis::horizontal);
    m_extensionLabel->setContentCompressionResistancePriority(1000,
                                                              UIKit::NSLayoutConstraintAxis::horizontal);

    m_extensionArrow = ChoiceHelper::arrowImageView();
    m_extensionArrow->setUserInteractionEnabled(false);
    const auto& image = m_extensionArrow->image();

    content->addSubview(m_extensionButton);
    m_extensionButton->addSubview(m_extensionLabel);
    m_extensionButton->addSubview(m_extensionArrow);
    m_extensionLabelWidth =
        m_extensionLabel->widthAnchor().constraintLessThanOrEqualToConstant(kPhoneCodeLabelMaxWidth);
    m_extensionLabelWidth->setActive(true);
    // Created inactive. For a content width of 600 points it gives a button of 210.
    m_extensionButtonWidth =
        m_extensionButton->widthAnchor().constraintEqualTo(content->widthAnchor(), 0.35, 0);
    // A row too narrow for its code widens the button rather than clip the code.
    m_extensionButtonWidth->setPriority(999);
    const auto& button = m_extensionButton;
    // The button spans the full height while its label is pinned 15 points from the top, as the
    // number is. The code therefore stays level with the number's first line when the number wraps
    // or an error line appears below; the label's bottom is an upper bound for that reason.
    activateConstraints({
        verticalEdgesEqual(*button, *content),
        {button->leadingAnchor().constraintEqualTo(content->leadingAnchor()),
         m_extensionLabel->leadingAnchor().constraintEqualTo(button->leadingAnchor(), 15),
         m_extensionLabel->topAnchor().constraintEqualTo(button->topAnchor(), 15),
         m_extensionLabel->bottomAnchor().constraintLessThanOrEqualTo(button->bottomAnchor(), -15),
         m_extensionLabel->trailingAnchor().constraintEqualTo(m_extensionArrow->leadingAnchor(), -5),
         m_extensionArrow->centerYAnchor().constraintEqualTo(m_extensionLabel->centerYAnchor()),
         m_extensionArrow->trailingAnchor().constraintEqualTo(button->trailingAnchor(), -15),
         m_extensionArrow->widthAnchor().constraintEqualToConstant(image ? image->size().width : 15)},
    });
}

// Builds the input area as one horizontal chain: code button, number, loader, tool-tip button. The
// code button has to be made first, since the number's leading edge is tied to it.
void PhoneCell::configurePhoneContentView() {
    m_phoneContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_phoneContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    configureExtensionButton();

    m_textView = UIKit::UIView::make<UIKit::UITextView>();
    m_textView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // With no inset and no fragment padding the text fills the view's frame exactly. The gaps in
    // the constraints below are then the visible ones, and configureHighLightViewWidth() can
    // compare the text's width with the frame's directly.
    m_textView->setTextContainerInset({});
    m_textView->textContainer().lineFragmentPadding = 0;
    m_textView->setKeyboardType(UIKit::UIKeyboardType::numberPad);
    m_textView->setTextContentType(std::string("telephoneNumber"));
    // A text view that does not scroll reports the height of its whole text as its natural size,
    // which lets the row grow with the number.
    m_textView->setScrollEnabled(false);
    // Far below the code label's 999, so spare width goes to the number and not to the code.
    m_textView->setContentHuggingPriority(250, UIKit::NSLayoutConstraintAxis::horizontal);
    m_textView->setBackgroundColor(UIKit::UIColor::clear());
    m_textView->setFont(DefaultLayoutHelper::valueFont());
    m_textView->setDelegate(m_editorDelegate);

    const auto& loader = loaderImageView();
    loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& toolTip = toolTipButton();

    const auto& content = m_phoneContentView;
    for (const auto& view :
         std::initializer_list<std::shared_ptr<UIKit::UIView>>{m_textView, errorLabel(), loader, toolTip})
        content->addSubview(view);
    makeMessageLineConstraints(*errorLabel(), *content);
    makeLoaderConstraints();
    // From top to bottom: 15 points, the number, 15 points, the error line. The loader and the
    // tool-tip button are centred on the number and not on the row, so an error line does not
    // shift them.
    activateConstraints({
        {m_textView->topAnchor().constraintEqualTo(content->topAnchor(), 15),
         m_textView->leadingAnchor().constraintEqualTo(m_extensionButton->trailingAnchor(), 15),
         m_textView->trailingAnchor().constraintEqualTo(loader->leadingAnchor(), -5),
         m_textView->bottomAnchor().constraintEqualTo(errorLabel()->topAnchor(), -15)},
        horizontalEdgesEqual(*errorLabel(), *m_textView),
        {loader->centerYAnchor().constraintEqualTo(m_textView->centerYAnchor()),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
         loader->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -15),
         toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
         toolTip->centerYAnchor().constraintEqualTo(m_textView->centerYAnchor())},
    });
}

void PhoneCell::configureHighLightView() {
    m_highLightView = std::make_shared<HighLightView>(UIKit::CGRect{});
    m_highLightView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_highLightView->layer().setCornerRadius(5);
    m_highLightView->setHidden(true);
    m_phoneContentView->insertSubviewBelow(m_highLightView, m_textView.get());
    // 15 is the width for no text at all: the 7.5 points of overhang on each side.
    // configureHighLightViewWidth() replaces it once there is text to measure.
    m_highLightViewWidthConstraint = m_highLightView->widthAnchor().constraintEqualToConstant(15);
    activateConstraints({
        {m_highLightViewWidthConstraint,
         m_highLightView->leadingAnchor().constraintEqualTo(m_textView->leadingAnchor(), -7.5)},
        verticalEdgesEqual(*m_highLightView, *m_textView, -5),
    });
}

// The thin line after the code runs the cell's full height.
void PhoneCell::configureExtensionSeparator() {
    m_extensionSeparator = UIKit::UIView::make(UIKit::CGRect{});
    m_extensionSeparator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_extensionSeparator->setBackgroundColor(FormColorConstants::separatorColor());
    m_extensionSeparator->setUserInteractionEnabled(false);
    auto& cellContent = contentView();
    cellContent.addSubview(m_extensionSeparator);
    activateConstraints({
        {m_extensionSeparator->widthAnchor().constraintEqualToConstant(0.5)},
        verticalEdgesEqual(*m_extensionSeparator, cellContent),
        {m_extensionSeparator->leadingAnchor().constraintEqualTo(m_extensionButton->trailingAnchor())},
    });
}

// --- Values ----------------------------------------------------------------------------------------

const PhoneNumberViewModel* PhoneCell::phoneNumberViewModel() const {
    return viewModel().as<PhoneNumberViewModel>();
}

// Computed from the text view on each call and leaves the shown text alone, so it can be called
// while the user types; didEndEditing() is where the result is written back. A view model of
// another kind, or none, counts as no code picked.
std::string PhoneCell::rawValue() const {
    const auto* phone = phoneNumberViewModel();
    return phoneRawValue(m_textView->text(),
                         phone ? phone->countryCode().fieldValue.selectedChoice : std::nullopt);
}

// Safe to call without a phone view model: the number and the code are then both emptied. The
// marker is measured after the text and font are set, as it depends on both.
void PhoneCell::reload() {
    const auto* phone = phoneNumberViewModel();
    m_textView->setText(phone ? phone->fieldValue() : std::string());
    m_textView->setFont(DefaultLayoutHelper::valueFont());
    // The conditional yields a temporary optional, kept alive by the reference until the end of
    // the method.
    const auto& code = phone ? phone->countryCode().fieldValue.selectedChoice : std::nullopt;
    const std::string codeText = code ? code->value : std::string();
    m_extensionLabel->setText(codeText);
    m_extensionLabel->setFont(DefaultLayoutHelper::valueFont());
    m_extensionButton->setAccessibilityIdentifier(codeText);
    m_textView->setAccessibilityIdentifier(accessibilityIdentifierText().value_or(""));
    if (const auto& model = viewModel()) m_textView->setAccessibilityLabel(model->displayName());
    configureHighLightViewWidth();
    updateExtensionButton();
    updateSemanticContent();
}

// Exchanges the button's two width rules by view mode. They should not be active together: on a
// regular form of 600 points the button's 210 leave the label 160 beside an arrow of 15, well over
// its limit of 85.
void PhoneCell::updateExtensionButton() {
    if (viewMode() == FormViewMode::regular)
        swapConstraints(m_extensionLabelWidth, m_extensionButtonWidth);
    else
        swapConstraints(m_extensionButtonWidth, m_extensionLabelWidth);
}

// --- Error line, loader, look ---------------------------------------------------------------------

void PhoneCell::updateSemanticContent() {
    m_extensionLabel->setTextAlignment(leftAlignment());
    m_textView->setTextAlignment(leftAlignment());
    errorLabel()->setTextAlignment(leftAlignment());
}

void PhoneCell::enable() {
    setTakesInput(*m_textView, true);
    m_textView->setTextColor(FormColorConstants::textColor());
    colourValueAndArrow(*m_extensionLabel, *m_extensionArrow, true);
    updateAccessoryColor();
}

void PhoneCell::disable() {
    setTakesInput(*m_textView, false);
    m_textView->setTextColor(FormColorConstants::disabledTextColor(disableMode()));
    // The code button stays tappable; its action checks the disabled state.
    colourValueAndArrow(*m_extensionLabel, *m_extensionArrow, false);
    updateAccessoryColor();
}

// Keeps the request in m_highLighted even when there is no text to mark and the marker stays
// hidden. didChangeEditing() passes the stored value back in, so the marker appears with the first
// character typed and goes when the last one is deleted. A marker that has just become visible is
// measured here, because its width was left stale while it was hidden.
void PhoneCell::highLight(bool isHighLighted) {
    m_highLighted = isHighLighted;
    const bool wasHidden = m_highLightView->isHidden();
    m_highLightView->setHidden(!isHighLighted || m_textView->text().empty());
    if (wasHidden && !m_highLightView->isHidden()) configureHighLightViewWidth();
}

// The marker reaches 7.5 points past the text on each side, never wider than
// the number's area allows. A hidden marker keeps its width until it shows:
// a new width has the layout around the cell solve again, for nothing.
void PhoneCell::configureHighLightViewWidth() {
    if (m_highLightView->isHidden()) return;
    const std::string text = m_textView->text();
    if (text.empty()) return;
    const auto& measurer = UIKit::TextMeasurer::current();
    const auto& font = m_textView->font();
    const double frameWidth = m_textView->frame().size.width;
    // A quarter of the largest double: wider than any text, with headroom for arithmetic on it.
    constexpr double unlimited = std::numeric_limits<double>::max() / 4;
    // Measured in two steps: the height the text takes when wrapped at the frame's width, then the
    // width it takes with no limit on the line.
    const double height = std::ceil(measurer.boundingRect(text, {frameWidth, unlimited}, font).size.height);
    const double width = std::ceil(measurer.boundingRect(text, {unlimited, height}, font).size.width) +
                         2 * m_textView->textContainer().lineFragmentPadding;
    // A text 80 points wide in a frame of 200 gives 95; one of 260 is cut to 200 and gives 215.
    // With the leading edge 7.5 points before the text, the remaining 7.5 fall after it. Before
    // the first layout the frame's width is 0 and the result is 15, which layoutSubviews()
    // corrects.
    m_highLightViewWidthConstraint->setConstant(std::min(width, frameWidth) + 15);
}

// The base class lays out first, since the marker is measured against the text view's frame.
// Unchanged text and width give the same constant again, so repeated passes settle.
void PhoneCell::layoutSubviews() {
    FieldCell::layoutSubviews();
    configureHighLightViewWidth();
}

// --- Keyboard bar ----------------------------------------------------------------------------------

void PhoneCell::accessoryInputView(KeyboardAccessoryInputView&, const KeyboardAccessoryContent& content,
                                   const KeyboardAccessoryUserInfo&) {
    if (auto owner = delegate()) owner->accessoryInputView(content, viewModel(), m_phoneContentView);
}

void PhoneCell::updateKeyboardAccessory() {
    if (!m_textView->isFirstResponder()) return;
    fitAccessoryBar(*m_textView, *m_textView, false);
    m_textView->reloadInputViews();
}

// --- Focus -------------------------------------------------------------------------------------------

void PhoneCell::focusEnabled() {
    if (!viewModel()) return;
    resetInputViewToDefault(false);
    if (!m_textView->isFirstResponder()) m_textView->becomeFirstResponder();
}

// Reached from the callback of the focus without a keyboard and not through focusEnabled(), so it
// checks for a disabled field itself.
void PhoneCell::textFieldTapped() {
    const auto& model = viewModel();
    if (!model || model->shouldDisableDisplay()) return;
    resetInputViewToDefault(false);
    if (!m_textView->isFirstResponder()) m_textView->becomeFirstResponder();
}

// Focuses the text view without a keyboard. The tap callback holds the cell weakly, so a pending
// focus does not keep the cell alive.
void PhoneCell::makeKeyboardLessFirstResponder() {
    const std::weak_ptr<UIKit::UIView> weakSelf = sharedView();
    m_keyboardLess.focus(
        *m_textView, *accessoryInputView(),
        Base::weakCallback<PhoneCell>(weakSelf, [](PhoneCell& self) { self.textFieldTapped(); }));
}

void PhoneCell::resetInputViewToDefault(bool shouldDelay) {
    // No replaced input view means the keyboard is already the default one. This makes the method
    // cheap to call on every focus and at the end of every edit.
    if (!m_textView->inputView()) return;
    m_textView->setInputView(nullptr);
    m_textView->setAutocorrectionType(UIKit::UITextAutocorrectionType::default_);
    m_textView->setSpellCheckingType(UIKit::UITextSpellCheckingType::default_);
    // A strong reference: the bar may come back after a delay, and the cell has to live until
    // then.
    auto self = std::static_pointer_cast<PhoneCell>(sharedView());
    KeyboardLessInput::showAccessoryAgain(
        isPadIdiom() ? accessoryInputView() : nullptr, [self] { self->showAccessoryAgain(); }, shouldDelay);
}

void PhoneCell::showAccessoryAgain() {
    if (const auto& bar = madeAccessoryInputView()) bar->setHidden(false);
    m_textView->reloadInputViews();
}

// A disabled field is answered first, with its alert, even when there is no delegate; the alert is
// then shown as on a compact form. On an enabled field a missing delegate makes the tap do
// nothing, and a view model that is not a phone number's sends a null code field.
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
    // The number typed next is checked against its plan.
    RIRavaRodidirov::PhoneCodeAssetHelper::preparePlansInBackground();
    // Editing clears a shown error. willBeginEditing goes to the delegate just in this case, after
    // the error is gone, and not at the start of each edit.
    if (error()) {
        setError(std::nullopt);
        if (auto owner = delegate()) owner->willBeginEditing(viewModel());
    }
    fitAccessoryBar(*m_textView, *m_textView, true);
    return true;
}

void PhoneCell::didBeginEditing() {
    if (auto owner = delegate()) owner->didBeginEditing(viewModel(), m_textView);
    Foundation::NotificationCenter::defaultCenter().post(kPhoneCellDidBeginEditing,
                                                         std::static_pointer_cast<PhoneCell>(sharedView()));
    showCompactToolTip(m_textView);
}

bool PhoneCell::shouldChangeText(Foundation::NSRange range, const std::string& replacementText) {
    // Return ends the edit and is refused as text, so it never enters the number. Giving up the
    // focus leads to didEndEditing(). A longer replacement that merely contains a line break does
    // not match here and goes on to the check below.
    if (replacementText == "\n") {
        m_textView->resignFirstResponder();
        return false;
    }
    if (!viewModel()) return true;
    return subFieldEditAllowed(m_textView->text(), range, replacementText);
}

bool PhoneCell::shouldUpdateLayout() const {
    const auto frame = m_textView->frame();
    // Before the first layout there is no width to wrap the text at, so no change is reported.
    if (frame.size.width <= 0) return false;
    const double needed = std::ceil(m_textView->sizeThatFits({frame.size.width, 1e9}).height);
    // Both heights are rounded up before they are compared, so fractions within the same point
    // cause no new layout. A frame of 20.4 and a need of 20.6 both become 21 and give false; a
    // need of 40.2 becomes 41 and gives true.
    return std::abs(needed - std::ceil(frame.size.height)) >= 1;
}

// The marker is updated twice on purpose: the first call follows the new width while it is
// visible, and highLight() then shows or hides it according to whether any text is left.
void PhoneCell::didChangeEditing() {
    hideEditingToolTip();
    configureHighLightViewWidth();
    highLight(m_highLighted);
    if (auto owner = delegate()) owner->didChange(rawValue(), viewModel(), shouldUpdateLayout(), m_textView);
}

void PhoneCell::didEndEditing() {
    m_keyboardLess.restoreShortcutBar(*m_textView);
    hideEditingToolTip();
    // The normalised number replaces the typed one before the delegate is told, so the report is
    // computed from what the user now sees. Setting the text in code does not call
    // textViewDidChange, so no further didChange is sent; the marker has to be measured again by
    // hand.
    m_textView->setText(rawValue());
    configureHighLightViewWidth();
    if (auto owner = delegate()) owner->didEndEditing(rawValue(), viewModel());
    // Passes true, so the keyboard bar returns with a delay, unlike the immediate return when the
    // field is focused.
    resetInputViewToDefault(true);
}

std::vector<std::string> PhoneCell::debugAttributes() const {
    return textDebugAttributes(m_textView->text());
}

void installPhoneCell() {
    // Registered under the same string that className() returns; keep the two alike.
    FieldCellClasses::install(CellClass::of<PhoneCell>("PhoneCell"));
}

}  // namespace plexora
