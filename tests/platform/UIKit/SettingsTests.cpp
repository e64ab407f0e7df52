/*
 * Checks the process-wide platform settings: that a scoped guard puts them back, that device,
 * screen, locale and time zone read from them, and that changes reach observers and notifications.
 * The setters are static and act on shared state, so a value set in one place is seen through
 * every class the tests query. Observers are removed inside the test that added them, since their
 * callbacks write to its local variables.
 */
#include "ViewTestFixture.h"

#include "Foundation/Locale.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/TimeZone.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIScreen.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {
class SettingsTest : public ViewTestFixture {};
}  // namespace

TEST_F(SettingsTest, GuardRestoresEverySetting) {
    // This has to be a copy: it must still hold the old values after the setters below have run.
    const PlatformSettingsValues before = PlatformSettings::current();
    {
        // The inner block ends the guard's life, and its destructor restores the settings before
        // the comparisons that follow.
        ScopedPlatformSettings guard;
        PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
        PlatformSettings::setSystemVersion("12.4");
        PlatformSettings::setLayoutDirection(UIUserInterfaceLayoutDirection::rightToLeft);
        PlatformSettings::setPermission(PermissionKind::camera, AuthorizationStatus::denied);
        PlatformSettings::setNetworkAvailable(false);
        PlatformSettings::setMainScreenSize({1024, 768});
        PlatformSettings::setTimeZoneIdentifier("Asia/Kolkata");
        PlatformSettings::setLocaleIdentifier("ar_SA");
        // The appearance proxy is set through UIView, but its value is one of the platform
        // settings, so the guard covers it too.
        UIView::appearance().setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
        EXPECT_EQ(UIDevice::current().userInterfaceIdiom(), UIUserInterfaceIdiom::pad);
        // The model name follows from the idiom; no setter for it is called.
        EXPECT_EQ(UIDevice::current().model(), "iPad");
        EXPECT_EQ(UIScreen::main().bounds(), CGRect(0, 0, 1024, 768));
        EXPECT_EQ(UITraitCollection::current().horizontalSizeClass, UIUserInterfaceSizeClass::regular);
        EXPECT_EQ(PlatformSettings::permission(PermissionKind::camera), AuthorizationStatus::denied);
        // Camera was the one kind given an answer, so photos still stands at its initial status.
        EXPECT_EQ(PlatformSettings::permission(PermissionKind::photos), AuthorizationStatus::notDetermined);
        EXPECT_EQ(Foundation::TimeZone::current().identifier(), "Asia/Kolkata");
        EXPECT_EQ(Foundation::Locale::current().identifier(), "ar_SA");
    }
    const PlatformSettingsValues& after = PlatformSettings::current();
    EXPECT_EQ(after.idiom, before.idiom);
    EXPECT_EQ(after.systemVersion, before.systemVersion);
    EXPECT_EQ(after.layoutDirection, before.layoutDirection);
    EXPECT_EQ(after.permissions, before.permissions);
    EXPECT_EQ(after.networkAvailable, before.networkAvailable);
    EXPECT_EQ(after.mainScreenSize, before.mainScreenSize);
    EXPECT_EQ(after.appearanceSemanticContentAttribute, before.appearanceSemanticContentAttribute);
    EXPECT_EQ(Foundation::TimeZone::current().identifier(), before.timeZoneIdentifier);
    EXPECT_EQ(Foundation::Locale::current().identifier(), before.localeIdentifier);
}

TEST_F(SettingsTest, SystemVersionComparesNumerically) {
    struct Case {
        const char* version;
        int major, minor;
        bool atLeast;
    };
    // Parts are compared as numbers: 14.10 is at least 14.9 because 10 is more than 9, though as
    // text it would sort lower. A missing minor part counts as 0, so "13" is below 13.1. A higher
    // major part decides alone, as 16.0 against 15.0 shows.
    const Case cases[] = {
        {"13.0", 13, 0, true}, {"12.4.1", 13, 0, false}, {"9.3", 13, 0, false}, {"15", 15, 0, true},
        {"14.10", 14, 9, true}, {"16.0", 15, 0, true},   {"13", 13, 1, false},
    };
    for (const auto& c : cases) {
        PlatformSettings::setSystemVersion(c.version);
        EXPECT_EQ(UIDevice::isSystemVersionAtLeast(c.major, c.minor), c.atLeast)
            << c.version << " vs " << c.major << "." << c.minor;
    }
}

TEST_F(SettingsTest, TextSizeChangePostsTheNotificationAndNewTraits) {
    auto window = makeWindow();
    std::string posted;
    // The handler writes to a local by reference, so the observer is removed before the test ends.
    auto token = Foundation::NotificationCenter::defaultCenter().addObserver(
        UIApplication::contentSizeCategoryDidChangeNotification(), nullptr, [&](const Foundation::Notification& n) {
            if (auto* v = n.value(UIApplication::contentSizeCategoryNewValueKey()); v && v->asString()) posted = *v->asString();
        });
    PlatformSettings::setContentSizeCategory(UIContentSizeCategory::accessibilityLarge);
    Foundation::NotificationCenter::defaultCenter().removeObserver(token);
    // The notification carries the category's string value, not the enum that was set. It has
    // arrived without running the main loop, so the setter posts it directly.
    EXPECT_EQ(posted, "UICTContentSizeCategoryAccessibilityL");
    EXPECT_EQ(window->traitCollection().preferredContentSizeCategory, UIContentSizeCategory::accessibilityLarge);
    EXPECT_TRUE(isAccessibilityCategory(UIApplication::shared().preferredContentSizeCategory()));
}

TEST_F(SettingsTest, ObserversSeeOldAndNewValues) {
    std::vector<std::pair<bool, bool>> changes;
    const int token = PlatformSettings::addObserver([&](const auto& old, const auto& now) {
        changes.emplace_back(old.networkAvailable, now.networkAvailable);
    });
    PlatformSettings::setNetworkAvailable(false);
    PlatformSettings::removeObserver(token);
    PlatformSettings::setNetworkAvailable(true);
    // The one entry is the change from true to false. Setting it back happens after the observer
    // was removed and is not recorded.
    EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{true, false}}));
}
