// The sample application's equipment page as a person opens it: its AR
// viewers fetch their sets, markers and model archives from the local
// backend, the archives are unpacked into the AR cache and the viewers show
// the model instead of their error. The page's viewer to activate opens its
// camera without a tap.

#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"
#include "Form/AugmentedReality/ARView/Views/ARHolderView.h"
#include "OML/ARViewer/PageARViewerView.h"
#include "OML/OMLPageViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "support/AppFixture.h"

#include "OMLKit/XMLNode.h"
#include "RIRavaRodidirov/ARCacher.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Plexora.h"
#include "SceneKit/SCNNode.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace arviewerpage {
namespace {

namespace RR = RIRavaRodidirov;
using namespace plexora;

class ARViewerPageTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        backend = std::make_shared<RR::LocalBackend>(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", sandbox() / "data");
        RR::KQPageAPIService::setShared(backend);
        RR::ARCacher::shared().removeAll();
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                               UIKit::AuthorizationStatus::authorized);
    }
    void TearDown() override {
        driver.reset();
        screen.reset();
        RR::KQPageAPIService::setShared(nullptr);
        RR::ARCacher::shared().removeAll();
        AppFixture::TearDown();
    }

    void open(const std::string& linkName) {
        ReportModuleArguments arguments;
        arguments.component =
            RR::Component(RR::Application::minimal("plexora_demo", "field_service"), linkName, linkName,
                          RR::ComponentType::page, false, {}, std::nullopt, std::nullopt, std::nullopt);
        screen = std::dynamic_pointer_cast<OMLPageViewController>(
            ModuleRegistry::build(ScreenModule::omlPage, arguments));
        ASSERT_TRUE(screen);
        auto navigation =
            UIKit::UIViewController::make<UIKit::UINavigationController>(UIKit::UIViewController::make());
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        navigation->pushViewController(screen, false);
        driver->advance(1);
    }
    PageARViewerView* viewer(const std::string& id) {
        return dynamic_cast<PageARViewerView*>(driver->findView([&](const UIKit::UIView& view) {
            const auto* element = dynamic_cast<const PageARViewerView*>(&view);
            return element && element->identifier() == id;
        }));
    }

    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<OMLPageViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(ARViewerPageTest, TheSamplesViewersLoadTheirModelsAndMarkersFromTheBackend) {
    open("Equipment");
    auto* markers = viewer("site_equipment");
    auto* model = viewer("valve_model");
    ASSERT_TRUE(markers && model) << driver->dump();

    // The direct-input viewer: its archive unpacked, its model drawn.
    ASSERT_TRUE(model->arHolderView());
    const auto& modelController = model->arHolderView()->controller();
    ASSERT_TRUE(modelController) << "a direct-input viewer starts with its camera on";
    const auto& modelSource = modelController->dataSource();
    ASSERT_TRUE(modelSource.scene()) << "the model arrived";
    EXPECT_TRUE(modelSource.sceneNode());
    const auto file = RR::ARCacher::shared().localFileURL("models/valve.zip");
    ASSERT_TRUE(file);
    EXPECT_EQ(std::filesystem::path(*file).extension(), ".gltf");
    EXPECT_EQ(std::filesystem::path(*file).string().rfind((sandbox() / "data").string(), 0), 0u)
        << "unpacked into the backend's data folder";
    ASSERT_TRUE(modelSource.model() && modelSource.model()->details);
    ASSERT_TRUE(modelSource.model()->details->cameraPosition);
    EXPECT_DOUBLE_EQ(modelSource.model()->details->cameraPosition->z, 0.9) << "the markup's camera";

    // The set viewer: the page's viewer to activate, its two markers found.
    ASSERT_TRUE(markers->arHolderView());
    const auto& markerController = markers->arHolderView()->controller();
    ASSERT_TRUE(markerController) << "the page's viewer to activate opens without a tap";
    EXPECT_EQ(markerController->dataSource().sets().size(), 2u);
    EXPECT_EQ(markerController->dataSource().trackingImages().size(), 2u);

    const auto texts = driver->visibleTexts();
    for (const auto* key : {"ar.viewer.unabletoload", "commonerror.erroroccured"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), KQLocalizedString(key)), texts.end()) << key;
}

// A set the application does not have fails the fetch: the viewer says so
// in red rather than turning for ever; offline, the same.
TEST_F(ARViewerPageTest, AnUnknownSetOrNoNetworkShowsTheViewersFailure) {
    open("Equipment");
    auto* markers = viewer("site_equipment");
    ASSERT_TRUE(markers);
    RR::setNetworkAvailable(false);
    markers->update(
        *OMLKit::XMLNode::node(R"(<arViewer id="site_equipment" componentId="c" arSetIds="101"/>)"));
    markers->fetchARAssets();
    driver->advance(1);
    EXPECT_EQ(markers->failureLabel()->text(), KQLocalizedString("ar.viewer.unabletoload"));
    EXPECT_FALSE(markers->containerView()->isHidden()) << "the loader gives way to the text";

    RR::setNetworkAvailable(true);
    markers->update(
        *OMLKit::XMLNode::node(R"(<arViewer id="site_equipment" componentId="c" arSetIds="101,999"/>)"));
    markers->fetchARAssets();
    driver->advance(1);
    EXPECT_EQ(markers->failureLabel()->text(), KQLocalizedString("ar.viewer.unabletoload"));
}

// A data folder that takes no AR model folder (here a file stands where the
// AR cache would go, as a folder that cannot be written to does): the model's
// viewer says why, in the device's words, never a bare "an error occurred".
TEST_F(ARViewerPageTest, AModelWhoseFolderCannotBeMadeSaysWhy) {
    std::filesystem::create_directories(sandbox() / "data");
    std::ofstream(sandbox() / "data" / "ar_cache") << "not a folder";
    open("Equipment");
    auto* model = viewer("valve_model");
    ASSERT_TRUE(model && model->arHolderView()) << driver->dump();
    ASSERT_TRUE(model->arHolderView()->controller());
    EXPECT_FALSE(model->arHolderView()->controller()->dataSource().scene()) << "a model with no folder shown";
    const auto texts = driver->visibleTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("The AR model folder") != std::string::npos &&
               text.find("could not be made") != std::string::npos;
    })) << ::testing::PrintToString(texts);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), KQLocalizedString("commonerror.erroroccured")),
              texts.end());
}

}  // namespace
}  // namespace arviewerpage
