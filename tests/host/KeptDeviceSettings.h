#pragma once
// The device a test's scripts set (its idiom, language, reading direction),
// given back as it was when the test ends, so the next test starts on the
// process's own device.

#include "UIKit/PlatformSettings.h"

namespace hosttests {

struct KeptDeviceSettings {
    UIKit::PlatformSettingsValues saved = UIKit::PlatformSettings::current();
    ~KeptDeviceSettings() { UIKit::PlatformSettings::apply(saved); }
};

}  // namespace hosttests
