/*
 * Pins down when isPresented answers yes for a screen: it must be the only one in its navigation
 * controller, and that controller must be presented, directly or inside a presented tab bar. The
 * window's own stack, a stack with a second screen and a modal without a navigation controller all
 * give no. Each test shows a root in a window, presents over it where needed and then asks.
 */
#include "AssetsFixture.h"

#include "Parent/PresentationInfoProtocol.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIWindow.h"

using namespace plexora;

namespace {

class PresentationInfoTest : public AssetsFixture {
protected:
    // The window, which holds the shown controllers, is released before the base fixture is taken
    // down.
    void TearDown() override {
        window.reset();
        AssetsFixture::TearDown();
    }

    std::shared_ptr<UIKit::UIViewController> show(std::shared_ptr<UIKit::UIViewController> root) {
        window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, {390, 844}));
        window->makeKeyAndVisible();
        window->setRootViewController(root);
        pump();
        return root;
    }
    void present(const std::shared_ptr<UIKit::UIViewController>& over,
                 const std::shared_ptr<UIKit::UIViewController>& controller) {
        // Presenting without animation and settling means that the question is asked once the
        // presentation is complete.
        over->present(controller, false);
        settle();
    }

    std::shared_ptr<UIKit::UIWindow> window;
};

TEST_F(PresentationInfoTest, RootOfTheWindowsNavigationControllerIsNotPresented) {
    auto root = std::make_shared<UIKit::UIViewController>();
    auto navigation = std::make_shared<UIKit::UINavigationController>(root);
    show(navigation);
    EXPECT_FALSE(isPresented(*root));

    auto pushed = std::make_shared<UIKit::UIViewController>();
    navigation->pushViewController(pushed, false);
    settle();
    EXPECT_FALSE(isPresented(*root));
    EXPECT_FALSE(isPresented(*pushed));
}

TEST_F(PresentationInfoTest, SoleScreenOfAPresentedNavigationControllerIsPresentedUntilAnotherIsPushed) {
    auto base = show(std::make_shared<UIKit::UIViewController>());
    auto root = std::make_shared<UIKit::UIViewController>();
    auto navigation = std::make_shared<UIKit::UINavigationController>(root);
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::pageSheet);
    present(base, navigation);
    EXPECT_TRUE(isPresented(*root));

    auto pushed = std::make_shared<UIKit::UIViewController>();
    // The same root changes its answer here: with two screens in the stack, neither counts as
    // presented, though the stack still is.
    navigation->pushViewController(pushed, false);
    settle();
    EXPECT_FALSE(isPresented(*root));
    EXPECT_FALSE(isPresented(*pushed));
}

TEST_F(PresentationInfoTest, NavigationControllerInsideAPresentedTabBarCounts) {
    auto base = show(std::make_shared<UIKit::UIViewController>());
    auto root = std::make_shared<UIKit::UIViewController>();
    auto navigation = std::make_shared<UIKit::UINavigationController>(root);
    auto tabs = std::make_shared<UIKit::UITabBarController>();
    tabs->setViewControllers({navigation});
    present(base, tabs);
    EXPECT_TRUE(isPresented(*root));
}

TEST_F(PresentationInfoTest, ScreenWithoutNavigationControllerIsNeverPresented) {
    auto base = show(std::make_shared<UIKit::UIViewController>());
    EXPECT_FALSE(isPresented(*base));
    auto modal = std::make_shared<UIKit::UIViewController>();
    present(base, modal);
    EXPECT_FALSE(isPresented(*modal));
}

}  // namespace
