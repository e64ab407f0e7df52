/*
 * Answers questions about the device by reading PlatformSettings on each call, so nothing but the
 * orientation is stored in the shared instance. Version checks split dotted strings into numbers
 * and compare them place by place; isSystemVersionAtLeast builds a three-part string and goes
 * through the same comparison.
 */
#include "UIKit/UIDevice.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/PlatformSettings.h"

#include <cstdlib>
#include <vector>

namespace UIKit {

namespace {
std::vector<long> parts(const std::string& version) {
    std::vector<long> out;
    size_t i = 0;
    // The bound includes size() so that a trailing dot yields a last empty piece, read as 0: "13."
    // gives {13, 0}. An empty string gives {0}, so the result has at least one number.
    while (i <= version.size()) {
        const size_t dot = version.find('.', i);
        const std::string piece = version.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        out.push_back(std::strtol(piece.c_str(), nullptr, 10));
        if (dot == std::string::npos) break;
        i = dot + 1;
    }
    return out;
}
}  // namespace

UIDevice& UIDevice::current() {
    static UIDevice device;
    return device;
}

UIUserInterfaceIdiom UIDevice::userInterfaceIdiom() const { return PlatformSettings::current().idiom; }
std::string UIDevice::systemName() const { return PlatformSettings::current().systemName; }
std::string UIDevice::systemVersion() const { return PlatformSettings::current().systemVersion; }
std::string UIDevice::model() const {
    const auto& s = PlatformSettings::current();
    // Only the pairing of "iPhone" with the pad idiom is replaced; other model names pass through
    // unchanged.
    if (s.deviceModel == "iPhone" && s.idiom == UIUserInterfaceIdiom::pad) return "iPad";
    return s.deviceModel;
}
std::string UIDevice::name() const { return PlatformSettings::current().deviceName; }
std::string UIDevice::machineIdentifier() const { return PlatformSettings::current().machineIdentifier; }

void UIDevice::setOrientation(UIDeviceOrientation orientation) {
    if (m_orientation == orientation) return;
    // Stored before posting, so observers that read the orientation see the new value.
    m_orientation = orientation;
    static const Foundation::Notification::Name name("UIDeviceOrientationDidChangeNotification");
    Foundation::NotificationCenter::defaultCenter().post(name);
}

int UIDevice::compareVersions(const std::string& a, const std::string& b) {
    auto pa = parts(a), pb = parts(b);
    const size_t n = std::max(pa.size(), pb.size());
    // Padding with zeros makes "13" equal to "13.0.0" and keeps the loop's indexes valid in both
    // lists.
    pa.resize(n, 0);
    pb.resize(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
    }
    return 0;
}

bool UIDevice::isSystemVersionAtLeast(int major, int minor, int patch) {
    const std::string wanted = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    return compareVersions(PlatformSettings::current().systemVersion, wanted) >= 0;
}

}  // namespace UIKit
