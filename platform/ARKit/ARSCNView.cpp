/*
 * Mirrors a session's anchors as nodes in a SceneKit scene and answers hit tests against the
 * detected planes. The view owns the session and registers as its renderer, so anchor and camera
 * changes arrive as direct calls that update m_anchorNodes and the scene, tell the view's delegate
 * of anchor changes and ask for a redraw. hitTest reads the session's anchor list instead of the
 * nodes, so it depends on the anchors' transforms and not on what a delegate hangs in the scene.
 */
#include "ARKit/ARSCNView.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"

#include "SceneKit/SCNNode.h"

#include <algorithm>
#include <cmath>

namespace ARKit {

ARSCNViewDelegate::~ARSCNViewDelegate() = default;
void ARSCNViewDelegate::rendererDidAdd(const std::shared_ptr<SceneKit::SCNNode>&,
                                       const std::shared_ptr<ARAnchor>&) {}
void ARSCNViewDelegate::rendererDidUpdate(const std::shared_ptr<SceneKit::SCNNode>&,
                                          const std::shared_ptr<ARAnchor>&) {}
void ARSCNViewDelegate::rendererDidRemove(const std::shared_ptr<SceneKit::SCNNode>&,
                                          const std::shared_ptr<ARAnchor>&) {}

ARSCNView::ARSCNView() : m_session(std::make_unique<ARSession>()) {
    setScene(std::make_shared<SceneKit::SCNScene>());
    auto camera = std::make_shared<SceneKit::SCNNode>();
    camera->camera = std::make_shared<SceneKit::SCNCamera>();
    camera->name = "device camera";
    scene()->rootNode()->addChildNode(camera);
    setPointOfView(camera);
    m_session->setRenderer(this);
}

// The session keeps a plain pointer to this view, so it is cleared while the view is still whole.
ARSCNView::~ARSCNView() {
    m_session->setRenderer(nullptr);
}

// Looks up by identifier, so another anchor object with the same identifier finds the same node.
std::shared_ptr<SceneKit::SCNNode> ARSCNView::node(const ARAnchor& anchor) const {
    auto found = m_anchorNodes.find(anchor.identifier());
    return found == m_anchorNodes.end() ? nullptr : found->second;
}

void ARSCNView::sessionAddedAnchor(const std::shared_ptr<ARAnchor>& anchor) {
    auto node = std::make_shared<SceneKit::SCNNode>();
    node->setTransform(anchor->transform());
    scene()->rootNode()->addChildNode(node);
    m_anchorNodes[anchor->identifier()] = node;
    // The node is already in the scene and the map, so the delegate can add children to it or find
    // it through node().
    if (auto d = delegate()) d->rendererDidAdd(node, anchor);
    setNeedsDisplay();
}

void ARSCNView::sessionUpdatedAnchor(const std::shared_ptr<ARAnchor>& anchor) {
    auto node = this->node(*anchor);
    // An anchor that never got a node here is passed over, and the delegate hears nothing.
    if (!node) return;
    node->setTransform(anchor->transform());
    if (auto d = delegate()) d->rendererDidUpdate(node, anchor);
    setNeedsDisplay();
}

void ARSCNView::sessionRemovedAnchor(const std::shared_ptr<ARAnchor>& anchor) {
    auto found = m_anchorNodes.find(anchor->identifier());
    if (found == m_anchorNodes.end()) return;
    // This copy keeps the node alive once the map entry is gone. During the delegate's call node()
    // already answers null, but the node still hangs in the scene.
    auto node = found->second;
    m_anchorNodes.erase(found);
    if (auto d = delegate()) d->rendererDidRemove(node, anchor);
    node->removeFromParentNode();
    setNeedsDisplay();
}

void ARSCNView::sessionMovedCamera(const ARCamera& camera) {
    // Moves whichever node is the point of view now, which need not be the camera made in the
    // constructor.
    if (auto pov = pointOfView()) pov->setTransform(camera.transform);
    setNeedsDisplay();
}

std::vector<ARHitTestResult> ARSCNView::hitTest(UIKit::CGPoint point, unsigned types) {
    std::vector<ARHitTestResult> hits;
    const auto [origin, direction] = ray(point);
    for (const auto& anchor : m_session->anchors()) {
        auto plane = std::dynamic_pointer_cast<ARPlaneAnchor>(anchor);
        if (!plane) continue;
        const SCNMatrix4 world = plane->transform();
        const SCNMatrix4 inverse = world.inverse();
        // In the plane's own space the plane is y = 0, so the crossing needs one division: o.y = 2
        // and d.y = -0.5 give t = 4. The same t is used on the world ray below.
        const SCNVector3 o = inverse.transformPoint(origin), d = inverse.transformDirection(direction);
        // A ray this close to parallel has no usable crossing, and the division would blow up.
        if (std::fabs(d.y) < 1e-9F) continue;
        const float t = -o.y / d.y;
        // The plane lies behind the ray's start or passes through it.
        if (t <= 0) continue;
        const SCNVector3 local = o + d * t;
        // The extent is a full width around the centre: centre x 1 and extent x 2 cover 0 to 2.
        const bool inside = std::fabs(local.x - plane->center.x) <= plane->extent.x / 2 &&
                            std::fabs(local.z - plane->center.z) <= plane->extent.z / 2;
        unsigned type = 0;
        // Each plane gives at most one hit, with the first matching type in this order. Asked for
        // 8 | 16, a point outside the extent is reported as existingPlane (8).
        if (inside && (types & ARHitTestResultType::existingPlaneUsingGeometry))
            type = ARHitTestResultType::existingPlaneUsingGeometry;
        else if (inside && (types & ARHitTestResultType::existingPlaneUsingExtent))
            type = ARHitTestResultType::existingPlaneUsingExtent;
        else if (types & ARHitTestResultType::existingPlane)
            type = ARHitTestResultType::existingPlane;
        if (!type) continue;
        const SCNVector3 at = origin + direction * t;
        hits.push_back({type, t, SCNMatrix4::translation(at), anchor});
    }
    if ((types & ARHitTestResultType::estimatedHorizontalPlane) && estimatedFloorHeight &&
        std::fabs(direction.y) >= 1e-9F) {
        // The floor is level in world space, so heights are enough: floor -1.5, origin 0 and
        // direction.y -0.5 give t = 3. Its hit carries no anchor.
        const float t = (*estimatedFloorHeight - origin.y) / direction.y;
        if (t > 0)
            hits.push_back({ARHitTestResultType::estimatedHorizontalPlane, t,
                            SCNMatrix4::translation(origin + direction * t), nullptr});
    }
    // Stable, so hits at equal distance keep the order of the anchors, with the guessed floor
    // last.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

void ARSCNView::draw(UIKit::CGRect rect) {
    if (!m_session->isRunning())
        if (auto* context = UIKit::UIGraphicsGetCurrentContext()) {
            // Filled before the base class draws; afterwards it would cover the scene.
            context->setFillColor(UIKit::UIColor::black());
            context->fill(bounds());
        }
    SceneKit::SCNView::draw(rect);
}

}  // namespace ARKit
