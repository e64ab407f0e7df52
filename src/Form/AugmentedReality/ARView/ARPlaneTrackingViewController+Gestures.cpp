// The plane session's own touch: dragging the placed model over the planes.
#include "Form/AugmentedReality/ARView/ARPlaneTrackingViewController.h"

#include "Form/AugmentedReality/ARView/ARSceneHelpers.h"

#include "SceneKit/SCNNode.h"


namespace plexora {

using SceneKit::SCNVector3;

void ARPlaneTrackingViewController::setupGestures() {
    ARCameraSessionViewController::setupGestures();
    auto pan = std::make_shared<UIKit::UIPanGestureRecognizer>();
    pan->addTarget(self(), &ARPlaneTrackingViewController::handleDrag);
    pan->setDelegate(std::static_pointer_cast<UIKit::UIGestureRecognizerDelegate>(self()));
    pan->setMinimumNumberOfTouches(1);
    pan->setMaximumNumberOfTouches(1);
    arSceneView().addGestureRecognizer(pan);
}

void ARPlaneTrackingViewController::handleDrag(UIKit::UIGestureRecognizer& recognizer) {
    auto model = m_modelNode.lock();
    if (!model) return;
    const auto point = recognizer.location(recognizer.view());
    if (auto hit = smartHitTest(arSceneView(), point, true, std::nullopt, ARPlaneAlignments::horizontal)) {
        if (m_lastDragResult) {
            const SCNVector3 moved =
                hit->worldTransform.translationPart() - m_lastDragResult->worldTransform.translationPart();
            model->setPosition(model->position() + moved);
        }
        m_lastDragResult = hit;
    }
    if (recognizer.state() == UIKit::UIGestureRecognizerState::ended) m_lastDragResult.reset();
}

}  // namespace plexora
