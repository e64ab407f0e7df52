#pragma once
// The device as the settings describe it: idiom, system version, model,
// name and orientation.

#include "UIKit/UITraitCollection.h"

#include <string>

namespace UIKit {

enum class UIDeviceOrientation { unknown = 0, portrait, portraitUpsideDown, landscapeLeft, landscapeRight, faceUp, faceDown };

class UIDevice {
public:
    static UIDevice& current();

    UIUserInterfaceIdiom userInterfaceIdiom() const;
    std::string systemName() const;
    std::string systemVersion() const;
    std::string model() const;
    std::string name() const;
    // What the hardware reports (the machine field of uname).
    std::string machineIdentifier() const;
    UIDeviceOrientation orientation() const { return m_orientation; }
    // Posts the orientation-change notification when it changes.
    void setOrientation(UIDeviceOrientation orientation);
    bool isMultitaskingSupported() const { return true; }

    // Compares the dotted system version numerically: "13.0" >= 13, "9.3" < 13.
    static bool isSystemVersionAtLeast(int major, int minor = 0, int patch = 0);
    // -1, 0 or 1 as `a` is below, equal to or above `b` ("13.10" > "13.9").
    static int compareVersions(const std::string& a, const std::string& b);

private:
    UIDevice() = default;
    UIDeviceOrientation m_orientation = UIDeviceOrientation::portrait;
};

}  // namespace UIKit
