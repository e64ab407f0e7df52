#include "SceneKit/SCNSceneSource.h"

#include "SceneKit/SCNNode.h"

#include <tiny_gltf.h>

#include <algorithm>

namespace SceneKit {

namespace {

class SceneLoadError final : public Base::ErrorBase {
public:
    explicit SceneLoadError(std::string text) : m_text(std::move(text)) {}
    std::string localizedDescription() const override { return m_text; }

private:
    std::string m_text;
};

SCNMatrix4 quaternionMatrix(double x, double y, double z, double w) {
    SCNMatrix4 r;
    const auto fx = float(x), fy = float(y), fz = float(z), fw = float(w);
    r.m[0] = {1 - 2 * (fy * fy + fz * fz), 2 * (fx * fy + fz * fw), 2 * (fx * fz - fy * fw), 0};
    r.m[1] = {2 * (fx * fy - fz * fw), 1 - 2 * (fx * fx + fz * fz), 2 * (fy * fz + fx * fw), 0};
    r.m[2] = {2 * (fx * fz + fy * fw), 2 * (fy * fz - fx * fw), 1 - 2 * (fx * fx + fy * fy), 0};
    return r;
}

std::optional<SCNBoundingBox> meshBounds(const tinygltf::Model& model, const tinygltf::Mesh& mesh) {
    std::optional<SCNBoundingBox> box;
    for (const auto& primitive : mesh.primitives) {
        auto found = primitive.attributes.find("POSITION");
        if (found == primitive.attributes.end() || found->second < 0 ||
            size_t(found->second) >= model.accessors.size())
            continue;
        const auto& accessor = model.accessors[size_t(found->second)];
        if (accessor.minValues.size() < 3 || accessor.maxValues.size() < 3) continue;
        const SCNBoundingBox b{
            {float(accessor.minValues[0]), float(accessor.minValues[1]), float(accessor.minValues[2])},
            {float(accessor.maxValues[0]), float(accessor.maxValues[1]), float(accessor.maxValues[2])}};
        box = box ? box->merged(b) : b;
    }
    return box;
}

std::shared_ptr<SCNNode> makeNode(const tinygltf::Model& model, int index, int depth) {
    auto node = std::make_shared<SCNNode>();
    if (index < 0 || size_t(index) >= model.nodes.size() || depth > 64) return node;
    const auto& source = model.nodes[size_t(index)];
    node->name = source.name;
    if (source.matrix.size() == 16) {
        SCNMatrix4 m;
        for (int i = 0; i < 16; ++i) m.m[size_t(i / 4)][size_t(i % 4)] = float(source.matrix[size_t(i)]);
        node->setTransform(m);
    } else {
        SCNMatrix4 m;
        if (source.translation.size() == 3)
            m = SCNMatrix4::translation(
                {float(source.translation[0]), float(source.translation[1]), float(source.translation[2])});
        if (source.rotation.size() == 4)
            m = m * quaternionMatrix(source.rotation[0], source.rotation[1], source.rotation[2],
                                     source.rotation[3]);
        if (source.scale.size() == 3)
            m = m *
                SCNMatrix4::scale({float(source.scale[0]), float(source.scale[1]), float(source.scale[2])});
        node->setTransform(m);
    }
    if (source.mesh >= 0 && size_t(source.mesh) < model.meshes.size())
        if (auto bounds = meshBounds(model, model.meshes[size_t(source.mesh)]))
            node->geometry = std::make_shared<SCNGeometry>(*bounds);
    for (int child : source.children) node->addChildNode(makeNode(model, child, depth + 1));
    return node;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

SCNSceneSource::SCNSceneSource(std::string path) : m_path(std::move(path)) {}

Base::Expected<std::shared_ptr<SCNScene>, Base::Error> SCNSceneSource::scene() const {
    tinygltf::TinyGLTF loader;
    // Textures are not shown: leave images unread.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string error, warning;
    const bool loaded = endsWith(m_path, ".glb") ? loader.LoadBinaryFromFile(&model, &error, &warning, m_path)
                                                 : loader.LoadASCIIFromFile(&model, &error, &warning, m_path);
    if (!loaded)
        return Base::makeUnexpected(
            Base::makeError<SceneLoadError>(error.empty() ? "Unreadable scene" : error));
    auto scene = std::make_shared<SCNScene>();
    int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (size_t(sceneIndex) < model.scenes.size()) {
        for (int index : model.scenes[size_t(sceneIndex)].nodes)
            scene->rootNode()->addChildNode(makeNode(model, index, 0));
    } else {
        for (size_t i = 0; i < model.nodes.size(); ++i)
            scene->rootNode()->addChildNode(makeNode(model, int(i), 0));
    }
    return scene;
}

}  // namespace SceneKit
