/*
 * Checks that a layer made persistent gets its animations back after a stay in the background and
 * goes on from the local time at which it stopped. Most tests call makePersistent, add two endless
 * animations with spin(), and then send the shared application to the background and back, which
 * the helper follows through notifications. Time moves only by advance(), so local times can be
 * compared almost exactly.
 */
#include "AssetsFixture.h"

#include "Extensions/CALayer+Persistence.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIWindow.h"

using namespace plexora;

namespace {

// A spinning ring in a window, as the loading view has it.
class LayerPersistenceTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, {390, 844}));
        window->makeKeyAndVisible();
        ring = UIKit::UIView::make(UIKit::CGRect(100, 100, 40, 40));
        window->addSubview(ring);
    }
    void TearDown() override {
        // The application object is shared between tests, so one that stopped halfway in the
        // background must not leave it there for the next.
        UIKit::UIApplication::shared().enterForeground();
        ring.reset();
        window.reset();
        AssetsFixture::TearDown();
    }

    // Both animations repeat without end, so neither can finish during the 30 seconds in the
    // background. Their keys are what the tests look for afterwards.
    void spin() {
        UIKit::CABasicAnimation rotation("transform.rotation.z");
        rotation.setDuration(1);
        rotation.setRepeatCount(UIKit::HUGE_REPEAT);
        layer().add(rotation, "rotation");
        UIKit::CABasicAnimation pulse("opacity");
        pulse.setDuration(2);
        pulse.setRepeatCount(UIKit::HUGE_REPEAT);
        layer().add(pulse, "pulse");
    }
    // Needs a live ring, so it must not be called once a test has reset it.
    UIKit::CALayer& layer() { return ring->layer(); }

    std::shared_ptr<UIKit::UIWindow> window;
    std::shared_ptr<UIKit::UIView> ring;
};

TEST_F(LayerPersistenceTest, AnimationsComeBackAndResumeWhereTheyStopped) {
    makePersistent(layer());
    spin();
    advance(0.4);
    const double pausedAt = layer().localTime();

    UIKit::UIApplication::shared().enterBackground();
    EXPECT_EQ(layer().speed(), 0);
    EXPECT_TRUE(layer().animationKeys().empty()) << "the platform drops them in the background";
    advance(30);
    UIKit::UIApplication::shared().enterForeground();

    auto keys = layer().animationKeys();
    // Sorted because the order in which the keys come back is not what is being tested.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"pulse", "rotation"}));
    EXPECT_EQ(layer().speed(), 1);
    EXPECT_NEAR(layer().localTime(), pausedAt, 1e-9) << "time in the background does not count";
    advance(0.25);
    EXPECT_NEAR(layer().localTime(), pausedAt + 0.25, 1e-9);
    EXPECT_TRUE(layerPersistentHelper(layer())->persistentAnimations().empty());
}

TEST_F(LayerPersistenceTest, WithoutPersistenceTheAnimationsAreLost) {
    spin();
    UIKit::UIApplication::shared().enterBackground();
    UIKit::UIApplication::shared().enterForeground();
    EXPECT_TRUE(layer().animationKeys().empty());
}

TEST_F(LayerPersistenceTest, PausedLayerStaysPausedAfterComingBack) {
    makePersistent(layer());
    spin();
    advance(0.5);
    // The usual way to pause a layer, and the order counts: at speed 0 the local time is just the
    // offset, so the running time has to be saved first.
    layer().setTimeOffset(layer().localTime());
    layer().setSpeed(0);
    const double pausedAt = layer().localTime();

    UIKit::UIApplication::shared().enterBackground();
    UIKit::UIApplication::shared().enterForeground();
    // The animations return, but the speed stays 0 because the layer was already paused before it
    // went away.
    EXPECT_EQ(layer().animationKeys().size(), 2u);
    EXPECT_EQ(layer().speed(), 0);
    advance(3);
    EXPECT_NEAR(layer().localTime(), pausedAt, 1e-9);
}

TEST_F(LayerPersistenceTest, OneHelperPerLayerThatLeavesWithItsLayer) {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    const auto before = center.observerCount();
    makePersistent(layer());
    auto helper = layerPersistentHelper(layer());
    // The second call must reuse the first helper: the observer count rises by 2 in total, not by
    // 4.
    makePersistent(layer());
    EXPECT_EQ(layerPersistentHelper(layer()), helper);
    EXPECT_EQ(center.observerCount(), before + 2);

    // A helper whose layer is gone ignores both notifications.
    std::weak_ptr<LayerPersistentHelper> weakHelper = helper;
    ring->removeFromSuperview();
    // The superview and the fixture both hold the view, so both must let go before its layer is
    // destroyed. The local helper pointer keeps the helper alive beyond that.
    ring.reset();
    UIKit::UIApplication::shared().enterBackground();
    UIKit::UIApplication::shared().enterForeground();
    ASSERT_FALSE(weakHelper.expired()) << "still held here";
    EXPECT_FALSE(helper->layer());
    EXPECT_TRUE(helper->persistentAnimations().empty());
    helper.reset();
    EXPECT_TRUE(weakHelper.expired());
    EXPECT_EQ(center.observerCount(), before) << "it stops observing when it goes";
}

}  // namespace
