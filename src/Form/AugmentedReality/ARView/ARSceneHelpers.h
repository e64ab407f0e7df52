#pragma once
// Hit testing of the AR screens: a point of the camera picture onto a
// detected plane, hits sorted into tag badges and the model itself, where a
// camera stands to frame a node, and the size a node takes on screen.

#include "ARKit/ARSCNView.h"
#include "SceneKit/SCNView.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include <optional>
#include <utility>
#include <vector>

namespace plexora {

class ARTagNode;

enum class ARPlaneAlignments : unsigned char { horizontal = 1, vertical = 2, any = 3 };

// The vector (1, 1, 1).
extern const SceneKit::SCNVector3 SCNVector3One;

// A hit on a plane whose alignment is allowed: the nearest hit on a detected
// plane's own geometry when that plane is allowed; else (with
// `infinitePlane`) the first allowed detected plane without bounds, within
// 5 cm of the object's height when one is given; else the estimated floor.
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
// A point at the centre has no direction: the diagonal (1, 1, 1) stands in.
ARCameraPositionTarget getCameraPositionTarget(const SceneKit::SCNNode& node,
                                               const SceneKit::SCNVector3& point);
// The centre of the box, seen from the model's saved camera position, else
// from the centre moved by the box's largest extent along every axis.
ARCameraPositionTarget getCameraPositionTarget(const SceneKit::SCNNode& node,
                                               const std::optional<RIRavaRodidirov::ARModel>& model);
// The box around the projections of the eight corners of the node's
// bounding box (taken to the world) in the view, in points.
UIKit::CGSize getNodeScreenSize(const SceneKit::SCNNode& node, SceneKit::SCNView& view);

// The first hit on a tag's badge, with its tag node.
std::optional<std::pair<SceneKit::SCNHitTestResult, ARTagNode*>> hasAnnotation(
    const std::vector<SceneKit::SCNHitTestResult>& hits);
// The hits, in order, that are not on a tag's badge.
std::vector<SceneKit::SCNHitTestResult> exceptAnnotationNodes(
    const std::vector<SceneKit::SCNHitTestResult>& hits);

}  // namespace plexora
