// The base screens: life-cycle steps, the current application, the
// swipe-back rule, popup marking, status bar and release.

#include "shared/ThemeTestSupport.h"

#include "Parent/ComponentController.h"
#include "Parent/ParentNavigationController.h"
#include "Parent/ParentSplitViewController.h"
#include "Parent/ParentTableViewController.h"
#include "Parent/ParentViewController.h"
#include "PluginController/FontHandlingProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LifeCycleProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/NavigationBarStyle.h"
#include "PluginController/NavigationPanProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/ApplicationUtil.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/UserDefaults.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

namespace plexora::test {
namespace {

using Layout = RIRavaRodidirov::Language::Layout;
using RIRavaRodidirov::ThemeInfo;
using UIKit::UIViewController;

// A screen of an application: its title and a label from the application's table.
class GreetingScreen : public ParentViewController {
public:
    // The base runs first, then the table is looked up through the screen itself, so the title
    // shows which application this screen resolves to at the time its view loads. A missing key
    // gives the title "untranslated", which no expectation accepts as a translation.
    void viewDidLoad() override {
        ParentViewController::viewDidLoad();
        auto table = parentLocalizableDictionary(*this);
        setTitle(Translator::getValue(table, "form.label.submitting").value_or("untranslated"));
    }
};

// The current application, environment and user, and the debug sink, are reached through static or
// free functions and so outlive a single test. Clearing them here keeps one test's values from
// satisfying the next one's expectations.
class ParentControllers : public ScreenFixture {
protected:
    void TearDown() override {
        // One test installs a sink that captures a local vector by reference. That vector is gone
        // once the test body ends, so the sink has to be removed before the base teardown can
        // release further screens.
        RIRavaRodidirov::setDebugSink(nullptr);
        ApplicationUtil::setCurrentApplication(std::nullopt);
        ApplicationUtil::setCurrentEnvironment(std::nullopt);
        ApplicationUtil::setCurrentUserID(std::nullopt);
        ScreenFixture::TearDown();
    }
};

// Application, layout and theme are given to the navigation controller only. Whatever the screen
// shows of them must therefore have reached it through its stack.
TEST_F(ParentControllers, RightToLeftApplicationShowsAMirroredTranslatedScreen) {
    auto application = makeApplication("sales");
    // The language is a stored preference under a key made from the application. It is written
    // before the driver loads the views, because the screen reads its table in viewDidLoad.
    Foundation::UserDefaults::standard().set(Foundation::PropertyListValue("ar"),
                                             ApplicationUtil::languageCodeKey(application));
    auto screen = UIViewController::make<GreetingScreen>();
    auto navigation = UIViewController::make<ParentNavigationController>(screen);
    setParentApplication(*navigation, application);
    setLanguageLayout(*navigation, Layout::rightToLeft);
    setTheme(*navigation, makeTheme(3));

    UIKit::TestDriver driver(navigation);
    driver.pump();

    auto texts = driver.visibleTexts();
    // Searching all visible texts leaves open which view shows the translation, the bar or a
    // label. On failure the dump prints the view tree.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "جارٍ الإرسال…"), texts.end()) << driver.dump();
    EXPECT_EQ(screen->view()->effectiveUserInterfaceLayoutDirection(), UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
    // Only the navigation controller's layout was set above, so the screen's own holder giving the
    // same value shows that it was passed down.
    EXPECT_EQ(holder(*screen).languageLayout(), Layout::rightToLeft);
    EXPECT_EQ(ApplicationUtil::currentApplication()->appLinkName, "sales");
    EXPECT_EQ(KQLocalizedString("form.label.submitting"), "جارٍ الإرسال…")
        << "the translator reads the table of the screen on top";
}

TEST_F(ParentControllers, CurrentApplicationIsTheStacksAndEnvironmentIsStoredByPlainScreensOnly) {
    // Stale values are planted first. Without them the two checks for "none" below would also pass
    // if the appearing screen left the stored values untouched.
    ApplicationUtil::setCurrentEnvironment(RIRavaRodidirov::Environment::stage);
    ApplicationUtil::setCurrentUserID("stale");
    auto screen = UIViewController::make<ParentViewController>();
    auto navigation = UIViewController::make<ParentNavigationController>(screen);
    setParentApplication(*navigation, makeApplication("crm"));

    UIKit::TestDriver driver(navigation);
    driver.pump();
    EXPECT_EQ(ApplicationUtil::currentApplication()->appLinkName, "crm");
    EXPECT_FALSE(ApplicationUtil::currentEnvironment()) << "no environment information means none";
    EXPECT_FALSE(ApplicationUtil::currentUserID());

    // The information is set on the stack while its first screen is already showing. It takes the
    // appearance of another screen to store it, so the push has to come after this line.
    holder(*navigation).setEnvironmentInfo(RIRavaRodidirov::EnvironmentInfo{RIRavaRodidirov::Environment::development, "u7"});
    auto pushed = UIViewController::make<ParentViewController>();
    navigation->pushViewController(pushed, false);
    driver.pump();
    EXPECT_EQ(ApplicationUtil::currentUserID(), "u7");
    // The assertion stops the test before the next line would dereference an empty optional.
    ASSERT_TRUE(holder(*pushed).environmentInfo());
    EXPECT_EQ(holder(*pushed).environmentInfo()->environment, RIRavaRodidirov::Environment::development);
}

TEST_F(ParentControllers, TableAndPlainScreensRunTheSameAppearanceSteps) {
    auto table = UIViewController::make<ParentTableViewController>();
    auto plain = UIViewController::make<ParentViewController>();
    // The table screen takes the first turn, so the user "u2" expected from it cannot have been
    // left behind by the plain screen. Both pointers are converted to the base type because a
    // braced list needs one element type.
    for (const std::shared_ptr<UIViewController>& screen : {std::shared_ptr<UIViewController>(table),
                                                            std::shared_ptr<UIViewController>(plain)}) {
        auto navigation = UIViewController::make<ParentNavigationController>(screen);
        setParentApplication(*navigation, makeApplication("hr"));
        setLanguageLayout(*navigation, Layout::rightToLeft);
        holder(*navigation).setEnvironmentInfo(RIRavaRodidirov::EnvironmentInfo{RIRavaRodidirov::Environment::stage, "u2"});
        UIKit::TestDriver driver(navigation);
        driver.pump();
        // The expectations are shared by both passes, so the class name is added to a failure to
        // tell which kind of screen broke.
        SCOPED_TRACE(screen->className());
        EXPECT_EQ(screen->view()->effectiveUserInterfaceLayoutDirection(), UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
        EXPECT_EQ(ApplicationUtil::currentUserID(), "u2");
        EXPECT_EQ(screen->navigationItem().backButtonDisplayMode(), UIKit::UINavigationItemBackButtonDisplayMode::minimal);
    }
    // This looks at the screen's own holder, whereas the loop looked at the application-wide user
    // and at the view.
    EXPECT_TRUE(holder(*plain).environmentInfo());
    EXPECT_FALSE(table->tableView()->cellLayoutMarginsFollowReadableWidth());
}

// Gives the two pan answers independently of each other. The first counts when the screen is on
// top of the stack, the second when it is embedded in the top screen, as the rows of the next test
// show.
class PanScreen : public UIViewController, public NavigationPanProtocol {
public:
    PanScreen(bool allow, bool allowParent) : m_allow(allow), m_allowParent(allowParent) {}
    bool allowNavigationPan() const override { return m_allow; }
    bool shouldAllowParentNavigationPan() const override { return m_allowParent; }

private:
    bool m_allow, m_allowParent;
};

// Wherever a PanScreen appears, its two answers are opposites, so asking the wrong question would
// flip the result. For example, the embedded screen made with (true, false) must block the swipe:
// its own permission is true, but the one that counts for its position is false.
TEST_F(ParentControllers, SwipeBackFollowsTheTopScreenAndItsEmbeddedScreens) {
    struct Case {
        const char* name;
        std::shared_ptr<UIViewController> top;
        std::shared_ptr<UIViewController> embedded;  // two levels down when set
        bool allowed;
    };
    // Every stack built from these rows holds a single screen. The rows that expect true therefore
    // show that the answer rests on the screens' permissions and not on whether there is something
    // to pop.
    const Case cases[] = {
        {"plain top", UIViewController::make(), nullptr, true},
        {"top forbids", UIViewController::make<PanScreen>(false, true), nullptr, false},
        {"top forbids only its parent's pan", UIViewController::make<PanScreen>(true, false), nullptr, true},
        {"embedded forbids", UIViewController::make(), UIViewController::make<PanScreen>(true, false), false},
        {"embedded allows", UIViewController::make(), UIViewController::make<PanScreen>(false, true), true},
    };
    for (const auto& c : cases) {
        auto navigation = UIViewController::make<ParentNavigationController>(c.top);
        if (c.embedded) {
            // The intermediate controller has no opinion about the pan. It puts the embedded
            // screen two levels below the top one, so looking at direct children alone would miss
            // it.
            auto middle = UIViewController::make();
            c.top->addChild(middle);
            middle->addChild(c.embedded);
        }
        navigation->loadViewIfNeeded();
        auto& gesture = *navigation->interactivePopGestureRecognizer();
        // The stack must be the gesture's own delegate; otherwise the answer asked for on the next
        // line would not be the one the gesture gets.
        ASSERT_EQ(gesture.delegate().get(), static_cast<UIKit::UIGestureRecognizerDelegate*>(navigation.get()));
        EXPECT_EQ(navigation->gestureRecognizerShouldBegin(gesture), c.allowed) << c.name;
    }

    // With no top screen there is nobody to ask, and the stack falls back to permitting the swipe
    // and all orientations.
    auto empty = UIViewController::make<ParentNavigationController>();
    EXPECT_TRUE(empty->gestureRecognizerShouldBegin(*empty->interactivePopGestureRecognizer()));
    EXPECT_EQ(empty->supportedInterfaceOrientations(), UIKit::UIInterfaceOrientationMask::all);
}

// PlainBarDetailNavigation is the only thing that sets this stack apart from an ordinary
// ParentNavigationController. The constructors are inherited so that it can be made with a root
// screen in the same way.
class ParentDetailNavigation : public ParentNavigationController, public PlainBarDetailNavigation {
public:
    using ParentNavigationController::ParentNavigationController;
};

TEST_F(ParentControllers, PoppingFirstClosesAPresentedDetailStack) {
    auto navigation = UIViewController::make<ParentNavigationController>(UIViewController::make());
    auto second = UIViewController::make();
    UIKit::TestDriver driver(navigation);
    navigation->pushViewController(second, false);
    driver.pump();
    navigation->present(UIViewController::make<ParentDetailNavigation>(UIViewController::make()), false);
    driver.pump();
    // Without this check the last expectation would also pass if the detail stack had never been
    // presented.
    ASSERT_TRUE(navigation->presentedViewController());

    // The pop itself still takes place and returns the removed screen; closing the presented stack
    // happens in addition to it, not instead of it.
    EXPECT_EQ(navigation->popViewController(false), second);
    driver.pump();
    EXPECT_FALSE(navigation->presentedViewController());
}

// The expected nesting runs from the outer stack to a ComponentController, from there to an inner
// stack, and from that to the screen. Only the outer bar is checked to be hidden. The inner stack
// must also have the component as its parent, not merely be referenced by it.
TEST_F(ParentControllers, ComponentStackHidesItsBarAndHoldsTheInnerStack) {
    auto screen = UIViewController::make();
    auto outer = ParentNavigationController::withComponentController(screen, makeApplication("crm"), nullptr,
                                                                     std::nullopt);
    EXPECT_TRUE(outer->isNavigationBarHidden());
    auto component = std::dynamic_pointer_cast<ComponentController>(outer->viewControllers().front());
    ASSERT_TRUE(component);
    EXPECT_EQ(component->application().appLinkName, "crm");
    auto inner = std::dynamic_pointer_cast<ParentNavigationController>(component->viewController());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->viewControllers().front(), screen);
    EXPECT_EQ(inner->parent(), component);
}

// The two flags separate the ways of not reacting: a screen may decline the change, or accept it
// and supply no action.
class FontScreen : public ParentViewController, public FontHandlingProtocol {
public:
    FontScreen(bool respond, bool withAction) : m_respond(respond), m_withAction(withAction) {}
    bool shouldRespondForFontChange() const override { return m_respond; }
    std::shared_ptr<UIKit::UIResponder> fontTarget() override { return sharedController(); }
    // A null action is a permitted answer and must be skipped by the caller. The cast in the
    // lambda is valid only because fontTarget hands out this same screen.
    FontAction fontAction() override {
        if (!m_withAction) return nullptr;
        return [](UIKit::UIResponder& target) { ++static_cast<FontScreen&>(target).reloads; };
    }
    int reloads = 0;

private:
    bool m_respond, m_withAction;
};

TEST_F(ParentControllers, TextSizeChangeReachesOnlyScreensThatAskForItUntilRelease) {
    auto responding = UIViewController::make<FontScreen>(true, true);
    auto silent = UIViewController::make<FontScreen>(false, true);
    auto noAction = UIViewController::make<FontScreen>(true, false);
    // The views are loaded before the observers are counted, so the count below includes what the
    // screens registered while loading. The temporary list copies the pointers, and those copies
    // end with the loop.
    for (const auto& screen : {responding, silent, noAction}) screen->loadViewIfNeeded();

    auto& center = Foundation::NotificationCenter::defaultCenter();
    const auto before = center.observerCount();
    center.post(UIKit::UIApplication::contentSizeCategoryDidChangeNotification());
    EXPECT_EQ(responding->reloads, 1);
    EXPECT_EQ(silent->reloads, 0);
    EXPECT_EQ(noAction->reloads, 0);

    // This drops the test's last reference to the screen. The count falling by exactly one shows
    // that the observer did not keep the screen alive and went away with it.
    responding.reset();
    EXPECT_EQ(center.observerCount(), before - 1) << "released with the screen";
}

TEST_F(ParentControllers, ReleaseWritesTheDeinitLine) {
    std::vector<std::string> lines;
    RIRavaRodidirov::setDebugSink([&lines](std::string_view line) { lines.emplace_back(line); });
    // A weak pointer lets the test watch the screen without prolonging its life.
    std::weak_ptr<UIViewController> weak;
    {
        // The inner block ends the lives of the driver and the stack, the owners of the screen
        // here, before the log is examined. The sink is installed earlier, so it is in place when
        // the release happens.
        auto navigation = UIViewController::make<ParentNavigationController>(UIViewController::make<GreetingScreen>());
        UIKit::TestDriver driver(navigation);
        driver.pump();
        weak = navigation->viewControllers().front();
    }
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Deinit occured for GreetingScreen"), lines.end());
}

// Three presentations are compared: from the stack, marked at once; from a screen, marked after a
// delay; and of a controller that already has a type, which keeps it.
TEST_F(ParentControllers, PresentedFromAPopupBecomesAPopupAtOnceFromAStackLaterFromAScreen) {
    auto window = std::make_shared<UIKit::UIWindow>();
    auto navigation = UIViewController::make<ParentNavigationController>(UIViewController::make());
    window->setRootViewController(navigation);
    holder(*navigation).setWindowType(InstanceCarrier::WindowType::popupWindow);

    auto fromStack = UIViewController::make<ParentViewController>();
    navigation->present(fromStack, false);
    // Checked before anything settles, because from a stack the mark has to be there as soon as
    // present returns.
    EXPECT_EQ(holder(*fromStack).windowType(), InstanceCarrier::WindowType::popupWindow);
    settle();

    auto fromScreen = UIViewController::make();
    auto newWindow = UIViewController::make();
    holder(*newWindow).setWindowType(InstanceCarrier::WindowType::newWindow);
    fromStack->present(fromScreen, false);
    settle();
    // Settling alone is not enough here. The type is still the default one and turns into a popup
    // only once the clock has moved by 0.75 seconds.
    EXPECT_EQ(holder(*fromScreen).windowType(), InstanceCarrier::WindowType::default_);
    advance(0.75);
    EXPECT_EQ(holder(*fromScreen).windowType(), InstanceCarrier::WindowType::popupWindow);

    // The earlier controller is dismissed first so that fromStack is free to present another one.
    fromScreen->dismiss(false);
    settle();
    fromStack->present(newWindow, false);
    // One second is longer than the 0.75 that was enough for the previous controller, so a late
    // overwrite of the type would be visible by now.
    advance(1);
    EXPECT_EQ(holder(*newWindow).windowType(), InstanceCarrier::WindowType::newWindow);
}

TEST_F(ParentControllers, StatusBarFollowsASolidWhiteThemeUnlessACustomScreenIsPresented) {
    auto window = std::make_shared<UIKit::UIWindow>();
    auto screen = UIViewController::make<ParentViewController>();
    window->setRootViewController(screen);
    EXPECT_EQ(screen->preferredStatusBarStyle(), UIKit::UIStatusBarStyle::default_);
    setTheme(*screen, makeTheme(2, ThemeInfo::Style::solid, false, "", "", "#ffffff", "#ffffff"));
    EXPECT_EQ(screen->preferredStatusBarStyle(), UIKit::UIStatusBarStyle::lightContent);
    holder(*screen).setIsOfflineThemeMode(true);
    EXPECT_EQ(screen->preferredStatusBarStyle(), UIKit::UIStatusBarStyle::default_) << "the offline look writes black";
    // With the offline look off again, the screen by itself would answer lightContent. The
    // darkContent expected at the end can then come only from the presented controller.
    holder(*screen).setIsOfflineThemeMode(false);

    class Custom : public UIViewController {
    public:
        UIKit::UIStatusBarStyle preferredStatusBarStyle() const override { return UIKit::UIStatusBarStyle::darkContent; }
    };
    auto custom = UIViewController::make<Custom>();
    // The style is set before presenting because the rule under test applies to a custom
    // presentation.
    custom->setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
    screen->present(custom, false);
    settle();
    EXPECT_EQ(screen->preferredStatusBarStyle(), UIKit::UIStatusBarStyle::darkContent);
}

TEST_F(ParentControllers, PoppingReappliesTheStacksThemeButPushingOverDoesNot) {
    auto navigation = UIViewController::make<ParentNavigationController>(UIViewController::make<ParentViewController>());
    UIKit::TestDriver driver(navigation);
    auto pushed = UIViewController::make<ParentViewController>();
    navigation->pushViewController(pushed, false);
    driver.pump();
    // The theme arrives after the stack is on screen. The bar staying translucent below shows that
    // neither setting the theme nor the following push restyles it.
    setTheme(*navigation, makeTheme(2, ThemeInfo::Style::solid));

    navigation->pushViewController(UIViewController::make<ParentViewController>(), false);
    driver.pump();
    EXPECT_TRUE(navigation->navigationBar().isTranslucent()) << "not restyled while the screen stays in the stack";

    // The first pop removes the screen added last, the second removes `pushed`. The bar is
    // examined after both, when it must have turned opaque under the solid theme.
    navigation->popViewController(false);
    driver.pump();
    navigation->popViewController(false);
    driver.pump();
    EXPECT_FALSE(navigation->navigationBar().isTranslucent()) << "solid bar applied when a screen left the stack";
}

TEST_F(ParentControllers, SplitControllerTintsFromItsThemeOnTraitChange) {
    auto split = UIViewController::make<ParentSplitViewController>();
    split->loadViewIfNeeded();
    setTheme(*split, makeTheme(4));
    // The trait change is delivered by a direct call, so the split controller needs no window. The
    // expected colour comes from a second theme made with the same argument.
    split->traitCollectionDidChange(nullptr);
    EXPECT_EQ(split->view()->tintColor(), getThemeColour(makeTheme(4), false));
}

TEST_F(ParentControllers, WindowOfAScreenIsFoundThroughItsParents) {
    auto window = std::make_shared<UIKit::UIWindow>();
    auto navigation = UIViewController::make<ParentNavigationController>(UIViewController::make());
    window->setRootViewController(navigation);
    auto detached = UIViewController::make();
    // The controller is only added as a child and its view is not inserted anywhere, so the window
    // can be found through the parent chain alone. A controller with no parent gives null.
    navigation->addChild(detached);
    EXPECT_EQ(getParentWindow(*detached), window.get());
    EXPECT_EQ(getParentWindow(*UIViewController::make()), nullptr);
}

}  // namespace
}  // namespace plexora::test
