#pragma once
// The two small views inside an inline choice cell: one choice as a
// full-width button (selection icon or a spinning loader in its place, the
// text, a tint flash when touched, an optional hairline under it), and the
// bar with the text field of the "other" choice.

#include "Form/Cells/DisabledProtocol.h"
#include "Form/LiveForm/ViewModel/ChoiceModel.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "UIKit/Forward.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"

#include <memory>

namespace plexora {

class InlineChoiceView;

class InlineChoiceViewDelegate {
public:
    virtual ~InlineChoiceViewDelegate();
    virtual UIKit::NSTextAlignment leftAlignment() const = 0;
    virtual void selected(const ChoiceModel& choiceModel, InlineChoiceView& choiceView) = 0;
    virtual void deSelected(const ChoiceModel& choiceModel, InlineChoiceView& choiceView) = 0;
};

class InlineChoiceView : public UIKit::UIButton {
public:
    enum class AccessoryIconType : unsigned char { checkmark, radio };
    // The open circle of an unselected choice, in the image's own colours.
    static std::shared_ptr<UIKit::UIImage> unselectedImage();
    // Choice texts, the empty-list text and the "other" text.
    static UIKit::UIFont bodyFont();

    InlineChoiceView(ChoiceModel choiceModel, AccessoryIconType iconType, bool showsSeparator,
                     std::weak_ptr<InlineChoiceViewDelegate> delegate, FormViewMode viewMode);
    ~InlineChoiceView() override;

    void reload(const ChoiceModel& choiceModel, AccessoryIconType iconType, bool showsSeparator,
                DisableMode disableMode, FormViewMode viewMode);
    void updateSemanticContent();

    const ChoiceModel& choiceModel() const { return m_choiceModel; }
    AccessoryIconType iconType() const { return m_iconType; }
    bool showsSeparator() const { return m_showsSeparator; }
    const std::shared_ptr<UIKit::UIImageView>& selectionImageView() const { return m_selectionImageView; }
    const std::shared_ptr<UIKit::UIImageView>& loaderImageView() const { return m_loaderImageView; }
    const std::shared_ptr<UIKit::UILabel>& textLabel() const { return m_textLabel; }
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }
    const std::shared_ptr<UIKit::UIView>& backgroundSelectionView() const {
        return m_backgroundSelectionView;
    }

    void setSelected(bool selected) override;
    void setEnabled(bool enabled) override;
    void setHighlighted(bool highlighted) override;
    void tintColorDidChange() override;
    std::string className() const override;

private:
    void configure();
    void setValues();
    void reconfigureForViewMode();
    void configure(bool isSelected, bool isEnabled);
    void tapped();

    std::weak_ptr<InlineChoiceViewDelegate> m_delegate;
    DisableMode m_disableMode = DisableMode::default_;
    FormViewMode m_viewMode;
    ChoiceModel m_choiceModel;
    AccessoryIconType m_iconType;
    bool m_showsSeparator;
    std::shared_ptr<UIKit::UIImageView> m_selectionImageView;
    std::shared_ptr<UIKit::UIView> m_backgroundSelectionView;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIImageView> m_loaderImageView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_backgroundWidthConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_backgroundHeightConstraint;
};

// The bar under the choices in which the "other" text is typed; a tap
// anywhere on it starts editing.
class OtherChoiceView : public UIKit::UIView {
public:
    explicit OtherChoiceView(std::weak_ptr<UIKit::UITextFieldDelegate> delegate);
    ~OtherChoiceView() override;

    // The text field and the top hairline start 15 and 0 points in on a
    // regular form, both 45 (under the choice texts) on a compact one.
    void reload(FormViewMode viewMode);
    void focus();

    const std::shared_ptr<UIKit::UITextField>& textField() const { return m_textField; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& textFieldLeadingConstraint() const {
        return m_textFieldLeadingConstraint;
    }
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UITextField> m_textField;
    std::shared_ptr<UIKit::UIView> m_topSeparator;
    std::shared_ptr<UIKit::UIView> m_bottomSeparator;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_textFieldLeadingConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_topSeparatorLeadingConstraint;
};

}  // namespace plexora
