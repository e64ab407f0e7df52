#pragma once
// Process-wide settings of the simulated device that tests set and restore:
// idiom, system version, language direction, text size, appearance, screen,
// permissions, network and the current date, time zone and locale.

#include "UIKit/Geometry.h"
#include "UIKit/UITraitCollection.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace UIKit {

enum class UISemanticContentAttribute { unspecified = 0, playback, spatial, forceLeftToRight, forceRightToLeft };

enum class AuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3, limited = 4 };
enum class PermissionKind { camera, photos, contacts, location, microphone };

// A photo of the simulated photo library, or what the camera captures
// next: its name, encoded bytes, the file the library keeps it in (none:
// the picker hands over the picture alone) and where it was taken.
struct LibraryPhoto {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> filePath;
    std::optional<std::pair<double, double>> location;  // latitude, longitude
    // A movie: the picker hands over its file (filePath) rather than a picture.
    bool movie = false;
};

struct PlatformSettingsValues {
    UIUserInterfaceIdiom idiom = UIUserInterfaceIdiom::phone;
    std::string systemVersion = "16.0";
    std::string systemName = "iOS";
    // What the hardware reports as its machine identifier; a headless run
    // behaves like the simulator.
    std::string machineIdentifier = "x86_64";
    std::string deviceModel = "iPhone";
    std::string deviceName = "iPhone";
    UIUserInterfaceLayoutDirection layoutDirection = UIUserInterfaceLayoutDirection::leftToRight;
    UIContentSizeCategory contentSizeCategory = UIContentSizeCategory::large;
    UIUserInterfaceStyle interfaceStyle = UIUserInterfaceStyle::light;
    double displayScale = 2.0;
    CGSize mainScreenSize{390, 844};
    UIEdgeInsets windowSafeAreaInsets{};
    bool cameraAvailable = true;
    bool forceTouchAvailable = false;
    std::map<PermissionKind, AuthorizationStatus> permissions;
    bool networkAvailable = true;
    // The photo library's photos in the order the picker lists them, and the
    // photo the camera takes.
    std::vector<LibraryPhoto> photoLibrary;
    std::optional<LibraryPhoto> cameraCapture;
    // The movie the camera records when asked for movies alone (none: it
    // records what cameraCapture holds, when that is a movie).
    std::optional<LibraryPhoto> cameraRecording;
    // The audio file the microphone records (none: it records nothing).
    std::optional<std::string> microphoneRecording;
    // The files the document picker offers, by path.
    std::vector<std::string> documentFiles;
    std::string localeIdentifier = "en_US";
    std::string timeZoneIdentifier = "UTC";
    std::string preferredLanguage = "en";
    // The app-wide appearance default for views' semantic content attribute.
    UISemanticContentAttribute appearanceSemanticContentAttribute = UISemanticContentAttribute::unspecified;
};

class PlatformSettings {
public:
    static const PlatformSettingsValues& current();
    // Replaces every value, then tells windows about changed traits.
    static void apply(const PlatformSettingsValues& values);

    static void setIdiom(UIUserInterfaceIdiom idiom);
    static void setSystemVersion(std::string version);
    static void setLayoutDirection(UIUserInterfaceLayoutDirection direction);
    static void setContentSizeCategory(UIContentSizeCategory category);
    static void setInterfaceStyle(UIUserInterfaceStyle style);
    static void setDisplayScale(double scale);
    static void setMainScreenSize(CGSize size);
    static void setWindowSafeAreaInsets(UIEdgeInsets insets);
    static void setCameraAvailable(bool available);
    static void setForceTouchAvailable(bool available);
    static void setPermission(PermissionKind kind, AuthorizationStatus status);
    static AuthorizationStatus permission(PermissionKind kind);
    static void setNetworkAvailable(bool available);
    static void setPhotoLibrary(std::vector<LibraryPhoto> photos);
    static void setCameraCapture(std::optional<LibraryPhoto> photo);
    static void setCameraRecording(std::optional<LibraryPhoto> movie);
    static void setDocumentFiles(std::vector<std::string> paths);
    static void setMicrophoneRecording(std::optional<std::string> path);
    static void setMachineIdentifier(std::string identifier);
    static void setLocaleIdentifier(std::string identifier);
    static void setTimeZoneIdentifier(std::string identifier);
    static void setPreferredLanguage(std::string language);
    // Moves the manual clock's wall time; needs a ManualClock installed.
    static void setCurrentDate(double secondsSince1970);
    static void setAppearanceSemanticContentAttribute(UISemanticContentAttribute attribute);

    // Foundation's locale and time-zone stand-ins register here so that a
    // change of the setting reaches them.
    using Hook = std::function<void(const PlatformSettingsValues&)>;
    static void setLocaleHook(Hook hook);

    // Observers run after each change (the network flag, traits, …).
    using ChangeObserver = std::function<void(const PlatformSettingsValues& old, const PlatformSettingsValues& now)>;
    static int addObserver(ChangeObserver observer);
    static void removeObserver(int token);
};

// Restores every setting as it was when made.
class ScopedPlatformSettings {
public:
    ScopedPlatformSettings();
    explicit ScopedPlatformSettings(const PlatformSettingsValues& values);
    ~ScopedPlatformSettings();
    ScopedPlatformSettings(const ScopedPlatformSettings&) = delete;
    ScopedPlatformSettings& operator=(const ScopedPlatformSettings&) = delete;

private:
    PlatformSettingsValues m_saved;
};

}  // namespace UIKit
