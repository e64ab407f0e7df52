#pragma once
// Themes, applications and a clean platform for the screen-mixin tests.

#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/PlatformSettings.h"

#include <memory>
#include <string>

namespace plexora::test {

RIRavaRodidirov::ThemeInfo makeTheme(int tag, RIRavaRodidirov::ThemeInfo::Style style = RIRavaRodidirov::ThemeInfo::Style::light,
                                     bool custom = false, std::string brand = "", std::string dark = "",
                                     std::string brandFont = "#ffffff", std::string darkFont = "#ffffff");
RIRavaRodidirov::Application makeApplication(const std::string& linkName);

// Settings, user defaults and the view appearance proxy are restored after
// each test; the system version starts at 16.
class ScreenFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<UIKit::ScopedPlatformSettings> m_settings;
};

}  // namespace plexora::test
