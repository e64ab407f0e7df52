#include "Report/ExportSettings/NewPasswordCell.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Foundation/StringUtils.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

PasswordSettingCellDelegate::~PasswordSettingCellDelegate() = default;

bool isLongEnoughPassword(const std::optional<std::string>& text) {
    return text && Foundation::Strings::characterCount(*text) >= 6;
}

bool PasswordTextField::becomeFirstResponder() {
    UITextField::becomeFirstResponder();
    if (isSecureTextEntry() && !text().empty()) {
        const auto kept = text();
        setText(std::string());
        insertText(kept);
    }
    return true;
}

void enablePasswordToggle(UITextField& field) {
    auto button = UIButton::button(UIButtonType::custom);
    button->setImage(templateImage(SharedAssets::icIpadShowHide), UIControlState::normal);
    button->setTintColor(ExportColorConstants::passwordEyeIconClr());
    button->setAccessibilityIdentifier("export.showhide");
    button->addHandler(Base::weakCallback(field.weakAs<UITextField>(),
                                          [](UITextField& target, UIControl& sender) {
                                              togglePasswordView(target, sender);
                                          }),
                       UIControlEvents::touchUpInside);
    field.setRightView(button);
    field.setRightViewMode(UITextFieldViewMode::always);
}

void togglePasswordView(UITextField& field, UIView& sender) {
    field.setSecureTextEntry(!field.isSecureTextEntry());
    if (field.isSecureTextEntry()) {
        const auto kept = field.text();
        field.setText(std::string());
        field.setText(kept);
        sender.setTintColor(ExportColorConstants::passwordEyeIconClr());
    } else {
        sender.setTintColor(field.tintColor());
    }
}

NewPasswordCell::NewPasswordCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      secondaryVerticalStackView(UIView::make<UIStackView>()),
      seperator(UIView::make<UIView>()),
      title(exportLabel(17, UIFontWeight::semibold)),
      errorTitle(exportLabel(13, UIFontWeight::regular)),
      valueTextField(UIView::make<PasswordTextField>()) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    auto& stack = *secondaryVerticalStackView;
    arrangeExportColumn(stack, 7);
    contentView().addSubview(secondaryVerticalStackView);
    fillSuperView(stack, {19, 19, 19, 19});
    auto& field = *valueTextField;
    field.setSecureTextEntry(true);
    field.setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
    field.setBackgroundColor(UIColor::clear());
    field.setTextAlignment(exportTextAlignment());
    enablePasswordToggle(field);
    field.addHandler([this](UIControl&) { textFieldDidChange(); }, UIControlEvents::editingChanged);
    errorTitle->setTextColor(UIColor::systemRed());
    seperator->setBackgroundColor(UIColor::separator());
    stack.addArrangedSubview(title);
    stack.addArrangedSubview(valueTextField);
    stack.addArrangedSubview(seperator);
    stack.addArrangedSubview(errorTitle);
    NSLayoutConstraint::activate({
        field.heightAnchor().constraintEqualToConstant(heightConstatForTextField),
        seperator->heightAnchor().constraintEqualToConstant(1),
    });
}

NewPasswordCell::~NewPasswordCell() = default;

void NewPasswordCell::configure(const PasswordSettingCellModel& model) {
    if (model.title) {
        title->setText(*model.title);
        valueTextField->setAccessibilityIdentifier(*model.title);
    }
    valueTextField->setText(model.text);
    valueTextField->setDelegate(sharedAs<NewPasswordCell>());
    type = model.type;
    if (model.isError) {
        title->setTextColor(UIColor::systemRed());
        seperator->setBackgroundColor(UIColor::systemRed());
    } else {
        title->setTextColor(ColorConstants::label());
        seperator->setBackgroundColor(UIColor::separator());
    }
    errorTitle->setText(model.errorText.value_or(""));
}

void NewPasswordCell::textFieldDidChange() {
    const auto text = valueTextField->text();
    if (auto target = delegate.lock())
        target->didChangePassword(text.empty() ? std::nullopt : std::optional(text), type);
}

void NewPasswordCell::textFieldDidEndEditing(UITextField& textField, UITextFieldDidEndEditingReason) {
    const auto text = textField.text();
    chackValidPassword(isLongEnoughPassword(text.empty() ? std::nullopt : std::optional(text)));
}

}  // namespace plexora
