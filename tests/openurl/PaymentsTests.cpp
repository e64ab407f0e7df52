// The payment page after a submission: presented in its own navigation
// controller over the form, it settles the form's promise with the first
// report — Cancel or a callback without a query is a cancelled payment, a
// callback with the payment's ids a confirmed one — and every navigation goes
// on, the callback's included. The flow's screens are freed once closed.

#include "openurl/UrlTaskFixture.h"

#include "Form/Payments/PaymentsManager.h"
#include "Form/Payments/PaymentsWebViewController.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "WebKit/FakeWebEngine.h"

#include <gtest/gtest.h>

namespace urltasks_test {
namespace {

using namespace plexora;

class PaymentPlatform final : public RR::RIRavaRodidirovDelegate {
public:
    std::string platformBaseURL() const override { return "https://platform.example.com"; }
};

class PaymentsTest : public UrlTaskTest {
protected:
    void SetUp() override {
        UrlTaskTest::SetUp();
        RR::Plexora::configure(platform);
        form = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(form);
        manager = std::make_unique<PaymentsManager>(
            "https://pay.example.com/hosted/77",
            std::make_shared<RR::Component>(component("orders_form", RR::ComponentType::form)), form);
    }
    void TearDown() override {
        manager.reset();
        form.reset();
        RR::Plexora::configure(nullptr);
        UrlTaskTest::TearDown();
    }
    // Starts the flow; the outcome lands in `settled`.
    void pay() {
        manager->executePaymentsAction().tap(
            [this](const Promises::Promise<PaymentOutcome>::Result& result) { settled = result; });
        driver->advance(1);
    }
    PaymentsWebViewController* paymentScreen() {
        auto navigation =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(form->presentedViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return dynamic_cast<PaymentsWebViewController*>(navigation->viewControllers()[0].get());
    }
    std::optional<WebKit::WKNavigationActionPolicy> navigate(const std::string& url) {
        auto policy =
            WebKit::FakeWebEngine::shared()->lastPage()->navigate(url, WebKit::WKNavigationType::other);
        driver->pump();
        return policy;
    }

    std::shared_ptr<PaymentPlatform> platform = std::make_shared<PaymentPlatform>();
    std::shared_ptr<UIKit::UIViewController> form;
    std::unique_ptr<PaymentsManager> manager;
    std::optional<Promises::Promise<PaymentOutcome>::Result> settled;
};

TEST_F(PaymentsTest, ThePageShowsOverTheFormWithCancelAndItsTitle) {
    pay();
    auto* screen = paymentScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(manager->paymentController, form->presentedViewController());
    EXPECT_EQ(screen->paymentCheckURL(), "https://platform.example.com/acme/crm/paymentCallBack?");
    auto* page = WebKit::FakeWebEngine::shared()->lastPage();
    EXPECT_EQ(page->loadedURLs(), std::vector<std::string>{"https://pay.example.com/hosted/77"});
    page->setEvaluator([](const std::string&) -> Base::Expected<WebKit::JSValue, Base::Error> {
        return WebKit::JSValue::string("Pay for order 1042");
    });
    page->finishLoad(600);
    driver->pump();
    EXPECT_EQ(screen->title(), "Pay for order 1042");
    auto cancel = screen->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->title(), "Cancel");
    EXPECT_FALSE(settled);
}

TEST_F(PaymentsTest, TheFirstReportSettlesTheFormsPromise) {
    const std::string callback = "https://platform.example.com/acme/crm/paymentCallBack?";
    struct Case {
        const char* name;
        std::vector<std::string> visits;  // navigations before the outcome is read
        bool cancels;
        PaymentStatus status;
    };
    const std::vector<Case> cases = {
        {"cancel before any callback",
         {"https://pay.example.com/hosted/77/card"},
         true,
         PaymentStatus::cancelled},
        {"callback without a query", {callback}, false, PaymentStatus::cancelled},
        {"callback with both ids",
         {callback + "sessionId=s1&hostedpage_id=h1"},
         false,
         PaymentStatus::confirmed},
        {"callback with one id", {callback + "sessionId=s1"}, false, PaymentStatus::confirmed},
        {"prefix inside another address",
         {"https://bank.example.com/return?to=" + callback + "sessionId=s1"},
         false,
         PaymentStatus::confirmed},
        {"two callbacks, then cancel", {callback + "sessionId=s1", callback}, true, PaymentStatus::confirmed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settled.reset();
        pay();
        auto* screen = paymentScreen();
        ASSERT_TRUE(screen);
        for (const auto& visit : c.visits)
            EXPECT_EQ(navigate(visit), WebKit::WKNavigationActionPolicy::allow);
        // A callback leaves the page up: only Cancel closes it.
        EXPECT_EQ(paymentScreen(), screen);
        if (c.cancels) {
            ASSERT_TRUE(driver->tapBarButton("Cancel"));
            driver->advance(1);
            EXPECT_FALSE(form->presentedViewController());
        }
        ASSERT_TRUE(settled);
        ASSERT_TRUE(settled->hasValue()) << "a payment's end is an outcome, never an error";
        EXPECT_EQ(settled->value().status, c.status);
        EXPECT_TRUE(settled->value().openURL.empty());
        EXPECT_TRUE(settled->value().alert.empty());
        if (form->presentedViewController()) form->dismiss(false);
        driver->advance(1);
    }
}

TEST_F(PaymentsTest, ClosedOrNeverShownTheFlowLeavesNothingBehind) {
    pay();
    std::weak_ptr<UIKit::UIViewController> navigation = manager->paymentController;
    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    driver->advance(1);
    manager.reset();
    driver->pump();
    EXPECT_TRUE(navigation.expired());
    EXPECT_EQ(WebKit::WKWebView::liveViewCount(), 0);

    // Without the form's screen nothing is shown and the form hears no outcome.
    manager = std::make_unique<PaymentsManager>("https://pay.example.com/hosted/78", nullptr,
                                                std::weak_ptr<UIKit::UIViewController>());
    settled.reset();
    pay();
    EXPECT_FALSE(form->presentedViewController());
    ASSERT_TRUE(settled);
    EXPECT_FALSE(settled->hasValue());
}

// A submission's answer whose payment address is no secure web page shows
// nothing over the form, and the form hears the failure.
TEST_F(PaymentsTest, OnlyASecureWebAddressShowsThePaymentPage) {
    for (const char* address : {"javascript:alert(document.cookie)", "http://pay.example.com/hosted/77",
                                "file:///etc/passwd", "data:text/html,<b>pay</b>", "pay.example.com/77"}) {
        SCOPED_TRACE(address);
        manager = std::make_unique<PaymentsManager>(
            address, std::make_shared<RR::Component>(component("orders_form", RR::ComponentType::form)),
            form);
        settled.reset();
        pay();
        EXPECT_FALSE(form->presentedViewController());
        ASSERT_TRUE(settled);
        EXPECT_FALSE(settled->hasValue());
    }
    auto screen = UIKit::UIViewController::make<PaymentsWebViewController>("javascript:alert(1)", nullptr,
                                                                           [](const auto&) {});
    screen->view();
    EXPECT_TRUE(WebKit::FakeWebEngine::shared()->lastPage()->loadedURLs().empty())
        << "the page itself refuses it";
}

}  // namespace
}  // namespace urltasks_test
