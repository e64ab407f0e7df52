/*
 * Wraps a text view with a placeholder label beneath it and a highlight band. Editing events pass
 * through the nested EditorDelegate, which asks or informs the cell and, on a change, first brings
 * the placeholder and the band up to date. Reloads carry the view model the other way, but leave
 * the text alone while the user is editing. Whether the box needs a new height is worked out on
 * every change and handed to the cell with the text.
 */
#include "Form/Cells/CompositeCells/CompositeTextView.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"

#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

#include <cmath>

namespace plexora {

namespace {
constexpr double kSubFieldFontSize = 3 + 14;
}

// Reaches the view through a plain reference: the view owns this object.
class CompositeTextView::EditorDelegate final : public UIKit::UITextViewDelegate {
public:
    explicit EditorDelegate(CompositeTextView& view) : m_view(view) {}
    // With no delegate attached the edit is allowed; the same holds for
    // textViewShouldChangeTextIn.
    bool textViewShouldBeginEditing(UIKit::UITextView& textView) override {
        auto owner = m_view.delegate();
        return !owner || owner->shouldBeginEditing(&m_view.subField(), textView);
    }
    void textViewDidBeginEditing(UIKit::UITextView& textView) override {
        if (auto owner = m_view.delegate()) owner->didBeginEditing(&m_view.subField(), textView);
    }
    bool textViewShouldChangeTextIn(UIKit::UITextView& textView, UIKit::NSRange range,
                                    const std::string& replacementText) override {
        auto owner = m_view.delegate();
        return !owner || owner->shouldChangeText(textView, textView.text(), range, replacementText);
    }
    void textViewDidChange(UIKit::UITextView& textView) override {
        m_view.configurePlaceHolderLabelProperties();
        m_view.configureHighLightViewWidth();
        // The remembered wish to highlight is applied again because the band also depends on there
        // being text, and this change may have added the first character or removed the last.
        m_view.highLight(m_view.m_highLighted);
        const bool relayout = m_view.shouldUpdateLayout();
        if (auto owner = m_view.delegate())
            owner->didChange(textView.text(), &m_view.subField(), textView, relayout);
    }
    void textViewDidEndEditing(UIKit::UITextView& textView) override {
        // Drops the empty input view set by makeKeyboardLessFirstResponder, so the next edit
        // brings up the normal keyboard.
        if (textView.inputView()) {
            textView.setInputView(nullptr);
            textView.reloadInputViews();
        }
        if (auto owner = m_view.delegate())
            owner->didEndEditing(textView.text(), &m_view.subField(), textView);
    }

private:
    CompositeTextView& m_view;
};

CompositeTextView::CompositeTextView() : SubFieldView(UIKit::UIView::make<UIKit::UITextView>(), true) {
    m_textView = std::static_pointer_cast<UIKit::UITextView>(input());
    m_editorDelegate = std::make_shared<EditorDelegate>(*this);
    // Without inset and padding the text starts at the very edge of the view, where the
    // placeholder, pinned to the same edges, starts too.
    m_textView->setTextContainerInset({});
    m_textView->textContainer().lineFragmentPadding = 0;
    // A text view that does not scroll reports its full text height to Auto Layout, which is what
    // lets the box grow.
    m_textView->setScrollEnabled(false);
    // The placeholder lies under the text view and has to show through it.
    m_textView->setBackgroundColor(UIKit::UIColor::clear());
    m_textView->setFont(FontManager::shared().customFont(kSubFieldFontSize, UIKit::UIFontWeight::regular));
    m_textView->setDelegate(m_editorDelegate);

    m_placeHolderLabel = UIKit::UIView::make<UIKit::UILabel>();
    m_placeHolderLabel->setFont(m_textView->font());
    if (const auto& colour = FormColorConstants::placeholderTextColor()) m_placeHolderLabel->setTextColor(*colour);
    m_placeHolderLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_placeHolderLabel->setUserInteractionEnabled(false);
    // It lies over the text view and never sizes it.
    for (const auto axis : {UIKit::NSLayoutConstraintAxis::horizontal, UIKit::NSLayoutConstraintAxis::vertical}) {
        m_placeHolderLabel->setContentCompressionResistancePriority(1, axis);
        m_placeHolderLabel->setContentHuggingPriority(1, axis);
    }
    insertSubviewBelow(m_placeHolderLabel, m_textView.get());
    addHighLightBand(m_textView);
    activateConstraints({
        {m_placeHolderLabel->topAnchor().constraintEqualTo(m_textView->topAnchor()),
         m_placeHolderLabel->bottomAnchor().constraintLessThanOrEqualTo(m_textView->bottomAnchor())},
        horizontalEdgesEqual(*m_placeHolderLabel, *m_textView),
    });
}

CompositeTextView::~CompositeTextView() = default;

void CompositeTextView::reloadInput() {
    const auto* text = std::get_if<TextSubFieldViewModel>(&subFieldViewModel());
    const auto& sub = subField();
    m_placeHolderLabel->setText(text ? sub.displayName : std::string());
    // A reload during editing must not overwrite what is being typed or move the cursor.
    if (!m_textView->isFirstResponder()) m_textView->setText(text ? text->fieldValue : std::string());
    configurePlaceHolderLabelProperties();
    m_textView->setAccessibilityIdentifier(subFieldIdentifier().empty() ? sub.linkName
                                                                        : subFieldIdentifier());
    m_textView->setAccessibilityLabel(sub.displayName);
    if (const auto hint = textContentType(sub.type)) m_textView->setTextContentType(std::string(*hint));
    setSecured(*m_textView, parentViewModel() && parentViewModel()->fieldBase.isPii);
    configureHighLightViewWidth();
    highLight(text && text->isHighLighted);
}

void CompositeTextView::enable() {
    setTakesInput(*m_textView, true);
    m_textView->setTextColor(FormColorConstants::textColor());
    showEnabledLook();
}

void CompositeTextView::disable() {
    setTakesInput(*m_textView, false);
    // When showDisabledLook returns true the background marks the state, and the text keeps its
    // normal colour.
    m_textView->setTextColor(showDisabledLook() ? FormColorConstants::textColor()
                                                : FormColorConstants::normalDisabledTextColor());
}

void CompositeTextView::highLight(bool isHighLighted) {
    m_highLighted = isHighLighted;
    showHighLightBand(isHighLighted, !m_textView->text().empty());
}

void CompositeTextView::configureHighLightViewWidth() {
    fitHighLightBand(m_textView->text(), m_textView->font(), m_textView->frame().size.width);
}

void CompositeTextView::layoutSubviews() {
    SubFieldView::layoutSubviews();
    configureHighLightViewWidth();
}

void CompositeTextView::makeKeyboardLessFirstResponder() {
    // The empty view takes the keyboard's place and has to be set before the text view becomes
    // first responder, or the keyboard would appear.
    m_textView->setInputView(UIKit::UIView::make(UIKit::CGRect{}));
    m_textView->becomeFirstResponder();
}

void CompositeTextView::configurePlaceHolderLabelProperties() {
    m_placeHolderLabel->setHidden(!m_textView->text().empty());
}

bool CompositeTextView::shouldUpdateLayout() const {
    const auto frame = m_textView->frame();
    // Before the first layout the width is zero, and a height measured for it would mean nothing.
    if (frame.size.width <= 0) return false;
    const double needed = std::ceil(m_textView->sizeThatFits({frame.size.width, 1e9}).height);
    return std::abs(needed - std::ceil(frame.size.height)) >= 1;
}

}  // namespace plexora
