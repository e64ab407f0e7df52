/*
 * Shows short messages over the key window in two ways. A toast goes into a clipped holder view
 * that ends above the tab bar, starts just below the holder's bottom edge and slides up; a bar
 * line is a bare label put straight into the window and slid in from the top or bottom edge. Show
 * and hide requests are queued on the main queue, and an optional timer leads back to hide().
 * Every slide in is a translation, so sliding out means returning to the identity transform, after
 * which the completion removes the view.
 */
#include "Toast/ToastAlert.h"

#include "Extensions/UIView+Layout.h"

#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Toast/Toast.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Timer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIWindow.h"

namespace plexora {

using UIKit::UIView;
using UIKit::UIViewController;

namespace {

constexpr double statusBarWindowLevel = 1000;
constexpr double normalWindowLevel = 0;

// Null without a key window or a root controller. Callers then do without what they would have
// read from it: the tab bar's height or the theme's colour.
std::shared_ptr<UIViewController> visibleFromKeyWindow() {
    auto* window = UIKit::UIApplication::shared().keyWindow();
    if (!window || !window->rootViewController()) return nullptr;
    return getVisibleViewControllerFrom(window->rootViewController());
}

}  // namespace

// Goes down one level per call, and a container's child comes before anything the container
// presents. A tab controller whose selected navigation controller shows a page that presents a
// sheet gives tabs, navigation, page, sheet, and the sheet is returned. An empty container falls
// through to the presentation check. `vc` must not be null, as it is dereferenced there.
std::shared_ptr<UIViewController> getVisibleViewControllerFrom(const std::shared_ptr<UIViewController>& vc) {
    if (auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(vc)) {
        if (auto visible = navigation->visibleViewController()) return getVisibleViewControllerFrom(visible);
    }
    if (auto tabs = std::dynamic_pointer_cast<UIKit::UITabBarController>(vc)) {
        if (auto selected = tabs->selectedViewController()) return getVisibleViewControllerFrom(selected);
    }
    if (auto presented = vc->presentedViewController()) return getVisibleViewControllerFrom(presented);
    return vc;
}

// --- ToastAlert -----------------------------------------------------------------

ToastAlert& ToastAlert::main() {
    // Made once and never released, so late callers never see it gone.
    static ToastAlert* instance = new ToastAlert();  // NOLINT(cppcoreguidelines-owning-memory)
    return *instance;
}

ToastAlert::ToastAlert() : m_toastHolderView(UIView::make<UIView>()) {
    // The holder covers nearly the whole screen, so it must let touches through to the screen
    // beneath.
    m_toastHolderView->setUserInteractionEnabled(false);
    // Clipping hides a toast while it waits below the holder's bottom edge; without it the toast
    // would be drawn over the tab bar.
    m_toastHolderView->setClipsToBounds(true);
    m_toastHolderView->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth |
                                           UIKit::UIViewAutoresizing::flexibleHeight);
}

ToastAlert::~ToastAlert() = default;

// The pointer is borrowed from the holder. A toast that is sliding out still counts as current
// until its animation ends and it is removed.
Toast* ToastAlert::currentToast() const {
    for (const auto& subview : m_toastHolderView->subviews()) {
        if (auto* toast = dynamic_cast<Toast*>(subview.get())) return toast;
    }
    return nullptr;
}

void ToastAlert::showToast(std::shared_ptr<Toast> toast, std::optional<double> interval,
                           std::optional<bool> animateNewOnTap) {
    // The closure holds a plain `this`, which relies on the object outliving the queued work, as
    // the instance from main() does.
    Dispatch::DispatchQueue::main().async([this, toast = std::move(toast), interval, animateNewOnTap] {
        showOnMain(toast, interval, animateNewOnTap.value_or(false));
    });
}

void ToastAlert::showOnMain(const std::shared_ptr<Toast>& toast, std::optional<double> interval,
                            bool animateNewOnTap) {
    auto screen = UIKit::UIScreen::main().bounds();
    // The earlier countdown is stopped first, so it cannot hide what is shown now. When no new
    // interval is given, the toast stays until hide() is called.
    if (m_timer) m_timer->invalidate();
    UIKit::CGFloat tabBarHeight = 0;
    if (auto visible = visibleFromKeyWindow()) {
        if (auto tabs = visible->tabBarController()) tabBarHeight = tabs->tabBar().frame().size.height;
    }
    auto* window = UIKit::UIApplication::shared().keyWindow();
    if (!m_toastHolderView->superview() && window) window->addSubview(m_toastHolderView);
    // The holder's bottom edge is where a toast comes to rest. On a screen 812 points high with a
    // tab bar of 83 the holder is 729 high, and the toast sits right above the bar.
    m_toastHolderView->setFrame({0, 0, screen.size.width, screen.size.height - tabBarHeight});
    if (window) window->layoutIfNeeded();
    if (currentToast()) {
        // The new toast is set up only once the old one has slid away and been removed. The timer
        // below does not wait for that: with an interval of 2 the new toast starts to rise after
        // about 0.4 seconds and is hidden 2 seconds from now.
        if (animateNewOnTap) hideCurrentToast([this, toast] { setupToast(toast); });
    } else {
        setupToast(toast);
    }
    if (interval) {
        m_timer = Foundation::Timer::scheduledTimer(*interval, false, [this](Foundation::Timer&) { hide(); });
    }
}

void ToastAlert::setupToast(const std::shared_ptr<Toast>& toast) {
    auto& holder = *m_toastHolderView;
    holder.addSubview(toast);
    toast->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Top edge on the holder's bottom edge: the toast starts just out of sight and needs no known
    // height yet.
    activateConstraints({{toast->topAnchor().constraintEqualTo(holder.bottomAnchor())},
                         horizontalEdgesEqual(*toast, holder)});
    // The pause leaves time for a layout pass to give the toast its height, which is read only
    // inside the animation. Before layout it could be 0, and the toast would not move. A toast 25
    // points high is moved by -25, so its bottom meets the holder's.
    Dispatch::DispatchQueue::main().asyncAfter(0.1, [toast] {
        UIView::animate(0.3, [toast] {
            toast->setTransform(UIKit::CGAffineTransform::makeTranslation(0, -toast->bounds().size.height));
        });
    });
}

void ToastAlert::hideCurrentToast(std::function<void()> completion) {
    // A shared pointer is taken so that the toast lives until the completion has removed it. With
    // no toast the completion is still passed on and run.
    std::shared_ptr<UIView> toast = currentToast() ? currentToast()->sharedView() : nullptr;
    UIView::animate(
        0.3, [toast] { if (toast) toast->setTransform(UIKit::CGAffineTransform::identity()); },
        [toast, completion = std::move(completion)](bool) {
            if (toast) toast->removeFromSuperview();
            if (completion) completion();
        });
}

void ToastAlert::hide() {
    Dispatch::DispatchQueue::main().async([this] {
        // The holder leaves the window only after the toast has slid out; showOnMain adds it again
        // for the next one.
        hideCurrentToast([this] { m_toastHolderView->removeFromSuperview(); });
    });
}

// --- Bar alerts -----------------------------------------------------------------------

namespace {

enum class BarEdge { top, bottom };

// The label is placed by frame, not by constraints, so the flexible width is what keeps it as wide
// as the window when that changes.
std::shared_ptr<UIKit::UILabel> makeAlertLabel() {
    auto label = UIView::make<UIKit::UILabel>();
    label->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth);
    label->setFont(UIKit::UIFont::systemFont(13));
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setBackgroundColor(std::nullopt);
    return label;
}

// Shows the message in the label, sliding it in from its edge when it is not
// showing yet; an interval schedules `hide` in `timer`.
void showBarMessage(UIKit::UILabel& label, std::shared_ptr<Foundation::Timer>& timer,
                    const std::string& message, std::optional<double> interval, BarEdge edge,
                    std::function<void()> hide) {
    auto& application = UIKit::UIApplication::shared();
    const UIKit::CGFloat height = application.statusBarFrame().size.height;
    const auto screen = UIKit::UIScreen::main().bounds();
    // A light theme gives its own colour, or the label's tint if it has none; any other style
    // gives white. Without a visible controller or a theme the tint is used.
    std::optional<UIKit::UIColor> color;
    if (auto visible = visibleFromKeyWindow()) {
        if (auto current = actualTheme(*visible)) {
            color = current->style == RIRavaRodidirov::ThemeInfo::Style::light
                        ? getThemeColour(*current, false).value_or(label.tintColor())
                        : UIKit::UIColor::white();
        }
    }
    if (timer) timer->invalidate();
    label.setText(message);
    label.setTextColor(color.value_or(label.tintColor()));
    // A label already in a window keeps its place: only its text, colour and timer change, and it
    // does not slide in again.
    if (!label.superview()) {
        const bool top = edge == BarEdge::top;
        // Starts just outside the screen. With a status bar of 20 and a screen of 667, the top
        // line goes from y -20 to 0 and the bottom line from 667 to 647.
        label.setFrame({0, top ? -height : screen.size.height, screen.size.width, height});
        auto* window = application.keyWindow();
        if (window) {
            window->addSubview(label.sharedView());
            // Over the status bar only the raised window is seen.
            if (top) window->setWindowLevel(statusBarWindowLevel + 1);
        }
        auto shared = label.sharedView();
        const UIKit::CGFloat rise = top ? height : -height;
        UIView::animate(0.3, [shared, rise] {
            shared->setTransform(UIKit::CGAffineTransform::makeTranslation(0, rise));
        });
    }
    if (interval) {
        timer = Foundation::Timer::scheduledTimer(*interval, false,
                                                  [hide = std::move(hide)](Foundation::Timer&) { hide(); });
    }
}

// Slides the label back out of sight, then takes it out of the window and
// sets the window's level back.
void hideBarMessage(const std::shared_ptr<UIView>& label) {
    UIView::animate(
        0.3, [label] { label->setTransform(UIKit::CGAffineTransform::identity()); },
        [label](bool) {
            // Read before the removal, because a view taken out of its window no longer knows it.
            auto* window = label->window();
            label->removeFromSuperview();
            if (!window) window = UIKit::UIApplication::shared().keyWindow();
            if (window) window->setWindowLevel(normalWindowLevel);
        });
}

}  // namespace

// --- BarAlert -----------------------------------------------------------------------

BarAlert::BarAlert() : m_alertLabel(makeAlertLabel()) {}

BarAlert::~BarAlert() = default;

void BarAlert::hide() {
    // Captures the label and not the alert, so the line still slides away if the alert is released
    // before the queue gets here.
    Dispatch::DispatchQueue::main().async([label = m_alertLabel] { hideBarMessage(label); });
}

// --- StatusBarAlert -----------------------------------------------------------------

StatusBarAlert& StatusBarAlert::main() {
    static StatusBarAlert* instance = new StatusBarAlert();  // NOLINT(cppcoreguidelines-owning-memory)
    return *instance;
}

StatusBarAlert::StatusBarAlert() = default;

void StatusBarAlert::showMessage(const std::string& message, std::optional<double> interval) {
    // The message is captured by value, as the caller's string may be gone when this runs. Plain
    // `this` holds for the shared instance, which is never deleted.
    Dispatch::DispatchQueue::main().async([this, message, interval] {
        showBarMessage(*m_alertLabel, m_timer, message, interval, BarEdge::top, [this] { hide(); });
    });
}

// --- BottomBarAlert -----------------------------------------------------------------

std::shared_ptr<BottomBarAlert> BottomBarAlert::make() {
    // The constructor is protected, so std::make_shared cannot reach it. Shared ownership is
    // required: showMessage relies on weak_from_this, which is empty for an object no shared_ptr
    // owns.
    return std::shared_ptr<BottomBarAlert>(new BottomBarAlert());  // NOLINT(cppcoreguidelines-owning-memory)
}

BottomBarAlert::BottomBarAlert() = default;

// An alert let go of while it shows takes its line with it.
BottomBarAlert::~BottomBarAlert() {
    // The run loop keeps a scheduled timer and the window keeps its subviews, so letting go of the
    // two members would end neither.
    if (m_timer) m_timer->invalidate();
    m_alertLabel->removeFromSuperview();
}

void BottomBarAlert::showMessage(const std::string& message, std::optional<double> interval) {
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak_from_this(), [message, interval](BottomBarAlert& self) {
            showBarMessage(*self.m_alertLabel, self.m_timer, message, interval, BarEdge::bottom,
                           Base::weakCallback(self.weak_from_this(), [](auto& alive) { alive.hide(); }));
        }));
}

}  // namespace plexora
