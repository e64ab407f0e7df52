/*
 * Supplies each kind of geometry with its local bounds. Boxes and shapes work theirs out once, in
 * the constructor, and hand them to the base class, while a plane computes them on request because
 * its width and height can change later.
 */
#include "SceneKit/SCNGeometry.h"

#include "UIKit/UIImage.h"

namespace SceneKit {

// Null both when the contents are of another kind and when the held image pointer is itself null.
const UIKit::UIImage* SCNMaterialProperty::image() const {
    const auto* held = std::get_if<std::shared_ptr<UIKit::UIImage>>(&contents);
    return held ? held->get() : nullptr;
}

SCNGeometry::SCNGeometry() = default;
SCNGeometry::SCNGeometry(SCNBoundingBox bounds) : m_bounds(bounds) {}
SCNGeometry::~SCNGeometry() = default;

// The new material stays in the list, so later calls return the same one and changes made through
// the reference last.
SCNMaterial& SCNGeometry::firstMaterial() {
    if (m_materials.empty()) m_materials.push_back(std::make_shared<SCNMaterial>());
    return *m_materials.front();
}

SCNPlane::SCNPlane(UIKit::CGFloat width, UIKit::CGFloat height) : m_width(width), m_height(height) {}
SCNPlane::~SCNPlane() = default;

// A 4 by 2 plane spans (-2, -1, 0) to (2, 1, 0).
SCNBoundingBox SCNPlane::boundingBox() const {
    const auto w = float(m_width / 2), h = float(m_height / 2);
    return {{-w, -h, 0}, {w, h, 0}};
}

SCNBox::SCNBox(UIKit::CGFloat width, UIKit::CGFloat height, UIKit::CGFloat length)
    : SCNGeometry({{float(-width / 2), float(-height / 2), float(-length / 2)},
                   {float(width / 2), float(height / 2), float(length / 2)}}) {}
SCNBox::~SCNBox() = default;

// The outline keeps its own origin in x and y; just the depth is centred, so 0.5 runs from z =
// -0.25 to 0.25.
SCNShape::SCNShape(UIKit::CGRect b, UIKit::CGFloat depth)
    : SCNGeometry({{float(b.origin.x), float(b.origin.y), float(-depth / 2)},
                   {float(b.origin.x + b.size.width), float(b.origin.y + b.size.height), float(depth / 2)}}),
      m_extrusionDepth(depth) {}
SCNShape::~SCNShape() = default;

}  // namespace SceneKit
