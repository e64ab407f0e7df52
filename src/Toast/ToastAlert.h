#pragma once
// Short-lived messages over whatever screen shows: a toast rising from the
// bottom edge (above a visible tab bar) and a line sliding over the status
// bar. Callable from any thread: the work is queued on the main queue.

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class Toast;

// The controller shown on top inside `vc`: down navigation, tab and
// presentation, first match wins.
std::shared_ptr<UIKit::UIViewController> getVisibleViewControllerFrom(const std::shared_ptr<UIKit::UIViewController>& vc);

class ToastAlert {
public:
    static ToastAlert& main();
    virtual ~ToastAlert();

    // `animateNewOnTap` true replaces a showing toast; false or none drops the
    // new one (its interval still restarts the showing toast's time).
    virtual void showToast(std::shared_ptr<Toast> toast, std::optional<double> interval,
                           std::optional<bool> animateNewOnTap);
    virtual void hide();

    UIKit::UIView& toastHolderView() { return *m_toastHolderView; }
    const std::shared_ptr<Foundation::Timer>& timer() const { return m_timer; }
    // The toast in the holder, if any.
    Toast* currentToast() const;

protected:
    ToastAlert();

private:
    void showOnMain(const std::shared_ptr<Toast>& toast, std::optional<double> interval, bool animateNewOnTap);
    void setupToast(const std::shared_ptr<Toast>& toast);
    void hideCurrentToast(std::function<void()> completion);

    std::shared_ptr<Foundation::Timer> m_timer;
    std::shared_ptr<UIKit::UIView> m_toastHolderView;
};

class StatusBarAlert {
public:
    static StatusBarAlert& main();
    virtual ~StatusBarAlert();

    virtual void showMessage(const std::string& message, std::optional<double> interval);
    virtual void hide();

    UIKit::UILabel& alertLabel() { return *m_alertLabel; }
    const std::shared_ptr<Foundation::Timer>& timer() const { return m_timer; }

protected:
    StatusBarAlert();

private:
    void showOnMain(const std::string& message, std::optional<double> interval);

    std::shared_ptr<UIKit::UILabel> m_alertLabel;
    std::shared_ptr<Foundation::Timer> m_timer;
};

}  // namespace plexora
