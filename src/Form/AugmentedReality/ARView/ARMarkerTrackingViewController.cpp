#include "Form/AugmentedReality/ARView/ARMarkerTrackingViewController.h"

#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "Form/AugmentedReality/ARView/Views/ARMarkerNode.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"

#include "Dispatch/DispatchQueue.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"

#include <algorithm>

namespace plexora {

ARMarkerTrackingViewController::ARMarkerTrackingViewController(std::vector<RIRavaRodidirov::ARSet> sets,
                                                               std::weak_ptr<ARViewDataSource> dataSource)
    : m_sets(std::move(sets)), m_dataSource(std::move(dataSource)) {}

ARMarkerTrackingViewController::~ARMarkerTrackingViewController() {
    if (m_arBanner) m_arBanner->remove();
}

ARBanner& ARMarkerTrackingViewController::arBanner() {
    if (!m_arBanner) m_arBanner = UIKit::UIView::make<ARBanner>();
    return *m_arBanner;
}

ARKit::ARSCNView& ARMarkerTrackingViewController::arSceneView() {
    if (!m_arSceneView) {
        m_arSceneView = UIKit::UIView::make<ARKit::ARSCNView>();
        m_arSceneView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_arSceneView->autoenablesDefaultLighting = true;
    }
    return *m_arSceneView;
}

void ARMarkerTrackingViewController::viewDidLoad() {
    ARTrackingViewController::viewDidLoad();
    auto me = std::static_pointer_cast<ARMarkerTrackingViewController>(sharedController());
    auto& scene = arSceneView();
    scene.setDelegate(std::static_pointer_cast<ARKit::ARSCNViewDelegate>(me));
    scene.session().setDelegate(std::static_pointer_cast<ARKit::ARSessionDelegate>(me));
    auto& root = *view();
    root.addSubview(m_arSceneView);
    UIKit::NSLayoutConstraint::activate({scene.leadingAnchor().constraintEqualTo(root.leadingAnchor()),
                                         scene.trailingAnchor().constraintEqualTo(root.trailingAnchor()),
                                         scene.topAnchor().constraintEqualTo(root.topAnchor()),
                                         scene.bottomAnchor().constraintEqualTo(root.bottomAnchor())});
    restartTracking();
}

void ARMarkerTrackingViewController::viewDidAppear(bool animated) {
    ARTrackingViewController::viewDidAppear(animated);
    UIKit::UIApplication::shared().setIdleTimerDisabled(true);
}

void ARMarkerTrackingViewController::viewWillDisappear(bool animated) {
    ARTrackingViewController::viewWillDisappear(animated);
    UIKit::UIApplication::shared().setIdleTimerDisabled(false);
}

void ARMarkerTrackingViewController::touchesBeganWithEvent() {
    ARTrackingViewController::touchesBeganWithEvent();
    if (auto source = m_dataSource.lock()) source->footerManager().helpView().collapse();
    arBanner().hide(true);
}

void ARMarkerTrackingViewController::restartTracking() {
    if (m_detectedNode) m_detectedNode->removeFromParentNode();
    m_detectedNode = nullptr;
    auto configuration = std::make_shared<ARKit::ARImageTrackingConfiguration>();
    if (auto source = m_dataSource.lock()) configuration->trackingImages = source->trackingImages();
    arSceneView().session().run(configuration, ARKit::ARSessionRunOptions::resetTracking |
                                                   ARKit::ARSessionRunOptions::removeExistingAnchors);
}

std::optional<RIRavaRodidirov::ARModel> ARMarkerTrackingViewController::modelForMarker(
    const std::string& name) const {
    for (const auto& set : m_sets)
        for (const auto& model : set.models)
            for (const auto& path : model.markerFilePaths)
                if (path == name || model.id == name) return model;
    return std::nullopt;
}

void ARMarkerTrackingViewController::rendererDidAdd(const std::shared_ptr<SceneKit::SCNNode>& node,
                                                    const std::shared_ptr<ARKit::ARAnchor>& anchor) {
    auto image = std::dynamic_pointer_cast<ARKit::ARImageAnchor>(anchor);
    if (!image) return;
    auto marker = std::make_shared<ARMarkerNode>(*image);
    node->addChildNode(marker);
    const auto name = image->referenceImage() ? image->referenceImage()->name : std::string();
    std::weak_ptr<ARMarkerTrackingViewController> weak =
        std::static_pointer_cast<ARMarkerTrackingViewController>(sharedController());
    Dispatch::DispatchQueue::main().async([weak, marker, name] {
        auto me = weak.lock();
        if (!me) return;
        if (me->m_detectedNode) me->m_detectedNode->removeFromParentNode();
        me->m_detectedNode = marker;
        auto source = me->m_dataSource.lock();
        if (!source) return;
        std::weak_ptr<ARMarkerNode> weakMarker = marker;
        source->updateModel(me->modelForMarker(name))
            .done([weakMarker](std::shared_ptr<SceneKit::SCNNode> model) {
                if (auto held = weakMarker.lock()) held->setObjectNode(model->clone());
            })
            .catch_([](const Base::Error&) {});
    });
}

void ARMarkerTrackingViewController::rendererDidRemove(const std::shared_ptr<SceneKit::SCNNode>&,
                                                       const std::shared_ptr<ARKit::ARAnchor>& anchor) {
    if (!m_detectedNode || m_detectedNode->anchorIdentifier() != anchor->identifier()) return;
    m_detectedNode = nullptr;
}

void ARMarkerTrackingViewController::addTag(const RIRavaRodidirov::ARTag& tag) {
    if (!m_detectedNode || !m_detectedNode->objectNode()) return;
    auto node = std::make_shared<ARTagNode>(tag, m_scaledTagWidth);
    m_detectedNode->objectNode()->addChildNode(node);
    m_tagNodes.push_back(node);
    node->setPosition({float(tag.x), float(tag.y), float(tag.z)});
}

void ARMarkerTrackingViewController::removeTag(const RIRavaRodidirov::ARTag& tag) {
    auto found = std::find_if(m_tagNodes.begin(), m_tagNodes.end(),
                              [&](const auto& node) { return node->tag() && node->tag()->id == tag.id; });
    if (found == m_tagNodes.end()) return;
    (*found)->removeFromParentNode();
    m_tagNodes.erase(found);
}

void ARMarkerTrackingViewController::updateTag(const RIRavaRodidirov::ARTag& tag) {
    auto found = std::find_if(m_tagNodes.begin(), m_tagNodes.end(),
                              [&](const auto& node) { return node->tag() && node->tag()->id == tag.id; });
    if (found == m_tagNodes.end()) return;
    (*found)->setTag(tag);
    (*found)->setPosition({float(tag.x), float(tag.y), float(tag.z)});
}

}  // namespace plexora
