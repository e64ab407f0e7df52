#pragma once
// The invisible plane of a detected marker image, lying on the printed
// image at its real size; the model hangs under it, scaled so its width is
// the image's width and centred over it.

#include "SceneKit/SCNNode.h"
#include "UIKit/Forward.h"

#include "ARKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <string>

namespace plexora {

class ARMarkerNode final : public SceneKit::SCNNode {
public:
    explicit ARMarkerNode(const ARKit::ARImageAnchor& anchor);
    ~ARMarkerNode() override;

    const std::string& anchorIdentifier() const { return m_anchorIdentifier; }
    UIKit::CGFloat physicalWidth() const { return m_physicalWidth; }
    const std::shared_ptr<SceneKit::SCNNode>& objectNode() const { return m_objectNode; }
    // Replaces the model and fits the new one to the marker.
    void setObjectNode(std::shared_ptr<SceneKit::SCNNode> node);
    std::string className() const override { return "ARMarkerNode"; }

private:
    std::string m_anchorIdentifier;
    UIKit::CGFloat m_physicalWidth;
    std::shared_ptr<SceneKit::SCNNode> m_objectNode;
};

}  // namespace plexora
