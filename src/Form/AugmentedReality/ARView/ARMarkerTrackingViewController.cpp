/*
 * Runs a camera session that looks for one known marker image and stands the matching model on it.
 * A detected anchor is matched by image name to a model, a marker node is hung under the anchor's
 * node, and the data source then loads the model into it. Losing the anchor, a failed load or an
 * ended interruption returns the screen to searching. The detected node is the state these paths
 * share: it is assigned on the main queue, and the focus frame's visibility follows it.
 */
#include "Form/AugmentedReality/ARView/ARMarkerTrackingViewController.h"

#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Views/ARMarkerNode.h"
#include "Utilities/Translator.h"

#include "ARKit/ARAnchor.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "SceneKit/SCNGeometry.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

ARMarkerTrackingViewController::ARMarkerTrackingViewController(std::vector<RIRavaRodidirov::ARSet> sets,
                                                               std::weak_ptr<ARViewDataSource> dataSource)
    : ARCameraSessionViewController(std::move(dataSource)), m_sets(std::move(sets)) {}

ARMarkerTrackingViewController::~ARMarkerTrackingViewController() = default;

std::shared_ptr<ARMarkerTrackingViewController> ARMarkerTrackingViewController::self() {
    return std::static_pointer_cast<ARMarkerTrackingViewController>(sharedController());
}

// Reached through the marker node, so the model stops being available to gestures and tags as soon
// as that node is cleared.
std::shared_ptr<SceneKit::SCNNode> ARMarkerTrackingViewController::placedModel() const {
    return m_detectedNode ? m_detectedNode->objectNode() : nullptr;
}

void ARMarkerTrackingViewController::viewDidLoad() {
    ARCameraSessionViewController::viewDidLoad();
    configureView();
    // The screen starts without a model: the marker brings it.
    forgetModel();
    // With no node to remove, this call still matters: it puts the view into its searching state,
    // with touches off, feature points drawn and the focus frame shown. It needs the views that
    // configureView has made.
    setDetectedNode(nullptr);
    runConfiguration();
}

void ARMarkerTrackingViewController::forgetModel() {
    // A failure to clear the model is dropped on purpose of the flow: callers go on to reset the
    // node whatever the outcome.
    if (auto source = m_dataSource.lock()) source->updateModel(std::nullopt).catch_([](const Base::Error&) {});
}

// Starts or restarts the search, reading the marker images from the data source each time. Nothing
// is run once the data source is gone.
void ARMarkerTrackingViewController::runConfiguration() {
    auto source = m_dataSource.lock();
    if (!source) return;
    std::shared_ptr<ARKit::ARConfiguration> configuration;
    if (UIKit::UIDevice::isSystemVersionAtLeast(12)) {
        auto images = std::make_shared<ARKit::ARImageTrackingConfiguration>();
        images->trackingImages = source->trackingImages();
        // One image at a time, matching the single detected node kept here.
        images->maximumNumberOfTrackedImages = 1;
        images->isLightEstimationEnabled = true;
        configuration = images;
    } else {
        auto world = std::make_shared<ARKit::ARWorldTrackingConfiguration>();
        world->detectionImages = source->trackingImages();
        configuration = world;
    }
    // The anchors go; the tracking itself is not reset.
    auto& session = arSceneView().session();
    // With its old anchor removed, a marker still in view can be reported as new, which is what
    // lets rendererDidAdd place a model again after a restart.
    session.run(configuration, ARKit::ARSessionRunOptions::removeExistingAnchors);
    // Refreshes the guidance from the frame at hand; a session that has not delivered a frame yet
    // has none.
    if (auto frame = session.currentFrame()) updateSessionInfoLabel(*frame, frame->camera.trackingState);
}

// The hidden focus frame stands for a placed marker, and guidance that arrives in that state is
// dropped.
void ARMarkerTrackingViewController::setMessage(const std::string& text) {
    if (focusImageView().isHidden()) return;
    ARCameraSessionViewController::setMessage(text);
}

// A marker is recognised when its reference image's name equals one of a model's marker file paths
// exactly. If two models list the same path, the first in set order wins; an unnamed image never
// matches.
std::optional<RIRavaRodidirov::ARModel> ARMarkerTrackingViewController::validateAnchor(
    const ARKit::ARImageAnchor& anchor) const {
    const auto& reference = anchor.referenceImage();
    if (!reference || reference->name.empty()) return std::nullopt;
    for (const auto& set : m_sets)
        for (const auto& model : set.models)
            for (const auto& path : model.markerFilePaths)
                if (path == reference->name) return model;
    return std::nullopt;
}

// Swaps the marker node, with null meaning back to searching. The old node leaves the scene at
// once, while the member and the views change later on the main queue, so code right after this
// call can still see the previous node.
void ARMarkerTrackingViewController::setDetectedNode(std::shared_ptr<ARMarkerNode> node) {
    // The tags leave with the model they hang on.
    if (m_detectedNode) m_detectedNode->removeFromParentNode();
    m_nodes.clear();
    std::weak_ptr<ARMarkerTrackingViewController> weak = self();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak, [node = std::move(node)](ARMarkerTrackingViewController& me) {
            me.m_detectedNode = node;
            auto& scene = me.arSceneView();
            // Touches reach the scene view only while a marker node is there to act on.
            scene.setUserInteractionEnabled(node != nullptr);
            scene.debugOptions =
                node ? ARKit::ARSCNDebugOptions::none : ARKit::ARSCNDebugOptions::showFeaturePoints;
            me.focusImageView().setHidden(node != nullptr);
        }));
}

void ARMarkerTrackingViewController::rendererDidAdd(const std::shared_ptr<SceneKit::SCNNode>& node,
                                                    const std::shared_ptr<ARKit::ARAnchor>& anchor) {
    auto image = std::dynamic_pointer_cast<ARKit::ARImageAnchor>(anchor);
    // The first marker keeps its place: further images are ignored until the detected node is
    // cleared.
    if (m_detectedNode || !image) return;
    auto model = validateAnchor(*image);
    if (!model) return;
    auto marker = std::make_shared<ARMarkerNode>(*image);
    node->addChildNode(marker);
    setDetectedNode(marker);
    std::weak_ptr<ARMarkerTrackingViewController> weak = self();
    // Queued after the block from setDetectedNode, so on the serial main queue the marker node is
    // already assigned when loading begins.
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak, [weak, model = std::move(*model)](ARMarkerTrackingViewController& me) {
            if (auto source = me.m_dataSource.lock()) {
                source->updateModel(model)
                    .done(Base::weakCallback(
                        weak,
                        [](ARMarkerTrackingViewController& self, std::shared_ptr<SceneKit::SCNNode> loaded) {
                            // The marker may have been lost during loading; the loaded model then
                            // has nowhere to stand and is dropped.
                            if (!self.m_detectedNode) return;
                            // The scene gets a clone, which leaves the loaded node free of this
                            // parent. Clones share geometry and materials with their source, so
                            // changing those here would change both.
                            auto clone = loaded->clone();
                            self.setScaledTagWidth(*clone);
                            self.m_detectedNode->setObjectNode(clone);
                        }))
                    .catch_(Base::weakCallback(weak,
                                               [](ARMarkerTrackingViewController& self, const Base::Error&) {
                                                   self.setDetectedNode(nullptr);
                                                   // Clearing the node alone would leave the anchor
                                                   // known to the session; running again removes it, so
                                                   // the same marker can trigger another attempt.
                                                   self.runConfiguration();
                                               }));
            }
            if (!me.focusImageView().isHidden()) {
                me.messageLabel().setText({});
                me.messageLabel().setHidden(true);
            }
        }));
}

void ARMarkerTrackingViewController::rendererDidUpdate(const std::shared_ptr<SceneKit::SCNNode>&,
                                                       const std::shared_ptr<ARKit::ARAnchor>& anchor) {
    auto image = std::dynamic_pointer_cast<ARKit::ARImageAnchor>(anchor);
    // Updates for other anchors must not resize the plane of the detected one.
    if (!image || !m_detectedNode || image->identifier() != m_detectedNode->anchorIdentifier()) return;
    auto* plane = dynamic_cast<SceneKit::SCNPlane*>(m_detectedNode->geometry.get());
    if (!plane || !image->referenceImage()) return;
    // The physical size is in metres, as are scene units, so an image 0.2 wide and 0.1 high gives
    // a plane of 0.2 by 0.1.
    const auto size = image->referenceImage()->physicalSize();
    plane->setWidth(float(size.width));
    plane->setHeight(float(size.height));
}

void ARMarkerTrackingViewController::rendererDidRemove(const std::shared_ptr<SceneKit::SCNNode>&,
                                                       const std::shared_ptr<ARKit::ARAnchor>& anchor) {
    auto image = std::dynamic_pointer_cast<ARKit::ARImageAnchor>(anchor);
    if (!image || !m_detectedNode || image->identifier() != m_detectedNode->anchorIdentifier()) return;
    std::weak_ptr<ARMarkerTrackingViewController> weak = self();
    // Both the model and the node are reset on the main queue. The session is not run again, since
    // it goes on looking for images by itself.
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weak, [](ARMarkerTrackingViewController& me) {
        me.forgetModel();
        me.setDetectedNode(nullptr);
    }));
}

// A placed model does not survive an interruption: the marker has to be detected afresh and its
// model requested again.
void ARMarkerTrackingViewController::sessionInterruptionEnded(ARKit::ARSession&) {
    setMessage(KQLocalizedString("ar.session.interruption.ended"));
    forgetModel();
    setDetectedNode(nullptr);
    runConfiguration();
}

}  // namespace plexora
