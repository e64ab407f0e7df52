#pragma once
// A user activity: what a screen was doing, with the state needed to come
// back to it. Held by shared_ptr (becomeCurrent needs a shared owner).

#include "Foundation/PropertyListValue.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Foundation {

class NSUserActivity;

class NSUserActivityDelegate {
public:
    virtual ~NSUserActivityDelegate();
    // Called before the activity's state is saved when needsSave is set, so
    // the delegate can bring userInfo up to date.
    virtual void userActivityWillSave(NSUserActivity& activity);
    virtual void userActivityWasContinued(NSUserActivity& activity);
};

class NSUserActivity : public std::enable_shared_from_this<NSUserActivity> {
public:
    using Dictionary = PropertyListValue::Dictionary;

    explicit NSUserActivity(std::string activityType);
    ~NSUserActivity();
    NSUserActivity(const NSUserActivity&) = delete;
    NSUserActivity& operator=(const NSUserActivity&) = delete;

    const std::string& activityType() const { return m_activityType; }
    std::string title() const;
    void setTitle(std::string title);

    // Absent until set; an absent dictionary differs from an empty one.
    std::optional<Dictionary> userInfo() const;
    void setUserInfo(std::optional<Dictionary> userInfo);
    // Merges the entries in, making the dictionary when absent.
    void addUserInfoEntries(const Dictionary& entries);

    bool needsSave() const;
    void setNeedsSave(bool needsSave);
    // What the platform does before it stores the activity: asks the delegate
    // when needsSave is set, then clears needsSave.
    void saveIfNeeded();

    std::weak_ptr<NSUserActivityDelegate> delegate() const;
    void setDelegate(std::weak_ptr<NSUserActivityDelegate> delegate);

    // The current activity is the last one made current and not since
    // resigned or invalidated.
    void becomeCurrent();
    void resignCurrent();
    void invalidate();
    bool isValid() const;
    static std::shared_ptr<NSUserActivity> current();

private:
    mutable std::mutex m_mutex;
    std::string m_activityType;
    std::string m_title;
    std::optional<Dictionary> m_userInfo;
    bool m_needsSave = false;
    bool m_valid = true;
    std::weak_ptr<NSUserActivityDelegate> m_delegate;
};

}  // namespace Foundation
