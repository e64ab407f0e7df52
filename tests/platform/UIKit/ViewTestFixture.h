#pragma once
// Base fixture for UIKit tests: a manual clock (RuntimeFixture), settings
// restored after each test, and a fresh application state.

#include "support/RuntimeFixture.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIWindow.h"

#include <memory>
#include <optional>

class ViewTestFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A key, visible window of the given size.
    std::shared_ptr<UIKit::UIWindow> makeWindow(UIKit::CGSize size = {320, 480});

private:
    std::optional<UIKit::ScopedPlatformSettings> m_settings;
};
