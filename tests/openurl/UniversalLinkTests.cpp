// Links the host application receives: over a tab bar they are read against
// the stand-by application, over a stack against the application of its
// screen; an address the device opens itself, with one of the system's
// prefixes, goes to the system without a runner; any other address reaches
// the runner.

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

TEST_F(UniversalLinkTest, SystemAddressesTheDeviceOpensSkipTheRunner) {
    struct Case {
        const char* link;
        bool deviceOpens;
        bool toSystem;
    };
    for (const Case& c : {Case{"mailto:sales@example.com", true, true}, Case{"tel:+15550100", true, true},
                          Case{"tel:+15550100", false, false}, Case{"fieldapp://orders/7", true, false}}) {
        SCOPED_TRACE(std::string(c.link) + (c.deviceOpens ? "" : " (device cannot)"));
        ran.clear();
        auto& system = UIKit::UIApplication::shared();
        system.clearOpenedURLs();
        system.setCanOpenURLPredicate([&c](const Foundation::URL&) { return c.deviceOpens; });
        open(c.link);
        if (c.toSystem) {
            EXPECT_TRUE(ran.empty());
            ASSERT_EQ(system.openedURLs().size(), 1u);
            EXPECT_EQ(system.openedURLs()[0].url.absoluteString(), c.link);
        } else {
            ASSERT_EQ(ran.size(), 1u);
            EXPECT_EQ(ran[0].urlString, c.link);
        }
    }
    UIKit::UIApplication::shared().setCanOpenURLPredicate(nullptr);
}

}  // namespace
}  // namespace urltasks_run_test
