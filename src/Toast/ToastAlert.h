#pragma once
// Short-lived messages over whatever screen shows: a toast rising from the
// bottom edge (above a visible tab bar), a line sliding over the status bar
// and its twin rising over the bottom edge. Callable from any thread: the
// work is queued on the main queue.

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

// A line of the status bar's height sliding over one edge of the screen:
// its label, the timer that hides it, and the hide.
class BarAlert {
public:
    virtual ~BarAlert();

    virtual void showMessage(const std::string& message, std::optional<double> interval) = 0;
    virtual void hide();

    UIKit::UILabel& alertLabel() { return *m_alertLabel; }
    const std::shared_ptr<Foundation::Timer>& timer() const { return m_timer; }

protected:
    BarAlert();

    std::shared_ptr<UIKit::UILabel> m_alertLabel;
    std::shared_ptr<Foundation::Timer> m_timer;
};

class StatusBarAlert : public BarAlert {
public:
    static StatusBarAlert& main();

    void showMessage(const std::string& message, std::optional<double> interval) override;

protected:
    StatusBarAlert();
};

// The status-bar alert's twin at the bottom edge: a line of the status
// bar's height rising from below the screen, over the home indicator's
// strip. No shared instance; it lives as long as its owner keeps it.
class BottomBarAlert : public BarAlert, public std::enable_shared_from_this<BottomBarAlert> {
public:
    static std::shared_ptr<BottomBarAlert> make();
    ~BottomBarAlert() override;

    void showMessage(const std::string& message, std::optional<double> interval) override;

protected:
    BottomBarAlert();
};

}  // namespace plexora
