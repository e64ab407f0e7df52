/*
 * Builds themes and applications with short argument lists and gives each test the same platform
 * settings and user defaults to start from.
 */
#include "shared/ThemeTestSupport.h"

#include "Foundation/UserDefaults.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora::test {

RIRavaRodidirov::ThemeInfo makeTheme(int tag, RIRavaRodidirov::ThemeInfo::Style style, bool custom, std::string brand,
                                     std::string dark, std::string brandFont, std::string darkFont) {
    // The tag has to be a raw value that themeColorFromRaw knows, since its result is dereferenced
    // at once.
    return RIRavaRodidirov::ThemeInfo(*RIRavaRodidirov::themeColorFromRaw(tag), style, custom, std::move(brand),
                                      std::move(dark), std::move(brandFont), std::move(darkFont),
                                      RIRavaRodidirov::FontDetails("Lato", "3"));
}

RIRavaRodidirov::Application makeApplication(const std::string& linkName) {
    return RIRavaRodidirov::Application::minimal("owner", linkName);
}

void ScreenFixture::SetUp() {
    RuntimeFixture::SetUp();
    // Created before the changes below, so it can give back the earlier settings.
    m_settings = std::make_unique<UIKit::ScopedPlatformSettings>();
    UIKit::PlatformSettings::setSystemVersion("16.0");
    UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(UIKit::UISemanticContentAttribute::unspecified);
    Foundation::UserDefaults::resetStandardUserDefaults();
}

void ScreenFixture::TearDown() {
    RuntimeFixture::TearDown();
    // The base fixture winds down while the test's settings still apply.
    m_settings.reset();
    Foundation::UserDefaults::resetStandardUserDefaults();
}

}  // namespace plexora::test
