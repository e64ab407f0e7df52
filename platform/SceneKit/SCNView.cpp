#include "SceneKit/SCNView.h"

#include "SceneKit/SCNNode.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SceneKit {

SCNSceneRendererDelegate::~SCNSceneRendererDelegate() = default;
void SCNSceneRendererDelegate::rendererUpdateAtTime(double) {}
void SCNSceneRendererDelegate::rendererDidRenderScene(double) {}

namespace {

bool isBillboard(const SCNNode& node) {
    return std::any_of(node.constraints.begin(), node.constraints.end(),
                       [](const auto& c) { return dynamic_cast<const SCNBillboardConstraint*>(c.get()); });
}

// Ray against a box by slabs; flat boxes get a hair of thickness.
std::optional<float> intersectBox(const SCNBoundingBox& box, const SCNVector3& o, const SCNVector3& d) {
    float tMin = 0, tMax = std::numeric_limits<float>::max();
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float pad = (hi[axis] - lo[axis]) < 1e-6F ? 1e-4F : 0;
        const float a = lo[axis] - pad, b = hi[axis] + pad;
        if (std::fabs(dir[axis]) < 1e-12F) {
            if (origin[axis] < a || origin[axis] > b) return std::nullopt;
            continue;
        }
        float t1 = (a - origin[axis]) / dir[axis], t2 = (b - origin[axis]) / dir[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    return tMin;
}

std::optional<float> intersectSphere(const SCNVector3& centre, float radius, const SCNVector3& o,
                                     const SCNVector3& d) {
    const SCNVector3 oc = o - centre;
    const float b = oc.dot(d), c = oc.dot(oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t >= 0) return t;
    const float far = -b + std::sqrt(disc);
    return far >= 0 ? std::optional<float>(0.0F) : std::nullopt;
}

void collectHits(const std::shared_ptr<SCNNode>& node, const SCNVector3& o, const SCNVector3& d,
                 const SCNHitTestOptions& options, std::vector<SCNHitTestResult>& hits) {
    if (options.ignoreHiddenNodes && node->isHidden) return;
    if (node->geometry) {
        const SCNMatrix4 world = node->worldTransform();
        const SCNBoundingBox box = node->geometry->boundingBox();
        std::optional<float> t;
        if (isBillboard(*node)) {
            // A billboard faces the ray: test the sphere around its face.
            const SCNVector3 centre = world.transformPoint(box.center());
            const float radius = (world.transformDirection(box.extent() * 0.5F)).length();
            t = intersectSphere(centre, std::max(radius, 1e-5F), o, d);
        } else {
            const SCNMatrix4 inverse = world.inverse();
            t = intersectBox(box, inverse.transformPoint(o), inverse.transformDirection(d));
        }
        if (t) {
            const SCNVector3 point = o + d * *t;
            hits.push_back({node, point, world.inverse().transformPoint(point), *t});
        }
    }
    for (const auto& child : node->childNodes()) collectHits(child, o, d, options, hits);
}

}  // namespace

SCNView::SCNView() = default;
SCNView::~SCNView() = default;

void SCNView::setScene(std::shared_ptr<SCNScene> scene) {
    m_scene = std::move(scene);
    setNeedsDisplay();
}

std::shared_ptr<SCNNode> SCNView::pointOfView() {
    if (m_pointOfView) return m_pointOfView;
    if (!m_scene) return nullptr;
    auto camera = std::make_shared<SCNNode>();
    camera->camera = std::make_shared<SCNCamera>();
    const auto sphere = m_scene->rootNode()->boundingSphere();
    const float distance = std::max(sphere.radius, 0.5F) * 2.5F;
    camera->setPosition(sphere.center + SCNVector3{0, 0, distance});
    camera->name = "default camera";
    m_scene->rootNode()->addChildNode(camera);
    m_pointOfView = camera;
    return m_pointOfView;
}

void SCNView::renderFrame(double time) {
    if (auto d = m_rendererDelegate.lock()) d->rendererUpdateAtTime(time);
    if (auto d = m_rendererDelegate.lock()) d->rendererDidRenderScene(time);
}

float SCNView::focalLength() {
    double fov = 60;
    if (auto pov = pointOfView(); pov && pov->camera) fov = pov->camera->fieldOfView;
    const double h = std::max(bounds().size.height, 1.0);
    return float(h / 2 / std::tan(fov * M_PI / 360));
}

SCNVector3 SCNView::projectPoint(const SCNVector3& world) {
    auto pov = pointOfView();
    const auto size = bounds().size;
    if (!pov) return {float(size.width / 2), float(size.height / 2), 0};
    const SCNVector3 p = pov->worldTransform().inverse().transformPoint(world);
    const float f = focalLength();
    const float depth = -p.z;
    if (depth <= 1e-6F) return {0, 0, 2};
    const double zNear = pov->camera ? pov->camera->zNear : 0.01,
                 zFar = pov->camera ? pov->camera->zFar : 100;
    return {float(size.width / 2) + f * p.x / depth, float(size.height / 2) - f * p.y / depth,
            float((depth - zNear) / (zFar - zNear))};
}

std::pair<SCNVector3, SCNVector3> SCNView::ray(UIKit::CGPoint point) {
    auto pov = pointOfView();
    if (!pov) return {{}, {0, 0, -1}};
    const auto size = bounds().size;
    const float f = focalLength();
    const SCNVector3 local{float(point.x - size.width / 2) / f, -float(point.y - size.height / 2) / f, -1};
    const SCNMatrix4 world = pov->worldTransform();
    return {world.translationPart(), world.transformDirection(local).normalized()};
}

std::vector<SCNHitTestResult> SCNView::hitTest(UIKit::CGPoint point, const SCNHitTestOptions& options) {
    std::vector<SCNHitTestResult> hits;
    auto root = options.rootNode ? options.rootNode : (m_scene ? m_scene->rootNode() : nullptr);
    if (!root) return hits;
    const auto [origin, direction] = ray(point);
    collectHits(root, origin, direction, options, hits);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    if (options.searchMode != SCNHitTestSearchMode::all && hits.size() > 1) hits.resize(1);
    return hits;
}

void SCNView::draw(UIKit::CGRect) {
    auto* context = UIKit::UIGraphicsGetCurrentContext();
    if (!context || !m_scene) return;
    const auto root = m_scene->rootNode();
    std::vector<std::pair<std::shared_ptr<SCNNode>, double>> visible;
    std::vector<std::pair<std::shared_ptr<SCNNode>, double>> stack{{root, 1.0}};
    while (!stack.empty()) {
        auto [node, opacity] = stack.back();
        stack.pop_back();
        if (node->isHidden) continue;
        opacity *= node->opacity;
        if (node->geometry) visible.emplace_back(node, opacity);
        for (const auto& child : node->childNodes()) stack.emplace_back(child, opacity);
    }
    context->setLineWidth(1);
    for (const auto& [node, opacity] : visible) {
        auto& geometry = *node->geometry;
        const auto* material = geometry.materials().empty() ? nullptr : geometry.materials().front().get();
        const double alpha = opacity * (material ? material->transparency : 1.0);
        const SCNMatrix4 world = node->worldTransform();
        const SCNBoundingBox box = geometry.boundingBox();
        if (isBillboard(*node)) {
            if (!material || !material->diffuse.image()) continue;
            const SCNVector3 centre = projectPoint(world.transformPoint(box.center()));
            if (centre.z > 1) continue;
            const float radius = world.transformDirection(box.extent() * 0.5F).length();
            const SCNVector3 edge =
                projectPoint(world.transformPoint(box.center()) +
                             pointOfView()->worldTransform().transformDirection({radius, 0, 0}));
            const double half = std::fabs(edge.x - centre.x) / std::sqrt(2.0);
            context->saveGState();
            context->setAlpha(alpha);
            context->draw(*material->diffuse.image(), {centre.x - half, centre.y - half, half * 2, half * 2});
            context->restoreGState();
            continue;
        }
        if (material && material->diffuse.color() && material->diffuse.color()->alphaComponent() == 0)
            continue;
        SCNVector3 corners[8];
        bool inFront = true;
        for (int c = 0; c < 8; ++c) {
            const SCNVector3 p{c & 1 ? box.max.x : box.min.x, c & 2 ? box.max.y : box.min.y,
                               c & 4 ? box.max.z : box.min.z};
            corners[c] = projectPoint(world.transformPoint(p));
            inFront = inFront && corners[c].z <= 1;
        }
        if (!inFront) continue;
        UIKit::UIBezierPath path;
        for (int a = 0; a < 8; ++a)
            for (int bit = 1; bit < 8; bit <<= 1) {
                const int b = a | bit;
                if (b == a) continue;
                path.move({corners[a].x, corners[a].y});
                path.addLine({corners[b].x, corners[b].y});
            }
        context->saveGState();
        context->setAlpha(alpha);
        context->setStrokeColor(UIKit::UIColor(0.35, 0.35, 0.4, 1));
        context->strokePath(path);
        context->restoreGState();
    }
}

}  // namespace SceneKit
