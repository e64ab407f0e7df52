/*
 * Checks how an activity keeps its user info, asks its delegate to save, and becomes or stops
 * being the current one. The last test joins these parts: an activity is posted as the object of a
 * notification, and observers write into it or remove what they wrote. Delegate and current
 * activity are both held weakly, so the tests' own shared pointers decide how long they live.
 */
#include "Foundation/UserActivity.h"

#include "Foundation/NotificationCenter.h"

#include <gtest/gtest.h>

using Foundation::Data;
using Foundation::NSUserActivity;
using Foundation::PropertyListValue;
using Dictionary = PropertyListValue::Dictionary;

namespace {

struct SavingDelegate : Foundation::NSUserActivityDelegate {
    int saves = 0;
    void userActivityWillSave(NSUserActivity& activity) override {
        ++saves;
        // The counter goes up first, so the first save stores 1. Writing into the activity lets a
        // test see that changes made during the save are kept.
        activity.addUserInfoEntries(Dictionary{{"saved", saves}});
    }
};

}  // namespace

TEST(NSUserActivity, UserInfoIsAbsentUntilSetAndMerges) {
    NSUserActivity activity("com.example.form");
    EXPECT_EQ(activity.activityType(), "com.example.form");
    EXPECT_FALSE(activity.userInfo().has_value());

    activity.addUserInfoEntries(Dictionary{{"a", 1}, {"b", 2}});
    // Merging replaces b, 2 becoming 3, adds c and leaves a alone.
    activity.addUserInfoEntries(Dictionary{{"b", 3}, {"c", "x"}});
    EXPECT_EQ(activity.userInfo(), (Dictionary{{"a", 1}, {"b", 3}, {"c", "x"}}));
    EXPECT_EQ(activity.userInfo()->keys(), (std::vector<std::string>{"a", "b", "c"}));

    // An empty dictionary still counts as set; only nullopt makes the user info absent again.
    activity.setUserInfo(Dictionary{});
    ASSERT_TRUE(activity.userInfo().has_value());
    EXPECT_TRUE(activity.userInfo()->empty());
    activity.setUserInfo(std::nullopt);
    EXPECT_FALSE(activity.userInfo().has_value());
}

TEST(NSUserActivity, SavingAsksTheDelegateOnlyWhenNeeded) {
    auto activity = std::make_shared<NSUserActivity>("restoration");
    auto delegate = std::make_shared<SavingDelegate>();
    activity->setDelegate(delegate);

    // Nothing has marked the activity as needing a save, so the delegate is not called.
    activity->saveIfNeeded();
    EXPECT_EQ(delegate->saves, 0);
    activity->setNeedsSave(true);
    activity->saveIfNeeded();
    EXPECT_EQ(delegate->saves, 1);
    EXPECT_FALSE(activity->needsSave());
    EXPECT_EQ(activity->userInfo(), (Dictionary{{"saved", 1}}));

    delegate.reset();  // held weakly: a gone delegate is skipped
    activity->setNeedsSave(true);
    // The flag is cleared even though no delegate was there to answer.
    activity->saveIfNeeded();
    EXPECT_FALSE(activity->needsSave());
}

TEST(NSUserActivity, CurrentActivityFollowsBecomeResignAndInvalidate) {
    auto first = std::make_shared<NSUserActivity>("first");
    auto second = std::make_shared<NSUserActivity>("second");
    first->becomeCurrent();
    EXPECT_EQ(NSUserActivity::current(), first);
    second->becomeCurrent();
    EXPECT_EQ(NSUserActivity::current(), second);
    first->resignCurrent();  // not current: no effect
    EXPECT_EQ(NSUserActivity::current(), second);
    // Invalidating the current activity leaves none current; first does not return by itself,
    // although it was current before.
    second->invalidate();
    EXPECT_EQ(NSUserActivity::current(), nullptr);
    EXPECT_FALSE(second->isValid());
    second->becomeCurrent();  // an invalidated activity cannot come back
    EXPECT_EQ(NSUserActivity::current(), nullptr);
    first->becomeCurrent();
    first.reset();  // held weakly as current
    EXPECT_EQ(NSUserActivity::current(), nullptr);
}

TEST(NSUserActivity, SavedStateTravelsAsTheObjectOfANotification) {
    // What a form screen does: the host posts the activity, the observer
    // writes its encoded state under its link name or removes it.
    Foundation::NotificationCenter center;
    const Foundation::Notification::Name encode("FormStateRestorationEncode");
    const Foundation::Notification::Name remove("FormStateRestorationRemoveEncodedData");
    center.addObserver(encode, nullptr, [](const Foundation::Notification& note) {
        auto activity = note.object.as<NSUserActivity>();
        // The cast gives null for an object of another type, such as the string posted below, and
        // that must not be dereferenced.
        if (!activity) return;
        activity->addUserInfoEntries(Dictionary{{"order_form", Data::fromString("encoded form")}});
    });
    center.addObserver(remove, nullptr, [](const Foundation::Notification& note) {
        auto activity = note.object.as<NSUserActivity>();
        if (!activity || !activity->userInfo()) return;
        // This is a copy, so the removal reaches the activity only through setUserInfo.
        auto info = *activity->userInfo();
        info.remove("order_form");
        activity->setUserInfo(info);
    });

    auto activity = std::make_shared<NSUserActivity>("restoration");
    center.post(encode, Foundation::AnyObject::of(std::string("not an activity")));
    // The notification shares ownership of this same activity, so what the observer writes shows
    // up in the local one.
    center.post(encode, Foundation::AnyObject(activity));
    ASSERT_TRUE(activity->userInfo());
    EXPECT_EQ(*(*activity->userInfo()).find("order_form"), PropertyListValue(Data::fromString("encoded form")));
    center.post(remove, Foundation::AnyObject(activity));
    // Removing the sole entry leaves an empty dictionary, not absent user info, because the
    // emptied copy is set back.
    EXPECT_EQ(activity->userInfo(), Dictionary{});
}
