// The AR viewer as a person meets it: what its header and footer offer in
// each state, the loading of the model, its tags and the marker images
// through the host, the switch between the object and the camera, rescan,
// done, and the whole module freed once dismissed.

#include "ARTestSupport.h"
#include "support/Reproducers.h"

#include "Form/AugmentedReality/ARView/ARMarkerTrackingViewController.h"
#include "Form/AugmentedReality/ARView/ARObjectViewController.h"
#include "Form/AugmentedReality/ARView/ARPlaneTrackingViewController.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewFooterManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewHeaderManager.h"
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"
#include "Form/AugmentedReality/ARView/Views/ARHelpView.h"
#include "Form/AugmentedReality/ARView/Views/ARMarkerNode.h"
#include "Form/AugmentedReality/ARView/Views/ARViewButton.h"
#include "Form/AugmentedReality/ARView/Views/ModernSegmentControl.h"
#include "ToolBar/CustomToolBarView.h"
#include "Utilities/Translator.h"

#include "ARKit/ARAnchor.h"
#include "ARKit/ARSCNView.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/PlatformSettings.h"

#include "RIRavaRodidirov/ARCacher.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arviewer {

using namespace artest;
using plexora::ARViewMode;
using plexora::KQLocalizedString;
using B = plexora::ARViewNavigationButton;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ARViewerTest : public ARFixture {
protected:
    template <typename T>
    static std::shared_ptr<T> child(plexora::ARViewController& viewer) {
        for (const auto& c : viewer.children())
            if (auto typed = std::dynamic_pointer_cast<T>(c)) return typed;
        return nullptr;
    }
    void allowCamera(bool allowed) {
        UIKit::PlatformSettings::setPermission(
            UIKit::PermissionKind::camera,
            allowed ? UIKit::AuthorizationStatus::authorized : UIKit::AuthorizationStatus::restricted);
    }
    bool shows(const std::string& key) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), KQLocalizedString(key)) != texts.end();
    }
};

TEST_F(ARViewerTest, HeaderAndFooterFollowTheModeAndTheLoad) {
    struct Case {
        const char* name;
        ARViewMode mode;
        bool assetFails;
        std::vector<B> header;
        std::vector<std::string> footer;
        bool failureShown;
    } cases[] = {
        {"write",
         ARViewMode::write,
         false,
         {B::close, B::viewSegment, B::done},
         {"Chair", "space", "ic_ar_undo(off)", "ic_ar_redo(off)", "separator", "ic_ar_reset", "ic_ar_help"},
         false},
        {"read",
         ARViewMode::read,
         false,
         {B::close, B::viewSegment},
         {"Chair", "space", "ic_ar_reset", "ic_ar_help"},
         false},
        {"failed write", ARViewMode::write, true, {B::close, B::done}, {"Chair", "space"}, true},
        {"failed read", ARViewMode::read, true, {B::close}, {"Chair", "space"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->assetFails = c.assetFails;
        host->calls.clear();
        auto viewer = openModel(c.mode);
        EXPECT_EQ(headerButtons(*viewer), c.header);
        EXPECT_EQ(footerItems(*viewer), c.footer);
        EXPECT_EQ(shows("commonerror.erroroccured"), c.failureShown);
        EXPECT_EQ(bool(child<plexora::ARObjectViewController>(*viewer)), !c.assetFails);
        // Annotations are asked only for a model that loaded.
        const std::vector<std::string> asked = c.assetFails
                                                   ? std::vector<std::string>{"asset Chair"}
                                                   : std::vector<std::string>{"asset Chair", "details Chair"};
        EXPECT_EQ(host->calls, asked);
        root->dismiss(false);
        advance(1);
    }
}

TEST_F(ARViewerTest, AModelMissingFromTheCacheFailsWhateverTheBytes) {
    chair.fileURL = "models/missing.glb";
    auto viewer = openModel();
    EXPECT_TRUE(shows("commonerror.erroroccured"));
    EXPECT_FALSE(viewer->dataSource().scene());
    EXPECT_THAT(host->calls, ElementsAre("asset Chair"));
}

TEST_F(ARViewerTest, AHostileModelFileFailsWithTheErrorAndReadsNothingOutsideItsFolder) {
    namespace fs = std::filesystem;
    const auto folder = caches() / "ar" / "hostile";
    fs::create_directories(folder);
    // Twelve bytes a buffer may name, beside the model and above its folder.
    std::ofstream(folder / "points.bin", std::ios::binary) << std::string(12, '\0');
    std::ofstream(caches() / "ar" / "outside.bin", std::ios::binary) << std::string(12, '\0');
    fs::create_symlink(caches() / "ar" / "outside.bin", folder / "link.bin");
    const std::string scene = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)";
    const auto withBuffer = [&](const std::string& uri) {
        return scene + R"("nodes":[{"name":"n"}],"buffers":[{"byteLength":12,"uri":")" + uri + "\"}]}";
    };
    std::string wide = R"("nodes":[)";
    // Twenty levels, each node listing the next twice: a million paths.
    for (int i = 0; i < 20; ++i)
        wide += R"({"children":[)" + std::to_string(i + 1) + "," + std::to_string(i + 1) + "]},";
    wide += R"({"name":"leaf"}]})";
    struct Case {
        const char* name;
        std::string text;
        bool loads;
    } cases[] = {
        {"a node listing itself twice", plxtest::reproducer("crash-gltf-node-lists-itself-twice.gltf"),
         false},
        {"a node inside itself", scene + R"("nodes":[{"children":[1]},{"children":[0]}]})", false},
        {"shared children past the node budget", scene + wide, false},
        {"a node shared by two parents", scene + R"("nodes":[{"children":[1,2]},{"children":[2]},{}]})",
         true},
        {"a buffer above the model's folder",
         plxtest::reproducer("escape-gltf-buffer-outside-model-folder.gltf"), false},
        {"a buffer reached through a link", withBuffer("link.bin"), false},
        {"a buffer beside the model", withBuffer("points.bin"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.empty());
        std::ofstream(folder / "model.gltf", std::ios::binary | std::ios::trunc) << c.text;
        RIRavaRodidirov::ARCacher::shared().store("models/hostile.gltf", (folder / "model.gltf").string());
        chair.fileURL = "models/hostile.gltf";
        host->calls.clear();
        auto viewer = openModel();
        EXPECT_EQ(shows("commonerror.erroroccured"), !c.loads);
        EXPECT_EQ(bool(viewer->dataSource().scene()), c.loads);
        EXPECT_EQ(bool(child<plexora::ARObjectViewController>(*viewer)), c.loads);
        root->dismiss(false);
        advance(1);
    }
}

TEST_F(ARViewerTest, WithoutModelOrMarkersNothingIsFetchedAndTheFooterHides) {
    auto viewer = open({rr::ARSet{"Plain", {chair}, "s1", "plain"}}, std::nullopt, ARViewMode::write, true);
    EXPECT_THAT(host->calls, IsEmpty());
    EXPECT_THAT(headerButtons(*viewer), ElementsAre(B::close, B::done));
    EXPECT_THAT(footerItems(*viewer), IsEmpty());
    EXPECT_TRUE(viewer->children().empty());
    EXPECT_TRUE(viewer->dataSource().footerManager().toolBarView().isHidden()) << "slid away after 0.3 s";
}

TEST_F(ARViewerTest, RescanShowsOnceUsableMarkerImagesHaveArrived) {
    struct Case {
        const char* name;
        bool fails;
        std::map<std::string, Foundation::Data> markers;
        bool scan;
    } cases[] = {
        {"usable", false, {{"markers/chair.jpg", markerPicture(64, 48)}}, true},
        {"too small to track", false, {{"markers/chair.jpg", markerPicture(4, 4)}}, false},
        {"too plain to track",
         false,
         {{"markers/chair.jpg", plainPicture(64, 64, UIKit::UIColor::white())}},
         false},
        {"not a picture", false, {{"markers/chair.jpg", Foundation::Data::fromString("text")}}, false},
        {"download failed", true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->markersFail = c.fails;
        host->markers = c.markers;
        host->calls.clear();
        auto viewer = open(markerSets(), chair, ARViewMode::read, false);
        EXPECT_THAT(host->calls, ElementsAre("asset Chair", "details Chair", "markers"));
        const auto header = headerButtons(*viewer);
        EXPECT_EQ(std::find(header.begin(), header.end(), B::scan) != header.end(), c.scan);
        EXPECT_EQ(driver->isVisible(viewer->dataSource().headerManager().button(B::scan)), c.scan);
        EXPECT_FALSE(shows("commonerror.erroroccured")) << "a marker failure after the model is ignored";
        if (c.scan) {
            ASSERT_EQ(viewer->dataSource().trackingImages().size(), 1u);
            const auto& image = *viewer->dataSource().trackingImages().front();
            EXPECT_EQ(image.name, "markers/chair.jpg");
            EXPECT_DOUBLE_EQ(image.physicalSize().width, 0.2);
        }
        root->dismiss(false);
        advance(1);
    }
    // A viewer of a model without sets never asks for markers.
    host->calls.clear();
    auto plain = openModel(ARViewMode::read, false);
    EXPECT_THAT(host->calls, ElementsAre("asset Chair", "details Chair"));
}

TEST_F(ARViewerTest, TheSegmentSwitchesToThePlaneSessionAndBackToTheSameObjectViewer) {
    allowCamera(true);
    auto viewer = openModel(ARViewMode::read, false);
    auto object = child<plexora::ARObjectViewController>(*viewer);
    ASSERT_TRUE(object);
    ASSERT_TRUE(driver->tapText(KQLocalizedString("ar.segment.ar"))) << driver->dump();
    advance(1);
    EXPECT_EQ(viewer->dataSource().visual(), plexora::ARVisual::ar);
    EXPECT_TRUE(child<plexora::ARPlaneTrackingViewController>(*viewer));
    EXPECT_FALSE(child<plexora::ARObjectViewController>(*viewer));
    EXPECT_THAT(footerItems(*viewer), ElementsAre("Chair", "space", "ic_ar_help"))
        << "no reset in the camera";
    ASSERT_TRUE(driver->tapText(KQLocalizedString("ar.segment.object")));
    advance(1);
    EXPECT_EQ(child<plexora::ARObjectViewController>(*viewer), object) << "the same object viewer";
    EXPECT_FALSE(child<plexora::ARPlaneTrackingViewController>(*viewer));

    allowCamera(false);
    ASSERT_TRUE(driver->tapText(KQLocalizedString("ar.segment.ar")));
    advance(1);
    EXPECT_EQ(viewer->dataSource().visual(), plexora::ARVisual::object);
    EXPECT_EQ(viewer->dataSource().headerManager().viewSegment().selectedIndex(), 0) << "back where it was";
    EXPECT_EQ(child<plexora::ARObjectViewController>(*viewer), object);
}

// Right to left the switch is drawn mirrored, the object half on the right;
// a tap on each half selects the half it lands on, phone and tablet.
TEST_F(ARViewerTest, RightToLeftATapOnEitherHalfOfTheSwitchSelectsThatHalf) {
    allowCamera(true);
    UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        SCOPED_TRACE(idiom == UIKit::UIUserInterfaceIdiom::pad ? "tablet" : "phone");
        UIKit::PlatformSettings::setIdiom(idiom);
        if (idiom == UIKit::UIUserInterfaceIdiom::pad) {
            ASSERT_TRUE(driver->resizeWindow({1180, 820}));
        }
        auto viewer = openModel(ARViewMode::read, false);
        auto& segment = viewer->dataSource().headerManager().viewSegment();
        const auto halves = segment.segments();
        ASSERT_EQ(halves.size(), 2u);
        const auto objectHalf = halves[0]->convert(UIKit::CGPoint{0, 0}, nullptr);
        const auto arHalf = halves[1]->convert(UIKit::CGPoint{0, 0}, nullptr);
        EXPECT_GT(objectHalf.x, arHalf.x) << "mirrored: the first segment on the right";

        ASSERT_TRUE(driver->tap(*halves[1]));
        advance(1);
        EXPECT_EQ(segment.selectedIndex(), 1);
        EXPECT_EQ(viewer->dataSource().visual(), plexora::ARVisual::ar);
        EXPECT_TRUE(child<plexora::ARPlaneTrackingViewController>(*viewer));
        ASSERT_TRUE(driver->tap(*halves[0]));
        advance(1);
        EXPECT_EQ(segment.selectedIndex(), 0);
        EXPECT_EQ(viewer->dataSource().visual(), plexora::ARVisual::object);
        viewer->dismiss(false);
        driver->pump();
        advance(1);
    }
}

TEST_F(ARViewerTest, DoneSendsTheModelWithItsDetailsAndTheTagsAsTheyAreNow) {
    host->tags = {tagAt("t1", "1", 0, 0.5, 0, "Seat")};
    host->details = rr::ARModelDetails{"Oak, 1920s", rr::ARPosition{0, 1, 3}};
    auto viewer = openModel();
    ASSERT_EQ(viewer->tags().size(), 1u);
    viewer->dataSource().tagManager().addTag(tagAt("t2", "2", 0.2, 0.1, 0), true);
    EXPECT_THAT(footerItems(*viewer), ::testing::Contains("ic_ar_undo")) << "undo is on after a change";
    auto* done = arDoneButton(*driver);
    ASSERT_TRUE(done);
    ASSERT_TRUE(driver->tap(*done));
    ASSERT_TRUE(host->selectedModel);
    EXPECT_EQ(host->selectedModel->details, host->details);
    ASSERT_EQ(host->selectedTags.size(), 2u);
    EXPECT_EQ(host->selectedTags[1].id, "t2");
    EXPECT_EQ(root->presentedViewController(), viewer) << "the host closes the viewer, not the viewer itself";
}

TEST_F(ARViewerTest, ViewerOfMarkerSetsStartsScanningAndHangsTheRecognisedModelAtTheMarkersSize) {
    host->markers = {{"markers/chair.jpg", markerPicture(64, 48)}};
    auto viewer = open(markerSets(), std::nullopt, ARViewMode::read, false);
    EXPECT_THAT(host->calls, ElementsAre("markers"));
    auto session = child<plexora::ARMarkerTrackingViewController>(*viewer);
    ASSERT_TRUE(session);
    EXPECT_EQ(viewer->dataSource().tracking(), plexora::ARTracking::marker);
    auto& scene = session->arSceneView();
    auto reference = viewer->dataSource().trackingImages().front();
    scene.session().simulateAddAnchor(
        std::make_shared<ARKit::ARImageAnchor>(SceneKit::SCNMatrix4(), reference));
    advance(1);
    EXPECT_THAT(host->calls, ElementsAre("markers", "asset Chair"))
        << "no annotations for a model found on a marker";
    ASSERT_TRUE(viewer->dataSource().model());
    EXPECT_EQ(child<plexora::ARMarkerTrackingViewController>(*viewer), session) << "the session is kept";
    auto marker = session->detectedNode();
    ASSERT_TRUE(marker && marker->objectNode());
    // The chair is 1 wide; the marker 0.2 m.
    EXPECT_FLOAT_EQ(marker->objectNode()->scale().x, 0.2F);
    EXPECT_FLOAT_EQ(marker->objectNode()->scale().z, 0.2F);
}

TEST_F(ARViewerTest, RescanDropsTheModelAndBothScreensAndStartsScanning) {
    allowCamera(true);
    host->markers = {{"markers/chair.jpg", markerPicture(64, 48)}};
    host->tags = {tagAt("t1", "1", 0, 0.5, 0)};
    auto viewer = open(markerSets(), chair, ARViewMode::write, true);
    std::weak_ptr<plexora::ARObjectViewController> object = child<plexora::ARObjectViewController>(*viewer);
    ASSERT_FALSE(object.expired());
    ASSERT_TRUE(driver->tapText(KQLocalizedString("ar.rescan")));
    advance(1);
    auto& source = viewer->dataSource();
    EXPECT_FALSE(source.model());
    EXPECT_FALSE(source.scene());
    EXPECT_TRUE(object.expired());
    EXPECT_TRUE(source.tagManager().tags().empty());
    EXPECT_FALSE(source.tagManager().canUndo());
    EXPECT_TRUE(child<plexora::ARMarkerTrackingViewController>(*viewer));
    EXPECT_THAT(headerButtons(*viewer), ElementsAre(B::close, B::done));
    EXPECT_THAT(footerItems(*viewer), IsEmpty());

    std::optional<std::string> failure;
    source.updateModel(std::nullopt).catch_([&](const Base::Error& error) {
        failure = error->localizedDescription();
    });
    advance(1);
    EXPECT_EQ(failure, "Nil model");
}

TEST_F(ARViewerTest, AnEmbeddedViewerOffersExpandAndCollapseInsteadOfClose) {
    auto holder = UIKit::UIView::make(UIKit::CGRect{0, 100, 320, 240});
    root->view()->addSubview(holder);
    auto viewer = UIKit::UIViewController::make<plexora::ARViewController>(
        std::vector<rr::ARSet>{}, chair, ARViewMode::read, false, host, holder, root);
    driver->pump();
    advance(1);
    EXPECT_EQ(viewer->parent(), root) << "embedded in the host screen";
    EXPECT_TRUE(viewer->view()->isDescendant(holder.get()));
    EXPECT_THAT(headerButtons(*viewer), ElementsAre(B::viewSegment, B::expand));
    auto expanded = driver->tap(viewer->dataSource().headerManager().button(B::expand));
    ASSERT_TRUE(expanded) << expanded.message() << driver->dump();
    advance(1);
    EXPECT_EQ(root->presentedViewController(), viewer);
    EXPECT_THAT(headerButtons(*viewer), ElementsAre(B::viewSegment, B::collapse));
    ASSERT_TRUE(driver->tap(viewer->dataSource().headerManager().button(B::collapse)));
    advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_THAT(headerButtons(*viewer), ElementsAre(B::viewSegment, B::expand));
}

TEST_F(ARViewerTest, DismissedViewerFreesTheWholeModule) {
    allowCamera(true);
    std::weak_ptr<plexora::ARViewController> viewer;
    std::weak_ptr<plexora::ARViewDataSource> source;
    std::weak_ptr<UIKit::UIViewController> object, plane;
    {
        auto shown = openModel();
        viewer = shown;
        source = shown->dataSourcePtr();
        object = child<plexora::ARObjectViewController>(*shown);
        ASSERT_TRUE(driver->tapText(KQLocalizedString("ar.segment.ar")));
        advance(1);
        plane = child<plexora::ARPlaneTrackingViewController>(*shown);
        ASSERT_FALSE(plane.expired());
        ASSERT_TRUE(driver->tap(shown->dataSource().headerManager().button(B::close)));
    }
    advance(2);
    EXPECT_TRUE(viewer.expired());
    EXPECT_TRUE(source.expired());
    EXPECT_TRUE(object.expired());
    EXPECT_TRUE(plane.expired());
}

}  // namespace arviewer
