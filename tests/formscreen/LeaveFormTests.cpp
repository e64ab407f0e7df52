// Leaving a form asks first only while its entries differ from the ones it
// opened with.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Screen/FormViewController.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

namespace leaveform {

using namespace formscreen;

class LeaveFormTest : public FormScreenFixture {};

TEST_F(LeaveFormTest, LeavingAsksOnlyWhileTheEntriesDifferFromTheOpenedOnes) {
    auto screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    EXPECT_TRUE(screen->allowNavigationPan());

    auto typed = driver->typeInto("E-mail", "ann@example.com");
    ASSERT_TRUE(typed) << typed.message();
    ASSERT_TRUE(driver->pressReturn());
    settle();
    EXPECT_FALSE(screen->allowNavigationPan()) << "no swipe away from a changed form";
    ASSERT_TRUE(tapLeftBarButton());
    advance(1);
    auto asked = driver->alert();
    ASSERT_TRUE(asked) << "a changed form asks before it goes";
    EXPECT_EQ(asked->message, "Your changes will be lost. Do you want to leave?");
    ASSERT_TRUE(driver->tapAlertAction("Cancel")) << ::testing::PrintToString(asked->actions);
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // Emptied again, as it opened: nothing to lose, so it goes at once.
    auto* email = driver->findTextInput("E-mail");
    ASSERT_TRUE(email);
    ASSERT_TRUE(driver->clearText(*email));
    ASSERT_TRUE(driver->pressReturn());
    settle();
    EXPECT_TRUE(screen->allowNavigationPan());
    ASSERT_TRUE(tapLeftBarButton());
    advance(1);
    EXPECT_FALSE(driver->alert());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace leaveform
