#pragma once
// The cell of a phone number: the calling-code button (the code, a
// disclosure arrow and a thin line after it; a tap asks the form for the
// code picker) beside the number, typed on the number pad. At the end of an
// edit the number is shown and reported as the calling code's plan
// normalises it, without the leading calling code. The keyboard bar, the
// tool tip of compact forms and the focus without a keyboard are those of
// the other text cells.

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/TextInputProtocol.h"
#include "Form/Pickers/KeyboardAccessoryInputView.h"

#include "Foundation/StringUtils.h"
#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class HighLightView;
class PhoneNumberViewModel;

class PhoneCell : public FieldCell,
                  public KeyboardLessFirstResponderProtocol,
                  public KeyboardAccessory<PhoneCell>,
                  public KeyboardAccessoryInputViewDelegate {
public:
    using Constraint = std::shared_ptr<UIKit::NSLayoutConstraint>;

    PhoneCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~PhoneCell() override;

    const PhoneNumberViewModel* phoneNumberViewModel() const;
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_phoneContentView; }
    const std::shared_ptr<UIKit::UITextView>& textView() const { return m_textView; }
    const std::shared_ptr<UIKit::UIButton>& extensionButton() const { return m_extensionButton; }
    const std::shared_ptr<UIKit::UILabel>& extensionLabel() const { return m_extensionLabel; }
    const std::shared_ptr<UIKit::UIImageView>& extensionArrowImageView() const { return m_extensionArrow; }
    const std::shared_ptr<UIKit::UIView>& extensionSeparator() const { return m_extensionSeparator; }
    const std::shared_ptr<HighLightView>& highLightView() const { return m_highLightView; }
    const Constraint& extensionButtonWidthAnchor() const { return m_extensionButtonWidth; }
    const Constraint& extensionLabelWidthAnchor() const { return m_extensionLabelWidth; }

    // What the form receives for the typed text.
    std::string rawValue() const;

    void reload() override;
    using DefaultProtocol::reload;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    void highLight(bool isHighLighted) override;
    void updateKeyboardAccessory() override;
    void makeKeyboardLessFirstResponder() override;
    void extensionButtonTapped();
    void layoutSubviews() override;

    // --- Keyboard accessory bar ---------------------------------------------------------
    using KeyboardAccessoryProtocol::accessoryInputView;
    // A tapped item goes to the delegate, anchored on the number's area.
    void accessoryInputView(KeyboardAccessoryInputView& view, const KeyboardAccessoryContent& content,
                            const KeyboardAccessoryUserInfo& userInfo) override;

    // --- Editing steps (the text view's delegate calls) ---------------------------------
    bool textShouldBeginEditing();
    void didBeginEditing();
    bool shouldChangeText(Foundation::NSRange range, const std::string& replacementText);
    void didChangeEditing();
    void didEndEditing();
    // Leaves the focus without a keyboard: the keyboard and its bar come back,
    // the bar after a moment at the end of editing on a phone.
    void resetInputViewToDefault(bool shouldDelay);
    void textFieldTapped();

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "PhoneCell"; }

protected:
    void focusEnabled() override;

private:
    class EditorDelegate;

    void configurePhoneContentView();
    void configureExtensionButton();
    void configureExtensionSeparator();
    void configureHighLightView();
    void configureHighLightViewWidth();
    void updateExtensionButton();
    void showAccessoryAgain();
    // Whether the number's height no longer suits its text.
    bool shouldUpdateLayout() const;

    std::shared_ptr<EditorDelegate> m_editorDelegate;
    std::shared_ptr<UIKit::UIView> m_phoneContentView;
    std::shared_ptr<HighLightView> m_highLightView;
    Constraint m_highLightViewWidthConstraint;
    std::shared_ptr<UIKit::UITextView> m_textView;
    std::shared_ptr<UIKit::UILabel> m_extensionLabel;
    std::shared_ptr<UIKit::UIImageView> m_extensionArrow;
    std::shared_ptr<UIKit::UIButton> m_extensionButton;
    std::shared_ptr<UIKit::UIView> m_extensionSeparator;
    Constraint m_extensionButtonWidth;
    Constraint m_extensionLabelWidth;
    KeyboardLessInput m_keyboardLess;
    bool m_highLighted = false;
};

// The raw value of a number typed behind a calling code: the plan's
// normalised form with one leading calling code removed; the typed text when
// no code is picked.
std::string phoneRawValue(const std::string& typed,
                          const std::optional<RIRavaRodidirov::Choice>& callingCode);

void installPhoneCell();

}  // namespace plexora
