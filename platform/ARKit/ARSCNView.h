#pragma once
// The camera picture with a scene over it. Each anchor the session finds
// gets a node under the scene's root, which the delegate hears of (added,
// updated, removed); the point of view follows the session's camera. Hit
// tests against the detected planes answer world points on them.

#include "ARKit/ARSession.h"

#include "SceneKit/Forward.h"
#include "SceneKit/SCNView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ARKit {

class ARSCNView;

class ARSCNViewDelegate {
public:
    virtual ~ARSCNViewDelegate();
    // These arrive on the renderer's side; the stand-in calls them in the
    // session's own call.
    virtual void rendererDidAdd(const std::shared_ptr<SceneKit::SCNNode>& node,
                                const std::shared_ptr<ARAnchor>& anchor);
    virtual void rendererDidUpdate(const std::shared_ptr<SceneKit::SCNNode>& node,
                                   const std::shared_ptr<ARAnchor>& anchor);
    virtual void rendererDidRemove(const std::shared_ptr<SceneKit::SCNNode>& node,
                                   const std::shared_ptr<ARAnchor>& anchor);
};

namespace ARHitTestResultType {
constexpr unsigned featurePoint = 1;
constexpr unsigned estimatedHorizontalPlane = 2;
constexpr unsigned estimatedVerticalPlane = 4;
constexpr unsigned existingPlane = 8;
constexpr unsigned existingPlaneUsingExtent = 16;
constexpr unsigned existingPlaneUsingGeometry = 32;
}  // namespace ARHitTestResultType

struct ARHitTestResult {
    unsigned type = 0;
    float distance = 0;
    SCNMatrix4 worldTransform;
    std::shared_ptr<ARAnchor> anchor;
};

namespace ARSCNDebugOptions {
constexpr unsigned none = 0;
constexpr unsigned showFeaturePoints = 1u << 30;
constexpr unsigned showWorldOrigin = 1u << 31;
}  // namespace ARSCNDebugOptions

class ARSCNView : public SceneKit::SCNView, private ARSessionRenderer {
public:
    ARSCNView();
    ~ARSCNView() override;

    ARSession& session() { return *m_session; }
    std::shared_ptr<ARSCNViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ARSCNViewDelegate> delegate) { m_delegate = std::move(delegate); }
    unsigned debugOptions = ARSCNDebugOptions::none;
    bool automaticallyUpdatesLighting = true;
    // The world height of the floor the camera guesses from its feature
    // points, without a detected plane; none while it sees none.
    std::optional<float> estimatedFloorHeight;

    std::shared_ptr<SceneKit::SCNNode> node(const ARAnchor& anchor) const;
    // Hits on the detected planes, nearest first: `existingPlaneUsingExtent`
    // and `existingPlaneUsingGeometry` within each plane's extent,
    // `existingPlane` on the plane without bounds; then, asked for
    // `estimatedHorizontalPlane`, the floor the feature points suggest.
    std::vector<ARHitTestResult> hitTest(UIKit::CGPoint point, unsigned types);
    using SceneKit::SCNView::hitTest;

    // Without a running session the camera shows no picture: black under the scene.
    void draw(UIKit::CGRect rect) override;
    std::string className() const override { return "ARSCNView"; }

private:
    void sessionAddedAnchor(const std::shared_ptr<ARAnchor>& anchor) override;
    void sessionUpdatedAnchor(const std::shared_ptr<ARAnchor>& anchor) override;
    void sessionRemovedAnchor(const std::shared_ptr<ARAnchor>& anchor) override;
    void sessionMovedCamera(const ARCamera& camera) override;

    std::unique_ptr<ARSession> m_session;
    std::weak_ptr<ARSCNViewDelegate> m_delegate;
    std::map<std::string, std::shared_ptr<SceneKit::SCNNode>> m_anchorNodes;
};

}  // namespace ARKit
