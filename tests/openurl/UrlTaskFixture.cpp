/*
 * Installs the fixture's report service as the shared one around each test and puts a given screen
 * on a navigation stack that a test driver runs.
 */
#include "openurl/UrlTaskFixture.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/ThemeInfo.h"

namespace urltasks_test {

RR::Component component(const std::string& linkName, RR::ComponentType type, const std::string& displayName) {
    return RR::Component(RR::Application::minimal("acme", "crm", "CRM"), linkName, displayName, type, false,
                         RR::ThemeColor::blue, std::nullopt, std::nullopt, std::nullopt);
}

void UrlTaskTest::SetUp() {
    AppFixture::SetUp();
    RR::KQReportService::setShared(service);
}

void UrlTaskTest::TearDown() {
    // The driver, the stack and the root go before the shared service is cleared, so screens they
    // still hold end while it is installed.
    driver.reset();
    navigation.reset();
    root.reset();
    RR::KQReportService::setShared(nullptr);
    service.reset();
    AppFixture::TearDown();
}

void UrlTaskTest::show(const std::shared_ptr<UIKit::UIViewController>& screen) {
    // Each call replaces the earlier stack and driver, so a test may show several screens in turn.
    root = UIKit::UIViewController::make();
    navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    navigation->pushViewController(screen, false);
    driver->pump();
}

}  // namespace urltasks_test
