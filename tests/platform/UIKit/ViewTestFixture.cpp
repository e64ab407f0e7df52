/*
 * Brackets each test: the base clock comes up first and goes down last, with the settings guard
 * held inside it, and the application is reset while that guard is still in place.
 */
#include "ViewTestFixture.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UIFeedbackGenerator.h"

void ViewTestFixture::SetUp() {
    RuntimeFixture::SetUp();
    m_settings.emplace();
    UIKit::UIView::clearAnimationLog();
    UIKit::UIFeedbackGenerator::clearRecordedHaptics();
}

void ViewTestFixture::TearDown() {
    UIKit::UIApplication::shared().resetForTesting();
    m_settings.reset();
    RuntimeFixture::TearDown();
}

std::shared_ptr<UIKit::UIWindow> ViewTestFixture::makeWindow(UIKit::CGSize size) {
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect({0, 0}, size));
    window->makeKeyAndVisible();
    return window;
}
