#pragma once
// The camera session that looks for the model sets' marker images. The
// first image found whose name a model lists as a marker gets a marker node
// lying on it, and that model, loaded through the data source, stands on
// the image at its printed width. While searching, a focus frame and a
// guidance line follow the tracking state; losing the image, an ended
// interruption or a model that will not load start the search over.

#include "Form/AugmentedReality/ARView/ARCameraSessionViewController.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ARMarkerNode;
class ARViewDataSource;

class ARMarkerTrackingViewController final : public ARCameraSessionViewController {
public:
    ARMarkerTrackingViewController(std::vector<RIRavaRodidirov::ARSet> sets,
                                   std::weak_ptr<ARViewDataSource> dataSource);
    ~ARMarkerTrackingViewController() override;

    const std::shared_ptr<ARMarkerNode>& detectedNode() const { return m_detectedNode; }

    void viewDidLoad() override;
    std::string className() const override { return "ARMarkerTrackingViewController"; }

    // Called on the renderer's thread on the device.
    void rendererDidAdd(const std::shared_ptr<SceneKit::SCNNode>& node,
                        const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void rendererDidUpdate(const std::shared_ptr<SceneKit::SCNNode>& node,
                           const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void rendererDidRemove(const std::shared_ptr<SceneKit::SCNNode>& node,
                           const std::shared_ptr<ARKit::ARAnchor>& anchor) override;
    void sessionInterruptionEnded(ARKit::ARSession& session) override;

    // The model of the first set, then model, that lists the image's name
    // among its marker paths.
    std::optional<RIRavaRodidirov::ARModel> validateAnchor(const ARKit::ARImageAnchor& anchor) const;

protected:
    std::shared_ptr<SceneKit::SCNNode> placedModel() const override;
    std::string searchingMessageKey() const override { return "ar.session.movetodetectimage"; }
    std::string insufficientFeaturesMessageKey() const override { return "ar.session.insufficientimagedetails"; }
    // Only while searching: a placed model keeps the line as it was.
    void setMessage(const std::string& text) override;

private:
    void runConfiguration();
    void setDetectedNode(std::shared_ptr<ARMarkerNode> node);
    void forgetModel();
    std::shared_ptr<ARMarkerTrackingViewController> self();

    std::vector<RIRavaRodidirov::ARSet> m_sets;
    std::shared_ptr<ARMarkerNode> m_detectedNode;
};

}  // namespace plexora
