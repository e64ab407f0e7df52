#pragma once
// The live camera screen of the AR viewer in plane mode. It looks for
// horizontal surfaces and, on the first one found, puts the model there,
// sized from the camera's distance; one line over the picture says what the
// session needs. Once placed, the model is dragged, turned and scaled by
// touch, and its numbered tags are added, edited, moved and removed.

#include "Form/AugmentedReality/ARView/ARCameraSessionViewController.h"
#include "UIKit/Forward.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ARViewDataSource;

class ARPlaneTrackingViewController final : public ARCameraSessionViewController {
public:
    ARPlaneTrackingViewController(const std::shared_ptr<SceneKit::SCNNode>& node,
                                  std::weak_ptr<ARViewDataSource> dataSource);
    ~ARPlaneTrackingViewController() override;

    std::shared_ptr<SceneKit::SCNNode> modelNode() const { return m_modelNode.lock(); }
    const std::shared_ptr<SceneKit::SCNNode>& originalNode() const { return m_originalNode; }
    const std::map<std::string, std::shared_ptr<SceneKit::SCNNode>>& planes() const { return m_planes; }

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void restartTracking() override;
    std::string className() const override { return "ARPlaneTrackingViewController"; }

    // The renderer's side of the scene view.
    void rendererDidAdd(const std::shared_ptr<SceneKit::SCNNode>& node,
                        const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void rendererDidUpdate(const std::shared_ptr<SceneKit::SCNNode>& node,
                           const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void rendererDidRemove(const std::shared_ptr<SceneKit::SCNNode>& node,
                           const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void sessionInterruptionEnded(ARKit::ARSession& session) override;

    // Dragging the placed model over the planes.
    void handleDrag(UIKit::UIGestureRecognizer& recognizer);

protected:
    std::shared_ptr<SceneKit::SCNNode> placedModel() const override { return m_modelNode.lock(); }
    // Tags hang under the model before it is placed, too.
    std::shared_ptr<SceneKit::SCNNode> tagParent() const override { return m_originalNode; }
    std::string searchingMessageKey() const override { return "ar.session.movetodetectflatsurface"; }
    std::string insufficientFeaturesMessageKey() const override { return "ar.session.insufficientsurfacedetails"; }
    bool followsGestureFromItsStart() const override { return true; }
    void setupGestures() override;

private:
    void insert(const ARKit::ARPlaneAnchor& anchor);
    std::shared_ptr<ARPlaneTrackingViewController> self();

    std::weak_ptr<SceneKit::SCNNode> m_modelNode;
    std::shared_ptr<SceneKit::SCNNode> m_originalNode;
    std::map<std::string, std::shared_ptr<SceneKit::SCNNode>> m_planes;
    std::optional<ARKit::ARHitTestResult> m_lastDragResult;
};

}  // namespace plexora
