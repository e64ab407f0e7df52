#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Image.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"

namespace plexora {

using SceneKit::SCNNode;

ARTagNodeProtocol::~ARTagNodeProtocol() = default;

void centrePivot(SCNNode& node) {
    const auto box = node.geometry ? node.geometry->boundingBox() : node.boundingBox();
    node.setPivot(SceneKit::SCNMatrix4::translation(box.min + box.extent() * 0.5F));
}

ARTagNode::ARTagNode(RIRavaRodidirov::ARTag tag, UIKit::CGFloat width)
    : m_tag(std::move(tag)), m_width(width) {
    configure();
}

ARTagNode::~ARTagNode() = default;

std::shared_ptr<SCNNode> ARTagNode::copyNode() const {
    // The children come with the clone; a copy keeps the shared geometries.
    auto copy = std::make_shared<ARTagNode>(m_tag.value_or(RIRavaRodidirov::ARTag{}), m_width);
    copy->m_tag = m_tag;
    for (auto children = copy->childNodes(); auto& child : children) child->removeFromParentNode();
    copySettingsTo(*copy);
    copy->m_textGeometry = m_textGeometry;
    copy->m_textTransparentGeometry = m_textTransparentGeometry;
    copy->m_numberImage = m_numberImage;
    return copy;
}

void ARTagNode::configure() {
    auto plane = std::make_shared<SceneKit::SCNPlane>(m_width, m_width);
    plane->firstMaterial().diffuse.contents = UIKit::UIColor::clear();
    geometry = plane;
    centrePivot(*this);
    // The see-through copy first, so the opaque one draws over it.
    for (const double each : {transparency, 1.0}) {
        auto number = textNode(each, each < 1 ? m_textTransparentGeometry : m_textGeometry);
        auto circle = circleNode(each);
        auto p = circle->position();
        circle->setPosition({p.x, p.y, p.z + float(m_width / 2)});
        circle->addChildNode(number);
        addChildNode(circle);
    }
}

SceneKit::SCNGeometry& ARTagNode::textGeometry() {
    if (!m_textGeometry) m_textGeometry = makeTextGeometry(1.0);
    return *m_textGeometry;
}

SceneKit::SCNGeometry& ARTagNode::textTransparentGeometry() {
    if (!m_textTransparentGeometry) m_textTransparentGeometry = makeTextGeometry(transparency);
    return *m_textTransparentGeometry;
}

std::shared_ptr<SceneKit::SCNMaterial> ARTagNode::circleMaterial(double value) const {
    auto material = std::make_shared<SceneKit::SCNMaterial>();
    material->locksAmbientWithDiffuse = true;
    material->isDoubleSided = false;
    material->diffuse.contents =
        UIKit::UIImage::named(rawValue(SharedAssets::icArAnnotateCircle), frameworkBundle());
    material->ambient.contents = UIKit::UIColor::white();
    if (value < 1.0) {
        material->writesToDepthBuffer = false;
        material->readsFromDepthBuffer = false;
    }
    material->transparency = value;
    return material;
}

std::shared_ptr<SCNNode> ARTagNode::circleNode(double value) {
    auto disc = std::make_shared<SceneKit::SCNPlane>(m_width, m_width);
    disc->setCornerRadius(m_width * 0.5);
    disc->materials() = {circleMaterial(value)};
    auto node = std::make_shared<ARTagChildNode>(disc);
    node->constraints = {std::make_shared<SceneKit::SCNBillboardConstraint>()};
    centrePivot(*node);
    return node;
}

std::shared_ptr<SceneKit::SCNGeometry> ARTagNode::makeTextGeometry(double value) {
    const UIKit::CGFloat side = m_width * 0.57;
    auto shape = std::make_shared<SceneKit::SCNShape>(UIKit::CGRect{0, 0, side, side},
                                                      value < 1.0 ? 0 : m_width * 0.05);
    auto material = circleMaterial(value);
    if (!m_numberImage) m_numberImage = label();
    material->diffuse.contents = m_numberImage;
    shape->materials() = {material};
    return shape;
}

std::shared_ptr<SCNNode> ARTagNode::textNode(double value, std::shared_ptr<SceneKit::SCNGeometry> given) {
    if (!given) {
        given = makeTextGeometry(value);
        (value < 1.0 ? m_textTransparentGeometry : m_textGeometry) = given;
    }
    auto node = std::make_shared<ARTagChildNode>(given);
    node->constraints = {std::make_shared<SceneKit::SCNBillboardConstraint>()};
    centrePivot(*node);
    return node;
}

std::shared_ptr<UIKit::UIImage> ARTagNode::label() const {
    const auto font = FontManager::shared().customFont(50, UIKit::UIFontWeight::medium);
    const auto h = font.lineHeight();
    auto text = UIKit::UIView::make<UIKit::UILabel>();
    text->setFrame({0, 0, h, h});
    text->setFont(font);
    if (m_tag) text->setText(m_tag->title);
    text->setAdjustsFontSizeToFitWidth(true);
    text->setTextColor(UIKit::UIColor::white());
    text->setTextAlignment(UIKit::NSTextAlignment::center);
    text->layoutIfNeeded();
    return asImage(*text);
}

void ARTagNode::redrawNumber() {
    m_numberImage = label();
    for (auto* g : {&textGeometry(), &textTransparentGeometry()})
        if (!g->materials().empty()) g->materials().front()->diffuse.contents = m_numberImage;
}

void ARTagNode::setTag(std::optional<RIRavaRodidirov::ARTag> tag) {
    m_tag = std::move(tag);
    redrawNumber();
}

ARTagChildNode::ARTagChildNode(std::shared_ptr<SceneKit::SCNGeometry> g) : SCNNode(std::move(g)) {}
ARTagChildNode::~ARTagChildNode() = default;

ARTagNode* ARTagChildNode::rootNode() {
    auto* owner = dynamic_cast<ARTagNodeProtocol*>(parent());
    return owner ? owner->rootNode() : nullptr;
}

std::shared_ptr<SCNNode> ARTagChildNode::copyNode() const {
    auto copy = std::make_shared<ARTagChildNode>(geometry);
    copySettingsTo(*copy);
    return copy;
}

}  // namespace plexora
