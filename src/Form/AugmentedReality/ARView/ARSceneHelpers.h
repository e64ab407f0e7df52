#pragma once
// Hit testing of the AR screens: a point of the camera picture onto a
// detected plane, hits sorted into tag badges and the model itself, and the
// viewing point kept with a tag.

#include "ARKit/ARSCNView.h"
#include "SceneKit/SCNView.h"
#include "UIKit/Forward.h"

#include <optional>
#include <utility>
#include <vector>

namespace plexora {

class ARTagNode;

enum class ARPlaneAlignments : unsigned char { horizontal = 1, vertical = 2, any = 3 };

// A hit on a plane whose alignment is allowed: first on a detected plane's
// own geometry, then (with `infinitePlane`) on a detected plane without
// bounds; none when neither hits.
std::optional<ARKit::ARHitTestResult> smartHitTest(ARKit::ARSCNView& view, UIKit::CGPoint point,
                                                   bool infinitePlane,
                                                   std::optional<SceneKit::SCNVector3> objectPosition,
                                                   ARPlaneAlignments allowedAlignments);

struct ARCameraPositionTarget {
    SceneKit::SCNVector3 target;
    SceneKit::SCNVector3 position;
};
// The centre of the node's bounding box, and the largest extent of that box
// times the unit vector from the centre towards `point` (relative to it).
ARCameraPositionTarget getCameraPositionTarget(const SceneKit::SCNNode& node,
                                               const SceneKit::SCNVector3& point);

// The first hit on a tag's badge, with its tag node.
std::optional<std::pair<SceneKit::SCNHitTestResult, ARTagNode*>> hasAnnotation(
    const std::vector<SceneKit::SCNHitTestResult>& hits);
// The hits, in order, that are not on a tag's badge.
std::vector<SceneKit::SCNHitTestResult> exceptAnnotationNodes(
    const std::vector<SceneKit::SCNHitTestResult>& hits);

}  // namespace plexora
