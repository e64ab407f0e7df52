#include "Form/AugmentedReality/ARView/ARObjectViewController.h"

#include "Extensions/UITraitCollection+FormViewMode.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/ARSceneHelpers.h"
#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "Form/AugmentedReality/ARView/Views/ARPopView.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "SceneKit/SCNNode.h"
#include "SceneKit/SCNTransaction.h"
#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIPopoverPresentationController.h"

namespace plexora {

using SceneKit::SCNVector3;

ARGradientView::ARGradientView() {
    gradientLayer();
    layer().addSublayer(m_gradientLayer);
}

ARGradientView::~ARGradientView() = default;

UIKit::CAGradientLayer& ARGradientView::gradientLayer() {
    if (!m_gradientLayer) {
        m_gradientLayer = UIKit::CAGradientLayer::layer();
        m_gradientLayer->startPoint = {0.5, 0.0};
        m_gradientLayer->endPoint = {0.5, 1.0};
        applyColours();
    }
    return *m_gradientLayer;
}

void ARGradientView::applyColours() {
    const auto& side = FormARColorConstants::arGradientSideColor();
    const auto& middle = FormARColorConstants::arGradientMiddleColor();
    if (side && middle) m_gradientLayer->colors = {*side, *middle, *side};
}

void ARGradientView::layoutSubviews() {
    UIKit::UIView::layoutSubviews();
    gradientLayer().setFrame(bounds());
}

void ARGradientView::tintColorDidChange() {
    UIKit::UIView::tintColorDidChange();
    gradientLayer();
    applyColours();
}

ARObjectViewController::ARObjectViewController(std::shared_ptr<SceneKit::SCNScene> scene,
                                               std::weak_ptr<ARViewDataSource> dataSource)
    : m_scene(std::move(scene)), m_dataSource(std::move(dataSource)) {}

ARObjectViewController::~ARObjectViewController() = default;

std::shared_ptr<ARObjectViewController> ARObjectViewController::self() {
    return std::static_pointer_cast<ARObjectViewController>(sharedController());
}

SceneKit::SCNView& ARObjectViewController::sceneView() {
    if (m_sceneView) return *m_sceneView;
    m_sceneView = UIKit::UIView::make<SceneKit::SCNView>();
    m_sceneView->setBackgroundColor(UIKit::UIColor::clear());
    m_sceneView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_sceneView->autoenablesDefaultLighting = true;
    m_sceneView->allowsCameraControl = true;
    m_sceneView->antialiasingSamples = 4;
    m_sceneView->setScene(m_scene);
    // The model takes taps on its tags: a screen reader names it by the model's name.
    if (auto source = m_dataSource.lock(); source && source->model() && !source->model()->name.empty())
        m_sceneView->setAccessibilityLabel(source->model()->name);
    else
        m_sceneView->setAccessibilityLabel(KQLocalizedString("ui.label.model"));
    m_sceneView->setRendererDelegate(std::static_pointer_cast<SceneKit::SCNSceneRendererDelegate>(self()));
    // The home pose: the model's saved camera, else off the box's corner.
    if (m_scene) {
        auto source = m_dataSource.lock();
        const auto& root = *m_scene->rootNode();
        const auto placement =
            getCameraPositionTarget(root, source ? source->model() : std::optional<RIRavaRodidirov::ARModel>());
        const auto target = root.convertPosition(placement.target, nullptr);
        if (auto pov = m_sceneView->pointOfView()) {
            pov->setPosition(placement.position);
            pov->look(target);
            m_pointOfViewOriginalTransform = pov->transform();
            m_pointOfViewOriginalPosition = pov->position();
            if (pov->camera) m_fieldOfViewOriginal = pov->camera->fieldOfView;
        }
    }
    return *m_sceneView;
}

ARGradientView& ARObjectViewController::gradientView() {
    if (!m_gradientView) {
        m_gradientView = UIKit::UIView::make<ARGradientView>();
        m_gradientView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_gradientView;
}

void ARObjectViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    auto me = self();
    auto& scene = sceneView();
    if (auto source = m_dataSource.lock(); source && source->viewMode() == ARViewMode::write &&
                                           source->shouldAnnotate()) {
        auto press = std::make_shared<UIKit::UILongPressGestureRecognizer>();
        press->addTarget(me, &ARObjectViewController::longPressed);
        scene.addGestureRecognizer(press);
    }
    auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
    tap->addTarget(me, &ARObjectViewController::tapped);
    scene.addGestureRecognizer(tap);
    if (m_scene) m_scaledTagWidth = tagWidthOn(*m_scene->rootNode());
    auto& root = *view();
    auto& gradient = gradientView();
    root.addSubview(m_gradientView);
    root.addSubview(m_sceneView);
    activateConstraints({edgesEqual(gradient, root), edgesEqual(scene, root)});
    setUpTags();
}

void ARObjectViewController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    ARPopView::shared().removeFromSuperview();
}

void ARObjectViewController::viewWillTransition(UIKit::CGSize size,
                                                UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    resetTransform();
}

void ARObjectViewController::touchesBeganWithEvent() {
    ParentViewController::touchesBeganWithEvent();
    if (auto source = m_dataSource.lock()) source->footerManager().helpView().collapse();
    ARPopView::shared().removeFromSuperview();
}

void ARObjectViewController::setUpTags() {
    if (auto source = m_dataSource.lock())
        for (const auto& tag : source->tagManager().tags()) addTag(tag);
}

void ARObjectViewController::addTag(const RIRavaRodidirov::ARTag& tag) {
    if (!m_scene || !m_scene->rootNode()) return;
    m_nodes.add(tag, m_scaledTagWidth, *m_scene->rootNode());
    updateScale();
}

void ARObjectViewController::removeTag(const RIRavaRodidirov::ARTag& tag) {
    m_nodes.remove(tag);
}

void ARObjectViewController::updateTag(const RIRavaRodidirov::ARTag& tag) {
    if (m_nodes.update(tag)) updateScale();
}

float ARObjectViewController::scaleFactor() {
    if (!m_sceneView || !m_fieldOfViewOriginal || *m_fieldOfViewOriginal == 0) return 1;
    auto pov = m_sceneView->pointOfView();
    if (!pov || !pov->camera) return 1;
    return float(pov->camera->fieldOfView / *m_fieldOfViewOriginal);
}

void ARObjectViewController::updateScale() {
    const float factor = scaleFactor();
    for (const auto& node : m_nodes.snapshot()) node->setScale({factor, factor, factor});
}

void ARObjectViewController::rendererUpdateAtTime(double) {
    updateScale();
}

void ARObjectViewController::rendererDidRenderScene(double) {
    updateScale();
}

void ARObjectViewController::resetPosition() {
    ARPopView::shared().removeFromSuperview();
    if (!m_pointOfViewOriginalTransform || !m_pointOfViewOriginalPosition || !m_fieldOfViewOriginal) return;
    auto& scene = sceneView();
    scene.defaultCameraController().clearRoll();
    auto pov = scene.pointOfView();
    if (!pov) return;
    SceneKit::SCNTransaction::begin();
    SceneKit::SCNTransaction::setAnimationDuration(1.5);
    pov->setTransform(*m_pointOfViewOriginalTransform);
    pov->setPosition(*m_pointOfViewOriginalPosition);
    if (pov->camera) pov->camera->fieldOfView = *m_fieldOfViewOriginal;
    SceneKit::SCNTransaction::commit();
}

UIKit::CGPoint ARObjectViewController::projected(const RIRavaRodidirov::ARTag& tag) {
    const auto p = sceneView().projectPoint(scenePosition(tag.geometry().position));
    return {p.x, p.y};
}

void ARObjectViewController::transform(UIKit::CGFloat sheetHeight, const RIRavaRodidirov::ARTag& tag) {
    auto& scene = sceneView();
    if (m_translated) {
        scene.setTransform(scene.transform().translatedBy(0, -*m_translated));
        m_translated.reset();
    }
    auto source = m_dataSource.lock();
    auto screen = source ? source->viewController() : nullptr;
    auto container = screen ? screen->view() : nullptr;
    if (!container || sheetHeight <= 0) return;
    const auto point = scene.convert(projected(tag), container.get());
    const UIKit::CGFloat limit = point.y + 35.0;
    const auto frame = container->frame();
    const UIKit::CGFloat available = frame.origin.y + frame.size.height - sheetHeight;
    if (available >= limit) return;
    const UIKit::CGFloat offset = available - limit;
    scene.setTransform(scene.transform().translatedBy(0, offset));
    m_translated = offset;
    std::weak_ptr<UIKit::UIView> weak = m_sceneView;
    UIKit::UIView::animate(0.3, Base::weakCallback(weak, [](UIKit::UIView& v) { v.layoutIfNeeded(); }));
}

void ARObjectViewController::resetTransform() {
    if (!m_translated || !m_sceneView) return;
    m_sceneView->setTransform(m_sceneView->transform().translatedBy(0, -*m_translated));
    m_translated.reset();
    std::weak_ptr<UIKit::UIView> weak = m_sceneView;
    UIKit::UIView::animate(0.3, Base::weakCallback(weak, [](UIKit::UIView& v) { v.layoutIfNeeded(); }));
}

void ARObjectViewController::tapped(UIKit::UIGestureRecognizer& recognizer) {
    if (!m_scene) return;
    auto& scene = sceneView();
    const auto location = recognizer.location(&scene);
    const auto hits = scene.hitTest(location, {m_scene->rootNode(), SceneKit::SCNHitTestSearchMode::all});
    const auto found = hasAnnotation(hits);
    auto source = m_dataSource.lock();
    if (!found || !found->second->tag() || !source) return;
    const auto tag = *found->second->tag();
    if (source->viewMode() == ARViewMode::read) {
        std::weak_ptr<ARObjectViewController> weak = self();
        std::weak_ptr<SceneKit::SCNNode> weakNode = found->second->shared_from_this();
        focusTag(tag, [weak, weakNode, tag] {
            auto me = weak.lock();
            auto node = std::dynamic_pointer_cast<ARTagNode>(weakNode.lock());
            if (me && node) me->showAnnotation(*node, tag);
        });
        return;
    }
    showTapAlert(tag);
}

void ARObjectViewController::focusTag(const RIRavaRodidirov::ARTag& tag, std::function<void()> completion) {
    auto& scene = sceneView();
    scene.defaultCameraController().clearRoll();
    const auto target = m_scene->rootNode()->convertPosition(scenePosition(tag.geometry().position), nullptr);
    SceneKit::SCNTransaction::begin();
    SceneKit::SCNTransaction::setAnimationDuration(1.5);
    if (completion) SceneKit::SCNTransaction::setCompletionBlock(std::move(completion));
    if (auto pov = scene.pointOfView()) {
        pov->setPosition(scenePosition(tag.camera.position));
        pov->look(target);
    }
    SceneKit::SCNTransaction::commit();
}

void ARObjectViewController::showAnnotation(ARTagNode& tagNode, const RIRavaRodidirov::ARTag& tag) {
    if (tag.text.empty()) return;
    const auto point = projected(tag);
    const auto size = getNodeScreenSize(tagNode, sceneView());
    auto& card = ARPopView::shared();
    card.removeFromSuperview();
    card.show(point, size.height * 0.5 + 10, sceneView(), tag.text, true);
}

void ARObjectViewController::showTapAlert(const RIRavaRodidirov::ARTag& tag) {
    focusTag(tag, nullptr);
    std::weak_ptr<ARObjectViewController> weak = self();
    auto alert =
        tagMenu(UIKit::UIAlertControllerStyle::actionSheet,
                Base::weakCallback(weak, [tag](ARObjectViewController& me) { me.editAnnotation(tag); }),
                Base::weakCallback(weak, [tag](ARObjectViewController& me) {
                    if (auto source = me.m_dataSource.lock()) source->tagManager().removeTag(tag, true);
                }));
    alert->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
    if (auto popover = alert->popoverPresentationController()) {
        const auto point = projected(tag);
        popover->setSourceView(view());
        popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                             UIKit::UIPopoverArrowDirection::down);
        popover->setSourceRect({point.x, point.y, 1, 1});
    }
    present(alert, true);
}

SCNVector3 ARObjectViewController::pointOnModel(const SceneKit::SCNHitTestResult& hit) const {
    return hit.node->convertPosition(hit.localCoordinates, m_scene->rootNode().get());
}

RIRavaRodidirov::ARPosition ARObjectViewController::cameraPosition() {
    auto pov = sceneView().pointOfView();
    return pov ? arPosition(pov->position()) : RIRavaRodidirov::ARPosition{};
}

void ARObjectViewController::longPressed(UIKit::UIGestureRecognizer& recognizer) {
    if (!m_scene) return;
    auto& scene = sceneView();
    const auto location = recognizer.location(&scene);
    switch (recognizer.state()) {
        case UIKit::UIGestureRecognizerState::began: {
            // Only the nearest hit: a press on the model in front of a tag adds a tag.
            const auto hits = scene.hitTest(location, {m_scene->rootNode(), SceneKit::SCNHitTestSearchMode::closest});
            if (auto found = hasAnnotation(hits)) {
                m_longPressedNode = std::static_pointer_cast<ARTagNode>(found->second->shared_from_this());
            } else if (!hits.empty()) {
                addAnnotation(hits.front());
            }
            return;
        }
        case UIKit::UIGestureRecognizerState::changed: {
            const auto hits = exceptAnnotationNodes(
                scene.hitTest(location, {m_scene->rootNode(), SceneKit::SCNHitTestSearchMode::all}));
            if (hits.empty()) return;
            if (auto node = m_longPressedNode.lock()) {
                m_moved = true;
                moveAnnotation(hits.front(), *node);
            }
            return;
        }
        default: {
            auto node = m_longPressedNode.lock();
            if (m_moved && node && node->tag())
                if (auto source = m_dataSource.lock()) source->tagManager().updateTag(*node->tag(), true);
            m_moved = false;
            m_longPressedNode.reset();
            return;
        }
    }
}

void ARObjectViewController::moveAnnotation(const SceneKit::SCNHitTestResult& hit, ARTagNode& tagNode) {
    if (!tagNode.tag()) return;
    const auto p = pointOnModel(hit);
    auto tag = *tagNode.tag();
    tag.setGeometry({arPosition(p)});
    tag.camera = {cameraPosition()};
    tagNode.setTag(tag);
    tagNode.setPosition(p);
    updateScale();
}

void ARObjectViewController::addAnnotation(const SceneKit::SCNHitTestResult& hit) {
    const auto p = pointOnModel(hit);
    auto source = m_dataSource.lock();
    const long number = source ? source->tagManager().nextTagNumber() : 0;
    openEditor(RIRavaRodidirov::ARTag::make({arPosition(p)}, std::to_string(number), "", {cameraPosition()}),
               true);
}

void ARObjectViewController::editAnnotation(const RIRavaRodidirov::ARTag& tag) {
    openEditor(tag, false);
}

void ARObjectViewController::openEditor(const RIRavaRodidirov::ARTag& tag, bool isNew) {
    presentAnnotationEditor(*this, tag, isNew, std::static_pointer_cast<ARAddAnnotationControllerDelegate>(self()),
                            m_sceneView, projected(tag));
}

std::shared_ptr<ARTagNode> ARObjectViewController::addPlaceholder(const RIRavaRodidirov::ARTag& tag,
                                                                  ARAddAnnotationController&) {
    if (!m_sceneView || !m_sceneView->scene() || !m_sceneView->scene()->rootNode()) return nullptr;
    auto node = std::make_shared<ARTagNode>(tag, m_scaledTagWidth);
    m_sceneView->scene()->rootNode()->addChildNode(node);
    const float factor = scaleFactor();
    node->setScale({factor, factor, factor});
    node->setPosition(scenePosition(tag.geometry().position));
    return node;
}

void ARObjectViewController::update(const RIRavaRodidirov::ARTag& tag, ARAddAnnotationController&) {
    if (auto source = m_dataSource.lock()) source->tagManager().saveTag(tag, true);
}

void ARObjectViewController::didChangeHeight(const RIRavaRodidirov::ARTag& tag, UIKit::CGFloat height,
                                             ARAddAnnotationController&) {
    if (formViewMode(traitCollection()) == FormViewMode::regular)
        resetPosition();
    else
        transform(height, tag);
}

}  // namespace plexora
