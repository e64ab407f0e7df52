/*
 * Loads a glTF scene file into a tree of nodes whose geometries carry bounds but no vertices. The
 * path is resolved first, and its folder becomes the limit for further files the loader asks for
 * through the callbacks. The parsed model then goes to a builder that copies nodes recursively
 * under the scene's root, with limits on count, depth and cycles. Failures along the way, thrown
 * exceptions included, come back as an error value with a readable text.
 */
#include "SceneKit/SCNSceneSource.h"

#include "SceneKit/SCNNode.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <vector>

namespace SceneKit {

namespace {

class SceneLoadError final : public Base::ErrorBase {
public:
    explicit SceneLoadError(std::string text) : m_text(std::move(text)) {}
    std::string localizedDescription() const override { return m_text; }

private:
    std::string m_text;
};

// Expects a unit quaternion, as lengths are not corrected here. Each assignment is the image of
// one axis: (0, 0, 0.7071, 0.7071) is a quarter turn about z, and its first column comes out as
// (0, 1, 0).
SCNMatrix4 quaternionMatrix(double x, double y, double z, double w) {
    SCNMatrix4 r;
    const auto fx = float(x), fy = float(y), fz = float(z), fw = float(w);
    r.m[0] = {1 - 2 * (fy * fy + fz * fz), 2 * (fx * fy + fz * fw), 2 * (fx * fz - fy * fw), 0};
    r.m[1] = {2 * (fx * fy - fz * fw), 1 - 2 * (fx * fx + fz * fz), 2 * (fy * fz + fx * fw), 0};
    r.m[2] = {2 * (fx * fz + fy * fw), 2 * (fy * fz - fx * fw), 1 - 2 * (fx * fx + fy * fy), 0};
    return r;
}

// Takes the minimum and maximum the file declares for the positions instead of reading vertices.
// Primitives without a usable range are skipped, and the result is empty when none has one.
std::optional<SCNBoundingBox> meshBounds(const tinygltf::Model& model, const tinygltf::Mesh& mesh) {
    std::optional<SCNBoundingBox> box;
    for (const auto& primitive : mesh.primitives) {
        auto found = primitive.attributes.find("POSITION");
        // The index comes from the file; the sign is tested before the cast, which would turn -1
        // into a huge number.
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

// A file's nodes form a tree; a node listed as the child of several, or of
// itself, would be copied once per path through it.
constexpr std::size_t kNodeBudget = 100'000;

// One builder serves a whole scene: the node count runs on across all roots, while the path marks
// cover just the nodes between a root and the one being added. It refers to the model without
// owning it, so the model must outlive it.
class SceneBuilder {
public:
    explicit SceneBuilder(const tinygltf::Model& model) : m_model(model), m_onPath(model.nodes.size()) {}

    // Empty when the node and everything below it fit the budget.
    std::string add(SCNNode& parent, int index, int depth) {
        // Counted before anything else, so entries skipped below use up the budget too. Sharing
        // grows fast: 17 nodes in a chain, each listing the next one twice, would expand to
        // 131,071 nodes.
        if (++m_made > kNodeBudget)
            return "the scene has more than " + std::to_string(kNodeBudget) + " nodes";
        auto node = std::make_shared<SCNNode>();
        parent.addChildNode(node);
        // A bad index, or a level past 64 with roots at 0, leaves an empty node in place and ends
        // that branch without an error. The range test must come before the index is used on
        // m_onPath.
        if (index < 0 || size_t(index) >= m_model.nodes.size() || depth > 64) return {};
        // For 0 → 1 → 0, the third call finds node 0 still marked and refuses the scene.
        if (m_onPath[size_t(index)]) return "the node " + std::to_string(index) + " lies inside itself";
        const auto& source = m_model.nodes[size_t(index)];
        describe(*node, source);
        m_onPath[size_t(index)] = true;
        for (int child : source.children)
            if (auto error = add(*node, child, depth + 1); !error.empty()) return error;
        // Clearing the mark lets another parent list the same node. After an error the marks stay
        // set, which is harmless only because the caller then gives up on the builder.
        m_onPath[size_t(index)] = false;
        return {};
    }

private:
    void describe(SCNNode& node, const tinygltf::Node& source) const {
        node.name = source.name;
        if (source.matrix.size() == 16) {
            SCNMatrix4 m;
            // Both sides store columns one after another, so element 13 lands in m[3][1], the y of
            // the translation.
            for (int i = 0; i < 16; ++i) m.m[size_t(i / 4)][size_t(i % 4)] = float(source.matrix[size_t(i)]);
            node.setTransform(m);
        } else {
            // Parts the file leaves out stay the identity. The products apply scale first, then
            // rotation, then translation, the same order in which SCNNode::transform() rebuilds
            // them.
            SCNMatrix4 m;
            if (source.translation.size() == 3)
                m = SCNMatrix4::translation({float(source.translation[0]), float(source.translation[1]),
                                             float(source.translation[2])});
            if (source.rotation.size() == 4)
                m = m * quaternionMatrix(source.rotation[0], source.rotation[1], source.rotation[2],
                                         source.rotation[3]);
            if (source.scale.size() == 3)
                m = m * SCNMatrix4::scale(
                            {float(source.scale[0]), float(source.scale[1]), float(source.scale[2])});
            node.setTransform(m);
        }
        // A negative mesh index means the node has none. Each node naming a mesh gets a geometry
        // object of its own.
        if (source.mesh >= 0 && size_t(source.mesh) < m_model.meshes.size())
            if (auto bounds = meshBounds(m_model, m_model.meshes[size_t(source.mesh)]))
                node.geometry = std::make_shared<SCNGeometry>(*bounds);
    }

    const tinygltf::Model& m_model;
    std::vector<bool> m_onPath;
    std::size_t m_made = 0;
};

// The files a model names (buffers, images) are read from its own folder
// only, links resolved, never from the working folder or above.
struct ModelFolder {
    // Must be a canonical path, since holds() compares it with canonical paths by their parts
    // alone.
    std::filesystem::path root;

    bool holds(const std::string& file) const {
        std::error_code ec;
        // Resolves links and ".." steps, and fails for a file that doesn't exist, which then
        // counts as not held.
        const auto path = std::filesystem::canonical(file, ec);
        if (ec || !std::filesystem::is_regular_file(path, ec)) return false;
        // With root /m/a, the file /m/a/t/x.bin gives t/x.bin and is accepted; /m/ab/x.bin gives
        // ../ab/x.bin and is refused, where a plain prefix comparison would let it in.
        const auto inside = path.lexically_relative(root);
        return !inside.empty() && *inside.begin() != "..";
    }
    static bool exists(const std::string& file, void* folder) {
        return static_cast<const ModelFolder*>(folder)->holds(file);
    }
    // Returns the name unchanged, so variables or a leading ~ are not expanded.
    static std::string expand(const std::string& file, void*) { return file; }
    static bool read(std::vector<unsigned char>* out, std::string* error, const std::string& file,
                     void* folder) {
        // Checks the folder again here, so reading doesn't depend on exists() having been asked
        // first.
        if (!static_cast<const ModelFolder*>(folder)->holds(file)) {
            if (error) *error += "the file \"" + file + "\" lies outside the model's folder\n";
            return false;
        }
        return tinygltf::ReadWholeFile(out, error, file, nullptr);
    }
    static bool write(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
        if (error) *error += "scenes are not written\n";
        return false;
    }
};

Base::Expected<std::shared_ptr<SCNScene>, Base::Error> failure(std::string text) {
    return Base::makeUnexpected(Base::makeError<SceneLoadError>(std::move(text)));
}

// Only the text is lowered, so the suffix must be given in lower case: "A.GLB" ends with ".glb".
// The length test keeps the backward comparison from running past the start of a shorter text.
bool endsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

SCNSceneSource::SCNSceneSource(std::string path) : m_path(std::move(path)) {}

Base::Expected<std::shared_ptr<SCNScene>, Base::Error> SCNSceneSource::scene() const try {
    std::error_code ec;
    // Resolving the path up front makes the root the folder of the real file, not of a link to it.
    const auto file = std::filesystem::canonical(m_path, ec);
    if (ec) return failure("Unreadable scene: " + ec.message());
    // The loader gets this object's address as user data, so it must stay alive through the load.
    // The scene file itself lies in this folder and passes the same check.
    ModelFolder folder{file.parent_path()};
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(
        {&ModelFolder::exists, &ModelFolder::expand, &ModelFolder::read, &ModelFolder::write, &folder});
    // Textures are not shown: leave images unread.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string error, warning;
    // The format is chosen by the path as given, before links are resolved; all names other than
    // .glb are parsed as JSON text.
    const bool loaded = endsWith(m_path, ".glb") ? loader.LoadBinaryFromFile(&model, &error, &warning, file)
                                                 : loader.LoadASCIIFromFile(&model, &error, &warning, file);
    if (!loaded) return failure(error.empty() ? "Unreadable scene" : error);
    auto scene = std::make_shared<SCNScene>();
    SceneBuilder builder(model);
    std::vector<int> roots;
    // A negative default means the file names none, and the first scene is taken.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (size_t(sceneIndex) < model.scenes.size()) {
        roots = model.scenes[size_t(sceneIndex)].nodes;
    } else {
        for (size_t i = 0; i < model.nodes.size(); ++i) roots.push_back(int(i));
    }
    // The first refusal fails the load, and the partly built tree is released on return.
    for (int index : roots)
        if (auto refused = builder.add(*scene->rootNode(), index, 0); !refused.empty())
            return failure("Unusable scene: " + refused);
    return scene;
} catch (const std::exception& e) {
    // The loader's own faults (memory, malformed numbers) end here, not in the caller.
    return failure(std::string("Unreadable scene: ") + e.what());
}

}  // namespace SceneKit
