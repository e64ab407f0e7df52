#include "support/AppFixture.h"

#include "BuildPaths.h"

#include "RIRavaRodidirov/ARCacher.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "CoreLocation/CLGeocoder.h"
#include "CoreLocation/CLLocationManager.h"
#include "Dispatch/IdleWork.h"
#include "Foundation/Bundle.h"
#include "Foundation/FileManager.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIView.h"

#include <unistd.h>

#include <atomic>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The process-wide instances a test may change, in their starting state.
void resetProcessState() {
    RIRavaRodidirov::ServiceLocator::reset();
    RIRavaRodidirov::ARCacher::shared().removeAll();
    RIRavaRodidirov::setNetworkAvailable(true);
    Foundation::Locale::setCurrent(std::nullopt);
    Foundation::TimeZone::setCurrent(std::nullopt);
    Foundation::UserDefaults::resetAll();
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    UIKit::PlatformSettings::setContentSizeCategory(UIKit::UIContentSizeCategory::large);
    UIKit::PlatformSettings::setInterfaceStyle(UIKit::UIUserInterfaceStyle::light);
    UIKit::PlatformSettings::setSystemVersion("16.0");
    // A screen left on show may have turned animations off for the process (the tablet search
    // does while it is up), which would make the next test's loaders and fades end at once.
    UIKit::UIView::setAnimationsEnabled(true);
    CoreLocation::CLLocationManager::resetSimulation();
    CoreLocation::CLGeocoder::resetPlaces();
}

}  // namespace

void AppFixture::SetUp() {
    RuntimeFixture::SetUp();
    static std::atomic<int> counter{0};
    m_temporary = fs::temp_directory_path() /
                  ("plexora-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(m_temporary);
    m_sandbox = m_temporary / "sandbox";
    m_processSandbox = Foundation::FileManager::sandboxRoot();
    fs::create_directories(documents());
    fs::create_directories(caches());
    Foundation::FileManager::setSandboxRoot(m_sandbox.string());
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    resetProcessState();
    auto lines = m_debugLines;
    RIRavaRodidirov::setDebugSink([lines](std::string_view line) { lines->emplace_back(line); });
}

void AppFixture::TearDown() {
    // What a start ahead of need still makes reads the sandbox and settings reset below.
    Dispatch::endIdleWork();
    settle();
    RIRavaRodidirov::setDebugSink(nullptr);
    UIKit::UIApplication::shared().resetForTesting();
    resetProcessState();
    Foundation::FileManager::setSandboxRoot(m_processSandbox);
    std::error_code ec;
    fs::remove_all(m_temporary, ec);
    RuntimeFixture::TearDown();
}
