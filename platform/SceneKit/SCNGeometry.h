#pragma once
// What a node shows: a geometry with its bounds and materials. Nothing is
// rasterised in 3D; the bounds serve hit tests, fitting and the scene
// view's outline drawing, and the materials say how a renderer would paint.

#include "SceneKit/SCNMath.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace SceneKit {

class SCNMaterialProperty {
public:
    using Contents = std::variant<std::monostate, UIKit::UIColor, std::shared_ptr<UIKit::UIImage>>;
    Contents contents;
    const UIKit::UIImage* image() const;
    const UIKit::UIColor* color() const { return std::get_if<UIKit::UIColor>(&contents); }
};

class SCNMaterial {
public:
    SCNMaterialProperty diffuse;
    SCNMaterialProperty ambient;
    double transparency = 1;
    bool writesToDepthBuffer = true;
    bool readsFromDepthBuffer = true;
    bool isDoubleSided = false;
    bool locksAmbientWithDiffuse = false;
};

class SCNGeometry {
public:
    // A geometry of the given local bounds (a loaded mesh).
    explicit SCNGeometry(SCNBoundingBox bounds);
    virtual ~SCNGeometry();

    virtual SCNBoundingBox boundingBox() const { return m_bounds; }
    std::vector<std::shared_ptr<SCNMaterial>>& materials() { return m_materials; }
    const std::vector<std::shared_ptr<SCNMaterial>>& materials() const { return m_materials; }
    // The first material, made when there is none (as the platform does).
    SCNMaterial& firstMaterial();
    virtual std::string kind() const { return "mesh"; }

protected:
    SCNGeometry();

private:
    SCNBoundingBox m_bounds;
    std::vector<std::shared_ptr<SCNMaterial>> m_materials;
};

// A rectangle in the x–y plane, centred on the origin.
class SCNPlane : public SCNGeometry {
public:
    SCNPlane(UIKit::CGFloat width, UIKit::CGFloat height);
    ~SCNPlane() override;
    UIKit::CGFloat width() const { return m_width; }
    UIKit::CGFloat height() const { return m_height; }
    void setWidth(UIKit::CGFloat width) { m_width = width; }
    void setHeight(UIKit::CGFloat height) { m_height = height; }
    UIKit::CGFloat cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(UIKit::CGFloat radius) { m_cornerRadius = radius; }
    SCNBoundingBox boundingBox() const override;
    std::string kind() const override { return "plane"; }

private:
    UIKit::CGFloat m_width;
    UIKit::CGFloat m_height;
    UIKit::CGFloat m_cornerRadius = 0;
};

// A box centred on the origin.
class SCNBox : public SCNGeometry {
public:
    SCNBox(UIKit::CGFloat width, UIKit::CGFloat height, UIKit::CGFloat length);
    ~SCNBox() override;
    std::string kind() const override { return "box"; }
};

// A flat outline in the x–y plane pushed out along z by the extrusion depth.
class SCNShape : public SCNGeometry {
public:
    SCNShape(UIKit::CGRect pathBounds, UIKit::CGFloat extrusionDepth);
    ~SCNShape() override;
    UIKit::CGFloat extrusionDepth() const { return m_extrusionDepth; }
    std::string kind() const override { return "shape"; }

private:
    UIKit::CGFloat m_extrusionDepth;
};

}  // namespace SceneKit
