#pragma once
// A node of the scene graph: a transform made of position, Euler angles,
// scale and pivot, an optional geometry and camera, constraints, and child
// nodes it owns. A child knows its parent without owning it.

#include "SceneKit/SCNGeometry.h"
#include "SceneKit/SCNMath.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SceneKit {

class SCNCamera {
public:
    // Vertical field of view, degrees.
    double fieldOfView = 60;
    double zNear = 0.01;
    double zFar = 100;
    bool wantsHDR = false;
    bool wantsExposureAdaptation = false;
};

class SCNConstraint {
public:
    virtual ~SCNConstraint();
    virtual std::string kind() const = 0;
};

// Turns the node to face the camera on every axis.
class SCNBillboardConstraint final : public SCNConstraint {
public:
    ~SCNBillboardConstraint() override;
    std::string kind() const override { return "billboard"; }
};

class SCNNode : public std::enable_shared_from_this<SCNNode> {
public:
    SCNNode();
    explicit SCNNode(std::shared_ptr<SCNGeometry> geometry);
    SCNNode(const SCNNode&) = delete;
    SCNNode& operator=(const SCNNode&) = delete;
    virtual ~SCNNode();

    std::string name;
    std::shared_ptr<SCNGeometry> geometry;
    std::shared_ptr<SCNCamera> camera;
    std::vector<std::shared_ptr<SCNConstraint>> constraints;
    double opacity = 1;
    bool isHidden = false;

    SCNVector3 position() const { return m_position; }
    void setPosition(SCNVector3 p) { m_position = p; }
    SCNVector3 eulerAngles() const { return m_euler; }
    void setEulerAngles(SCNVector3 a) { m_euler = a; }
    SCNVector3 scale() const { return m_scale; }
    void setScale(SCNVector3 s) { m_scale = s; }
    const SCNMatrix4& pivot() const { return m_pivot; }
    void setPivot(const SCNMatrix4& pivot) { m_pivot = pivot; }
    // translation × rotation × scale × pivot⁻¹.
    SCNMatrix4 transform() const;
    // Splits an affine matrix (no shear) into position, angles and scale.
    void setTransform(const SCNMatrix4& transform);
    SCNMatrix4 worldTransform() const;
    SCNVector3 worldPosition() const { return worldTransform().translationPart(); }
    void setWorldTransform(const SCNMatrix4& world);

    SCNNode* parent() const { return m_parent; }
    const std::vector<std::shared_ptr<SCNNode>>& childNodes() const { return m_children; }
    void addChildNode(std::shared_ptr<SCNNode> child);
    void removeFromParentNode();
    // Depth first, this node included.
    bool isDescendant(const SCNNode* ancestor) const;

    // A copy of the node and its children; geometries and cameras are shared.
    std::shared_ptr<SCNNode> clone() const;

    // This node's and its visible children's geometry, in this node's
    // coordinates; a zero box when there is none.
    SCNBoundingBox boundingBox() const;
    SCNBoundingSphere boundingSphere() const;
    // From this node's space to `node`'s (null: the world).
    SCNVector3 convertPosition(const SCNVector3& p, const SCNNode* node) const;
    // Turns the node so that its −z axis points at a world point, keeping
    // it upright (no roll); a target at the node's own place changes nothing.
    void look(const SCNVector3& worldTarget);

    virtual std::string className() const { return "SCNNode"; }

protected:
    // A node of this node's own kind with its settings, without children.
    virtual std::shared_ptr<SCNNode> copyNode() const;
    void copySettingsTo(SCNNode& copy) const;

private:
    std::optional<SCNBoundingBox> contentBounds() const;

    SCNVector3 m_position;
    SCNVector3 m_euler;
    SCNVector3 m_scale{1, 1, 1};
    SCNMatrix4 m_pivot;
    SCNNode* m_parent = nullptr;
    std::vector<std::shared_ptr<SCNNode>> m_children;
};

class SCNScene {
public:
    SCNScene();
    ~SCNScene();
    const std::shared_ptr<SCNNode>& rootNode() const { return m_rootNode; }

private:
    std::shared_ptr<SCNNode> m_rootNode;
};

}  // namespace SceneKit
