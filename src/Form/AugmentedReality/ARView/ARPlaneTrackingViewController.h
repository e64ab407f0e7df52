#pragma once
// The live camera screen of the AR viewer in plane mode. It looks for
// horizontal surfaces and, on the first one found, puts the model there,
// sized from the camera's distance; one line over the picture says what the
// session needs. Once placed, the model is dragged, turned and scaled by
// touch, and its numbered tags are added, edited, moved and removed.

#include "Form/AugmentedReality/ARView/ARAddAnnotationController.h"
#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"
#include "UIKit/Forward.h"

#include "ARKit/ARSCNView.h"
#include "ARKit/ARSession.h"
#include "UIKit/UIGestureRecognizer.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ARTagNode;
class ARViewDataSource;

class ARPlaneTrackingViewController final : public ARTrackingViewController,
                                            public ARAddAnnotationControllerDelegate,
                                            public ARBannerProtocol,
                                            public ARKit::ARSCNViewDelegate,
                                            public ARKit::ARSessionDelegate,
                                            public UIKit::UIGestureRecognizerDelegate {
public:
    ARPlaneTrackingViewController(const std::shared_ptr<SceneKit::SCNNode>& node,
                                  std::weak_ptr<ARViewDataSource> dataSource);
    ~ARPlaneTrackingViewController() override;

    ARBanner& arBanner() override;
    ARKit::ARSCNView& arSceneView();
    UIKit::UIImageView& focusImageView();
    UIKit::UILabel& messageLabel();
    std::shared_ptr<SceneKit::SCNNode> modelNode() const { return m_modelNode.lock(); }
    const std::shared_ptr<SceneKit::SCNNode>& originalNode() const { return m_originalNode; }
    const std::vector<std::shared_ptr<ARTagNode>>& nodes() const { return m_nodes; }
    const std::map<std::string, std::shared_ptr<SceneKit::SCNNode>>& planes() const { return m_planes; }
    UIKit::CGFloat scaledTagWidth() const { return m_scaledTagWidth; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void touchesBeganWithEvent() override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    void restartTracking() override;
    std::string className() const override { return "ARPlaneTrackingViewController"; }

    // The renderer's side of the scene view.
    void rendererDidAdd(const std::shared_ptr<SceneKit::SCNNode>& node,
                        const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void rendererDidUpdate(const std::shared_ptr<SceneKit::SCNNode>& node,
                           const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void rendererDidRemove(const std::shared_ptr<SceneKit::SCNNode>& node,
                           const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    // The session's.
    void sessionDidAdd(ARKit::ARSession& session, const ARKit::Anchors& anchors) override;
    void sessionDidRemove(ARKit::ARSession& session, const ARKit::Anchors& anchors) override;
    void sessionCameraDidChangeTrackingState(ARKit::ARSession& session,
                                             const ARKit::ARCamera& camera) override;
    void sessionWasInterrupted(ARKit::ARSession& session) override;
    void sessionInterruptionEnded(ARKit::ARSession& session) override;
    void sessionDidFailWithError(ARKit::ARSession& session, const Base::Error& error) override;

    // Gestures.
    void handleDrag(UIKit::UIGestureRecognizer& recognizer);
    void handleRotation(UIKit::UIGestureRecognizer& recognizer);
    void handlePinch(UIKit::UIGestureRecognizer& recognizer);
    void tapped(UIKit::UIGestureRecognizer& recognizer);
    void longPressed(UIKit::UIGestureRecognizer& recognizer);
    bool shouldRecognizeSimultaneously(UIKit::UIGestureRecognizer& recognizer,
                                       UIKit::UIGestureRecognizer& other) override;

    // The tag manager's changes.
    void addTag(const RIRavaRodidirov::ARTag& tag) override;
    void removeTag(const RIRavaRodidirov::ARTag& tag) override;
    void updateTag(const RIRavaRodidirov::ARTag& tag) override;

    // The editor's.
    void update(const RIRavaRodidirov::ARTag& tag, ARAddAnnotationController& controller) override;
    std::shared_ptr<ARTagNode> addPlaceholder(const RIRavaRodidirov::ARTag& tag,
                                              ARAddAnnotationController& controller) override;
    void didChangeHeight(const RIRavaRodidirov::ARTag& tag, UIKit::CGFloat height,
                         ARAddAnnotationController& controller) override;

private:
    void configureView();
    void setupGestures();
    void setUpTags();
    void setMessage(const std::string& text);
    void updateSessionInfoLabel(const ARKit::ARFrame& frame, const ARKit::ARTrackingState& state);
    void insert(const ARKit::ARPlaneAnchor& anchor);
    void moveAnnotation(const SceneKit::SCNHitTestResult& hit, ARTagNode& tagNode);
    void addAnnotation(const SceneKit::SCNHitTestResult& hit, UIKit::CGPoint screenPoint);
    void editAnnotation(const RIRavaRodidirov::ARTag& tag, UIKit::CGPoint screenPoint);
    void showTapAlert(const RIRavaRodidirov::ARTag& tag, UIKit::CGPoint screenPoint);
    void showAnnotation(const RIRavaRodidirov::ARTag& tag);
    void openEditor(const RIRavaRodidirov::ARTag& tag, bool isNew, UIKit::CGPoint screenPoint);
    SceneKit::SCNVector3 pointOnModel(const SceneKit::SCNHitTestResult& hit) const;
    std::shared_ptr<ARPlaneTrackingViewController> self();

    std::shared_ptr<ARBanner> m_arBanner;
    std::shared_ptr<ARKit::ARSCNView> m_arSceneView;
    std::shared_ptr<UIKit::UIImageView> m_focusImageView;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
    std::weak_ptr<SceneKit::SCNNode> m_modelNode;
    std::shared_ptr<SceneKit::SCNNode> m_originalNode;
    std::vector<std::shared_ptr<ARTagNode>> m_nodes;
    std::map<std::string, std::shared_ptr<SceneKit::SCNNode>> m_planes;
    std::weak_ptr<ARViewDataSource> m_dataSource;
    UIKit::CGFloat m_scaledTagWidth = 35.0;
    std::optional<ARKit::ARHitTestResult> m_lastDragResult;
    std::optional<float> m_startScale;
    std::shared_ptr<ARTagNode> m_longPressedNode;
};

}  // namespace plexora
