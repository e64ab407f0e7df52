#include "Form/AugmentedReality/ARView/ARPlaneTrackingViewController.h"

#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using SceneKit::SCNNode;
using UIKit::NSLayoutConstraint;

ARPlaneTrackingViewController::ARPlaneTrackingViewController(const std::shared_ptr<SCNNode>& node,
                                                             std::weak_ptr<ARViewDataSource> dataSource)
    : m_originalNode(node->clone()), m_dataSource(std::move(dataSource)) {}

ARPlaneTrackingViewController::~ARPlaneTrackingViewController() {
    if (m_arBanner) m_arBanner->remove();
}

std::shared_ptr<ARPlaneTrackingViewController> ARPlaneTrackingViewController::self() {
    return std::static_pointer_cast<ARPlaneTrackingViewController>(sharedController());
}

ARBanner& ARPlaneTrackingViewController::arBanner() {
    if (!m_arBanner) m_arBanner = UIKit::UIView::make<ARBanner>();
    return *m_arBanner;
}

ARKit::ARSCNView& ARPlaneTrackingViewController::arSceneView() {
    if (!m_arSceneView) {
        m_arSceneView = UIKit::UIView::make<ARKit::ARSCNView>();
        m_arSceneView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_arSceneView->debugOptions = ARKit::ARSCNDebugOptions::showFeaturePoints;
        m_arSceneView->autoenablesDefaultLighting = true;
        m_arSceneView->automaticallyUpdatesLighting = true;
        if (auto pov = m_arSceneView->pointOfView(); pov && pov->camera) {
            pov->camera->wantsHDR = true;
            pov->camera->wantsExposureAdaptation = true;
        }
        m_arSceneView->setUserInteractionEnabled(false);
    }
    return *m_arSceneView;
}

UIKit::UIImageView& ARPlaneTrackingViewController::focusImageView() {
    if (!m_focusImageView) {
        m_focusImageView = UIKit::UIView::make<UIKit::UIImageView>(templateImage(SharedAssets::icArFocus));
        m_focusImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_focusImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        m_focusImageView->setTintColor(UIKit::UIColor::white());
        m_focusImageView->setAlpha(0.4);
    }
    return *m_focusImageView;
}

UIKit::UILabel& ARPlaneTrackingViewController::messageLabel() {
    if (!m_messageLabel) {
        m_messageLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_messageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_messageLabel->setTextColor(UIKit::UIColor::white());
        m_messageLabel->setNumberOfLines(0);
        m_messageLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_messageLabel->setFont(FontManager::shared().customFont(
            SystemPreferedTextSize::current().value() + 11 + 5, UIKit::UIFontWeight::regular));
    }
    return *m_messageLabel;
}

void ARPlaneTrackingViewController::viewDidLoad() {
    ARTrackingViewController::viewDidLoad();
    configureView();
    restartTracking();
}

void ARPlaneTrackingViewController::viewDidAppear(bool animated) {
    ARTrackingViewController::viewDidAppear(animated);
    UIKit::UIApplication::shared().setIdleTimerDisabled(true);
}

void ARPlaneTrackingViewController::viewWillDisappear(bool animated) {
    ARTrackingViewController::viewWillDisappear(animated);
    UIKit::UIApplication::shared().setIdleTimerDisabled(false);
}

void ARPlaneTrackingViewController::viewDidDisappear(bool animated) {
    ARTrackingViewController::viewDidDisappear(animated);
    if (m_arBanner) m_arBanner->remove();
}

void ARPlaneTrackingViewController::touchesBeganWithEvent() {
    ARTrackingViewController::touchesBeganWithEvent();
    if (auto source = m_dataSource.lock()) source->footerManager().helpView().collapse();
    arBanner().hide(true);
}

void ARPlaneTrackingViewController::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ARTrackingViewController::viewWillTransition(size, coordinator);
    arBanner().reconfigure(size);
}

void ARPlaneTrackingViewController::configureView() {
    auto& scene = arSceneView();
    auto me = self();
    scene.session().setDelegate(std::static_pointer_cast<ARKit::ARSessionDelegate>(me));
    scene.setDelegate(std::static_pointer_cast<ARKit::ARSCNViewDelegate>(me));
    auto& root = *view();
    root.addSubview(m_arSceneView);
    scene.addSubview(focusImageView().sharedView());
    scene.addSubview(messageLabel().sharedView());
    auto guide = std::make_shared<UIKit::UILayoutGuide>();
    scene.addLayoutGuide(guide);
    const auto safe = root.safeAreaLayoutGuide();
    auto& focus = focusImageView();
    auto& label = messageLabel();
    NSLayoutConstraint::activate({
        scene.trailingAnchor().constraintEqualTo(root.trailingAnchor()),
        scene.bottomAnchor().constraintEqualTo(root.bottomAnchor()),
        scene.leadingAnchor().constraintEqualTo(root.leadingAnchor()),
        scene.topAnchor().constraintEqualTo(root.topAnchor()),
        guide->centerYAnchor().constraintEqualTo(root.centerYAnchor()),
        guide->centerXAnchor().constraintEqualTo(root.centerXAnchor()),
        guide->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), 20),
        guide->topAnchor().constraintGreaterThanOrEqualTo(safe->topAnchor(), 20),
        focus.topAnchor().constraintEqualTo(guide->topAnchor()),
        focus.leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 50),
        focus.trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -50),
        focus.widthAnchor().constraintEqualTo(focus.heightAnchor()),
        label.leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
        label.trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
        label.bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
        label.topAnchor().constraintEqualTo(focus.bottomAnchor(), 25),
    });
    const auto box = m_originalNode->boundingBox();
    const double w = double(box.max.x) - double(box.min.x);
    m_scaledTagWidth = (w / 0.0926041667) * 0.0052916667;
    setupGestures();
    setUpTags();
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

void ARPlaneTrackingViewController::setMessage(const std::string& text) {
    messageLabel().setText(text);
    messageLabel().setHidden(text.empty());
}

void ARPlaneTrackingViewController::updateSessionInfoLabel(const ARKit::ARFrame& frame,
                                                           const ARKit::ARTrackingState& state) {
    using Kind = ARKit::ARTrackingState::Kind;
    using Reason = ARKit::ARTrackingState::Reason;
    std::string text;
    switch (state.kind) {
        case Kind::notAvailable:
            text = KQLocalizedString("ar.session.trackingunavailable");
            break;
        case Kind::normal:
            if (frame.anchors.empty()) text = KQLocalizedString("ar.session.movetodetectflatsurface");
            break;
        case Kind::limited:
            switch (state.reason) {
                case Reason::initializing:
                    text = KQLocalizedString("ar.session.initializing");
                    break;
                case Reason::excessiveMotion:
                    text = KQLocalizedString("ar.session.movedeviceslowly");
                    break;
                case Reason::insufficientFeatures:
                    text = KQLocalizedString("ar.session.insufficientsurfacedetails");
                    break;
                case Reason::relocalizing:
                case Reason::none:
                    break;
            }
            break;
    }
    setMessage(text);
}

void ARPlaneTrackingViewController::sessionDidAdd(ARKit::ARSession& session, const ARKit::Anchors&) {
    if (auto frame = session.currentFrame()) updateSessionInfoLabel(*frame, frame->camera.trackingState);
}

void ARPlaneTrackingViewController::sessionDidRemove(ARKit::ARSession& session, const ARKit::Anchors&) {
    if (auto frame = session.currentFrame()) updateSessionInfoLabel(*frame, frame->camera.trackingState);
}

void ARPlaneTrackingViewController::sessionCameraDidChangeTrackingState(ARKit::ARSession& session,
                                                                        const ARKit::ARCamera& camera) {
    if (auto frame = session.currentFrame()) updateSessionInfoLabel(*frame, camera.trackingState);
}

void ARPlaneTrackingViewController::sessionWasInterrupted(ARKit::ARSession&) {
    setMessage(KQLocalizedString("ar.session.interrupted"));
}

void ARPlaneTrackingViewController::sessionInterruptionEnded(ARKit::ARSession&) {
    setMessage(KQLocalizedString("ar.session.interruption.ended"));
    restartTracking();
}

void ARPlaneTrackingViewController::sessionDidFailWithError(ARKit::ARSession&, const Base::Error& error) {
    setMessage(KQLocalizedString("ar.session.failed") + error->localizedDescription());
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
    Dispatch::DispatchQueue::main().async([weak, plane] {
        auto me = weak.lock();
        if (!me) return;
        me->setMessage({});
        if (me->m_modelNode.expired()) {
            me->insert(*plane);
            me->focusImageView().setHidden(true);
        }
    });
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
    Dispatch::DispatchQueue::main().async([weak] {
        auto me = weak.lock();
        if (!me) return;
        if (auto model = me->m_modelNode.lock()) model->removeFromParentNode();
        me->m_modelNode.reset();
        me->focusImageView().setHidden(false);
        me->arSceneView().debugOptions = ARKit::ARSCNDebugOptions::showFeaturePoints;
    });
}

}  // namespace plexora
