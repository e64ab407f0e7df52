#pragma once
// The AR viewer's hub: the model and its sets, what the viewer shows (the
// model alone, or in the camera picture on a plane or a marker), the
// loading of the model file, its tags and the marker images through the
// host, the header and footer controls, and the child screen that renders:
// the object viewer, the plane session or the marker session.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"

#include "Presentation/ExpandCollapseAnimator.h"

#include "ARKit/Forward.h"
#include "Base/Error.h"
#include "Promise/Promise.h"
#include "SceneKit/Forward.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ARImageValidator;
class ARObjectViewController;
class ARViewButton;
class ARViewController;
class ARViewControllerDelegate;
class ARViewFooterManager;
class ARViewHeaderManager;
class ARViewTagManager;
class ModernSegmentControl;

using ARReferenceImages = std::vector<std::shared_ptr<ARKit::ARReferenceImage>>;

class ARViewDataSource final : public ExpandCollapseAnimatorDelegate,
                               public std::enable_shared_from_this<ARViewDataSource> {
public:
    ARViewDataSource(std::vector<RIRavaRodidirov::ARSet> sets, std::optional<RIRavaRodidirov::ARModel> model,
                     ARViewMode viewMode, bool shouldAnnotate);
    ~ARViewDataSource() override;

    std::shared_ptr<ARViewControllerDelegate> viewDelegate() const { return m_viewDelegate.lock(); }
    void setViewDelegate(std::weak_ptr<ARViewControllerDelegate> d) { m_viewDelegate = std::move(d); }
    std::shared_ptr<ARViewController> viewController() const { return m_viewController.lock(); }
    void setViewController(std::weak_ptr<ARViewController> c) { m_viewController = std::move(c); }

    const std::vector<RIRavaRodidirov::ARSet>& sets() const { return m_sets; }
    ARViewMode viewMode() const { return m_viewMode; }
    const std::optional<RIRavaRodidirov::ARModel>& model() const { return m_model; }
    ARVisual visual() const { return m_visual; }
    ARTracking tracking() const { return m_tracking; }
    bool shouldAnnotate() const { return m_shouldAnnotate; }
    const std::shared_ptr<SceneKit::SCNScene>& scene() const { return m_scene; }
    const std::shared_ptr<SceneKit::SCNNode>& sceneNode() const { return m_sceneNode; }
    const ARReferenceImages& trackingImages() const { return m_trackingImages; }
    const std::shared_ptr<ARImageValidator>& validator() const { return m_validator; }
    const std::shared_ptr<ARObjectViewController>& objectViewController() const {
        return m_objectViewController;
    }
    const std::shared_ptr<ARTrackingViewController>& trackingViewController() const {
        return m_trackingViewController;
    }
    UIKit::UILayoutGuide& containerGuide() { return *m_containerGuide; }
    ARViewHeaderManager& headerManager() { return *m_headerManager; }
    ARViewFooterManager& footerManager() { return *m_footerManager; }
    ARViewTagManager& tagManager() { return *m_tagManager; }

    // Builds the screen and starts loading; from the viewer's viewDidLoad.
    void initiate();
    void reloadFooterButtons();
    void reloadNavigationButtons();
    // The action of every header button.
    void tapped(ARViewButton& button);
    // Index 0 the object, 1 the camera picture on a plane.
    void viewSegmentChanged(ModernSegmentControl& segment);
    // A model recognised on a marker (none: back to scanning); answers the
    // node the marker session hangs under the marker.
    Promises::Promise<std::shared_ptr<SceneKit::SCNNode>> updateModel(
        std::optional<RIRavaRodidirov::ARModel> model);

    // The animator finished an expand or a collapse.
    void animatorDidChangeState() override;

private:
    struct LoadedModel;
    void fetchInitially();
    Promises::Promise<LoadedModel> fetchAssetWithAnnotation(RIRavaRodidirov::ARModel model);
    Promises::Promise<std::shared_ptr<SceneKit::SCNScene>> fetchAsset(RIRavaRodidirov::ARModel model);
    Promises::Promise<ARModelTagsAndDetails> fetchAnnotation(RIRavaRodidirov::ARModel model);
    Promises::Promise<ARReferenceImages> fetchMarkers();
    void reloadVisual();
    void addChild(const std::shared_ptr<UIKit::UIViewController>& child);
    void removeChild(const std::shared_ptr<UIKit::UIViewController>& child);
    void removeTrackingSession();
    void showLoader();
    void hideLoader();
    void showFailure(const Base::Error& error);
    void askCamera(std::function<void(bool)> answer);

    std::weak_ptr<ARViewControllerDelegate> m_viewDelegate;
    std::weak_ptr<ARViewController> m_viewController;
    std::shared_ptr<ARImageValidator> m_validator;
    std::vector<RIRavaRodidirov::ARSet> m_sets;
    ARViewMode m_viewMode;
    std::optional<RIRavaRodidirov::ARModel> m_model;
    ARVisual m_visual = ARVisual::object;
    ARTracking m_tracking = ARTracking::plane;
    bool m_shouldAnnotate;
    std::shared_ptr<SceneKit::SCNScene> m_scene;
    std::shared_ptr<SceneKit::SCNNode> m_sceneNode;
    ARReferenceImages m_trackingImages;
    std::shared_ptr<ARObjectViewController> m_objectViewController;
    std::shared_ptr<ARTrackingViewController> m_trackingViewController;
    std::shared_ptr<UIKit::UILayoutGuide> m_containerGuide;
    std::shared_ptr<ARViewHeaderManager> m_headerManager;
    std::shared_ptr<ARViewFooterManager> m_footerManager;
    std::shared_ptr<ARViewTagManager> m_tagManager;
};

}  // namespace plexora
