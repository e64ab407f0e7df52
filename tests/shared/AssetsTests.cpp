#include "AssetsFixture.h"

#include "Constants/SharedAssets.h"
#include "Constants/UserDefaultKeys.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/UserDefaults.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

#include <gtest/gtest.h>

#include <set>

using namespace plexora;

namespace {

using AssetsTest = AssetsFixture;

TEST_F(AssetsTest, EveryAssetNameIsAColourOrAnImageOfTheCatalogue) {
    std::set<std::string> names;
    for (SharedAssets asset : allSharedAssets()) {
        const std::string& name = rawValue(asset);
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        EXPECT_EQ(sharedAssetsFromRawValue(name), asset);
        const bool colour = UIKit::UIColor::named(name, frameworkBundle()).has_value();
        const bool image = UIKit::UIImage::named(name, frameworkBundle()) != nullptr;
        EXPECT_NE(colour, image) << name;
        if (name.starts_with("clr_")) {
            EXPECT_TRUE(colour) << name;
        }
        if (name.starts_with("ic_") || name.starts_with("img_")) {
            EXPECT_TRUE(image) << name;
        }
    }
    EXPECT_EQ(names.size(), 491u);
    EXPECT_FALSE(sharedAssetsFromRawValue("ic_not_an_asset"));
}

TEST_F(AssetsTest, TemplateImageOnlyForImages) {
    auto checkmark = templateImage(SharedAssets::icCheckmark);
    ASSERT_TRUE(checkmark);
    EXPECT_EQ(checkmark->renderingMode(), UIKit::UIImageRenderingMode::alwaysTemplate);
    EXPECT_EQ(templateImage(SharedAssets::imgBroken)->renderingMode(), UIKit::UIImageRenderingMode::alwaysTemplate);
    EXPECT_FALSE(templateImage(SharedAssets::clrLabel));
}

TEST_F(AssetsTest, UserDefaultKeysByRawValue) {
    const auto& all = allUserDefaultKeys();
    ASSERT_EQ(all.size(), 60u);
    EXPECT_EQ(all.front(), UserDefaultKeys::siriOnBoardLaunch);
    EXPECT_EQ(all.back(), UserDefaultKeys::isRelogined);

    const std::pair<UserDefaultKeys, const char*> renamed[] = {
        {UserDefaultKeys::notificationBadgeCount, "BadgeCount"},
        {UserDefaultKeys::isAppCrashed, "isappcrashed"},
        {UserDefaultKeys::csPlexoraAppTheme, "csPlexoraAppTheme1"},
        {UserDefaultKeys::apnsRegisteredForNewTypes, "is_apns_registered_for_new_notification_types"},
        {UserDefaultKeys::inappratingsnoOfTimePrompted, "inappratings_confirmation_prompt_prompted_time"},
        {UserDefaultKeys::isRelogined, "is_relogin_required"},
        {UserDefaultKeys::deviceToken, "deviceToken"},
        {UserDefaultKeys::mapViewType, "mapViewType"},
    };
    for (auto [key, raw] : renamed) {
        EXPECT_EQ(rawValue(key), raw);
        EXPECT_EQ(userDefaultKeysFromRawValue(raw), key) << raw;
    }
    EXPECT_FALSE(userDefaultKeysFromRawValue("notificationBadgeCount"));  // the case name is not its key
    EXPECT_FALSE(userDefaultKeysFromRawValue("badgecount"));

    std::set<std::string> raws;
    for (UserDefaultKeys key : all) raws.insert(rawValue(key));
    EXPECT_EQ(raws.size(), 60u);
}

TEST_F(AssetsTest, SetValueStoresAndKeepsEmptyTexts) {
    auto& defaults = Foundation::UserDefaults::standard();
    setValue(UserDefaultKeys::deviceToken, "abc");
    EXPECT_EQ(defaults.string("deviceToken"), "abc");
    setValue(UserDefaultKeys::deviceToken, "");
    ASSERT_TRUE(defaults.object("deviceToken"));
    EXPECT_EQ(defaults.string("deviceToken"), "");
    setValue(UserDefaultKeys::isAppCrashed, false);
    ASSERT_TRUE(defaults.object("isappcrashed"));
    EXPECT_TRUE(defaults.object("isappcrashed")->isBool());

    Foundation::UserDefaults::resetStandardUserDefaults();  // as after a relaunch
    EXPECT_EQ(Foundation::UserDefaults::standard().string("deviceToken"), "");
}

}  // namespace
