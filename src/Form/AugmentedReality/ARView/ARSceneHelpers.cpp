/*
 * Answers geometric questions for the AR screens from hit tests and bounding boxes, keeping
 * nothing between calls. smartHitTest() goes through its sources in a fixed order, detected planes
 * before the estimated floor, and returns the first hit that qualifies. The two camera functions
 * start from the same centre and largest edge but express the position differently. The last two
 * functions sort one list of scene hits by whether the node belongs to a tag.
 */
#include "Form/AugmentedReality/ARView/ARSceneHelpers.h"

#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"

#include "UIKit/UIDevice.h"

#include <algorithm>
#include <limits>

namespace plexora {

namespace {
// A missing anchor and one that is not a plane are both refused, since the cast gives null for
// each. The bits match ARPlaneAlignments: a vertical plane gives 2, so it passes vertical (2) and
// any (3) but not horizontal (1).
bool allowed(const ARKit::ARAnchor* anchor, ARPlaneAlignments alignments) {
    const auto* plane = dynamic_cast<const ARKit::ARPlaneAnchor*>(anchor);
    if (!plane) return false;
    const unsigned bit = plane->alignment == ARKit::ARPlaneAnchorAlignment::horizontal ? 1u : 2u;
    return (unsigned(alignments) & bit) != 0;
}
}  // namespace

const SceneKit::SCNVector3 SCNVector3One{1, 1, 1};

std::optional<ARKit::ARHitTestResult> smartHitTest(ARKit::ARSCNView& view, UIKit::CGPoint point,
                                                   bool infinitePlane,
                                                   std::optional<SceneKit::SCNVector3> objectPosition,
                                                   ARPlaneAlignments alignments) {
    namespace Type = ARKit::ARHitTestResultType;
    // Before iOS 11.3 hit tests cannot use a plane's geometry, so the first step is skipped and
    // detected planes are reached only through infinitePlane.
    const bool planeGeometry = UIKit::UIDevice::isSystemVersionAtLeast(11, 3);
    const auto first = view.hitTest(point, planeGeometry ? Type::existingPlaneUsingGeometry |
                                                               Type::estimatedHorizontalPlane
                                                         : Type::estimatedHorizontalPlane);
    if (planeGeometry) {
        // Only the nearest geometry hit counts: a plane behind it is hidden.
        const auto geometry = std::find_if(first.begin(), first.end(), [](const auto& hit) {
            return hit.type == Type::existingPlaneUsingGeometry;
        });
        // A nearest plane of the wrong alignment does not end the search; the steps below still
        // get their turn.
        if (geometry != first.end() && allowed(geometry->anchor.get(), alignments)) return *geometry;
    }
    if (infinitePlane)
        for (const auto& hit : view.hitTest(point, Type::existingPlane)) {
            if (!allowed(hit.anchor.get(), alignments)) continue;
            if (!objectPosition) return hit;
            const float plane = hit.worldTransform.translationPart().y, object = objectPosition->y;
            // Both bounds are strict. With the object at 0.50, a plane at 0.46 passes (0.41 < 0.50
            // < 0.51); one at 0.44 fails, as 0.50 is not below 0.49, and the next plane is tried.
            if (plane - 0.05F < object && object < plane + 0.05F) return hit;
        }
    const auto estimated = std::find_if(first.begin(), first.end(), [](const auto& hit) {
        return hit.type == Type::estimatedHorizontalPlane;
    });
    if (estimated != first.end()) return *estimated;
    return std::nullopt;
}

namespace {
float largestEdge(const SceneKit::SCNBoundingBox& box) {
    const auto extent = box.extent();
    return std::max({extent.x, extent.y, extent.z});
}
}  // namespace

ARCameraPositionTarget getCameraPositionTarget(const SceneKit::SCNNode& node,
                                               const SceneKit::SCNVector3& point) {
    const auto box = node.boundingBox();
    const float m = largestEdge(box);
    const auto centre = box.min + box.extent() * 0.5F;
    auto direction = (point - centre).normalized();
    if (direction.length() == 0) direction = SCNVector3One.normalized();
    // The position is an offset from the centre, not a point: a box of 2 by 1 by 4 gives an offset
    // of length 4 whatever the distance of the point.
    return {centre, direction * m};
}

ARCameraPositionTarget getCameraPositionTarget(const SceneKit::SCNNode& node,
                                               const std::optional<RIRavaRodidirov::ARModel>& model) {
    const auto box = node.boundingBox();
    const float m = largestEdge(box);
    const auto centre = box.min + box.extent() * 0.5F;
    if (model && model->details && model->details->cameraPosition) {
        const auto& saved = *model->details->cameraPosition;
        // The saved position is passed on unchanged, so the size of the box plays no part.
        return {centre, {float(saved.x), float(saved.y), float(saved.z)}};
    }
    // Unlike the other overload, this gives a point in the space of the box. A box of 2 by 1 by 4
    // centred on the origin gives (4, 4, 4), about 6.9 from the centre.
    return {centre, centre + SceneKit::SCNVector3{m, m, m}};
}

UIKit::CGSize getNodeScreenSize(const SceneKit::SCNNode& node, SceneKit::SCNView& view) {
    const auto box = node.boundingBox();
    const auto lo = node.convertPosition(box.min, nullptr), hi = node.convertPosition(box.max, nullptr);
    // The limits start inverted, so the first projected point sets all four.
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    for (const float x : {lo.x, hi.x})
        for (const float y : {lo.y, hi.y})
            for (const float z : {lo.z, hi.z}) {
                const auto p = view.projectPoint({x, y, z});
                minX = std::min(minX, double(p.x));
                maxX = std::max(maxX, double(p.x));
                minY = std::min(minY, double(p.y));
                maxY = std::max(maxY, double(p.y));
            }
    return {maxX - minX, maxY - minY};
}

std::optional<std::pair<SceneKit::SCNHitTestResult, ARTagNode*>> hasAnnotation(
    const std::vector<SceneKit::SCNHitTestResult>& hits) {
    // A tag part without a root is passed over and the search goes on. The tag node comes back as
    // a plain pointer that owns nothing, so something else must keep it alive.
    for (const auto& hit : hits)
        if (auto* part = dynamic_cast<ARTagNodeProtocol*>(hit.node.get()))
            if (auto* root = part->rootNode()) return std::make_pair(hit, root);
    return std::nullopt;
}

std::vector<SceneKit::SCNHitTestResult> exceptAnnotationNodes(
    const std::vector<SceneKit::SCNHitTestResult>& hits) {
    std::vector<SceneKit::SCNHitTestResult> kept;
    // A hit without a node is kept, because the cast gives null. A tag part without a root is
    // dropped here and skipped by hasAnnotation(), so it shows up in neither result.
    for (const auto& hit : hits)
        if (!dynamic_cast<ARTagNodeProtocol*>(hit.node.get())) kept.push_back(hit);
    return kept;
}

}  // namespace plexora
