// Where a screen point lands in the world, where a camera stands to frame a
// node and how big a node looks, the AR kinds' raw values, and the card that
// shows a tag's note beside the tag.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/ARSceneHelpers.h"
#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "Form/AugmentedReality/ARView/Views/ARPopView.h"

#include "ARKit/ARAnchor.h"
#include "ARKit/ARSCNView.h"
#include "SceneKit/SCNGeometry.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UILabel.h"

#include <cmath>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace argeometry {

using namespace artest;
using ARKit::ARPlaneAnchor;
using ARKit::ARPlaneAnchorAlignment;
using plexora::ARPlaneAlignments;
using plexora::ARPopView;
using SceneKit::SCNMatrix4;
using SceneKit::SCNVector3;
namespace Type = ARKit::ARHitTestResultType;

// A 300 × 600 camera view at the origin looking straight down −y, so the
// centre of the view sees the point (0, −h, 0) of a floor at height −h.
class ARHitTestTest : public ARFixture {
protected:
    void SetUp() override {
        ARFixture::SetUp();
        makeView();
    }
    // Replaces the whole view, so the planes and the floor height given to the earlier one do not
    // carry over. The table test relies on this and calls it again for each row.
    void makeView() {
        view = UIKit::UIView::make<ARKit::ARSCNView>();
        view->setFrame({0, 0, 300, 600});
        auto camera = std::make_shared<SceneKit::SCNNode>();
        camera->camera = std::make_shared<SceneKit::SCNCamera>();
        // An unturned camera looks along −z with +y up. The quarter turn about x points it down
        // −y, which also makes the top of the view face −z.
        camera->setEulerAngles({-float(M_PI / 2), 0, 0});
        view->setPointOfView(camera);
        view->session().run(std::make_shared<ARKit::ARWorldTrackingConfiguration>());
    }
    // A plane at height y, 1 × 1 around (0, y, 0) unless placed elsewhere.
    std::shared_ptr<ARPlaneAnchor> plane(float y, ARPlaneAnchorAlignment alignment, std::string id,
                                         float centreX = 0) {
        // The height sits in the anchor's transform and centreX in the centre inside the anchor.
        // With centreX = 5 the 1 × 1 extent covers x from 4.5 to 5.5, so the ray at x = 0 misses
        // the geometry but still meets the endless plane at the same height.
        auto anchor = std::make_shared<ARPlaneAnchor>(SCNMatrix4::translation({0, y, 0}),
                                                      SCNVector3{centreX, 0, 0}, SCNVector3{1, 0, 1}, alignment,
                                                      std::move(id));
        view->session().simulateAddAnchor(anchor);
        return anchor;
    }
    // Half of the 300 × 600 frame, so the ray through this point is the camera's own axis and
    // meets a level plane at x = 0, z = 0.
    UIKit::CGPoint centre{150, 300};
    std::shared_ptr<ARKit::ARSCNView> view;
};

// The rows pin the order of the fallbacks: the nearest plane geometry under the point, then the
// infinite planes if they are asked for, then the estimated floor, then nothing. The planes marked
// V lie flat like the others and differ in their alignment value alone, so the ray does hit them
// and it is the alignment rule that turns them down.
TEST_F(ARHitTestTest, APointFindsThePlaneTheRulesAllow) {
    const auto H = ARPlaneAnchorAlignment::horizontal, V = ARPlaneAnchorAlignment::vertical;
    struct Plane {
        float y;
        ARPlaneAnchorAlignment alignment;
        float centreX;  // 5 puts the plane's extent away from the point
    };
    struct Case {
        const char* name;
        std::vector<Plane> planes;
        // Height of the floor the view estimates. Without a value there is no last resort, and a
        // row whose planes are all refused ends with no hit.
        std::optional<float> floor;
        bool infinite;
        // Height of an object handed to the hit test, if there is one. An infinite plane then
        // counts only when it is less than 5 cm from that height: −1.96 is 0.04 from the plane at
        // −2 but 0.96 from the one at −1, so the farther plane wins.
        std::optional<float> objectY;
        // The system version decides whether plane geometry is asked at all. Under 11.2 a level
        // plane straight below the point gives way to the floor at −3 unless infinite planes are
        // allowed.
        std::string version;
        // The anchor taken ("p0", "p1"…), "floor" for the estimated floor, "" for none.
        std::string expected;
    } cases[] = {
        {"nothing anywhere", {}, std::nullopt, true, std::nullopt, "16.0", ""},
        {"the nearest allowed plane geometry", {{-1, H, 0}, {-2, H, 0}}, -3, true, std::nullopt, "16.0", "p0"},
        {"a disallowed nearest geometry is not replaced by a later one",
         {{-1, V, 0}, {-2, H, 0}}, std::nullopt, false, std::nullopt, "16.0", ""},
        {"then the infinite planes in order", {{-1, V, 0}, {-2, H, 5}}, std::nullopt, true, std::nullopt, "16.0",
         "p1"},
        {"without infinite planes the estimated floor", {{-2, H, 5}}, -3, false, std::nullopt, "16.0", "floor"},
        {"an object within 5 cm of the plane", {{-1, H, 5}, {-2, H, 5}}, std::nullopt, true, -1.96F, "16.0",
         "p1"},
        {"an object exactly 5 cm below is outside the band", {{-2, H, 5}}, -3, true, -2.05F, "16.0", "floor"},
        {"an object exactly 5 cm above is outside the band", {{-2, H, 5}}, std::nullopt, true, -1.95F, "16.0",
         ""},
        {"before 11.3 the plane geometry is never asked", {{-1, H, 0}}, -3, false, std::nullopt, "11.2", "floor"},
        {"before 11.3 an infinite plane still counts", {{-1, H, 0}}, -3, true, std::nullopt, "11.2", "p0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeView();
        // The version is set through a static call and not on the view, so every row states its
        // own instead of inheriting what the row before left.
        UIKit::PlatformSettings::setSystemVersion(c.version);
        for (size_t i = 0; i < c.planes.size(); ++i)
            plane(c.planes[i].y, c.planes[i].alignment, "p" + std::to_string(i), c.planes[i].centreX);
        view->estimatedFloorHeight = c.floor;
        const auto object = c.objectY ? std::optional<SCNVector3>(SCNVector3{0, *c.objectY, 0}) : std::nullopt;
        const auto hit = plexora::smartHitTest(*view, centre, c.infinite, object, ARPlaneAlignments::horizontal);
        if (c.expected.empty()) {
            EXPECT_FALSE(hit);
        } else if (c.expected == "floor") {
            // ASSERT and not EXPECT, because the following lines dereference the hit. A failure
            // here leaves the whole test, so later rows do not run.
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->type, Type::estimatedHorizontalPlane);
            EXPECT_NEAR(hit->worldTransform.translationPart().y, *c.floor, 1e-5);
        } else {
            ASSERT_TRUE(hit);
            ASSERT_TRUE(hit->anchor);
            // The identifiers number the planes in the order they were added, not by distance:
            // "p1" is the second entry in the row's list.
            EXPECT_EQ(hit->anchor->identifier(), c.expected);
        }
    }
}

// The target is the middle of the bounds. Without a saved camera the position is the target plus
// the largest edge on every axis: a box of 2 × 4 × 1 has its middle at (1, 2, 0.5), and adding 4
// to each gives (5, 6, 4.5). A saved camera replaces the position and leaves the target alone. A
// single point has a largest edge of 0, so the two coincide.
TEST(ARCameraTargetTest, TheCameraFramesTheBoxFromTheSavedPlaceOrItsDiagonal) {
    struct Case {
        const char* name;
        SCNVector3 min, max;
        std::optional<rr::ARModelDetails> details;
        bool withModel;
        SCNVector3 target, position;
    } cases[] = {
        {"no model", {-1, 0, -1}, {1, 1, 1}, std::nullopt, false, {0, 0.5F, 0}, {2, 2.5F, 2}},
        {"a model without details", {0, 0, 0}, {2, 4, 1}, std::nullopt, true, {1, 2, 0.5F}, {5, 6, 4.5F}},
        {"a model with its saved camera",
         {0, 0, 0},
         {2, 4, 1},
         rr::ARModelDetails{"", rr::ARPosition{3, -2, 7.5}},
         true,
         {1, 2, 0.5F},
         {3, -2, 7.5F}},
        {"details without a camera", {0, 0, 0}, {2, 4, 1}, rr::ARModelDetails{"d", std::nullopt}, true, {1, 2, 0.5F},
         {5, 6, 4.5F}},
        {"a single point", {1, 1, 1}, {1, 1, 1}, std::nullopt, false, {1, 1, 1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneKit::SCNNode node(std::make_shared<SceneKit::SCNBox>(c.max.x - c.min.x, c.max.y - c.min.y,
                                                                  c.max.z - c.min.z));
        node.setPosition((c.min + c.max) * 0.5F);
        SceneKit::SCNNode root;
        // A box is centred on its node's origin, so moving the child to the middle of min and max
        // puts its corners exactly there. The root has no geometry of its own, so the bounds must
        // be gathered from the child and include its position.
        auto child = std::make_shared<SceneKit::SCNNode>(node.geometry);
        child->setPosition((c.min + c.max) * 0.5F);
        root.addChildNode(child);
        std::optional<rr::ARModel> model;
        if (c.withModel) model = rr::ARModel{"1", "Box", "models/box.glb", "", c.details};
        const auto placement = plexora::getCameraPositionTarget(root, model);
        // The expected numbers are whole or halves, which a float holds exactly, so these two
        // comparisons need no tolerance.
        EXPECT_EQ(placement.target, c.target);
        EXPECT_EQ(placement.position, c.position);
    }
}

// Only the direction of the point matters, not how far away it is: the box's largest edge is 4, so
// (10, 0, 0) and (0, 0, 0.5) both lead to a camera 4 from the centre.
TEST(ARCameraTargetTest, AlongAPointTheCameraLooksFromThatSideAtTheLargestEdgesDistance) {
    SceneKit::SCNNode root;
    auto box = std::make_shared<SceneKit::SCNNode>(std::make_shared<SceneKit::SCNBox>(4, 2, 2));
    root.addChildNode(box);
    struct Case {
        SCNVector3 along, position;
    } cases[] = {
        {{10, 0, 0}, {4, 0, 0}},
        {{0, -3, 0}, {0, -4, 0}},
        {{0, 0, 0.5F}, {0, 0, 4}},
    };
    for (const auto& c : cases) {
        const auto placement = plexora::getCameraPositionTarget(root, c.along);
        EXPECT_EQ(placement.target, (SCNVector3{0, 0, 0}));
        EXPECT_NEAR(placement.position.x, c.position.x, 1e-5);
        EXPECT_NEAR(placement.position.y, c.position.y, 1e-5);
        EXPECT_NEAR(placement.position.z, c.position.z, 1e-5);
    }
    // At the centre itself there is no side: the diagonal stands in, still 4 away.
    const auto centre = plexora::getCameraPositionTarget(root, SCNVector3{0, 0, 0});
    // A zero vector has no direction to scale. Here the whole distance is 4, about 2.31 on each
    // axis, unlike the overload that takes a model, where each axis gets the full edge and the
    // distance would be about 6.93.
    EXPECT_NEAR(centre.position.length(), 4, 1e-5);
    EXPECT_GT(centre.position.x, 0);
    EXPECT_EQ(plexora::SCNVector3One, (SCNVector3{1, 1, 1}));
}

TEST_F(ARHitTestTest, ANodesScreenSizeIsTheBoxAroundItsProjectedCorners) {
    // The camera looks down at a 1 × 1 × 1 box 2 below it, then at the same
    // box turned edge-on and at a flat square seen from its edge.
    auto scene = std::make_shared<SceneKit::SCNScene>();
    view->setScene(scene);
    auto cube = std::make_shared<SceneKit::SCNNode>(std::make_shared<SceneKit::SCNBox>(1, 1, 1));
    // With its centre at −2.5 the cube has its top face at −2. That face decides the size, because
    // the bottom one, 3 away, projects smaller and falls inside it.
    cube->setPosition({0, -2.5F, 0});
    scene->rootNode()->addChildNode(cube);
    const auto size = plexora::getNodeScreenSize(*cube, *view);
    // The near face, 2 away, spans 1 unit: focal length 300 / tan 30° ÷ 2.
    const double focal = 300 / std::tan(M_PI / 6);
    EXPECT_NEAR(size.width, focal / 2, 0.5);
    EXPECT_NEAR(size.height, focal / 2, 0.5);
    // A plane has no thickness, so the corners of its box coincide in pairs. The size must still
    // come out without a negative side.
    auto flat = std::make_shared<SceneKit::SCNNode>(std::make_shared<SceneKit::SCNPlane>(1, 1));
    flat->setPosition({0, -2, 0});
    flat->setEulerAngles({float(M_PI / 2), 0, 0});
    scene->rootNode()->addChildNode(flat);
    const auto edge = plexora::getNodeScreenSize(*flat, *view);
    EXPECT_GE(edge.width, 0);
    EXPECT_GE(edge.height, 0);
}

TEST(ARKindsTest, RawValuesMapToTheCasesInDeclarationOrder) {
    using plexora::ARViewNavigationButton;
    using plexora::ARVisual;
    EXPECT_EQ(plexora::arVisualFromRaw(0), ARVisual::object);
    EXPECT_EQ(plexora::arVisualFromRaw(1), ARVisual::ar);
    // The numbers just outside the range give an empty result, not the nearest case.
    for (const long raw : {-1L, 2L}) EXPECT_FALSE(plexora::arVisualFromRaw(raw)) << raw;
    // The order is spelled out by hand so that moving a case in the enum, the list or the
    // conversion shows up here. The loop checks all three against it.
    const ARViewNavigationButton order[] = {ARViewNavigationButton::close,  ARViewNavigationButton::viewSegment,
                                            ARViewNavigationButton::scan,   ARViewNavigationButton::expand,
                                            ARViewNavigationButton::collapse, ARViewNavigationButton::done};
    for (long raw = 0; raw < 6; ++raw) {
        EXPECT_EQ(plexora::arViewNavigationButtonFromRaw(raw), order[raw]);
        EXPECT_EQ(plexora::allARViewNavigationButtons[raw], order[raw]);
        EXPECT_EQ(long(order[raw]), raw);
    }
    for (const long raw : {-1L, 6L}) EXPECT_FALSE(plexora::arViewNavigationButtonFromRaw(raw)) << raw;
    // Checks the length as well as the order, so a button added to the list must be added here
    // too.
    EXPECT_THAT(plexora::allARViewFooterButtons,
                ::testing::ElementsAre(plexora::ARViewFooterButton::title, plexora::ARViewFooterButton::undo,
                                       plexora::ARViewFooterButton::redo, plexora::ARViewFooterButton::reset,
                                       plexora::ARViewFooterButton::help));
}

class ARPopViewTest : public ARFixture {
protected:
    // The size matters to the checks below: half the height, 300, divides below from above, and a
    // margin of 10 on each side leaves x from 10 to 390. The pump lays the container out before a
    // card is placed in it.
    std::shared_ptr<UIKit::UIView> container() {
        auto view = UIKit::UIView::make(UIKit::CGRect{0, 0, 400, 600});
        root->view()->addSubview(view);
        driver->pump();
        return view;
    }
};

// The offset of 12 separates the tag from the nearer edge of the card: a tag at y = 100 puts the
// card's top at 112, one at y = 500 puts its bottom at 488. A tag exactly in the middle counts as
// the lower half.
TEST_F(ARPopViewTest, TheCardGoesWhereThereIsMoreRoomAndKeepsInsideTheMargins) {
    struct Case {
        const char* name;
        UIKit::CGPoint point;
        bool above;
    } cases[] = {
        {"upper half: below the tag", {200, 100}, false},
        {"lower half: above the tag", {200, 500}, true},
        {"the middle: above the tag", {200, 300}, true},
        {"near the left edge", {3, 100}, false},
        {"near the right edge", {398, 500}, true},
    };
    auto holder = container();
    auto& card = ARPopView::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // There is one shared card, so it is taken out before each row to start afresh and not
        // from the place the last row gave it.
        card.removeFromSuperview();
        card.show(c.point, 12, *holder, "Worn seam", true);
        // Shown with true as the last argument, the card gets 0.3 s to reach full opacity. The
        // call with false further down is checked without any time passing.
        advance(0.3);
        driver->pump();
        EXPECT_EQ(card.alpha(), 1);
        const auto frame = card.frame();
        if (c.above)
            EXPECT_DOUBLE_EQ(frame.origin.y + frame.size.height, c.point.y - 12);
        else
            EXPECT_DOUBLE_EQ(frame.origin.y, c.point.y + 12);
        EXPECT_GE(frame.origin.x, 10);
        EXPECT_LE(frame.origin.x + frame.size.width, 390);
        // The card is centred on its tag only where the margins leave room. At x = 3 and x = 398
        // it is pushed inwards, so those rows are left out of this check.
        if (c.point.x > 100 && c.point.x < 300) {
            EXPECT_NEAR(frame.origin.x + frame.size.width / 2, c.point.x, 0.5);
        }
        EXPECT_EQ(card.textLabel().text(), "Worn seam");
    }
    // A long note wraps within the margins and grows the card downwards.
    card.removeFromSuperview();
    card.show({200, 100}, 12, *holder, std::string(40, 'w') + " " + std::string(40, 'w') + " " + std::string(40, 'w'),
              false);
    driver->pump();
    EXPECT_EQ(card.alpha(), 1);
    EXPECT_LE(card.frame().size.width, 380);
    // Taking 15 above and 15 below the text, a card taller than two lines plus that padding must
    // hold at least a third line.
    EXPECT_GT(card.frame().size.height, 2 * 15 + 2 * card.textLabel().font().lineHeight());
    card.removeFromSuperview();
}

}  // namespace argeometry
