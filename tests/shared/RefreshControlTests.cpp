// Pull-to-refresh: one control and one action however often it is added,
// and an end that always waits for the main queue.

#include "PluginController/RefreshControlProtocol.h"

#include "support/RuntimeFixture.h"

#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIViewController.h"

namespace plexora::testing {
namespace {

class ListScreen : public UIKit::UIViewController, public RefreshControl<ListScreen> {
public:
    std::shared_ptr<UIKit::UIRefreshControl> refreshControl() const override { return control; }
    void setRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> newControl) override {
        control = std::move(newControl);
    }
    void refreshActionSelector() override { ++pulls; }
    void startRefresh() override {}

    std::shared_ptr<UIKit::UIRefreshControl> control;
    int pulls = 0;
};

using RefreshControlTest = RuntimeFixture;

TEST_F(RefreshControlTest, AddingTwiceKeepsOneControlWithOneAction) {
    auto screen = UIKit::UIViewController::make<ListScreen>();
    screen->addRefreshControl();
    auto first = screen->control;
    ASSERT_TRUE(first);
    screen->addRefreshControl();
    EXPECT_EQ(screen->control, first);
    first->simulatePull();
    EXPECT_EQ(screen->pulls, 1);

    screen->removeRefreshControl();
    EXPECT_FALSE(screen->control);

    // The control does not keep its screen alive.
    screen->addRefreshControl();
    auto control = screen->control;
    std::weak_ptr<UIKit::UIViewController> weak = screen;
    screen.reset();
    EXPECT_TRUE(weak.expired());
    control->simulatePull();
}

TEST_F(RefreshControlTest, EndRefreshWaitsForTheMainQueueAndReadsTheControlAgain) {
    auto screen = UIKit::UIViewController::make<ListScreen>();
    screen->addRefreshControl();
    screen->endRefresh();  // not refreshing: nothing queued
    EXPECT_EQ(pump(), 0u);

    screen->control->beginRefreshing();
    screen->endRefresh();
    EXPECT_TRUE(screen->control->isRefreshing()) << "asynchronously, even on the main thread";
    pump();
    EXPECT_FALSE(screen->control->isRefreshing());

    // Removed before the block runs: the block does nothing.
    screen->control->beginRefreshing();
    auto old = screen->control;
    screen->endRefresh();
    screen->removeRefreshControl();
    pump();
    EXPECT_TRUE(old->isRefreshing());
}

}  // namespace
}  // namespace plexora::testing
