// Messages that scripts and workflows return: one alert per message, piled
// in the order given, and the call's promise settled once all are read.

#include "OpenUrlFixture.h"

#include "Alert/AlertMessageProtocol.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace openurltest {
namespace {

// Supplies only what the protocol asks for, the screen to present from. It is held weakly, so
// viewController() gives null when the screen is gone or was never set. No test below sets it, so
// the alerts here must find their place without it.
class MessageRouter final : public plexora::AlertMessageProtocol {
public:
    UIKit::UIViewController* viewController() override { return screen.lock().get(); }
    std::weak_ptr<UIKit::UIViewController> screen;
};

class OpenUrlAlertTest : public OpenUrlFixture {
protected:
    // Follows the presentations up from the root, so the oldest alert comes first and the topmost
    // last. Screens that are not alerts are passed over, and an alert without a message counts as
    // an empty string.
    std::vector<std::string> shownMessages() {
        std::vector<std::string> messages;
        for (auto next = root->presentedViewController(); next; next = next->presentedViewController()) {
            if (auto* alert = dynamic_cast<UIKit::UIAlertController*>(next.get()))
                messages.push_back(alert->message().value_or(""));
        }
        return messages;
    }
    MessageRouter messages;
};

TEST_F(OpenUrlAlertTest, MessagesPileUpInOrderAndTheCallEndsWhenAllAreRead) {
    auto read = messages.showAlerts({"first", "second", "third"}, std::nullopt);
    driver->advance(2);
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"first", "second", "third"}));

    auto later = messages.showAlerts({"fourth"}, std::nullopt);
    driver->advance(2);
    EXPECT_EQ(shownMessages().back(), "fourth") << "a later call shows over whatever is on screen";

    // Alerts are closed from the top down, the reverse of the order they were given in. The loop
    // stops short of "first", so that the earlier call still has one unread alert.
    for (const char* expected : {"fourth", "third", "second"}) {
        auto shown = driver->alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->message, expected);
        ASSERT_TRUE(driver->tapAlertAction("Done"));
        driver->advance(2);
    }
    // Each call waits for its own alerts only: the later one is settled although the earlier one
    // is not.
    EXPECT_TRUE(later.isFulfilled());
    EXPECT_TRUE(read.isPending()) << "one alert of the call is still unread";
    ASSERT_TRUE(driver->tapAlertAction("Done"));
    driver->advance(2);
    ASSERT_TRUE(read.isFulfilled());
    EXPECT_TRUE(read.result()->value());
    EXPECT_TRUE(shownMessages().empty());

    // The promise is checked without advancing the clock, so an empty list has to settle within
    // the call itself.
    auto none = messages.showAlerts({}, std::nullopt);
    EXPECT_TRUE(none.isFulfilled()) << "no message: nothing to read";
}

TEST_F(OpenUrlAlertTest, WithoutAnApplicationMarkupShowsAsPlainTextWithEntitiesDecoded) {
    struct Case {
        const char* name;
        std::function<void()> show;
        std::string shown;
    };
    // The same text goes through both calls. showAlerts turns &amp; into & while showAlert leaves
    // it, and neither removes the <b> tags.
    const std::vector<Case> cases = {
        {"a call without an application decodes entities and keeps tags",
         [this] { messages.showAlerts({"<b>Saved</b> &amp; sent"}, std::nullopt); }, "<b>Saved</b> & sent"},
        {"a single alert shows the message as it stands",
         [this] { messages.showAlert("<b>Saved</b> &amp; sent"); }, "<b>Saved</b> &amp; sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        driver->advance(2);
        auto shown = driver->alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->message, c.shown);
        EXPECT_EQ(shown->actions, std::vector<std::string>{"Done"});
        ASSERT_TRUE(driver->tapAlertAction("Done"));
        driver->advance(2);
    }
}

TEST_F(OpenUrlAlertTest, ASingleAlertTellsWhenItIsRead) {
    bool read = false;
    messages.showAlert("Stock updated", [&read] { read = true; });
    driver->advance(2);
    // Two seconds on screen do not count as read; only the tap does.
    EXPECT_FALSE(read);
    ASSERT_TRUE(driver->tapAlertAction("Done"));
    driver->advance(2);
    EXPECT_TRUE(read);
}

// A second alert raised by the first one's button, or arriving while the
// first slides away after its tap (an answer come at that moment), shows
// once the first has gone and is closed by its own button; alerts after it
// still show.
TEST_F(OpenUrlAlertTest, AnAlertRaisedAsAnotherGoesAwayShowsOnceItHasGone) {
    struct Case {
        const char* name;
        bool raisedByTheButton;
    };
    const Case cases[] = {{"raised by the first one's button", true},
                          {"arriving while it slides away", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.showAlert("first", [&] {
            if (c.raisedByTheButton) messages.showAlert("second");
        });
        driver->advance(2);
        ASSERT_TRUE(driver->tapAlertAction("Done"));
        // The clock has not moved since the tap, so the first alert is still on its way out when
        // this one arrives.
        if (!c.raisedByTheButton) messages.showAlert("second");
        driver->advance(2);
        // The third alert is raised only after the second has closed, which shows that an alert
        // that had to wait does not hold up those after it.
        for (const char* expected : {"second", "third"}) {
            const auto shown = driver->alert();
            ASSERT_TRUE(shown) << expected << " is not shown";
            EXPECT_EQ(shown->message, expected);
            ASSERT_TRUE(driver->tapAlertAction("Done"));
            driver->advance(2);
            EXPECT_TRUE(shownMessages().empty()) << "nothing stays up";
            // Raised at the end of the first pass, so that the second pass finds it on screen.
            if (std::string(expected) == "second") {
                messages.showAlert("third");
                driver->advance(2);
            }
        }
    }
}

}  // namespace
}  // namespace openurltest
