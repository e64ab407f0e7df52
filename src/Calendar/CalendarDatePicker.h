#pragma once
// Picking a date to jump to: on phones a sheet that slides up from the
// bottom of the calendar over a dimmed backdrop, with its own Done button;
// on tablets the same sheet inside a small controller whose bar carries
// Cancel and Done. Only Done reports the wheel's date, to the delegate.

#include "Parent/ParentViewController.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include "Foundation/Date.h"

#include <functional>
#include <memory>

namespace plexora {

class CalendarDatePickerDelegate;

class CalendarDatePicker final : public UIKit::UIView {
public:
    static constexpr double animationDuration = 0.3;

    explicit CalendarDatePicker(Foundation::Date date);
    ~CalendarDatePicker() override;

    void setDelegate(std::weak_ptr<CalendarDatePickerDelegate> delegate) { m_delegate = std::move(delegate); }
    Foundation::Date pickerDate() const { return m_pickerDate; }
    UIKit::UIDatePicker& datePicker() const { return *m_datePicker; }
    UIKit::UIView& pickerHolder() const { return *m_pickerHolder; }
    UIKit::UIButton& shadowView() const { return *m_shadowView; }
    // Null on tablets, whose controller's bar carries Done.
    const std::shared_ptr<UIKit::UIButton>& doneButton() const { return m_doneButton; }

    void showDatePicker();
    void doneTapped();
    void dismissPicker();
    void hideDatePickerWithAnimation(std::function<void()> finished);
    std::string className() const override { return "CalendarDatePicker"; }

private:
    std::weak_ptr<CalendarDatePickerDelegate> m_delegate;
    Foundation::Date m_pickerDate;
    std::shared_ptr<UIKit::UIDatePicker> m_datePicker;
    std::shared_ptr<UIKit::UIView> m_pickerHolder;
    std::shared_ptr<UIKit::UIButton> m_shadowView;
    std::shared_ptr<UIKit::UIButton> m_doneButton;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_pickerHeightConstraint;
};

class CalendarDatePickerController final : public ParentViewController {
public:
    explicit CalendarDatePickerController(Foundation::Date date);
    ~CalendarDatePickerController() override;

    void setDelegate(std::weak_ptr<CalendarDatePickerDelegate> delegate) { m_delegate = std::move(delegate); }
    Foundation::Date pickerDate() const { return m_pickerDate; }
    CalendarDatePicker& picker();

    void viewDidLoad() override;
    void configureNavBar();
    void doneTapped();
    void cancelTapped();
    std::string className() const override { return "CalendarDatePickerController"; }

private:
    std::weak_ptr<CalendarDatePickerDelegate> m_delegate;
    Foundation::Date m_pickerDate;
    std::shared_ptr<CalendarDatePicker> m_picker;
};

}  // namespace plexora
