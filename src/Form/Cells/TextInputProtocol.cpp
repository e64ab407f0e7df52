/*
 * Tells whether a text cell is being edited, and puts the caret in a text view without raising the
 * keyboard. focus() changes the view's input settings and, on a pad, moves the shortcut groups
 * into this object, from where restoreShortcutBar() copies them back. showAccessoryAgain() keeps
 * no state and only decides when its callback runs.
 */
#include "Form/Cells/TextInputProtocol.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/Cells/CellRefreshProtocols.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UITextInputAssistantItem.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIView.h"

namespace plexora {

TextInputProtocol::~TextInputProtocol() = default;
KeyboardLessFirstResponderProtocol::~KeyboardLessFirstResponderProtocol() = default;
LocationInfoProtocol::~LocationInfoProtocol() = default;
MediaProgressProtocol::~MediaProgressProtocol() = default;

bool TextInputProtocol::isEditingText() const {
    auto view = textView();
    return view && view->isFirstResponder();
}

KeyboardLessInput::KeyboardLessInput() = default;
KeyboardLessInput::~KeyboardLessInput() = default;

void KeyboardLessInput::focus(UIKit::UITextView& textView, UIKit::UIView& accessoryBar,
                              std::function<void()> tapped) {
    // The recognizer stays on the text view of the first call and keeps that call's `tapped`;
    // later callbacks are dropped. One object therefore serves one text view, and repeated
    // focusing does not stack up recognizers.
    if (!m_tap) {
        m_tap = std::make_shared<UIKit::UITapGestureRecognizer>(
            [tapped = std::move(tapped)](UIKit::UIGestureRecognizer&) { tapped(); });
        textView.addGestureRecognizer(m_tap);
    }
    // A zero-sized view takes the keyboard's place; a null input view would bring the system
    // keyboard up.
    textView.setInputView(UIKit::UIView::make(UIKit::CGRect{}));
    accessoryBar.setHidden(true);
    textView.setAutocorrectionType(UIKit::UITextAutocorrectionType::no);
    textView.setSpellCheckingType(UIKit::UITextSpellCheckingType::no);
    if (isPadIdiom()) {
        // Saved only while the bar has them: a second keyboard-less focus
        // finds the bar empty and must not lose what the first put away.
        auto& bar = textView.inputAssistantItem();
        if (!bar.leadingBarButtonGroups().empty()) m_leadingBarButtonGroups = bar.leadingBarButtonGroups();
        if (!bar.trailingBarButtonGroups().empty()) m_trailingBarButtonGroups = bar.trailingBarButtonGroups();
        bar.setLeadingBarButtonGroups({});
        bar.setTrailingBarButtonGroups({});
    }
    // Needed when the view is already first responder, since UIKit then takes a changed input view
    // only on a reload.
    textView.reloadInputViews();
    textView.becomeFirstResponder();
}

void KeyboardLessInput::restoreShortcutBar(UIKit::UITextView& textView) const {
    if (!isPadIdiom()) return;
    auto& bar = textView.inputAssistantItem();
    // An empty list means nothing was put away, so the bar keeps what it has. The saved groups are
    // not cleared, so a second restore gives the same result.
    if (!m_leadingBarButtonGroups.empty()) bar.setLeadingBarButtonGroups(m_leadingBarButtonGroups);
    if (!m_trailingBarButtonGroups.empty()) bar.setTrailingBarButtonGroups(m_trailingBarButtonGroups);
}

void KeyboardLessInput::showAccessoryAgain(const std::shared_ptr<UIKit::UIView>& bar,
                                           std::function<void()> showAgain, bool shouldDelay) {
    if (bar) {
        bar->setAlpha(0);
        // The completion ignores its flag, so `showAgain` runs even if the fade is cut short.
        UIKit::UIView::animate(
            0.5, [bar] { bar->setAlpha(1); }, [showAgain](bool) { showAgain(); });
        return;
    }
    // Without a delay the callback has run before this returns; otherwise it runs on the main
    // queue 0.4 seconds later.
    if (!shouldDelay) return showAgain();
    Dispatch::DispatchQueue::main().asyncAfter(0.4, std::move(showAgain));
}

}  // namespace plexora
