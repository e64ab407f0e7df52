/*
 * Plays the part of a person at one window: it reads what is on screen, finds things by the words
 * they show, and taps, types or resizes. A name is looked up among the laid-out views, the view
 * found must pass a check that a finger could reach it, then the touch or direct call is made and
 * pending work is run until the window settles. Failures come back as a DriverResult whose message
 * names the view and what stood in the way. The methods share the window and, while there is one,
 * the keyboard, which shrinks what counts as visible. Reading and acting lay the window out first,
 * because stale frames would give wrong rectangles.
 */
#include "UIKit/TestDriver.h"

#include "UIKit/TestDriverInternal.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/RunLoop.h"
#include "Foundation/StringUtils.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UISplitViewController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIToolbar.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "UIKit/ViewTreeDump.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

namespace {

// An alpha strictly below this counts as unseen, so 0.005 is transparent and 0.01 still shows.
// Alphas are compared view by view and not multiplied down the tree: two nested views at 0.05 each
// both count as shown.
constexpr double kTransparent = 0.01;

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// What to call a view in a message: its class and its text or identifier.
std::string nameOf(const UIView& view) { return describeView(view, true); }

// The view or ancestor that hides it, or null.
const UIView* hidingAncestor(const UIView& view) {
    // The walk begins at the view itself, so the result can be the view asked about.
    // checkTouchable compares the two to decide whether its message adds "(by ...)".
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->isHidden()) return v;
    }
    return nullptr;
}

// The nearest view, from this one upwards, whose alpha falls below the threshold, or null.
const UIView* transparentAncestor(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->alpha() < kTransparent) return v;
    }
    return nullptr;
}

// The nearest view, from this one upwards, that has interaction switched off, or null. One such
// ancestor is enough to keep touches from everything beneath it.
const UIView* nonInteractiveAncestor(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        if (!v->isUserInteractionEnabled()) return v;
    }
    return nullptr;
}

bool isTextInput(const UIView& view) {
    return dynamic_cast<const UITextField*>(&view) || dynamic_cast<const UITextView*>(&view);
}

// A button's own title label and the labels inside a field are read as
// part of them; other labels a button holds are read on their own.
bool isPartOfControl(const UIView& view) {
    // Starts above the view, so a text field is not taken for a part of itself. Every ancestor
    // button is asked whether this is its title label; a second label in a button fails that test
    // and is read by itself.
    for (const UIView* v = view.superview(); v; v = v->superview()) {
        if (auto* button = dynamic_cast<const UIButton*>(v); button && button->titleLabel() == &view)
            return true;
        if (isTextInput(*v)) return true;
    }
    return false;
}

bool isRightToLeft(const UIView& view) {
    return view.effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
}

// Texts a navigation bar shows: back button and leading items, the title,
// then the trailing items (outermost last).
std::vector<std::string> navigationBarTexts(const UINavigationBar& bar) {
    // The order built here is the order finally read: all texts of one bar are given the bar's own
    // rectangle, and the stable sorts in visibleTextItems leave equal frames as they were.
    std::vector<std::string> texts;
    auto top = bar.topItem();
    auto add = [&texts](const std::shared_ptr<UIBarButtonItem>& item) {
        if (item && !item->isHidden() && !item->title().empty()) texts.push_back(item->title());
    };
    // The top item can veto the back button even when the bar would show one; tapBack applies the
    // same pair of conditions. A bar without a top item can still show a back title and a title of
    // its own.
    if (bar.showsBackButton() && !(top && top->hidesBackButton())) texts.push_back(bar.backButtonTitle());
    if (top) {
        for (const auto& item : top->leftBarButtonItems()) add(item);
    }
    if (!bar.displayedTitle().empty()) texts.push_back(bar.displayedTitle());
    if (top) {
        // Trailing items are stored from the outer edge inwards, so they are walked backwards: a
        // stored list of Save, Edit reads as Edit, Save.
        const auto& right = top->rightBarButtonItems();
        for (auto it = right.rbegin(); it != right.rend(); ++it) add(*it);
    }
    return texts;
}

// Titles in stored order. Null entries, hidden items, spaces and items without a title are left
// out, so a picture-only item adds no text.
std::vector<std::string> toolbarTexts(const UIToolbar& toolbar) {
    std::vector<std::string> texts;
    for (const auto& item : toolbar.items()) {
        if (item && !item->isHidden() && !item->isSpace() && !item->title().empty()) texts.push_back(item->title());
    }
    return texts;
}

// The text a person reads on a leaf view, if it shows one.
std::optional<std::string> shownText(const UIView& view) {
    // Each kind of control returns here even when it has nothing to show, so an empty button or
    // field yields no text instead of falling through to the later cases.
    if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        auto title = button->currentTitle();
        if (title && !title->empty()) return title;
        return std::nullopt;
    }
    if (auto* field = dynamic_cast<const UITextField*>(&view)) {
        auto text = field->displayedText();
        if (!text.empty()) return text;
        return std::nullopt;
    }
    if (auto* textView = dynamic_cast<const UITextView*>(&view)) {
        auto text = textView->text();
        if (!text.empty()) return text;
        return std::nullopt;
    }
    if (auto* label = dynamic_cast<const UILabel*>(&view)) {
        // The button or text input above has already given this text; reading the label too would
        // list the same words twice.
        if (isPartOfControl(view)) return std::nullopt;
        auto text = label->text();
        if (!text.empty()) return text;
    }
    return std::nullopt;
}

// Tests a bar item against the name a caller gave, by title, identifier or label, exactly and with
// case. The picture's name counts only when title and label are both empty, so an item with words
// is not found by its image.
bool itemMatches(const UIBarButtonItem& item, const std::string& name) {
    // A picture-only item without a label goes by its picture's name, as a screen reader would read it.
    return item.title() == name || item.accessibilityIdentifier() == name ||
           item.accessibilityLabel() == name ||
           (item.title().empty() && item.accessibilityLabel().empty() && item.image() &&
            item.image()->name() == name);
}

}  // namespace

// --- Construction -------------------------------------------------------------

TestDriver::TestDriver(std::shared_ptr<UIWindow> window) : m_window(std::move(window)) {
    // A null window is replaced by an empty one, because the other methods use m_window without
    // checking it. This constructor only lays out; work already queued waits for the first call
    // that pumps.
    if (!m_window) m_window = std::make_shared<UIWindow>();
    layout();
}

// Builds a window the size of the current main screen around the controller. The root is set
// before the window is shown, and the pump then runs whatever its appearance queued, so a caller
// starts from a settled screen.
TestDriver::TestDriver(std::shared_ptr<UIViewController> root) {
    const CGSize size = PlatformSettings::current().mainScreenSize;
    m_window = std::make_shared<UIWindow>(CGRect({0, 0}, size));
    m_window->setRootViewController(std::move(root));
    m_window->makeKeyAndVisible();
    pump();
}

TestDriver::~TestDriver() = default;

// --- Time ---------------------------------------------------------------------

void TestDriver::layout() { m_window->layoutNow(); }

// Runs queued work until a whole round finds none. Layout is inside the loop because it can queue
// more: if round one runs 3 blocks and its layout queues 1, round two runs that one and round
// three runs 0 and stops. Work that keeps queuing itself again would therefore keep this from
// returning. The keyboard is synced after the loop, when it can follow the settled state.
void TestDriver::pump() {
    for (;;) {
        const std::size_t ran =
            Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped();
        layout();
        if (ran == 0) break;
    }
    if (m_keyboard) syncKeyboard(false);
}

// Moves the main run loop's clock on by the given seconds, then pumps, so that work queued by
// timers that came due is finished and laid out before returning.
void TestDriver::advance(double seconds) {
    Foundation::RunLoop::main().advance(seconds);
    pump();
}

// --- Reading ------------------------------------------------------------------

CGRect TestDriver::visibleRect(const UIView& view) {
    // A view outside this driver's window, or in none, has no place in its coordinates and counts
    // as showing nothing.
    if (view.window() != m_window.get()) return CGRect::zero();
    CGRect rect = view.convert(view.bounds(), m_window.get());
    // Only ancestors that clip cut the rectangle; a child may hang out of a parent that does not.
    // The loop stops short of the window, whose bounds are applied by unhidden. A view from y 80
    // to 130 in a clipping parent that ends at y 100 keeps 20 points of height. Hidden and
    // transparent views are not considered here; isVisible asks about those.
    for (const UIView* v = view.superview(); v && v != m_window.get(); v = v->superview()) {
        if (v->clipsToBounds()) rect = rect.intersection(v->convert(v->bounds(), m_window.get()));
        if (rect.isNull() || rect.isEmpty()) return CGRect::zero();
    }
    return unhidden(rect);
}

// Cuts a rectangle in window coordinates to what the window's bounds and the keyboard leave
// showing, giving the zero rectangle when nothing is left.
CGRect TestDriver::unhidden(CGRect rect) const {
    rect = rect.intersection(m_window->bounds());
    if (rect.isNull() || rect.isEmpty()) return CGRect::zero();
    // The keyboard across the screen's bottom hides what lies under it.
    if (m_keyboard && m_keyboard->input) {
        // Both frames are in the space around the windows, so subtracting the window's top gives
        // the keyboard's edge in window coordinates. With that edge at y 500, a rectangle from 480
        // to 540 is shortened to 480 to 500, and one starting at 500 is hidden altogether.
        const CGFloat keyboardTop = m_keyboard->window->frame().minY() - m_window->frame().minY();
        if (rect.minY() >= keyboardTop) return CGRect::zero();
        if (rect.maxY() > keyboardTop) rect.size.height = keyboardTop - rect.minY();
    }
    return rect;
}

// True when some part of the view shows: it is in this window, no view from it upwards is hidden
// or transparent, and its rectangle survives clipping, the window's edge and the keyboard. It does
// not ask whether a sibling is drawn on top; checkTouchable finds that with a hit test.
bool TestDriver::isVisible(const UIView& view) {
    layout();
    if (view.window() != m_window.get()) return false;
    if (hidingAncestor(view) || transparentAncestor(view)) return false;
    return !visibleRect(view).isEmpty();
}

// Collects the texts showing in the window in three steps: walk the tree with a running clip, sort
// into rows, then append an alert's texts. The frames returned are the visible parts, not the full
// bounds. The view pointers are not owning, so they hold only as long as the tree keeps those
// views.
std::vector<VisibleText> TestDriver::visibleTextItems() {
    layout();
    std::vector<VisibleText> items;
    // Down the tree with the clip of the ancestors passed (in the window's space), each clipping
    // ancestor converted once rather than again for every view beneath it.
    std::function<void(const UIView&, const std::optional<CGRect>&)> walk =
        [&](const UIView& view, const std::optional<CGRect>& clip) {
            // Returning here leaves out the whole subtree, which is why no ancestor checks are
            // needed per view as they are in isVisible.
            if (view.isHidden() || view.alpha() < kTransparent) return;
            const CGRect own = view.convert(view.bounds(), m_window.get());
            CGRect rect = CGRect::zero();
            if (view.window() == m_window.get()) {
                const CGRect clipped = clip ? own.intersection(*clip) : own;
                if (!clipped.isNull() && !clipped.isEmpty()) rect = unhidden(clipped);
            }
            // A bar's words come from its items, so they are read from the bar and each gets the
            // bar's whole visible rectangle. Callers that need an item's own position cannot take
            // it from here.
            if (auto* bar = dynamic_cast<const UINavigationBar*>(&view)) {
                if (!rect.isEmpty()) {
                    for (auto& text : navigationBarTexts(*bar)) items.push_back({text, rect, &view});
                }
            } else if (auto* toolbar = dynamic_cast<const UIToolbar*>(&view)) {
                if (!rect.isEmpty()) {
                    for (auto& text : toolbarTexts(*toolbar)) items.push_back({text, rect, &view});
                }
            } else if (!rect.isEmpty()) {
                if (auto text = shownText(view)) items.push_back({*text, rect, &view});
            }
            std::optional<CGRect> within = clip;
            // A view's own clip limits its subviews and not itself, so it is worked out only after
            // the view's text was read. The window is left out because unhidden already cuts to
            // its bounds.
            if (&view != m_window.get() && view.clipsToBounds()) {
                within = clip ? clip->intersection(own) : own;
                // Nothing beneath a clip that shows nothing shows.
                if (within->isNull() || within->isEmpty()) return;
            }
            for (const auto& sub : view.subviews()) walk(*sub, within);
        };
    walk(*m_window, std::nullopt);

    // Rows first: views whose vertical centres lie within half the smaller
    // height of each other read as one line, leading to trailing.
    std::stable_sort(items.begin(), items.end(),
                     [](const VisibleText& a, const VisibleText& b) { return a.frame.midY() < b.frame.midY(); });
    const bool rtl = isRightToLeft(*m_window);
    std::vector<VisibleText> ordered;
    ordered.reserve(items.size());
    // Groups the items, now sorted by vertical centre, into rows. Each is compared with the row's
    // first item and not its neighbour, so a slowly descending staircase of views does not run
    // together into one row.
    for (std::size_t begin = 0; begin < items.size();) {
        std::size_t end = begin + 1;
        const CGRect anchor = items[begin].frame;
        while (end < items.size()) {
            const CGRect f = items[end].frame;
            // With heights 20 and 40 the limit is 10: centres at 100 and 108 share a row, while
            // 100 and 110 do not, since a distance equal to the limit already breaks.
            if (std::abs(f.midY() - anchor.midY()) >= std::min(f.height(), anchor.height()) / 2) break;
            ++end;
        }
        // Right-to-left windows order a row by right edges, largest first; others by left edges,
        // smallest first. Stability matters for texts with the same frame, as those of one bar.
        std::stable_sort(items.begin() + long(begin), items.begin() + long(end),
                         [rtl](const VisibleText& a, const VisibleText& b) {
                             return rtl ? a.frame.maxX() > b.frame.maxX() : a.frame.minX() < b.frame.minX();
                         });
        for (std::size_t i = begin; i < end; ++i) ordered.push_back(items[i]);
        begin = end;
    }
    // An alert builds no views of its own for its texts; it is read last, on top.
    if (auto presented = presentedController(); presented && presented->viewIfLoaded()) {
        const UIView& alertView = *presented->viewIfLoaded();
        if (alertView.window() == m_window.get() && !hidingAncestor(alertView)) {
            for (auto& text : alertTexts(presented.get())) ordered.push_back({text, visibleRect(alertView), &alertView});
        }
    }
    return ordered;
}

std::vector<std::string> TestDriver::visibleTexts() {
    std::vector<std::string> texts;
    for (auto& item : visibleTextItems()) texts.push_back(item.text);
    return texts;
}

// Lays out and searches the whole window with no visibility test of its own, so hidden views can
// be found too. A caller that wants only what shows must ask isVisible in the predicate, as
// tapText does. Null means no match.
UIView* TestDriver::findView(const std::function<bool(const UIView&)>& predicate) {
    layout();
    return m_window->findDescendant([&](UIView& v) { return predicate(v); });
}

// Unlike the predicate search, this sees only showing text: an exact match, first in reading
// order. The view returned can be a bar or an alert's view when the words were read from one of
// those.
UIView* TestDriver::findView(const std::string& text) {
    for (auto& item : visibleTextItems()) {
        if (item.text == text) return const_cast<UIView*>(item.view);
    }
    return nullptr;
}

UIView* TestDriver::findViewByAccessibilityId(const std::string& identifier) {
    return findView([&](const UIView& v) { return v.accessibilityIdentifier() == identifier; });
}

UIView* TestDriver::findViewByClass(const std::string& className) {
    return findView([&](const UIView& v) { return v.className() == className; });
}

UIView* TestDriver::findTextInput(const std::string& name) {
    return findView([&](const UIView& v) {
        if (!isTextInput(v)) return false;
        if (v.accessibilityIdentifier() == name || v.accessibilityLabel() == name) return true;
        // The placeholder is tried last and only for single-line fields; a text view is found by
        // identifier or label alone.
        auto* field = dynamic_cast<const UITextField*>(&v);
        return field && field->placeholder() == name;
    });
}

// --- Controllers -----------------------------------------------------------------

std::shared_ptr<UIViewController> TestDriver::presentedController() {
    auto controller = m_window->rootViewController();
    std::shared_ptr<UIViewController> presented;
    while (controller && controller->presentedViewController()) {
        presented = controller->presentedViewController();
        controller = presented;
    }
    return presented;
}

namespace {

// Whether `a` is drawn after (over) `b` in the window's tree.
bool drawnAfter(const UIView& a, const UIView& b) {
    std::vector<const UIView*> upA, upB;
    for (const UIView* v = &a; v; v = v->superview()) upA.insert(upA.begin(), v);
    for (const UIView* v = &b; v; v = v->superview()) upB.insert(upB.begin(), v);
    // Both paths run from the topmost view down, so `i` becomes the first place where they part.
    // Without a common top view, or when one view lies inside the other, neither is over the other
    // and the answer is false.
    std::size_t i = 0;
    while (i < upA.size() && i < upB.size() && upA[i] == upB[i]) ++i;
    if (i == 0 || i >= upA.size() || i >= upB.size()) return false;
    // Later subviews are drawn over earlier ones, so the branch met first is the lower. For a
    // shell holding list then pane, with `a` in the pane and `b` in the list, the list is met
    // first and the answer is true.
    const auto& siblings = upA[i - 1]->subviews();
    for (const auto& view : siblings) {
        if (view.get() == upA[i]) return false;
        if (view.get() == upB[i]) return true;
    }
    return false;
}

// A container of the app's own (a shell with a bottom bar or a sliding pane,
// itself perhaps inside another) shows its screens in navigation stacks it
// holds as children: the one drawn in front is the one the person looks at.
void collectShownNavigation(const UIViewController& container, const UIWindow& window, int depth,
                            std::shared_ptr<UIViewController>& shown) {
    // Children without a loaded view, outside the window or hidden are passed over together with
    // their own children.
    for (const auto& child : container.children()) {
        auto view = child->viewIfLoaded();
        if (!view || view->window() != &window || hidingAncestor(*view)) continue;
        // Other containers are searched through, with a limit: the first call has depth 0 and
        // depth 3 goes no deeper, so children are looked at on four levels. A navigation
        // controller is a candidate and is not entered here; topViewController goes on into it.
        if (!std::dynamic_pointer_cast<UINavigationController>(child)) {
            if (depth < 3) collectShownNavigation(*child, window, depth + 1, shown);
            continue;
        }
        // A candidate is kept only after its view was found loaded, so the dereference of
        // `shown`'s view holds. On a draw the earlier one stays.
        if (!shown || drawnAfter(*view, *shown->viewIfLoaded())) shown = child;
    }
}

std::shared_ptr<UIViewController> shownNavigationChild(const UIViewController& container,
                                                       const UIWindow& window) {
    std::shared_ptr<UIViewController> shown;
    collectShownNavigation(container, window, 0, shown);
    return shown;
}

}  // namespace

// Descends from the frontmost presented controller, or the root, one container at a time until a
// controller has nothing further inside. Null only when the window has no root.
std::shared_ptr<UIViewController> TestDriver::topViewController() {
    auto controller = presentedController();
    if (!controller) controller = m_window->rootViewController();
    while (controller) {
        std::shared_ptr<UIViewController> inner;
        if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller)) {
            inner = navigation->topViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(controller)) {
            inner = tabs->selectedViewController();
        } else if (auto split = std::dynamic_pointer_cast<UISplitViewController>(controller)) {
            auto children = split->viewControllers();
            // Collapsed, a split view is read by its first controller; side by side, by its last.
            // With a list and a detail, that is the list when collapsed and the detail otherwise.
            if (!children.empty()) inner = split->isCollapsed() ? children.front() : children.back();
        }
        // Reached by containers of other kinds, and also by a known kind that gave nothing, such
        // as an empty stack. If this finds nothing either, the container itself is the top.
        if (!inner) inner = shownNavigationChild(*controller, *m_window);
        if (!inner) return controller;
        controller = inner;
    }
    return controller;
}

std::shared_ptr<UINavigationController> TestDriver::visibleNavigationController() {
    auto top = topViewController();
    if (!top) return nullptr;
    // The top can be a navigation controller itself when its stack is empty, so it is tried before
    // asking for the stack that encloses the top.
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(top)) return navigation;
    return top->navigationController();
}

std::vector<std::shared_ptr<UIViewController>> TestDriver::navigationStack() {
    auto navigation = visibleNavigationController();
    if (!navigation) return {};
    return navigation->viewControllers();
}

// --- Touch -------------------------------------------------------------------------

DriverResult TestDriver::checkTouchable(UIView& view, CGPoint& point) {
    layout();
    if (view.window() != m_window.get()) return DriverResult::failure(nameOf(view) + " is not in the window");
    if (auto* hider = hidingAncestor(view)) {
        return DriverResult::failure(nameOf(view) + " is hidden" +
                                     (hider == &view ? std::string() : " (by " + nameOf(*hider) + ")"));
    }
    if (auto* clear = transparentAncestor(view)) {
        return DriverResult::failure(nameOf(view) + " is transparent" +
                                     (clear == &view ? std::string() : " (by " + nameOf(*clear) + ")"));
    }
    // A disabled control blocks whatever it holds as well, so the walk covers the ancestors and
    // the message names the one responsible.
    for (const UIView* v = &view; v; v = v->superview()) {
        if (auto* control = dynamic_cast<const UIControl*>(v); control && !control->isEnabled()) {
            return DriverResult::failure(nameOf(view) + " is disabled" +
                                         (v == &view ? std::string() : " (by " + nameOf(*v) + ")"));
        }
    }
    // A label or image view takes no touches itself: the finger's touch goes
    // to what lies under it, which must be its own container. Controls,
    // views with recognisers and every ancestor must take touches.
    const bool passesTouches = !view.isUserInteractionEnabled() && !dynamic_cast<const UIControl*>(&view) &&
                               view.gestureRecognizers().empty();
    if (!passesTouches) {
        if (auto* blocked = nonInteractiveAncestor(view)) {
            return DriverResult::failure(nameOf(view) + " does not take touches" +
                                         (blocked == &view ? std::string() : " (" + nameOf(*blocked) + " does not)"));
        }
    } else if (view.superview()) {
        // The view's own switched-off interaction is expected in this case, so the test starts one
        // level up.
        if (auto* blocked = nonInteractiveAncestor(*view.superview())) {
            return DriverResult::failure(nameOf(view) + " does not take touches (" + nameOf(*blocked) + " does not)");
        }
    }
    const CGRect rect = visibleRect(view);
    if (rect.isEmpty()) return DriverResult::failure(nameOf(view) + " is off screen");
    // The middle of the visible part, not of the whole view: a view from y 480 to 540 with the
    // keyboard's edge at 500 is touched at y 490, where its full centre at 510 would lie under the
    // keys.
    point = {rect.midX(), rect.midY()};
    UIView* hit = m_window->hitTest(point, nullptr);
    if (!hit) return DriverResult::failure("nothing takes a touch at " + toString(point));
    // The direction of the test turns with the kind of view. A plain label needs the touch to land
    // on something that contains it; a view that takes touches needs it to land on itself or
    // something inside it. Anything else at that point is covering it.
    const bool reaches = passesTouches ? view.isDescendant(hit) : hit->isDescendant(&view);
    if (!reaches) return DriverResult::failure(nameOf(view) + " is covered by " + nameOf(*hit));
    return DriverResult::success();
}

DriverResult TestDriver::tap(UIView& view) {
    CGPoint point;
    // Holds the view through the touch and the pump, since its action may close the screen that
    // owned it.
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, point); !checked) return checked;
    m_window->tap(point);
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::tapButton(const std::string& title) {
    std::vector<std::string> seen;
    for (auto& item : visibleTextItems()) {
        // The text may belong to the button or to a label somewhere inside it, so the ancestors
        // are climbed to the nearest button, and that button is what gets tapped. The first match
        // in reading order decides: if it cannot be touched, its failure is returned.
        auto* button = dynamic_cast<const UIButton*>(item.view);
        // A label a button holds besides its own title reads as its title.
        for (const UIView* v = item.view->superview(); !button && v; v = v->superview())
            button = dynamic_cast<const UIButton*>(v);
        if (!button) continue;
        if (item.text == title) return tap(*const_cast<UIButton*>(button));
        seen.push_back(inQuotes(item.text));
    }
    std::string list;
    for (auto& s : seen) list += (list.empty() ? "" : ", ") + s;
    return DriverResult::failure(
        "no visible button titled " + inQuotes(title) +
        (list.empty() ? std::string(" (no buttons on screen)") : " (buttons: " + list + ")"));
}

DriverResult TestDriver::tapText(const std::string& text) {
    // A person taps the one they can reach: a text of the same words under a
    // popover or a sheet is passed over, and its failure told only when no
    // other can be tapped.
    std::optional<DriverResult> covered;
    for (auto& item : visibleTextItems()) {
        // Texts read from bars carry the whole bar's frame, so touching its middle would not press
        // the item; tapBarButton is the way to those.
        if (item.text != text || dynamic_cast<const UINavigationBar*>(item.view) ||
            dynamic_cast<const UIToolbar*>(item.view))
            continue;
        CGPoint point;
        if (auto checked = checkTouchable(*const_cast<UIView*>(item.view), point); !checked) {
            if (!covered) covered = checked;
            continue;
        }
        return tap(*const_cast<UIView*>(item.view));
    }
    // A label that was found but could not be reached ends the search here; segments are tried
    // only when no ordinary text matched.
    if (covered) return *covered;
    // A segment's title is drawn by its control, not by a label of its own.
    int segment = -1;
    // The predicate does two jobs: it picks the control and leaves the matching index in
    // `segment`. It checks visibility itself because findView does not.
    auto* control = dynamic_cast<UISegmentedControl*>(findView([&](const UIView& view) {
        const auto* segments = dynamic_cast<const UISegmentedControl*>(&view);
        if (!segments || !isVisible(view)) return false;
        for (int i = 0; i < segments->numberOfSegments(); ++i) {
            if (segments->titleForSegment(i) == text) segment = i;
        }
        return segment >= 0;
    }));
    if (control) return tapSegment(*control, segment);
    return DriverResult::failure("no visible text " + inQuotes(text));
}

// Segments count from 0 here and from 1 in the messages, so asking for index 2 of a two-segment
// control reports "no segment 3". The touch point serves only the reachability check; the segment
// is then pressed directly on the control.
DriverResult TestDriver::tapSegment(UISegmentedControl& control, int segment) {
    CGPoint point;
    auto keep = control.sharedView();
    if (auto checked = checkTouchable(control, point); !checked) return checked;
    if (segment < 0 || segment >= control.numberOfSegments())
        return DriverResult::failure("the control has no segment " + std::to_string(segment + 1));
    if (!control.isEnabledForSegment(segment))
        return DriverResult::failure("the segment " + std::to_string(segment + 1) + " is disabled");
    control.tapSegment(segment);
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::tapLink(const std::string& linkText, bool longPress) {
    std::string seen;
    for (auto& item : visibleTextItems()) {
        auto* textView = dynamic_cast<UITextView*>(const_cast<UIView*>(item.view));
        if (!textView) continue;
        for (const auto& [range, url] : textView->links()) {
            // Links are stored as ranges of the text, so the words are cut out for comparison; a
            // range that yields no substring counts as empty. The match must be exact, and other
            // links go into `seen` for the failure message.
            auto shown = Foundation::Strings::substring(textView->text(), range).value_or("");
            if (shown != linkText) {
                seen += (seen.empty() ? "" : ", ") + inQuotes(shown);
                continue;
            }
            CGPoint point;
            auto keep = textView->sharedView();
            // Reachability is asked of the text view as a whole, at the middle of its visible
            // part. The link's address is then handed to the view directly, with a long press
            // asking for the actions instead of the default one.
            if (auto checked = checkTouchable(*textView, point); !checked) return checked;
            textView->tapLink(url, longPress ? UITextItemInteraction::presentActions
                                             : UITextItemInteraction::invokeDefaultAction);
            pump();
            return DriverResult::success();
        }
    }
    return DriverResult::failure(
        "no visible link " + inQuotes(linkText) +
        (seen.empty() ? std::string(" (no links on screen)") : " (links: " + seen + ")"));
}

// Searches the top screen's navigation items, then its toolbar, then other bars in the window.
// `seen` gathers the labels passed on the way for the caller's message. The pointer returned does
// not own the item, so tapBarButton takes a shared reference before pressing it. Hidden and
// disabled items are returned too, letting the caller say why they cannot be pressed.
UIBarButtonItem* TestDriver::findBarButton(const std::string& name, std::string& seen) {
    auto top = topViewController();
    if (!top) return nullptr;
    auto navigation = top->navigationController();
    auto note = [&seen](const std::shared_ptr<UIBarButtonItem>& item) {
        if (!item || item->isSpace()) return;
        const std::string& label = !item->title().empty() ? item->title() : item->accessibilityIdentifier();
        if (!label.empty()) seen += (seen.empty() ? "" : ", ") + inQuotes(label);
    };
    UIBarButtonItem* found = nullptr;
    auto consider = [&](const std::vector<std::shared_ptr<UIBarButtonItem>>& items) {
        // The loop runs on after a match so that `seen` lists the whole bar, while `!found` keeps
        // the first match.
        for (const auto& item : items) {
            note(item);
            if (!found && item && itemMatches(*item, name)) found = item.get();
        }
    };
    // Without a navigation stack the screen's own items are still searched; with one, a hidden bar
    // rules them out. Toolbar items need both a stack and a toolbar that is not hidden.
    if (!navigation || !navigation->isNavigationBarHidden()) {
        consider(top->navigationItem().leftBarButtonItems());
        consider(top->navigationItem().rightBarButtonItems());
    }
    if (navigation && !navigation->isToolbarHidden()) consider(top->toolbarItems());
    // Another bar on screen (a stack shown inside another's screen) shows
    // its own top item's buttons.
    if (!found) {
        for (auto& shown : visibleTextItems()) {
            const auto* bar = dynamic_cast<const UINavigationBar*>(shown.view);
            // The top stack's own bar is passed over because its items were considered above.
            if (!bar || shown.text != name || (navigation && bar == &navigation->navigationBar())) continue;
            if (auto item = bar->topItem()) {
                consider(item->leftBarButtonItems());
                consider(item->rightBarButtonItems());
            }
            if (found) break;
        }
    }
    // A picture-only button has no text to find its bar by: any shown bar whose top item holds it.
    if (!found) {
        // Used for its walk and not its result: the predicate considers a bar's items as a side
        // effect and returns true once one matched, which ends the search.
        findView([&](const UIView& view) {
            const auto* bar = dynamic_cast<const UINavigationBar*>(&view);
            if (!bar || (navigation && bar == &navigation->navigationBar()) || !isVisible(view)) return false;
            if (auto item = bar->topItem()) {
                consider(item->leftBarButtonItems());
                consider(item->rightBarButtonItems());
            }
            return found != nullptr;
        });
    }
    return found;
}

DriverResult TestDriver::tapBarButton(const std::string& titleOrIdentifier) {
    layout();
    std::string seen;
    UIBarButtonItem* item = findBarButton(titleOrIdentifier, seen);
    if (!item) {
        return DriverResult::failure("no bar button " + inQuotes(titleOrIdentifier) + " on the top screen" +
                                     (seen.empty() ? std::string() : " (bar buttons: " + seen + ")"));
    }
    if (item->isHidden())
        return DriverResult::failure("bar button " + inQuotes(titleOrIdentifier) + " is hidden");
    if (!item->isEnabled())
        return DriverResult::failure("bar button " + inQuotes(titleOrIdentifier) + " is disabled");
    if (auto custom = item->customView()) {
        // The bar does not lay custom views out: a control kept there is
        // pressed as the bar would press it.
        auto* control = dynamic_cast<UIControl*>(custom.get());
        // A custom view that is in a window is touched like any other view, with the full
        // reachability check. One that is in no window would fail that check at once, hence the
        // direct press.
        if (!custom->window() && control) {
            if (!control->simulateTap())
                return DriverResult::failure("bar button " + inQuotes(titleOrIdentifier) +
                                             " does not respond");
            pump();
            return DriverResult::success();
        }
        return tap(*custom);
    }
    // The action may replace the bar's items, so the item is held until the press and the work
    // after it are done.
    auto keep = item->shared_from_this();
    item->tap();
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::tapBack() {
    layout();
    auto navigation = visibleNavigationController();
    // The conditions are asked one by one to give each its own message. The local `navigation`
    // also keeps the controller, and with it the bar, alive while the press pops the stack.
    if (!navigation) return DriverResult::failure("the top screen is not in a navigation stack");
    if (navigation->isNavigationBarHidden()) return DriverResult::failure("the navigation bar is hidden");
    auto& bar = navigation->navigationBar();
    auto top = bar.topItem();
    if (!bar.showsBackButton() || (top && top->hidesBackButton())) {
        return DriverResult::failure("the navigation bar shows no back button");
    }
    if (!isVisible(bar)) return DriverResult::failure("the navigation bar is not visible");
    bar.tapBackButton();
    pump();
    return DriverResult::success();
}

// Fires the first enabled recogniser on the view that `matches` accepts, after the same
// reachability check as a tap. Recognisers on ancestors are not tried.
DriverResult TestDriver::fireGesture(UIView& view, const std::function<bool(const UIGestureRecognizer&)>& matches) {
    CGPoint point;
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, point); !checked) return checked;
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (!recognizer->isEnabled() || !matches(*recognizer)) continue;
        // A copy of the loop's reference: the handler may remove the recogniser from the view's
        // list, which would otherwise leave nothing holding it. Returning straight after firing
        // also avoids walking a list that may have changed.
        auto held = recognizer;
        // The check gave the point in window coordinates; the recogniser is handed it in the
        // view's own.
        const CGPoint local = view.convertFrom(point, m_window.get());
        if (!held->simulateRecognized(local)) {
            return DriverResult::failure(held->className() + " on " + nameOf(view) + " did not recognise");
        }
        pump();
        return DriverResult::success();
    }
    return DriverResult::failure(nameOf(view) + " has no enabled recogniser of that kind");
}

// --- Typing ---------------------------------------------------------------------------

DriverResult TestDriver::typeInto(UIView& field, const std::string& text) {
    auto* input = dynamic_cast<UITextInput*>(&field);
    if (!input) return DriverResult::failure(nameOf(field) + " is not a text input");
    auto keep = field.sharedView();
    if (!field.isFirstResponder()) {
        if (auto tapped = tap(field); !tapped) return tapped;
        if (!field.isFirstResponder() && !field.becomeFirstResponder()) {
            return DriverResult::failure(nameOf(field) + " did not begin editing");
        }
    }
    if (!input->type(text)) return DriverResult::failure(nameOf(field) + " does not take typing");
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::typeInto(const std::string& fieldName, const std::string& text) {
    UIView* field = findTextInput(fieldName);
    if (!field) return DriverResult::failure("no text field " + inQuotes(fieldName));
    return typeInto(*field, text);
}

DriverResult TestDriver::clearText(UIView& field) {
    auto* input = dynamic_cast<UITextInput*>(&field);
    if (!input) return DriverResult::failure(nameOf(field) + " is not a text input");
    auto keep = field.sharedView();
    if (!field.isFirstResponder()) {
        if (auto tapped = tap(field); !tapped) return tapped;
        if (!field.isFirstResponder()) return DriverResult::failure(nameOf(field) + " did not begin editing");
    }
    // An empty field is left without any edit. Otherwise the selection is asked for from 0 with a
    // length of 1 << 30 (1,073,741,824), which spares measuring the text, and one backward delete
    // removes it in a single edit.
    if (input->hasText()) {
        input->setSelectedRange(NSRange{0, 1 << 30});
        input->deleteBackward();
    }
    pump();
    return DriverResult::success();
}

// Goes to whatever is first responder, so something must be editing already. A single-line field
// gets its return action, while a text view gets a newline typed into it.
DriverResult TestDriver::pressReturn() {
    auto* responder = m_window->firstResponder();
    if (auto* field = dynamic_cast<UITextField*>(responder)) {
        auto keep = field->sharedView();
        field->pressReturn();
        pump();
        return DriverResult::success();
    }
    if (auto* textView = dynamic_cast<UITextView*>(responder)) {
        auto keep = textView->sharedView();
        textView->type("\n");
        pump();
        return DriverResult::success();
    }
    return DriverResult::failure("no text input is editing");
}

// --- Window and environment ---------------------------------------------------------

DriverResult TestDriver::resizeWindow(CGSize size) {
    // Refused before anything is touched, so a failed resize leaves the window as it was.
    if (size.width <= 0 || size.height <= 0) return DriverResult::failure("a window needs a positive size");
    // The root hears of the new size while the window still has the old one. Only then does the
    // frame change, followed by the traits that may depend on it and a pump to lay out. The root
    // is fetched again in case the transition put another in its place.
    if (auto root = m_window->rootViewController()) root->transitionToSize(size);
    m_window->setFrame(CGRect(m_window->frame().origin, size));
    if (auto root = m_window->rootViewController()) root->updateTraitsIfNeeded();
    m_window->updateTraitsIfNeeded();
    pump();
    return DriverResult::success();
}

// Swaps the sides, so 390 by 844 becomes 844 by 390 and a second call restores it. It runs through
// the same steps as any resize.
DriverResult TestDriver::rotate() {
    const CGSize size = m_window->bounds().size;
    return resizeWindow({size.height, size.width});
}

// Applies only the traits that are set. They go into the platform-wide settings and not this
// window alone, and nothing here puts them back, so a later driver in the same process can meet
// them.
void TestDriver::setTraits(const DriverTraits& traits) {
    if (traits.interfaceStyle) PlatformSettings::setInterfaceStyle(*traits.interfaceStyle);
    if (traits.contentSizeCategory) PlatformSettings::setContentSizeCategory(*traits.contentSizeCategory);
    // The width class is reached through the device idiom: regular selects pad and compact selects
    // phone, while unspecified changes nothing. The window keeps its size; resizeWindow is
    // separate.
    if (traits.horizontalSizeClass && *traits.horizontalSizeClass != UIUserInterfaceSizeClass::unspecified) {
        PlatformSettings::setIdiom(*traits.horizontalSizeClass == UIUserInterfaceSizeClass::regular
                                       ? UIUserInterfaceIdiom::pad
                                       : UIUserInterfaceIdiom::phone);
    }
    if (auto root = m_window->rootViewController()) root->updateTraitsIfNeeded();
    m_window->updateTraitsIfNeeded();
    pump();
}

// --- Dump -----------------------------------------------------------------------------

std::string TestDriver::dump() {
    layout();
    std::string out = dumpVisibleTree(*m_window);
    // The keyboard lives in a window of its own, so the first dump does not contain it; it is
    // added after the app's tree when there is one.
    if (auto* keyboard = keyboardWindow()) out += dumpVisibleTree(*keyboard);
    return out;
}

}  // namespace UIKit
