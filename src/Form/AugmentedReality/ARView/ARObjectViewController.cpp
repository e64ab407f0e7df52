#include "Form/AugmentedReality/ARView/ARObjectViewController.h"

#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"

#include "SceneKit/SCNNode.h"
#include "UIKit/NSLayoutConstraint.h"

#include <algorithm>

namespace plexora {

ARObjectViewController::ARObjectViewController(std::shared_ptr<SceneKit::SCNScene> scene,
                                               std::weak_ptr<ARViewDataSource> dataSource)
    : m_scene(std::move(scene)), m_dataSource(std::move(dataSource)) {}

ARObjectViewController::~ARObjectViewController() = default;

SceneKit::SCNView& ARObjectViewController::sceneView() {
    if (!m_sceneView) {
        m_sceneView = UIKit::UIView::make<SceneKit::SCNView>();
        m_sceneView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_sceneView->allowsCameraControl = true;
        m_sceneView->autoenablesDefaultLighting = true;
        m_sceneView->setBackgroundColor(UIKit::UIColor::clear());
        m_sceneView->setScene(m_scene);
    }
    return *m_sceneView;
}

void ARObjectViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    auto& scene = sceneView();
    auto& root = *view();
    root.addSubview(m_sceneView);
    UIKit::NSLayoutConstraint::activate({scene.leadingAnchor().constraintEqualTo(root.leadingAnchor()),
                                         scene.trailingAnchor().constraintEqualTo(root.trailingAnchor()),
                                         scene.topAnchor().constraintEqualTo(root.topAnchor()),
                                         scene.bottomAnchor().constraintEqualTo(root.bottomAnchor())});
    // Tags keep one size relative to the model, as in the camera views.
    if (m_scene) {
        const auto box = m_scene->rootNode()->boundingBox();
        const double w = double(box.max.x) - double(box.min.x);
        if (w > 0) m_scaledTagWidth = (w / 0.0926041667) * 0.0052916667;
    }
    if (auto camera = scene.pointOfView()) {
        m_startTransform = camera->transform();
        if (camera->camera) m_startFieldOfView = camera->camera->fieldOfView;
    }
    if (auto source = m_dataSource.lock())
        for (const auto& tag : source->tagManager().tags()) addTag(tag);
}

void ARObjectViewController::touchesBeganWithEvent() {
    ParentViewController::touchesBeganWithEvent();
    if (auto source = m_dataSource.lock()) source->footerManager().helpView().collapse();
}

void ARObjectViewController::addTag(const RIRavaRodidirov::ARTag& tag) {
    if (!m_scene) return;
    auto node = std::make_shared<ARTagNode>(tag, m_scaledTagWidth);
    m_scene->rootNode()->addChildNode(node);
    m_tagNodes.push_back(node);
    rescaleTags();
    node->setPosition({float(tag.x), float(tag.y), float(tag.z)});
    if (m_sceneView) m_sceneView->setNeedsDisplay();
}

void ARObjectViewController::removeTag(const RIRavaRodidirov::ARTag& tag) {
    auto found = std::find_if(m_tagNodes.begin(), m_tagNodes.end(),
                              [&](const auto& node) { return node->tag() && node->tag()->id == tag.id; });
    if (found == m_tagNodes.end()) return;
    auto node = *found;
    m_tagNodes.erase(found);
    node->removeFromParentNode();
    if (m_sceneView) m_sceneView->setNeedsDisplay();
}

void ARObjectViewController::updateTag(const RIRavaRodidirov::ARTag& tag) {
    auto found = std::find_if(m_tagNodes.begin(), m_tagNodes.end(),
                              [&](const auto& node) { return node->tag() && node->tag()->id == tag.id; });
    if (found == m_tagNodes.end()) return;
    (*found)->setTag(tag);
    (*found)->setPosition({float(tag.x), float(tag.y), float(tag.z)});
    rescaleTags();
    if (m_sceneView) m_sceneView->setNeedsDisplay();
}

// The badges keep their size on screen whatever the zoom: scaled by the
// camera's distance against its first distance.
void ARObjectViewController::rescaleTags() {
    if (!m_sceneView || !m_startTransform) return;
    auto camera = m_sceneView->pointOfView();
    if (!camera) return;
    const auto centre = m_scene->rootNode()->boundingSphere().center;
    const float start = (m_startTransform->translationPart() - centre).length();
    const float now = (camera->worldPosition() - centre).length();
    const float factor = start > 0 ? now / start : 1.0F;
    for (auto& node : m_tagNodes) node->setScale({factor, factor, factor});
}

void ARObjectViewController::resetPosition() {
    if (!m_startTransform || !m_sceneView) return;
    auto camera = m_sceneView->pointOfView();
    if (!camera) return;
    m_sceneView->defaultCameraController().clearRoll();
    const auto transform = *m_startTransform;
    const auto fov = m_startFieldOfView;
    std::weak_ptr<SceneKit::SCNNode> weak = camera;
    std::weak_ptr<ARObjectViewController> me =
        std::static_pointer_cast<ARObjectViewController>(sharedController());
    UIKit::UIView::animate(1.5, [weak, transform, fov, me] {
        auto node = weak.lock();
        if (!node) return;
        node->setTransform(transform);
        if (fov && node->camera) node->camera->fieldOfView = *fov;
        if (auto viewer = me.lock()) {
            viewer->rescaleTags();
            viewer->sceneView().setNeedsDisplay();
        }
    });
}

}  // namespace plexora
