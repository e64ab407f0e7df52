#pragma once
// Drives a window as a person would and reads back what a person would see.
//
// Every action checks first what would stop a finger (a hidden, transparent,
// covered, disabled or non-interactive view, one that is off screen) and
// refuses with a message instead of asserting, so a test can print why:
//
//     auto tapped = driver.tapButton("Save");
//     ASSERT_TRUE(tapped) << tapped.message();
//
// After each action the main run loop runs until idle; time moves only
// through advance(), on the process's manual clock.

#include "UIKit/Geometry.h"
#include "UIKit/UITraitCollection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIBarButtonItem;
class UIControl;
struct UIDragItem;
class UIGestureRecognizer;
class UIImage;
class UINavigationController;
class UIScrollView;
class UISegmentedControl;
class UITableView;
class UITextInput;
class UIView;
class UIViewController;
class UIWindow;

// The outcome of a person's action: success, or why it could not be done.
class DriverResult {
public:
    static DriverResult success() { return DriverResult(); }
    static DriverResult failure(std::string message) { return DriverResult(std::move(message)); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const std::string& message() const { return m_message; }

private:
    DriverResult() = default;
    explicit DriverResult(std::string message) : m_ok(false), m_message(std::move(message)) {}
    bool m_ok = true;
    std::string m_message;
};

// What an alert on screen says, and the titles of its actions in the order shown.
struct AlertInfo {
    std::string title;
    std::string message;
    std::vector<std::string> actions;
};

// The environment a test puts the screen in; unset members stay as they are.
struct DriverTraits {
    std::optional<UIUserInterfaceStyle> interfaceStyle;
    std::optional<UIContentSizeCategory> contentSizeCategory;
    // The stand-in derives the horizontal size class from the idiom, so a
    // regular width makes the device a pad and a compact one a phone.
    std::optional<UIUserInterfaceSizeClass> horizontalSizeClass;
};

// Which edge of a table row a swipe starts from.
enum class SwipeEdge { leading, trailing };

// One text a person reads, where it is on screen (window coordinates).
struct VisibleText {
    std::string text;
    CGRect frame;
    const UIView* view = nullptr;
};

class TestDriver {
public:
    explicit TestDriver(std::shared_ptr<UIWindow> window);
    // A key window of the settings' screen size showing `root`.
    explicit TestDriver(std::shared_ptr<UIViewController> root);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    const std::shared_ptr<UIWindow>& window() const { return m_window; }

    // --- Time ---------------------------------------------------------------
    // Runs the main loop (and stepped queues) until idle, then lays out.
    void pump();
    // Moves the manual clock, firing due timers in order, then pumps.
    void advance(double seconds);

    // --- Touch ----------------------------------------------------------------
    // A tap at the centre of the view's visible part.
    DriverResult tap(UIView& view);
    // The first visible button with this title, in reading order.
    DriverResult tapButton(const std::string& title);
    // A visible label, button or field showing exactly this text, or a
    // segment of a visible segmented control titled so.
    DriverResult tapText(const std::string& text);
    // The first visible text view's link whose text reads exactly this:
    // a tap, or with `longPress` the press that asks for the link's menu.
    DriverResult tapLink(const std::string& linkText, bool longPress = false);
    // A bar button of the screen on top (navigation bar or toolbar), by
    // title, accessibility identifier or accessibility label.
    DriverResult tapBarButton(const std::string& titleOrIdentifier);
    // The navigation bar's back button.
    DriverResult tapBack();
    // Recognises the view's first enabled recogniser that `matches`, at the
    // centre of the view's visible part.
    DriverResult fireGesture(UIView& view, const std::function<bool(const UIGestureRecognizer&)>& matches);
    template <typename Recognizer>
    DriverResult fireGesture(UIView& view) {
        return fireGesture(view, [](const UIGestureRecognizer& r) { return dynamic_cast<const Recognizer*>(&r); });
    }
    // A finger drag on the view's first enabled pan recogniser (not a
    // screen-edge one: the finger lands mid-view): it begins at
    // the centre of the view's visible part, moves by `translation` in
    // `steps` even steps, and lifts with `velocity` (points per second).
    DriverResult drag(UIView& view, CGPoint translation, CGPoint velocity = {}, int steps = 1);
    // A finger that lands at the window's left or right edge (halfway down)
    // and moves inward by `distance` in `steps` even steps: the screen-edge
    // pan recognisers for that edge on the touched view and its ancestors
    // are offered it, deepest first: the first that begins follows it, and
    // so does any other whose or whose first's delegate lets both recognise.
    DriverResult swipeFromEdge(UIRectEdge edge, CGFloat distance, int steps = 4);
    // A finger that lands at `from` (window coordinates) and moves by
    // `translation` in `steps` even steps, lifting with `velocity`: the
    // touched view's and its ancestors' pan recognisers are offered it,
    // deepest first (not screen-edge ones); a scroll view on the way scrolls
    // when it can move that way, else lets the finger pass to the next.
    DriverResult swipe(CGPoint from, CGPoint translation, CGPoint velocity = {}, int steps = 6);
    // A tap in the middle of the widest part of the screen the presented
    // screen on top leaves free (beside a popover, above a sheet; for a
    // screen-wide view, beside what its visible parts draw).
    DriverResult tapOutsidePresented();
    // A long press that lifts the view's content to drag it out: the items
    // the nearest drag interaction offers (none when no drag starts).
    DriverResult liftToDrag(UIView& view, std::vector<UIDragItem>& items);
    // A tap at a point of the view (its own coordinates) on its first
    // enabled tap recogniser; the view hears the touch first.
    DriverResult tapAt(UIView& view, CGPoint point);
    // A tap on the screen beside the popover on top, clear of it and its arrow.
    DriverResult tapOutsidePopover();
    // A tap on one segment of a segmented control, as a finger on its part.
    DriverResult tapSegment(UISegmentedControl& control, int segment);
    // A finger on a control: down at the first point, through the others,
    // up at the last (points in the control's coordinates).
    DriverResult touch(UIControl& control, const std::vector<CGPoint>& path);
    // A press on the view's first enabled long-press recogniser at `from`
    // (view coordinates) that moves through `moves` and lifts where it is.
    DriverResult longPress(UIView& view, CGPoint from, const std::vector<CGPoint>& moves = {});
    // Two fingers on the centre of the view: a pinch to `scale` or a turn
    // by `radians` (clockwise positive), in `steps` even steps.
    DriverResult pinch(UIView& view, CGFloat scale, int steps = 1);
    DriverResult twist(UIView& view, CGFloat radians, int steps = 1);

    // --- Typing ------------------------------------------------------------------
    // Taps the field (it becomes first responder) and types grapheme by
    // grapheme through its own typing helper; the delegate sees every key.
    DriverResult typeInto(UIView& field, const std::string& text);
    // The field by placeholder, accessibility identifier or label.
    DriverResult typeInto(const std::string& fieldName, const std::string& text);
    // Selects the whole text and deletes it, as one backspace.
    DriverResult clearText(UIView& field);
    // The return key on the first responder.
    DriverResult pressReturn();

    // --- Keyboard ------------------------------------------------------------------
    // While a text input of this window is edited, the keyboard at the screen's
    // bottom, in a window of its own over this one as the device hosts it: the
    // input's accessory bar on top, under it the input's own input view (a
    // picker) or the keys. Null while no keyboard serves this window.
    UIWindow* keyboardWindow();
    // Taps the keyboard's button (an accessory bar's item, a picker's button)
    // whose title, text, accessibility label or identifier reads so.
    DriverResult tapKeyboardItem(const std::string& text);
    // Turns the first visible picker (the keyboard's first) to a value as a
    // person would: a date picker to "2027-03-14", "09:30" or
    // "2027-03-14 09:30" (by its mode, in its calendar and zone); a wheel
    // picker's wheels, left to right, each to the row titled by one word.
    DriverResult pick(const std::string& value);

    // --- Alerts -------------------------------------------------------------------
    // The alert or action sheet on top, if one is presented.
    std::optional<AlertInfo> alert();
    // Taps the enabled action. The alert goes away (animated) and the
    // action's handler runs once it has gone: advance the clock to see it.
    DriverResult tapAlertAction(const std::string& title);

    // --- Scrolling -------------------------------------------------------------------
    // A finger drag that comes to rest at `offset` (kept within the content);
    // the delegate hears every step in the platform's order.
    DriverResult scroll(UIScrollView& scrollView, CGPoint offset);
    DriverResult scrollToBottom(UIScrollView& scrollView);
    DriverResult scrollToTop(UIScrollView& scrollView);
    // The first visible scroll view that can scroll, depth first.
    UIScrollView* firstScrollView();

    // --- Tables ------------------------------------------------------------------------
    // A row is scrolled into view first when it is not on screen, as a
    // person would; then it is tapped like any view.
    DriverResult tapCell(UITableView& table, long section, long row);
    // In the first visible table.
    DriverResult tapCell(long section, long row);
    // The table row whose cell shows this text.
    DriverResult tapRow(const std::string& text);
    // Swipes the row from the edge and taps the swipe action with the title.
    DriverResult swipeCell(UITableView& table, long section, long row, SwipeEdge edge, const std::string& actionTitle);
    UITableView* firstTableView();

    // --- Window and environment ---------------------------------------------
    DriverResult resizeWindow(CGSize size);
    // Swaps the window's width and height.
    DriverResult rotate();
    void setTraits(const DriverTraits& traits);

    // --- What a person sees ------------------------------------------------------
    // Texts of labels, buttons, fields and navigation bars, top to bottom,
    // then leading to trailing; hidden, transparent and off-screen views
    // skipped. An alert on top adds its title, message and actions last.
    std::vector<VisibleText> visibleTextItems();
    std::vector<std::string> visibleTexts();
    bool isVisible(const UIView& view);
    // The visible part of the view in window coordinates (empty when none).
    CGRect visibleRect(const UIView& view);

    UIView* findView(const std::string& text);
    UIView* findViewByAccessibilityId(const std::string& identifier);
    UIView* findViewByClass(const std::string& className);
    UIView* findView(const std::function<bool(const UIView&)>& predicate);
    // A text field or text view by placeholder, accessibility identifier or label.
    UIView* findTextInput(const std::string& name);

    // The screen a person looks at: down the presented chain, then into the
    // navigation, tab and split containers, and into the frontmost shown
    // navigation stack a container of another kind holds as a child.
    std::shared_ptr<UIViewController> topViewController();
    // The topmost presented controller, or null.
    std::shared_ptr<UIViewController> presentedController();
    // The navigation stack the top screen is in, or null.
    std::shared_ptr<UINavigationController> visibleNavigationController();
    std::vector<std::shared_ptr<UIViewController>> navigationStack();

    // The window's view tree, one line per visible view: class, frame, key
    // attributes, colours as hex.
    std::string dump();

    // --- Pictures -----------------------------------------------------------------
    // The window as a person sees it, at the screen's scale, after the
    // pending layout and display.
    std::shared_ptr<UIImage> snapshot();
    // The same picture as a PNG file.
    DriverResult saveSnapshot(const std::string& path);

private:
    DriverResult checkTouchable(UIView& view, CGPoint& point);
    DriverResult revealRow(UITableView& table, long section, long row);
    UIBarButtonItem* findBarButton(const std::string& titleOrIdentifier, std::string& seen);
    void layout();
    // What of a rect in the window's space the window and the keyboard leave showing.
    CGRect unhidden(CGRect rect) const;
    // Places the keyboard's views in its window while one serves this window
    // (made when `create`), and hands them back when it goes.
    void syncKeyboard(bool create);

    std::shared_ptr<UIWindow> m_window;
    struct KeyboardHost;
    std::unique_ptr<KeyboardHost> m_keyboard;
};

// The person-readable dump of a subtree; the driver's dump() for its window.
// Visible views only; frames in superview coordinates.
std::string dumpVisibleTree(const UIView& root);

}  // namespace UIKit
