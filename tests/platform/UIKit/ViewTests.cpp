/*
 * Checks how views pass tint, traits, safe area, layout and focus through a tree, along with hit
 * testing, coordinate conversion, associated objects, the text dump and the spinner. RecordingView
 * counts hooks and logs them to a vector the test owns, while HookedView keeps the last value seen
 * and can run one step from inside a hook. Many tests walk a table of rows, apply a change, then
 * compare what the getters return with what the hooks reported. Layout is deferred, so tests call
 * pump() or layoutIfNeeded() before reading its results. Platform settings and the appearance are
 * global, hence the guards around them.
 */
#include "RareProperties.h"
#include "ViewTestFixture.h"

#include "Foundation/RunLoop.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/ViewTreeDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

using namespace UIKit;

namespace {

// Turns hook calls into numbers and strings a test can compare. The counters run from construction
// on, so a test that attaches the view first either expects those calls in its totals, resets the
// counter or compares against a saved value.
class RecordingView : public UIView {
public:
    using UIView::UIView;
    // Borrowed and optional: null turns the log off while the counters go on. The vector has to
    // outlive the view's hooks, so tests declare it ahead of the views, which are then destroyed
    // first. Several views may share one vector, which gives the order between them.
    std::vector<std::string>* events = nullptr;
    std::string name;
    int tintChanges = 0;
    int traitChanges = 0;
    int safeAreaChanges = 0;
    // Stays empty until a trait change arrives with a previous collection, so an empty value at
    // the end of a test means no such change was ever reported.
    std::optional<UIUserInterfaceStyle> previousStyle;

    void tintColorDidChange() override { ++tintChanges; }
    void traitCollectionDidChange(const UITraitCollection* previous) override {
        ++traitChanges;
        if (previous) previousStyle = previous->userInterfaceStyle;
    }
    void safeAreaInsetsDidChange() override { ++safeAreaChanges; }
    // The base class lays out first and the entry is written afterwards. Move hooks go to the same
    // vector without the name, so tests of layout order clear it once the tree is built.
    void layoutSubviews() override {
        UIView::layoutSubviews();
        if (events) events->push_back("layout " + name);
    }
    // The argument tells joining from leaving, and the log keeps that as a "(nil)" suffix. The
    // didMove hooks take no argument and so log the same text both ways.
    void willMoveToSuperview(UIView* s) override { log(s ? "willMoveToSuperview" : "willMoveToSuperview(nil)"); }
    void didMoveToSuperview() override { log("didMoveToSuperview"); }
    void willMoveToWindow(UIWindow* w) override { log(w ? "willMoveToWindow" : "willMoveToWindow(nil)"); }
    void didMoveToWindow() override { log("didMoveToWindow"); }
    // Lets the focus tests make any instance first responder without a real input control.
    bool canBecomeFirstResponder() const override { return true; }

private:
    void log(const std::string& e) {
        if (events) events->push_back(e);
    }
};

// Runs a step once, from its hook, while a change is on its way down the tree.
class HookedView : public UIView {
public:
    // One-shot steps: each is emptied before it runs, so a test has to assign it again to use it a
    // second time.
    std::function<void()> onTint, onTraits;
    std::optional<UIColor> seenTint;
    std::optional<UIUserInterfaceStyle> seenStyle;

    void tintColorDidChange() override {
        // The value is stored before the step runs. If the step changes the tint again, the nested
        // call stores the newer colour and nothing after it writes the older one back.
        seenTint = tintColor();
        // Taking the function out before calling it stops endless recursion: a step that changes
        // an ancestor's tint brings this same hook in again, which then finds onTint empty.
        if (auto step = std::exchange(onTint, nullptr)) step();
    }
    void traitCollectionDidChange(const UITraitCollection*) override {
        seenStyle = traitCollection().userInterfaceStyle;
        if (auto step = std::exchange(onTraits, nullptr)) step();
    }
};

class ViewTest : public ViewTestFixture {};

}  // namespace

// The counts are running totals. For the grandchild they go 0 on joining, 1 for red, 2 for its
// parent's green, 3 when that green is cleared, 4 on joining the blue root and 5 on dimming.
TEST_F(ViewTest, TintIsInheritedAndChangesAreReportedDownTheTree) {
    auto root = UIView::make();
    auto child = UIView::make<RecordingView>();
    auto grandchild = UIView::make<RecordingView>();
    // The pair is joined before it meets the root, so the later addSubview moves a whole subtree
    // and the grandchild's inherited tint has to be worked out through two levels.
    child->addSubview(grandchild);
    root->addSubview(child);
    EXPECT_EQ(grandchild->tintColor(), UIColor::systemBlue());
    EXPECT_EQ(grandchild->tintChanges, 0) << "moving under a parent with the same tint is no change";

    root->setTintColor(UIColor::red());
    EXPECT_EQ(grandchild->tintColor(), UIColor::red());
    EXPECT_EQ(child->tintChanges, 1);
    EXPECT_EQ(grandchild->tintChanges, 1);

    // Green on the child shields the grandchild from the root: the root turning blue right after
    // must neither change its colour nor add to its count, which is at 2 from the green alone.
    child->setTintColor(UIColor::green());
    root->setTintColor(UIColor::blue());
    EXPECT_EQ(grandchild->tintColor(), UIColor::green()) << "the nearest own tint wins";
    EXPECT_EQ(grandchild->tintChanges, 2) << "an ancestor's change above an own tint is not seen";

    child->removeFromSuperview();
    EXPECT_EQ(grandchild->tintChanges, 2);
    // Done while the child has no superview, so clearing its own tint leaves nothing to inherit
    // and the grandchild falls from green to the default system blue.
    child->setTintColor(std::nullopt);
    EXPECT_EQ(grandchild->tintColor(), UIColor::systemBlue());
    EXPECT_EQ(grandchild->tintChanges, 3);

    // The root has been blue since before the child left. Nothing is set here, so the report comes
    // purely from the resolved colour differing between the old place and the new.
    root->addSubview(child);
    EXPECT_EQ(grandchild->tintColor(), UIColor::blue());
    EXPECT_EQ(grandchild->tintChanges, 4) << "joining a differently tinted tree reports the change";

    // Dimming alters the colour shown and not the tint that was set, yet it counts as a tint
    // change for the views below that inherit the mode.
    root->setTintAdjustmentMode(UIViewTintAdjustmentMode::dimmed);
    EXPECT_EQ(grandchild->tintAdjustmentMode(), UIViewTintAdjustmentMode::dimmed);
    EXPECT_EQ(grandchild->tintChanges, 5);
}

// The system blue undimmed is what nearly every view shows: going back to it
// from another tint, or from dimming, is a change heard like any other, and
// being told it again is none.
TEST_F(ViewTest, ATintBackToTheSystemBlueIsHeardLikeAnyOther) {
    auto root = UIView::make();
    auto child = UIView::make<RecordingView>();
    root->addSubview(child);
    struct Step {
        const char* what;
        std::function<void()> change;
        // Running total after the step and not the step's own share, so the order of the rows
        // matters: two equal totals in a row mean the step was silent.
        int heard;
    };
    // The silent rows swap where the blue comes from and not what is shown: set on the root, then
    // inherited, then the child's own. That own blue stays in force through the dimming rows, so 3
    // and 4 also show that an inherited mode acts on a tint the view set itself.
    const Step steps[] = {
        {"red", [&] { root->setTintColor(UIColor::red()); }, 1},
        {"the system blue, set", [&] { root->setTintColor(UIColor::systemBlue()); }, 2},
        {"the system blue, inherited", [&] { root->setTintColor(std::nullopt); }, 2},
        {"the child's own system blue", [&] { child->setTintColor(UIColor::systemBlue()); }, 2},
        {"dimmed", [&] { root->setTintAdjustmentMode(UIViewTintAdjustmentMode::dimmed); }, 3},
        {"undimmed", [&] { root->setTintAdjustmentMode(UIViewTintAdjustmentMode::normal); }, 4},
        {"the child's own green", [&] { child->setTintColor(UIColor::green()); }, 5},
        {"the child's own blue again", [&] { child->setTintColor(std::nullopt); }, 6},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(child->tintChanges, step.heard) << step.what;
    }
    EXPECT_EQ(child->tintColor(), UIColor::systemBlue());
}

// What few views are given (accessibility, gestures, extra safe area and
// margins, a background) and the modes and switches every view has read
// their defaults until set, and again once given them, each apart from the
// others; the largest value of each mode holds.
TEST_F(ViewTest, RarelySetPropertiesHoldTheirDefaultsAndWhatTheyAreGiven) {
    // Shared by the gesture row and by the check at the end of the test. The test and the row's
    // lambdas own it, so it survives any view it is attached to.
    auto tap = std::make_shared<UITapGestureRecognizer>();
    // Wraps a getter given as a member pointer. It fits only getters whose result converts to the
    // row's text, so numbers, flags and structures have their own lambdas.
    const auto text = [](auto getter) { return [getter](const UIView& v) { return (v.*getter)(); }; };
    // A row holds a name, a reader that gives text, a setter, a setter back to the default, then
    // the text expected by default and the text expected once set. Reading everything as text lets
    // properties of different types share one table.
    std::vector<RareProperty<UIView>> properties = {
        {"accessibilityIdentifier", text(&UIView::accessibilityIdentifier),
         [](UIView& v) { v.setAccessibilityIdentifier("save"); },
         [](UIView& v) { v.setAccessibilityIdentifier(""); }, "", "save"},
        {"accessibilityLabel", text(&UIView::accessibilityLabel),
         [](UIView& v) { v.setAccessibilityLabel("Save"); }, [](UIView& v) { v.setAccessibilityLabel(""); },
         "", "Save"},
        {"accessibilityHint", text(&UIView::accessibilityHint),
         [](UIView& v) { v.setAccessibilityHint("Saves"); }, [](UIView& v) { v.setAccessibilityHint(""); },
         "", "Saves"},
        {"accessibilityValue", text(&UIView::accessibilityValue),
         [](UIView& v) { v.setAccessibilityValue("3"); }, [](UIView& v) { v.setAccessibilityValue(""); }, "",
         "3"},
        {"isAccessibilityElement",
         [](const UIView& v) { return std::string(v.isAccessibilityElement() ? "yes" : "no"); },
         [](UIView& v) { v.setIsAccessibilityElement(true); },
         [](UIView& v) { v.setIsAccessibilityElement(false); }, "no", "yes"},
        {"additionalSafeAreaInsets",
         [](const UIView& v) { return std::to_string(int(v.additionalSafeAreaInsets().top)); },
         [](UIView& v) {
             // The reader looks at the top inset alone, so that is the one side given a value.
             v.setAdditionalSafeAreaInsets({4, 0, 0, 0});
         },
         [](UIView& v) { v.setAdditionalSafeAreaInsets({}); }, "0", "4"},
        {"gestureRecognizers",
         [](const UIView& v) {
             // The count alone would miss a broken back link: "1 here" also needs the recogniser
             // to name this very view.
             return std::to_string(v.gestureRecognizers().size()) +
                    (!v.gestureRecognizers().empty() && v.gestureRecognizers()[0]->view() == &v ? " here"
                                                                                                : "");
         },
         [tap](UIView& v) { v.addGestureRecognizer(tap); },
         [tap](UIView& v) { v.removeGestureRecognizer(tap.get()); }, "0", "1 here"},
        {"backgroundColor",
         [](const UIView& v) {
             // Reads the colour from both the view and its layer. Taking the view's colour away
             // has to clear the layer's too, since a leftover there reads as "layer only" and not
             // as "none".
             return v.backgroundColor()
                        ? toString(*v.backgroundColor()) + " " + toString(*v.layer().backgroundColor())
                        : std::string(v.layer().backgroundColor() ? "layer only" : "none");
         },
         [](UIView& v) { v.setBackgroundColor(UIColor::red()); },
         [](UIView& v) { v.setBackgroundColor(std::nullopt); }, "none",
         toString(UIColor::red()) + " " + toString(UIColor::red())},
        {"layoutMargins",
         [](const UIView& v) {
             // All four sides are read, and the row gives them four different numbers, so two
             // swapped sides would show: "1 2 3 4" could become "1 4 3 2".
             const UIEdgeInsets m = v.layoutMargins();
             return std::to_string(int(m.top)) + " " + std::to_string(int(m.left)) + " " +
                    std::to_string(int(m.bottom)) + " " + std::to_string(int(m.right));
         },
         [](UIView& v) {
             v.setLayoutMargins({1, 2, 3, 4});
         },
         [](UIView& v) {
             // Margins have no unset value here, so the way back is to write the default of 8 on
             // each side explicitly.
             v.setLayoutMargins({8, 8, 8, 8});
         },
         "8 8 8 8", "1 2 3 4"},
        {"contentMode", [](const UIView& v) { return std::to_string(int(v.contentMode())); },
         [](UIView& v) { v.setContentMode(UIViewContentMode::bottomRight); },
         [](UIView& v) { v.setContentMode(UIViewContentMode::scaleToFill); }, "0", "12"},
        {"autoresizingMask", [](const UIView& v) { return std::to_string(unsigned(v.autoresizingMask())); },
         [](UIView& v) {
             using A = UIViewAutoresizing;
             // All six flags together read as 63, which is 1 + 2 + 4 + 8 + 16 + 32. Losing any one
             // of them to a store that is too narrow would lower the sum.
             v.setAutoresizingMask(A::flexibleLeftMargin | A::flexibleWidth | A::flexibleRightMargin |
                                   A::flexibleTopMargin | A::flexibleHeight | A::flexibleBottomMargin);
         },
         [](UIView& v) { v.setAutoresizingMask(UIViewAutoresizing::none); }, "0", "63"},
        {"semanticContentAttribute",
         [](const UIView& v) { return std::to_string(int(v.semanticContentAttribute())); },
         [](UIView& v) { v.setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft); },
         [](UIView& v) { v.setSemanticContentAttribute(UISemanticContentAttribute::unspecified); }, "0", "4"},
        {"overrideUserInterfaceStyle",
         [](const UIView& v) { return std::to_string(int(v.overrideUserInterfaceStyle())); },
         [](UIView& v) { v.setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark); },
         [](UIView& v) { v.setOverrideUserInterfaceStyle(UIUserInterfaceStyle::unspecified); }, "0", "2"},
        {"tintAdjustmentMode", [](const UIView& v) { return std::to_string(int(v.tintAdjustmentMode())); },
         [](UIView& v) { v.setTintAdjustmentMode(UIViewTintAdjustmentMode::dimmed); },
         [](UIView& v) { v.setTintAdjustmentMode(UIViewTintAdjustmentMode::automatic); }, "1", "2"},
    };
    // The switches, each the other way from its default.
    const auto flag = [](const char* what, bool (UIView::*get)() const, void (UIView::*set)(bool),
                         bool initial) {
        const auto name = [](bool on) { return std::string(on ? "on" : "off"); };
        // The lambdas capture the member pointers, the default and the naming helper by value,
        // because the row lives on after this call has returned and its parameters are gone.
        return RareProperty<UIView>{what,
                                    [get, name](const UIView& v) { return name((v.*get)()); },
                                    [set, initial](UIView& v) { (v.*set)(!initial); },
                                    [set, initial](UIView& v) { (v.*set)(initial); },
                                    name(initial),
                                    name(!initial)};
    };
    // The last argument is the default each switch must report on a new view. Changing a default
    // in UIView means changing it here as well.
    properties.push_back(flag("opaque", &UIView::isOpaque, &UIView::setOpaque, true));
    properties.push_back(flag("userInteractionEnabled", &UIView::isUserInteractionEnabled,
                              &UIView::setUserInteractionEnabled, true));
    properties.push_back(flag("multipleTouchEnabled", &UIView::isMultipleTouchEnabled,
                              &UIView::setMultipleTouchEnabled, false));
    properties.push_back(
        flag("exclusiveTouch", &UIView::isExclusiveTouch, &UIView::setExclusiveTouch, false));
    properties.push_back(
        flag("autoresizesSubviews", &UIView::autoresizesSubviews, &UIView::setAutoresizesSubviews, true));
    properties.push_back(flag("translatesAutoresizingMaskIntoConstraints",
                              &UIView::translatesAutoresizingMaskIntoConstraints,
                              &UIView::setTranslatesAutoresizingMaskIntoConstraints, true));
    properties.push_back(flag("preservesSuperviewLayoutMargins", &UIView::preservesSuperviewLayoutMargins,
                              &UIView::setPreservesSuperviewLayoutMargins, false));
    properties.push_back(flag("insetsLayoutMarginsFromSafeArea", &UIView::insetsLayoutMarginsFromSafeArea,
                              &UIView::setInsetsLayoutMarginsFromSafeArea, true));
    expectRarePropertiesHold(properties, [] { return UIView::make(); });

    // A recogniser outlives the view it was on and no longer names it.
    auto view = UIView::make();
    // The same recogniser is reused on a new view, which is then destroyed while the test still
    // holds the recogniser. Its link back must be cleared, or view() would hand out a pointer to a
    // dead view.
    view->addGestureRecognizer(tap);
    EXPECT_EQ(view->viewWithAccessibilityIdentifier(""), view.get()) << "no identifier is the empty one";
    view.reset();
    EXPECT_EQ(tap->view(), nullptr);
}

// A nested tree is built from the bottom up, each level added to the next
// before that joins the window: every view hears each later change of the
// tint it shows, at any depth, and no view hears the same tint twice.
TEST_F(ViewTest, EveryLevelOfATreeBuiltFromTheBottomUpHearsTheTintItShows) {
    // Red is set before the chain arrives, so joining is itself the first change: the six levels
    // were built showing the default blue and have to hear red together.
    auto root = UIView::make();
    root->setTintColor(UIColor::red());
    std::vector<std::shared_ptr<HookedView>> chain(6);
    for (auto& level : chain) level = UIView::make<HookedView>();
    // Runs from the deepest pair up: level 5 goes into level 4 first and level 1 into level 0
    // last. Stopping at i > 0 keeps the unsigned index from wrapping and leaves chain[0] free to
    // join the root.
    for (size_t i = chain.size() - 1; i > 0; --i) chain[i - 1]->addSubview(chain[i]);
    // Compares the last tint heard with the tint shown now. seenTint is not cleared between these
    // steps, so a level that missed a change still holds the old colour and fails, even though its
    // getter is right.
    const auto expect = [&](const char* step, std::vector<UIColor> seen) {
        SCOPED_TRACE(step);
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i]->seenTint, seen[i]) << "level " << i;
            EXPECT_EQ(chain[i]->tintColor(), seen[i]) << "level " << i;
        }
    };
    const UIColor red = UIColor::red(), green = UIColor::green(), gray = UIColor::systemGray(),
                  blue = UIColor::blue();
    root->addSubview(chain[0]);
    expect("joined a red tree", {red, red, red, red, red, red});

    // Gray is what a dimmed view shows in place of its tint, so this one call on the root must
    // reach all six levels as a colour change.
    root->setTintAdjustmentMode(UIViewTintAdjustmentMode::dimmed);
    expect("dimmed", {gray, gray, gray, gray, gray, gray});
    // A mode set on a level wins over the inherited one. Levels 4 and 5 go back to the root's red
    // while 0 to 3 stay gray.
    chain[4]->setTintAdjustmentMode(UIViewTintAdjustmentMode::normal);
    expect("a level kept undimmed", {gray, gray, gray, gray, red, red});
    // Blue is set beneath the dimming. Levels 0 to 3 show gray before and after, and only 4 and 5
    // have a new colour to hear.
    root->setTintColor(blue);
    expect("the dimmed tree's tint changed", {gray, gray, gray, gray, blue, blue});
    // Three changes are undone before the next check. Levels 4 and 5 pass through red and then
    // gray as level 4 takes the inherited mode again, and the root leaving dimming brings all six
    // to red.
    root->setTintColor(red);
    chain[4]->setTintAdjustmentMode(UIViewTintAdjustmentMode::automatic);
    root->setTintAdjustmentMode(UIViewTintAdjustmentMode::automatic);
    expect("no longer dimmed", {red, red, red, red, red, red});

    chain[2]->setTintColor(green);
    expect("a level's own tint", {red, red, green, green, green, green});
    // Emptied so that from here on an empty value means the level heard nothing since, which a
    // leftover colour could not show.
    for (auto& level : chain) level->seenTint.reset();
    auto other = UIView::make();
    other->setTintColor(blue);
    // Adding level 2 to another tree takes it and the levels below it out of the red one. They
    // show green before and after, so the move has to be silent.
    other->addSubview(chain[2]);
    for (size_t i = 2; i < chain.size(); ++i)
        EXPECT_FALSE(chain[i]->seenTint) << "level " << i << " keeps its own tint in another tree";
    // With the own green gone, the blue of the new tree comes through and levels 2 to 5 hear it.
    chain[2]->setTintColor(std::nullopt);
    for (size_t i = 2; i < chain.size(); ++i) EXPECT_EQ(chain[i]->seenTint, blue) << "level " << i;
    chain[1]->addSubview(chain[2]);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i]->tintColor(), red) << "level " << i;
        // Levels 0 and 1 stayed under the red root throughout, so they have heard nothing since
        // the reset. Levels 2 to 5 went from blue to red on returning.
        EXPECT_EQ(chain[i]->seenTint, i < 2 ? std::nullopt : std::optional(red))
            << "level " << i << " back under the red levels";
    }
}

// Covers a change nested in the delivery of another, once for the tint and once for the interface
// style.
TEST_F(ViewTest, AHookThatChangesAnAncestorOnTheWayDownLeavesEveryViewTold) {
    // root > middle > (first, second): first's hook changes the root before
    // the change reaches second; every view must still hear the later change.
    auto window = makeWindow();
    auto root = UIView::make();
    auto middle = UIView::make<HookedView>();
    auto first = UIView::make<HookedView>();
    auto second = UIView::make<HookedView>();
    middle->addSubview(first);
    middle->addSubview(second);
    root->addSubview(middle);
    window->addSubview(root);
    // Plain pointers suffice, as the shared pointers above keep the views alive to the end of the
    // test. The names only label failures.
    const std::vector<std::pair<const char*, HookedView*>> views{
        {"middle", middle.get()}, {"first", first.get()}, {"second", second.get()}};

    // Red reaches middle and first, whose hook turns the root green. That inner change runs
    // through the whole tree, and the rest of the outer one must not leave second, or anything
    // else, with red as the last tint it heard.
    first->onTint = [&] { root->setTintColor(UIColor::green()); };
    root->setTintColor(UIColor::red());
    for (auto [name, view] : views) EXPECT_EQ(view->seenTint, UIColor::green()) << name;
    // The hook is spent, so this is a plain change to the very colour that was interrupted. A view
    // still noted as having been told red would take it for no change and stay silent.
    root->setTintColor(UIColor::red());
    for (auto [name, view] : views) EXPECT_EQ(view->seenTint, UIColor::red()) << name << " missed the last tint";

    // The same sequence for traits: dark is on its way down when first's hook makes it light, and
    // dark is then set again with the hook spent.
    first->onTraits = [&] { root->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light); };
    root->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
    for (auto [name, view] : views) EXPECT_EQ(view->seenStyle, UIUserInterfaceStyle::light) << name;
    root->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
    for (auto [name, view] : views)
        EXPECT_EQ(view->seenStyle, UIUserInterfaceStyle::dark) << name << " missed the last style";
}

// Each row builds a new window, container and button, so no setting from one row reaches the next.
TEST_F(ViewTest, HitTestingSkipsHiddenTransparentDisabledAndOutsideViews) {
    struct Case {
        const char* name;
        std::function<void(UIView& container, UIView& button)> setup;
        // Whether the touch lands on the button itself. The next flag asks whether it lands on any
        // view below the window, so false then true means that the container took the touch in the
        // button's place.
        bool hitsButton;
        bool hitsAnything;
    };
    // The alphas 0.005 and 0.02 lie either side of the cut-off for touches. Switching interaction
    // off on the button lets the container take over, while on the container it removes the whole
    // subtree, button included.
    const Case cases[] = {
        {"plain", [](UIView&, UIView&) {}, true, true},
        {"button hidden", [](UIView&, UIView& b) { b.setHidden(true); }, false, true},
        {"button almost transparent", [](UIView&, UIView& b) { b.setAlpha(0.005); }, false, true},
        {"button alpha just visible", [](UIView&, UIView& b) { b.setAlpha(0.02); }, true, true},
        {"button not interactive", [](UIView&, UIView& b) { b.setUserInteractionEnabled(false); }, false, true},
        {"container not interactive", [](UIView& c, UIView&) { c.setUserInteractionEnabled(false); }, false, false},
        // Outside its superview's bounds a view takes no touches, clipped or not.
        {"button outside container", [](UIView&, UIView& b) { b.setFrame(CGRect(150, 10, 40, 40)); }, false, false},
        {"outside and clipped", [](UIView& c, UIView& b) {
             c.setClipsToBounds(true);
             b.setFrame(CGRect(150, 10, 40, 40));
         }, false, false},
    };
    for (const auto& c : cases) {
        auto window = makeWindow();
        auto container = UIView::make(CGRect(0, 0, 100, 100));
        auto button = UIView::make(CGRect(10, 10, 40, 40));
        container->addSubview(button);
        window->addSubview(container);
        // Has to run before the point is worked out, because some rows move the button and the
        // point must follow it.
        c.setup(*container, *button);
        // The middle of the button in window coordinates: (30, 30) in the default place. In the
        // rows that move it to x 150 it is (170, 30), which is beyond the 100 wide container, so
        // the container is not hit either.
        const CGPoint point = button->convert(CGPoint{20, 20}, window.get());
        UIView* hit = window->hitTest(point, nullptr);
        EXPECT_EQ(hit == button.get(), c.hitsButton) << c.name;
        // A touch that falls through to the window counts as hitting nothing, the same as null.
        EXPECT_EQ(hit != nullptr && hit != window.get(), c.hitsAnything) << c.name;
    }
}

TEST_F(ViewTest, PointsConvertThroughTransformsAndScrolledBounds) {
    auto window = makeWindow();
    auto scroller = UIView::make(CGRect(0, 100, 320, 200));
    // Only the bounds origin moves. The frame stays at y 100 on screen, while content at y 300 now
    // shows at the scroller's top edge.
    scroller->setBounds(CGRect(0, 300, 320, 200));  // scrolled down by 300
    auto row = UIView::make(CGRect(0, 320, 320, 44));
    auto badge = UIView::make(CGRect(0, 0, 20, 20));
    // The centre is where the transform acts, so the badge keeps its 20 by 20 bounds and only its
    // frame is affected by the scale set next.
    badge->setCenter({100, 22});
    badge->setTransform(CGAffineTransform::makeScale(2, 2));
    scroller->addSubview(row);
    row->addSubview(badge);
    window->addSubview(scroller);

    // The row's origin is at 320 in the scroller, less the 300 scrolled, plus the scroller's own
    // 100 in the window: 120.
    EXPECT_EQ(row->convert(CGPoint{0, 0}, window.get()), (CGPoint{0, 120}));
    EXPECT_EQ(row->convert(CGPoint{0, 0}, nullptr), (CGPoint{0, 120})) << "null means the window";
    EXPECT_EQ(badge->frame(), CGRect(80, 2, 40, 40)) << "frame grows with the scale about the centre";
    // The badge's bounds centre sits at the centre; one point right is two on screen.
    EXPECT_EQ(badge->convert(CGPoint{11, 10}, row.get()), (CGPoint{102, 22}));
    // The badge's origin is 10 left of and above its bounds centre, which doubles to 20, giving
    // (80, 2) in the row. Adding the row's 120 gives (80, 122).
    const CGPoint inWindow = badge->convert(CGPoint{0, 0}, window.get());
    EXPECT_EQ(inWindow, (CGPoint{80, 122}));
    const CGPoint back = badge->convertFrom(inWindow, window.get());
    // The way back divides by the scale, so the result is compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // In the row this is the point (85, 5). Unscaled, the badge would cover only 90 to 110 across
    // and 12 to 32 down, so the hit depends on the transform being undone during the search.
    EXPECT_EQ(window->hitTest(CGPoint{85, 125}, nullptr), badge.get());

    // The target is the scroller's own coordinate space, where the scroll offset plays no part:
    // 320 + 10 gives 330.
    const CGRect rect = row->convert(CGRect(10, 10, 20, 20), scroller.get());
    EXPECT_EQ(rect, CGRect(10, 330, 20, 20));
}

TEST_F(ViewTest, LayoutDirectionResolvesViewThenAppearanceThenApplication) {
    using A = UISemanticContentAttribute;
    using D = UIUserInterfaceLayoutDirection;
    struct Case {
        A view;
        A appearance;
        D application;
        D expected;
    };
    // Rows one and two leave it to the application, three and four let the appearance override it,
    // five and six let the view override both. The last shows that playback content runs left to
    // right even in a right-to-left application.
    const Case cases[] = {
        {A::unspecified, A::unspecified, D::leftToRight, D::leftToRight},
        {A::unspecified, A::unspecified, D::rightToLeft, D::rightToLeft},
        {A::unspecified, A::forceRightToLeft, D::leftToRight, D::rightToLeft},
        {A::unspecified, A::forceLeftToRight, D::rightToLeft, D::leftToRight},
        {A::forceLeftToRight, A::forceRightToLeft, D::rightToLeft, D::leftToRight},
        {A::forceRightToLeft, A::forceLeftToRight, D::leftToRight, D::rightToLeft},
        {A::playback, A::unspecified, D::rightToLeft, D::leftToRight},
    };
    for (const auto& c : cases) {
        // The layout direction and the appearance are global, so this guard, nested inside the
        // fixture's own, puts them back after each row. The check after the loop relies on it.
        ScopedPlatformSettings guard;
        PlatformSettings::setLayoutDirection(c.application);
        UIView::appearance().setSemanticContentAttribute(c.appearance);
        auto view = UIView::make();
        view->setSemanticContentAttribute(c.view);
        EXPECT_EQ(view->effectiveUserInterfaceLayoutDirection(), c.expected)
            << int(c.view) << "/" << int(c.appearance) << "/" << int(c.application);
    }
    EXPECT_EQ(UIView::appearance().semanticContentAttribute(), A::unspecified) << "the guard restores the appearance";
}

TEST_F(ViewTest, DirectionalMarginsFollowTheLayoutDirection) {
    auto view = UIView::make();
    // The order is top, leading, bottom, trailing. Left to right, leading 10 becomes the left
    // margin and trailing 20 the right.
    view->setDirectionalLayoutMargins({1, 10, 2, 20});
    EXPECT_EQ(view->layoutMargins(), (UIEdgeInsets{1, 10, 2, 20}));
    view->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    // Given anew after the direction has changed, so the check covers margins set while the view
    // is right to left, and says nothing about earlier ones being turned over.
    view->setDirectionalLayoutMargins({1, 10, 2, 20});
    EXPECT_EQ(view->layoutMargins(), (UIEdgeInsets{1, 20, 2, 10})) << "leading is the right side in RTL";
}

TEST_F(ViewTest, MoveHooksRunInPlatformOrder) {
    std::vector<std::string> events;
    auto window = makeWindow();
    auto view = UIView::make<RecordingView>();
    // Attached before the view joins the window, or the first hooks would go unrecorded.
    view->events = &events;
    window->addSubview(view);
    view->removeFromSuperview();
    // Both halves nest the same way: the superview pair encloses the window pair. The first four
    // entries come from addSubview and the last four from removeFromSuperview.
    EXPECT_EQ(events, (std::vector<std::string>{"willMoveToSuperview", "willMoveToWindow", "didMoveToWindow",
                                                 "didMoveToSuperview", "willMoveToSuperview(nil)",
                                                 "willMoveToWindow(nil)", "didMoveToWindow", "didMoveToSuperview"}));
    EXPECT_EQ(view->window(), nullptr);
}

// Follows one list of subviews through each kind of edit, back to front, with the last entry drawn
// on top.
TEST_F(ViewTest, TreeEditsKeepOrderAndRejectCycles) {
    auto root = UIView::make();
    auto a = UIView::make(), b = UIView::make(), c = UIView::make();
    root->addSubview(a);
    root->addSubview(b);
    // Index 0 is the back of the list, so c goes in ahead of a and b.
    root->insertSubview(c, 0);
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<UIView>>{c, a, b}));
    // Both calls move views that are already children. From c, a, b the first gives a, b, c and
    // the second puts b just behind a, for b, a, c, with nothing duplicated.
    root->bringSubviewToFront(c.get());
    root->insertSubviewBelow(b, a.get());
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<UIView>>{b, a, c}));
    EXPECT_EQ(root->layer().sublayers().front(), b->layerPtr()) << "layers follow the view order";
    auto other = UIView::make();
    // No explicit removal: joining a new superview has to take the view off the old one, which
    // leaves b and c in the root.
    other->addSubview(a);
    EXPECT_EQ(a->superview(), other.get());
    EXPECT_EQ(root->subviews().size(), 2u) << "a view has one superview";
    b->setTag(7);
    EXPECT_EQ(root->viewWithTag(7), b.get());
    // b sits in the root, so this would close a loop. The process has to stop with a message
    // containing "ancestor". gtest runs the statement in a child process, so the tree in this one
    // is untouched.
    EXPECT_DEATH(b->addSubview(root), "ancestor");
}

TEST_F(ViewTest, LayoutRunsTopDownOnTheNextTurnAndAutoresizes) {
    std::vector<std::string> events;
    auto window = makeWindow();
    auto outer = UIView::make<RecordingView>(CGRect(0, 0, 200, 100));
    auto inner = UIView::make<RecordingView>(CGRect(10, 10, 180, 80));
    outer->name = "outer";
    inner->name = "inner";
    // One vector for both views, so the entries also show which of them was laid out first.
    outer->events = inner->events = &events;
    inner->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    outer->addSubview(inner);
    window->addSubview(outer);
    // Attaching the views has already logged their move hooks, and these would stand ahead of the
    // layout entries.
    events.clear();
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"layout outer", "layout inner"}));

    events.clear();
    // Autoresizing happens inside setFrame, while layoutSubviews waits. The outer view grows by
    // 100 by 50, and the inner one, flexible in both directions, takes it all: 180 + 100 and 80 +
    // 50.
    outer->setFrame(CGRect(0, 0, 300, 150));
    EXPECT_EQ(inner->frame(), CGRect(10, 10, 280, 130)) << "margins stay, size follows";
    EXPECT_TRUE(events.empty()) << "layout waits for the run loop";
    inner->layoutIfNeeded();
    EXPECT_EQ(events, (std::vector<std::string>{"layout outer", "layout inner"}))
        << "layoutIfNeeded starts at the highest ancestor that needs it";
    events.clear();
    // The pass done by hand leaves nothing marked, so the next turn must not lay anything out a
    // second time.
    pump();
    EXPECT_TRUE(events.empty());
}

// A view marked during a pass that the walk has yet to reach (a subview its
// superview's layout resized) is laid out by that pass, which asks for no
// other; one the walk already passed is laid out by the next pass.
TEST_F(ViewTest, AViewMarkedDuringAPassIsLaidOutByItOrByTheNext) {
    class MarkingView : public RecordingView {
    public:
        using RecordingView::RecordingView;
        std::function<void()> onLayout;
        void layoutSubviews() override {
            RecordingView::layoutSubviews();
            // Runs after the base class has logged and laid out, so what it marks is marked in mid
            // pass. Emptying the hook first keeps it to one run, even if it leads to another
            // layout of this view.
            if (onLayout) std::exchange(onLayout, nullptr)();
        }
    };
    std::vector<std::string> events;
    auto window = makeWindow();
    auto outer = UIView::make<MarkingView>(CGRect(0, 0, 200, 100));
    auto first = UIView::make<MarkingView>(CGRect(0, 0, 100, 50));
    auto second = UIView::make<MarkingView>(CGRect(0, 50, 100, 50));
    outer->name = "outer";
    first->name = "first";
    second->name = "second";
    outer->events = first->events = second->events = &events;
    outer->addSubview(first);
    outer->addSubview(second);
    window->addSubview(outer);
    // Settles the first layout of all three views, so that what follows shows only views marked by
    // the test.
    pump();

    events.clear();
    // Widening first from 100 to 120 marks it while the outer view is being laid out, before the
    // walk has come to it. Second is not touched and must not appear in the log.
    outer->onLayout = [&] { first->setFrame(CGRect(0, 0, 120, 50)); };
    outer->setNeedsLayout();
    // The return value counts what the run loop ran. A second pass asked for needlessly would make
    // it 2, even if that pass found nothing to do.
    EXPECT_EQ(Foundation::RunLoop::main().runUntilIdle(), 1u) << "one pass";
    EXPECT_EQ(events, (std::vector<std::string>{"layout outer", "layout first"}));

    events.clear();
    // First comes ahead of second among the subviews, so it is marked once the walk has gone by.
    // It still has to be laid out, which takes a second pass and not a lost mark.
    second->onLayout = [&] { first->setNeedsLayout(); };
    second->setNeedsLayout();
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"layout second", "layout first"}));
    EXPECT_FALSE(first->needsLayout());
}

// The unsafe strips belong to the window, and each view gets only the part that overlaps it,
// measured from its own edges.
TEST_F(ViewTest, SafeAreaComesDownFromTheWindow) {
    auto window = makeWindow({320, 480});
    auto full = UIView::make<RecordingView>(CGRect(0, 0, 320, 480));
    auto middle = UIView::make<RecordingView>(CGRect(0, 100, 320, 100));
    auto bottom = UIView::make<RecordingView>(CGRect(0, 440, 320, 40));
    window->addSubview(full);
    full->addSubview(middle);
    full->addSubview(bottom);
    // The safe region runs from y 44 to 480 - 34 = 446. The middle view, at 100 to 200, lies
    // wholly inside and gets zero. The bottom one starts at 440 and has its last 34 points
    // outside. The counts below have to be right without the test running a pass.
    window->setSafeAreaInsets({44, 0, 34, 0});
    EXPECT_EQ(full->safeAreaInsets(), (UIEdgeInsets{44, 0, 34, 0}));
    EXPECT_EQ(middle->safeAreaInsets(), UIEdgeInsets::zero());
    EXPECT_EQ(bottom->safeAreaInsets(), (UIEdgeInsets{0, 0, 34, 0}));
    EXPECT_EQ(full->safeAreaChanges, 1);
    EXPECT_EQ(middle->safeAreaChanges, 0);
    EXPECT_EQ(bottom->safeAreaChanges, 1);
    // The bottom strip grows to 34 + 10 = 44, which is more than the bottom view's height of 40,
    // so its inset stops at 40.
    full->setAdditionalSafeAreaInsets({0, 0, 10, 0});
    EXPECT_EQ(bottom->safeAreaInsets(), (UIEdgeInsets{0, 0, 40, 0}));
}

// A layout pass asks the same views again and again: what a view's insets
// follow may change in the middle of one, and the next answer follows it.
TEST_F(ViewTest, SafeAreaReadInALayoutPassFollowsWhatMovesInIt) {
    class PassView : public UIView {
    public:
        using UIView::UIView;
        std::function<void()> onLayout;
        void layoutSubviews() override {
            UIView::layoutSubviews();
            // Unlike a one-shot hook this one stays in place until the test sets it to null, so it
            // would run again with any further layout of the view.
            if (onLayout) onLayout();
        }
    };
    struct Parts {
        std::shared_ptr<UIWindow> window;
        std::shared_ptr<PassView> full;
        std::shared_ptr<UIView> box, lower;
    };
    struct Change {
        const char* what;
        std::function<void(Parts&)> apply;
    };
    // Each change acts on something different that the box's insets depend on. Moving the
    // superview's bounds to -30, for one, shifts the box down by 30 and leaves 14 of the 44 at its
    // top.
    const std::vector<Change> changes = {
        {"its frame", [](Parts& p) { p.box->setFrame(CGRect(0, 200, 320, 100)); }},
        {"its centre",
         [](Parts& p) {
             p.box->setCenter({160, 430});
         }},
        {"its superview's bounds", [](Parts& p) { p.full->setBounds(CGRect(0, -30, 320, 480)); }},
        {"its transform", [](Parts& p) { p.box->setTransform(CGAffineTransform::makeTranslation(0, 200)); }},
        {"its superview", [](Parts& p) { p.lower->addSubview(p.box); }},
        {"extra insets above it",
         [](Parts& p) {
             p.full->setAdditionalSafeAreaInsets({70, 0, 0, 0});
         }},
        {"the window's own insets",
         [](Parts& p) {
             p.window->setSafeAreaInsets({60, 0, 34, 0});
         }},
        {"the platform's window insets",
         [](Parts&) {
             PlatformSettings::setWindowSafeAreaInsets({50, 0, 34, 0});
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        Parts p;
        p.window = makeWindow({320, 480});
        p.full = UIView::make<PassView>(CGRect(0, 0, 320, 480));
        p.box = UIView::make(CGRect(0, 0, 320, 100));
        p.lower = UIView::make(CGRect(0, 380, 320, 100));
        p.window->addSubview(p.full);
        p.full->addSubview(p.box);
        p.full->addSubview(p.lower);
        // Set anew for each row, since the setting is global and a row may change it. The window
        // takes its insets from here as long as it is not given any of its own.
        PlatformSettings::setWindowSafeAreaInsets({44, 0, 34, 0});
        p.window->layoutIfNeeded();
        UIEdgeInsets before, after;
        // Reading before the change matters: it gives any value kept for the pass the chance to go
        // stale. The lambda refers to the parts by reference and so does not keep the view that
        // stores it alive.
        p.full->onLayout = [&] {
            before = p.box->safeAreaInsets();
            change.apply(p);
            after = p.box->safeAreaInsets();
        };
        p.full->setNeedsLayout();
        p.full->layoutIfNeeded();
        // Cleared before the checks, so that no later layout applies the change a second time.
        p.full->onLayout = nullptr;
        // Also proves that the hook ran. Had it not, both values would differ from the 44 expected
        // here.
        EXPECT_EQ(before, (UIEdgeInsets{44, 0, 0, 0}));
        EXPECT_EQ(after, p.box->safeAreaInsets()) << "as read outside the pass";
        EXPECT_FALSE(after == before) << "the change should matter";
    }
}

// Insets read in a pass are kept for the views down the whole chain: a change
// several levels above a view that was already read reaches it.
TEST_F(ViewTest, SafeAreaReadDeepInALayoutPassFollowsWhatMovesAboveIt) {
    class PassView : public UIView {
    public:
        using UIView::UIView;
        std::function<void()> onLayout;
        void layoutSubviews() override {
            UIView::layoutSubviews();
            if (onLayout) onLayout();
        }
    };
    struct Parts {
        std::shared_ptr<UIWindow> window, other;
        std::shared_ptr<PassView> full;
        std::shared_ptr<UIViewController> controller;
        // Nested in the order window, full, outer, the controller's view, inner, leaf. The rows
        // act at different heights of that chain, while lower stands beside outer as another place
        // to move it to.
        std::shared_ptr<UIView> outer, inner, leaf, lower;
    };
    struct Change {
        const char* what;
        std::function<void(Parts&)> apply;
        // Written out by hand, so a wrong answer that is the same inside and outside the pass is
        // still caught.
        UIEdgeInsets leafAfter;
    };
    // The leaf starts at the window's top with 44. Moving an ancestor down by 20 leaves 44 - 20 =
    // 24, and scrolling one by -30 leaves 14.
    const std::vector<Change> changes = {
        {"an ancestor's frame", [](Parts& p) { p.outer->setFrame(CGRect(0, 20, 320, 480)); }, {24, 0, 0, 0}},
        {"an ancestor's bounds",
         [](Parts& p) { p.outer->setBounds(CGRect(0, -30, 320, 480)); },
         {14, 0, 0, 0}},
        {"an ancestor's anchor point",
         [](Parts& p) {
             // The layer's position stays at y 240 while the anchor moves to 0.4 of the height of
             // 480. The top edge goes to 240 - 192 = 48, below the 44 point strip, so nothing is
             // left to inset.
             p.outer->layer().setAnchorPoint({0.5, 0.4});
         },
         {0, 0, 0, 0}},
        {"an ancestor layer's transform",
         [](Parts& p) { p.outer->layer().setAffineTransform(CGAffineTransform::makeTranslation(0, 20)); },
         {24, 0, 0, 0}},
        {"an ancestor's superview", [](Parts& p) { p.lower->addSubview(p.outer); }, {0, 0, 0, 0}},
        {"an ancestor's window", [](Parts& p) { p.other->addSubview(p.outer); }, {20, 0, 0, 0}},
        {"the window's insets",
         [](Parts& p) {
             p.window->setSafeAreaInsets({60, 0, 34, 0});
         },
         {60, 0, 0, 0}},
        {"extra insets of an ancestor's controller",
         [](Parts& p) {
             // Extra insets from the controller add to what its view inherits: 44 + 40 = 84 for
             // the views inside it.
             p.controller->setAdditionalSafeAreaInsets({40, 0, 0, 0});
         },
         {84, 0, 0, 0}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        Parts p;
        p.window = makeWindow({320, 480});
        p.window->setSafeAreaInsets({44, 0, 34, 0});
        p.other = makeWindow({320, 480});
        // Differs from the first window's 44, so the row that changes windows shows which one the
        // leaf's insets come from.
        p.other->setSafeAreaInsets({20, 0, 0, 0});
        p.full = UIView::make<PassView>(CGRect(0, 0, 320, 480));
        p.outer = UIView::make(CGRect(0, 0, 320, 480));
        p.controller = std::make_shared<UIViewController>();
        // Given the full size explicitly, so that inner and leaf keep the same place in the window
        // as their other ancestors.
        p.controller->view()->setFrame(CGRect(0, 0, 320, 480));
        p.inner = UIView::make(CGRect(0, 0, 320, 480));
        p.leaf = UIView::make(CGRect(0, 0, 320, 100));
        p.lower = UIView::make(CGRect(0, 380, 320, 100));
        p.window->addSubview(p.full);
        p.full->addSubview(p.outer);
        p.full->addSubview(p.lower);
        p.outer->addSubview(p.controller->view());
        p.controller->view()->addSubview(p.inner);
        p.inner->addSubview(p.leaf);
        p.window->layoutIfNeeded();
        UIEdgeInsets before, after, innerAfter;
        p.full->onLayout = [&] {
            // The chain down to the leaf is read (and kept) before the change.
            before = p.leaf->safeAreaInsets();
            change.apply(p);
            after = p.leaf->safeAreaInsets();
            // A level between the change and the leaf has to follow as well, and not only the view
            // that was asked first.
            innerAfter = p.inner->safeAreaInsets();
        };
        p.full->setNeedsLayout();
        p.full->layoutIfNeeded();
        p.full->onLayout = nullptr;
        EXPECT_EQ(before, (UIEdgeInsets{44, 0, 0, 0}));
        EXPECT_EQ(after, change.leafAfter);
        EXPECT_EQ(after, p.leaf->safeAreaInsets()) << "as read outside the pass";
        EXPECT_EQ(innerAfter, p.inner->safeAreaInsets()) << "as read outside the pass";
    }
}

// A layout pass walks only to the views waiting for it: a view whose safe
// area moved, by whatever change outside a pass and however deep in a branch
// nothing else marked, hears of it in the next pass, once; its neighbours
// that did not move hear nothing.
TEST_F(ViewTest, TheNextPassTellsEveryViewWhoseSafeAreaMovedAndOnlyThose) {
    struct Parts {
        std::shared_ptr<UIWindow> window;
        std::shared_ptr<UIView> branch, holder, lower;
        std::shared_ptr<UIScrollView> scroller;
        // These count the hook: leaf is the view most rows move, content sits in the scroll view,
        // and still stands at y 200, clear of the strips, as the neighbour that must stay silent.
        std::shared_ptr<RecordingView> leaf, still, content;
    };
    struct Change {
        const char* what;
        std::function<void(Parts&)> apply;
        // Which of the two must hear of the change. Rows that act on the branch or the window
        // reach both, and the others reach one.
        bool leafMoves, contentMoves;
    };
    const std::vector<Change> changes = {
        {"its frame", [](Parts& p) { p.leaf->setFrame(CGRect(0, 100, 320, 40)); }, true, false},
        {"its centre",
         [](Parts& p) {
             p.leaf->setCenter({160, 460});
         },
         true, false},
        {"its transform", [](Parts& p) { p.leaf->setTransform(CGAffineTransform::makeTranslation(0, 100)); },
         true, false},
        {"its layer's anchor point",
         [](Parts& p) {
             // The position stays at y 50 while the anchor goes one full height above the view, so
             // the leaf of 100 now runs from 150 to 250, inside the safe region.
             p.leaf->layer().setAnchorPoint({0.5, -1});
         },
         true, false},
        {"its superview's bounds", [](Parts& p) { p.holder->setBounds(CGRect(0, -60, 320, 480)); }, true,
         false},
        {"its superview's place", [](Parts& p) { p.holder->setFrame(CGRect(0, 50, 320, 480)); }, true, false},
        {"another superview", [](Parts& p) { p.lower->addSubview(p.leaf); }, true, false},
        {"extra insets above it",
         [](Parts& p) {
             p.branch->setAdditionalSafeAreaInsets({30, 0, 0, 0});
         },
         true, true},
        {"the window's insets",
         [](Parts& p) {
             p.window->setSafeAreaInsets({64, 0, 34, 0});
         },
         true, true},
        {"the platform's window insets",
         [](Parts&) {
             PlatformSettings::setWindowSafeAreaInsets({50, 0, 34, 0});
         },
         true, true},
        // Past the scroll view's height its content is inset from the safe
        // area instead of lying under it.
        {"a scroll view's content grown past it",
         [](Parts& p) {
             p.scroller->setContentSize({320, 2000});
         },
         false, true},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Comes before the window is made and is repeated for each row. The row just before the
        // scroll view's leaves the top at 50, which would otherwise carry over.
        PlatformSettings::setWindowSafeAreaInsets({44, 0, 34, 0});
        Parts p;
        p.window = makeWindow({320, 480});
        p.branch = UIView::make(CGRect(0, 0, 320, 480));
        p.holder = UIView::make(CGRect(0, 0, 320, 480));
        p.lower = UIView::make(CGRect(0, 380, 320, 100));
        p.leaf = UIView::make<RecordingView>(CGRect(0, 0, 320, 100));
        // From 200 to 240, and at most 60 lower when the holder moves, it stays between 44 and 446
        // in every row, so its insets are zero throughout.
        p.still = UIView::make<RecordingView>(CGRect(0, 200, 320, 40));
        p.scroller = UIView::make<UIScrollView>(CGRect(0, 0, 320, 480));
        // This mode insets the content only along an axis that can scroll. No content size is set
        // yet, so the content begins under the top strip like the leaf.
        p.scroller->setContentInsetAdjustmentBehavior(
            UIScrollViewContentInsetAdjustmentBehavior::scrollableAxes);
        p.content = UIView::make<RecordingView>(CGRect(0, 0, 320, 100));
        p.window->addSubview(p.branch);
        p.branch->addSubview(p.holder);
        p.branch->addSubview(p.lower);
        p.holder->addSubview(p.leaf);
        p.holder->addSubview(p.still);
        p.branch->addSubview(p.scroller);
        p.scroller->addSubview(p.content);
        p.window->layoutIfNeeded();
        // Joining the window and the first pass may already have reported insets. Starting again
        // from zero makes the later counts those of the change alone.
        p.leaf->safeAreaChanges = p.still->safeAreaChanges = p.content->safeAreaChanges = 0;
        // Kept from before the change, to check the table itself: a row marked as moving a view
        // really has to alter its insets, and one marked as not moving it must leave them equal.
        const UIEdgeInsets leafBefore = p.leaf->safeAreaInsets(), contentBefore = p.content->safeAreaInsets();

        change.apply(p);
        p.window->layoutIfNeeded();
        // Exactly one call is asked for. A view told both when the change was made and again by
        // the pass would give 2.
        EXPECT_EQ(p.leaf->safeAreaChanges, change.leafMoves ? 1 : 0) << "the leaf";
        EXPECT_EQ(!(p.leaf->safeAreaInsets() == leafBefore), change.leafMoves) << "the change should matter";
        EXPECT_EQ(p.content->safeAreaChanges, change.contentMoves ? 1 : 0) << "the scroll view's content";
        EXPECT_EQ(!(p.content->safeAreaInsets() == contentBefore), change.contentMoves);
        EXPECT_EQ(p.still->safeAreaChanges, 0) << "a view in the middle, left where it was";
        // A pass with nothing new to report must not bring the hook back.
        p.window->layoutIfNeeded();
        EXPECT_EQ(p.leaf->safeAreaChanges, change.leafMoves ? 1 : 0) << "told once";
    }
}

TEST_F(ViewTest, InterfaceStyleChangeReachesViewsInWindows) {
    auto window = makeWindow();
    auto view = UIView::make<RecordingView>();
    auto overridden = UIView::make<RecordingView>();
    // Light is already the style in force, so the override is no change in itself. Its effect
    // shows only once the platform turns dark.
    overridden->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
    view->setBackgroundColor(UIColor::systemBackground());
    window->addSubview(view);
    window->addSubview(overridden);
    // Joining the window may have counted as a trait change, so the check below is relative to
    // this value.
    const int before = view->traitChanges;
    EXPECT_EQ(view->layer().backgroundColor()->hexString(), "#FFFFFF");

    // No pump follows: the new style has to reach the views in the window, and the layer's colour
    // with them, within this call.
    PlatformSettings::setInterfaceStyle(UIUserInterfaceStyle::dark);
    EXPECT_EQ(view->traitChanges, before + 1);
    EXPECT_EQ(view->previousStyle, UIUserInterfaceStyle::light);
    EXPECT_EQ(view->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark);
    EXPECT_EQ(view->layer().backgroundColor()->hexString(), "#000000") << "the layer takes the resolved colour";
    EXPECT_EQ(overridden->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::light);
    // Tests the recorded style and not the counter: any change reported with a previous collection
    // would have filled it.
    EXPECT_EQ(overridden->previousStyle, std::nullopt) << "an overridden view sees no change";
}

TEST_F(ViewTest, OneFirstResponderPerWindowAndEndEditing) {
    auto window = makeWindow();
    auto form = UIView::make();
    auto field1 = UIView::make<RecordingView>();
    auto field2 = UIView::make<RecordingView>();
    window->addSubview(form);
    form->addSubview(field1);
    form->addSubview(field2);
    auto detached = UIView::make<RecordingView>();
    // Asked of a view that says it can take focus, so the refusal comes from the missing window
    // alone.
    EXPECT_FALSE(detached->becomeFirstResponder()) << "outside a window nothing takes focus";

    EXPECT_TRUE(field1->becomeFirstResponder());
    // Taking focus has to make field1 give it up, with no call on field1 itself.
    EXPECT_TRUE(field2->becomeFirstResponder());
    EXPECT_FALSE(field1->isFirstResponder());
    EXPECT_TRUE(form->containsFirstResponder());
    // Asked of the form, which does not hold the focus: endEditing looks for the first responder
    // below it and makes that one resign.
    EXPECT_TRUE(form->endEditing(false));
    EXPECT_EQ(window->firstResponder(), nullptr);

    field1->becomeFirstResponder();
    // With no target the action goes to the current first responder, which is how a caller can
    // dismiss the focus without knowing who has it.
    EXPECT_TRUE(UIApplication::shared().sendAction("resignFirstResponder", nullptr, nullptr));
    EXPECT_FALSE(field1->isFirstResponder());

    field2->becomeFirstResponder();
    // The field's superview is removed and not the field, so resigning has to cover whole
    // subtrees. Otherwise the window would go on naming a view that is no longer in it.
    form->removeFromSuperview();
    EXPECT_EQ(window->firstResponder(), nullptr) << "leaving the window resigns";
}

TEST_F(ViewTest, AssociatedObjectsLiveWithTheirView) {
    // The address is the key and the value is never looked at, so it must be a single object that
    // lives as long as the association: static does that.
    static const char key = 0;
    auto view = UIView::make();
    auto state = std::make_shared<std::string>("carrier");
    std::weak_ptr<std::string> weak = state;
    view->setAssociatedObject(&key, state);
    // Leaves the view as the only owner, so the weak pointer expires with the view and shows that
    // the association kept the value until then.
    state.reset();
    EXPECT_EQ(*view->associated<std::string>(&key), "carrier");
    view.reset();
    EXPECT_TRUE(weak.expired());
}

// Several kinds of state on one view, each replaced or removed on its own;
// a value going may attach state to the view it left, and one going with
// its view finds nothing left to look up.
TEST_F(ViewTest, AssociatedObjectsOfSeveralKindsKeepApart) {
    // Three keys with equal contents and different addresses. A lookup that compared the contents
    // would mix them up.
    static const char first = 0, second = 0, third = 0;
    auto view = UIView::make();
    // Reads every value as a std::string, so it is called only while strings are stored under the
    // keys. An absent value shows as "-".
    const auto text = [&](const char* key) {
        auto value = view->associated<std::string>(key);
        return value ? *value : std::string("-");
    };
    struct Step {
        const char* key;
        const char* value;     // nullptr removes
        const char* expected;  // first, second and third after the step
    };
    // Second is stored before first, so the order of arrival differs from that of the keys. The
    // rows then replace one value, remove two and put one back, and the last removes third twice
    // to show that removing nothing is allowed.
    const Step steps[] = {
        {&second, "b", "- b -"},     {&first, "a", "a b -"},     {&third, "c", "a b c"},
        {&second, nullptr, "a - c"}, {&second, "B", "a B c"},    {&first, nullptr, "- B c"},
        {&first, "A", "A B c"},      {&third, nullptr, "A B -"}, {&third, nullptr, "A B -"},
    };
    for (const auto& step : steps) {
        view->setAssociatedObject(step.key, step.value ? std::make_shared<std::string>(step.value) : nullptr);
        EXPECT_EQ(text(&first) + " " + text(&second) + " " + text(&third), step.expected)
            << "after setting " << (step.value ? step.value : "nothing");
        for (const char* key : {&first, &second, &third})
            EXPECT_EQ(view->associatedPointer(key), view->associatedObject(key).get());
    }

    // Replaced, the old value attaches a note to the view as it goes.
    struct Leaving {
        explicit Leaving(UIView* view) : host(view) {}
        // Calls back into the view from within its own setAssociatedObject. The new value under
        // the first key and the other entries have to stay intact while third is being added.
        ~Leaving() { host->setAssociatedObject(&third, std::make_shared<std::string>("left")); }
        UIView* host;
    };
    view->setAssociatedObject(&first, std::make_shared<Leaving>(view.get()));
    // Replacing the value drops its last owner, so its destructor runs during this call. The third
    // key was empty until now and "left" can only come from there, while "B" has to be
    // undisturbed.
    view->setAssociatedObject(&first, std::make_shared<std::string>("again"));
    EXPECT_EQ(text(&first) + " " + text(&second) + " " + text(&third), "again B left");

    // Going with the view, a value finds the view's state already taken away.
    struct Looking {
        // Holds the view by its base type, because the view may be part way through its
        // destruction when this value goes.
        Looking(AssociatedObjectHost* view, bool* saw) : host(view), sawNothing(saw) {}
        ~Looking() { *sawNothing = host->associatedPointer(&second) == nullptr; }
        AssociatedObjectHost* host;
        bool* sawNothing;
    };
    // Starts as false, so a destructor that never ran would fail the check just as a wrong answer
    // would.
    bool sawNothing = false;
    view->setAssociatedObject(&first, std::make_shared<Looking>(view.get(), &sawNothing));
    // "B" is still stored under the second key at this point, so finding nothing means that the
    // state was taken away before the values were destroyed. Ending the view here also means
    // sawNothing is still alive when it is written.
    view.reset();
    EXPECT_TRUE(sawNothing);
}

// The dump is compared as exact text: two spaces of indent for each level, and notes for alpha,
// hidden and identifier only on views that have something to tell.
TEST_F(ViewTest, TreeDumpShowsWhatAPersonWouldSee) {
    auto root = UIView::make(CGRect(0, 0, 100, 50));
    auto child = UIView::make(CGRect(5, 5, 10, 10));
    child->setAccessibilityIdentifier("badge");
    child->setAlpha(0.5);
    auto hidden = UIView::make(CGRect(0, 0, 1, 1));
    hidden->setHidden(true);
    root->addSubview(child);
    root->addSubview(hidden);
    EXPECT_EQ(dumpViewTree(*root),
              "UIView (0, 0, 100, 50)\n"
              "  UIView (5, 5, 10, 10) alpha=0.5 id=badge\n"
              "  UIView (0, 0, 1, 1) hidden\n");
    // Leaving hidden views out drops the whole line and not just the note, and leaving frames out
    // keeps the alpha and the identifier.
    EXPECT_EQ(dumpViewTree(*root, {.includeHidden = false, .includeFrames = false}),
              "UIView\n  UIView alpha=0.5 id=badge\n");
}

// A spinner shows its style's colour until given one and again once the
// colour is taken back; stopped, it hides.
TEST_F(ViewTest, ASpinnerShowsItsStylesColourUntilGivenOneAndHidesWhileStopped) {
    using S = UIActivityIndicatorViewStyle;
    // The colour expected before one is set. Styles that differ in size share a colour: both
    // whites are white, and medium and large use the secondary label colour.
    const std::pair<S, UIColor> styles[] = {
        {S::white, UIColor::white()},
        {S::whiteLarge, UIColor::white()},
        {S::gray, UIColor::gray()},
        {S::medium, UIColor::secondaryLabel()},
        {S::large, UIColor::secondaryLabel()},
    };
    for (const auto& [style, colour] : styles) {
        SCOPED_TRACE(int(style));
        auto spinner = UIView::make<UIActivityIndicatorView>(style);
        EXPECT_EQ(spinner->color(), colour);
        spinner->setColor(UIColor::red());
        EXPECT_EQ(spinner->color(), UIColor::red());
        // A second colour over the first: taking it back afterwards has to return to the style's
        // colour and not to the red given earlier.
        spinner->setColor(UIColor::green());
        EXPECT_EQ(spinner->color(), UIColor::green());
        spinner->setColor(std::nullopt);
        EXPECT_EQ(spinner->color(), colour);
        // Never started, so it is hidden already, and the colour changes above have not brought it
        // into view.
        EXPECT_TRUE(spinner->isHidden());
        spinner->startAnimating();
        EXPECT_FALSE(spinner->isHidden());
        spinner->stopAnimating();
        EXPECT_TRUE(spinner->isHidden());
    }
}
