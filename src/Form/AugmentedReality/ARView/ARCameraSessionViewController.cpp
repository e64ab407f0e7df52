/*
 * Runs the camera side of an AR screen: it builds the scene view with its focus image and message,
 * turns tracking states into that message, and turns gestures into changes to the placed model or
 * its tags. Gestures act on placedModel() and change nothing while there is none. Tag edits go to
 * the tag manager of the data source, which is held weakly and may be gone, while m_nodes keeps
 * the badges in the scene. Badges take their width from m_scaledTagWidth, so setScaledTagWidth has
 * to run before tags are added.
 */
#include "Form/AugmentedReality/ARView/ARCameraSessionViewController.h"

#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/ARSceneHelpers.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using SceneKit::SCNVector3;
using UIKit::NSLayoutConstraint;

ARCameraSessionViewController::ARCameraSessionViewController(std::weak_ptr<ARViewDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

ARCameraSessionViewController::~ARCameraSessionViewController() {
    // Reads the member and not arBanner(), which would create a banner just to remove it.
    if (m_arBanner) m_arBanner->remove();
}

std::shared_ptr<ARCameraSessionViewController> ARCameraSessionViewController::self() {
    return std::static_pointer_cast<ARCameraSessionViewController>(sharedController());
}

ARBanner& ARCameraSessionViewController::arBanner() {
    if (!m_arBanner) m_arBanner = UIKit::UIView::make<ARBanner>();
    return *m_arBanner;
}

// Creates the scene view on first use. m_arSceneView is null until then, so code that uses the
// member directly relies on an earlier call to this method.
ARKit::ARSCNView& ARCameraSessionViewController::arSceneView() {
    if (!m_arSceneView) {
        m_arSceneView = UIKit::UIView::make<ARKit::ARSCNView>();
        m_arSceneView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_arSceneView->debugOptions = ARKit::ARSCNDebugOptions::showFeaturePoints;
        m_arSceneView->autoenablesDefaultLighting = true;
        m_arSceneView->automaticallyUpdatesLighting = true;
        if (auto pov = m_arSceneView->pointOfView(); pov && pov->camera) {
            // Exposure adaptation works only on a camera with HDR on, so the two go together.
            pov->camera->wantsHDR = true;
            pov->camera->wantsExposureAdaptation = true;
        }
        // Touches reach the scene only while a model stands in it.
        m_arSceneView->setUserInteractionEnabled(false);
    }
    return *m_arSceneView;
}

UIKit::UIImageView& ARCameraSessionViewController::focusImageView() {
    if (!m_focusImageView) {
        // A template image takes its colour from the tint set below.
        m_focusImageView = UIKit::UIView::make<UIKit::UIImageView>(templateImage(SharedAssets::icArFocus));
        m_focusImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_focusImageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
        // White edged with a soft dark shadow shows over a bright scene as
        // over a dark one; faint white alone vanished on a light wall.
        m_focusImageView->setTintColor(UIKit::UIColor::white());
        auto& layer = m_focusImageView->layer();
        layer.setShadowColor(UIKit::UIColor::black());
        // A layer's shadow is fully transparent by default, so without this the edge would not
        // show. The zero offset spreads it evenly on all sides.
        layer.setShadowOpacity(1);
        layer.setShadowRadius(1.5);
        layer.setShadowOffset({0, 0});
    }
    return *m_focusImageView;
}

UIKit::UILabel& ARCameraSessionViewController::messageLabel() {
    if (!m_messageLabel) {
        m_messageLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_messageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_messageLabel->setTextColor(UIKit::UIColor::white());
        m_messageLabel->setNumberOfLines(0);
        m_messageLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        // The size is the preferred text size value plus 16, read once when the label is made.
        m_messageLabel->setFont(FontManager::shared().customFont(SystemPreferedTextSize::current().value() + 11 + 5,
                                                                 UIKit::UIFontWeight::regular));
    }
    return *m_messageLabel;
}

void ARCameraSessionViewController::viewDidAppear(bool animated) {
    ARTrackingViewController::viewDidAppear(animated);
    // Users may move the device for a long time without touching it, and the screen would
    // otherwise lock. The setting holds for the whole application, so viewWillDisappear has to
    // undo it.
    UIKit::UIApplication::shared().setIdleTimerDisabled(true);
}

void ARCameraSessionViewController::viewWillDisappear(bool animated) {
    ARTrackingViewController::viewWillDisappear(animated);
    UIKit::UIApplication::shared().setIdleTimerDisabled(false);
}

// A new touch clears the help and the last note shown. The touch begins before the tap is
// recognised, so a tap on another tag can then show its own note.
void ARCameraSessionViewController::touchesBeganWithEvent() {
    ARTrackingViewController::touchesBeganWithEvent();
    if (auto source = m_dataSource.lock()) source->footerManager().helpView().collapse();
    arBanner().hide(true);
}

void ARCameraSessionViewController::viewWillTransition(UIKit::CGSize size,
                                                       UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ARTrackingViewController::viewWillTransition(size, coordinator);
    arBanner().reconfigure(size);
}

// Wires the scene to this controller and lays it out. The shared pointer from self() is needed for
// the delegates, so this cannot run from the constructor. The data source should be in place by
// now, because setupGestures reads its mode once.
void ARCameraSessionViewController::configureView() {
    auto& scene = arSceneView();
    auto me = self();
    scene.session().setDelegate(std::static_pointer_cast<ARKit::ARSessionDelegate>(me));
    scene.setDelegate(std::static_pointer_cast<ARKit::ARSCNViewDelegate>(me));
    auto& root = *view();
    root.addSubview(m_arSceneView);
    scene.addSubview(focusImageView().sharedView());
    scene.addSubview(messageLabel().sharedView());
    // The guide wraps the focus image and the message, 25 points apart, so that the pair is
    // centred as one block and moves as the message grows. Being centred, the guide is held in on
    // both sides by the leading limit: on a root 390 points wide without side insets it can be at
    // most 350 wide.
    auto guide = std::make_shared<UIKit::UILayoutGuide>();
    scene.addLayoutGuide(guide);
    const auto safe = root.safeAreaLayoutGuide();
    auto& focus = focusImageView();
    auto& label = messageLabel();
    activateConstraints({edgesEqual(scene, root),
                         {guide->centerYAnchor().constraintEqualTo(root.centerYAnchor()),
                          guide->centerXAnchor().constraintEqualTo(root.centerXAnchor()),
                          guide->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), 20),
                          guide->topAnchor().constraintGreaterThanOrEqualTo(safe->topAnchor(), 20),
                          focus.topAnchor().constraintEqualTo(guide->topAnchor())},
                         horizontalEdgesEqual(focus, *guide, 50),
                         {focus.widthAnchor().constraintEqualTo(focus.heightAnchor())},
                         horizontalEdgesEqual(label, *guide),
                         {label.bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
                          label.topAnchor().constraintEqualTo(focus.bottomAnchor(), 25)}});
    setupGestures();
}

void ARCameraSessionViewController::setMessage(const std::string& text) {
    messageLabel().setText(text);
    messageLabel().setHidden(text.empty());
}

void ARCameraSessionViewController::updateSessionInfoLabel(const ARKit::ARFrame& frame,
                                                           const ARKit::ARTrackingState& state) {
    using Kind = ARKit::ARTrackingState::Kind;
    using Reason = ARKit::ARTrackingState::Reason;
    // Stays empty for states that need no message, and setMessage then hides the label, which also
    // clears a message left from an earlier state.
    std::string text;
    switch (state.kind) {
        case Kind::notAvailable:
            text = KQLocalizedString("ar.session.trackingunavailable");
            break;
        case Kind::normal:
            // Good tracking is not enough: the searching message stays until the session has an
            // anchor.
            if (frame.anchors.empty()) text = KQLocalizedString(searchingMessageKey());
            break;
        case Kind::limited:
            switch (state.reason) {
                case Reason::initializing:
                    text = KQLocalizedString("ar.session.initializing");
                    break;
                case Reason::excessiveMotion:
                    text = KQLocalizedString("ar.session.movedeviceslowly");
                    break;
                case Reason::insufficientFeatures:
                    text = KQLocalizedString(insufficientFeaturesMessageKey());
                    break;
                // These two show nothing, and take down any message that stood before.
                case Reason::relocalizing:
                case Reason::none:
                    break;
            }
            break;
    }
    setMessage(text);
}

// Anchors decide whether the searching message shows, so the label is worked out again whenever
// they come or go.
void ARCameraSessionViewController::sessionDidAdd(ARKit::ARSession& session, const ARKit::Anchors&) {
    if (auto frame = session.currentFrame()) updateSessionInfoLabel(*frame, frame->camera.trackingState);
}

void ARCameraSessionViewController::sessionDidRemove(ARKit::ARSession& session, const ARKit::Anchors&) {
    if (auto frame = session.currentFrame()) updateSessionInfoLabel(*frame, frame->camera.trackingState);
}

void ARCameraSessionViewController::sessionCameraDidChangeTrackingState(ARKit::ARSession& session,
                                                                        const ARKit::ARCamera& camera) {
    // The state comes from the camera passed in, the one that changed; the frame is needed only
    // for its anchors.
    if (auto frame = session.currentFrame()) updateSessionInfoLabel(*frame, camera.trackingState);
}

void ARCameraSessionViewController::sessionWasInterrupted(ARKit::ARSession&) {
    // Stays up until the next anchor or tracking change writes the label again.
    setMessage(KQLocalizedString("ar.session.interrupted"));
}

void ARCameraSessionViewController::sessionDidFailWithError(ARKit::ARSession&, const Base::Error& error) {
    // The two texts are joined with nothing between them, so any separator has to come from the
    // translation.
    setMessage(KQLocalizedString("ar.session.failed") + error->localizedDescription());
}

void ARCameraSessionViewController::setupGestures() {
    auto& scene = arSceneView();
    auto me = self();
    auto source = m_dataSource.lock();
    // The long press adds and moves tags, so it exists only where annotating is allowed. The mode
    // is read once, here; a later change of mode would not add or remove the gesture. The tap is
    // added in every mode because it also shows notes.
    if (source && source->viewMode() == ARViewMode::write && source->shouldAnnotate()) {
        auto press = std::make_shared<UIKit::UILongPressGestureRecognizer>();
        press->addTarget(me, &ARCameraSessionViewController::longPressed);
        scene.addGestureRecognizer(press);
    }
    auto tap = std::make_shared<UIKit::UITapGestureRecognizer>();
    tap->addTarget(me, &ARCameraSessionViewController::tapped);
    scene.addGestureRecognizer(tap);
    auto rotation = std::make_shared<UIKit::UIRotationGestureRecognizer>();
    rotation->addTarget(me, &ARCameraSessionViewController::handleRotation);
    // Makes this controller the one asked by shouldRecognizeSimultaneously, so that turning and
    // pinching can go on together.
    rotation->setDelegate(std::static_pointer_cast<UIKit::UIGestureRecognizerDelegate>(me));
    scene.addGestureRecognizer(rotation);
    auto pinch = std::make_shared<UIKit::UIPinchGestureRecognizer>();
    pinch->addTarget(me, &ARCameraSessionViewController::handlePinch);
    pinch->setDelegate(std::static_pointer_cast<UIKit::UIGestureRecognizerDelegate>(me));
    scene.addGestureRecognizer(pinch);
}

bool ARCameraSessionViewController::shouldRecognizeSimultaneously(UIKit::UIGestureRecognizer& recognizer,
                                                                  UIKit::UIGestureRecognizer& other) {
    // A long press excludes the other gestures, so that dragging a tag does not turn or scale the
    // model under it.
    if (dynamic_cast<UIKit::UILongPressGestureRecognizer*>(&other) ||
        dynamic_cast<UIKit::UILongPressGestureRecognizer*>(&recognizer))
        return false;
    // Pinch and rotation with two fingers each run together; one finger against two does not.
    return recognizer.numberOfTouches() == other.numberOfTouches();
}

void ARCameraSessionViewController::handleRotation(UIKit::UIGestureRecognizer& recognizer) {
    auto model = placedModel();
    auto* rotation = dynamic_cast<UIKit::UIRotationGestureRecognizer*>(&recognizer);
    if (!model || !rotation) return;
    // Unless the screen follows gestures from their start, only changes turn the model, and the
    // first and last events are ignored.
    if (!followsGestureFromItsStart() && rotation->state() != UIKit::UIGestureRecognizerState::changed)
        return;
    const auto angles = model->eulerAngles();
    // Only the y angle changes. The gesture reports its total so far: readings of 0.1 and then 0.3
    // would add up to 0.4 if the count were not set back below, while with it the second reading
    // is 0.2 and the sum is 0.3.
    model->setEulerAngles({angles.x, turnedYAngle(angles.y, float(rotation->rotation())), angles.z});
    // Each change turns by the rotation since the last one.
    rotation->setRotation(0);
}

void ARCameraSessionViewController::handlePinch(UIKit::UIGestureRecognizer& recognizer) {
    auto model = placedModel();
    auto* pinch = dynamic_cast<UIKit::UIPinchGestureRecognizer*>(&recognizer);
    if (!pinch) return;
    // In this mode every event scales the model, the first and the last included.
    if (followsGestureFromItsStart()) {
        const auto state = pinch->state();
        if (model && state == UIKit::UIGestureRecognizerState::began) m_startScale = model->scale().x;
        // The gesture's scale is the factor since the pinch began.
        if (model && m_startScale) {
            const float s = *m_startScale * float(pinch->scale());
            model->setScale({s, s, s});
        }
        // Comes after the scaling, because the closing event still needs the start value.
        if (state != UIKit::UIGestureRecognizerState::began &&
            state != UIKit::UIGestureRecognizerState::changed)
            m_startScale.reset();
        return;
    }
    switch (pinch->state()) {
        case UIKit::UIGestureRecognizerState::began:
            // Without a model no start is kept, so a model that appears during the pinch is left
            // alone until the next one.
            if (model) m_startScale = model->scale().x;
            return;
        case UIKit::UIGestureRecognizerState::changed:
            // The gesture's scale is the factor since the pinch began.
            if (model && m_startScale) {
                const float s = *m_startScale * float(pinch->scale());
                model->setScale({s, s, s});
            }
            return;
        default:
            // The size reached stays, even when the gesture is cancelled; only the start value is
            // dropped.
            m_startScale.reset();
            return;
    }
}

void ARCameraSessionViewController::tapped(UIKit::UIGestureRecognizer& recognizer) {
    auto model = placedModel();
    if (!model) return;
    const auto point = recognizer.location(&arSceneView());
    // Takes all hits along the ray, not just the nearest, so a tag is found even when part of the
    // model lies in front of it.
    const auto hits = arSceneView().hitTest(point, {model, SceneKit::SCNHitTestSearchMode::all});
    const auto found = hasAnnotation(hits);
    auto source = m_dataSource.lock();
    if (!found || !found->second->tag() || !source) return;
    const auto tag = *found->second->tag();
    // Writing offers the menu to edit or remove the tag; otherwise its note is shown.
    if (source->viewMode() == ARViewMode::write) return showTapAlert(tag, point);
    showAnnotation(tag);
}

void ARCameraSessionViewController::showAnnotation(const RIRavaRodidirov::ARTag& tag) {
    // A tag without a note has nothing to show, so no empty banner appears.
    if (tag.text.empty()) return;
    arBanner().configure(*view());
    arBanner().show(tag.text, true);
}

void ARCameraSessionViewController::showTapAlert(const RIRavaRodidirov::ARTag& tag, UIKit::CGPoint screenPoint) {
    // The alert's actions hold this screen weakly and do nothing once it is gone. The tag and the
    // point are copied into them because they run after this method has returned.
    std::weak_ptr<ARCameraSessionViewController> weak = self();
    auto alert = tagMenu(
        isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet,
        Base::weakCallback(
            weak,
            [tag, screenPoint](ARCameraSessionViewController& me) { me.editAnnotation(tag, screenPoint); }),
        Base::weakCallback(weak, [tag](ARCameraSessionViewController& me) {
            if (auto source = me.m_dataSource.lock()) source->tagManager().removeTag(tag, true);
        }));
    present(alert, true);
}

std::pair<SCNVector3, SCNVector3> ARCameraSessionViewController::tagPlace(const SceneKit::SCNHitTestResult& hit,
                                                                          const SceneKit::SCNNode& model) const {
    // The hit is given in the space of the node that was hit, which can be a part inside the
    // model. In the model's own space the place stays right however the model is turned or scaled.
    // For a part moved up by 1 and otherwise unchanged, a local y of 0.5 becomes 1.5. The second
    // value is the camera position worked out for that point.
    const SCNVector3 p = hit.node->convertPosition(hit.localCoordinates, &model);
    return {p, getCameraPositionTarget(model, p).position};
}

// One press either picks up an existing tag and drags it, or opens the editor for a new one.
// m_longPressedNode is set only in the first case, so moving the finger after adding a tag does
// nothing.
void ARCameraSessionViewController::longPressed(UIKit::UIGestureRecognizer& recognizer) {
    auto model = placedModel();
    if (!model) return;
    const auto point = recognizer.location(&arSceneView());
    switch (recognizer.state()) {
        case UIKit::UIGestureRecognizerState::began: {
            // Only the nearest hit: a press on the model in front of a tag adds a tag.
            const auto hits = arSceneView().hitTest(point, {model, SceneKit::SCNHitTestSearchMode::closest});
            if (auto found = hasAnnotation(hits)) {
                // Shares ownership of the badge, so it lives until the drag ends even if it is
                // taken out of the scene meanwhile.
                m_longPressedNode = std::static_pointer_cast<ARTagNode>(found->second->shared_from_this());
            } else if (!hits.empty()) {
                addAnnotation(hits.front(), point);
            }
            return;
        }
        case UIKit::UIGestureRecognizerState::changed: {
            // The dragged badge lies under the finger and would be hit itself, so badges are left
            // out and the model's surface behind counts. Off the model there are no hits and the
            // tag stays at its last place.
            const auto hits =
                exceptAnnotationNodes(arSceneView().hitTest(point, {model, SceneKit::SCNHitTestSearchMode::all}));
            if (!hits.empty() && m_longPressedNode) moveAnnotation(hits.front(), *m_longPressedNode);
            return;
        }
        default:
            // The drag changes only the badge; the tag manager hears of it once, when the press
            // ends.
            if (m_longPressedNode && m_longPressedNode->tag())
                if (auto source = m_dataSource.lock()) source->tagManager().updateTag(*m_longPressedNode->tag(), true);
            m_longPressedNode = nullptr;
            return;
    }
}

// Moves the badge and its tag together, so that what is saved at the end matches what is seen. The
// stored camera position is worked out anew as well, since the old one belonged to the old place.
void ARCameraSessionViewController::moveAnnotation(const SceneKit::SCNHitTestResult& hit, ARTagNode& tagNode) {
    auto model = placedModel();
    if (!model || !tagNode.tag()) return;
    const auto [p, camera] = tagPlace(hit, *model);
    auto tag = *tagNode.tag();
    tag.setGeometry({arPosition(p)});
    tag.camera = {arPosition(camera)};
    tagNode.setTag(tag);
    tagNode.setPosition(p);
}

// Only opens the editor with a suggested tag. The tag reaches the tag manager through update() on
// save, so closing the editor without saving leaves none behind.
void ARCameraSessionViewController::addAnnotation(const SceneKit::SCNHitTestResult& hit, UIKit::CGPoint screenPoint) {
    auto model = placedModel();
    if (!model) return;
    const auto [p, camera] = tagPlace(hit, *model);
    auto source = m_dataSource.lock();
    // The number becomes the title, so 4 gives "4"; without a data source it is 0.
    const long number = source ? source->tagManager().nextTagNumber() : 0;
    const auto tag = RIRavaRodidirov::ARTag::make({arPosition(p)}, std::to_string(number), "", {arPosition(camera)});
    presentAnnotationEditor(*this, tag, true, std::static_pointer_cast<ARAddAnnotationControllerDelegate>(self()),
                            m_arSceneView, screenPoint);
}

void ARCameraSessionViewController::editAnnotation(const RIRavaRodidirov::ARTag& tag, UIKit::CGPoint screenPoint) {
    // False marks an existing tag: the editor asks for no placeholder, and reports back only if
    // something was changed.
    presentAnnotationEditor(*this, tag, false, std::static_pointer_cast<ARAddAnnotationControllerDelegate>(self()),
                            m_arSceneView, screenPoint);
}

void ARCameraSessionViewController::setScaledTagWidth(const SceneKit::SCNNode& model) {
    m_scaledTagWidth = tagWidthOn(model);
}

// Adds a badge for each tag already known. It needs the tag width and tagParent() first, because
// addTag skips a tag without a parent and says nothing.
void ARCameraSessionViewController::setUpTags() {
    if (auto source = m_dataSource.lock())
        for (const auto& tag : source->tagManager().tags()) addTag(tag);
}

void ARCameraSessionViewController::addTag(const RIRavaRodidirov::ARTag& tag) {
    if (auto parent = tagParent()) m_nodes.add(tag, m_scaledTagWidth, *parent);
}

void ARCameraSessionViewController::removeTag(const RIRavaRodidirov::ARTag& tag) {
    m_nodes.remove(tag);
}

void ARCameraSessionViewController::updateTag(const RIRavaRodidirov::ARTag& tag) {
    m_nodes.update(tag);
}

// Makes a badge that is not entered in m_nodes, so updateTag and removeTag do not deal with it.
// The scene graph owns it, and the editor removes it on closing. Without a parent the result is
// null, which the editor accepts.
std::shared_ptr<ARTagNode> ARCameraSessionViewController::addPlaceholder(const RIRavaRodidirov::ARTag& tag,
                                                                         ARAddAnnotationController&) {
    auto parent = tagParent();
    if (!parent) return nullptr;
    auto node = std::make_shared<ARTagNode>(tag, m_scaledTagWidth);
    parent->addChildNode(node);
    // The stored position is used unchanged under tagParent(), so that parent has to share the
    // model's space.
    node->setPosition(scenePosition(tag.geometry().position));
    return node;
}

// Serves new and edited tags alike. The badge is not touched here; the change goes to the tag
// manager.
void ARCameraSessionViewController::update(const RIRavaRodidirov::ARTag& tag, ARAddAnnotationController&) {
    if (auto source = m_dataSource.lock()) source->tagManager().saveTag(tag, true);
}

// The sheet's height changes nothing on this screen, but the delegate interface requires the
// method.
void ARCameraSessionViewController::didChangeHeight(const RIRavaRodidirov::ARTag&, UIKit::CGFloat,
                                                    ARAddAnnotationController&) {}

}  // namespace plexora
