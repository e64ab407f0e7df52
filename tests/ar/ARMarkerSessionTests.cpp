// The marker session as a person meets it: the guidance line while the
// camera searches, the model standing on the first image that a model lists,
// the search starting over, and turning, pinching and tagging the model.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/ARMarkerTrackingViewController.h"
#include "Form/AugmentedReality/ARView/ARSceneHelpers.h"
#include "Form/AugmentedReality/ARView/ARTagEditing.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Annotation/ARAddAnnotationController.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARMarkerNode.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableAnimator.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Utilities/Translator.h"
#include "support/TextContrast.h"

#include "ARKit/ARAnchor.h"
#include "ARKit/ARSCNView.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace armarkersession {

using namespace artest;
using ARKit::ARTrackingState;
using plexora::ARMarkerTrackingViewController;
using plexora::ARViewMode;
using plexora::KQLocalizedString;
using SceneKit::SCNMatrix4;
using SceneKit::SCNVector3;
using Reason = ARKit::ARTrackingState::Reason;
using ::testing::ElementsAre;

class ARMarkerSessionTest : public ARFixture {
protected:
    void SetUp() override {
        ARFixture::SetUp();
        cacheModel(caches() / "ar", "models/table.glb", {{-1, 0, -1}, {1, 1, 1}});
        host->markers = {{"markers/chair.jpg", markerPicture(64, 48)},
                         {"markers/table.jpg", markerPicture(80, 80)},
                         {"markers/stray.jpg", markerPicture(64, 64)}};
    }
    // The chair stands on "chair.jpg"; the table on "table.jpg" and, after
    // the chair, on "chair.jpg" too.
    std::vector<rr::ARSet> sets() const {
        auto standing = chair;
        standing.markerFilePaths = {"markers/chair.jpg"};
        rr::ARModel table{"8", "Table", "models/table.glb", "", std::nullopt};
        table.markerFilePaths = {"markers/table.jpg", "markers/chair.jpg"};
        return {rr::ARSet{"Showroom", {standing}, "s1", "marker"}, rr::ARSet{"Tables", {table}, "s2", "marker"}};
    }
    ARMarkerTrackingViewController& start(ARViewMode mode = ARViewMode::write, bool annotate = true) {
        viewer = open(sets(), std::nullopt, mode, annotate);
        for (const auto& c : viewer->children())
            if (auto found = std::dynamic_pointer_cast<ARMarkerTrackingViewController>(c)) session = found;
        EXPECT_TRUE(session);
        camera(ARTrackingState::normal());
        return *session;
    }
    // The camera 1 above the marker, looking down at it.
    void camera(ARTrackingState state) {
        session->arSceneView().session().simulateCamera(
            {state, SCNMatrix4::translation({0, 1, 0}) * SCNMatrix4::rotationX(-float(M_PI) / 2)});
        advance(0.1);
    }
    std::shared_ptr<ARKit::ARReferenceImage> image(const std::string& name) {
        for (const auto& reference : viewer->dataSource().trackingImages())
            if (reference->name == name) return reference;
        auto stray = std::make_shared<ARKit::ARReferenceImage>(nullptr, ARKit::CGImagePropertyOrientation::up, 0.2);
        stray->name = name;
        return stray;
    }
    std::shared_ptr<ARKit::ARImageAnchor> see(const std::string& name) {
        auto anchor = std::make_shared<ARKit::ARImageAnchor>(SCNMatrix4(), image(name));
        session->arSceneView().session().simulateAddAnchor(anchor);
        advance(1);
        return anchor;
    }
    std::string message() {
        auto& label = session->messageLabel();
        return label.isHidden() ? std::string("(hidden)") : label.text();
    }
    bool searching() {
        auto& scene = session->arSceneView();
        return !session->detectedNode() && !session->focusImageView().isHidden() &&
               !scene.isUserInteractionEnabled() && scene.debugOptions == ARKit::ARSCNDebugOptions::showFeaturePoints;
    }
    std::shared_ptr<SceneKit::SCNNode> model() {
        return session->detectedNode() ? session->detectedNode()->objectNode() : nullptr;
    }
    UIKit::CGPoint onScreen(SCNVector3 local) {
        const auto p = session->arSceneView().projectPoint(model()->convertPosition(local, nullptr));
        return {p.x, p.y};
    }

    std::shared_ptr<plexora::ARViewController> viewer;
    std::shared_ptr<ARMarkerTrackingViewController> session;
};

TEST_F(ARMarkerSessionTest, WhileSearchingTheGuidanceLineFollowsTheTracking) {
    auto& s = start();
    EXPECT_TRUE(searching());
    EXPECT_TRUE(UIKit::UIApplication::shared().isIdleTimerDisabled());
    const auto& runs = s.arSceneView().session();
    auto configuration = std::dynamic_pointer_cast<ARKit::ARImageTrackingConfiguration>(runs.configuration());
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->maximumNumberOfTrackedImages, 1);
    EXPECT_EQ(configuration->trackingImages.size(), 3u);
    EXPECT_EQ(runs.lastRunOptions(), ARKit::ARSessionRunOptions::removeExistingAnchors);
    struct Case {
        ARTrackingState state;
        std::string shown;
    } cases[] = {
        {ARTrackingState::notAvailable(), KQLocalizedString("ar.session.trackingunavailable")},
        {ARTrackingState::limited(Reason::initializing), KQLocalizedString("ar.session.initializing")},
        {ARTrackingState::limited(Reason::excessiveMotion), KQLocalizedString("ar.session.movedeviceslowly")},
        {ARTrackingState::limited(Reason::insufficientFeatures),
         KQLocalizedString("ar.session.insufficientimagedetails")},
        {ARTrackingState::limited(Reason::relocalizing), "(hidden)"},
        {ARTrackingState::normal(), KQLocalizedString("ar.session.movetodetectimage")},
    };
    for (const auto& c : cases) {
        camera(c.state);
        EXPECT_EQ(message(), c.shown);
    }
    // An image no model lists is an anchor, but nothing stands on it.
    see("markers/stray.jpg");
    EXPECT_TRUE(searching());
    camera(ARTrackingState::normal());
    EXPECT_EQ(message(), "(hidden)") << "normal tracking with an anchor says nothing";

    auto& session = s.arSceneView().session();
    session.simulateInterruption();
    EXPECT_EQ(message(), KQLocalizedString("ar.session.interrupted"));
    session.simulateFailure(Base::makeError<Base::GenericError>("Camera busy"));
    EXPECT_EQ(message(), KQLocalizedString("ar.session.failed") + "Camera busy") << "no space between";
}

// The focus mark the search shows stands out from the camera's picture,
// whether the camera sees a white wall, a grey floor or a dark room.
TEST_F(ARMarkerSessionTest, TheFocusMarkShowsOverABrightOrADarkScene) {
    auto& s = start();
    ASSERT_TRUE(searching());
    for (const double white : {1.0, 0.5, 0.0}) {
        SCOPED_TRACE(white);
        s.arSceneView().setBackgroundColor(UIKit::UIColor(white, white, white, 1));
        driver->pump();
        auto& mark = s.focusImageView();
        EXPECT_GT(plexora::test::inkContrast(*driver, mark.convert(mark.bounds(), nullptr)), 3);
    }
}

TEST_F(ARMarkerSessionTest, TheFirstListedModelStandsOnTheImageAndOtherImagesWait) {
    auto& s = start();
    EXPECT_EQ(s.scaledTagWidth(), 35);
    see("markers/chair.jpg");
    ASSERT_TRUE(model());
    EXPECT_EQ(viewer->dataSource().model()->name, "Chair") << "the first set's model lists the image first";
    EXPECT_FALSE(searching());
    EXPECT_TRUE(s.focusImageView().isHidden());
    EXPECT_TRUE(s.arSceneView().isUserInteractionEnabled());
    EXPECT_EQ(s.arSceneView().debugOptions, ARKit::ARSCNDebugOptions::none);
    EXPECT_NEAR(s.scaledTagWidth(), 1 / 0.0926041667 * 0.0052916667, 1e-6) << "the chair is 1 wide";
    EXPECT_FLOAT_EQ(model()->scale().x, 0.2F) << "as wide as the printed image";

    const auto placed = s.detectedNode();
    see("markers/table.jpg");
    EXPECT_EQ(s.detectedNode(), placed) << "one image at a time";
    EXPECT_EQ(viewer->dataSource().model()->name, "Chair");
    camera(ARTrackingState::limited(Reason::initializing));
    EXPECT_EQ(message(), "(hidden)") << "a placed model leaves the line alone";
}

TEST_F(ARMarkerSessionTest, LosingTheImageAnEndedInterruptionOrAFailedLoadSearchAgain) {
    struct Case {
        const char* name;
        bool assetFails;
        std::function<void(ARMarkerTrackingViewController&, const std::shared_ptr<ARKit::ARImageAnchor>&)> then;
        bool runsAgain;
    } cases[] = {
        {"the image is lost", false,
         [](ARMarkerTrackingViewController& s, const std::shared_ptr<ARKit::ARImageAnchor>& anchor) {
             s.arSceneView().session().simulateRemoveAnchor(anchor->identifier());
         },
         false},
        {"an interruption ends", false,
         [](ARMarkerTrackingViewController& s, const std::shared_ptr<ARKit::ARImageAnchor>&) {
             s.arSceneView().session().simulateInterruption();
             s.arSceneView().session().simulateInterruptionEnded();
         },
         true},
        {"the model does not load", true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->assetFails = c.assetFails;
        auto& s = start();
        const int runs = s.arSceneView().session().runCount();
        auto anchor = see("markers/chair.jpg");
        if (c.then) {
            ASSERT_TRUE(model());
            c.then(s, anchor);
            advance(1);
        }
        EXPECT_TRUE(searching());
        EXPECT_FALSE(viewer->dataSource().model());
        EXPECT_EQ(s.arSceneView().session().runCount(), runs + (c.runsAgain ? 1 : 0));
        if (c.runsAgain) {
            see("markers/chair.jpg");
            EXPECT_EQ(bool(model()), !c.assetFails) << "the same image can be found anew";
        }
        root->dismiss(false);
        advance(1);
        session.reset();
    }
}

TEST_F(ARMarkerSessionTest, TurnsWrapTheAngleAndPinchesScaleFromWhereTheyBegan) {
    auto& s = start();
    EXPECT_FALSE(driver->twist(s.arSceneView(), 1).ok()) << "the scene takes no touches before a model stands";
    see("markers/chair.jpg");
    ASSERT_TRUE(model());
    struct Case {
        float radians;
        int steps;
    } cases[] = {{0.5F, 1}, {-4, 4}, {7, 7}, {-3.2F, 1}, {3.1415925F, 2}};
    float expected = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(driver->twist(s.arSceneView(), c.radians, c.steps));
        for (int i = 0; i < c.steps; ++i) expected = plexora::turnedYAngle(expected, c.radians / float(c.steps));
        const float y = model()->eulerAngles().y;
        EXPECT_GT(y, -3.1415927F) << c.radians;
        EXPECT_LE(y, 3.1415927F) << c.radians;
        EXPECT_NEAR(y, expected, 1e-4) << c.radians;
    }
    EXPECT_NEAR(plexora::turnedYAngle(0, 0.5F), -0.5F, 1e-6) << "a turn to the right lowers the angle";
    EXPECT_NEAR(plexora::turnedYAngle(3, -1), 4 - 6.283185F, 1e-5);

    const float start = model()->scale().x;
    struct Pinch {
        float scale;
        int steps;
    } pinches[] = {{2, 1}, {2, 9}, {0.25F, 3}};
    float now = start;
    for (const auto& p : pinches) {
        ASSERT_TRUE(driver->pinch(s.arSceneView(), p.scale, p.steps));
        now *= p.scale;
        EXPECT_NEAR(model()->scale().x, now, 1e-6) << "whatever the number of steps";
        EXPECT_EQ(model()->scale().y, model()->scale().x);
        EXPECT_EQ(model()->scale().z, model()->scale().x);
    }
}

TEST_F(ARMarkerSessionTest, InReadModeATapShowsATagsNoteInTheBannerUntilTheNextTouch) {
    auto& s = start(ARViewMode::read, false);
    const auto& recognizers = s.arSceneView().gestureRecognizers();
    EXPECT_TRUE(std::none_of(recognizers.begin(), recognizers.end(), [](const auto& r) {
        return std::dynamic_pointer_cast<UIKit::UILongPressGestureRecognizer>(r) != nullptr;
    }));
    see("markers/chair.jpg");
    auto& tags = viewer->dataSource().tagManager();
    tags.addTag(tagAt("t1", "1", -0.3, 0.5, 0.5, "Loose arm"), true);
    tags.addTag(tagAt("t2", "2", 0.3, 0.5, 0.5), true);
    ASSERT_EQ(s.nodes().size(), 2u);
    ASSERT_TRUE(driver->tapAt(s.arSceneView(), onScreen({0.3F, 0.5F, 0.5F})));
    advance(1);
    EXPECT_FALSE(s.arBanner().isShown()) << "no note, nothing to show";
    ASSERT_TRUE(driver->tapAt(s.arSceneView(), onScreen({-0.3F, 0.5F, 0.5F})));
    advance(30);
    EXPECT_TRUE(s.arBanner().isShown()) << "not dismissed by itself";
    EXPECT_EQ(s.arBanner().textLabel().text(), "Loose arm");
    EXPECT_FALSE(viewer->presentedViewController());
}

TEST_F(ARMarkerSessionTest, InWriteModeTagsAreAddedMovedEditedAndRemoved) {
    struct Idiom {
        UIKit::UIUserInterfaceIdiom idiom;
        UIKit::UIAlertControllerStyle style;
    } idioms[] = {{UIKit::UIUserInterfaceIdiom::phone, UIKit::UIAlertControllerStyle::actionSheet},
                  {UIKit::UIUserInterfaceIdiom::pad, UIKit::UIAlertControllerStyle::alert}};
    for (const auto& idiom : idioms) {
        SCOPED_TRACE(int(idiom.idiom));
        UIKit::PlatformSettings::setIdiom(idiom.idiom);
        auto& s = start();
        see("markers/chair.jpg");
        auto& tags = viewer->dataSource().tagManager();
        tags.addTag(tagAt("t1", "1", -0.3, 0.5, 0.5), true);
        tags.addTag(tagAt("t3", "3", 0.3, 0.5, 0.5), true);
        tags.addTag(tagAt("tx", "x", 0.3, 0.1, 0.5), true);

        ASSERT_TRUE(driver->longPress(s.arSceneView(), onScreen({0, 0.8F, 0.5F})));
        advance(1);
        auto sheet = editorSheet(*viewer);
        ASSERT_TRUE(sheet);
        auto editor = editorIn(*sheet);
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->tag().title, "4");
        EXPECT_EQ(editor->tag().text, "");
        EXPECT_NEAR(editor->tag().y, 0.8, 0.02);
        EXPECT_NEAR(editor->tag().z, 0.5, 0.02);
        const auto camera = plexora::getCameraPositionTarget(*model(), SCNVector3{float(editor->tag().x),
                                                                                  float(editor->tag().y),
                                                                                  float(editor->tag().z)});
        EXPECT_NEAR(editor->tag().camera.position.z, camera.position.z, 1e-5);
        EXPECT_TRUE(editor->placeholderNode());
        EXPECT_EQ(sheet->preferredContentSize().width, 375);
        const auto touch = onScreen({0, 0.8F, 0.5F});
        EXPECT_EQ(sheet->animator()->referenceView().get(), &s.arSceneView());
        EXPECT_EQ(sheet->animator()->referenceRect(), (UIKit::CGRect{touch.x, touch.y, 1, 1}))
            << "the sheet points at the touch";
        ASSERT_TRUE(driver->tapButton(KQLocalizedString("ar.annotation.save")));
        advance(1);
        editor.reset();
        sheet.reset();
        advance(1);
        ASSERT_EQ(tags.tags().size(), 4u);
        EXPECT_EQ(s.nodes().size(), 4u);

        ASSERT_TRUE(driver->longPress(s.arSceneView(), onScreen({-0.3F, 0.5F, 0.5F}),
                                      {onScreen({-0.2F, 0.3F, 0.5F}), onScreen({-0.1F, 0.2F, 0.5F})}));
        advance(1);
        EXPECT_NEAR(tags.tags()[0].x, -0.1, 0.02) << "dragged over the model";
        EXPECT_NEAR(tags.tags()[0].z, 0.5, 0.02);
        tags.undo();
        EXPECT_DOUBLE_EQ(tags.tags()[0].x, -0.3) << "one undo step";

        ASSERT_TRUE(driver->tapAt(s.arSceneView(), onScreen({0.3F, 0.5F, 0.5F})));
        advance(1);
        auto menu = std::dynamic_pointer_cast<UIKit::UIAlertController>(viewer->presentedViewController());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->preferredStyle(), idiom.style);
        auto alert = driver->alert();
        ASSERT_TRUE(alert);
        EXPECT_THAT(alert->actions, ElementsAre(KQLocalizedString("ui.label.edit"), KQLocalizedString("ui.label.remove"),
                                                KQLocalizedString("ui.label.cancel")));
        menu.reset();
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.remove")));
        advance(1);
        EXPECT_EQ(tags.tags().size(), 3u);
        EXPECT_EQ(s.nodes().size(), 3u);
        s.removeTag(tagAt("nobody", "9", 0, 0, 0));
        EXPECT_EQ(s.nodes().size(), 3u);
        root->dismiss(false);
        advance(1);
        session.reset();
    }
}

TEST_F(ARMarkerSessionTest, DismissedWithAPlacedModelTheSessionIsFreed) {
    std::weak_ptr<ARMarkerTrackingViewController> gone;
    std::weak_ptr<SceneKit::SCNNode> placed;
    {
        start();
        see("markers/chair.jpg");
        placed = model();
        gone = session;
        session.reset();
        viewer.reset();
    }
    root->dismiss(false);
    advance(2);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(placed.expired());
    EXPECT_FALSE(UIKit::UIApplication::shared().isIdleTimerDisabled());
}

}  // namespace armarkersession
