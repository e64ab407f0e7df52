// The every-field form's AR field opened over a data folder that takes no AR
// model folder (a file stands where the AR cache would go, as a folder that
// cannot be written to does), on a phone and a tablet: the library lists the
// models, and the chosen model's viewer says why it cannot show it, in the
// device's words, never a bare "an error occurred".

#include "FormScreenFixture.h"

#include "BuildPaths.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/ARCacher.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UITableView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace arfieldfolder {

using namespace formscreen;
namespace fs = std::filesystem;
namespace rr = RIRavaRodidirov;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class ARFieldFolderTest : public FormScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (GetParam()) useTablet();
        scratch = fs::path(::testing::TempDir()) / ("plexora-arfolder-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "data");
        std::ofstream(scratch / "data" / "ar_cache") << "not a folder";
        rr::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     scratch / "data");
        rr::ARCacher::shared().removeAll();
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                               UIKit::AuthorizationStatus::authorized);
    }
    void TearDown() override {
        screen.reset();
        FormScreenFixture::TearDown();
        rr::ARCacher::shared().removeAll();
        fs::remove_all(scratch);
    }
    fs::path scratch;
    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_P(ARFieldFolderTest, TheChosenModelsViewerSaysWhyItCannotShowIt) {
    screen = openForm("field_catalog", "every_field", "Every Field");
    ASSERT_TRUE(screen);
    advance(2);
    settle();
    auto& table = *screen->tableView();
    UIKit::UIView* field = nullptr;
    for (int step = 0; step < 40 && !field; ++step) {
        field = driver->findViewByAccessibilityId("Value: Equipment");
        if (field && !driver->isVisible(*field)) field = nullptr;
        if (!field) {
            ASSERT_TRUE(driver->scroll(table, {0, table.contentOffset().y + 300}));
            settle();
        }
    }
    ASSERT_TRUE(field) << driver->dump();
    table.scrollRectToVisible(field->convert(field->bounds(), &table), false);
    settle();
    ASSERT_TRUE(driver->tap(*driver->findViewByAccessibilityId("Value: Equipment")));
    advance(1);
    settle();
    auto picked = driver->tapText("Pump A");
    ASSERT_TRUE(picked) << picked.message() << ::testing::PrintToString(texts());
    advance(2);
    settle();
    const auto shown = texts();
    EXPECT_THAT(shown, Contains(HasSubstr("could not be made"))) << ::testing::PrintToString(shown);
    EXPECT_THAT(shown, Not(Contains(plexora::KQLocalizedString("commonerror.erroroccured"))));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ARFieldFolderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace arfieldfolder
