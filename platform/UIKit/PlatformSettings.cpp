/*
 * Holds one set of platform values for the whole process and spreads each change to what depends
 * on it. The setters of those values all hand an edit to change(), which compares the values
 * before and after, then updates Foundation, the locale hook, the windows, the notification centre
 * and the observers, in that order. Every step except the observers runs only when the fields it
 * watches differ. The scoped type saves the values and puts them back through the same path, while
 * the current date bypasses it and goes to the manual clock.
 */
#include "UIKit/PlatformSettings.h"

#include "Foundation/Clock.h"
#include "Foundation/Locale.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/TimeZone.h"
#include "UIKit/GeometryGeneration.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIWindow.h"

#include <mutex>
#include <utility>

namespace UIKit {

namespace {

// Tokens start at 1 and only grow, so 0 is never given out, and the map's order is the order in
// which observers were added.
struct SettingsState {
    PlatformSettingsValues values;
    PlatformSettings::Hook localeHook;
    std::map<int, PlatformSettings::ChangeObserver> observers;
    int nextToken = 1;
};

// Built on first use, so static initializers elsewhere may already call in.
SettingsState& settingsState() {
    static SettingsState s;
    return s;
}

// The fields that make windows refresh their traits. A field left out, such as systemVersion,
// still reaches the observers but touches no window; a new value that windows depend on has to be
// added here.
bool traitsDiffer(const PlatformSettingsValues& a, const PlatformSettingsValues& b) {
    return a.idiom != b.idiom || a.layoutDirection != b.layoutDirection ||
           a.contentSizeCategory != b.contentSizeCategory || a.interfaceStyle != b.interfaceStyle ||
           a.displayScale != b.displayScale || !(a.mainScreenSize == b.mainScreenSize) ||
           a.appearanceSemanticContentAttribute != b.appearanceSemanticContentAttribute;
}

// Passes on only what changed, so a new display scale does not overwrite a locale that other code
// gave Foundation directly.
void applyToFoundation(const PlatformSettingsValues& old, const PlatformSettingsValues& now) {
    if (old.localeIdentifier != now.localeIdentifier) Foundation::Locale::setCurrent(Foundation::Locale(now.localeIdentifier));
    if (old.timeZoneIdentifier != now.timeZoneIdentifier) {
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(now.timeZoneIdentifier));
    }
    // The one language replaces the whole preferred list.
    if (old.preferredLanguage != now.preferredLanguage) Foundation::Locale::setPreferredLanguages({now.preferredLanguage});
}

// Both old and now are copies, so a hook or observer that changes a setting itself starts a nested
// round and does not alter what this one compares and reports.
void change(const std::function<void(PlatformSettingsValues&)>& edit) {
    SettingsState& s = settingsState();
    const PlatformSettingsValues old = s.values;
    edit(s.values);
    const PlatformSettingsValues now = s.values;
    // Comes first, so the hook, the windows and the observers already find the new locale, time
    // zone and language in Foundation.
    applyToFoundation(old, now);
    // One call covers all three fields, even when apply() changes them together.
    if (s.localeHook && (old.localeIdentifier != now.localeIdentifier ||
                         old.timeZoneIdentifier != now.timeZoneIdentifier ||
                         old.preferredLanguage != now.preferredLanguage)) {
        s.localeHook(now);
    }
    if (traitsDiffer(old, now)) {
        for (UIWindow* window : UIWindow::allWindows()) {
            // Only a window that exactly filled the old screen follows it: going from 375x667 to
            // 414x896, a 375x667 window becomes 414x896 at the origin, while one 320 wide keeps
            // its frame.
            if (!(old.mainScreenSize == now.mainScreenSize) && window->frame().size == old.mainScreenSize) {
                window->setFrame(CGRect({0, 0}, now.mainScreenSize));
            }
            window->updateTraitsIfNeeded();
            window->setNeedsLayout();
        }
    }
    // Insets are not among the traits, so they have a pass of their own; a change to both goes
    // through the windows twice.
    if (!(old.windowSafeAreaInsets == now.windowSafeAreaInsets)) {
        detail::geometryDidChange();
        for (UIWindow* window : UIWindow::allWindows()) {
            window->safeAreaMayChange();
            window->setNeedsLayout();
        }
    }
    // The category is also a trait, so the windows have been updated by the time the notification
    // goes out.
    if (old.contentSizeCategory != now.contentSizeCategory) {
        Foundation::UserInfo info;
        info.set(UIApplication::contentSizeCategoryNewValueKey(), Foundation::PropertyListValue(rawValue(now.contentSizeCategory)));
        Foundation::NotificationCenter::defaultCenter().post(UIApplication::contentSizeCategoryDidChangeNotification(),
                                                             nullptr, std::move(info));
    }
    // Runs over a copy, so an observer may add or remove observers meanwhile: one removed during
    // the round is still called in it, and one added waits for the next change. They are called
    // even if the edit left every value as it was, so they must compare old and now themselves.
    auto observers = s.observers;
    for (auto& [token, observer] : observers) observer(old, now);
}

}  // namespace

// Refers to the live values, which later changes show through; copy them to keep a snapshot.
const PlatformSettingsValues& PlatformSettings::current() {
    return settingsState().values;
}

// Replaces everything in one edit, so observers are called once and not once for each field.
void PlatformSettings::apply(const PlatformSettingsValues& values) {
    change([&](PlatformSettingsValues& v) { v = values; });
}

void PlatformSettings::setIdiom(UIUserInterfaceIdiom idiom) {
    change([&](auto& v) { v.idiom = idiom; });
}
void PlatformSettings::setSystemVersion(std::string version) {
    // Moving out of the captured argument is fine because change() runs the edit exactly once,
    // before it returns.
    change([&](auto& v) { v.systemVersion = std::move(version); });
}
void PlatformSettings::setLayoutDirection(UIUserInterfaceLayoutDirection direction) {
    change([&](auto& v) { v.layoutDirection = direction; });
}
void PlatformSettings::setContentSizeCategory(UIContentSizeCategory category) {
    change([&](auto& v) { v.contentSizeCategory = category; });
}
void PlatformSettings::setInterfaceStyle(UIUserInterfaceStyle style) {
    change([&](auto& v) { v.interfaceStyle = style; });
}
void PlatformSettings::setDisplayScale(double scale) {
    change([&](auto& v) { v.displayScale = scale; });
}
void PlatformSettings::setMainScreenSize(CGSize size) {
    change([&](auto& v) { v.mainScreenSize = size; });
}
void PlatformSettings::setWindowSafeAreaInsets(UIEdgeInsets insets) {
    change([&](auto& v) { v.windowSafeAreaInsets = insets; });
}
void PlatformSettings::setCameraAvailable(bool available) {
    change([&](auto& v) { v.cameraAvailable = available; });
}
void PlatformSettings::setForceTouchAvailable(bool available) {
    change([&](auto& v) { v.forceTouchAvailable = available; });
}
void PlatformSettings::setPermission(PermissionKind kind, AuthorizationStatus status) {
    // Adds or overwrites this kind alone; the other permissions stay as they are.
    change([&](auto& v) { v.permissions[kind] = status; });
}
AuthorizationStatus PlatformSettings::permission(PermissionKind kind) {
    const auto& p = settingsState().values.permissions;
    // Looked up with find, so that asking about a kind never set adds no entry for it.
    auto it = p.find(kind);
    return it == p.end() ? AuthorizationStatus::notDetermined : it->second;
}
void PlatformSettings::setNetworkAvailable(bool available) {
    change([&](auto& v) { v.networkAvailable = available; });
}
void PlatformSettings::setPhotoLibrary(std::vector<LibraryPhoto> photos) {
    change([&](auto& v) { v.photoLibrary = std::move(photos); });
}
void PlatformSettings::setCameraCapture(std::optional<LibraryPhoto> photo) {
    change([&](auto& v) { v.cameraCapture = std::move(photo); });
}
void PlatformSettings::setCameraRecording(std::optional<LibraryPhoto> movie) {
    change([&](auto& v) { v.cameraRecording = std::move(movie); });
}
void PlatformSettings::setDocumentFiles(std::vector<std::string> paths) {
    change([&](auto& v) { v.documentFiles = std::move(paths); });
}
void PlatformSettings::setMicrophoneRecording(std::optional<std::string> path) {
    change([&](auto& v) { v.microphoneRecording = std::move(path); });
}
void PlatformSettings::setMachineIdentifier(std::string identifier) {
    change([&](auto& v) { v.machineIdentifier = std::move(identifier); });
}
void PlatformSettings::setLocaleIdentifier(std::string identifier) {
    change([&](auto& v) { v.localeIdentifier = std::move(identifier); });
}
void PlatformSettings::setTimeZoneIdentifier(std::string identifier) {
    change([&](auto& v) { v.timeZoneIdentifier = std::move(identifier); });
}
void PlatformSettings::setPreferredLanguage(std::string language) {
    change([&](auto& v) { v.preferredLanguage = std::move(language); });
}
void PlatformSettings::setAppearanceSemanticContentAttribute(UISemanticContentAttribute attribute) {
    change([&](auto& v) { v.appearanceSemanticContentAttribute = attribute; });
}

void PlatformSettings::setCurrentDate(double secondsSince1970) {
    // Without a manual clock the call does nothing. Observers are not told, as no stored value
    // changes.
    if (auto* clock = Foundation::manualClock()) clock->setNow(secondsSince1970);
}

// There is one hook: a new one replaces the last, and an empty one turns it off.
void PlatformSettings::setLocaleHook(Hook hook) {
    settingsState().localeHook = std::move(hook);
}

int PlatformSettings::addObserver(ChangeObserver observer) {
    SettingsState& s = settingsState();
    const int token = s.nextToken++;
    s.observers.emplace(token, std::move(observer));
    return token;
}

// A token that is unknown or already removed is ignored.
void PlatformSettings::removeObserver(int token) {
    settingsState().observers.erase(token);
}

ScopedPlatformSettings::ScopedPlatformSettings() : m_saved(PlatformSettings::current()) {}

// The old values are saved before the new ones are applied; the other way round, the destructor
// would put back the new ones.
ScopedPlatformSettings::ScopedPlatformSettings(const PlatformSettingsValues& values)
    : m_saved(PlatformSettings::current()) {
    PlatformSettings::apply(values);
}

// Puts back the whole set, including fields changed by others during the scope, so nested scopes
// must end in reverse order. Windows and observers hear of it as of any change; the hook, the
// observers and the manual clock are not restored.
ScopedPlatformSettings::~ScopedPlatformSettings() { PlatformSettings::apply(m_saved); }

}  // namespace UIKit
