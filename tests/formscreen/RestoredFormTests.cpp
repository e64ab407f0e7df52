// A form that was being filled in when the application ended comes back with
// its entries the next time the shell opens it, once.

#include "FormScreenFixture.h"

#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/StateRestoration/StateRestoration.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Form/Services/FormCoding.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/UserActivity.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScene.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace restoredform {

using namespace formscreen;
using ::testing::Contains;
using ::testing::Not;

class RestoredFormTest : public FormScreenFixture {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        RIRavaRodidirov::FormDecoder().removeFromStore();
    }
    void TearDown() override {
        screen.reset();
        plexora::StateRestoration::shared().setCurrentLiveComponent(nullptr);
        RIRavaRodidirov::FormDecoder().removeFromStore();
        FormScreenFixture::TearDown();
    }
    // The shell opens the form as its live screen.
    void openAsShell() {
        plexora::StateRestoration::shared().setCurrentLiveComponent(
            sampleComponent("field_catalog", "every_field"));
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    // The application goes away with the screen in it.
    void terminate() {
        Foundation::NotificationCenter::defaultCenter().post(
            UIKit::UIApplication::willTerminateNotification());
        screen.reset();
        navigation.reset();
        driver.reset();
        window.reset();
        settle();
    }
    // The tablet shell, already on screen in its scene, pushes the form.
    void pushAsShell() {
        plexora::StateRestoration::shared().setCurrentLiveComponent(
            sampleComponent("field_catalog", "every_field"));
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
        navigation->setViewControllers({UIKit::UIViewController::make()}, false);
        show(navigation);
        auto detail = plexora::ComponentDetail::make("plexora_demo", "field_catalog", "every_field",
                                                     "Every Field", std::nullopt);
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::KQUIService::getViewControllerForForm(*detail, nullptr));
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        settle();
        driver->pump();
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(RestoredFormTest, EntriesMadeBeforeTheApplicationEndedAreBackOnceWhenTheShellOpensTheForm) {
    openAsShell();
    auto typed = driver->typeInto("E-mail", "ann@example.com");
    ASSERT_TRUE(typed) << typed.message();
    ASSERT_TRUE(driver->pressReturn());
    terminate();
    ASSERT_TRUE(RIRavaRodidirov::FormDecoder::storeHoldsForm());

    openAsShell();
    settle();
    driver->pump();
    EXPECT_THAT(texts(), Contains("ann@example.com")) << ::testing::PrintToString(texts());
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    const auto form = presenter->interactor()->form();
    ASSERT_TRUE(form);
    const auto value = form->getField("email")->getValue();
    const auto* email = value.as<RIRavaRodidirov::TextFieldValue>();
    ASSERT_TRUE(email);
    EXPECT_EQ(email->value, "ann@example.com");
    EXPECT_FALSE(RIRavaRodidirov::FormDecoder::storeHoldsForm()) << "saved state is used once";

    terminate();  // nothing typed this time: the fresh form is what is saved
    RIRavaRodidirov::FormDecoder().removeFromStore();
    openAsShell();
    EXPECT_THAT(texts(), Not(Contains("ann@example.com")));
}

TEST_F(RestoredFormTest, OnATabletTheEntriesComeBackFromTheScenesRestorationActivityOnce) {
    useTablet();
    scene = UIKit::UIWindowScene::make();
    auto activity = std::make_shared<Foundation::NSUserActivity>("restoration");
    scene->session()->setStateRestorationActivity(activity);
    pushAsShell();
    auto typed = driver->typeInto("E-mail", "ann@example.com");
    ASSERT_TRUE(typed) << typed.message();
    ASSERT_TRUE(driver->pressReturn());

    // The host saves the scene; the application's end alone saves nothing here.
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name("FormStateRestorationEncode"), activity);
    terminate();
    EXPECT_FALSE(RIRavaRodidirov::FormDecoder::storeHoldsForm());
    ASSERT_TRUE(activity->userInfo() && activity->userInfo()->contains("every_field"));

    pushAsShell();
    settle();
    driver->pump();
    EXPECT_THAT(texts(), Contains("ann@example.com")) << ::testing::PrintToString(texts());
    EXPECT_FALSE(activity->userInfo()->contains("every_field")) << "saved state is used once";

    terminate();
    pushAsShell();
    EXPECT_THAT(texts(), Not(Contains("ann@example.com")));
}

}  // namespace restoredform
