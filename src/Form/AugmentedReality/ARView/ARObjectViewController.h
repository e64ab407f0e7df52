#pragma once
// The model alone on screen: a scene view of the loaded scene, over a
// vertical gradient, whose camera the person turns and zooms. The camera
// starts at the model's saved place (or off its corner) and reset flies it
// back there. Tags keep their size on screen as the camera zooms; in write
// mode a long press adds or drags a tag and a tap offers edit or remove, in
// read mode a tap flies to the tag and shows its note.

#include "Form/AugmentedReality/ARView/ARAddAnnotationControllerDelegate.h"
#include "Form/AugmentedReality/ARView/ARTagEditing.h"
#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "UIKit/Forward.h"

#include "SceneKit/SCNMath.h"
#include "SceneKit/SCNView.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ARTagNode;
class ARViewDataSource;

// The backdrop: side colour at the top and bottom, the middle colour between.
class ARGradientView final : public UIKit::UIView {
public:
    ARGradientView();
    ~ARGradientView() override;
    UIKit::CAGradientLayer& gradientLayer();
    void layoutSubviews() override;
    void tintColorDidChange() override;
    std::string className() const override { return "ARGradientView"; }

private:
    void applyColours();
    std::shared_ptr<UIKit::CAGradientLayer> m_gradientLayer;
};

class ARObjectViewController final : public ParentViewController,
                                     public SceneKit::SCNSceneRendererDelegate,
                                     public ARAddAnnotationControllerDelegate {
public:
    ARObjectViewController(std::shared_ptr<SceneKit::SCNScene> scene,
                           std::weak_ptr<ARViewDataSource> dataSource);
    ~ARObjectViewController() override;

    SceneKit::SCNView& sceneView();
    ARGradientView& gradientView();
    std::vector<std::shared_ptr<ARTagNode>> tagNodes() const { return m_nodes.snapshot(); }
    UIKit::CGFloat scaledTagWidth() const { return m_scaledTagWidth; }
    std::optional<UIKit::CGFloat> translated() const { return m_translated; }
    const std::optional<SceneKit::SCNMatrix4>& pointOfViewOriginalTransform() const {
        return m_pointOfViewOriginalTransform;
    }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewWillTransition(UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    void touchesBeganWithEvent() override;
    std::string className() const override { return "ARObjectViewController"; }

    // The tag manager's changes.
    void addTag(const RIRavaRodidirov::ARTag& tag);
    void removeTag(const RIRavaRodidirov::ARTag& tag);
    void updateTag(const RIRavaRodidirov::ARTag& tag);
    // Tag nodes scale with the field of view against the home one.
    void updateScale();
    // Back to the home camera over 1.5 seconds.
    void resetPosition();
    // Shifts the scene up so the tag stays 35 points above a sheet this high.
    void transform(UIKit::CGFloat sheetHeight, const RIRavaRodidirov::ARTag& tag);
    void resetTransform();
    // The camera flies to the tag's saved place, looking at the tag.
    void focusTag(const RIRavaRodidirov::ARTag& tag, std::function<void()> completion);

    void rendererUpdateAtTime(double time) override;
    void rendererDidRenderScene(double time) override;

    void update(const RIRavaRodidirov::ARTag& tag, ARAddAnnotationController& controller) override;
    std::shared_ptr<ARTagNode> addPlaceholder(const RIRavaRodidirov::ARTag& tag,
                                              ARAddAnnotationController& controller) override;
    void didChangeHeight(const RIRavaRodidirov::ARTag& tag, UIKit::CGFloat height,
                         ARAddAnnotationController& controller) override;

private:
    void setUpTags();
    void tapped(UIKit::UIGestureRecognizer& recognizer);
    void longPressed(UIKit::UIGestureRecognizer& recognizer);
    void showAnnotation(ARTagNode& tagNode, const RIRavaRodidirov::ARTag& tag);
    void showTapAlert(const RIRavaRodidirov::ARTag& tag);
    void moveAnnotation(const SceneKit::SCNHitTestResult& hit, ARTagNode& tagNode);
    void addAnnotation(const SceneKit::SCNHitTestResult& hit);
    void editAnnotation(const RIRavaRodidirov::ARTag& tag);
    void openEditor(const RIRavaRodidirov::ARTag& tag, bool isNew);
    SceneKit::SCNVector3 pointOnModel(const SceneKit::SCNHitTestResult& hit) const;
    RIRavaRodidirov::ARPosition cameraPosition();
    UIKit::CGPoint projected(const RIRavaRodidirov::ARTag& tag);
    float scaleFactor();
    std::shared_ptr<ARObjectViewController> self();

    std::optional<SceneKit::SCNMatrix4> m_pointOfViewOriginalTransform;
    std::optional<SceneKit::SCNVector3> m_pointOfViewOriginalPosition;
    std::optional<UIKit::CGFloat> m_fieldOfViewOriginal;
    std::shared_ptr<SceneKit::SCNView> m_sceneView;
    std::shared_ptr<ARGradientView> m_gradientView;
    std::shared_ptr<SceneKit::SCNScene> m_scene;
    ARTagNodeList m_nodes;
    UIKit::CGFloat m_scaledTagWidth = 35.0;
    std::weak_ptr<ARViewDataSource> m_dataSource;
    std::weak_ptr<ARTagNode> m_longPressedNode;
    bool m_moved = true;
    std::optional<UIKit::CGFloat> m_translated;
};

}  // namespace plexora
