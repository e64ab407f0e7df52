/*
 * Turns hardware identifiers into readable model names. The process-wide name is computed on first
 * use from the device's identifier and an environment variable, then passed through the same
 * two-argument function that callers can use directly. Both the lookup table and that name are
 * function-local statics, built once and kept until the process ends.
 */
#include "Extensions/UIDevice+ModelName.h"

#include "UIKit/UIDevice.h"

#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace plexora {

namespace {

// The rows list identifiers by name because one model often has several; the first call turns them
// round into a map from identifier to name. A new device needs only a new row.
const std::unordered_map<std::string, std::string>& deviceNames() {
    static const auto table = [] {
        const std::pair<const char*, std::vector<const char*>> rows[] = {
            {"iPod Touch 5", {"iPod5,1"}},
            {"iPod Touch 6", {"iPod7,1"}},
            {"iPhone 4", {"iPhone3,1", "iPhone3,2", "iPhone3,3"}},
            {"iPhone 4s", {"iPhone4,1"}},
            {"iPhone 5", {"iPhone5,1", "iPhone5,2"}},
            {"iPhone 5c", {"iPhone5,3", "iPhone5,4"}},
            {"iPhone 5s", {"iPhone6,1", "iPhone6,2"}},
            {"iPhone 6", {"iPhone7,2"}},
            {"iPhone 6 Plus", {"iPhone7,1"}},
            {"iPhone 6s", {"iPhone8,1"}},
            {"iPhone 6s Plus", {"iPhone8,2"}},
            {"iPhone 7", {"iPhone9,1", "iPhone9,3"}},
            {"iPhone 7 Plus", {"iPhone9,2", "iPhone9,4"}},
            {"iPhone SE", {"iPhone8,4"}},
            {"iPhone 8", {"iPhone10,1", "iPhone10,4"}},
            {"iPhone 8 Plus", {"iPhone10,2", "iPhone10,5"}},
            {"iPhone X", {"iPhone10,3", "iPhone10,6"}},
            {"iPhone XS", {"iPhone11,2"}},
            {"iPhone XS Max", {"iPhone11,4", "iPhone11,6"}},
            {"iPhone XR", {"iPhone11,8"}},
            {"iPad 2", {"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}},
            {"iPad 3", {"iPad3,1", "iPad3,2", "iPad3,3"}},
            {"iPad 4", {"iPad3,4", "iPad3,5", "iPad3,6"}},
            {"iPad Air", {"iPad4,1", "iPad4,2", "iPad4,3"}},
            {"iPad Air 2", {"iPad5,3", "iPad5,4"}},
            {"iPad 5", {"iPad6,11", "iPad6,12"}},
            {"iPad 6", {"iPad7,5", "iPad7,6"}},
            {"iPad Mini", {"iPad2,5", "iPad2,6", "iPad2,7"}},
            {"iPad Mini 2", {"iPad4,4", "iPad4,5", "iPad4,6"}},
            {"iPad Mini 3", {"iPad4,7", "iPad4,8", "iPad4,9"}},
            {"iPad Mini 4", {"iPad5,1", "iPad5,2"}},
            {"iPad Pro (9.7-inch)", {"iPad6,3", "iPad6,4"}},
            {"iPad Pro (12.9-inch)", {"iPad6,7", "iPad6,8"}},
            {"iPad Pro (12.9-inch) (2nd generation)", {"iPad7,1", "iPad7,2"}},
            {"iPad Pro (10.5-inch)", {"iPad7,3", "iPad7,4"}},
            {"iPad Pro (11-inch)", {"iPad8,1", "iPad8,2", "iPad8,3", "iPad8,4"}},
            {"iPad Pro (12.9-inch) (3rd generation)", {"iPad8,5", "iPad8,6", "iPad8,7", "iPad8,8"}},
            {"Apple TV", {"AppleTV5,3"}},
            {"Apple TV 4K", {"AppleTV6,2"}},
            {"HomePod", {"AudioAccessory1,1"}},
        };
        std::unordered_map<std::string, std::string> map;
        // If an identifier stood in two rows, emplace would keep the name from the earlier one.
        for (const auto& [name, identifiers] : rows)
            for (const char* identifier : identifiers) map.emplace(identifier, name);
        return map;
    }();
    return table;
}

// An identifier without a row is returned unchanged, so the result still tells which hardware it
// was.
std::string lookUp(const std::string& identifier) {
    auto it = deviceNames().find(identifier);
    return it == deviceNames().end() ? identifier : it->second;
}

}  // namespace

std::string modelName(const std::string& identifier, const std::optional<std::string>& simulatorModelIdentifier) {
    // "x86_64" with "iPhone10,3" gives "Simulator iPhone X". With no simulator identifier, "iOS"
    // is looked up, is not in the table and passes through, giving "Simulator iOS". Any other
    // identifier takes the plain lookup, and the second argument is then ignored.
    if (identifier == "i386" || identifier == "x86_64") return "Simulator " + lookUp(simulatorModelIdentifier.value_or("iOS"));
    return lookUp(identifier);
}

const std::string& modelName() {
    // Initialised once, even with several threads calling, so the returned reference stays valid
    // and later changes to the environment are not seen.
    static const std::string name = [] {
        const char* simulated = std::getenv("SIMULATOR_MODEL_IDENTIFIER");
        return modelName(UIKit::UIDevice::current().machineIdentifier(),
                         simulated ? std::optional<std::string>(simulated) : std::nullopt);
    }();
    return name;
}

}  // namespace plexora
