#pragma once
// The pop-over screen that shows one picker on tablets: the picker's bar as
// the top strip, the wheel below it. It is the picker's delegate: done and
// clear go on to its own delegate, then the screen dismisses itself; it
// always lets the picker offer the clear button.

#include "Form/Pickers/PickerDelegate.h"
#include "Parent/ParentViewController.h"

#include <memory>

namespace plexora {

class PickerAccessoryView;

class PickerPopoverViewController : public ParentViewController, public PickerDelegate {
public:
    ~PickerPopoverViewController() override;

    std::shared_ptr<PickerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PickerDelegate> delegate) { m_delegate = std::move(delegate); }

    void viewDidLoad() override;

    void pickerDonePressed(const std::string& value, const PickerUserInfo& userInfo) override;
    void pickerClearPressed(const PickerUserInfo& userInfo) override;
    bool pickerRequiresClearOption(const PickerUserInfo& userInfo) override;

protected:
    PickerPopoverViewController() = default;
    virtual std::shared_ptr<UIKit::UIView> pickerContentView() = 0;
    virtual std::shared_ptr<PickerAccessoryView> pickerBar() = 0;

private:
    std::weak_ptr<PickerDelegate> m_delegate;
};

}  // namespace plexora
