/*
 * Shows a text field for HTML source and carries its content to the editor in steps. Done trims
 * the text, shows a loader and starts the sanitizer; the answer comes back through a callback to
 * insert, which passes it to the editor, and the editor's completion hides the loader and then
 * dismisses the screen. The callbacks hold the controller weakly, so an answer that arrives after
 * it has gone is dropped.
 */
#include "Form/RichTextEditor/RichTextEditorInsertHtmlViewController.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIView+Layout.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextInputViewParts.h"
#include "Html/View/HtmlSanitizer.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/StringUtils.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITextView.h"

namespace plexora {

RichTextEditorInsertHtmlViewController::RichTextEditorInsertHtmlViewController() = default;
RichTextEditorInsertHtmlViewController::~RichTextEditorInsertHtmlViewController() = default;

// Made on the first call and then reused, so that layout, focus and reading the text all work on
// the same view.
const std::shared_ptr<UIKit::UITextView>& RichTextEditorInsertHtmlViewController::textView() {
    if (!m_textView) {
        m_textView = std::make_shared<UIKit::UITextView>();
        // The typing aids are off because they would alter source code: a curly quote, for
        // instance, does not delimit an attribute value.
        m_textView->setSmartQuotesType(UIKit::UITextSmartQuotesType::no);
        m_textView->setSmartDashesType(UIKit::UITextSmartDashesType::no);
        m_textView->setSmartInsertDeleteType(UIKit::UITextSmartInsertDeleteType::no);
        m_textView->setAutocorrectionType(UIKit::UITextAutocorrectionType::no);
        m_textView->setSpellCheckingType(UIKit::UITextSpellCheckingType::no);
        m_textView->setAutocapitalizationType(UIKit::UITextAutocapitalizationType::none);
        m_textView->setFont(
            FontManager::shared().customFont(preferredTextSize() + 9 + 5, UIKit::UIFontWeight::regular));
        m_textView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textView->setTextContainerInset({});
        m_textView->textContainer().lineFragmentPadding = 0;
        m_textView->setBackgroundColor(UIKit::UIColor::clear());
    }
    return m_textView;
}

std::string RichTextEditorInsertHtmlViewController::text() {
    return Foundation::Strings::trimmingCharacters(textView()->text(),
                                                   Foundation::CharacterSet::whitespacesAndNewlines());
}

void RichTextEditorInsertHtmlViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
    configureBarButtonItems();
}

void RichTextEditorInsertHtmlViewController::configureView() {
    setTitle(KQLocalizedString("rte.inserthtml"));
    const auto& root = view();
    const auto& input = textView();
    root->addSubview(input);
    const auto safe = root->safeAreaLayoutGuide();
    // Kept in a member because the keyboard moves it later.
    m_textViewBottomConstraint = input->bottomAnchor().constraintEqualTo(safe->bottomAnchor(), -15);
    activateConstraints(
        {horizontalEdgesEqual(*input, *safe, 15),
         {input->topAnchor().constraintEqualTo(safe->topAnchor(), 15), m_textViewBottomConstraint}});
}

void RichTextEditorInsertHtmlViewController::configureBarButtonItems() {
    auto self = std::static_pointer_cast<RichTextEditorInsertHtmlViewController>(sharedController());
    auto done = doneItem();
    done->setTarget(self, &RichTextEditorInsertHtmlViewController::rightBarButtonAction);
    placeDoneAndCancel(*this, done,
                       cancelItem(self, &RichTextEditorInsertHtmlViewController::leftBarButtonAction));
}

void RichTextEditorInsertHtmlViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    textView()->becomeFirstResponder();
}

void RichTextEditorInsertHtmlViewController::leftBarButtonAction() {
    dismiss(true);
}

void RichTextEditorInsertHtmlViewController::rightBarButtonAction() {
    // Text made of blanks and line breaks alone counts as empty and closes the screen without
    // starting the sanitizer.
    if (text().empty()) {
        dismiss(true);
        return;
    }
    showActionLoader(KQLocalizedString("ui.label.loading"));
    sanitize();
}

void RichTextEditorInsertHtmlViewController::sanitize() {
    // Held in a member because the answer is delivered through a callback; a local owner would be
    // gone once this method returns.
    m_sanitizer = HtmlSanitizer::make();
    const auto& hidden = m_sanitizer->sanitizerWebView();
    // The web view joins the screen's view tree but must not be seen, hence the zero alpha.
    hidden->setAlpha(0);
    view()->addSubview(hidden);
    fillSuperView(*hidden);
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    m_sanitizer->sanitize(text(), Base::weakCallback<RichTextEditorInsertHtmlViewController>(
                                      weak, [](RichTextEditorInsertHtmlViewController& self,
                                               Base::Expected<SanitizedHTML, Base::Error> result) {
                                          // What the sanitiser refused goes in as nothing at all.
                                          self.insert(result ? result->html() : std::string());
                                      }));
}

void RichTextEditorInsertHtmlViewController::insert(const std::string& html) {
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // One closing step serves both ways out of this method. The screen is dismissed from the
    // loader's completion, so the loader is gone before the screen goes.
    auto close = Base::weakCallback(
        weakAs<RichTextEditorInsertHtmlViewController>(),
        [weak](RichTextEditorInsertHtmlViewController& self) {
            self.hideActionLoader(true, Base::weakCallback(weak, [](UIKit::UIViewController& screen) {
                                      screen.dismiss(true);
                                  }));
        });
    auto editor_ = editor.lock();
    // With the editor gone there is nowhere to insert: the screen still closes.
    if (!editor_) return close();
    editor_->insertHtml(html, std::move(close));
}

void RichTextEditorInsertHtmlViewController::adjustLayoutByKeyboardState(bool isShowing,
                                                                         UIKit::CGRect keyboardFrame,
                                                                         double duration,
                                                                         const Foundation::UserInfo*) {
    const double bottomInset = view()->safeAreaInsets().bottom;
    // The constraint is measured from the safe area, while the keyboard's height covers the bottom
    // inset too, so the inset is taken off. With a keyboard 336 high and an inset of 34 the
    // constant is -(336 + 15 - 34) = -317, which leaves 15 between text and keyboard.
    // configureView must have made the constraint before this runs.
    m_textViewBottomConstraint->setConstant(isShowing ? -(keyboardFrame.height() + 15 - bottomInset) : -15);
    std::weak_ptr<UIKit::UIView> root = view();
    // Laying out inside the animation block makes the text view move over the keyboard's duration
    // instead of jumping.
    UIKit::UIView::animate(duration, Base::weakCallback(root, [](UIKit::UIView& v) { v.layoutIfNeeded(); }));
}

}  // namespace plexora
