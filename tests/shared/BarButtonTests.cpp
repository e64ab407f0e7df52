/*
 * Exercises the factories for navigation bar buttons, both platform items and the custom items
 * that convert into them, along with the circular image helper and the closing of a controller.
 * Targets that count their calls show whether an action arrives, and weak pointers show that a
 * button does not keep its target alive. Titles depend on the locale and on a replaceable
 * dictionary provider, so the fixture fixes the first and restores the second after each test.
 * Tests that need a screen on display go through show().
 */
#include "AssetsFixture.h"

#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIImage+Circular.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "Utilities/Translator.h"

#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"

using namespace plexora;

namespace {

// A target that counts the actions it receives.
class Counter : public UIKit::UIViewController {
public:
    void act() { ++count; }
    int count = 0;
};

// Counts like Counter but is not a view controller, which is the one difference that makes a
// custom item drop it as a target.
class PlainTarget {
public:
    void act() { ++count; }
    int count = 0;
};

// Has two bases, so a pointer to it and a pointer to one of its bases need not hold the same
// address. The target check further down depends on this.
class SlidingScreen : public UIKit::UIViewController, public BarButtonHandlingProtocol {
public:
    void slidePaneAction() override { ++slides; }
    int slides = 0;
};

class BarButtonTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        UIKit::PlatformSettings::setLocaleIdentifier("en_US");
        // The provider is reached through free functions and outlives a test, so the current one
        // is kept here and put back in TearDown.
        m_savedProvider = screenDictionaryProvider();
    }
    void TearDown() override {
        setScreenDictionaryProvider(m_savedProvider);
        window.reset();
        AssetsFixture::TearDown();
    }

    void show(const std::shared_ptr<UIKit::UIViewController>& root) {
        window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, {390, 844}));
        window->makeKeyAndVisible();
        window->setRootViewController(root);
        settle();
    }

    std::shared_ptr<UIKit::UIWindow> window;

private:
    ScreenDictionaryProvider m_savedProvider;
};

// Fills the whole area with one colour, so a transparent pixel in a derived image can only come
// from the clipping.
std::shared_ptr<UIKit::UIImage> solidImage(UIKit::CGSize size, const UIKit::UIColor& color) {
    return UIKit::UIGraphicsImageRenderer(size, {1, false}).image([&](UIKit::CGContext& context) {
        context.setFillColor(color);
        context.fill(UIKit::CGRect({0, 0}, size));
    });
}

TEST_F(BarButtonTest, CircularImageKeepsTheCentreAndClearsTheCornersOfTheSmallerSquare) {
    auto red = solidImage({40, 30}, UIKit::UIColor::red());
    struct Case {
        UIKit::CGSize size;
        UIKit::CGFloat side;
    };
    // The side is the smaller dimension: 40 by 30 and 30 by 40 both give 30, and a square keeps
    // its size. At one pixel per point, side 30 puts the far corner at index 29 and the centre at
    // 15.
    for (const Case& c : {Case{{40, 30}, 30}, Case{{30, 40}, 30}, Case{{33, 33}, 33}}) {
        SCOPED_TRACE(c.side);
        auto round = circularImage(*red, c.size);
        ASSERT_TRUE(round);
        EXPECT_EQ(round->size(), UIKit::CGSize(c.side, c.side));
        const auto& bitmap = round->bitmap();
        const int last = bitmap.width - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_EQ(bitmap.alphaAt(x, y), 0) << x << "," << y;
        }
        EXPECT_EQ(bitmap.pixel(bitmap.width / 2, bitmap.height / 2), UIKit::UIColor::red());
        // Just inside the circle on its edge, the image stays.
        EXPECT_EQ(bitmap.alphaAt(bitmap.width / 2, 1), 255);
    }
    // A zero in either dimension leaves no circle to draw, and the result is empty.
    EXPECT_FALSE(circularImage(*red, {0, 20}));
    EXPECT_FALSE(circularImage(*red, {20, 0}));
}

TEST_F(BarButtonTest, BackItemShowsTheMirroringArrowShiftedTowardsTheLeadingEdge) {
    auto target = std::make_shared<Counter>();
    auto item = backItem(target, &Counter::act);
    ASSERT_TRUE(item->image());
    EXPECT_EQ(item->image()->name(), "ic_back");
    EXPECT_TRUE(item->image()->flipsForRightToLeftLayoutDirection());
    // Insets run top, left, bottom, right, so the -9.5 applies to the left edge.
    EXPECT_EQ(item->imageInsets(), (UIKit::UIEdgeInsets{0, -9.5, 0, 0}));
    EXPECT_EQ(item->style(), UIKit::UIBarButtonItemStyle::plain);
    EXPECT_TRUE(item->title().empty());
    EXPECT_EQ(item->accessibilityLabel(), KQLocalizedString("ui.label.back"))
        << "a screen reader names the arrow";
    EXPECT_TRUE(item->tap());
    EXPECT_EQ(target->count, 1);

    // The target is not kept alive by its button.
    std::weak_ptr<Counter> weak = target;
    target.reset();
    EXPECT_TRUE(weak.expired());
    // Tapping after the target has gone must simply return; reaching this line without a crash is
    // the check.
    item->tap();
}

TEST_F(BarButtonTest, CloseAndCancelTitlesFollowTheApplicationOfTheScreenOnTop) {
    auto screen = std::make_shared<UIKit::UIViewController>();
    auto navigation = std::make_shared<UIKit::UINavigationController>(screen);
    // The item factories are called without any screen, so the navigation controller has to be on
    // display in the key window before they are asked for a title.
    show(navigation);

    struct Case {
        std::string key;
        std::string english;
        // Functions rather than stored strings: each call builds a new item, so the same cases can
        // be read before and after the provider changes.
        std::function<std::string()> platformTitle;
        std::function<std::string()> customTitle;
    };
    const std::vector<Case> cases{
        {"ui.label.close", "Close", [] { return closeItem()->title(); },
         [] { return CustomBarButtonItem::closeItem()->type().title.value_or("-"); }},
        {"ui.label.cancel", "Cancel", [] { return cancelItem()->title(); },
         [] { return CustomBarButtonItem::cancelItem()->type().title.value_or("-"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.platformTitle(), c.english);
        EXPECT_EQ(c.customTitle(), c.english);
    }

    auto table = std::make_shared<const LanguageTable>(
        LanguageTable{{"ui.label.close", "Fermer"}, {"ui.label.cancel", "Annuler"}});
    UIKit::UINavigationController* target = navigation.get();
    // Answers only for this one navigation controller, compared by address, and gives null for any
    // other. Getting "Fermer" therefore also proves that the lookup asked about the controller on
    // display.
    setScreenDictionaryProvider([target, table](UIKit::UINavigationController& asked) {
        return &asked == target ? table : nullptr;
    });
    EXPECT_EQ(cases[0].platformTitle(), "Fermer");
    EXPECT_EQ(cases[0].customTitle(), "Fermer");
    EXPECT_EQ(cases[1].platformTitle(), "Annuler");
    EXPECT_EQ(cases[1].customTitle(), "Annuler");
    EXPECT_EQ(closeItem()->style(), UIKit::UIBarButtonItemStyle::plain);
    EXPECT_EQ(CustomBarButtonItem::cancelItem()->style(), UIKit::UIBarButtonItemStyle::plain);
}

TEST_F(BarButtonTest, CustomCloseItemKeepsOnlyAViewControllerAsTarget) {
    auto controller = std::make_shared<Counter>();
    auto kept = CustomBarButtonItem::closeItem(controller, &Counter::act);
    EXPECT_EQ(kept->target().get(), static_cast<void*>(controller.get()));
    kept->sendAction();
    EXPECT_EQ(controller->count, 1);
    // The platform item made from it sends the same action.
    auto platform = kept->getBarButtonItem();
    EXPECT_EQ(platform->title(), "Close");
    platform->tap();
    // The count goes from 1 to 2: one call from the custom item itself and one from the platform
    // item made from it.
    EXPECT_EQ(controller->count, 2);

    // The object stays alive to the end of the test, so the missing target is due to its type and
    // not to its lifetime. Neither way of sending may reach it, and the count stays 0.
    auto other = std::make_shared<PlainTarget>();
    auto dropped = CustomBarButtonItem::cancelItem(other, &PlainTarget::act);
    EXPECT_FALSE(dropped->target());
    dropped->sendAction();
    dropped->getBarButtonItem()->tap();
    EXPECT_EQ(other->count, 0);
}

// The 60 by 60 source is larger than the result, so this covers scaling as well as clipping. The
// clear corner pixel tells a round image from a merely smaller one.
TEST_F(BarButtonTest, CircularDescriptionBecomesA33PointRoundImage) {
    CustomBarButtonItem item(CustomBarButtonType::makeCircularButton(solidImage({60, 60}, UIKit::UIColor::red())),
                             UIKit::UIBarButtonItemStyle::plain, {}, nullptr);
    auto platform = item.getBarButtonItem();
    ASSERT_TRUE(platform->image());
    EXPECT_EQ(platform->image()->size(), UIKit::CGSize(33, 33));
    EXPECT_EQ(platform->image()->bitmap().alphaAt(0, 0), 0);
}

TEST_F(BarButtonTest, SlidingPaneButtonTargetsItsScreenWhichMayAnswerIt) {
    auto sliding = std::make_shared<SlidingScreen>();
    auto item = customSlidePaneButtonItem(*sliding);
    ASSERT_TRUE(item->type().image);
    EXPECT_EQ(item->type().image->name(), "ic_slidingPane");
    EXPECT_EQ(item->type().kind, CustomBarButtonType::Kind::image);
    EXPECT_EQ(item->style(), UIKit::UIBarButtonItemStyle::done);
    // Converts to the view controller base first and to void* second, because the item holds the
    // address of that base. Going straight to void* would compare the address of the whole object,
    // which could differ.
    EXPECT_EQ(item->target().get(), static_cast<void*>(static_cast<UIKit::UIViewController*>(sliding.get())));
    item->getBarButtonItem()->tap();
    EXPECT_EQ(sliding->slides, 1);

    // A screen that does not answer it: nothing happens.
    auto plain = std::make_shared<UIKit::UIViewController>();
    // This screen does not implement BarButtonHandlingProtocol, yet the action is still sent to
    // it.
    customSlidePaneButtonItem(*plain)->sendAction();
    // The button does not keep its screen.
    std::weak_ptr<SlidingScreen> weak = sliding;
    sliding.reset();
    EXPECT_TRUE(weak.expired());
    // The item outlives its screen here, and sending must find no target and return.
    item->sendAction();
}

// Builds a chain in which root presents screen and screen presents top. After pump() alone, top
// must already be gone while screen is still on its way out; advance(1) then completes the
// animation. Checking only the end state would not tell the two dismissals apart.
TEST_F(BarButtonTest, CloseControllerDismissesWhatItPresentsAtOnceThenItselfAnimated) {
    auto root = std::make_shared<UIKit::UIViewController>();
    show(root);
    auto screen = std::make_shared<UIKit::UIViewController>();
    root->present(screen, false);
    settle();
    auto top = std::make_shared<UIKit::UIViewController>();
    screen->present(top, false);
    settle();

    closeController(*screen);
    pump();
    EXPECT_FALSE(top->presentingViewController()) << "the presented screen goes first, without animation";
    EXPECT_EQ(root->presentedViewController(), screen);
    EXPECT_TRUE(screen->isBeingDismissed());
    advance(1);
    EXPECT_FALSE(root->presentedViewController());

    // Nothing presented: the screen alone goes, animated.
    root->present(screen, false);
    settle();
    closeController(*screen);
    pump();
    EXPECT_TRUE(screen->isBeingDismissed());
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

}  // namespace
