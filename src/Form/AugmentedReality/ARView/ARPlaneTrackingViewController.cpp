#include "Form/AugmentedReality/ARView/ARPlaneTrackingViewController.h"

#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using SceneKit::SCNNode;

ARPlaneTrackingViewController::ARPlaneTrackingViewController(const std::shared_ptr<SCNNode>& node,
                                                             std::weak_ptr<ARViewDataSource> dataSource)
    : ARCameraSessionViewController(std::move(dataSource)), m_originalNode(node->clone()) {}

ARPlaneTrackingViewController::~ARPlaneTrackingViewController() = default;

std::shared_ptr<ARPlaneTrackingViewController> ARPlaneTrackingViewController::self() {
    return std::static_pointer_cast<ARPlaneTrackingViewController>(sharedController());
}

void ARPlaneTrackingViewController::viewDidLoad() {
    ARCameraSessionViewController::viewDidLoad();
    configureView();
    setScaledTagWidth(*m_originalNode);
    setUpTags();
    restartTracking();
}

void ARPlaneTrackingViewController::viewDidDisappear(bool animated) {
    ARCameraSessionViewController::viewDidDisappear(animated);
    arBanner().remove();
}

void ARPlaneTrackingViewController::restartTracking() {
    if (auto model = m_modelNode.lock()) model->removeFromParentNode();
    m_modelNode.reset();
    for (auto& [identifier, plane] : m_planes) plane->removeFromParentNode();
    m_planes.clear();
    auto configuration = std::make_shared<ARKit::ARWorldTrackingConfiguration>();
    configuration->planeDetection = ARKit::ARWorldTrackingConfiguration::horizontal;
    configuration->isLightEstimationEnabled = true;
    auto& scene = arSceneView();
    scene.session().run(configuration, ARKit::ARSessionRunOptions::removeExistingAnchors);
    scene.debugOptions = ARKit::ARSCNDebugOptions::showFeaturePoints;
    scene.setUserInteractionEnabled(false);
    focusImageView().setHidden(false);
    if (auto frame = scene.session().currentFrame())
        updateSessionInfoLabel(*frame, frame->camera.trackingState);
}

void ARPlaneTrackingViewController::sessionInterruptionEnded(ARKit::ARSession&) {
    setMessage(KQLocalizedString("ar.session.interruption.ended"));
    restartTracking();
}

// The renderer's calls come on its own thread on the device; the stand-in
// makes them on the caller's. Plane nodes change here; everything a person
// sees changes on the main queue.
void ARPlaneTrackingViewController::rendererDidAdd(const std::shared_ptr<SCNNode>& node,
                                                   const std::shared_ptr<ARKit::ARAnchor>& anchor) {
    auto plane = std::dynamic_pointer_cast<ARKit::ARPlaneAnchor>(anchor);
    if (!plane) return;
    auto geometry = std::make_shared<SceneKit::SCNPlane>(plane->extent.x, plane->extent.z);
    auto planeNode = std::make_shared<SCNNode>(geometry);
    planeNode->setPosition({plane->center.x, 0, plane->center.z});
    auto angles = planeNode->eulerAngles();
    planeNode->setEulerAngles({-1.5707963F, angles.y, angles.z});
    planeNode->isHidden = true;
    node->addChildNode(planeNode);
    m_planes[plane->identifier()] = planeNode;
    RIRavaRodidirov::printOnDebug("plane added");
    std::weak_ptr<ARPlaneTrackingViewController> weak = self();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak, [plane](ARPlaneTrackingViewController& me) {
            me.setMessage({});
            if (me.m_modelNode.expired()) {
                me.insert(*plane);
                me.focusImageView().setHidden(true);
            }
        }));
}

void ARPlaneTrackingViewController::insert(const ARKit::ARPlaneAnchor& anchor) {
    auto& scene = arSceneView();
    if (!scene.hasPointOfView()) return;
    const auto camera = scene.pointOfView()->worldTransform().translationPart();
    const auto at = anchor.transform().translationPart();
    const float d = (camera - at).length();
    const float r = m_originalNode->boundingSphere().radius;
    const float s = r > 0 ? d * 0.333F / r : 1.0F;
    m_originalNode->setTransform(SceneKit::SCNMatrix4::scale({s, s, s}));
    m_originalNode->setPosition(at);
    scene.scene()->rootNode()->addChildNode(m_originalNode);
    RIRavaRodidirov::printOnDebug("placed");
    m_modelNode = m_originalNode;
    scene.setUserInteractionEnabled(true);
    scene.debugOptions = ARKit::ARSCNDebugOptions::none;
    scene.setNeedsDisplay();
}

void ARPlaneTrackingViewController::rendererDidUpdate(const std::shared_ptr<SCNNode>& node,
                                                      const std::shared_ptr<ARKit::ARAnchor>& anchor) {
    auto plane = std::dynamic_pointer_cast<ARKit::ARPlaneAnchor>(anchor);
    if (!plane || node->childNodes().empty()) return;
    auto planeNode = node->childNodes().front();
    auto* geometry = dynamic_cast<SceneKit::SCNPlane*>(planeNode->geometry.get());
    if (!geometry) return;
    planeNode->setPosition(plane->center);
    geometry->setWidth(plane->extent.x);
    geometry->setHeight(plane->extent.z);
    m_planes[plane->identifier()] = planeNode;
}

void ARPlaneTrackingViewController::rendererDidRemove(const std::shared_ptr<SCNNode>& node,
                                                      const std::shared_ptr<ARKit::ARAnchor>& anchor) {
    if (!std::dynamic_pointer_cast<ARKit::ARPlaneAnchor>(anchor)) return;
    node->removeFromParentNode();
    m_planes.erase(anchor->identifier());
    if (!m_planes.empty()) return;
    std::weak_ptr<ARPlaneTrackingViewController> weak = self();
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weak, [](ARPlaneTrackingViewController& me) {
        if (auto model = me.m_modelNode.lock()) model->removeFromParentNode();
        me.m_modelNode.reset();
        me.focusImageView().setHidden(false);
        me.arSceneView().debugOptions = ARKit::ARSCNDebugOptions::showFeaturePoints;
    }));
}

}  // namespace plexora
