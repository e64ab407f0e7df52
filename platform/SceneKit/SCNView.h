#pragma once
// A view of a scene through a camera node. It projects scene points onto
// the view, casts rays for hit tests against node bounds, and draws each
// visible geometry as the outline of its bounds and each camera-facing
// image (a billboard) as a flat picture, enough to see where things are.

#include "SceneKit/SCNMath.h"

#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace SceneKit {

class SCNNode;
class SCNScene;

struct SCNHitTestResult {
    std::shared_ptr<SCNNode> node;
    SCNVector3 worldCoordinates;
    SCNVector3 localCoordinates;
    float distance = 0;
};

enum class SCNHitTestSearchMode { closest = 0, all = 1, any = 2 };

struct SCNHitTestOptions {
    // Only this node's subtree (the scene's root when none).
    std::shared_ptr<SCNNode> rootNode;
    SCNHitTestSearchMode searchMode = SCNHitTestSearchMode::closest;
    bool ignoreHiddenNodes = true;
};

// The camera the view's user turns with its gestures.
class SCNCameraController {
public:
    float roll = 0;
    void clearRoll() { roll = 0; }
};

// Per-frame callbacks a renderer sends while it draws.
class SCNSceneRendererDelegate {
public:
    virtual ~SCNSceneRendererDelegate();
    virtual void rendererUpdateAtTime(double time);
    virtual void rendererDidRenderScene(double time);
};

class SCNView : public UIKit::UIView {
public:
    SCNView();
    ~SCNView() override;

    const std::shared_ptr<SCNScene>& scene() const { return m_scene; }
    void setScene(std::shared_ptr<SCNScene> scene);
    // The camera node; without one set, a camera is placed in front of the
    // scene's content, looking at its centre along −z.
    std::shared_ptr<SCNNode> pointOfView();
    void setPointOfView(std::shared_ptr<SCNNode> node) { m_pointOfView = std::move(node); }
    bool hasPointOfView() const { return m_pointOfView != nullptr; }

    bool allowsCameraControl = false;
    bool autoenablesDefaultLighting = false;
    // 0, 2 or 4 samples a pixel.
    int antialiasingSamples = 0;
    SCNCameraController& defaultCameraController() { return m_cameraController; }
    std::shared_ptr<SCNSceneRendererDelegate> rendererDelegate() const { return m_rendererDelegate.lock(); }
    void setRendererDelegate(std::weak_ptr<SCNSceneRendererDelegate> d) { m_rendererDelegate = std::move(d); }
    // One frame: the delegate's update before it, its did-render after.
    void renderFrame(double time);

    // View point (x, y) and a depth from 0 (near) to 1 (far); a depth
    // above 1 for a point behind the camera.
    SCNVector3 projectPoint(const SCNVector3& world);
    std::vector<SCNHitTestResult> hitTest(UIKit::CGPoint point, const SCNHitTestOptions& options);
    using UIKit::UIView::hitTest;
    // The ray through a view point, in world space: origin and unit direction.
    std::pair<SCNVector3, SCNVector3> ray(UIKit::CGPoint point);

    void draw(UIKit::CGRect rect) override;
    std::string className() const override { return "SCNView"; }

private:
    float focalLength();

    std::shared_ptr<SCNScene> m_scene;
    std::shared_ptr<SCNNode> m_pointOfView;
    SCNCameraController m_cameraController;
    std::weak_ptr<SCNSceneRendererDelegate> m_rendererDelegate;
};

}  // namespace SceneKit
