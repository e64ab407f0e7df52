#include "Form/Cells/TextCells/TextInputCell.h"

#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FieldDropTarget.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/HighLightView.h"
#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"
#include "ToolTip/PopView.h"
#include "Utilities/Translator.h"

#include "DynamicFont/SystemPreferedTextSize.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/StringFormat.h"
#include "Foundation/StringUtils.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextInputAssistantItem.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using UIKit::UIKeyboardType;

const TextCellKind TextCellKind::singleLine{.className = "SingleLineCell"};
const TextCellKind TextCellKind::email{
    .className = "EmailCell", .keyboardType = UIKeyboardType::emailAddress, .textContentType = "email"};
const TextCellKind TextCellKind::multiLine{.className = "MultiLineCell", .allowMultiLine = true};
const TextCellKind TextCellKind::number{
    .className = "NumberCell", .keyboardType = UIKeyboardType::numberPad, .numeric = true, .grouped = true};
const TextCellKind TextCellKind::decimal{.className = "DecimalCell",
                                         .keyboardType = UIKeyboardType::numberPad,
                                         .numeric = true,
                                         .grouped = true,
                                         .fraction = true};
const TextCellKind TextCellKind::percentage{.className = "PercentageCell",
                                            .keyboardType = UIKeyboardType::numberPad,
                                            .numeric = true,
                                            .grouped = true,
                                            .fraction = true,
                                            .sign = "%"};
const TextCellKind TextCellKind::currency{.className = "CurrencyCell",
                                          .keyboardType = UIKeyboardType::numberPad,
                                          .numeric = true,
                                          .grouped = true,
                                          .currencyCharacters = true,
                                          .fraction = true};

namespace {

// The text an edit would leave. An ASCII text has a byte a unit, so a long
// note is cut where the edit falls rather than decoded up to it at every key.
std::optional<std::string> proposedText(const UIKit::NSAttributedString& current, UIKit::NSRange range,
                                        const std::string& replacement) {
    const std::string& bytes = current.string();
    if (bytes.size() != current.utf16().size())
        return Foundation::Strings::replacingCharacters(bytes, range, replacement);
    if (range.location < 0 || range.length < 0 || std::size_t(range.location) > bytes.size() ||
        std::size_t(range.length) > bytes.size() - std::size_t(range.location))
        return std::nullopt;
    std::string out;
    out.reserve(bytes.size() + replacement.size());
    const std::string_view all(bytes);
    out.append(all.substr(0, std::size_t(range.location)))
        .append(replacement)
        .append(all.substr(std::size_t(range.upperBound())));
    return out;
}

const Foundation::Notification::Name kCellDidBeginEditing("FormTableViewCellDidBeginEditing");

// Text of the preferred size: the reader's step (3 at the default category)
// plus the role's offset.
constexpr double kValueFontOffset = 14;
constexpr double kErrorFontOffset = 10;
constexpr double kCurrencyFontOffset = 13;
constexpr double kValueFontSize = 3 + kValueFontOffset;
constexpr double kErrorFontSize = 3 + kErrorFontOffset;

// Text that is only blanks and line breaks counts as no value.
bool isBlankTextValue(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::shared_ptr<UIKit::UILabel> makeLabel(double size, UIKit::UIFontWeight weight) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setNumberOfLines(0);
    label->setFont(FontManager::shared().customFont(size, weight));
    return label;
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    for (char c : text) out += (c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

}  // namespace

// The text view's delegate: the cell, reached through a plain pointer because
// the cell owns this object and outlives it.
class TextInputCell::EditorDelegate final : public UIKit::UITextViewDelegate {
public:
    explicit EditorDelegate(TextInputCell& cell) : m_cell(cell) {}
    bool textViewShouldBeginEditing(UIKit::UITextView&) override { return m_cell.textShouldBeginEditing(); }
    void textViewDidBeginEditing(UIKit::UITextView&) override { m_cell.didBeginEditing(); }
    bool textViewShouldChangeTextIn(UIKit::UITextView&, UIKit::NSRange range,
                                    const std::string& replacementText) override {
        return m_cell.shouldChangeText(range, replacementText);
    }
    void textViewDidChange(UIKit::UITextView&) override { m_cell.didChangeEditing(); }
    void textViewDidEndEditing(UIKit::UITextView&) override {
        m_cell.restoreShortcutBar();
        m_cell.didEndEditing();
    }

private:
    TextInputCell& m_cell;
};

TextInputCell::TextInputCell(const TextCellKind& kind, UIKit::UITableViewCellStyle style,
                             const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier), m_kind(kind) {
    // An e-mail field takes a contact card's address.
    if (&kind == &TextCellKind::email) FieldDropTarget::install(*this);
    m_editorDelegate = std::make_shared<EditorDelegate>(*this);
    m_textContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_textContentView->setTranslatesAutoresizingMaskIntoConstraints(false);

    m_textView = UIKit::UIView::make<UIKit::UITextView>();
    m_textView->setTextContainerInset({});
    m_textView->setKeyboardType(kind.keyboardType);
    if (kind.textContentType) m_textView->setTextContentType(std::string(kind.textContentType));
    m_textView->setScrollEnabled(false);
    m_textView->setFont(FontManager::shared().customFont(kValueFontSize, UIKit::UIFontWeight::regular));
    m_textView->textContainer().lineFragmentPadding = 0;
    m_textView->setBackgroundColor(UIKit::UIColor::clear());
    m_textView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textView->setDelegate(m_editorDelegate);

    m_placeHolderLabel = makeLabel(kValueFontSize, UIKit::UIFontWeight::regular);
    m_placeHolderLabel->setTextColor(FormColorConstants::placeholderTextColor());
    m_placeHolderLabel->setText(KQLocalizedString("form.label.taptoscancode"));
    m_placeHolderLabel->setUserInteractionEnabled(false);
    m_placeHolderLabel->setHidden(true);

    m_clearButton = DefaultLayoutHelper::clearButton([this] { clearPressed(); });

    m_errorLabel = makeLabel(kErrorFontSize, UIKit::UIFontWeight::medium);
    m_errorLabel->setHidden(true);

    m_highLightView = std::make_shared<HighLightView>(UIKit::CGRect{});
    m_highLightView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_highLightView->layer().setCornerRadius(5);
    m_highLightView->setHidden(true);

    m_signLabel = makeLabel(kValueFontSize, UIKit::UIFontWeight::regular);
    m_signLabel->setNumberOfLines(1);
    m_signLabel->setHidden(true);

    const auto& loader = loaderImageView();
    loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    loader->setAccessibilityIdentifier("_loader_");

    const auto& toolTip = toolTipButton();
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_highLightView, m_textView, m_placeHolderLabel, m_signLabel, m_clearButton, loader,
             m_errorLabel, toolTip})
        m_textContentView->addSubview(view);

    const auto& content = m_textContentView;
    activateConstraints({
        {m_textView->topAnchor().constraintEqualTo(content->topAnchor(), 12),
         m_textView->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 10),
         m_textView->heightAnchor().constraintGreaterThanOrEqualToConstant(22),
         m_signLabel->leadingAnchor().constraintEqualTo(m_textView->trailingAnchor(), 4),
         m_signLabel->centerYAnchor().constraintEqualTo(m_textView->centerYAnchor()),
         m_clearButton->leadingAnchor().constraintEqualTo(m_signLabel->trailingAnchor(), 4),
         m_clearButton->centerYAnchor().constraintEqualTo(m_textView->centerYAnchor()),
         m_clearButton->heightAnchor().constraintEqualTo(m_clearButton->widthAnchor()),
         loader->leadingAnchor().constraintEqualTo(m_clearButton->trailingAnchor(), 4),
         loader->centerYAnchor().constraintEqualTo(m_textView->centerYAnchor()),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
         // The tool-tip button ends the row; it takes no room unless a wide
         // layout shows the field's tool tip.
         loader->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -10),
         toolTip->centerYAnchor().constraintEqualTo(m_textView->centerYAnchor()),
         toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor())},
        horizontalEdgesEqual(*m_placeHolderLabel, *m_textView),
        {m_placeHolderLabel->topAnchor().constraintEqualTo(m_textView->topAnchor()),
         m_highLightView->leadingAnchor().constraintEqualTo(m_textView->leadingAnchor(), -7.5)},
        verticalEdgesEqual(*m_highLightView, *m_textView, -5),
        {m_errorLabel->topAnchor().constraintEqualTo(m_textView->bottomAnchor(), 6),
         m_errorLabel->leadingAnchor().constraintEqualTo(m_textView->leadingAnchor()),
         m_errorLabel->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -10),
         m_errorLabel->bottomAnchor().constraintEqualTo(content->bottomAnchor(), -10)},
    });
    m_highLightViewWidthConstraint = m_highLightView->widthAnchor().constraintEqualToConstant(15);
    m_highLightViewWidthConstraint->setActive(true);
    // A hidden loader takes no room from the text.
    makeLoaderConstraints();
    m_clearShowConstraint = m_clearButton->widthAnchor().constraintEqualToConstant(30);
    m_clearHideConstraint = m_clearButton->widthAnchor().constraintEqualToConstant(0);
    m_clearHideConstraint->setActive(true);
    m_signHideConstraint = m_signLabel->widthAnchor().constraintEqualToConstant(0);
    m_signHideConstraint->setActive(true);
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

TextInputCell::~TextInputCell() = default;

// --- Values -----------------------------------------------------------------------------

NumberFormatStyle TextInputCell::style() const {
    const auto limits = textLimits(viewModel());
    if (!m_kind.numeric || !limits || m_kind.sign)
        return NumberFormatStyle::of(RIRavaRodidirov::NumberFormatType::plain);
    return NumberFormatStyle::of(limits->numberFormat);
}

bool TextInputCell::disableManualInput() const {
    // The end of an edit may leave a cell the screen has just let go of.
    if (!viewModel()) return false;
    const auto* text = viewModel().as<TextValueViewModel>();
    return text && text->userInputProperties.isManualInputDisabled;
}

NumberReading TextInputCell::numberReading(bool finished) const {
    const auto limits = textLimits(viewModel());
    NumberReading reading{.fraction = m_kind.fraction,
                          .finished = finished,
                          .decimalLength = limits ? limits->decimalLength : -1};
    // The field's own currency or percent sign may be written with the number.
    if (const auto* currency = viewModel().as<CurrencyViewModel>()) {
        if (currency->currencySymbol) reading.affixes.push_back(*currency->currencySymbol);
        reading.affixes.push_back(currency->currencyDisplayText);
    } else if (viewModel() && viewModel()->fieldType() == RIRavaRodidirov::FieldType::percentage) {
        reading.affixes = {"%", "\u066A", "\uFF05"};
    }
    return reading;
}

std::string TextInputCell::rawValue() const {
    const std::string& text = m_textView->textStorage().string();
    if (!m_kind.numeric) return text;
    // A text that is no number the field takes (yet) hands on no number.
    const auto read = readTypedNumber(text, style(), numberReading(false));
    return read.fault == TypedNumberFault::none ? read.raw : std::string();
}

std::string TextInputCell::displayText(const std::string& raw) const {
    if (!m_kind.grouped) return raw;
    const std::string shown = displayedRawNumber(m_formatter, raw);
    return isAppearanceRightToLeft() || shown != RIRavaRodidirov::asciiDigits(shown)
               ? leftToRightNumber(shown)
               : shown;
}

// --- Cell base ----------------------------------------------------------------------------

void TextInputCell::reload() {
    m_handedOnNumber.reset();
    const auto& model = viewModel();
    const auto* text = model.as<OnUserInputChangeProtocol>();
    if (const auto limits = textLimits(model); limits && m_kind.grouped)
        // A percentage is shown ungrouped, in the device's digits as every number is.
        configureNumberFormatter(
            m_formatter, m_kind.sign ? RIRavaRodidirov::NumberFormatType::plain : limits->numberFormat,
            limits->decimalLength);
    const std::string value = text ? text->fieldValue() : std::string();
    m_refusedText = model ? model->fieldBase.refusedText : std::nullopt;
    if (m_refusedText)
        m_textView->setText(*m_refusedText);
    else
        m_textView->setText(m_textView->isFirstResponder() && m_kind.numeric ? editableNumber(value, style())
                                                                             : displayText(value));
    if (const auto identifier = accessibilityIdentifierText())
        m_textView->setAccessibilityIdentifier(*identifier);
    if (model) m_textView->setAccessibilityLabel(model->displayName());

    std::string sign = m_kind.sign ? m_kind.sign : "";
    if (const auto* currency = model.as<CurrencyViewModel>(); currency && m_kind.currencyCharacters)
        sign = currency->currencySymbol && !currency->currencySymbol->empty() ? *currency->currencySymbol
                                                                              : currency->currencyDisplayText;
    m_signLabel->setText(sign);
    applyFonts();
    updateSignLabel();

    setSecured(*m_textView, holdsPersonalData());
    configureHighLightViewWidth();
    configureClear();
    configurePlaceHolderLabelProperties();
    updateSemanticContent();
    highLight(m_highLighted);
}

void TextInputCell::applyFonts() {
    const double step = preferredTextSize();
    auto& fonts = FontManager::shared();
    const auto value = fonts.customFont(step + kValueFontOffset, UIKit::UIFontWeight::regular);
    m_textView->setFont(value);
    m_placeHolderLabel->setFont(value);
    m_signLabel->setFont(m_kind.currencyCharacters
                             ? fonts.customFont(step + kCurrencyFontOffset, UIKit::UIFontWeight::medium)
                             : value);
}

void TextInputCell::showSignLabel() {
    if (!hasSign() || !loaderImageView()->isHidden() || !m_signLabel->isHidden()) return;
    m_signLabel->setHidden(false);
    m_signHideConstraint->setActive(false);
}

void TextInputCell::hideSignLabel() {
    if (m_signLabel->isHidden()) return;
    m_signLabel->setHidden(true);
    m_signHideConstraint->setActive(true);
}

void TextInputCell::updateSignLabel() {
    if (isBlankTextValue(m_textView->textStorage().string()))
        hideSignLabel();
    else
        showSignLabel();
}

void TextInputCell::updateAccessory() {
    if (!m_errorLabel) return;
    auto owner = delegate();
    const bool regular = owner && owner->viewMode() == FormViewMode::regular;
    std::optional<std::string> text = error();
    if (!text && !regular) text = infoDescription();
    m_errorLabel->setText(text.value_or(""));
    m_errorLabel->setFont(FontManager::shared().customFont(preferredTextSize() + kErrorFontOffset,
                                                           UIKit::UIFontWeight::medium));
    m_errorLabel->setHidden(!text);
    errorLine()->setHidden(!(regular && error()));
    updateAccessoryColor();
}

void TextInputCell::updateAccessoryColor() {
    colourMessageLine(*m_errorLabel);
}

void TextInputCell::showLoader() {
    hideSignLabel();
    FieldCell::showLoader();
}

// A loader already hidden keeps its layer as it is.
void TextInputCell::hideLoader() {
    FieldCell::hideLoader();
    updateSignLabel();
}

void TextInputCell::updateSemanticContent() {
    const auto alignment = leftAlignment();
    m_textView->setTextAlignment(alignment);
    m_errorLabel->setTextAlignment(alignment);
    m_placeHolderLabel->setTextAlignment(alignment);
}

void TextInputCell::enable() {
    setTakesInput(*m_textView, true);
    m_textView->setTextColor(FormColorConstants::textColor());
    m_signLabel->setTextColor(FormColorConstants::textColor());
    updateAccessoryColor();
}

void TextInputCell::disable() {
    setTakesInput(*m_textView, false);
    const auto colour = FormColorConstants::disabledTextColor(disableMode());
    m_textView->setTextColor(colour);
    m_signLabel->setTextColor(colour);
    updateAccessoryColor();
}

void TextInputCell::highLight(bool isHighLighted) {
    m_highLighted = isHighLighted;
    m_highLightView->setHidden(!isHighLighted || !m_textView->hasText());
}

void TextInputCell::updateKeyboardAccessory() {
    if (!m_textView->isFirstResponder()) return;
    fitAccessoryBar(*m_textView, *m_textView, false);
    m_textView->reloadInputViews();
}

// --- Keyboard accessory items ------------------------------------------------------------------

void TextInputCell::accessoryInputView(KeyboardAccessoryInputView&, const KeyboardAccessoryContent& content,
                                       const KeyboardAccessoryUserInfo&) {
    auto keep = sharedView();
    using Type = KeyboardAccessoryContentType;
    switch (content.type) {
        case Type::text:
            m_textView->setText(content.text);
            setSelectionWithinText(Foundation::Strings::utf16Count(content.text), 0);
            didChangeEditing();
            break;
        case Type::minus:
            toggleMinus();
            break;
        case Type::dot:
            insertSeparator(".");
            break;
        case Type::comma:
            insertSeparator(",");
            break;
        default:
            if (auto owner = delegate()) owner->accessoryInputView(content, viewModel(), m_textContentView);
            break;
    }
    // A currency's symbol follows an item at once; a percentage's follows
    // the change the item reported.
    if (m_kind.currencyCharacters) updateSignLabel();
}

void TextInputCell::setSelectionWithinText(long location, long length) {
    const long count = static_cast<long>(Foundation::Strings::utf16Count(m_textView->text()));
    location = std::clamp(location, 0L, count);
    length = std::clamp(length, 0L, count - location);
    m_textView->setSelectedRange(UIKit::NSRange{location, length});
}

void TextInputCell::toggleMinus() {
    const auto selection = m_textView->selectedRange();
    const std::string text = m_textView->text();
    if (text.rfind('-', 0) == 0) {
        // Taking the sign away is never refused.
        m_textView->setText(text.substr(1));
        setSelectionWithinText(selection.location - 1, selection.length);
    } else if (shouldChangeText(UIKit::NSRange{0, 1}, "-")) {
        m_textView->setText("-" + text);
        setSelectionWithinText(selection.location + 1, selection.length);
    }
    didChangeEditing();
}

void TextInputCell::insertSeparator(const std::string& separator) {
    const auto selection = m_textView->selectedRange();
    const std::string text = m_textView->text();
    const long count = static_cast<long>(Foundation::Strings::utf16Count(text));
    if (selection.location < 0 || selection.length < 0 || selection.location + selection.length > count ||
        text.find(separator) != std::string::npos)
        return;
    const std::string insertion = text.empty() ? "0" + separator : separator;
    if (shouldChangeText(selection, insertion)) {
        if (auto changed = Foundation::Strings::replacingCharacters(text, selection, insertion)) {
            m_textView->setText(*changed);
            setSelectionWithinText(selection.location + Foundation::Strings::utf16Count(insertion),
                                   selection.length);
        }
    }
    didChangeEditing();
}

void TextInputCell::configureClear() {
    const bool shown = disableManualInput() && m_textView->hasText();
    // Deactivate before activating: the two never hold together.
    (shown ? m_clearHideConstraint : m_clearShowConstraint)->setActive(false);
    (shown ? m_clearShowConstraint : m_clearHideConstraint)->setActive(true);
    m_clearButton->setHidden(!shown);
}

void TextInputCell::configurePlaceHolderLabelProperties() {
    m_placeHolderLabel->setHidden(!(disableManualInput() && !m_textView->hasText()));
}

// --- Focus ------------------------------------------------------------------------------------

void TextInputCell::focusEnabled() {
    resetInputViewToDefault(false);
    if (!m_textView->isFirstResponder()) m_textView->becomeFirstResponder();
}

void TextInputCell::makeKeyboardLessFirstResponder() {
    const std::weak_ptr<UIKit::UIView> weakSelf = sharedView();
    m_keyboardLess.focus(
        *m_textView, *accessoryInputView(),
        Base::weakCallback<TextInputCell>(weakSelf, [](TextInputCell& self) { self.textFieldTapped(); }));
}

void TextInputCell::restoreShortcutBar() {
    m_keyboardLess.restoreShortcutBar(*m_textView);
}

void TextInputCell::textFieldTapped() {
    const auto& model = viewModel();
    if (!model || model->shouldDisableDisplay()) return;
    resetInputViewToDefault(false);
    if (!m_textView->isFirstResponder()) m_textView->becomeFirstResponder();
}

bool TextInputCell::holdsPersonalData() const {
    const auto& model = viewModel();
    return model && model->fieldBase.isPii;
}

void TextInputCell::resetInputViewToDefault(bool shouldDelay) {
    if (!m_textView->inputView()) return;
    m_textView->setInputView(nullptr);
    // Back to the field's own traits: personal data stays without
    // suggestions and spell checking.
    setSecured(*m_textView, holdsPersonalData());
    auto self = std::static_pointer_cast<TextInputCell>(sharedView());
    KeyboardLessInput::showAccessoryAgain(
        isPadIdiom() ? accessoryInputView() : nullptr, [self] { self->showAccessoryAgain(); }, shouldDelay);
}

void TextInputCell::showAccessoryAgain() {
    if (const auto& bar = madeAccessoryInputView()) bar->setHidden(false);
    m_textView->reloadInputViews();
}

void TextInputCell::clearPressed() {
    m_textView->setText(std::string());
    didChangeEditing();
    didEndEditing();
}

// --- Editing steps -------------------------------------------------------------------------------

bool TextInputCell::textShouldBeginEditing() {
    fitAccessoryBar(*m_textView, *m_textView, true);
    if (error()) {
        setError(std::nullopt);
        if (auto owner = delegate()) owner->willBeginEditing(viewModel());
    }
    if (!disableManualInput()) return true;
    const auto* text = viewModel().as<TextValueViewModel>();
    const auto scanner =
        text ? AccessoryContentProtocol::accessoryContent(text->userInputProperties) : std::nullopt;
    if (!scanner) return true;
    if (auto owner = delegate()) owner->accessoryInputView(*scanner, viewModel(), m_textContentView);
    return false;
}

void TextInputCell::didBeginEditing() {
    // A number is typed without its grouping, with the field's separator.
    // The number this cell last handed on is the field's value until the
    // cell is given its model again.
    if (m_kind.numeric && !m_refusedText) {
        const auto* text = viewModel().as<OnUserInputChangeProtocol>();
        m_textView->setText(editableNumber(m_handedOnNumber ? *m_handedOnNumber
                                           : text           ? text->fieldValue()
                                                            : rawValue(),
                                           style()));
    }
    if (auto owner = delegate()) owner->didBeginEditing(viewModel(), m_textView);
    Foundation::NotificationCenter::defaultCenter().post(
        kCellDidBeginEditing, std::static_pointer_cast<TextInputCell>(sharedView()));
    showCompactToolTip(m_textView);
    // A currency field shows its symbol while it is being typed, blank or not.
    if (m_kind.currencyCharacters) showSignLabel();
}

bool TextInputCell::shouldChangeText(UIKit::NSRange range, const std::string& replacementText) {
    if (!m_kind.allowMultiLine && replacementText == "\n") {
        m_textView->resignFirstResponder();
        return false;
    }
    const bool oneLinePaste = !m_kind.allowMultiLine && hasLineBreak(replacementText);
    // A text without limits takes any keystroke: the text it would leave is
    // not made (a long note would be copied at every key).
    if (!m_kind.numeric && !oneLinePaste && (replacementText.empty() || !textLimits(viewModel())))
        return true;
    const auto proposed = proposedText(m_textView->textStorage(), range, replacementText);
    if (!proposed) return true;
    // A paste into a one-line field keeps its text on one line.
    if (oneLinePaste) {
        const std::string flattened = withoutLineBreaks(replacementText);
        if (shouldChangeText(range, flattened)) {
            m_textView->setText(*proposedText(m_textView->textStorage(), range, flattened));
            m_textView->setSelectedRange(
                UIKit::NSRange{range.location + Foundation::Strings::utf16Count(flattened), 0});
            didChangeEditing();
        }
        return false;
    }
    if (!m_kind.numeric) {
        if (replacementText.empty() || !hasMaxLimitCrossed(viewModel(), *proposed)) return true;
        if (Foundation::Strings::characterCount(replacementText) > 1) pasteCut(range, replacementText);
        return false;
    }
    // Only a pure deletion passes unchecked, so a text already over its limits
    // can still be shortened; anything typed or pasted, over a selection of
    // any length, must leave the text within them. The limits count the
    // number as it is read, with the field's own separator. A text that is
    // no number (yet) is kept as typed, whole, and judged when the edit
    // ends: a keystroke left out would make another number of it.
    if (replacementText.empty()) return true;
    // A currency key takes what its format writes a number with: a letter,
    // or a space where the format groups with none, is not taken, and said
    // (the digits typed on would otherwise read as another number unseen).
    if (m_kind.currencyCharacters && Foundation::Strings::characterCount(replacementText) == 1 &&
        RIRavaRodidirov::holdsLetterOrSpace(replacementText, style())) {
        sayLeftOut(replacementText, "form.number.keynottaken");
        return false;
    }
    const auto read = readTypedNumber(*proposed, style(), numberReading(false));
    // More places than the field keeps: a paste is refused whole, a key is
    // kept and the text refused whole when the edit ends ("1,234.5" cut to
    // "1,23" key by key would be another number).
    if (read.fault == TypedNumberFault::tooManyPlaces &&
        Foundation::Strings::characterCount(replacementText) > 1) {
        sayLeftOut(replacementText);
        return false;
    }
    if (read.fault != TypedNumberFault::none || !isNumericInput(read.raw, ".")) {
        // Held to the field's length in digits only: it is judged whole later.
        const auto limits = textLimits(viewModel());
        const std::string digits = RIRavaRodidirov::asciiDigits(*proposed);
        const auto count =
            std::count_if(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!limits || count <= limits->maximumCharacters) return true;
        sayLeftOut(replacementText);
        return false;
    }
    const auto limits = textLimits(viewModel());
    const auto counted =
        NumberFormatStyle::of(limits ? limits->numberFormat : RIRavaRodidirov::NumberFormatType::plain);
    if (!hasMaxLimitCrossed(viewModel(), editableNumber(read.raw, counted))) return true;
    sayLeftOut(replacementText);
    return false;
}

// A paste longer than the room the field has left is cut to it and said, as
// a link's text is: typing stops at the limit, a paste puts in what fits.
void TextInputCell::pasteCut(UIKit::NSRange range, const std::string& replacementText) {
    std::string kept;
    for (const auto& character : Foundation::Strings::characters(replacementText)) {
        const auto longer = proposedText(m_textView->textStorage(), range, kept + character);
        if (!longer || hasMaxLimitCrossed(viewModel(), *longer)) break;
        kept += character;
    }
    if (!kept.empty()) {
        m_textView->setText(*proposedText(m_textView->textStorage(), range, kept));
        m_textView->setSelectedRange(
            UIKit::NSRange{range.location + Foundation::Strings::utf16Count(kept), 0});
        didChangeEditing();
    }
    m_leftOutMessage = Foundation::stringWithFormat(KQLocalizedString("form.link.cut"),
                                                    quotedInMessage(replacementText), quotedInMessage(kept));
    setError(m_leftOutMessage);
    reportChange(true);
}

void TextInputCell::sayLeftOut(const std::string& replacementText, const char* message) {
    if (replacementText.empty()) return;
    // Said on the field's own message line while it is typed into; the row
    // grows for it as for a line of text.
    m_leftOutMessage =
        Foundation::stringWithFormat(KQLocalizedString(message), quotedInMessage(replacementText));
    setError(m_leftOutMessage);
    reportChange(true);
}

std::string TextInputCell::numberRefusal(const std::string& typed, TypedNumberFault fault) const {
    if (fault == TypedNumberFault::misplacedGrouping)
        return Foundation::stringWithFormat(KQLocalizedString("form.number.misplacedgrouping"),
                                            quotedInMessage(typed));
    const auto limits = textLimits(viewModel());
    const std::string example = shownNumberExample(
        RIRavaRodidirov::writtenNumberExample(style(), limits && m_kind.fraction ? limits->decimalLength : 0),
        isAppearanceRightToLeft());
    return Foundation::stringWithFormat(
        KQLocalizedString(fault == TypedNumberFault::ambiguous ? "form.number.ambiguous"
                                                               : "form.number.refused"),
        quotedInMessage(typed), example);
}

void TextInputCell::didChangeEditing() {
    hideEditingToolTip();
    reportChange(shouldUpdateLayout());
    configureHighLightViewWidth();
    configureClear();
    configurePlaceHolderLabelProperties();
    highLight(m_highLighted);
    if (m_kind.sign) updateSignLabel();
}

void TextInputCell::reportChange(bool shouldUpdateLayout) {
    auto owner = delegate();
    if (!owner) return;
    if (m_kind.numeric) {
        owner->didChange(rawValue(), viewModel(), shouldUpdateLayout, m_textView);
        return;
    }
    // A text is handed on as the editor holds it: a long note is not copied
    // at every keystroke.
    owner->didChange(std::string_view(m_textView->textStorage().string()), viewModel(), shouldUpdateLayout,
                     m_textView);
}

void TextInputCell::didEndEditing() {
    resetInputViewToDefault(true);
    if (!m_shouldUpdateViewModel) return;
    // What the delegate does may make the screen let go of this cell (a
    // tablet's columns are rebuilt): it stays alive to the end of the step.
    const auto keptAlive = sharedView();
    // What was left out while typing stays said beside the field once the
    // edit ends: the number kept is not all that was typed.
    std::optional<std::string> refusal = std::move(m_leftOutMessage);
    m_leftOutMessage.reset();
    std::string raw = rawValue();
    if (m_kind.numeric) {
        // The whole text is judged now: grouping marks off their places are
        // refused rather than read as some other number. A refused text
        // stays as typed and hands nothing on: the field keeps its value.
        const std::string typed = m_textView->textStorage().string();
        const auto read = readTypedNumber(typed, style(), numberReading(true));
        if (read.fault != TypedNumberFault::none) {
            m_refusedText = typed;
            if (auto owner = delegate())
                owner->didRefuseText(numberRefusal(typed, read.fault), viewModel(), typed);
            updateSignLabel();
            configureHighLightViewWidth();
            configureClear();
            configurePlaceHolderLabelProperties();
            return;
        }
        raw = completedRawNumber(read.raw);
        m_handedOnNumber = raw;
    }
    m_refusedText.reset();
    if (auto owner = delegate()) {
        owner->didEndEditing(raw, viewModel());
        if (refusal) owner->didRefuseText(*refusal, viewModel(), std::nullopt);
    }
    if (m_kind.numeric) m_textView->setText(displayText(raw));
    updateSignLabel();
    configureHighLightViewWidth();
    configureClear();
    configurePlaceHolderLabelProperties();
}

void TextInputCell::layoutSubviews() {
    FieldCell::layoutSubviews();
    configureHighLightViewWidth();
}

void TextInputCell::configureHighLightViewWidth() {
    if (!m_textView->hasText()) return;
    const double width = m_textView->frame().size.width;
    // The text on unbounded lines, as the editor keeps it measured: asked at
    // every keystroke and layout, a long note is not laid out again.
    const double textWidth = m_textView->usedTextSize(UIKit::greatestFiniteMagnitude).width;
    const double padding = m_textView->textContainer().lineFragmentPadding;
    m_highLightViewWidthConstraint->setConstant(std::min(std::ceil(textWidth) + 2 * padding, width) + 7.5 +
                                                7.5);
}

bool TextInputCell::shouldUpdateLayout() const {
    const auto frame = m_textView->frame();
    if (frame.size.width <= 0) return false;
    const double frameHeight = std::ceil(frame.size.height);
    const double needed = std::ceil(m_textView->sizeThatFits({frame.size.width, 1e9}).height);
    const double line = std::ceil(m_textView->font().lineHeight());
    if (frameHeight < needed) return true;
    return line / 2 <= frameHeight - needed;
}

std::vector<std::string> TextInputCell::debugAttributes() const {
    return textDebugAttributes(m_textView->text());
}

std::string TextInputCell::className() const {
    return m_kind.className;
}

void installTextCells() {
    for (const TextCellKind* kind :
         {&TextCellKind::singleLine, &TextCellKind::email, &TextCellKind::multiLine, &TextCellKind::number,
          &TextCellKind::decimal, &TextCellKind::percentage, &TextCellKind::currency}) {
        FieldCellClasses::install(
            {kind->className, [kind](UIKit::UITableViewCellStyle style, const std::string& id) {
                 return std::static_pointer_cast<UIKit::UITableViewCell>(
                     std::make_shared<TextInputCell>(*kind, style, id));
             }});
    }
}

}  // namespace plexora
