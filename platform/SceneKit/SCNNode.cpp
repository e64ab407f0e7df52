/*
 * Keeps the node tree and converts between a node's position, angles, scale and pivot and the
 * matrices built from them. World transforms are worked out by walking up the parents on every
 * call, so there is no cached matrix to refresh after a change. Bounds are gathered the other way,
 * down through the children. Parents own their children, and the plain back pointers are kept in
 * step by adding, removing and destroying nodes.
 */
#include "SceneKit/SCNNode.h"

#include <algorithm>
#include <cmath>

namespace SceneKit {

SCNConstraint::~SCNConstraint() = default;
SCNBillboardConstraint::~SCNBillboardConstraint() = default;

SCNNode::SCNNode() = default;
SCNNode::SCNNode(std::shared_ptr<SCNGeometry> g) : geometry(std::move(g)) {}

// A child held elsewhere can outlive this node and must not keep a pointer to it.
SCNNode::~SCNNode() {
    for (auto& child : m_children) child->m_parent = nullptr;
}

SCNMatrix4 SCNNode::transform() const {
    return SCNMatrix4::translation(m_position) * SCNMatrix4::euler(m_euler) * SCNMatrix4::scale(m_scale) *
           m_pivot.inverse();
}

void SCNNode::setTransform(const SCNMatrix4& t) {
    // The pivot stays; the rest is read from t × pivot.
    const SCNMatrix4 m = t * m_pivot;
    m_position = m.translationPart();
    const SCNVector3 c0{m.m[0][0], m.m[0][1], m.m[0][2]};
    const SCNVector3 c1{m.m[1][0], m.m[1][1], m.m[1][2]};
    const SCNVector3 c2{m.m[2][0], m.m[2][1], m.m[2][2]};
    // Each scale is a column's length and so never negative.
    m_scale = {c0.length(), c1.length(), c2.length()};
    // A column of zero length has no direction to read and would divide by zero below. Position
    // and scale are kept, and the angles are reset.
    if (m_scale.x == 0 || m_scale.y == 0 || m_scale.z == 0) {
        m_euler = {};
        return;
    }
    // R = Ry × Rx × Rz: row 1 of column 2 is −sin(x).
    const SCNVector3 r0 = c0 * (1 / m_scale.x), r1 = c1 * (1 / m_scale.y), r2 = c2 * (1 / m_scale.z);
    // Rounding can leave the value slightly beyond ±1, where asin gives NaN.
    const float sx = std::clamp(-r2.y, -1.0F, 1.0F);
    const float x = std::asin(sx);
    float y = 0, z = 0;
    // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
    // axis and can't be told apart. The other branch leaves roll at 0 and puts the whole turn into
    // yaw.
    if (std::fabs(sx) < 0.9999F) {
        y = std::atan2(r2.x, r2.z);
        z = std::atan2(r0.y, r1.y);
    } else {
        y = std::atan2(-r0.z, r0.x);
    }
    m_euler = {x, y, z};
}

SCNMatrix4 SCNNode::worldTransform() const {
    const SCNMatrix4 local = transform();
    return m_parent ? m_parent->worldTransform() * local : local;
}

void SCNNode::setWorldTransform(const SCNMatrix4& world) {
    // Solves parent × local = world for local. Under a parent whose world matrix is singular,
    // inverse() gives the identity, so the world matrix is used as the local one.
    setTransform(m_parent ? m_parent->worldTransform().inverse() * world : world);
}

void SCNNode::addChildNode(std::shared_ptr<SCNNode> child) {
    if (!child || child.get() == this) return;
    // Detaching first keeps a node in one child list at a time; adding it again to the same parent
    // moves it to the end. Its local transform is untouched, so its world place follows the new
    // parent.
    child->removeFromParentNode();
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void SCNNode::removeFromParentNode() {
    auto* parent = m_parent;
    if (!parent) return;
    // The parent's list may hold the last reference, and erasing it would otherwise destroy this
    // node in the middle of the call.
    auto keep = shared_from_this();
    m_parent = nullptr;
    auto& siblings = parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
}

// A node counts as its own descendant, and a null ancestor gives false.
bool SCNNode::isDescendant(const SCNNode* ancestor) const {
    for (const SCNNode* n = this; n; n = n->m_parent)
        if (n == ancestor) return true;
    return false;
}

// Geometry, camera and constraints are copied as pointers, so a later change to one shows in both
// nodes. Parent and children are left out.
void SCNNode::copySettingsTo(SCNNode& copy) const {
    copy.name = name;
    copy.geometry = geometry;
    copy.camera = camera;
    copy.constraints = constraints;
    copy.opacity = opacity;
    copy.isHidden = isHidden;
    copy.m_position = m_position;
    copy.m_euler = m_euler;
    copy.m_scale = m_scale;
    copy.m_pivot = m_pivot;
}

std::shared_ptr<SCNNode> SCNNode::copyNode() const {
    auto copy = std::make_shared<SCNNode>();
    copySettingsTo(*copy);
    return copy;
}

std::shared_ptr<SCNNode> SCNNode::clone() const {
    auto copy = copyNode();
    // Recursing through the virtual copyNode lets each child decide its own kind. The top copy has
    // no parent.
    for (const auto& child : m_children) copy->addChildNode(child->clone());
    return copy;
}

// An empty result keeps "nothing to show" apart from a real box at the origin, which would stretch
// the merged bounds.
std::optional<SCNBoundingBox> SCNNode::contentBounds() const {
    std::optional<SCNBoundingBox> box;
    if (geometry) box = geometry->boundingBox();
    for (const auto& child : m_children) {
        // Only children are tested, so a hidden node asked directly still reports its bounds.
        if (child->isHidden) continue;
        auto inner = child->contentBounds();
        if (!inner) continue;
        // Moves the child's box into this node's space: x from -1 to 1 under a child at (5, 0, 0)
        // becomes 4 to 6.
        const auto placed = inner->transformed(child->transform());
        box = box ? box->merged(placed) : placed;
    }
    return box;
}

SCNBoundingBox SCNNode::boundingBox() const {
    return contentBounds().value_or(SCNBoundingBox{});
}

// Reaches the box's corners, so it can be looser than the geometry needs: a 2 by 2 by 2 box gives
// a radius of about 1.73.
SCNBoundingSphere SCNNode::boundingSphere() const {
    const auto box = boundingBox();
    return {box.center(), (box.extent() * 0.5F).length()};
}

SCNVector3 SCNNode::convertPosition(const SCNVector3& p, const SCNNode* node) const {
    const SCNVector3 world = worldTransform().transformPoint(p);
    return node ? node->worldTransform().inverse().transformPoint(world) : world;
}

SCNScene::SCNScene() : m_rootNode(std::make_shared<SCNNode>()) {}
SCNScene::~SCNScene() = default;

void SCNNode::look(const SCNVector3& worldTarget) {
    // The position and angles are relative to the parent, so the target is brought into that space
    // first.
    const SCNVector3 target = m_parent ? m_parent->worldTransform().inverse().transformPoint(worldTarget)
                                       : worldTarget;
    const SCNVector3 d = (target - m_position).normalized();
    if (d.length() == 0) return;
    // −z turned by Rx(a) then Ry(b) is (−cos a sin b, sin a, −cos a cos b).
    m_euler = {std::asin(std::clamp(d.y, -1.0F, 1.0F)), std::atan2(-d.x, -d.z), 0};
}

}  // namespace SceneKit
