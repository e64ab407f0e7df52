#pragma once
// A host screen of gauges: the library's gauge view for each gauge text of a
// file, two to a row, as a page of gauges shows them.

#include "Base/Expected.h"
#include "UIKit/Forward.h"

#include <filesystem>
#include <memory>
#include <string>

namespace samplehost {

// The screen for a file holding a JSON array of gauge texts (objects); the
// reason when the file cannot be read.
Base::Expected<std::shared_ptr<UIKit::UIViewController>, std::string> makeGaugesScreen(
    const std::filesystem::path& file);

}  // namespace samplehost
