#pragma once
// The badge of one annotation tag in a scene: a clear square hit area with
// two copies of a numbered disc that face the camera, one drawn normally and
// one at 40 % opacity that ignores depth, so a tag behind the model still
// shows faintly. A hit on any part leads back to the tag node.

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "UIKit/Forward.h"

#include "SceneKit/SCNNode.h"

#include "UIKit/Geometry.h"

#include <memory>
#include <optional>

namespace plexora {

class ARTagNode;

class ARTagNodeProtocol {
public:
    virtual ~ARTagNodeProtocol();
    virtual const std::optional<RIRavaRodidirov::ARTag>& tag() const = 0;
    virtual void setTag(std::optional<RIRavaRodidirov::ARTag> tag) = 0;
    // The tag node this node belongs to.
    virtual ARTagNode* rootNode() = 0;
};

class ARTagNode final : public SceneKit::SCNNode, public ARTagNodeProtocol {
public:
    ARTagNode(RIRavaRodidirov::ARTag tag, UIKit::CGFloat width);
    ~ARTagNode() override;

    const std::optional<RIRavaRodidirov::ARTag>& tag() const override { return m_tag; }
    // Redraws the number of both copies.
    void setTag(std::optional<RIRavaRodidirov::ARTag> tag) override;
    ARTagNode* rootNode() override { return this; }

    static constexpr double transparency = 0.4;
    UIKit::CGFloat width() const { return m_width; }
    SceneKit::SCNGeometry& textGeometry();
    SceneKit::SCNGeometry& textTransparentGeometry();
    std::string className() const override { return "ARTagNode"; }
    // The number image last drawn (white text on a clear square).
    const std::shared_ptr<UIKit::UIImage>& numberImage() const { return m_numberImage; }

protected:
    std::shared_ptr<SceneKit::SCNNode> copyNode() const override;

private:
    void configure();
    std::shared_ptr<SceneKit::SCNNode> circleNode(double transparency);
    std::shared_ptr<SceneKit::SCNNode> textNode(double transparency,
                                                std::shared_ptr<SceneKit::SCNGeometry> geometry);
    std::shared_ptr<SceneKit::SCNGeometry> makeTextGeometry(double transparency);
    std::shared_ptr<SceneKit::SCNMaterial> circleMaterial(double transparency) const;
    std::shared_ptr<UIKit::UIImage> label() const;
    void redrawNumber();

    std::optional<RIRavaRodidirov::ARTag> m_tag;
    UIKit::CGFloat m_width;
    std::shared_ptr<SceneKit::SCNGeometry> m_textGeometry;
    std::shared_ptr<SceneKit::SCNGeometry> m_textTransparentGeometry;
    std::shared_ptr<UIKit::UIImage> m_numberImage;
};

// The discs and numbers inside a tag node.
class ARTagChildNode final : public SceneKit::SCNNode, public ARTagNodeProtocol {
public:
    explicit ARTagChildNode(std::shared_ptr<SceneKit::SCNGeometry> geometry);
    ~ARTagChildNode() override;
    const std::optional<RIRavaRodidirov::ARTag>& tag() const override { return m_tag; }
    void setTag(std::optional<RIRavaRodidirov::ARTag> tag) override { m_tag = std::move(tag); }
    // The parent's root node when the parent is part of a tag, else none.
    ARTagNode* rootNode() override;
    std::string className() const override { return "ARTagChildNode"; }

protected:
    std::shared_ptr<SceneKit::SCNNode> copyNode() const override;

private:
    std::optional<RIRavaRodidirov::ARTag> m_tag;
};

// Centres a node's geometry on it: pivot at its bounding box's centre.
void centrePivot(SceneKit::SCNNode& node);

}  // namespace plexora
