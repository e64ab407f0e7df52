#include "support/ARModelFiles.h"

#include "RIRavaRodidirov/ARCacher.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIView.h"

#include <fstream>
#include <sstream>

namespace artest {

std::filesystem::path cacheModel(const std::filesystem::path& folder, const std::string& modelPath,
                                 Bounds b) {
    std::filesystem::create_directories(folder);
    std::string name = modelPath;
    for (auto& c : name)
        if (c == '/' || c == ':') c = '_';
    const auto file = folder / (name + ".gltf");
    std::ostringstream text;
    text
        << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
        << R"("nodes":[{"mesh":0,"name":"model"}],"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
        << R"("buffers":[{"byteLength":12,"uri":"data:application/octet-stream;base64,AAAAAAAAAAAAAAAA"}],)"
        << R"("bufferViews":[{"buffer":0,"byteLength":12}],)"
        << R"("accessors":[{"bufferView":0,"componentType":5126,"count":1,"type":"VEC3",)"
        << "\"min\":[" << b.min[0] << "," << b.min[1] << "," << b.min[2] << "],\"max\":[" << b.max[0] << ","
        << b.max[1] << "," << b.max[2] << "]}]}";
    std::ofstream(file) << text.str();
    RIRavaRodidirov::ARCacher::shared().store(modelPath, file.string());
    return file;
}

UIKit::UIView* arDoneButton(UIKit::TestDriver& driver) {
    return driver.findView([](const UIKit::UIView& view) {
        // Close, expand and collapse are named too: Done is the one that says so.
        return view.className() == "ARViewButton" && view.accessibilityLabel() == "Done" &&
               !view.isHidden() && view.superview();
    });
}

}  // namespace artest
