#pragma once
// The field's tool tip on a capture screen (audio, signature, annotation,
// scribbler), in the hint under the screen's navigation bar: only a compact
// form shows it there, a regular one shows it beside the field.

#include "Parent/ParentViewController.h"
#include "PluginController/NavigationBarPopProtocol.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class FormViewDelegate;

// The base of the capture screens. The form sets the tip before the screen
// shows; the screen shows it when it appears and on a tap of its bar, and
// hides it when it leaves.
class CaptureToolTipController : public ParentViewController, public NavigationBarPopProtocol {
public:
    ~CaptureToolTipController() override;

    std::optional<std::string> toolTip;
    double toolTipDuration = 0;

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The hint under the screen's bar.
    void showPop(const std::optional<std::string>& text, std::optional<double> duration) override;

private:
    // The form the field belongs to.
    virtual std::weak_ptr<FormViewDelegate> toolTipForm() const = 0;
    // Nothing without a tip, or once the form is gone.
    void showToolTip();

    NavigationBarPopTap m_barTap;
};

}  // namespace plexora
