#pragma once
// The camera screen that looks for the model sets' marker images. Each
// image found gets a marker node lying on it; the model of that marker is
// asked of the data source and hung under the node at the image's size.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"
#include "UIKit/Forward.h"

#include "ARKit/ARSCNView.h"
#include "ARKit/ARSession.h"

#include <memory>
#include <vector>

namespace plexora {

class ARMarkerNode;
class ARTagNode;
class ARViewDataSource;

class ARMarkerTrackingViewController final : public ARTrackingViewController,
                                             public ARBannerProtocol,
                                             public ARKit::ARSCNViewDelegate,
                                             public ARKit::ARSessionDelegate {
public:
    ARMarkerTrackingViewController(std::vector<RIRavaRodidirov::ARSet> sets,
                                   std::weak_ptr<ARViewDataSource> dataSource);
    ~ARMarkerTrackingViewController() override;

    ARBanner& arBanner() override;
    ARKit::ARSCNView& arSceneView();
    const std::shared_ptr<ARMarkerNode>& detectedNode() const { return m_detectedNode; }
    const std::vector<std::shared_ptr<ARTagNode>>& tagNodes() const { return m_tagNodes; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void touchesBeganWithEvent() override;
    void restartTracking() override;
    void addTag(const RIRavaRodidirov::ARTag& tag) override;
    void removeTag(const RIRavaRodidirov::ARTag& tag) override;
    void updateTag(const RIRavaRodidirov::ARTag& tag) override;
    std::string className() const override { return "ARMarkerTrackingViewController"; }

    void rendererDidAdd(const std::shared_ptr<SceneKit::SCNNode>& node,
                        const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void rendererDidRemove(const std::shared_ptr<SceneKit::SCNNode>& node,
                           const std::shared_ptr<ARKit::ARAnchor>& anchor) override;

private:
    // The model whose marker image carries this name.
    std::optional<RIRavaRodidirov::ARModel> modelForMarker(const std::string& name) const;

    std::vector<RIRavaRodidirov::ARSet> m_sets;
    std::weak_ptr<ARViewDataSource> m_dataSource;
    std::shared_ptr<ARBanner> m_arBanner;
    std::shared_ptr<ARKit::ARSCNView> m_arSceneView;
    std::shared_ptr<ARMarkerNode> m_detectedNode;
    std::vector<std::shared_ptr<ARTagNode>> m_tagNodes;
    UIKit::CGFloat m_scaledTagWidth = 35;
};

}  // namespace plexora
