#include "Form/AugmentedReality/ARView/ARSceneHelpers.h"

#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"

#include <algorithm>

namespace plexora {

namespace {
bool allowed(const ARKit::ARAnchor* anchor, ARPlaneAlignments alignments) {
    const auto* plane = dynamic_cast<const ARKit::ARPlaneAnchor*>(anchor);
    if (!plane) return false;
    const unsigned bit = plane->alignment == ARKit::ARPlaneAnchorAlignment::horizontal ? 1u : 2u;
    return (unsigned(alignments) & bit) != 0;
}
}  // namespace

std::optional<ARKit::ARHitTestResult> smartHitTest(ARKit::ARSCNView& view, UIKit::CGPoint point,
                                                   bool infinitePlane, std::optional<SceneKit::SCNVector3>,
                                                   ARPlaneAlignments alignments) {
    for (const auto& hit : view.hitTest(point, ARKit::ARHitTestResultType::existingPlaneUsingGeometry))
        if (allowed(hit.anchor.get(), alignments)) return hit;
    if (infinitePlane)
        for (const auto& hit : view.hitTest(point, ARKit::ARHitTestResultType::existingPlane))
            if (allowed(hit.anchor.get(), alignments)) return hit;
    return std::nullopt;
}

ARCameraPositionTarget getCameraPositionTarget(const SceneKit::SCNNode& node,
                                               const SceneKit::SCNVector3& point) {
    const auto box = node.boundingBox();
    const auto extent = box.extent();
    const float largest = std::max({extent.x, extent.y, extent.z});
    const auto centre = box.min + extent * 0.5F;
    return {centre, (point - centre).normalized() * largest};
}

std::optional<std::pair<SceneKit::SCNHitTestResult, ARTagNode*>> hasAnnotation(
    const std::vector<SceneKit::SCNHitTestResult>& hits) {
    for (const auto& hit : hits)
        if (auto* part = dynamic_cast<ARTagNodeProtocol*>(hit.node.get()))
            if (auto* root = part->rootNode()) return std::make_pair(hit, root);
    return std::nullopt;
}

std::vector<SceneKit::SCNHitTestResult> exceptAnnotationNodes(
    const std::vector<SceneKit::SCNHitTestResult>& hits) {
    std::vector<SceneKit::SCNHitTestResult> kept;
    for (const auto& hit : hits)
        if (!dynamic_cast<ARTagNodeProtocol*>(hit.node.get())) kept.push_back(hit);
    return kept;
}

}  // namespace plexora
