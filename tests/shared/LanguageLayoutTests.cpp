// Left-to-right or right-to-left per screen: found through parents, one
// level of children and the presenter, and applied to views.

#include "shared/ThemeTestSupport.h"

#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

namespace plexora::test {
namespace {

using Layout = RIRavaRodidirov::Language::Layout;
using UIKit::UISemanticContentAttribute;
using UIKit::UIUserInterfaceLayoutDirection;
using UIKit::UIViewController;

// The tests keep two reads apart: holder(x).languageLayout() gives the value stored on that
// controller, while actualLanguageLayout(x) searches the hierarchy and may store what it finds.
class LanguageLayout : public ScreenFixture {};

TEST_F(LanguageLayout, PushedScreenFindsTheStacksLayoutAndKeepsIt) {
    auto navigation = UIViewController::make<UIKit::UINavigationController>(UIViewController::make());
    holder(*navigation).setLanguageLayout(Layout::rightToLeft);
    auto pushed = UIViewController::make();
    navigation->pushViewController(pushed, false);

    // This lookup finds the value on the parent stack and also copies it to the pushed screen. The
    // order matters, because the copy has to exist before the stack changes below.
    EXPECT_EQ(actualLanguageLayout(*pushed), Layout::rightToLeft);
    EXPECT_EQ(holder(*pushed).languageLayout(), Layout::rightToLeft);
    holder(*navigation).setLanguageLayout(Layout::leftToRight);
    // The stack now says left to right, yet the stored copy answers first, so a later change on a
    // parent does not reach a screen that has already looked.
    EXPECT_EQ(actualLanguageLayout(*pushed), Layout::rightToLeft);
}

// The tree is container over first and second, with grandchild under first. Only the direct
// children's own stored values count in the search downwards.
TEST_F(LanguageLayout, ContainerAsksItsChildrenOneLevelDeepOnly) {
    auto container = UIViewController::make();
    auto first = UIViewController::make();
    auto second = UIViewController::make();
    auto grandchild = UIViewController::make();
    for (const auto& child : {first, second}) {
        container->addChild(child);
        // Completes the containment that addChild began, as UIKit asks of a container.
        child->didMove(container.get());
    }
    first->addChild(grandchild);
    grandchild->didMove(first.get());
    holder(*grandchild).setLanguageLayout(Layout::rightToLeft);

    // The failed search leaves nothing behind that blocks a later one: once the second child has a
    // value, the same call finds it and stores it on the container.
    EXPECT_FALSE(actualLanguageLayout(*container)) << "a grandchild's value is never found";
    holder(*second).setLanguageLayout(Layout::leftToRight);
    EXPECT_EQ(actualLanguageLayout(*container), Layout::leftToRight);
    EXPECT_EQ(holder(*container).languageLayout(), Layout::leftToRight);
}

TEST_F(LanguageLayout, TabBarPresenterLendsItsSelectedScreensLayoutUnstored) {
    auto window = std::make_shared<UIKit::UIWindow>();
    auto tabs = UIViewController::make<UIKit::UITabBarController>();
    auto root = UIViewController::make();
    auto first = UIViewController::make<UIKit::UINavigationController>(root);
    auto second = UIViewController::make();
    tabs->setViewControllers({first, second});
    window->setRootViewController(tabs);
    // Two levels below the tab bar: its own one-level child search misses it.
    holder(*root).setLanguageLayout(Layout::rightToLeft);

    auto screen = UIViewController::make();
    // The lookup needs the presenter link, so the presentation gets time to settle before the
    // layout is asked for.
    tabs->present(screen, false);
    settle();
    // The path goes from the screen to its presenter, on to the selected first tab, and from that
    // stack one level down to root, where the value lies.
    EXPECT_EQ(actualLanguageLayout(*screen), Layout::rightToLeft);
    // Unlike a value found through a parent or a child, a borrowed one is not stored, so the
    // screen would have to ask again.
    EXPECT_FALSE(holder(*screen).languageLayout());
}

// Setting on the innermost screen also writes to each enclosing stack, here inner and then outer,
// not just to the nearest one.
TEST_F(LanguageLayout, SettingInsideNestedStacksReachesBothStacks) {
    auto screen = UIViewController::make();
    auto inner = UIViewController::make<UIKit::UINavigationController>(screen);
    auto outer = UIViewController::make<UIKit::UINavigationController>(inner);
    setLanguageLayout(*screen, Layout::rightToLeft);
    // The three pointers have different class types, so the casts give the braced list the single
    // element type it needs.
    for (auto* controller : {static_cast<UIViewController*>(screen.get()), static_cast<UIViewController*>(inner.get()),
                             static_cast<UIViewController*>(outer.get())}) {
        EXPECT_EQ(holder(*controller).languageLayout(), Layout::rightToLeft) << controller->className();
    }
}

TEST_F(LanguageLayout, ReloadMirrorsViewsAndUndoesOnlyAForcedMirror) {
    struct Case {
        const char* name;
        // Without a value the setter is skipped, so the reload runs with no layout known at all.
        std::optional<Layout> layout;
        UIUserInterfaceLayoutDirection device;
        UIUserInterfaceLayoutDirection expectedView;
    };
    // The last row is the subtle one: a left-to-right application on a right-to-left device stays
    // mirrored, since a reload does not force views to left to right.
    const Case cases[] = {
        {"right to left application", Layout::rightToLeft, UIUserInterfaceLayoutDirection::leftToRight,
         UIUserInterfaceLayoutDirection::rightToLeft},
        {"nothing known", std::nullopt, UIUserInterfaceLayoutDirection::leftToRight,
         UIUserInterfaceLayoutDirection::leftToRight},
        {"right to left device, left to right application", Layout::leftToRight,
         UIUserInterfaceLayoutDirection::rightToLeft, UIUserInterfaceLayoutDirection::rightToLeft},
    };
    for (const auto& c : cases) {
        UIKit::PlatformSettings::setLayoutDirection(c.device);
        // The appearance proxy is shared by all views made later. Without this reset the mirror
        // forced by the first row could carry over into the second, which expects left to right.
        UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(UISemanticContentAttribute::unspecified);
        auto screen = UIViewController::make();
        if (c.layout) setLanguageLayout(*screen, *c.layout);
        reloadLanguageLayout(*screen);
        EXPECT_EQ(screen->view()->effectiveUserInterfaceLayoutDirection(), c.expectedView) << c.name;
        EXPECT_EQ(UIKit::UIView::make()->effectiveUserInterfaceLayoutDirection(), c.expectedView)
            << c.name << ": views made afterwards follow the appearance proxy";
    }

    // Back to an application read left to right on a left-to-right device.
    UIKit::PlatformSettings::setLayoutDirection(UIUserInterfaceLayoutDirection::leftToRight);
    auto mirrored = UIViewController::make();
    setLanguageLayout(*mirrored, Layout::rightToLeft);
    reloadLanguageLayout(*mirrored);
    setLanguageLayout(*mirrored, Layout::leftToRight);
    reloadLanguageLayout(*mirrored);
    // The second reload puts the attribute back to unspecified instead of forcing left to right,
    // so view and proxy follow the device again.
    EXPECT_EQ(mirrored->view()->semanticContentAttribute(), UISemanticContentAttribute::unspecified);
    EXPECT_EQ(UIKit::UIView::appearance().semanticContentAttribute(), UISemanticContentAttribute::unspecified);
}

}  // namespace
}  // namespace plexora::test
