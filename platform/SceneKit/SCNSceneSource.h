#pragma once
// Loads a glTF 2.0 file (text .gltf or binary .glb) into a scene: one node
// per glTF node with its transform, and for a node with a mesh a geometry
// of the mesh's position bounds. Materials and textures are not read.
// Files the model names are read from the model's own folder only; a node
// inside itself, or a tree past 100,000 nodes once shared children are
// copied, refuses the scene. Every failure is an error, never an exception.

#include "Base/Error.h"
#include "Base/Expected.h"

#include <memory>
#include <string>

namespace SceneKit {

class SCNScene;

class SCNSceneSource {
public:
    explicit SCNSceneSource(std::string path);
    const std::string& path() const { return m_path; }
    Base::Expected<std::shared_ptr<SCNScene>, Base::Error> scene() const;

private:
    std::string m_path;
};

}  // namespace SceneKit
