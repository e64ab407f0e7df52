#include "Form/AugmentedReality/ARView/Views/ARMarkerNode.h"

#include "ARKit/ARAnchor.h"

namespace plexora {

ARMarkerNode::ARMarkerNode(const ARKit::ARImageAnchor& anchor)
    : m_anchorIdentifier(anchor.identifier()),
      m_physicalWidth(anchor.referenceImage() ? anchor.referenceImage()->physicalSize().width : 0) {
    const auto size = anchor.referenceImage() ? anchor.referenceImage()->physicalSize() : UIKit::CGSize{};
    auto plane = std::make_shared<SceneKit::SCNPlane>(size.width, size.height);
    plane->firstMaterial().diffuse.contents = UIKit::UIColor::clear();
    geometry = plane;
    auto angles = eulerAngles();
    setEulerAngles({-1.5707963F, angles.y, angles.z});
}

ARMarkerNode::~ARMarkerNode() = default;

void ARMarkerNode::setObjectNode(std::shared_ptr<SceneKit::SCNNode> node) {
    if (m_objectNode) m_objectNode->removeFromParentNode();
    m_objectNode = std::move(node);
    if (!m_objectNode) return;
    addChildNode(m_objectNode);
    auto box = m_objectNode->boundingBox();
    const float width = box.max.x - box.min.x;
    const float factor = width > 0 ? float(m_physicalWidth) / width : 1.0F;
    m_objectNode->setScale({factor, factor, factor});
    box = m_objectNode->boundingBox();
    m_objectNode->setPivot(SceneKit::SCNMatrix4::translation(
        {box.min.x + (box.max.x - box.min.x) / 2, box.min.y + (box.max.y - box.min.y) / 2, 0}));
}

}  // namespace plexora
