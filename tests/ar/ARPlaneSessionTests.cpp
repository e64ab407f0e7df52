// The plane session as a person meets it: the session's message line, the
// model placed on the first horizontal plane at a size chosen from the
// camera's distance, the loss of every plane, interruption and restart,
// and the touches that move, turn and scale the model and tag it.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/ARPlaneTrackingViewController.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationController.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARBanner.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "ToolBar/CustomToolBarItem.h"
#include "ToolBar/CustomToolBarView.h"
#include "Utilities/Translator.h"

#include "ARKit/ARAnchor.h"
#include "ARKit/ARSCNView.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arplanesession {

using namespace artest;
using ARKit::ARTrackingState;
using plexora::ARViewMode;
using plexora::KQLocalizedString;
using SceneKit::SCNMatrix4;
using ::testing::ElementsAre;

class ARPlaneSessionTest : public ARFixture {
protected:
    void SetUp() override {
        ARFixture::SetUp();
        // A rod 1 long: its bounding sphere has radius 0.5.
        cacheModel(caches() / "ar", "models/rod.glb", {{-0.5F, 0, 0}, {0.5F, 0, 0}});
        chair.fileURL = "models/rod.glb";
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                               UIKit::AuthorizationStatus::authorized);
    }

    // The viewer on its plane session, the camera at the origin looking
    // down at 45 degrees.
    plexora::ARPlaneTrackingViewController& startSession(ARViewMode mode = ARViewMode::write,
                                                         bool annotate = true) {
        viewer = openModel(mode, annotate);
        EXPECT_TRUE(driver->tapText(KQLocalizedString("ar.segment.ar")));
        advance(1);
        for (const auto& c : viewer->children())
            if (auto found = std::dynamic_pointer_cast<plexora::ARPlaneTrackingViewController>(c))
                session = found;
        EXPECT_TRUE(session);
        camera(ARTrackingState::normal());
        return *session;
    }
    void camera(ARTrackingState state) {
        session->arSceneView().session().simulateCamera({state, SCNMatrix4::rotationX(-float(M_PI) / 4)});
        advance(0.1);
    }
    std::shared_ptr<ARKit::ARPlaneAnchor> plane(float x, float y, float z, float extent = 1) {
        auto anchor =
            std::make_shared<ARKit::ARPlaneAnchor>(SCNMatrix4::translation({x, y, z}), SceneKit::SCNVector3{},
                                                   SceneKit::SCNVector3{extent, 0, extent});
        session->arSceneView().session().simulateAddAnchor(anchor);
        advance(0.1);
        return anchor;
    }
    std::string message() {
        auto& label = session->messageLabel();
        return label.isHidden() ? std::string("(hidden)") : label.text();
    }
    // Where a point of the model shows on the scene view.
    UIKit::CGPoint onScreen(SceneKit::SCNVector3 local) {
        const auto world = session->originalNode()->convertPosition(local, nullptr);
        const auto p = session->arSceneView().projectPoint(world);
        return {p.x, p.y};
    }
    void tapFooter(const std::string& image) {
        auto* button =
            driver->findView(std::function<bool(const UIKit::UIView&)>([&](const UIKit::UIView& view) {
                const auto* b = dynamic_cast<const plexora::CustomToolBarItemButton*>(&view);
                return b && b->item()->image && b->item()->image->name() == image;
            }));
        ASSERT_TRUE(button) << "no footer item " << image;
        ASSERT_TRUE(driver->tap(*button));
        advance(1);
    }

    std::shared_ptr<plexora::ARViewController> viewer;
    std::shared_ptr<plexora::ARPlaneTrackingViewController> session;
};

TEST_F(ARPlaneSessionTest, TheMessageLineSaysWhatTheSessionNeeds) {
    using Reason = ARTrackingState::Reason;
    startSession();
    struct Case {
        ARTrackingState state;
        std::string shown;
    } cases[] = {
        {ARTrackingState::notAvailable(), KQLocalizedString("ar.session.trackingunavailable")},
        {ARTrackingState::limited(Reason::initializing), KQLocalizedString("ar.session.initializing")},
        {ARTrackingState::limited(Reason::excessiveMotion), KQLocalizedString("ar.session.movedeviceslowly")},
        {ARTrackingState::limited(Reason::insufficientFeatures),
         KQLocalizedString("ar.session.insufficientsurfacedetails")},
        {ARTrackingState::limited(Reason::relocalizing), "(hidden)"},
        {ARTrackingState::normal(), KQLocalizedString("ar.session.movetodetectflatsurface")},
    };
    for (const auto& c : cases) {
        camera(c.state);
        EXPECT_EQ(message(), c.shown);
    }
    plane(0, -1, -1);
    EXPECT_EQ(message(), "(hidden)") << "a frame with an anchor needs nothing";
    EXPECT_DOUBLE_EQ(session->messageLabel().font().pointSize(), 19) << "large text: 3 + 11 + 5";
}

TEST_F(ARPlaneSessionTest, TheModelGoesOnTheFirstPlaneSizedFromTheCamerasDistance) {
    auto& s = startSession();
    EXPECT_DOUBLE_EQ(s.scaledTagWidth(), (1 / 0.0926041667) * 0.0052916667);
    EXPECT_FALSE(s.modelNode());
    EXPECT_FALSE(s.focusImageView().isHidden());
    EXPECT_FALSE(s.arSceneView().isUserInteractionEnabled()) << "nothing to touch while searching";
    EXPECT_TRUE(UIKit::UIApplication::shared().isIdleTimerDisabled());

    plane(0, -1.5F, 0);
    ASSERT_TRUE(s.modelNode());
    // 1.5 from the camera, radius 0.5: 1.5 × 0.333 / 0.5.
    EXPECT_NEAR(s.modelNode()->scale().x, 0.999F, 1e-5F);
    EXPECT_NEAR(s.modelNode()->position().y, -1.5F, 1e-5F);
    EXPECT_TRUE(s.focusImageView().isHidden());
    EXPECT_TRUE(s.arSceneView().isUserInteractionEnabled());
    EXPECT_EQ(s.arSceneView().debugOptions, ARKit::ARSCNDebugOptions::none);
    EXPECT_THAT(debugLines(), ::testing::IsSupersetOf({"plane added", "placed"}));

    const auto placedAt = s.modelNode()->position();
    auto second = plane(2, -1, -3);
    EXPECT_EQ(s.planes().size(), 2u);
    EXPECT_EQ(s.modelNode()->position(), placedAt) << "later planes leave the model where it is";
    EXPECT_TRUE(s.planes().at(second->identifier())->isHidden);
}

TEST_F(ARPlaneSessionTest, LosingEveryPlaneTakesTheModelAwayUntilTheNextPlane) {
    auto& s = startSession();
    auto first = plane(0, -1.5F, 0);
    ASSERT_TRUE(driver->twist(s.arSceneView(), -1));
    ASSERT_NE(s.modelNode()->eulerAngles().y, 0);
    s.arSceneView().session().simulateRemoveAnchor(first->identifier());
    advance(0.1);
    EXPECT_FALSE(s.modelNode());
    EXPECT_FALSE(s.originalNode()->parent());
    EXPECT_FALSE(s.focusImageView().isHidden());
    EXPECT_EQ(s.arSceneView().debugOptions, ARKit::ARSCNDebugOptions::showFeaturePoints);
    plane(0, -1, -1);
    ASSERT_TRUE(s.modelNode());
    EXPECT_EQ(s.modelNode()->eulerAngles().y, 0) << "placed anew, the turn forgotten";
    EXPECT_NEAR(s.modelNode()->scale().x, std::sqrt(2.0F) * 0.333F / 0.5F, 1e-5F);
}

TEST_F(ARPlaneSessionTest, AnEndedInterruptionStartsTheSearchOverAndAFailureSaysWhy) {
    auto& s = startSession();
    plane(0, -1.5F, 0);
    auto& ar = s.arSceneView().session();
    const int runs = ar.runCount();
    ar.simulateInterruption();
    EXPECT_EQ(message(), KQLocalizedString("ar.session.interrupted"));
    EXPECT_TRUE(s.modelNode()) << "nothing else changes while interrupted";
    ar.simulateInterruptionEnded();
    advance(0.1);
    EXPECT_EQ(ar.runCount(), runs + 1);
    EXPECT_EQ(ar.lastRunOptions(), ARKit::ARSessionRunOptions::removeExistingAnchors);
    EXPECT_TRUE(ar.anchors().empty());
    EXPECT_TRUE(s.planes().empty());
    EXPECT_FALSE(s.modelNode());
    EXPECT_EQ(message(), KQLocalizedString("ar.session.movetodetectflatsurface"))
        << "refreshed from the frame";

    ar.simulateFailure(Base::makeError<Base::GenericError>("Camera unavailable."));
    EXPECT_EQ(message(), KQLocalizedString("ar.session.failed") + "Camera unavailable.");
    EXPECT_EQ(ar.runCount(), runs + 1) << "not restarted";
}

TEST_F(ARPlaneSessionTest, TouchesTurnScaleAndDragThePlacedModel) {
    auto& s = startSession();
    auto& scene = s.arSceneView();
    // Before placement the picture takes no touches.
    EXPECT_FALSE(driver->pinch(scene, 2));
    plane(0, -1, -1, 4);
    auto model = s.modelNode();
    const float placedScale = model->scale().x;

    ASSERT_TRUE(driver->twist(scene, -3.5));
    EXPECT_NEAR(model->eulerAngles().y, 3.5F - 6.283185F, 1e-5F) << "kept within (-pi, pi]";
    ASSERT_TRUE(driver->pinch(scene, 0.01));
    EXPECT_NEAR(model->scale().x, placedScale * 0.01F, 1e-7F);
    ASSERT_TRUE(driver->pinch(scene, 300));
    EXPECT_NEAR(model->scale().x, placedScale * 3.0F, 1e-5F) << "no bound either way";

    const auto before = model->position();
    ASSERT_TRUE(driver->drag(scene, {0, 80}, {}, 4));
    const auto after = model->position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y) << "it slides over the surface";
    EXPECT_GT(after.z, before.z) << "down the screen is towards the camera";

    // Turning and pinching go together; the one-finger drag goes alone.
    std::shared_ptr<UIKit::UIGestureRecognizer> pinch, rotation, pan;
    for (const auto& r : scene.gestureRecognizers()) {
        if (std::dynamic_pointer_cast<UIKit::UIPinchGestureRecognizer>(r)) pinch = r;
        if (std::dynamic_pointer_cast<UIKit::UIRotationGestureRecognizer>(r)) rotation = r;
        if (std::dynamic_pointer_cast<UIKit::UIPanGestureRecognizer>(r)) pan = r;
    }
    ASSERT_TRUE(pinch && rotation && pan);
    pinch->simulate(UIKit::UIGestureRecognizerState::began, {100, 100});
    rotation->simulate(UIKit::UIGestureRecognizerState::began, {100, 100});
    pan->simulate(UIKit::UIGestureRecognizerState::began, {100, 100});
    EXPECT_TRUE(s.shouldRecognizeSimultaneously(*pinch, *rotation));
    EXPECT_FALSE(s.shouldRecognizeSimultaneously(*pan, *pinch));
    for (auto* r : {pinch.get(), rotation.get(), pan.get()}) r->simulateCancelled();
}

TEST_F(ARPlaneSessionTest, ATurnOrAPinchCountsFromTheMomentItIsRecognised) {
    using State = UIKit::UIGestureRecognizerState;
    auto& s = startSession();
    plane(0, -1, -1, 4);
    auto model = s.modelNode();
    std::shared_ptr<UIKit::UIRotationGestureRecognizer> rotation;
    std::shared_ptr<UIKit::UIPinchGestureRecognizer> pinch;
    for (const auto& r : s.arSceneView().gestureRecognizers()) {
        if (auto found = std::dynamic_pointer_cast<UIKit::UIRotationGestureRecognizer>(r)) rotation = found;
        if (auto found = std::dynamic_pointer_cast<UIKit::UIPinchGestureRecognizer>(r)) pinch = found;
    }
    ASSERT_TRUE(rotation && pinch);
    const UIKit::CGPoint centre{100, 100};
    // The fingers have already turned a little when the turn is recognised.
    const float startAngle = model->eulerAngles().y;
    struct Turn {
        State state;
        double rotation;
        float turnedSoFar;
    } turns[] = {{State::began, 0.25, 0.25F}, {State::changed, 0.5, 0.75F}, {State::ended, 0, 0.75F}};
    for (const auto& t : turns) {
        rotation->simulateRotation(t.state, centre, t.rotation);
        driver->pump();
        EXPECT_NEAR(model->eulerAngles().y, startAngle - t.turnedSoFar, 1e-5F) << int(t.state);
    }
    const float startScale = model->scale().x;
    struct Pinch {
        State state;
        double scale;
    } pinches[] = {{State::began, 1.5}, {State::changed, 2}, {State::ended, 2}};
    for (const auto& p : pinches) {
        pinch->simulatePinch(p.state, centre, p.scale);
        driver->pump();
        EXPECT_NEAR(model->scale().x, startScale * float(p.scale), 1e-5F) << int(p.state);
    }
}

TEST_F(ARPlaneSessionTest, ALongPressTagsTheModelWithTheNextNumberAndUndoTakesItBack) {
    host->tags = {tagAt("t1", "1", -0.4, 0, 0, "Handle")};
    auto& s = startSession();
    plane(0, -1, -1, 4);
    ASSERT_EQ(s.nodes().size(), 1u) << "the loaded tag is drawn";
    ASSERT_TRUE(driver->longPress(s.arSceneView(), onScreen({0.2F, 0, 0})));
    advance(1);
    auto sheet = editorSheet(*viewer);
    ASSERT_TRUE(sheet);
    auto editor = editorIn(*sheet);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->tag().title, "2");
    EXPECT_NEAR(editor->tag().x, 0.2, 0.02);
    ASSERT_TRUE(editor->placeholderNode()) << "a badge shows while the editor is open";
    EXPECT_EQ(s.nodes().size(), 1u) << "nothing is added before saving";
    ASSERT_TRUE(driver->typeInto("ar.annotation.description", "Seat"));
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(1);
    std::weak_ptr<plexora::ARAddAnnotationController> closed = editor;
    editor.reset();
    sheet.reset();
    advance(1);
    EXPECT_TRUE(closed.expired());
    auto& tags = viewer->dataSource().tagManager();
    ASSERT_EQ(tags.tags().size(), 2u);
    EXPECT_EQ(tags.tags()[1].title, "2");
    EXPECT_EQ(tags.tags()[1].text, "Seat");
    EXPECT_EQ(s.nodes().size(), 2u);
    const size_t badges =
        std::count_if(s.originalNode()->childNodes().begin(), s.originalNode()->childNodes().end(),
                      [](const auto& n) { return dynamic_cast<plexora::ARTagNode*>(n.get()); });
    EXPECT_EQ(badges, 2u) << "the placeholder went with the editor";
    EXPECT_THAT(footerItems(*viewer),
                ElementsAre("Chair", "space", "ic_ar_undo", "ic_ar_redo(off)", "ic_ar_help"));

    tapFooter("ic_ar_undo");
    EXPECT_EQ(tags.tags().size(), 1u);
    EXPECT_EQ(s.nodes().size(), 1u);
    EXPECT_EQ(tags.nextTagNumber(), 2);
    EXPECT_THAT(footerItems(*viewer),
                ElementsAre("Chair", "space", "ic_ar_undo(off)", "ic_ar_redo", "ic_ar_help"));
    tapFooter("ic_ar_redo");
    EXPECT_EQ(tags.tags().size(), 2u);
    EXPECT_EQ(s.nodes().size(), 2u);
}

TEST_F(ARPlaneSessionTest, TheEditorClosedWithoutSaveLeavesNothingAndAnEditIsOneUndoStep) {
    host->tags = {tagAt("t1", "1", -0.4, 0, 0, "Handle")};
    auto& s = startSession();
    plane(0, -1, -1, 4);
    auto& tags = viewer->dataSource().tagManager();
    const auto badges = [&] {
        return std::count_if(
            s.originalNode()->childNodes().begin(), s.originalNode()->childNodes().end(),
            [](const auto& n) { return dynamic_cast<plexora::ARTagNode*>(n.get()) != nullptr; });
    };

    ASSERT_TRUE(driver->longPress(s.arSceneView(), onScreen({0.2F, 0, 0})));
    advance(1);
    ASSERT_TRUE(editorSheet(*viewer));
    EXPECT_EQ(badges(), 2) << "the new tag's badge shows";
    ASSERT_TRUE(driver->typeInto("ar.annotation.description", "Hinge"));
    tapBesideTheSheet(*viewer);
    EXPECT_FALSE(editorSheet(*viewer));
    EXPECT_EQ(tags.tags().size(), 1u);
    EXPECT_EQ(badges(), 1) << "and goes with the editor";
    EXPECT_FALSE(tags.canUndo()) << "nothing was recorded";

    ASSERT_TRUE(driver->tapAt(s.arSceneView(), onScreen({-0.4F, 0, 0})));
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.edit")));
    advance(1);
    auto sheet = editorSheet(*viewer);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->dimmingViewColor(), UIKit::UIColor::clear());
    EXPECT_FALSE(editorIn(*sheet)->placeholderNode());
    sheet.reset();
    ASSERT_TRUE(driver->clearText(*driver->findTextInput("ar.annotation.title")));
    ASSERT_TRUE(driver->typeInto("ar.annotation.title", "8"));
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
    advance(1);
    EXPECT_EQ(tags.tags()[0].title, "8");
    EXPECT_EQ(tags.tags()[0].text, "Handle");
    EXPECT_EQ(s.nodes()[0]->tag()->title, "8");
    tags.undo();
    EXPECT_EQ(tags.tags()[0].title, "1");
    EXPECT_EQ(s.nodes()[0]->tag()->title, "1");
    EXPECT_FALSE(tags.canUndo());
}

TEST_F(ARPlaneSessionTest, ALongPressOnATagMovesItAndTheMoveIsOneUndoStep) {
    host->tags = {tagAt("t1", "1", -0.4, 0, 0, "Handle")};
    auto& s = startSession();
    plane(0, -1, -1, 4);
    const auto tagPoint = onScreen({-0.4F, 0, 0});
    ASSERT_TRUE(
        driver->longPress(s.arSceneView(), tagPoint, {onScreen({0.1F, 0, 0}), onScreen({0.3F, 0, 0})}));
    advance(1);
    EXPECT_FALSE(viewer->presentedViewController()) << "moving opens no editor";
    auto& tags = viewer->dataSource().tagManager();
    ASSERT_EQ(tags.tags().size(), 1u);
    EXPECT_NEAR(tags.tags()[0].x, 0.3, 0.02);
    EXPECT_EQ(tags.tags()[0].text, "Handle");
    EXPECT_NEAR(s.nodes()[0]->position().x, 0.3F, 0.02F);
    tags.undo();
    EXPECT_DOUBLE_EQ(tags.tags()[0].x, -0.4);
    EXPECT_NEAR(s.nodes()[0]->position().x, -0.4F, 1e-5F);
}

TEST_F(ARPlaneSessionTest, ATapOnATagShowsItsTextInReadModeAndOffersEditOrRemoveInWriteMode) {
    host->tags = {tagAt("t1", "1", -0.4, 0, 0, "Handle")};
    {
        auto& s = startSession(ARViewMode::read, false);
        plane(0, -1, -1, 4);
        EXPECT_TRUE(std::none_of(
            s.arSceneView().gestureRecognizers().begin(), s.arSceneView().gestureRecognizers().end(),
            [](const auto& r) {
                return std::dynamic_pointer_cast<UIKit::UILongPressGestureRecognizer>(r) != nullptr;
            }))
            << "no long press where tags cannot be added";
        ASSERT_TRUE(driver->tapAt(s.arSceneView(), onScreen({-0.4F, 0, 0})));
        advance(1);
        EXPECT_TRUE(s.arBanner().isShown());
        EXPECT_EQ(s.arBanner().textLabel().text(), "Handle");
        advance(30);
        EXPECT_TRUE(s.arBanner().isShown()) << "it stays until the next touch";
        ASSERT_TRUE(driver->tapAt(s.arSceneView(), {5, 300}));
        advance(1);
        EXPECT_FALSE(s.arBanner().isShown());
        root->dismiss(false);
        advance(1);
    }
    auto& s = startSession(ARViewMode::write, true);
    plane(0, -1, -1, 4);
    ASSERT_TRUE(driver->tapAt(s.arSceneView(), onScreen({-0.4F, 0, 0})));
    advance(1);
    auto alert = driver->alert();
    ASSERT_TRUE(alert);
    EXPECT_THAT(alert->actions,
                ElementsAre(KQLocalizedString("ui.label.edit"), KQLocalizedString("ui.label.remove"),
                            KQLocalizedString("ui.label.cancel")));
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.remove")));
    advance(1);
    EXPECT_TRUE(viewer->dataSource().tagManager().tags().empty());
    EXPECT_TRUE(s.nodes().empty());
}

TEST_F(ARPlaneSessionTest, TheHelpCardListsTheGesturesOfTheViewAndATouchClosesIt) {
    struct Case {
        plexora::ARVisual visual;
        plexora::ARTracking tracking;
        ARViewMode mode;
        size_t rows;
    } cases[] = {
        {plexora::ARVisual::object, plexora::ARTracking::plane, ARViewMode::read, 3},
        {plexora::ARVisual::ar, plexora::ARTracking::marker, ARViewMode::read, 2},
        {plexora::ARVisual::ar, plexora::ARTracking::plane, ARViewMode::read, 3},
        {plexora::ARVisual::object, plexora::ARTracking::plane, ARViewMode::write, 5},
        {plexora::ARVisual::ar, plexora::ARTracking::marker, ARViewMode::write, 4},
    };
    auto help = UIKit::UIView::make<plexora::ARHelpView>();
    for (const auto& c : cases) {
        help->reload(c.visual, c.tracking, c.mode);
        help->reload(c.visual, c.tracking, c.mode);
        EXPECT_EQ(help->stackView().arrangedSubviews().size(), c.rows);
    }

    auto& s = startSession();
    auto& card = viewer->dataSource().footerManager().helpView();
    EXPECT_TRUE(card.isHidden());
    tapFooter("ic_ar_help");
    EXPECT_FALSE(card.isHidden());
    EXPECT_GT(card.frame().size.height, 0);
    EXPECT_EQ(card.stackView().arrangedSubviews().size(), 5u) << "plane, write mode";
    ASSERT_TRUE(driver->tap(*s.view()));
    advance(1);
    EXPECT_TRUE(card.isHidden()) << "a touch on the picture closes it";
}

}  // namespace arplanesession
