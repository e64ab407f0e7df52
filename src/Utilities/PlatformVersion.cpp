#include "Utilities/PlatformVersion.h"

#include "UIKit/PlatformSettings.h"

#include <cstdlib>

namespace plexora {

bool isSystemVersionAtLeast(int major) {
    const std::string& version = UIKit::PlatformSettings::current().systemVersion;
    return std::atoi(version.c_str()) >= major;
}

}  // namespace plexora
