#pragma once
// The cell of a phone number: the calling-code button (a tap asks the form
// for the code picker) beside the number, typed on the number pad. At the
// end of an edit the number is shown and reported as the calling code's
// plan normalises it, without the leading calling code.

#include "Form/Cells/FieldCell.h"
#include "Form/Cells/TextInputProtocol.h"

#include "Foundation/StringUtils.h"

namespace UIKit {
class UIButton;
class UILabel;
class UITextView;
}  // namespace UIKit

namespace plexora {

class PhoneNumberViewModel;

class PhoneCell : public FieldCell, public KeyboardLessFirstResponderProtocol {
public:
    PhoneCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~PhoneCell() override;

    const PhoneNumberViewModel* phoneNumberViewModel() const;
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_phoneContentView; }
    const std::shared_ptr<UIKit::UITextView>& textView() const { return m_textView; }
    const std::shared_ptr<UIKit::UIButton>& extensionButton() const { return m_extensionButton; }
    const std::shared_ptr<UIKit::UILabel>& phoneErrorLabel() const { return m_errorLabel; }

    // What the form receives for the typed text.
    std::string rawValue() const;

    void reload() override;
    using DefaultProtocol::reload;
    void updateAccessory() override;
    void updateAccessoryColor() override;
    void showLoader() override;
    void hideLoader() override;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    void highLight(bool isHighLighted) override;
    void makeKeyboardLessFirstResponder() override;
    void extensionButtonTapped();

    // --- Editing steps (the text view's delegate calls) ---------------------------------
    bool textShouldBeginEditing();
    void didBeginEditing();
    bool shouldChangeText(Foundation::NSRange range, const std::string& replacementText);
    void didChangeEditing();
    void didEndEditing();

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "PhoneCell"; }

protected:
    void focusEnabled() override;

private:
    class EditorDelegate;

    std::shared_ptr<EditorDelegate> m_editorDelegate;
    std::shared_ptr<UIKit::UIView> m_phoneContentView;
    std::shared_ptr<UIKit::UIButton> m_extensionButton;
    std::shared_ptr<UIKit::UITextView> m_textView;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_errorShowConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_errorHideConstraint;
    bool m_highLighted = false;
};

// The raw value of a number typed behind a calling code: the plan's
// normalised form with one leading calling code removed; the typed text when
// no code is picked.
std::string phoneRawValue(const std::string& typed,
                          const std::optional<RIRavaRodidirov::Choice>& callingCode);

void installPhoneCell();

}  // namespace plexora
