/*
 * Holds the state of an activity behind its own mutex and remembers the current activity in a
 * process-wide weak pointer behind a second one. The two mutexes are never held together, and the
 * getters that lock return copies, so callers work without a lock. becomeCurrent and resignCurrent
 * set and clear that pointer, and invalidate bars the activity from becoming current again.
 */
#include "Foundation/UserActivity.h"

#include "Base/Fatal.h"

namespace Foundation {

namespace {

std::mutex g_currentMutex;
// Weak, so being current does not keep an activity alive.
std::weak_ptr<NSUserActivity> g_current;

}  // namespace

NSUserActivityDelegate::~NSUserActivityDelegate() = default;
void NSUserActivityDelegate::userActivityWillSave(NSUserActivity&) {}
void NSUserActivityDelegate::userActivityWasContinued(NSUserActivity&) {}

NSUserActivity::NSUserActivity(std::string activityType) : m_activityType(std::move(activityType)) {}
NSUserActivity::~NSUserActivity() = default;

std::string NSUserActivity::title() const {
    std::lock_guard lock(m_mutex);
    return m_title;
}

void NSUserActivity::setTitle(std::string title) {
    std::lock_guard lock(m_mutex);
    m_title = std::move(title);
}

std::optional<NSUserActivity::Dictionary> NSUserActivity::userInfo() const {
    std::lock_guard lock(m_mutex);
    return m_userInfo;
}

void NSUserActivity::setUserInfo(std::optional<Dictionary> userInfo) {
    std::lock_guard lock(m_mutex);
    m_userInfo = std::move(userInfo);
}

void NSUserActivity::addUserInfoEntries(const Dictionary& entries) {
    std::lock_guard lock(m_mutex);
    if (!m_userInfo) m_userInfo = Dictionary();
    m_userInfo->merge(entries);
}

bool NSUserActivity::needsSave() const {
    std::lock_guard lock(m_mutex);
    return m_needsSave;
}

void NSUserActivity::setNeedsSave(bool needsSave) {
    std::lock_guard lock(m_mutex);
    m_needsSave = needsSave;
}

void NSUserActivity::saveIfNeeded() {
    std::shared_ptr<NSUserActivityDelegate> delegate;
    {
        std::lock_guard lock(m_mutex);
        if (!m_needsSave) return;
        // The shared_ptr keeps the delegate alive for the whole call; with no delegate left,
        // needsSave is still cleared below.
        delegate = m_delegate.lock();
    }
    // Called unlocked: the delegate writes userInfo back.
    if (delegate) delegate->userActivityWillSave(*this);
    std::lock_guard lock(m_mutex);
    m_needsSave = false;
}

std::weak_ptr<NSUserActivityDelegate> NSUserActivity::delegate() const {
    std::lock_guard lock(m_mutex);
    return m_delegate;
}

void NSUserActivity::setDelegate(std::weak_ptr<NSUserActivityDelegate> delegate) {
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

void NSUserActivity::becomeCurrent() {
    // Null when no shared_ptr owns the activity, for example one on the stack.
    auto self = weak_from_this().lock();
    Base::precondition(self != nullptr, "NSUserActivity::becomeCurrent needs the activity to be held by a shared_ptr");
    {
        std::lock_guard lock(m_mutex);
        if (!m_valid) return;
    }
    std::lock_guard lock(g_currentMutex);
    g_current = self;
}

void NSUserActivity::resignCurrent() {
    std::lock_guard lock(g_currentMutex);
    // Compares first, so that an activity that is no longer current does not clear another one.
    if (g_current.lock().get() == this) g_current.reset();
}

void NSUserActivity::invalidate() {
    {
        std::lock_guard lock(m_mutex);
        m_valid = false;
    }
    // Runs after the block has released m_mutex, keeping the two locks apart.
    resignCurrent();
}

bool NSUserActivity::isValid() const {
    std::lock_guard lock(m_mutex);
    return m_valid;
}

std::shared_ptr<NSUserActivity> NSUserActivity::current() {
    std::lock_guard lock(g_currentMutex);
    // Null when none is current or the last owner has let it go.
    return g_current.lock();
}

}  // namespace Foundation
