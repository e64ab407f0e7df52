#pragma once
// A picker row: a tick or radio icon on the side its reuse identifier names
// ("_selection_right" for the right, the left otherwise), the content beside
// it, and a one-point separator under the content. The screen sets the
// view model, reloads the content and sets the icon type.

#include "UIKit/Forward.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITableViewCell.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceSelectionCellDelegate {
public:
    virtual ~ChoiceSelectionCellDelegate();
};

class ChoiceSelectionCell : public UIKit::UITableViewCell {
public:
    enum class AccessoryIconPosition : unsigned char { left, right };
    struct AccessoryIconType {
        enum class Kind : unsigned char { checkmark, radio };
        Kind kind = Kind::checkmark;
        bool isSelected = false;

        static AccessoryIconType checkmark(bool selected) { return {Kind::checkmark, selected}; }
        static AccessoryIconType radio(bool selected) { return {Kind::radio, selected}; }
        // None for an unselected tick on the right.
        std::shared_ptr<UIKit::UIImage> image(AccessoryIconPosition position) const;
        bool operator==(const AccessoryIconType&) const = default;
    };
    static constexpr UIKit::CGFloat iconSide = 20;

    ChoiceSelectionCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~ChoiceSelectionCell() override;

    AccessoryIconPosition iconPosition() const { return m_iconPosition; }
    const AccessoryIconType& iconType() const { return m_iconType; }
    void setIconType(AccessoryIconType type);
    std::shared_ptr<ChoiceSelectionCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ChoiceSelectionCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    // What the row shows: a string (or, for the calling-code row, a PhoneCode).
    const std::any& viewModel() const { return m_viewModel; }
    void setViewModel(std::any viewModel) { m_viewModel = std::move(viewModel); }
    UIKit::UIImageView& iconView() const { return *m_iconView; }
    UIKit::UIView& separator() const { return *m_separator; }
    virtual UIKit::UIView& choiceContentView() = 0;
    virtual void reloadChoiceContentView() = 0;

protected:
    // Made from the subclass's constructor, once its content view exists.
    void configure();
    // Whether the icon is centred in the row, or placed by the subclass.
    virtual bool configureIconViewYAlighnment() const { return true; }
    static UIKit::UIFont rowFont();

private:
    AccessoryIconPosition m_iconPosition;
    AccessoryIconType m_iconType;
    std::weak_ptr<ChoiceSelectionCellDelegate> m_delegate;
    std::any m_viewModel;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UIView> m_separator;
};

// One multi-line text: a choice's value.
class DefaultChoiceSelectionCell : public ChoiceSelectionCell {
public:
    static const std::string leftReuseIdentifier;
    static const std::string rightReuseIdentifier;

    DefaultChoiceSelectionCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~DefaultChoiceSelectionCell() override;
    UIKit::UILabel& choiceLabel() const { return *m_choiceLabel; }
    UIKit::UIView& choiceContentView() override;
    // A string as text, an attributed string as attributed text; anything else clears it.
    void reloadChoiceContentView() override;
    std::string className() const override { return "DefaultChoiceSelectionCell"; }

private:
    std::shared_ptr<UIKit::UILabel> m_choiceLabel;
};

// One calling-code entry: the name on the left, the code in a 35 % column on the right.
class PhoneCodeChoiceSelectionCell : public ChoiceSelectionCell {
public:
    static const std::string reuseIdentifier;

    PhoneCodeChoiceSelectionCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~PhoneCodeChoiceSelectionCell() override;
    UIKit::UILabel& leftLabel() const { return *m_leftLabel; }
    UIKit::UILabel& rightLabel() const { return *m_rightLabel; }
    UIKit::UIView& choiceContentView() override;
    // Only a PhoneCode changes the texts.
    void reloadChoiceContentView() override;
    std::string className() const override { return "PhoneCodeChoiceSelectionCell"; }

private:
    std::shared_ptr<UIKit::UIView> m_labelContentView;
    std::shared_ptr<UIKit::UILabel> m_leftLabel;
    std::shared_ptr<UIKit::UILabel> m_rightLabel;
};

// The "other" row: the word for other and the typed other text, which takes
// touches only once it has text.
class OtherChoiceSelectionCell : public ChoiceSelectionCell {
public:
    static const std::string leftReuseIdentifier;
    static const std::string rightReuseIdentifier;

    OtherChoiceSelectionCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~OtherChoiceSelectionCell() override;
    UIKit::UILabel& choiceLabel() const { return *m_choiceLabel; }
    UIKit::UITextView& textView() const { return *m_textView; }
    UIKit::UIView& choiceContentView() override;
    void reloadChoiceContentView() override;
    void tintColorDidChange() override;
    std::string className() const override { return "OtherChoiceSelectionCell"; }

protected:
    bool configureIconViewYAlighnment() const override { return false; }

private:
    std::shared_ptr<UIKit::UIView> m_labelContentView;
    std::shared_ptr<UIKit::UILabel> m_choiceLabel;
    std::shared_ptr<UIKit::UITextView> m_textView;
};

}  // namespace plexora
