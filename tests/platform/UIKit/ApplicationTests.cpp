/*
 * Checks the services an app shares across its screens: lifecycle notifications, opening URLs,
 * windows in scenes, the pasteboard and haptics. The application, notification center and
 * pasteboard are reached through shared accessors and the haptics through a static log, so what
 * one test leaves there can reach the next. Tests therefore remove their observer, compare counts
 * with a starting value or clear up at the end.
 */
#include "ViewTestFixture.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIFeedbackGenerator.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIPasteboard.h"
#include "UIKit/UIScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UIKit;

namespace {

class ApplicationTest : public ViewTestFixture {};

}  // namespace


TEST_F(ApplicationTest, MovingTheAppPostsItsNotificationsInOrder) {
    auto& app = UIApplication::shared();
    auto& center = Foundation::NotificationCenter::defaultCenter();
    std::vector<std::string> seen;
    // The observer is not tied to one notification, so the prefix check keeps other names out of
    // `seen`; `rfind` from position 0 matches only at the very start.
    auto token = center.addObserver(Foundation::Notification::Name(), nullptr, [&](const Foundation::Notification& n) {
        if (n.name.rawValue.rfind("UIApplication", 0) == 0) seen.push_back(n.name.rawValue);
    });
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), UIApplicationState::background);
    app.enterBackground();  // no second round
    app.enterForeground();
    app.terminate();
    // The callback holds `seen` by reference, so it must be gone before the vector is.
    center.removeObserver(token);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification",
                        "UIApplicationWillEnterForegroundNotification", "UIApplicationDidBecomeActiveNotification",
                        "UIApplicationWillTerminateNotification"}));
    // Terminating posts its notification but leaves the state as `enterForeground()` set it.
    EXPECT_EQ(app.applicationState(), UIApplicationState::active);
}

TEST_F(ApplicationTest, OpenIsRecordedAndAnsweredOnTheNextTurn) {
    auto& app = UIApplication::shared();
    // One predicate decides both the result given to `open` and the answer of `canOpenURL`: here
    // `tel` passes and `https` is refused.
    app.setCanOpenURLPredicate([](const Foundation::URL& url) { return url.scheme() == "tel"; });
    std::vector<bool> results;
    const auto tel = *Foundation::URL::make("tel:+15551234");
    const auto web = *Foundation::URL::make("https://example.com/page");
    app.open(tel, {}, [&](bool ok) { results.push_back(ok); });
    app.open(web, {{"universalLinksOnly", true}}, [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    pump();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // The refused URL is recorded too, along with its options.
    ASSERT_EQ(app.openedURLs().size(), 2u);
    EXPECT_EQ(app.openedURLs()[1].url.absoluteString(), "https://example.com/page");
    EXPECT_TRUE(app.openedURLs()[1].options.at("universalLinksOnly"));
    EXPECT_FALSE(app.canOpenURL(web));
}

TEST_F(ApplicationTest, WindowsJoinScenesAndLeaveThemWhenDestroyed) {
    auto& app = UIApplication::shared();
    auto scene = UIWindowScene::make();
    app.connectScene(scene);
    auto window = std::make_shared<UIWindow>(scene);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(app.keyWindow(), nullptr);
    window->makeKeyAndVisible();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(scene->windows(), std::vector<std::shared_ptr<UIWindow>>{window});
    EXPECT_EQ(app.connectedScenes().front(), scene);

    // This is the last owner: scene and application must not keep the window alive, or it would
    // still be listed below.
    window.reset();
    EXPECT_EQ(app.keyWindow(), nullptr) << "a destroyed window is no longer key";
    EXPECT_TRUE(scene->windows().empty());
}

TEST_F(ApplicationTest, PasteboardReplacesItsContentsAndCountsChanges) {
    auto& board = UIPasteboard::general();
    // The board is shared, so its count may start anywhere; only the difference is checked.
    const long start = board.changeCount();
    board.setStrings({"a", "b"});
    EXPECT_EQ(board.string(), "a");
    EXPECT_EQ(board.strings(), (std::vector<std::string>{"a", "b"}));
    board.setURL(*Foundation::URL::make("https://example.com"));
    EXPECT_FALSE(board.hasStrings()) << "a new item replaces the old ones";
    EXPECT_EQ(board.url()->absoluteString(), "https://example.com");
    board.setImage(UIImage::systemNamed("doc"));
    EXPECT_TRUE(board.hasImages());
    // Three writes make three changes: setting two strings at once counts as one. Clearing comes
    // after this check, so it cannot disturb the count.
    EXPECT_EQ(board.changeCount(), start + 3);
    board.clear();
}

TEST_F(ApplicationTest, HapticsAreRecorded) {
    UINotificationFeedbackGenerator().notificationOccurred(UINotificationFeedbackType::error);
    UIImpactFeedbackGenerator(UIImpactFeedbackStyle::heavy).impactOccurred(0.5);
    UISelectionFeedbackGenerator().selectionChanged();
    // The generators were temporaries, yet their events remain in the static log. Events given no
    // intensity are recorded at 1.0, while the impact keeps its 0.5.
    EXPECT_EQ(UIFeedbackGenerator::recordedHaptics(),
              (std::vector<HapticEvent>{{"notification.error", 1.0}, {"impact.heavy", 0.5}, {"selection", 1.0}}));
}
