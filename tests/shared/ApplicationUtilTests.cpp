/*
 * Checks that an application's language code is read from user defaults under a key made from both
 * of its identifying texts, and only when a string is stored there.
 */
#include "AssetsFixture.h"

#include "SectionList/Utils/ApplicationUtil.h"

#include "Foundation/UserDefaults.h"

#include <gtest/gtest.h>

using namespace plexora;

namespace {

using ApplicationUtilTest = AssetsFixture;

TEST_F(ApplicationUtilTest, LanguageCodeIsTheTextStoredForTheApplication) {
    const auto app = RIRavaRodidirov::Application::minimal("jane", "field_service");
    const auto other = RIRavaRodidirov::Application::minimal("field", "service_jane");
    // The second argument leads in the key, followed by the first and a fixed ending.
    EXPECT_EQ(ApplicationUtil::languageCodeKey(app), "field_service_jane_LanguageCode");
    EXPECT_FALSE(ApplicationUtil::languageCode(app));

    auto& defaults = Foundation::UserDefaults::standard();
    defaults.set("fr", "field_service_jane_LanguageCode");
    EXPECT_EQ(ApplicationUtil::languageCode(app), "fr");

    // An array counts as no language code, even when its one element is a string.
    defaults.set(Foundation::PropertyListValue::Array{"fr"}, "field_service_jane_LanguageCode");
    EXPECT_FALSE(ApplicationUtil::languageCode(app));
    EXPECT_FALSE(ApplicationUtil::languageCode(other));
}

}  // namespace
