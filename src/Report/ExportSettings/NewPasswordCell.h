#pragma once
// One password row: a title, a masked field with a show/hide button, a
// line and an error text. Every change reports the text (an empty field as
// none); ending the edit reports whether the text is long enough.

#include "Report/ExportSettings/ExportTextField.h"
#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

enum class PasswardViewType { password, confirmPassword };

class PasswordSettingCellDelegate {
public:
    virtual ~PasswordSettingCellDelegate();
    virtual void didChangePassword(const std::optional<std::string>& text, PasswardViewType type) = 0;
};

struct PasswordSettingCellModel {
    std::optional<std::string> title;
    std::optional<std::string> errorText;
    std::optional<std::string> text;
    PasswardViewType type = PasswardViewType::password;
    bool isError = false;
};

// A masked field that keeps its text when it regains focus, so the next
// keystroke adds to the password instead of replacing it.
class PasswordTextField final : public ExportTextField {
public:
    bool becomeFirstResponder() override;
    std::string className() const override { return "PasswordTextField"; }
};

// The show/hide button as the field's right view, always shown.
void enablePasswordToggle(UIKit::UITextField& field);
// Flips the masking; the text stays, and the button's tint tells the state.
void togglePasswordView(UIKit::UITextField& field, UIKit::UIView& sender);

// At least six user-perceived characters.
bool isLongEnoughPassword(const std::optional<std::string>& text);

class NewPasswordCell final : public UIKit::UITableViewCell, public UIKit::UITextFieldDelegate {
public:
    NewPasswordCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~NewPasswordCell() override;
    std::string className() const override { return "NewPasswordCell"; }

    std::weak_ptr<PasswordSettingCellDelegate> delegate;
    std::function<void(bool)> chackValidPassword = [](bool) {};
    PasswardViewType type = PasswardViewType::password;
    static constexpr double heightConstatForTextField = 35;

    const std::shared_ptr<UIKit::UIStackView> secondaryVerticalStackView;
    const std::shared_ptr<UIKit::UIView> seperator;
    const std::shared_ptr<UIKit::UILabel> title;
    const std::shared_ptr<UIKit::UILabel> errorTitle;
    const std::shared_ptr<PasswordTextField> valueTextField;

    void configure(const PasswordSettingCellModel& model);
    void textFieldDidChange();
    void textFieldDidEndEditing(UIKit::UITextField& textField,
                                UIKit::UITextFieldDidEndEditingReason reason) override;
};

}  // namespace plexora
