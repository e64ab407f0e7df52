/*
 * Holds the editing core that a text control mixes in: storage, a selection in UTF-16 units, a
 * short log of edits and the link to the keyboard. Typing, deleting and pasting first make sure of
 * the focus, then meet in replaceRange, which asks the control, changes the storage, moves the
 * caret and reports through the textInput hooks. resetText replaces everything without those
 * hooks.
 */
#include "UIKit/UITextInput.h"

#include "UIKit/UITextInputAssistantItem.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/ValidUtf8.h"
#include "UIKit/Keyboard.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

namespace {

// Moves an offset off the middle of a surrogate pair, towards the start.
NSInteger snap(const std::u16string& text, NSInteger offset) {
    offset = std::clamp<NSInteger>(offset, 0, NSInteger(text.size()));
    if (offset > 0 && offset < NSInteger(text.size())) {
        const char16_t unit = text[std::size_t(offset)];
        // These values are the second half of a pair. With a letter and then an emoji of two
        // units, offset 2 becomes 1.
        if (unit >= 0xDC00 && unit <= 0xDFFF) --offset;
    }
    return offset;
}

}  // namespace

UITextInput::~UITextInput() = default;

Attributes UITextInput::textInputTypingAttributes() const {
    if (m_storage.empty()) return {};
    // New text takes the attributes of the character before the caret, or of the first one when
    // the caret is at the start.
    const NSInteger at = m_selection.location > 0 ? m_selection.location - 1 : 0;
    return m_storage.attributes(std::min(at, m_storage.length() - 1));
}

void UITextInput::setSelectedRange(NSRange range) {
    const std::u16string& text = m_storage.utf16();
    const NSInteger start = snap(text, range.location);
    NSInteger end = start;
    if (range.length > 0) {
        // A range ending inside a pair takes the whole pair.
        end = std::clamp<NSInteger>(std::max<NSInteger>(range.location, 0) + range.length, start,
                                    NSInteger(text.size()));
        // With a pair at units 1 and 2, range {1, 1} ends at 2 and grows to 3, which selects {1,
        // 2}.
        if (end < NSInteger(text.size()) && text[std::size_t(end)] >= 0xDC00 &&
            text[std::size_t(end)] <= 0xDFFF)
            ++end;
    }
    const NSRange clamped{start, end - start};
    // An unchanged selection is not reported, so a handler that sets the same range again does not
    // recurse.
    if (clamped == m_selection) return;
    m_selection = clamped;
    textInputDidChangeSelection();
}

void UITextInput::resetText(NSAttributedString text) {
    static_cast<NSAttributedString&>(m_storage) = std::move(text);
    storageChanged();
    m_selection = NSRange{m_storage.length(), 0};
    m_replaceAllOnNextEdit = false;
}

namespace {

// Edits kept for what measured the text a few changes ago.
constexpr std::size_t kKeptEdits = 16;

}  // namespace

void UITextInput::storageEdited(const TextEdit& edit) {
    ++m_storageVersion;
    if (m_edits.size() == kKeptEdits) m_edits.erase(m_edits.begin());
    m_edits.push_back(edit);
}

std::optional<std::vector<TextEdit>> UITextInput::editsSince(std::uint64_t version) const {
    // The first test keeps the unsigned subtraction from wrapping. At version 20 with 16 edits
    // kept, asking since 17 gives the last 3, since 20 an empty list, and since 3 nullopt, as the
    // log does not reach back that far.
    if (version > m_storageVersion || m_storageVersion - version > m_edits.size()) return std::nullopt;
    return std::vector<TextEdit>(m_edits.end() - std::ptrdiff_t(m_storageVersion - version), m_edits.end());
}

bool UITextInput::focusForTyping() {
    if (textInputIsEditing()) return true;
    textInputView().becomeFirstResponder();
    // Asked afresh, because a callback during focusing may have given the focus up again.
    return textInputIsEditing();
}

bool UITextInput::replaceRange(NSRange range, std::string_view text) {
    // A platform string holds no bytes that are not UTF-8: typed or pasted ones become U+FFFD.
    const std::string replacement = Foundation::Strings::validUtf8(text);
    if (!textInputShouldChange(range, replacement)) return false;
    // Read before the edit, which may remove the very character the attributes come from.
    const Attributes typing = textInputTypingAttributes();
    if (const auto edit = m_storage.edit(range, NSAttributedString(replacement, typing)))
        storageEdited(*edit);
    else
        storageChanged();
    // The caret goes behind the new text: replacing {2, 3} with an emoji of two units puts it at
    // 4.
    m_selection = NSRange{range.location + Foundation::Strings::utf16Count(replacement), 0};
    textInputDidChange();
    textInputDidChangeSelection();
    return true;
}

bool UITextInput::replaceSelection(std::string_view text) {
    NSRange range = m_selection;
    if (m_replaceAllOnNextEdit) {
        // The flag serves one edit and is used up even if the control refuses that edit.
        m_replaceAllOnNextEdit = false;
        range = NSRange{0, m_storage.length()};
    }
    return replaceRange(range, text);
}

bool UITextInput::type(std::string_view text) {
    if (!focusForTyping() || !textInputAllowsEditing()) return false;
    for (const std::string& character : Foundation::Strings::characters(text)) {
        // The input may lose the focus in a callback: the rest goes nowhere.
        if (!textInputIsEditing()) return false;
        // The control is asked once per character, while paste asks once for the whole text. A
        // refused character is skipped and the rest still follow.
        replaceSelection(character);
    }
    return true;
}

bool UITextInput::deleteBackward() {
    if (!focusForTyping() || !textInputAllowsEditing()) return false;
    NSRange range = m_selection;
    if (m_replaceAllOnNextEdit) {
        m_replaceAllOnNextEdit = false;
        range = NSRange{0, m_storage.length()};
    } else if (range.length == 0) {
        if (range.location == 0) return false;
        // The whole character before the caret (an emoji is several units).
        const auto prefix = Foundation::Strings::substring(m_storage.string(), NSRange{0, range.location});
        const auto characters = Foundation::Strings::characters(prefix.value_or(""));
        const NSInteger last = characters.empty() ? 1 : Foundation::Strings::utf16Count(characters.back());
        // With the caret at 3 behind a letter and a two-unit emoji, last is 2 and the range {1,
        // 2}.
        range = NSRange{range.location - last, last};
    }
    return replaceRange(range, "");
}

bool UITextInput::paste(std::string_view text) {
    if (!focusForTyping() || !textInputAllowsEditing()) return false;
    return replaceSelection(text);
}

void UITextInput::reloadInputViews() {
    // An unfocused input needs no call: keyboardAttach passes the current views when editing
    // begins.
    if (!textInputIsEditing()) return;
    Keyboard::inputViewsDidReload(*this, m_inputView.get(), m_inputAccessoryView.get());
}

void UITextInput::keyboardAttach() {
    Keyboard::inputDidBeginEditing(*this, m_inputView.get(), m_inputAccessoryView.get());
}

void UITextInput::keyboardDetach() {
    Keyboard::inputDidEndEditing(*this);
}

void UITextInput::catchUpWithForcedEnd() {
    if (m_catchUpScheduled) return;
    m_catchUpScheduled = true;
    // Held weakly, as the control may be destroyed before the block runs; the cast of a null
    // pointer then gives null and the block returns.
    std::weak_ptr<UIResponder> weak = textInputView().weak_from_this();
    Dispatch::DispatchQueue::main().async([weak] {
        auto strong = weak.lock();
        auto* input = dynamic_cast<UITextInput*>(strong.get());
        if (!input) return;
        input->m_catchUpScheduled = false;
        // A control that still has the focus goes on editing.
        if (!strong->isFirstResponder()) input->textInputFocusWasTaken();
    });
}

UITextInputAssistantItem& UITextInput::inputAssistantItem() {
    if (!m_inputAssistantItem) m_inputAssistantItem = std::make_shared<UITextInputAssistantItem>();
    return *m_inputAssistantItem;
}

}  // namespace UIKit
