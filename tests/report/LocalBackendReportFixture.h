#pragma once
// A report screen over the sample application the local backend serves: a
// fresh data folder per test, the backend as the core's, a recorder in front
// of the report service (it keeps what the screen asks and answers from the
// backend), and a navigation stack with a driver to show the screen on.

#include "BuildPaths.h"
#include "Database/DBManager.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "support/AppFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace report_fixture {

// `Recorder` is a report service made from the backend; `Screen` the class
// of the module's screen.
template <typename Recorder, typename Screen>
class LocalBackendReportTest : public AppFixture {
protected:
    // `folder` names the test's data folder ("plx-FOLDER-TEST-PID").
    explicit LocalBackendReportTest(std::string folder) : m_folder(std::move(folder)) {}

    // What the device holds before the backend starts (its clock, say).
    virtual void setUpDevice() {}

    void SetUp() override {
        AppFixture::SetUp();
        setUpDevice();
        plexora::DBManager::resetShared();
        RIRavaRodidirov::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = std::filesystem::temp_directory_path() /
                 ("plx-" + m_folder + "-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
        backend = std::make_shared<RIRavaRodidirov::LocalBackend>(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RIRavaRodidirov::ServiceLocator::setBackend(backend);
        recorder = std::make_shared<Recorder>(backend);
        RIRavaRodidirov::KQReportService::setShared(recorder);
    }
    void TearDown() override {
        screen.reset();
        driver.reset();
        navigation.reset();
        RIRavaRodidirov::KQReportService::setShared(nullptr);
        RIRavaRodidirov::ServiceLocator::reset();
        RIRavaRodidirov::setNetworkAvailable(true);
        recorder.reset();
        backend.reset();
        std::filesystem::remove_all(m_data);
        plexora::DBManager::resetShared();
        AppFixture::TearDown();
    }

    // An empty navigation stack in the window; on the idiom when one is named
    // (a tablet's window on a pad), else on the one the test set.
    void showStack(std::optional<UIKit::UIUserInterfaceIdiom> idiom = std::nullopt) {
        if (idiom) UIKit::PlatformSettings::setIdiom(*idiom);
        screen.reset();
        driver.reset();
        navigation.reset();
        auto root = UIKit::UIViewController::make();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        if (idiom == UIKit::UIUserInterfaceIdiom::pad) driver->resizeWindow({1024, 768});
    }
    // Asks the registry for the module and pushes it on the stack.
    void push(plexora::ScreenModule module, const plexora::ReportModuleArguments& arguments) {
        screen = std::dynamic_pointer_cast<Screen>(plexora::ModuleRegistry::build(module, arguments));
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->pump();
    }
    // Whether a text shows on the screen (an error's, say).
    bool shows(const std::string& text) {
        driver->pump();
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Closes every screen and every connection to the store, runs `between`
    // (another program may take the file then) and opens the backend again.
    void reopenStore(const std::function<void()>& between) {
        screen.reset();
        driver.reset();
        navigation.reset();
        RIRavaRodidirov::KQReportService::setShared(nullptr);
        RIRavaRodidirov::ServiceLocator::reset();
        recorder.reset();
        plexora::DBManager::resetShared();
        std::weak_ptr<RIRavaRodidirov::LocalBackend> gone = backend;
        backend.reset();
        ASSERT_TRUE(gone.expired()) << "the store is still open";
        between();
        backend = std::make_shared<RIRavaRodidirov::LocalBackend>(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RIRavaRodidirov::ServiceLocator::setBackend(backend);
        recorder = std::make_shared<Recorder>(backend);
        RIRavaRodidirov::KQReportService::setShared(recorder);
    }
    const std::filesystem::path& dataFolder() const { return m_data; }

    std::shared_ptr<RIRavaRodidirov::LocalBackend> backend;
    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<Screen> screen;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    std::string m_folder;
    std::filesystem::path m_data;
};

}  // namespace report_fixture
