#pragma once
// The model alone on screen: a scene view of the loaded scene whose camera
// the person turns and zooms, with the model's tags as badges. Reset moves
// the camera back to where it started.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "UIKit/Forward.h"

#include "SceneKit/SCNMath.h"
#include "SceneKit/SCNView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ARTagNode;
class ARViewDataSource;

class ARObjectViewController final : public ParentViewController {
public:
    ARObjectViewController(std::shared_ptr<SceneKit::SCNScene> scene,
                           std::weak_ptr<ARViewDataSource> dataSource);
    ~ARObjectViewController() override;

    SceneKit::SCNView& sceneView();
    const std::vector<std::shared_ptr<ARTagNode>>& tagNodes() const { return m_tagNodes; }
    UIKit::CGFloat scaledTagWidth() const { return m_scaledTagWidth; }

    void viewDidLoad() override;
    void touchesBeganWithEvent() override;
    void addTag(const RIRavaRodidirov::ARTag& tag);
    void removeTag(const RIRavaRodidirov::ARTag& tag);
    void updateTag(const RIRavaRodidirov::ARTag& tag);
    // Back to the camera's first transform over 1.5 seconds.
    void resetPosition();
    void rescaleTags();
    std::string className() const override { return "ARObjectViewController"; }

private:
    std::shared_ptr<SceneKit::SCNScene> m_scene;
    std::weak_ptr<ARViewDataSource> m_dataSource;
    std::shared_ptr<SceneKit::SCNView> m_sceneView;
    std::vector<std::shared_ptr<ARTagNode>> m_tagNodes;
    UIKit::CGFloat m_scaledTagWidth = 35;
    std::optional<SceneKit::SCNMatrix4> m_startTransform;
    std::optional<double> m_startFieldOfView;
};

}  // namespace plexora
