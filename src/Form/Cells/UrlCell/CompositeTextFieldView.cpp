/*
 * Joins a one-line text field to the cell's delegate and to the highlight band of SubFieldView.
 * Model data comes in through reloadInput(), while what the person types goes out through
 * FieldDelegate and the editingChanged action. Both paths refit and redraw the band, because its
 * width and look depend on the current text. Focus without the keyboard lasts for one edit:
 * makeKeyboardLessFirstResponder() sets an empty input view and the end of editing removes it.
 */
#include "Form/Cells/UrlCell/CompositeTextFieldView.h"

#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UITextField.h"

namespace plexora {

namespace {
constexpr double kUrlFontSize = 3 + 14;
}

// Reaches the view through a plain reference: the view owns this object.
class CompositeTextFieldView::FieldDelegate final : public UIKit::UITextFieldDelegate {
public:
    explicit FieldDelegate(CompositeTextFieldView& view) : m_view(view) {}
    bool textFieldShouldBeginEditing(UIKit::UITextField& field) override {
        auto owner = m_view.delegate();
        // With no delegate set, editing is allowed; otherwise the delegate decides.
        return !owner || owner->shouldBeginEditing(&m_view.subField(), field);
    }
    void textFieldDidBeginEditing(UIKit::UITextField& field) override {
        if (auto owner = m_view.delegate()) owner->didBeginEditing(&m_view.subField(), field);
    }
    bool textFieldShouldChangeCharactersIn(UIKit::UITextField& field, UIKit::NSRange range,
                                           const std::string& replacement) override {
        auto owner = m_view.delegate();
        // The field still holds its old text here, so the delegate gets the text before the
        // change, with the range and replacement to work out the new one.
        return !owner || owner->shouldChangeText(field, field.text(), range, replacement);
    }
    bool textFieldShouldReturn(UIKit::UITextField& field) override {
        // Giving up first responder leads to textFieldDidEndEditing, which reports the final text.
        // Returning false then leaves out the field's own handling of the key.
        field.resignFirstResponder();
        return false;
    }
    void textFieldDidEndEditing(UIKit::UITextField& field, UIKit::UITextFieldDidEndEditingReason) override {
        // Takes away the empty view set for focus without the keyboard, so the next ordinary focus
        // shows the keyboard. This comes before the delegate hears of the end, so a focus it
        // starts from there keeps its own input view.
        if (field.inputView()) {
            field.setInputView(nullptr);
            field.reloadInputViews();
        }
        if (auto owner = m_view.delegate()) owner->didEndEditing(field.text(), &m_view.subField(), field);
    }

private:
    CompositeTextFieldView& m_view;
};

CompositeTextFieldView::CompositeTextFieldView()
    : SubFieldView(UIKit::UIView::make<UIKit::UITextField>(), true) {
    // The base class was given a UITextField just above, which is what makes the static cast
    // valid.
    m_textField = std::static_pointer_cast<UIKit::UITextField>(input());
    // Kept in a member because a UITextField does not own its delegate; without it the callbacks
    // would stop once the constructor returns.
    m_fieldDelegate = std::make_shared<FieldDelegate>(*this);
    m_textField->setFont(FontManager::shared().customFont(kUrlFontSize, UIKit::UIFontWeight::regular));
    m_textField->setKeyboardType(UIKit::UIKeyboardType::URL);
    m_textField->setDelegate(m_fieldDelegate);
    addHighLightBand(m_textField);
    // Each change reaches the cell with the whole text.
    m_textField->addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                                 UIKit::UIMenuElementState::off,
                                                 [this](UIKit::UIAction&) {
                                                     // The band is refitted to the new text and redrawn
                                                     // with the last known flag before the delegate is
                                                     // told. Setting the text in code does not send
                                                     // editingChanged, so reloadInput() does the same two
                                                     // steps itself.
                                                     configureHighLightViewWidth();
                                                     highLight(m_highLighted);
                                                     if (auto owner = delegate())
                                                         owner->didChange(m_textField->text(), &subField(),
                                                                          *m_textField, false);
                                                 }),
                           UIKit::UIControlEvents::editingChanged);
}

CompositeTextFieldView::~CompositeTextFieldView() = default;

void CompositeTextFieldView::reloadInput() {
    // Null when the sub-field is of another kind; the box then shows no text, no placeholder and
    // no highlight.
    const auto* text = std::get_if<TextSubFieldViewModel>(&subFieldViewModel());
    const auto& sub = subField();
    // While the person is typing, the field's own text wins: a reload in the middle of an edit
    // must not overwrite it with the model's value.
    if (!m_textField->isFirstResponder()) m_textField->setText(text ? text->fieldValue : std::string());
    // The box's name in the placeholder colour; a plain name where that
    // colour is missing.
    const auto& placeholderColour = FormColorConstants::placeholderTextColor();
    if (text && placeholderColour) {
        // Each branch clears the other kind of placeholder first, so nothing is left over from the
        // previous reload.
        m_textField->setPlaceholder(std::nullopt);
        m_textField->setAttributedPlaceholder(UIKit::NSAttributedString(
            sub.displayName,
            {{std::string(UIKit::NSAttributedStringKey::font), m_textField->font()},
             {std::string(UIKit::NSAttributedStringKey::foregroundColor), *placeholderColour}}));
    } else {
        m_textField->setAttributedPlaceholder(std::nullopt);
        m_textField->setPlaceholder(text ? std::optional(sub.displayName) : std::nullopt);
    }
    if (const auto hint = textContentType(sub.type)) m_textField->setTextContentType(std::string(*hint));
    setSecured(*m_textField, parentViewModel() && parentViewModel()->fieldBase.isPii);
    // Must follow setText, since both calls read the field's current text.
    configureHighLightViewWidth();
    highLight(text && text->isHighLighted);
    m_textField->setAccessibilityIdentifier(sub.linkName);
    // Replaces the URL keyboard set in the constructor when the box is not the address, such as a
    // title.
    m_textField->setKeyboardType(sub.type == SubFieldViewType::url ? UIKit::UIKeyboardType::URL
                                                                   : UIKit::UIKeyboardType::default_);
}

void CompositeTextFieldView::enable() {
    m_textField->setEnabled(true);
    m_textField->setUserInteractionEnabled(true);
    m_textField->setTextColor(FormColorConstants::textColor());
    showEnabledLook();
}

void CompositeTextFieldView::disable() {
    m_textField->setEnabled(false);
    m_textField->setUserInteractionEnabled(false);
    // The result of showDisabledLook() picks the colour: true keeps the normal text colour, false
    // takes the disabled one.
    m_textField->setTextColor(showDisabledLook() ? FormColorConstants::textColor()
                                                 : FormColorConstants::normalDisabledTextColor());
}

void CompositeTextFieldView::highLight(bool isHighLighted) {
    // Remembered so that the editingChanged action can redraw the band without going back to the
    // model.
    m_highLighted = isHighLighted;
    showHighLightBand(isHighLighted, !m_textField->text().empty());
}

void CompositeTextFieldView::configureHighLightViewWidth() {
    fitHighLightBand(m_textField->text(), m_textField->font(), m_textField->frame().size.width);
}

void CompositeTextFieldView::layoutSubviews() {
    // The base lays out first because the band is fitted to the field's frame width, which may
    // have just changed.
    SubFieldView::layoutSubviews();
    configureHighLightViewWidth();
}

void CompositeTextFieldView::makeKeyboardLessFirstResponder() {
    // Set before the field becomes first responder, so that the keyboard does not come up first.
    m_textField->setInputView(UIKit::UIView::make(UIKit::CGRect{}));
    m_textField->becomeFirstResponder();
}

}  // namespace plexora
