// Links the host application receives: over a tab bar they are read against
// the stand-by application, over a stack against the application of its
// screen; an address the device opens itself, with one of the system's
// prefixes, goes to the system without a runner once the person agrees; any
// other address reaches the runner.

#include "openurl/TaskRunFixture.h"

#include "OpenUrl/KQApplication/KQApplication.h"
#include "OpenUrl/OpenUrlTaskBuilders.h"
#include "PluginController/ThemeHandlingProtocol.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UITabBarController.h"

#include <gtest/gtest.h>

namespace urltasks_run_test {
namespace {

using namespace plexora;
using Tag = RR::OpenUrlType::Tag;

class LinkPlatform final : public RR::RIRavaRodidirovDelegate {
public:
    std::string platformBaseURL() const override { return "https://platform.example.com"; }
};

class UniversalLinkTest : public TaskRunTest {
protected:
    void SetUp() override {
        TaskRunTest::SetUp();
        RR::Plexora::configure(m_platform);
        for (Tag kind : {Tag::component, Tag::unclassified}) {
            m_builders.push_back(std::make_unique<OpenUrlTaskBuilders::Scoped>(
                kind,
                [this](const RR::OpenUrlTask& task, OpenUrlManager&, const RR::OptionalEnvironmentInfo&) {
                    ran.push_back(task);
                    return OpenUrlScreenBuild(OpenUrlScreenPromise::value(
                        UIKit::UIViewController::make<UIKit::UIViewController>()));
                }));
        }
    }
    void TearDown() override {
        m_builders.clear();
        RR::Plexora::configure(nullptr);
        TaskRunTest::TearDown();
    }
    void open(const std::string& link) {
        application.handleUniversalUrl(*Foundation::URL::make(link), nullptr);
        driver->advance(5);
    }

    KQApplication application;
    std::vector<RR::OpenUrlTask> ran;

private:
    std::shared_ptr<LinkPlatform> m_platform = std::make_shared<LinkPlatform>();
    std::vector<std::unique_ptr<OpenUrlTaskBuilders::Scoped>> m_builders;
};

TEST_F(UniversalLinkTest, ALinkIsReadAgainstTheApplicationOnShowOrTheStandByOneOverTabs) {
    setParentApplication(*root, RR::Application::minimal("acme", "crm"));
    open("https://platform.example.com#Report:Orders");
    ASSERT_EQ(ran.size(), 1u);
    const auto* info = ran[0].type.as<RR::ComponentInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->appOwner, "acme");
    EXPECT_EQ(info->applinkName, "crm");
    EXPECT_EQ(info->componentLinkName, "Orders");
    EXPECT_EQ(ran[0].windowType, RR::WindowType::newWindow());

    ran.clear();
    root->dismiss(false);
    driver->advance(1);
    auto tabs = UIKit::UIViewController::make<UIKit::UITabBarController>();
    root->present(tabs, false);
    driver->advance(1);
    open("https://platform.example.com#Report:Orders");
    ASSERT_EQ(ran.size(), 1u);
    info = ran[0].type.as<RR::ComponentInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->appOwner, "");
    EXPECT_EQ(info->applinkName, "");
}

// Mail and telephone links leave the app as the open-URL road's do: only
// once the person taps Open on the alert that names the address.
TEST_F(UniversalLinkTest, SystemAddressesTheDeviceOpensSkipTheRunnerAndAskFirst) {
    struct Case {
        const char* link;
        bool deviceOpens;
        const char* answer;  // null: no question, the runner takes the link
    };
    for (const Case& c : {Case{"mailto:sales@example.com", true, "Open"}, Case{"tel:+15550100", true, "Open"},
                          Case{"tel:+15550100", true, "Cancel"}, Case{"tel:+15550100", false, nullptr},
                          Case{"fieldapp://orders/7", true, nullptr}}) {
        SCOPED_TRACE(std::string(c.link) + (c.deviceOpens ? "" : " (device cannot)") +
                     (c.answer ? c.answer : ""));
        ran.clear();
        auto& system = UIKit::UIApplication::shared();
        system.clearOpenedURLs();
        system.setCanOpenURLPredicate([&c](const Foundation::URL&) { return c.deviceOpens; });
        open(c.link);
        if (!c.answer) {
            EXPECT_FALSE(driver->alert());
            ASSERT_EQ(ran.size(), 1u);
            EXPECT_EQ(ran[0].urlString, c.link);
            continue;
        }
        EXPECT_TRUE(ran.empty());
        const auto alert = driver->alert();
        ASSERT_TRUE(alert) << "the person is asked first";
        EXPECT_EQ(alert->title, c.link);
        EXPECT_TRUE(system.openedURLs().empty()) << "nothing opens before the answer";
        ASSERT_TRUE(driver->tapAlertAction(c.answer));
        driver->advance(1);
        if (std::string(c.answer) == "Open") {
            ASSERT_EQ(system.openedURLs().size(), 1u);
            EXPECT_EQ(system.openedURLs()[0].url.absoluteString(), c.link);
        } else {
            EXPECT_TRUE(system.openedURLs().empty());
        }
        EXPECT_FALSE(driver->alert());
    }
    UIKit::UIApplication::shared().setCanOpenURLPredicate(nullptr);
}

// With no screen to ask from, a link the app does not read goes to the
// system only when it is a web address.
TEST_F(UniversalLinkTest, WithoutAScreenOnlyWebAddressesGoToTheSystem) {
    auto& system = UIKit::UIApplication::shared();
    driver->window()->setRootViewController(UIKit::UIViewController::make());
    driver->advance(1);
    for (const char* link : {"https://example.com/guide", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(link);
        system.clearOpenedURLs();
        open(link);
        const bool web = std::string(link).starts_with("https:");
        EXPECT_EQ(system.openedURLs().size(), web ? 1u : 0u);
        EXPECT_TRUE(ran.empty());
    }
}

}  // namespace
}  // namespace urltasks_run_test
