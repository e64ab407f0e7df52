/*
 * Declares a screen for a table's settings and the border stepper it shows. The stepper reports a
 * new thickness through its delegate, an interface the screen does not itself implement, so
 * another object has to take that role. The screen holds its controls as shared members and
 * gathers what they show through tableInfo(). It also acts as a text field delegate, which lets it
 * judge typed edits before they take effect.
 */
#pragma once
// Sets up a table before it goes into the editor: the swipeable preview on
// top, then border thickness (a small stepper), width with its unit (percent
// or pixels) and word wrap. Done inserts the table at the kept selection
// and closes; the toggle at the top left closes without inserting.

#include "Form/RichTextEditor/RichTextTableInfo.h"
#include "Parent/ParentViewController.h"

#include "UIKit/Forward.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace plexora {

class RichTextEditorView;
class RichTextTableView;

class RichTextBorderStepperViewDelegate {
public:
    // Virtual, so a listener destroyed through this interface still runs its own destructor.
    virtual ~RichTextBorderStepperViewDelegate();
    virtual void borderStepperDidChange(float value) = 0;
};

// A pill with minus and plus buttons around a black line exactly as thick
// as the border it stands for, from 1 to 10 points.
class RichTextBorderStepperView final : public UIKit::UIView {
public:
    static std::shared_ptr<RichTextBorderStepperView> make();
    RichTextBorderStepperView();
    ~RichTextBorderStepperView() override;

    float lineHeight() const;
    void setLineHeight(float value);
    bool plain() const { return m_plain; }
    void setPlain(bool plain);
    // Weak, so an owner of the stepper can also be its delegate without the two keeping each other
    // alive. It may be empty or expired, so lock it before each call.
    std::weak_ptr<RichTextBorderStepperViewDelegate> delegate;

    // The accessors return a const reference to the pointer: callers can change the view itself
    // but cannot swap it for another. Copy the pointer if it has to outlive the stepper.
    const std::shared_ptr<UIKit::UIButton>& incrementButton() const { return m_incrementButton; }
    const std::shared_ptr<UIKit::UIButton>& decrementButton() const { return m_decrementButton; }
    const std::shared_ptr<UIKit::UIView>& line() const { return m_line; }

    void increment();
    void decrement();
    // UIKit calls this when the effective tint changes. Colours copied out of the tint do not
    // follow it by themselves.
    void tintColorDidChange() override;
    std::string className() const override { return "RichTextBorderStepperView"; }

private:
    void setup();
    void configureBackground();
    void stepped();

    bool m_plain = false;
    std::shared_ptr<UIKit::UIButton> m_incrementButton;
    std::shared_ptr<UIKit::UIButton> m_decrementButton;
    std::shared_ptr<UIKit::UIView> m_line;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_lineHeightConstraint;
};

class RichTextTableViewController final : public ParentViewController, public UIKit::UITextFieldDelegate {
public:
    RichTextTableViewController();
    ~RichTextTableViewController() override;

    // Does not keep the editor alive. It is empty until the presenter sets it, so lock it and test
    // the result at each use.
    std::weak_ptr<RichTextEditorView> editor;

    // Not const and not inline, unlike the accessors after it, so a const screen cannot call it.
    const std::shared_ptr<RichTextTableView>& tableView();
    const std::shared_ptr<UIKit::UIButton>& widthButton() const { return m_widthButton; }
    const std::shared_ptr<UIKit::UILabel>& widthLabel() const { return m_widthLabel; }
    const std::shared_ptr<UIKit::UIButton>& toggleButton() const { return m_toggleButton; }
    const std::shared_ptr<UIKit::UIButton>& doneButton() const { return m_doneButton; }
    const std::shared_ptr<UIKit::UISwitch>& switchView() const { return m_switchView; }
    const std::shared_ptr<RichTextBorderStepperView>& stepperView() const { return m_stepperView; }
    const std::shared_ptr<UIKit::UITextField>& textField() const { return m_textField; }
    const std::shared_ptr<UIKit::UIScrollView>& scrollView() const { return m_scrollView; }

    // The settings the controls show now.
    RichTextTableInfo tableInfo();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // UIKit may pass null for the previous traits, so test the pointer before comparing with it.
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override { return "RichTextTableViewController"; }

    void toggle();
    void done();
    void widthButtonTapped();
    // Asked before the edit lands: the field still holds the old text, and false refuses the
    // change. With "50" in the field, an empty range at 2 and "0" as replacement propose "500".
    bool textFieldShouldChangeCharactersIn(UIKit::UITextField& textField, UIKit::NSRange range,
                                           const std::string& replacementString) override;

private:
    void configureView();
    void configureWidthButtonText();
    std::shared_ptr<UIKit::UILabel> makeLabel(const char* key);
    std::shared_ptr<UIKit::UIView> makeRow();

    std::shared_ptr<RichTextTableView> m_tableView;
    std::shared_ptr<UIKit::UIView> m_borderWidthView;
    std::shared_ptr<UIKit::UILabel> m_borderWidthLabel;
    std::shared_ptr<UIKit::UIView> m_widthView;
    std::shared_ptr<UIKit::UIButton> m_widthButton;
    std::shared_ptr<UIKit::UILabel> m_widthLabel;
    std::shared_ptr<UIKit::UIView> m_wrapView;
    std::shared_ptr<UIKit::UILabel> m_wrapLabel;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<UIKit::UIButton> m_toggleButton;
    std::shared_ptr<UIKit::UIButton> m_doneButton;
    std::shared_ptr<UIKit::UISwitch> m_switchView;
    std::shared_ptr<RichTextBorderStepperView> m_stepperView;
    std::shared_ptr<UIKit::UITextField> m_textField;
};

}  // namespace plexora
