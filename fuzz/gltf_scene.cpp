// A downloaded AR model (glTF text, or binary glb) loaded into a scene, as the AR viewer loads
// the file the core's AR cache keeps. The model's folder holds a buffer file the model may
// name; one beside the folder must never be read.
#include "support/FuzzFiles.h"
#include "support/FuzzTarget.h"

#include "SceneKit/SCNNode.h"
#include "SceneKit/SCNSceneSource.h"

PLX_FUZZ_TARGET(gltf_scene) {
    const auto root = plxfuzz::freshFolder("gltf");
    const auto folder = root / "model";
    std::filesystem::create_directories(folder);
    const bool binary = input.size() >= 4 && input.substr(0, 4) == "glTF";
    const auto file = folder / (binary ? "model.glb" : "model.gltf");
    plxfuzz::writeFile(file, input);
    plxfuzz::writeFile(folder / "buffer.bin", std::string(64, '\0'));
    (void)SceneKit::SCNSceneSource(file.string()).scene();
}
