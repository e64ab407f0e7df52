// The plane session's touches and tags: dragging, turning and scaling the
// placed model, and adding, editing, moving and removing its tags.
#include "Form/AugmentedReality/ARView/ARPlaneTrackingViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/AugmentedReality/ARView/ARSceneHelpers.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "SceneKit/SCNNode.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plexora {

using SceneKit::SCNNode;
using SceneKit::SCNVector3;

namespace {
std::string pointText(UIKit::CGPoint p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
    return text;
}
}  // namespace

void ARPlaneTrackingViewController::setupGestures() {
    auto& scene = arSceneView();
    auto me = self();
    auto source = m_dataSource.lock();
    if (source && source->viewMode() == ARViewMode::write && source->shouldAnnotate()) {
        auto press = std::make_shared<UIKit::UILongPressGestureRecognizer>();
        press->addTarget(me, &ARPlaneTrackingViewController::longPressed);
        scene.addGestureRecognizer(press);
    }
    auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
    tap->addTarget(me, &ARPlaneTrackingViewController::tapped);
    scene.addGestureRecognizer(tap);
    auto rotation = std::make_shared<UIKit::UIRotationGestureRecognizer>();
    rotation->addTarget(me, &ARPlaneTrackingViewController::handleRotation);
    rotation->setDelegate(std::static_pointer_cast<UIKit::UIGestureRecognizerDelegate>(me));
    scene.addGestureRecognizer(rotation);
    auto pinch = std::make_shared<UIKit::UIPinchGestureRecognizer>();
    pinch->addTarget(me, &ARPlaneTrackingViewController::handlePinch);
    pinch->setDelegate(std::static_pointer_cast<UIKit::UIGestureRecognizerDelegate>(me));
    scene.addGestureRecognizer(pinch);
    auto pan = std::make_shared<UIKit::UIPanGestureRecognizer>();
    pan->addTarget(me, &ARPlaneTrackingViewController::handleDrag);
    pan->setDelegate(std::static_pointer_cast<UIKit::UIGestureRecognizerDelegate>(me));
    pan->setMinimumNumberOfTouches(1);
    pan->setMaximumNumberOfTouches(1);
    scene.addGestureRecognizer(pan);
}

bool ARPlaneTrackingViewController::shouldRecognizeSimultaneously(UIKit::UIGestureRecognizer& recognizer,
                                                                  UIKit::UIGestureRecognizer& other) {
    if (dynamic_cast<UIKit::UILongPressGestureRecognizer*>(&other)) return false;
    return recognizer.numberOfTouches() == other.numberOfTouches();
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

void ARPlaneTrackingViewController::handleRotation(UIKit::UIGestureRecognizer& recognizer) {
    auto model = m_modelNode.lock();
    auto* rotation = dynamic_cast<UIKit::UIRotationGestureRecognizer*>(&recognizer);
    if (!model || !rotation) return;
    const auto angles = model->eulerAngles();
    const float y = angles.y - float(rotation->rotation());
    constexpr float twoPi = 6.283185F, pi = 3.1415925F;
    const float a = std::fmod(y, twoPi);
    float b = std::fmod(a + twoPi, twoPi);
    if (b > pi) b -= twoPi;
    model->setEulerAngles({angles.x, b, angles.z});
    rotation->setRotation(0);
}

void ARPlaneTrackingViewController::handlePinch(UIKit::UIGestureRecognizer& recognizer) {
    auto model = m_modelNode.lock();
    auto* pinch = dynamic_cast<UIKit::UIPinchGestureRecognizer*>(&recognizer);
    if (!model || !pinch) return;
    if (pinch->state() == UIKit::UIGestureRecognizerState::began) m_startScale = model->scale().x;
    if (m_startScale) {
        const float s = *m_startScale * float(pinch->scale());
        model->setScale({s, s, s});
    }
    if (pinch->state() == UIKit::UIGestureRecognizerState::ended) m_startScale.reset();
}

void ARPlaneTrackingViewController::tapped(UIKit::UIGestureRecognizer& recognizer) {
    auto model = m_modelNode.lock();
    if (!model) return;
    const auto point = recognizer.location(&arSceneView());
    RIRavaRodidirov::printOnDebug(pointText(point));
    const auto hits = arSceneView().hitTest(point, {model, SceneKit::SCNHitTestSearchMode::all});
    const auto found = hasAnnotation(hits);
    auto source = m_dataSource.lock();
    if (!found || !found->second->tag() || !source) return;
    const auto tag = *found->second->tag();
    if (source->viewMode() == ARViewMode::write) return showTapAlert(tag, point);
    showAnnotation(tag);
}

void ARPlaneTrackingViewController::showAnnotation(const RIRavaRodidirov::ARTag& tag) {
    if (tag.text.empty()) return;
    arBanner().configure(*view());
    arBanner().show(tag.text, true);
}

void ARPlaneTrackingViewController::showTapAlert(const RIRavaRodidirov::ARTag& tag,
                                                 UIKit::CGPoint screenPoint) {
    const auto style =
        isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet;
    auto alert = std::make_shared<UIKit::UIAlertController>(std::nullopt, std::nullopt, style);
    std::weak_ptr<ARPlaneTrackingViewController> weak = self();
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.edit"),
                                                UIKit::UIAlertActionStyle::default_,
                                                [weak, tag, screenPoint](UIKit::UIAlertAction&) {
                                                    if (auto me = weak.lock())
                                                        me->editAnnotation(tag, screenPoint);
                                                }));
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.remove"),
                                                UIKit::UIAlertActionStyle::destructive,
                                                [weak, tag](UIKit::UIAlertAction&) {
                                                    auto me = weak.lock();
                                                    if (!me) return;
                                                    if (auto source = me->m_dataSource.lock())
                                                        source->tagManager().removeTag(tag, true);
                                                }));
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                UIKit::UIAlertActionStyle::cancel,
                                                [](UIKit::UIAlertAction&) {}));
    present(alert, true);
}

SCNVector3 ARPlaneTrackingViewController::pointOnModel(const SceneKit::SCNHitTestResult& hit) const {
    return hit.node->convertPosition(hit.localCoordinates, m_originalNode.get());
}

void ARPlaneTrackingViewController::longPressed(UIKit::UIGestureRecognizer& recognizer) {
    auto model = m_modelNode.lock();
    if (!model) return;
    const auto point = recognizer.location(&arSceneView());
    RIRavaRodidirov::printOnDebug(pointText(point));
    switch (recognizer.state()) {
        case UIKit::UIGestureRecognizerState::began: {
            const auto hits = arSceneView().hitTest(point, {model, SceneKit::SCNHitTestSearchMode::closest});
            if (auto found = hasAnnotation(hits)) {
                m_longPressedNode = std::static_pointer_cast<ARTagNode>(found->second->shared_from_this());
            } else if (!hits.empty()) {
                addAnnotation(hits.front(), point);
            }
            return;
        }
        case UIKit::UIGestureRecognizerState::changed: {
            const auto hits = exceptAnnotationNodes(
                arSceneView().hitTest(point, {model, SceneKit::SCNHitTestSearchMode::all}));
            if (!hits.empty() && m_longPressedNode) moveAnnotation(hits.front(), *m_longPressedNode);
            return;
        }
        default:
            if (m_longPressedNode && m_longPressedNode->tag())
                if (auto source = m_dataSource.lock())
                    source->tagManager().updateTag(*m_longPressedNode->tag(), true);
            m_longPressedNode = nullptr;
            return;
    }
}

void ARPlaneTrackingViewController::moveAnnotation(const SceneKit::SCNHitTestResult& hit,
                                                   ARTagNode& tagNode) {
    if (!tagNode.tag()) return;
    const auto now = tagNode.position();
    char text[96];
    std::snprintf(text, sizeof text, "Moved (%g, %g, %g)", double(now.x), double(now.y), double(now.z));
    RIRavaRodidirov::printOnDebug(text);
    const SCNVector3 p = pointOnModel(hit);
    const SCNVector3 c = getCameraPositionTarget(*m_originalNode, p).position;
    auto tag = *tagNode.tag();
    tag.setGeometry({{double(p.x), double(p.y), double(p.z)}});
    tag.camera = {{double(c.x), double(c.y), double(c.z)}};
    tagNode.setTag(tag);
    tagNode.setPosition(p);
}

void ARPlaneTrackingViewController::addAnnotation(const SceneKit::SCNHitTestResult& hit,
                                                  UIKit::CGPoint screenPoint) {
    const SCNVector3 p = pointOnModel(hit);
    auto source = m_dataSource.lock();
    const long number = source ? source->tagManager().nextTagNumber() : 0;
    const SCNVector3 c = getCameraPositionTarget(*m_originalNode, p).position;
    auto tag = RIRavaRodidirov::ARTag::make({{double(p.x), double(p.y), double(p.z)}}, std::to_string(number),
                                            "", {{double(c.x), double(c.y), double(c.z)}});
    openEditor(tag, true, screenPoint);
}

void ARPlaneTrackingViewController::editAnnotation(const RIRavaRodidirov::ARTag& tag,
                                                   UIKit::CGPoint screenPoint) {
    openEditor(tag, false, screenPoint);
}

void ARPlaneTrackingViewController::openEditor(const RIRavaRodidirov::ARTag& tag, bool isNew,
                                               UIKit::CGPoint screenPoint) {
    auto editor = UIKit::UIViewController::make<ARAddAnnotationController>(
        tag, isNew, std::static_pointer_cast<ARAddAnnotationControllerDelegate>(self()));
    auto sheet = UIKit::UIViewController::make<UIKit::UINavigationController>(editor);
    sheet->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
    if (auto popover = sheet->popoverPresentationController()) {
        popover->setSourceView(m_arSceneView);
        popover->setSourceRect({screenPoint.x, screenPoint.y, 1, 1});
        popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                             UIKit::UIPopoverArrowDirection::down);
    }
    sheet->setPreferredContentSize({375, sheet->navigationBar().frame().size.height + 150});
    present(sheet, true);
}

std::shared_ptr<ARTagNode> ARPlaneTrackingViewController::addPlaceholder(const RIRavaRodidirov::ARTag& tag,
                                                                         ARAddAnnotationController&) {
    auto node = std::make_shared<ARTagNode>(tag, m_scaledTagWidth);
    m_originalNode->addChildNode(node);
    node->setPosition({float(tag.x), float(tag.y), float(tag.z)});
    return node;
}

void ARPlaneTrackingViewController::update(const RIRavaRodidirov::ARTag& tag, ARAddAnnotationController&) {
    auto source = m_dataSource.lock();
    if (!source) return;
    if (source->tagManager().hasTag(tag))
        source->tagManager().updateTag(tag, true);
    else
        source->tagManager().addTag(tag, true);
}

void ARPlaneTrackingViewController::didChangeHeight(const RIRavaRodidirov::ARTag&, UIKit::CGFloat,
                                                    ARAddAnnotationController&) {}

void ARPlaneTrackingViewController::setUpTags() {
    auto source = m_dataSource.lock();
    if (!source) return;
    for (const auto& tag : source->tagManager().tags()) addTag(tag);
}

void ARPlaneTrackingViewController::addTag(const RIRavaRodidirov::ARTag& tag) {
    auto node = std::make_shared<ARTagNode>(tag, m_scaledTagWidth);
    m_originalNode->addChildNode(node);
    m_nodes.push_back(node);
    node->setPosition({float(tag.x), float(tag.y), float(tag.z)});
}

void ARPlaneTrackingViewController::updateTag(const RIRavaRodidirov::ARTag& tag) {
    auto found = std::find_if(m_nodes.begin(), m_nodes.end(),
                              [&](const auto& node) { return node->tag() && node->tag()->id == tag.id; });
    if (found == m_nodes.end()) return;
    (*found)->setTag(tag);
    (*found)->setPosition({float(tag.x), float(tag.y), float(tag.z)});
}

void ARPlaneTrackingViewController::removeTag(const RIRavaRodidirov::ARTag& tag) {
    auto found = std::find_if(m_nodes.begin(), m_nodes.end(),
                              [&](const auto& node) { return node->tag() && node->tag()->id == tag.id; });
    if (found == m_nodes.end()) return;
    auto node = *found;
    m_nodes.erase(found);
    node->removeFromParentNode();
}

}  // namespace plexora
