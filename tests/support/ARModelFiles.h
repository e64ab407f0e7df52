#pragma once
// Model files for the AR screens' tests: a glTF file of one node whose
// mesh has the given bounds, kept in the core's AR cache under a model path.

#include "UIKit/Forward.h"

#include <filesystem>
#include <string>

namespace UIKit {
class TestDriver;
}  // namespace UIKit

namespace artest {

struct Bounds {
    float min[3];
    float max[3];
};

// Writes the file into `folder` and stores it under `modelPath`; answers the file.
std::filesystem::path cacheModel(const std::filesystem::path& folder, const std::string& modelPath,
                                 Bounds bounds);

// The header's done button of a viewer on screen, or null.
UIKit::UIView* arDoneButton(UIKit::TestDriver& driver);

}  // namespace artest
