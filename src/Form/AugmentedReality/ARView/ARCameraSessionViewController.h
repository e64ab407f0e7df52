#pragma once
// What the two camera sessions (marker and plane) share: the camera view
// with its focus frame and guidance line, the banner, the session's
// tracking messages, and the model's gestures and tags once a model stands
// in the picture: turn, pinch, tap a tag (its note in read mode, edit or
// remove in write mode), long press to add a tag or drag one over the model.

#include "Form/AugmentedReality/ARView/ARAddAnnotationControllerDelegate.h"
#include "Form/AugmentedReality/ARView/ARTagEditing.h"
#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"
#include "UIKit/Forward.h"

#include "ARKit/ARSCNView.h"
#include "ARKit/ARSession.h"
#include "UIKit/UIGestureRecognizer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ARTagNode;
class ARViewDataSource;

class ARCameraSessionViewController : public ARTrackingViewController,
                                      public ARAddAnnotationControllerDelegate,
                                      public ARBannerProtocol,
                                      public ARKit::ARSCNViewDelegate,
                                      public ARKit::ARSessionDelegate,
                                      public UIKit::UIGestureRecognizerDelegate {
public:
    explicit ARCameraSessionViewController(std::weak_ptr<ARViewDataSource> dataSource);
    ~ARCameraSessionViewController() override;

    ARBanner& arBanner() override;
    ARKit::ARSCNView& arSceneView();
    UIKit::UIImageView& focusImageView();
    UIKit::UILabel& messageLabel();
    std::vector<std::shared_ptr<ARTagNode>> nodes() const { return m_nodes.snapshot(); }
    UIKit::CGFloat scaledTagWidth() const { return m_scaledTagWidth; }

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBeganWithEvent() override;
    void viewWillTransition(UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) override;

    // The session's.
    void sessionDidAdd(ARKit::ARSession& session, const ARKit::Anchors& anchors) override;
    void sessionDidRemove(ARKit::ARSession& session, const ARKit::Anchors& anchors) override;
    void sessionCameraDidChangeTrackingState(ARKit::ARSession& session, const ARKit::ARCamera& camera) override;
    void sessionWasInterrupted(ARKit::ARSession& session) override;
    void sessionDidFailWithError(ARKit::ARSession& session, const Base::Error& error) override;

    // Gestures.
    void tapped(UIKit::UIGestureRecognizer& recognizer);
    void longPressed(UIKit::UIGestureRecognizer& recognizer);
    void handleRotation(UIKit::UIGestureRecognizer& recognizer);
    void handlePinch(UIKit::UIGestureRecognizer& recognizer);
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

protected:
    // The model standing in the picture, which the gestures act on and the
    // tags hang under; none while there is none.
    virtual std::shared_ptr<SceneKit::SCNNode> placedModel() const = 0;
    // Where tag nodes go: the placed model, unless the session keeps its
    // model while none is placed.
    virtual std::shared_ptr<SceneKit::SCNNode> tagParent() const { return placedModel(); }
    // The guidance texts that differ: looking for a plane or for an image.
    virtual std::string searchingMessageKey() const = 0;
    virtual std::string insufficientFeaturesMessageKey() const = 0;
    // Whether a turn or a pinch acts from its first report (the fingers may
    // have moved before the gesture is recognised) rather than only on changes.
    virtual bool followsGestureFromItsStart() const { return false; }
    // Sets the guidance line: shown when there is text, hidden otherwise.
    virtual void setMessage(const std::string& text);

    // Adds the camera view, the focus frame and the guidance line, and the gestures.
    void configureView();
    virtual void setupGestures();
    void updateSessionInfoLabel(const ARKit::ARFrame& frame, const ARKit::ARTrackingState& state);
    void setScaledTagWidth(const SceneKit::SCNNode& model);
    void setUpTags();

    std::weak_ptr<ARViewDataSource> m_dataSource;
    ARTagNodeList m_nodes;

private:
    void showAnnotation(const RIRavaRodidirov::ARTag& tag);
    void showTapAlert(const RIRavaRodidirov::ARTag& tag, UIKit::CGPoint screenPoint);
    void moveAnnotation(const SceneKit::SCNHitTestResult& hit, ARTagNode& tagNode);
    void addAnnotation(const SceneKit::SCNHitTestResult& hit, UIKit::CGPoint screenPoint);
    void editAnnotation(const RIRavaRodidirov::ARTag& tag, UIKit::CGPoint screenPoint);
    // The hit's point in the model's space and the camera a tag there keeps.
    std::pair<SceneKit::SCNVector3, SceneKit::SCNVector3> tagPlace(const SceneKit::SCNHitTestResult& hit,
                                                                   const SceneKit::SCNNode& model) const;
    std::shared_ptr<ARCameraSessionViewController> self();

    std::shared_ptr<ARBanner> m_arBanner;
    std::shared_ptr<ARKit::ARSCNView> m_arSceneView;
    std::shared_ptr<UIKit::UIImageView> m_focusImageView;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
    UIKit::CGFloat m_scaledTagWidth = 35.0;
    std::optional<float> m_startScale;
    std::shared_ptr<ARTagNode> m_longPressedNode;
};

}  // namespace plexora
